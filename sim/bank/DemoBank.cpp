/*
 * Builds the simulator's typed bank state from the data file's key-value dictionaries and keeps it
 * changeable while the bank runs. Small readers pull text, numbers, flags and dates out of a
 * dictionary with fallbacks, and an array that holds anything but dictionaries aborts the load
 * with an exception. Accounts are found by a linear scan on their key, and debit and credit change
 * a balance and add the matching statement line together. Orders that run by the clock are caught
 * up to the current time on each call, and pending requests are kept by an increasing id until one
 * confirmation takes them out.
 */
#include "sim/bank/DemoBank.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/foundation/Exception.h"
#include "sim/dispatch/BankData.h"

namespace sim::bank {

namespace {

// Every load error raises kv::Exception with the domain "BankDataLoad" and the message as the
// detail.
[[noreturn]] void fail(const std::string& what) { throw kv::Exception("BankDataLoad", what); }

// A missing key yields one shared default value, so callers can ask its kind without checking the
// lookup themselves.
const kv::Value& at(const kv::Dictionary& d, const char* key) {
    static const kv::Value none;
    auto it = d.find(key);
    return it == d.end() ? none : it->second;
}

// An integer is also accepted as text: a "Number" of 1234 gives "1234". Reals, flags and missing
// keys give the fallback.
std::string text(const kv::Dictionary& d, const char* key, const std::string& fallback = "") {
    const kv::Value& v = at(d, key);
    if (v.isText()) return v.asText();
    if (v.isInteger()) return std::to_string(v.asInteger());
    return fallback;
}

// Integers count as numbers here too and are read as reals.
double real(const kv::Dictionary& d, const char* key, double fallback = 0) {
    const kv::Value& v = at(d, key);
    return v.isNumber() ? v.asReal() : fallback;
}

int64_t integer(const kv::Dictionary& d, const char* key, int64_t fallback = 0) {
    const kv::Value& v = at(d, key);
    return v.isNumber() ? v.asInteger() : fallback;
}

bool flag(const kv::Dictionary& d, const char* key) { return at(d, key).asBool(); }

// A date becomes whole milliseconds since 1970, rounded: 1.25 seconds gives 1250. Anything that is
// not a date gives 0.
int64_t millis(const kv::Dictionary& d, const char* key) {
    const kv::Value& v = at(d, key);
    if (!v.isDate()) return 0;
    return static_cast<int64_t>(std::llround(v.asDate().timeIntervalSince1970() * 1000.0));
}

// The dictionaries of an array entry; anything else in the array is an error.
std::vector<const kv::Dictionary*> dictionaries(const kv::Dictionary& d, const char* key, const std::string& where) {
    // A missing key gives an empty list, not an error. The pointers point into `d`, so they stay
    // valid only while `d` does.
    std::vector<const kv::Dictionary*> out;
    const kv::Value& v = at(d, key);
    if (v.isNone()) return out;
    if (!v.isArray()) fail(where + ": \"" + key + "\" is not an array");
    for (const kv::Value& item : v.array()) {
        if (!item.isDictionary()) fail(where + ": an entry of \"" + key + "\" is not a dictionary");
        out.push_back(&item.dictionary());
    }
    return out;
}

// The array is returned by value; a missing key or a value that is not an array gives an empty
// one.
kv::Array arrayOf(const kv::Dictionary& d, const char* key) {
    const kv::Value& v = at(d, key);
    return v.isArray() ? v.array() : kv::Array();
}

// Statement lines given as changes and dates, oldest first, ending at the
// account's balance; a generated statement adds a long run of lines before them.
std::vector<StatementLine> statementOf(const kv::Dictionary& account, double finalBalance, const std::string& where) {
    std::vector<StatementLine> lines;
    if (const kv::Value& g = at(account, "GeneratedStatement"); g.isDictionary()) {
        const kv::Dictionary& gen = g.dictionary();
        int64_t count = integer(gen, "Lines");
        // The count must lie between 0 and 1,000,000; otherwise the whole load fails.
        if (count < 0 || count > 1000000) fail(where + ": \"GeneratedStatement\" has a bad line count");
        int64_t start = millis(gen, "Start");
        // The step defaults to 3600 seconds, which is 3,600,000 ms between lines.
        int64_t step = integer(gen, "StepSeconds", 3600) * 1000;
        const std::vector<std::string> texts = {"واریز حقوق",    "برداشت از خودپرداز",    "خرید با کارت",
                                                "Card purchase", "Transfer from deposit", "سود سپرده"};
        for (int64_t i = 0; i < count; ++i) {
            StatementLine line;
            // Every third line is a credit, and each amount lies between 10000 and 909999. For
            // example, i=0 gives +10000, i=1 gives -17919, and i=2 gives -25838.
            line.change = (i % 3 == 0 ? 1 : -1) * static_cast<double>(10000 + (i * 7919) % 900000);
            line.millis = start + i * step;
            // The six texts repeat in turn with a 1-based counter, so i=6 uses the first text
            // again with " 7".
            line.description = texts[static_cast<size_t>(i) % texts.size()] + " " + std::to_string(i + 1);
            lines.push_back(std::move(line));
        }
    }
    for (const kv::Dictionary* l : dictionaries(account, "Statement", where)) {
        StatementLine line;
        line.change = real(*l, "Amount");
        line.millis = millis(*l, "Date");
        line.description = text(*l, "Description");
        lines.push_back(std::move(line));
    }
    double sum = 0;
    for (const StatementLine& l : lines) sum += l.change;
    // The opening balance is worked back from the final one, so the last line ends exactly at the
    // account's balance. With a final balance of 100 and changes of +50 and -20, the start is 70
    // and the lines read 120 and 100.
    double balance = finalBalance - sum;
    for (StatementLine& l : lines) {
        balance += l.change;
        l.balance = balance;
    }
    return lines;
}

}  // namespace

// A customer's position in data.customers() is its owner index. One entry is pushed to `codes` and
// one to `ownerNames` for each customer, so both line up with that index.
DemoBank::DemoBank(const BankData& data) {
    const kv::Dictionary& root = data.root();
    for (size_t owner = 0; owner < data.customers().size(); ++owner) {
        const kv::Dictionary& c = data.customers()[owner].record;
        const std::string who = "customer " + data.customers()[owner].username;
        codes.push_back({text(c, "SecondPassword"), text(c, "OneTimePassword")});
        // A customer without a "Name" is shown under its username.
        ownerNames.push_back(text(c, "Name", data.customers()[owner].username));
        for (const kv::Dictionary* d : dictionaries(c, "Deposits", who)) {
            Deposit deposit;
            deposit.number = text(*d, "Number");
            // A deposit without a number aborts the whole bank, because lookups go by number.
            if (deposit.number.empty()) fail(who + ": a deposit has no \"Number\"");
            deposit.owner = owner;
            deposit.group = static_cast<int32_t>(integer(*d, "Group"));
            // The status defaults to 1 and the currency to "IRR".
            deposit.status = static_cast<int8_t>(integer(*d, "Status", 1));
            deposit.currency = text(*d, "Currency", "IRR");
            deposit.iban = text(*d, "IBAN");
            deposit.balance = real(*d, "Balance");
            deposit.blocked = real(*d, "Blocked");
            deposit.statement = statementOf(*d, deposit.balance, who + " deposit " + deposit.number);
            for (const kv::Dictionary* q : dictionaries(*d, "Cheques", who)) {
                // Each cheque's type defaults to "M", and its "Date" becomes the cheque's
                // changedMillis.
                deposit.cheques.push_back({integer(*q, "Number"), real(*q, "Amount"), text(*q, "Status"),
                                           text(*q, "Type", "M"), millis(*q, "Date")});
            }
            for (const kv::Dictionary* p : dictionaries(*d, "Periodics", who)) {
                // A periodic request defaults to "MONTHLY" with a length of 1.
                deposit.periodics.push_back({integer(*p, "Id"), text(*p, "Type"), text(*p, "Duration", "MONTHLY"),
                                             static_cast<int16_t>(integer(*p, "Length", 1))});
            }
            deposits.push_back(std::move(deposit));
        }
        for (const kv::Dictionary* d : dictionaries(c, "Cards", who)) {
            Card card;
            card.pan = text(*d, "PAN");
            // A card without a PAN aborts the load, because cards are looked up by PAN.
            if (card.pan.empty()) fail(who + ": a card has no \"PAN\"");
            card.owner = owner;
            card.type = static_cast<int8_t>(integer(*d, "Type"));
            card.status = static_cast<int8_t>(integer(*d, "Status"));
            card.pin = text(*d, "PIN");
            card.cvv2 = text(*d, "CVV2");
            card.expiry = text(*d, "Expiry");
            card.currency = text(*d, "Currency", "IRR");
            card.balance = real(*d, "Balance");
            card.statement = statementOf(*d, card.balance, who + " card");
            cards.push_back(std::move(card));
        }
        for (const kv::Dictionary* d : dictionaries(c, "Loans", who)) {
            Loan loan;
            loan.number = text(*d, "Number");
            loan.owner = owner;
            loan.amount = real(*d, "Amount");
            loan.status = text(*d, "Status");
            loan.paid = static_cast<int32_t>(integer(*d, "Paid"));
            loan.maturedUnpaid = static_cast<int32_t>(integer(*d, "MaturedUnpaid"));
            loan.immatureUnpaid = static_cast<int32_t>(integer(*d, "ImmatureUnpaid"));
            loan.delayDays = static_cast<int32_t>(integer(*d, "DelayDays"));
            loan.penalty = real(*d, "Penalty");
            loan.instalment = real(*d, "Instalment");
            loan.paymentDeposit = text(*d, "PaymentDeposit");
            loans.push_back(std::move(loan));
        }
        for (const kv::Dictionary* d : dictionaries(c, "StandingOrders", who)) {
            StandingOrder order;
            order.serial = text(*d, "Serial");
            order.owner = owner;
            order.source = text(*d, "Source");
            order.target = text(*d, "Target");
            order.note = text(*d, "Note");
            order.amount = real(*d, "Amount");
            order.registeredMillis = millis(*d, "Registered");
            order.startMillis = millis(*d, "Starts");
            order.status = text(*d, "Status");
            order.disabled = flag(*d, "Disabled");
            order.total = integer(*d, "Total");
            // Orders loaded here leave runsByClock false, so runDueStandingOrders never adds to
            // their recorded executions.
            for (const kv::Dictionary* e : dictionaries(*d, "Executions", who)) {
                Execution x;
                x.document = text(*e, "Document");
                x.target = order.target;
                // An execution inherits the order's target, and its requested amount defaults to
                // the order's amount.
                x.requested = real(*e, "Requested", order.amount);
                x.transferred = real(*e, "Transferred");
                x.tries = static_cast<int>(integer(*e, "Tries", 1));
                x.dueMillis = millis(*e, "Due");
                x.transferredMillis = millis(*e, "TransferredAt");
                x.status = text(*e, "Status");
                x.successful = flag(*e, "Successful");
                order.executions.push_back(std::move(x));
            }
            standingOrders.push_back(std::move(order));
        }
        for (const kv::Dictionary* d : dictionaries(c, "IncomingEvents", who)) {
            IncomingEvent e;
            e.owner = owner;
            e.source = text(*d, "Source");
            e.target = text(*d, "Target");
            e.serial = text(*d, "Serial");
            e.transactionSerial = text(*d, "TransactionSerial");
            e.successful = flag(*d, "Successful");
            e.requested = real(*d, "Requested");
            e.transferred = real(*d, "Transferred");
            e.document = text(*d, "Document");
            e.dueMillis = millis(*d, "Due");
            e.transferredMillis = millis(*d, "TransferredAt");
            e.kind = text(*d, "Kind");
            incomingEvents.push_back(std::move(e));
        }
    }
    // Bills and transfer limits come from the root dictionary, not from any one customer.
    for (const kv::Dictionary* b : dictionaries(root, "UtilityBills", "the bank")) {
        bills.push_back(
            {text(*b, "BillingId"), text(*b, "PaymentId"), text(*b, "Type"), real(*b, "Amount"), flag(*b, "Paid")});
    }
    for (const kv::Dictionary* l : dictionaries(root, "TransferLimits", "the bank")) {
        limits.push_back(
            {integer(*l, "ServiceId"), real(*l, "Minimum"), real(*l, "Maximum"), real(*l, "Today"), real(*l, "Month")});
    }
    // These lists are kept as raw arrays and are not turned into typed records.
    currencyRates = arrayOf(root, "CurrencyRates");
    branches = arrayOf(root, "Branches");
    interestPlans = arrayOf(root, "InterestPlans");
    loanPlans = arrayOf(root, "LoanPlans");
    paymentCatalogue = arrayOf(root, "PaymentCatalogue");
    // Where the request ids and reference numbers start (tests give values
    // wider than 32 bits, as real ids are).
    requestId_ = integer(root, "FirstRequestId", requestId_ + 1) - 1;
    // Ids are handed out after the counter is incremented, so storing the first value minus one
    // makes the first id exactly the configured value. A "FirstRequestId" of 5000000000 gives
    // 5000000000 first, and a missing key leaves 700000, so the first id is 700001.
    reference_ = integer(root, "FirstReference", reference_ + 1) - 1;
}

Codes& DemoBank::codesFor(size_t owner) {
    // Unknown owners get empty codes. Growing the vector can move its entries, so a reference from
    // an earlier call must not be kept.
    if (owner >= codes.size()) codes.resize(owner + 1);
    return codes[owner];
}

// Linear scan; with duplicate numbers the first one wins, and an unknown number gives nullptr.
Deposit* DemoBank::deposit(const std::string& number) {
    for (Deposit& d : deposits) {
        if (d.number == number) return &d;
    }
    return nullptr;
}

Card* DemoBank::card(const std::string& pan) {
    for (Card& c : cards) {
        if (c.pan == pan) return &c;
    }
    return nullptr;
}

Loan* DemoBank::loan(const std::string& number) {
    for (Loan& l : loans) {
        if (l.number == number) return &l;
    }
    return nullptr;
}

TransferLimit* DemoBank::limit(int64_t serviceId) {
    for (TransferLimit& l : limits) {
        if (l.serviceId == serviceId) return &l;
    }
    return nullptr;
}

StandingOrder* DemoBank::standingOrder(const std::string& serial) {
    for (StandingOrder& o : standingOrders) {
        if (o.serial == serial) return &o;
    }
    return nullptr;
}

namespace {

constexpr int64_t kDayMillis = 86400000;

// The day of an order's `n`-th execution (from 0), as milliseconds.
int64_t dueMillisOf(const StandingOrder& o, int64_t n) {
    // A termSize of 0 or less counts as 1. For example, termSize 2, termType "W" and n=3 give the
    // start plus 6 weeks.
    const int64_t step = std::max<int64_t>(1, o.termSize) * n;
    if (o.termType == "D") return o.startMillis + step * kDayMillis;
    if (o.termType == "W") return o.startMillis + step * 7 * kDayMillis;
    // Months: the same day of a later month, in UTC.
    const time_t start = static_cast<time_t>(o.startMillis / 1000);
    std::tm day{};
    gmtime_r(&start, &day);
    day.tm_mon += static_cast<int>(step);
    // The start's sub-second part is added back, because whole seconds were lost in the
    // conversion.
    return static_cast<int64_t>(timegm(&day)) * 1000 + o.startMillis % 1000;
}

}  // namespace

void DemoBank::runDueStandingOrders() {
    // The time is read once, so every order in this pass is measured against the same moment.
    const int64_t now = nowMillis();
    for (StandingOrder& o : standingOrders) {
        if (!o.runsByClock || o.status != "ACTIVE") continue;
        // The loop catches up all overdue executions in one call and stops at the first one whose
        // due time is still in the future.
        while (static_cast<int64_t>(o.executions.size()) < o.total) {
            const int64_t n = static_cast<int64_t>(o.executions.size());
            const int64_t due = dueMillisOf(o, n);
            if (due > now) break;
            Execution x;
            x.document = "D-" + o.serial + "-" + std::to_string(n);
            x.target = o.target;
            x.requested = o.amount;
            x.dueMillis = due;
            x.transferredMillis = due;
            Deposit* from = deposit(o.source);
            Deposit* to = deposit(o.target);
            // The transfer needs both deposits to exist and differ, and the source's available
            // amount (balance minus blocked) must cover it. A failed execution still counts toward
            // `total` and is never retried.
            x.successful = from && to && from != to && from->available() >= o.amount;
            if (x.successful) {
                debit(*from, o.amount, "دستور پرداخت " + o.serial + " به سپرده " + o.target);
                credit(*to, o.amount, "دستور پرداخت " + o.serial + " از سپرده " + o.source);
                x.transferred = o.amount;
            }
            x.status = x.successful ? "DONE" : "FAILED";
            o.executions.push_back(std::move(x));
        }
        // Once the executions reach `total`, the order is done; an active clock order with a total
        // of 0 becomes done at once.
        if (static_cast<int64_t>(o.executions.size()) >= o.total) o.status = "DONE";
    }
}

void DemoBank::debit(Deposit& d, double amount, const std::string& description) {
    d.balance -= amount;
    // The line is stamped with the current time, not the due time, and the balance may go below
    // zero.
    d.statement.push_back({-amount, d.balance, nowMillis(), description});
}

void DemoBank::credit(Deposit& d, double amount, const std::string& description) {
    d.balance += amount;
    d.statement.push_back({amount, d.balance, nowMillis(), description});
}

void DemoBank::debit(Card& c, double amount, const std::string& description) {
    c.balance -= amount;
    c.statement.push_back({-amount, c.balance, nowMillis(), description});
}

void DemoBank::credit(Card& c, double amount, const std::string& description) {
    c.balance += amount;
    c.statement.push_back({amount, c.balance, nowMillis(), description});
}

int64_t DemoBank::remember(PendingRequest request) {
    int64_t id = ++requestId_;
    // Ids only grow, so a new request never replaces an older pending one while the counter stays
    // below the next id in use.
    pending_[id] = std::move(request);
    return id;
}

std::optional<PendingRequest> DemoBank::take(int64_t requestId, const std::string& confirmWord, size_t owner) {
    auto it = pending_.find(requestId);
    // On a mismatch the request stays in place, so the right customer can still confirm it with
    // the right word.
    if (it == pending_.end() || it->second.confirmWord != confirmWord || it->second.owner != owner) return std::nullopt;
    PendingRequest request = std::move(it->second);
    // The request is erased on success, so a second confirmation with the same id gets nothing.
    pending_.erase(it);
    return request;
}

int64_t DemoBank::nowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace sim::bank
