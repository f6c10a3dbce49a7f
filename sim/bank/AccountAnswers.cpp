// Answers about the customer's deposits and cards: lists, balances,
// statements, IBANs, cheques, periodic reports and lost cards.

#include <algorithm>

#include "j2c/DOGeneral.h"
#include "j2c/DataObjects/DOCardBalance.h"
#include "j2c/DataObjects/DOCardStatements.h"
#include "j2c/DataObjects/DOCards.h"
#include "j2c/DataObjects/DOCheques.h"
#include "j2c/DataObjects/DODepositBalances.h"
#include "j2c/DataObjects/DODepositStatements.h"
#include "j2c/DataObjects/DODeposits.h"
#include "j2c/DataObjects/DOHotCard.h"
#include "j2c/DataObjects/DOIban.h"
#include "j2c/DataObjects/DOPeriodicRequests.h"
#include "sim/bank/AnswerKit.h"
#include "sim/bank/BankAnswers.h"

namespace sim::bank {

namespace {

// Copies only the fields the deposit list shows; balances are not filled here and are asked for
// with "bo".
std::shared_ptr<DODeposit> depositObject(const Deposit& d) {
    auto o = std::make_shared<DODeposit>();
    o->setNumber(d.number);
    o->setGroup(d.group);
    o->setCurrency(d.currency);
    o->setIbanNumber(d.iban);
    o->setStatus(d.status);
    return o;
}

// The customer's own deposit named by the text, or the failure to answer.
struct OwnDeposit {
    // Exactly one of deposit and failure is filled by ownDeposit.
    Deposit* deposit = nullptr;
    std::optional<ExchangeReply> failure;
};
// A missing deposit reports not found, and another customer's deposit reports access denied; the
// checks run in that order.
OwnDeposit ownDeposit(DemoBank& bank, const CommandContext& c, const std::string& number) {
    OwnDeposit out;
    Deposit* d = bank.deposit(number);
    if (!d) {
        out.failure = failure(errors::kDepositNotFound);
    } else if (d->owner != ownerOf(c)) {
        out.failure = failure(errors::kNotYours);
    } else {
        out.deposit = d;
    }
    return out;
}

// Statement lines newest first: the last `count` lines, or every line of the
// day range [from, to] when a range is given.
std::vector<const StatementLine*> linesOf(const std::vector<StatementLine>& lines, size_t count,
                                          std::optional<int64_t> from, std::optional<int64_t> to, bool ranged) {
    std::vector<const StatementLine*> out;
    // Walks from the last stored line backwards, so the last line appended comes first in the
    // answer.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (ranged) {
            // From counts from the start of its day, and to covers its whole day: with to at 5 May
            // 00:00, a line at 5 May 23:00 is below to plus one day and is kept.
            if (from && it->millis < *from) continue;
            if (to && it->millis >= *to + kDayMillis) continue;
        } else if (out.size() >= count) {
            break;
        }
        out.push_back(&*it);
    }
    return out;
}

// Each line's change goes into the statement's balance field, and the running balance goes into
// its available balance.
std::shared_ptr<DODepositStatements> depositStatement(const Deposit& d,
                                                      const std::vector<const StatementLine*>& lines) {
    auto answer = successful<DODepositStatements>();
    answer->setDepositNumber(d.number);
    answer->setPermission(true);
    std::vector<std::shared_ptr<DODepositStatement>> out;
    for (const StatementLine* l : lines) {
        auto o = std::make_shared<DODepositStatement>();
        o->setBalance(l->change);
        o->setAvailableBalance(l->balance);
        o->setTransactionDate(kv::Date::fromMilliseconds(l->millis));
        o->setDescription(l->description);
        out.push_back(o);
    }
    answer->setStatements(out);
    return answer;
}

size_t countOf(const std::string& text) {
    auto v = boundOf(text);
    // A count that is missing, not a number, zero, negative or a million or more falls back to
    // 100; "2.7" truncates to 2.
    return v && *v > 0 && *v < 1e6 ? static_cast<size_t>(*v) : 100;
}

// "acc": the customer's deposits; "acc Deposit": that deposit, whoever holds
// it, so that a typed number can be verified (an empty list when the bank has
// no such deposit).
ExchangeReply deposits(DemoBank& bank, CommandContext& c) {
    auto args = argumentsOf(c);
    // The answer is a success even when the list is empty, as it is for an unknown deposit number.
    auto answer = successful<DODeposits>();
    std::vector<std::shared_ptr<DODeposit>> list;
    // With no argument, only the signed-in customer's deposits are listed; an argument skips the
    // owner check.
    if (args.empty()) {
        for (const Deposit& d : bank.deposits) {
            if (d.owner == ownerOf(c)) list.push_back(depositObject(d));
        }
    } else if (const Deposit* d = bank.deposit(args[0])) {
        list.push_back(depositObject(*d));
    }
    answer->setDeposits(list);
    return reply(*answer);
}

// The answer carries one balance entry, dated at the last statement line's time, or at now when
// the deposit has no lines.
ExchangeReply depositBalance(DemoBank& bank, CommandContext& c) {
    auto args = argumentsOf(c);
    auto own = ownDeposit(bank, c, args[0]);
    if (own.failure) return *own.failure;
    const Deposit& d = *own.deposit;
    auto balance = std::make_shared<DODepositBalance>();
    balance->setBalance(d.balance);
    balance->setAvailableBalance(d.available());
    balance->setTransactionDate(
        kv::Date::fromMilliseconds(d.statement.empty() ? DemoBank::nowMillis() : d.statement.back().millis));
    balance->setPermission(true);
    balance->setDepositNumber(d.number);
    balance->setBlockedAmount(d.blocked);
    auto answer = successful<DODepositBalances>();
    answer->setDepositBalances({balance});
    return reply(*answer);
}

// "no Count Deposit": the last Count lines, newest first.
ExchangeReply lastDepositLines(DemoBank& bank, CommandContext& c) {
    auto args = argumentsOf(c);
    // args[0] is the count and args[1] the deposit number, as the row's arity of 2 allows.
    auto own = ownDeposit(bank, c, args[1]);
    if (own.failure) return *own.failure;
    return reply(*depositStatement(*own.deposit, linesOf(own.deposit->statement, countOf(args[0]), {}, {}, false)));
}

// "md Count MinDate MaxDate Deposit": every line of the days from MinDate to
// MaxDate, newest first (an absent date leaves that side open).
ExchangeReply depositLinesOfDays(DemoBank& bank, CommandContext& c) {
    auto args = argumentsOf(c);
    auto own = ownDeposit(bank, c, args[3]);
    if (own.failure) return *own.failure;
    // dayOf answers none for "null" or an unreadable date, and that leaves that side of the range
    // open.
    auto lines = linesOf(own.deposit->statement, 0, dayOf(args[1]), dayOf(args[2]), true);
    return reply(*depositStatement(*own.deposit, lines));
}

// Any deposit of the bank: the information desk asks for typed numbers.
ExchangeReply ibanOfDeposit(DemoBank& bank, CommandContext& c) {
    auto args = argumentsOf(c);
    // Only a missing deposit fails; the IBAN is sent as stored.
    const Deposit* d = bank.deposit(args[0]);
    if (!d) return failure(errors::kDepositNotFound);
    auto answer = successful<DOIban>();
    answer->setIbanNumber(d->iban);
    return reply(*answer);
}

ExchangeReply cards(DemoBank& bank, CommandContext& c) {
    auto answer = successful<DOCards>();
    std::vector<std::shared_ptr<DOCard>> list;
    for (const Card& card : bank.cards) {
        // Cards of every status are listed, as long as they belong to the customer.
        if (card.owner != ownerOf(c)) continue;
        auto o = std::make_shared<DOCard>();
        o->setCardNumber(card.pan);
        o->setCardType(card.type);
        o->setCardStatus(card.status);
        list.push_back(o);
    }
    answer->setCards(list);
    return reply(*answer);
}

ExchangeReply cardBalance(DemoBank& bank, CommandContext& c) {
    // The four arguments are PIN, PAN, CVV2 and expiry from index 0; any failed check answers its
    // own error code.
    auto check = checkCard(bank, c, argumentsOf(c), 0);
    if (check.failure) return *check.failure;
    auto answer = successful<DOCardBalance>();
    answer->setPan(check.card->pan);
    answer->setBalance(check.card->balance);
    // A card holds a single balance, so it is reported as both the balance and the available
    // balance.
    answer->setAvailableBalance(check.card->balance);
    answer->setTransactionDate(kv::Date::fromMilliseconds(DemoBank::nowMillis()));
    return reply(*answer);
}

// The card's last 100 lines, newest first (the request carries no dates).
ExchangeReply cardLines(DemoBank& bank, CommandContext& c) {
    auto check = checkCard(bank, c, argumentsOf(c), 0);
    if (check.failure) return *check.failure;
    auto answer = successful<DOCardStatements>();
    answer->setPan(check.card->pan);
    std::vector<std::shared_ptr<DOCardStatement>> list;
    for (const StatementLine* l : linesOf(check.card->statement, 100, {}, {}, false)) {
        auto o = std::make_shared<DOCardStatement>();
        // Card lines give the change as the amount and the running balance as the balance, with no
        // description.
        o->setAmount(l->change);
        o->setBalance(l->balance);
        o->setTransactionDate(kv::Date::fromMilliseconds(l->millis));
        list.push_back(o);
    }
    answer->setCardStatements(list);
    return reply(*answer);
}

// A lost card: it is blocked at once.
ExchangeReply lostCard(DemoBank& bank, CommandContext& c) {
    auto check = checkCard(bank, c, argumentsOf(c), 0);
    if (check.failure) return *check.failure;
    // The status change is made in the bank's data, so later commands see the card as hot.
    check.card->status = DOCard::HOT();
    auto answer = successful<DOHotCard>();
    // integerOf parses the PAN exactly; a PAN that is not pure digits gives none.
    answer->setCardNumber(integerOf(check.card->pan));
    // Each lost card report takes the bank's next reference as its request id.
    answer->setRequestId(bank.nextReference());
    // User ids are the customer's index plus one, so the first customer is 1.
    answer->setUserId(static_cast<int64_t>(ownerOf(c)) + 1);
    return reply(*answer);
}

// "LASTCHEQUESSTATUS T|M Deposit": incoming ("T") or outgoing cheques.
ExchangeReply cheques(DemoBank& bank, CommandContext& c) {
    auto args = argumentsOf(c);
    auto own = ownDeposit(bank, c, args[1]);
    if (own.failure) return *own.failure;
    auto answer = successful<DOCheques>();
    std::vector<std::shared_ptr<DOCheque>> list;
    for (const Cheque& q : own.deposit->cheques) {
        // The stored type is compared with the first argument exactly, case-sensitive.
        if (q.type != args[0]) continue;
        auto o = std::make_shared<DOCheque>();
        o->setNumber(q.number);
        o->setAmount(q.amount);
        o->setStatus(q.status);
        o->setType(q.type);
        // A change time of 0 means no date and is sent as none.
        o->setChangeStatusDate(q.changedMillis ? std::optional(kv::Date::fromMilliseconds(q.changedMillis))
                                               : std::nullopt);
        list.push_back(o);
    }
    answer->setCheques(list);
    return reply(*answer);
}

ExchangeReply periodicReports(DemoBank& bank, CommandContext& c) {
    auto args = argumentsOf(c);
    auto own = ownDeposit(bank, c, args[0]);
    if (own.failure) return *own.failure;
    auto answer = successful<DOPeriodicRequests>();
    std::vector<std::shared_ptr<DOPeriodicRequest>> list;
    // Every periodic report of the deposit is listed in the order the reports were added, each
    // with the deposit's number.
    for (const Periodic& p : own.deposit->periodics) {
        auto o = std::make_shared<DOPeriodicRequest>();
        o->setDepositNumber(own.deposit->number);
        o->setDurationLength(p.length);
        o->setDurationType(p.durationType);
        o->setRequestType(p.requestType);
        o->setId(p.id);
        list.push_back(o);
    }
    answer->setPeriodicRequestsDto(list);
    return reply(*answer);
}

// Ordering ("bp" balances, "sp" statements) and cancelling ("PBCA", "PSCA") a
// periodic report: "Word Period Deposit", the period in days. A statement
// report is a "BILL_SERVICE" request; every other request type is a balance
// report.
ExchangeReply changePeriodicReport(DemoBank& bank, CommandContext& c, const char* requestType, bool add) {
    // args[0] is the period in days and args[1] the deposit number.
    auto args = argumentsOf(c);
    auto own = ownDeposit(bank, c, args[1]);
    if (own.failure) return *own.failure;
    // Only "1" and "7" are recognised; any other period, "30" or "" alike, becomes monthly.
    const std::string duration = args[0] == "1" ? "DAILY" : args[0] == "7" ? "WEEKLY" : "MONTHLY";
    auto& periodics = own.deposit->periodics;
    if (add) {
        // The new entry gets the bank's next serial as its id and a length of 1; ordering the same
        // report twice keeps two entries.
        periodics.push_back({bank.nextSerial(), requestType, duration, 1});
    } else {
        const bool statement = std::string(requestType) == "BILL_SERVICE";
        // Cancelling matches by kind (statement or not) and by period, and removes only the first
        // match: "PBCA 7 D" drops the first weekly entry whose type is not BILL_SERVICE.
        auto it = std::find_if(periodics.begin(), periodics.end(), [&](const Periodic& p) {
            return (p.requestType == "BILL_SERVICE") == statement && p.durationType == duration;
        });
        // When nothing matches, the answer is periodic_notFound and the list is left unchanged.
        if (it == periodics.end()) return failure(errors::kPeriodicNotFound);
        periodics.erase(it);
    }
    // The success answer carries nothing beyond the general answer fields.
    return reply(*successful<DOGeneral>());
}

// These four wrappers fit the BankAnswer pointer type, which cannot carry the request type and the
// flag.
ExchangeReply orderBalanceReport(DemoBank& bank, CommandContext& c) {
    return changePeriodicReport(bank, c, "BALANCE_SERVICE", true);
}
ExchangeReply orderStatementReport(DemoBank& bank, CommandContext& c) {
    return changePeriodicReport(bank, c, "BILL_SERVICE", true);
}
ExchangeReply cancelBalanceReport(DemoBank& bank, CommandContext& c) {
    return changePeriodicReport(bank, c, "BALANCE_SERVICE", false);
}
ExchangeReply cancelStatementReport(DemoBank& bank, CommandContext& c) {
    return changePeriodicReport(bank, c, "BILL_SERVICE", false);
}

}  // namespace

void registerAccountAnswers(Dispatcher& dispatcher, const Bank& bank) {
    // The table is static, so the span given to registerAnswers refers to storage that outlives
    // this call.
    static const AnswerRow rows[] = {
        {"acc", Arity::between(0, 1), deposits},
        {"bo", 1, depositBalance},
        {"no", 2, lastDepositLines},
        {"md", 4, depositLinesOfDays},
        {"gi", 1, ibanOfDeposit},
        {"lc", 0, cards},
        {"cb", 4, cardBalance},
        {"cs", 4, cardLines},
        {"ht", 4, lostCard},
        {"LASTCHEQUESSTATUS", 2, cheques},
        {"pl", 3, periodicReports},
        {"bp", 2, orderBalanceReport},
        {"sp", 2, orderStatementReport},
        {"PBCA", 2, cancelBalanceReport},
        {"PSCA", 2, cancelStatementReport},
    };
    // Each row's arity counts the arguments after the command word; the card rows take the four
    // card fields.
    registerAnswers(dispatcher, bank, rows);
}

}  // namespace sim::bank
