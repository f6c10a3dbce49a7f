/*
 * Installs fixed dispatcher answers that replay given statement lines or cheques, whatever the
 * request asks. Each answer copies its list when it is installed, so later changes to the caller's
 * data do not reach it. sameSecondLines supplies a statement with near-identical timestamps and a
 * repeated line to feed these answers.
 */
#include "sim/bank/HistoryScripts.h"

#include "j2c/DataObjects/DOCardStatements.h"
#include "j2c/DataObjects/DOCheques.h"
#include "j2c/DataObjects/DODepositStatements.h"
#include "sim/bank/AnswerKit.h"

namespace sim::bank {

// The lines come newest first, and each one carries the balance after it. With a balance of 10000,
// the transfer lines show 14000 and the salary and refund show 1014000. The two transfers share a
// time, an amount and a balance.
std::vector<StatementLine> sameSecondLines(int64_t secondMillis, double balance) {
    const double beforeFee = balance + 4000;
    const double beforeTransfer = beforeFee + 1000000;
    return {
        {-4000, balance, secondMillis + 900, "Transfer fee"},
        {-1000000, beforeFee, secondMillis + 100, "Transfer to 0301-1122334-1"},
        {-1000000, beforeFee, secondMillis + 100, "Transfer to 0301-1122334-1"},
        {0.40, beforeTransfer, secondMillis - 60000, "Refund"},
        {-0.40, beforeTransfer - 0.40, secondMillis - 120000, "Rounding fee"},
        {5000000, beforeTransfer, secondMillis - kDayMillis, "Salary"},
    };
}

void scriptDepositStatement(Dispatcher& dispatcher, std::vector<StatementLine> lines) {
    auto answer = [lines](CommandContext&) {
        auto statements = successful<DODepositStatements>();
        statements->setPermission(true);
        std::vector<std::shared_ptr<DODepositStatement>> list;
        for (const StatementLine& l : lines) {
            auto o = std::make_shared<DODepositStatement>();
            // The deposit statement object takes the line's change as its balance and the running
            // balance as its available balance.
            o->setBalance(l.change);
            o->setAvailableBalance(l.balance);
            o->setTransactionDate(kv::Date::fromMilliseconds(l.millis));
            o->setDescription(l.description);
            list.push_back(o);
        }
        statements->setStatements(list);
        return reply(*statements);
    };
    dispatcher.setAnswer("no", answer);
    // The same answer serves both words, so the two return identical statements.
    dispatcher.setAnswer("md", answer);
}

void scriptCardStatement(Dispatcher& dispatcher, std::vector<StatementLine> lines) {
    dispatcher.setAnswer("cs", [lines](CommandContext&) {
        auto statements = successful<DOCardStatements>();
        std::vector<std::shared_ptr<DOCardStatement>> list;
        for (const StatementLine& l : lines) {
            auto o = std::make_shared<DOCardStatement>();
            // The card statement takes the change as its amount; descriptions are not passed on.
            o->setAmount(l.change);
            o->setBalance(l.balance);
            o->setTransactionDate(kv::Date::fromMilliseconds(l.millis));
            list.push_back(o);
        }
        statements->setCardStatements(list);
        return reply(*statements);
    });
}

void scriptChequeStatus(Dispatcher& dispatcher, std::vector<Cheque> cheques) {
    dispatcher.setAnswer("LASTCHEQUESSTATUS", [cheques](CommandContext&) {
        auto answer = successful<DOCheques>();
        std::vector<std::shared_ptr<DOCheque>> list;
        for (const Cheque& q : cheques) {
            auto o = std::make_shared<DOCheque>();
            o->setNumber(q.number);
            o->setAmount(q.amount);
            o->setStatus(q.status);
            o->setType(q.type);
            // A changedMillis of 0 leaves the cheque's status date unset.
            if (q.changedMillis) o->setChangeStatusDate(kv::Date::fromMilliseconds(q.changedMillis));
            list.push_back(o);
        }
        answer->setCheques(list);
        return reply(*answer);
    });
}

}  // namespace sim::bank
