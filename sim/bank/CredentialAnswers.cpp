// Changes of the customer's user name, password, second password and card PIN.

#include "j2c/DOGeneral.h"
#include "sim/bank/AnswerKit.h"
#include "sim/bank/BankAnswers.h"
#include "sim/dispatch/BankData.h"

namespace sim::bank {

namespace {

bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char ch : s) {
        if (ch < '0' || ch > '9') return false;
    }
    return true;
}

// "CHANGEUSERNAME OldValue NewValue": later sign-ins use the new name.
ExchangeReply changeUserName(DemoBank&, CommandContext& c) {
    auto args = argumentsOf(c);
    if (!c.customer || !c.session) return failure(Dispatcher::kBadCommand);
    if (args[0] != c.customer->username) return failure(errors::kBadOldValue);
    if (args[1].empty() || c.bank.customerNamed(args[1])) return failure(errors::kBadNewValue);
    c.customer->username = args[1];
    c.session->username = args[1];
    return reply(*successful<DOGeneral>());
}

ExchangeReply changePassword(DemoBank&, CommandContext& c) {
    auto args = argumentsOf(c);
    if (!c.customer) return failure(Dispatcher::kBadCommand);
    if (args[0] != c.customer->password) return failure(errors::kBadOldValue);
    if (args[1].empty()) return failure(errors::kBadNewValue);
    c.customer->password = args[1];
    return reply(*successful<DOGeneral>());
}

ExchangeReply changeSecondPassword(DemoBank& bank, CommandContext& c) {
    auto args = argumentsOf(c);
    const size_t owner = ownerOf(c);
    if (!c.customer) return failure(Dispatcher::kBadCommand);
    if (args[0] != bank.codesFor(owner).secondPassword) return failure(errors::kBadOldValue);
    if (args[1].empty()) return failure(errors::kBadNewValue);
    bank.codesFor(owner).secondPassword = args[1];
    return reply(*successful<DOGeneral>());
}

// "cc OldPIN PAN CVV ExpiresAt NewPIN"
ExchangeReply changeCardPin(DemoBank& bank, CommandContext& c) {
    auto args = argumentsOf(c);
    auto check = checkCard(bank, c, args, 0);
    if (check.failure) return *check.failure;
    if (!allDigits(args[4]) || args[4].size() < 4 || args[4].size() > 12) return failure(errors::kBadNewValue);
    check.card->pin = args[4];
    return reply(*successful<DOGeneral>());
}

}  // namespace

void registerCredentialAnswers(Dispatcher& dispatcher, const Bank& bank) {
    static const AnswerRow rows[] = {
        {"CHANGEUSERNAME", 2, changeUserName},
        {"cp", 2, changePassword},
        {"CHANGESECONDPASSWORD", 2, changeSecondPassword},
        {"cc", 5, changeCardPin},
    };
    registerAnswers(dispatcher, bank, rows);
}

}  // namespace sim::bank
