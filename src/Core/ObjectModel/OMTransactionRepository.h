#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/Core/ObjectModel/OMCurrency.h"
#include "src/Core/ObjectModel/OMRepository.h"
#include "src/Core/ObjectModel/OMTransaction.h"

// Every stored transfer and payment record (table "transactions"), in load
// order and then in order of adding, with what the transfer history and the
// payment history list. Sends nothing to the server.
class OMTransactionRepository : public OMRepositoryOf<OMTransactionRepository, OMTransaction> {
public:
    // A transaction has no sign: always none.
    OMTransactionPtr getBySign(const std::string&) const { return nullptr; }

    // The records of the type.
    size_t countByType(int32_t type) const;
    // Of the records of the type, in list order, the one at the index; none
    // for an index at or past countByType.
    OMTransactionPtr getByType(int32_t type, size_t index) const;

    // The newest record of unknown outcome of the type, from the source (an
    // account, or none for none), to the target sign, of the amount (of any
    // amount without one), made within the 24 hours before now; none when
    // there is none. A record from the future (the clock was set back)
    // counts as made now. With `typed`, the record's typed values must be
    // the same too (a record that kept none, made before they were kept, is
    // like any).
    OMTransactionPtr unknownOutcomeLike(int32_t type, const OMEntityPtr& source, const std::string& targetSign,
                                        const std::optional<kv::Decimal>& amount,
                                        const OMTypedValues* typed = nullptr) const;
    // Whether any record, of any age, is of unknown outcome.
    bool holdsUnknownOutcome() const;
    // How long a record of unknown outcome makes the same operation ask first.
    static constexpr double kUnknownOutcomeWindow = 24 * 60 * 60;

    // The transfer history's sections, in order: deposit to deposit,
    // standing order, ACH, RTGS, card to card, card to deposit.
    static const std::vector<int32_t>& arrayOfTransactionTypes();
    static size_t numberOfTransactionType() { return arrayOfTransactionTypes().size(); }
    // The payment history's sections, in order: bill, loan, service.
    static const std::vector<int32_t>& arrayOfPaymentAndLoanTypes();
    static size_t numberOfpaymentOrLoanType() { return arrayOfPaymentAndLoanTypes().size(); }
    // The integer of a boxed number when it is a type (1 to 9), else 0.
    static int32_t transactionTypeFromNumber(const kv::Value& number);
    // The integer of a boxed number when it is a payment or loan type (7 to 9), else 0.
    static int32_t paymentOrLoanTypeFromNumber(const kv::Value& number);
    // The localised name of the type; "" for a value that is no type.
    static std::string nameOfTransactionType(int32_t type);
    // The currency of a record's amount: the home currency for payment
    // records, the source account's currency for transfers.
    static OMCurrencyPtr currencyOfTransaction(const OMTransaction& transaction);
};

using OMTransactionRepositoryPtr = std::shared_ptr<OMTransactionRepository>;
