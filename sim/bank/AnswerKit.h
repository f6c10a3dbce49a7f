#pragma once

// What the bank's answer builders share: the command's own arguments, amounts
// and date texts as the client sends them, the signed-in customer, card
// checks and the bank's error codes.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "j2c/DOBase.h"
#include "sim/bank/DemoBank.h"
#include "sim/dispatch/Dispatcher.h"

namespace sim::bank {

// Error codes of the bank's failure answers.
namespace errors {
inline constexpr const char* kDepositNotFound = "deposit_notFound";
inline constexpr const char* kNotYours = "general_accessDenied";
inline constexpr const char* kCardNotFound = "card_notFound";
inline constexpr const char* kCardSecurity = "card_invalidSecurityData";
inline constexpr const char* kCardNotActive = "card_notActive";
inline constexpr const char* kBadAmount = "transfer_invalidAmount";
inline constexpr const char* kInsufficientFunds = "transfer_insufficientFunds";
inline constexpr const char* kOutOfLimits = "transfer_amountOutOfLimits";
inline constexpr const char* kDestinationNotFound = "transfer_destinationNotFound";
inline constexpr const char* kInvalidIban = "transfer_invalidIban";
inline constexpr const char* kCurrencyMismatch = "transfer_currencyMismatch";
inline constexpr const char* kUnknownService = "transfer_unknownService";
inline constexpr const char* kBadRequestId = "transfer_invalidRequestId";
inline constexpr const char* kBadSecondPassword = "transfer_invalidSecondPassword";
inline constexpr const char* kBadOneTimePassword = "transfer_invalidOtp";
inline constexpr const char* kLoanNotFound = "loan_notFound";
inline constexpr const char* kBillNotFound = "bill_notFound";
inline constexpr const char* kBillPaid = "bill_alreadyPaid";
inline constexpr const char* kPaymentNotFound = "payment_notFound";
inline constexpr const char* kPaymentAmount = "payment_invalidAmount";
inline constexpr const char* kPaymentParameters = "payment_invalidParameters";
inline constexpr const char* kStandingOrderNotFound = "autoTransfer_notFound";
inline constexpr const char* kPeriodicNotFound = "periodic_notFound";
inline constexpr const char* kBadOldValue = "user_invalidOldValue";
inline constexpr const char* kBadNewValue = "user_invalidNewValue";
// Every code the bank answers with, the desk's own included (tests walk it).
inline constexpr const char* kAll[] = {
    kDepositNotFound,
    kNotYours,
    kCardNotFound,
    kCardSecurity,
    kCardNotActive,
    kBadAmount,
    kInsufficientFunds,
    kOutOfLimits,
    kDestinationNotFound,
    kInvalidIban,
    kCurrencyMismatch,
    kUnknownService,
    kBadRequestId,
    kBadSecondPassword,
    kBadOneTimePassword,
    kLoanNotFound,
    kBillNotFound,
    kBillPaid,
    kPaymentNotFound,
    kPaymentAmount,
    kPaymentParameters,
    kStandingOrderNotFound,
    kPeriodicNotFound,
    kBadOldValue,
    kBadNewValue,
    Dispatcher::kInvalidCredentials,
    Dispatcher::kUnknownCommand,
    Dispatcher::kBadCommand,
    Dispatcher::kExpireSession,
};
}  // namespace errors

using Bank = std::shared_ptr<DemoBank>;

// The command's arguments after its word, without the closing "L=..." word.
std::vector<std::string> argumentsOf(const CommandContext& c);
// Index of the signed-in customer in the bank's data.
size_t ownerOf(const CommandContext& c);

// A positive amount from its decimal text; none for anything else.
std::optional<double> amountOf(const std::string& text);
// An optional bound: none for "null", "" and texts that are no number.
std::optional<double> boundOf(const std::string& text);
// A whole number from its decimal digits (a leading "-" allowed), exact to
// the last digit: a card number or an id of 16 digits and more is above what
// a double holds. None for any other text and for one beyond 64 bits.
std::optional<int64_t> integerOf(const std::string& text);
// A day from a date text: eight digits (or three numbers with separators),
// year-month-day, in the Solar Hijri calendar for years below 1700 and the
// Gregorian one otherwise. Answers milliseconds since 1970 of the day's start
// (UTC); none for "null" and texts that are no date.
std::optional<int64_t> dayOf(const std::string& text);
constexpr int64_t kDayMillis = 86400000;

// The decimal text of an amount, without a fraction when it is whole.
std::string amountText(double amount);

// The card named by PIN PAN CVV2 expiry (args[first] to args[first + 3]),
// when it is the customer's, active and the three secrets match; otherwise
// the failure answer to give.
struct CardCheck {
    Card* card = nullptr;
    std::optional<ExchangeReply> failure;
};
CardCheck checkCard(DemoBank& bank, const CommandContext& c, const std::vector<std::string>& args, size_t first);

}  // namespace sim::bank

namespace sim::bank {

// A new answer object whose answer fields say success.
template <class T>
std::shared_ptr<T> successful() {
    auto answer = std::make_shared<T>();
    answer->setSuccess(true);
    answer->setFail(false);
    answer->setConfirm(false);
    return answer;
}

inline ExchangeReply reply(const DOBase& answer) { return Dispatcher::answerWith(answer); }
inline ExchangeReply failure(const char* code) { return Dispatcher::errorAnswer(code); }

// A builder of the bank's answer to one command word.
using BankAnswer = ExchangeReply (*)(DemoBank& bank, CommandContext& c);

// A row of an answer table: the command word, how many arguments it takes and
// the builder of its answer.
struct AnswerRow {
    const char* word;
    Arity arity;
    BankAnswer answer;
};

// Registers the builder of every row, over the bank.
void registerAnswers(Dispatcher& dispatcher, const Bank& bank, std::span<const AnswerRow> rows);

}  // namespace sim::bank
