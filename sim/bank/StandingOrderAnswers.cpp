// Standing orders, their executions and the incoming events.

#include "j2c/DOGeneral.h"
#include "j2c/DataObjects/DOAutoTransferDetails.h"
#include "j2c/DataObjects/DOAutoTransfers.h"
#include "j2c/DataObjects/DODestinationAutoTransferDetails.h"
#include "sim/bank/AnswerKit.h"
#include "sim/bank/BankAnswers.h"

namespace sim::bank {

namespace {

// A time of 0 means no date, so an unset time is sent as absent rather than as the start of the
// epoch.
std::optional<kv::Date> dateOf(int64_t millis) {
    return millis ? std::optional<kv::Date>(kv::Date::fromMilliseconds(millis)) : std::nullopt;
}

// An amount equal to a bound passes. With low 100 and high 0, an amount of 150 passes because the
// upper side is open.
bool within(double amount, std::optional<double> low, std::optional<double> high) {
    // The client sends 0 for a bound it leaves open.
    if (low && *low > 0 && amount < *low) return false;
    if (high && *high > 0 && amount > *high) return false;
    return true;
}

// Any of these three forms means the client set no deposit filter.
bool absentDeposit(const std::string& number) { return number.empty() || number == "0-0-0-0" || number == "null"; }

// "AUTOTRANSFERLIST aAmount bAmount startAt deposit": the customer's orders,
// filtered by amount range, earliest start and source deposit.
ExchangeReply standingOrders(DemoBank& bank, CommandContext& c) {
    auto args = argumentsOf(c);
    const auto low = boundOf(args[0]);
    const auto high = boundOf(args[1]);
    const auto start = dayOf(args[2]);
    // Due orders are run before listing, so the counts below include executions whose time has
    // come.
    bank.runDueStandingOrders();
    auto answer = successful<DOAutoTransfers>();
    std::vector<std::shared_ptr<DOAutoTransfer>> list;
    for (const StandingOrder& o : bank.standingOrders) {
        if (o.owner != ownerOf(c) || !within(o.amount, low, high)) continue;
        // Keeps only orders that start at or after the given day's value. An unreadable day leaves
        // this filter off.
        if (start && o.startMillis < *start) continue;
        if (!absentDeposit(args[3]) && o.source != args[3]) continue;
        int64_t failed = 0, succeeded = 0;
        // Each recorded execution is counted exactly once, as either a success or a failure.
        for (const Execution& x : o.executions) (x.successful ? succeeded : failed)++;
        auto e = std::make_shared<DOAutoTransfer>();
        e->setSerial(o.serial);
        e->setSourceDepositNumber(o.source);
        e->setNote(o.note);
        e->setRegisterDate(dateOf(o.registeredMillis));
        e->setStartDate(dateOf(o.startMillis));
        e->setStatus(o.status);
        e->setDisable(o.disabled);
        e->setTransactionCount(o.total);
        // Unprocessed runs are the planned runs minus the executions made, never below 0: 12 runs
        // with 5 executions leave 7.
        e->setUnProcessedCount(std::max<int64_t>(0, o.total - static_cast<int64_t>(o.executions.size())));
        e->setFailedCount(failed);
        // This is 1 or 0 according to the order's own status, not a count of executions.
        e->setSuspendedCount(o.status == "SUSPENDED" ? 1 : 0);
        e->setSuccessTransactionCount(succeeded);
        list.push_back(e);
    }
    answer->setTotalRecord(static_cast<int32_t>(list.size()));
    answer->setAutoTransfers(list);
    return reply(*answer);
}

// "AUTOTRANSFERDETAIL Deposit Serial Status": the executions of one order.
ExchangeReply standingOrderExecutions(DemoBank& bank, CommandContext& c) {
    auto args = argumentsOf(c);
    bank.runDueStandingOrders();
    // Only args[1], the serial, is used. Another customer's order is reported as not found,
    // exactly like a missing one.
    const StandingOrder* order = bank.standingOrder(args[1]);
    if (!order || order->owner != ownerOf(c)) return failure(errors::kStandingOrderNotFound);
    auto answer = successful<DOAutoTransferDetails>();
    std::vector<std::shared_ptr<DOAutoTransferDetail>> list;
    for (const Execution& x : order->executions) {
        auto e = std::make_shared<DOAutoTransferDetail>();
        e->setSerial(order->serial);
        e->setDocumentNumber(x.document);
        e->setSourceDepositNumber(order->source);
        e->setDestinationDepositNumber(x.target);
        e->setRequestedAmount(x.requested);
        e->setTransferredAmount(x.transferred);
        e->setTransactionCount(std::to_string(x.tries));
        // A time of 0 is sent as no date, so an execution that has not yet transferred has no
        // transferred date.
        e->setTransactionDate(dateOf(x.dueMillis));
        e->setTransferredDate(dateOf(x.transferredMillis));
        e->setStatus(x.status);
        e->setIsSuccessful(x.successful);
        e->setAutoWithdrawalType("NORMAL");
        list.push_back(e);
    }
    answer->setTotalRecord(static_cast<int32_t>(list.size()));
    answer->setDetails(list);
    return reply(*answer);
}

// "DESTINATIONAUTOTRANSFERLIST aDate bDate aAmount bAmount serial status
// source target": transfers that other parties' orders made into the
// customer's deposits.
ExchangeReply incomingEvents(DemoBank& bank, CommandContext& c) {
    auto args = argumentsOf(c);
    const auto from = dayOf(args[0]);
    const auto to = dayOf(args[1]);
    const auto low = boundOf(args[2]);
    const auto high = boundOf(args[3]);
    auto answer = successful<DODestinationAutoTransferDetails>();
    std::vector<std::shared_ptr<DODestinationAutoTransferDetail>> list;
    for (const IncomingEvent& x : bank.incomingEvents) {
        if (x.owner != ownerOf(c) || !within(x.requested, low, high)) continue;
        if (from && x.dueMillis < *from) continue;
        // The end day is moved on by kDayMillis and made exclusive, so events timed up to one day
        // after the "to" value still pass.
        if (to && x.dueMillis >= *to + kDayMillis) continue;
        // args[4], the serial, and args[5], the status, are not read as filters.
        if (!absentDeposit(args[6]) && x.source != args[6]) continue;
        if (!absentDeposit(args[7]) && x.target != args[7]) continue;
        auto e = std::make_shared<DODestinationAutoTransferDetail>();
        e->setSourceDeposit(x.source);
        e->setDestinationDeposit(x.target);
        e->setSerial(x.serial);
        e->setTransactionSerial(x.transactionSerial);
        e->setSuccessful(x.successful);
        e->setRequestedAmount(x.requested);
        e->setDocNumber(x.document);
        e->setTransactionDate(dateOf(x.dueMillis));
        e->setTransferredDate(dateOf(x.transferredMillis));
        e->setTransferredAmount(x.transferred);
        e->setAutoWithdrawalType(x.kind);
        list.push_back(e);
    }
    answer->setTotalRecord(static_cast<int32_t>(list.size()));
    answer->setAutoTransferDetails(list);
    return reply(*answer);
}

ExchangeReply cancelStandingOrder(DemoBank& bank, CommandContext& c) {
    auto args = argumentsOf(c);
    StandingOrder* order = bank.standingOrder(args[0]);
    if (!order || order->owner != ownerOf(c)) return failure(errors::kStandingOrderNotFound);
    // Cancelling keeps the order and its executions in the bank, marked and disabled. Cancelling
    // it again succeeds again.
    order->status = "CANCELLED";
    order->disabled = true;
    return reply(*successful<DOGeneral>());
}

}  // namespace

void registerStandingOrderAnswers(Dispatcher& dispatcher, const Bank& bank) {
    // The counts give the fixed argument layouts described above each handler.
    static const AnswerRow rows[] = {
        {"AUTOTRANSFERLIST", 4, standingOrders},
        {"AUTOTRANSFERDETAIL", 3, standingOrderExecutions},
        {"DESTINATIONAUTOTRANSFERLIST", 8, incomingEvents},
        {"CANCELAUTOTRANSFER", 1, cancelStandingOrder},
    };
    registerAnswers(dispatcher, bank, rows);
}

}  // namespace sim::bank
