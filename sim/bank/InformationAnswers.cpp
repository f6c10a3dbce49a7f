// Loans and the information desk: loan lists and details, loan and interest
// plans, currency rates and branches.

#include <algorithm>

#include "j2c/DataObjects/DOBranches.h"
#include "j2c/DataObjects/DOCurrencyRates.h"
#include "j2c/DataObjects/DODepositInterests.h"
#include "j2c/DataObjects/DOLoan.h"
#include "j2c/DataObjects/DOLoans.h"
#include "j2c/DataObjects/DOLoansInfo.h"
#include "sim/bank/AnswerKit.h"
#include "sim/bank/BankAnswers.h"

namespace sim::bank {

namespace {

// Gives any list entry that is not a dictionary an empty dictionary, so callers read every key of
// it as absent instead of checking the entry's kind. The static empty dictionary lets both cases
// return a reference.
const kv::Dictionary& entryOf(const kv::Value& v) {
    static const kv::Dictionary empty;
    return v.isDictionary() ? v.dictionary() : empty;
}

// A key holding an integer comes back as its decimal digits, so a code stored as 12 compares equal
// to the typed text "12". Any value that is neither integer nor text, and any missing key, gives
// an empty value.
kv::Value textAt(const kv::Dictionary& d, const char* key) {
    auto it = d.find(key);
    if (it == d.end()) return {};
    if (it->second.isInteger()) return kv::Value(std::to_string(it->second.asInteger()));
    return it->second.isText() ? it->second : kv::Value();
}

// Any numeric kind is read as a real. A missing or non-numeric key gives 0, so a plan without
// "Rate" reports a rate of 0.
double realAt(const kv::Dictionary& d, const char* key) {
    auto it = d.find(key);
    return it != d.end() && it->second.isNumber() ? it->second.asReal() : 0;
}

// A branch search keyword as the client escapes it: a backslash and one
// digit stand for a backslash (0) or one of the separators " #:," (1 to 4).
std::string unescaped(const std::string& text) {
    // The escaped digit is the index into this table, so the text a\1b becomes "a b" and a\0b
    // becomes a single backslash between a and b.
    static const char separators[] = {'\\', ' ', '#', ':', ','};
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the end, or one followed by anything but 0 to 4, is copied as it is. The
        // digit range also keeps the index within the five separators.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '4') {
            out += separators[text[i + 1] - '0'];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string lowered(std::string s) {
    // The cast through unsigned char keeps bytes above 127 from reaching tolower as negative
    // values, which it does not accept. Only single bytes are mapped, so the matching is
    // case-insensitive just for single-byte letters.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return s;
}

std::shared_ptr<DOLoan> loanDetails(const Loan& loan, bool mine) {
    auto answer = successful<DOLoan>();
    answer->setLoanNumber(loan.number);
    answer->setAmount(loan.amount);
    answer->setStatus(loan.status);
    answer->setCountOfPaid(loan.paid);
    answer->setCountOfMaturedUnpaid(loan.maturedUnpaid);
    answer->setCountOfImmatureUnpaid(loan.immatureUnpaid);
    answer->setDelayForFirstUnpaid(loan.delayDays);
    answer->setPenalty(loan.penalty);
    // The matured unpaid total is derived rather than stored: 3 matured unpaid instalments of
    // 250,000 give 750,000.
    answer->setTotalMaturedUnpaidAmount(loan.maturedUnpaid * loan.instalment);
    answer->setAutomaticPaymentAccountNumber(loan.paymentDeposit);
    answer->setIsMine(mine);
    return answer;
}

ExchangeReply loans(DemoBank& bank, CommandContext& c) {
    auto answer = successful<DOLoans>();
    // The user id is the owner's index plus one, so owner 0 is reported as user 1.
    answer->setUserId(static_cast<int64_t>(ownerOf(c)) + 1);
    std::vector<std::shared_ptr<DOBaseLoan>> list;
    for (const Loan& loan : bank.loans) {
        // Only the asking customer's loans are listed, each with just its number, amount and
        // status. The full details come from "T".
        if (loan.owner != ownerOf(c)) continue;
        auto o = std::make_shared<DOBaseLoan>();
        o->setLoanNumber(loan.number);
        o->setAmount(loan.amount);
        o->setStatus(loan.status);
        list.push_back(o);
    }
    answer->setLoans(list);
    return reply(*answer);
}

// "T Loan": any loan of the bank, so that a typed number can be verified;
// isMine tells whose it is.
ExchangeReply loanByNumber(DemoBank& bank, CommandContext& c) {
    auto args = argumentsOf(c);
    // The number is looked up among every customer's loans. An unknown number fails before any
    // detail is built.
    const Loan* loan = bank.loan(args[0]);
    if (!loan) return failure(errors::kLoanNotFound);
    return reply(*loanDetails(*loan, loan->owner == ownerOf(c)));
}

ExchangeReply loanPlans(DemoBank& bank, CommandContext&) {
    auto answer = successful<DOLoansInfo>();
    std::vector<std::shared_ptr<DOLoanInfo>> list;
    // The plans are read from the bank's data as they stand. Here "Code" is sent as text, while
    // interest plans read it as a number.
    for (const kv::Value& v : bank.loanPlans) {
        const kv::Dictionary& d = entryOf(v);
        auto o = std::make_shared<DOLoanInfo>();
        o->setCode(textAt(d, "Code"));
        o->setDescription(textAt(d, "Description"));
        o->setTitle(textAt(d, "Title"));
        o->setRate(realAt(d, "Rate"));
        list.push_back(o);
    }
    answer->setLoans(list);
    return reply(*answer);
}

ExchangeReply interestPlans(DemoBank& bank, CommandContext&) {
    auto answer = successful<DODepositInterests>();
    std::vector<std::shared_ptr<DODepositInterest>> list;
    for (const kv::Value& v : bank.interestPlans) {
        const kv::Dictionary& d = entryOf(v);
        auto o = std::make_shared<DODepositInterest>();
        o->setDescription(textAt(d, "Description"));
        o->setTitle(textAt(d, "Title"));
        o->setCurrency(textAt(d, "Currency"));
        // The code is read as a number and truncated to int32, so a missing code becomes 0 and 7.9
        // becomes 7.
        o->setCode(static_cast<int32_t>(realAt(d, "Code")));
        o->setRate(realAt(d, "Rate"));
        list.push_back(o);
    }
    answer->setDepositInterests(list);
    return reply(*answer);
}

// "U Code Code ...": the rates of those currencies, in the order asked; every
// rate when none is named.
ExchangeReply currencyRates(DemoBank& bank, CommandContext& c) {
    auto codes = argumentsOf(c);
    // Empty arguments are dropped first, so a "U" that carries only blank codes counts as naming
    // none and gets every rate.
    codes.erase(std::remove(codes.begin(), codes.end(), std::string()), codes.end());
    auto answer = successful<DOCurrencyRates>();
    std::vector<std::shared_ptr<DOCurrencyRate>> list;
    auto add = [&](const kv::Dictionary& d) {
        auto o = std::make_shared<DOCurrencyRate>();
        o->setCode(textAt(d, "Code"));
        o->setBuyPrice(realAt(d, "Buy"));
        o->setSellPrice(realAt(d, "Sell"));
        list.push_back(o);
    };
    if (codes.empty()) {
        for (const kv::Value& v : bank.currencyRates) add(entryOf(v));
    }
    // Rates follow the order of the codes asked. A code named twice is listed twice, and a code
    // the bank does not hold adds nothing: "U EUR XXX USD" lists EUR, then USD.
    for (const std::string& code : codes) {
        for (const kv::Value& v : bank.currencyRates) {
            // Both sides are compared as values. Because textAt turns an integer code into text, a
            // code stored as a number still matches its typed digits.
            if (textAt(entryOf(v), "Code") == kv::Value(code)) add(entryOf(v));
        }
    }
    answer->setCurrencyRates(list);
    // The total counts the rates actually listed, not the codes asked for.
    answer->setTotalRecords(static_cast<int32_t>(list.size()));
    return reply(*answer);
}

// "A Keyword": every branch for "all", otherwise the branches whose name or
// address holds the keyword.
ExchangeReply branches(DemoBank& bank, CommandContext& c) {
    auto args = argumentsOf(c);
    // The keyword is unescaped before it is lowered, so an escaped separator such as \1 matches a
    // space in a name. "ALL" also lowers to "all" and lists every branch.
    const std::string keyword = lowered(unescaped(args[0]));
    auto answer = successful<DOBranches>();
    std::vector<std::shared_ptr<DOBranch>> list;
    for (const kv::Value& v : bank.branches) {
        const kv::Dictionary& d = entryOf(v);
        const std::string name = textAt(d, "Name").asText();
        const std::string address = textAt(d, "Address").asText();
        // A branch is kept when the keyword is a substring of its name or of its address. Both
        // sides are lowered first, so "CENTRAL" matches "Central Square".
        if (keyword != "all" && lowered(name).find(keyword) == std::string::npos &&
            lowered(address).find(keyword) == std::string::npos) {
            continue;
        }
        auto o = std::make_shared<DOBranch>();
        o->setAddress(address);
        // The code is truncated to int16. A missing code is sent as 0.
        o->setCode(static_cast<int16_t>(realAt(d, "Code")));
        o->setFaxNumber(textAt(d, "Fax"));
        o->setPhoneNumber(textAt(d, "Phone"));
        o->setName(name);
        list.push_back(o);
    }
    answer->setBranches(list);
    return reply(*answer);
}

}  // namespace

void registerInformationAnswers(Dispatcher& dispatcher, const Bank& bank) {
    // The number in each row is the argument count that the row declares, and "U" takes any count.
    // The handlers for "lo" and "R" never read their one argument.
    static const AnswerRow rows[] = {
        {"li", 0, loans},
        {"T", 1, loanByNumber},
        {"lo", 1, loanPlans},
        {"R", 1, interestPlans},
        {"U", Arity::any(), currencyRates},
        {"A", 1, branches},
    };
    registerAnswers(dispatcher, bank, rows);
}

}  // namespace sim::bank
