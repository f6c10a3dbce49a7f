#include "src/Wapp/Viewers/Shared/WEUnknownOutcome.h"

#include "halvik/Core/USString.h"
#include "halvik/Extenders/Extender.h"
#include "halvik/Extenders/InterfaceLanguage.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/ObjectModel/OMAccount.h"
#include "src/Core/ObjectModel/OMPaymentProfileRepository.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Wapp/WAHelper.h"

namespace {

bool isPayment(int32_t type) { return type >= TransactionType::PaymentLoan && type <= TransactionType::PaymentShop; }

// A value set into a sentence of either direction keeps its own order: a
// number, an IBAN or a time reads left to right inside a Persian sentence.
std::string isolated(const std::string& value) {
    // U+2068 FIRST STRONG ISOLATE ... U+2069 POP DIRECTIONAL ISOLATE.
    return "\u2068" + value + "\u2069";
}

std::string withDigits(const std::string& text) {
    return Extender::isPersianInterface() ? USString::persianizeDigitsInString(text) : text;
}

// The target as the customer gave it: an account's number, the loan's
// number, the bill's type and billing id, the service's name.
std::string targetText(const OMTransaction& record) {
    switch (record.Type()) {
        case TransactionType::PaymentBill:
            return WAHelper::translateFromBlock("BillType", record.TargetTag()) + " " +
                   isolated(withDigits(record.TargetSign()));
        case TransactionType::PaymentShop: {
            auto profile = OMPaymentProfileRepository::Current()->getBySign(record.TargetTag());
            if (!profile) return record.TargetTag();
            return Extender::isEnglishInterface() ? profile->EnglishName() : profile->PersianName();
        }
        default: {
            std::string sign = record.TargetSign();
            if (sign.empty()) {
                if (auto target = record.TargetAccount()) sign = target->Number();
            }
            // An account's number or an IBAN reads as one unbroken left-to-right run.
            return USString::leftToRightRun(withDigits(sign));
        }
    }
}

}  // namespace

void WEUnknownOutcome::showAlert(std::function<void()> dismissed) {
    auto alert = UIAlertViewExtender::createWithBlocks();
    alert->setMessage(CELocalizedText::textForKey("Transaction.OutcomeUnknown"));
    alert->addButtonWithTitle(CELocalizedText::textForKey("UIAlertView.Button.OK"));
    alert->setOnDismissed([dismissed = std::move(dismissed)](int) {
        if (dismissed) dismissed();
    });
    alert->show();
}

std::string WEUnknownOutcome::questionText(const OMTransaction& earlier) {
    std::string text = CELocalizedText::textForKey(isPayment(earlier.Type()) ? "Transaction.OutcomeUnknown.AgainPayment"
                                                                             : "Transaction.OutcomeUnknown.Again");
    // The amount grouped, with its currency and the interface's digits.
    const auto amount =
        WAHelper::decorateAmount(earlier.Amount(), OMTransactionRepository::currencyOfTransaction(earlier));
    text = Extender::replace(text, "{0}", isolated(amount));
    text = Extender::replace(text, "{1}", targetText(earlier));
    text = Extender::replace(text, "{2}", isolated(withDigits(DateExtender::asString(earlier.CommittedAt()))));
    return text;
}

std::string WEUnknownOutcome::markOf(const OMTransaction& record) {
    return record.isOutcomeUnknown() ? CELocalizedText::textForKey("Transaction.Outcome.Unknown") : "";
}
