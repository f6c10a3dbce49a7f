#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/Decimal.h"
#include "platform/ui/ViewController.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/View/Gadgets/GTAmountCurrency.h"

// What the transfer screens do alike around the two phases, whatever their
// form: the alert of a refused check, the amount check, the confirmation
// dialog between the phases, the success message and the question whether to
// keep a typed target. A confirmed transfer is stored by the transaction
// itself, with a typed target.
class WETransferSupport {
public:
    // The one-button alert of a refused check.
    static void plainAlert(const std::string& key);
    // The typed amount (the ASCII digits behind the shown ones); none, after
    // the alert of "Transfer.Amount.Invalid", when it is zero.
    static std::optional<kv::Decimal> nonZeroAmount(const GTAmountCurrency& field);
    // The dialog that takes the codes, presented by the screen; its OK
    // confirms the transaction.
    static void presentConfirmation(kv::ui::ViewController& screen, const OMTransactionPtr& transaction);
    // "Transfer.Msg.Success", a line feed and the referral number.
    static std::string successMessage(const OMTransaction& transaction);
    // The success alert; `dismissed` runs once the customer closes it.
    static void showSuccess(const OMTransaction& transaction, std::function<void()> dismissed);
    // Asks whether to keep the typed target ("Transfer.Msg.Success.DposNew",
    // Yes or No) and hands on the answer.
    static void askToKeep(std::function<void(bool keep)> answered);
};
