/*
 * Answers the transfer and payment histories' queries by scanning the loaded records in list
 * order, and maps type numbers to section lists, localised names and currencies. The
 * unknown-outcome lookup filters on type, amount, target sign, typed values and source, then keeps
 * the newest record still inside the 24-hour window.
 */
#include "src/Core/ObjectModel/OMTransactionRepository.h"

#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/ObjectModel/OMFinancialAccount.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DateExtender.h"

size_t OMTransactionRepository::countByType(int32_t type) const {
    size_t count = 0;
    for (const auto& t : items()) {
        if (t->Type() == type) ++count;
    }
    return count;
}

bool OMTransactionRepository::holdsUnknownOutcome() const {
    for (const auto& t : items()) {
        if (t->isOutcomeUnknown()) return true;
    }
    return false;
}

OMTransactionPtr OMTransactionRepository::getByType(int32_t type, size_t index) const {
    for (const auto& t : items()) {
        if (t->Type() != type) continue;
        // The index counts down across matching records only; for example, index 2 returns the
        // third record of the type, skipping records of other types in between.
        if (index == 0) return t;
        --index;
    }
    return nullptr;
}

OMTransactionPtr OMTransactionRepository::unknownOutcomeLike(int32_t type, const OMEntityPtr& source,
                                                             const std::string& targetSign,
                                                             const std::optional<kv::Decimal>& amount,
                                                             const OMTypedValues* typed) const {
    // Read once, so every record is aged against the same instant.
    const double now = DateExtender::now().timeIntervalSince1970();
    OMTransactionPtr newest;
    for (const auto& t : items()) {
        if (!t->isOutcomeUnknown() || t->Type() != type) continue;
        if (amount && !(t->Amount() == *amount)) continue;
        if (t->TargetSign() != targetSign) continue;
        if (typed && !t->TypedValues().empty() && t->TypedValues() != *typed) continue;
        // The same account, whether or not it is the same object.
        const auto& held = t->Source();
        const bool sameSource = (!held && !source) || (held && source && held->isEqual(*source));
        if (!sameSource) continue;
        // A record dated in the future gets a negative age, below the window, so it passes. One
        // made 25 hours ago has an age of 90000, which is at least 86400, so it is skipped.
        if (now - t->CommittedAt().timeIntervalSince1970() >= kUnknownOutcomeWindow) continue;
        // Because the test is >=, a later record with the same CommittedAt replaces an earlier
        // one, so among equal times the last in list order wins.
        if (!newest || t->CommittedAt().timeIntervalSince1970() >= newest->CommittedAt().timeIntervalSince1970()) {
            newest = t;
        }
    }
    return newest;
}

const std::vector<int32_t>& OMTransactionRepository::arrayOfTransactionTypes() {
    // Standing orders have a section so that one of unknown outcome shows.
    static const std::vector<int32_t> types = {TransactionType::TransferNFT, TransactionType::TransferSOT,
                                               TransactionType::TransferACH, TransactionType::TransferRTG,
                                               TransactionType::TransferCCT, TransactionType::TransferCDT};
    return types;
}

const std::vector<int32_t>& OMTransactionRepository::arrayOfPaymentAndLoanTypes() {
    static const std::vector<int32_t> types = {TransactionType::PaymentBill, TransactionType::PaymentLoan,
                                               TransactionType::PaymentShop};
    return types;
}

namespace {

int32_t typeWithin(const kv::Value& number, int32_t low, int32_t high) {
    if (!number.isNumber()) return 0;
    const int64_t value = number.asInteger();
    // Non-numbers and out-of-range numbers both give 0, which is no type; for example, 10 gives 0
    // and 7 gives 7. The range is checked on the 64-bit value before it is narrowed.
    return value >= low && value <= high ? static_cast<int32_t>(value) : 0;
}

}  // namespace

int32_t OMTransactionRepository::transactionTypeFromNumber(const kv::Value& number) {
    return typeWithin(number, TransactionType::TransferACH, TransactionType::PaymentShop);
}

int32_t OMTransactionRepository::paymentOrLoanTypeFromNumber(const kv::Value& number) {
    return typeWithin(number, TransactionType::PaymentLoan, TransactionType::PaymentShop);
}

std::string OMTransactionRepository::nameOfTransactionType(int32_t type) {
    static const char* const members[] = {"TransferACH", "TransferRTG", "TransferNFT", "TransferSOT", "TransferCCT",
                                          "TransferCDT", "PaymentLoan", "PaymentBill", "PaymentShop"};
    if (type < TransactionType::TransferACH || type > TransactionType::PaymentShop) return "";
    // Types start at 1, so type - 1 indexes the name table; for example, 8 picks PaymentBill and
    // looks up the key "TransactionType.PaymentBill".
    return CELocalizedText::textForKey(std::string("TransactionType.") + members[type - 1]);
}

OMCurrencyPtr OMTransactionRepository::currencyOfTransaction(const OMTransaction& transaction) {
    if (transaction.Type() >= TransactionType::PaymentLoan && transaction.Type() <= TransactionType::PaymentShop) {
        // Payment records take the currency looked up by the sign IRR, whatever their source.
        return OMCurrencyRepository::Current()->getBySign("IRR");
    }
    // A source that is missing or is not a financial account gives no currency.
    auto source = std::dynamic_pointer_cast<OMFinancialAccount>(transaction.Source());
    return source ? source->Currency() : nullptr;
}
