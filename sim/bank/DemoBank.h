#pragma once

// The simulator's bank: the typed state that the answer builders read and
// change, built once from the bank's data file (sim/data/demo-bank.plist).
// Every access runs under the dispatcher's lock.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "sim/server/HttpEndpoint.h"

namespace sim {

class BankData;

namespace bank {

// One line of an account's statement: the change and the balance after it.
struct StatementLine {
    double change = 0;
    double balance = 0;
    int64_t millis = 0;
    std::string description;
};

struct Cheque {
    int64_t number = 0;
    double amount = 0;
    std::string status;
    std::string type;  // "T" incoming, "M" outgoing
    int64_t changedMillis = 0;
};

struct Periodic {
    int64_t id = 0;
    std::string requestType;   // "BILL_SERVICE" (statement) or "BALANCE_SERVICE"
    std::string durationType;  // "DAILY", "WEEKLY" or "MONTHLY"
    int16_t length = 1;
};

struct Deposit {
    std::string number;
    size_t owner = 0;  // index of the customer in the bank's data
    int32_t group = 0;
    int8_t status = 1;
    std::string currency;
    std::string iban;
    double balance = 0;
    double blocked = 0;
    std::vector<StatementLine> statement;  // oldest first
    std::vector<Cheque> cheques;
    std::vector<Periodic> periodics;
    double available() const { return balance - blocked; }
};

struct Card {
    std::string pan;
    size_t owner = 0;
    int8_t type = 0;
    int8_t status = 0;
    std::string pin;
    std::string cvv2;
    std::string expiry;  // as the card carries it, e.g. "0512"
    std::string currency;
    double balance = 0;
    std::vector<StatementLine> statement;
};

struct Loan {
    std::string number;
    size_t owner = 0;
    double amount = 0;
    std::string status;
    int32_t paid = 0;
    int32_t maturedUnpaid = 0;
    int32_t immatureUnpaid = 0;
    int32_t delayDays = 0;
    double penalty = 0;
    double instalment = 0;
    std::string paymentDeposit;
};

struct Execution {
    std::string document;
    std::string target;
    double requested = 0;
    double transferred = 0;
    int tries = 1;
    int64_t dueMillis = 0;
    int64_t transferredMillis = 0;
    std::string status;
    bool successful = false;
};

struct StandingOrder {
    std::string serial;
    size_t owner = 0;
    std::string source;
    std::string target;
    std::string note;
    double amount = 0;
    int64_t registeredMillis = 0;
    int64_t startMillis = 0;
    std::string status;
    bool disabled = false;
    int64_t total = 0;
    std::vector<Execution> executions;
    // An order registered while the bank runs is carried out by its clock:
    // every `termSize` days, weeks or months (`termType` "D", "W", "M") from
    // the start, `total` times. The data file's orders keep their history.
    bool runsByClock = false;
    int64_t termSize = 0;
    std::string termType;
};

struct IncomingEvent {
    size_t owner = 0;
    std::string source;
    std::string target;
    std::string serial;
    std::string transactionSerial;
    bool successful = false;
    double requested = 0;
    double transferred = 0;
    std::string document;
    int64_t dueMillis = 0;
    int64_t transferredMillis = 0;
    std::string kind;
};

struct UtilityBill {
    std::string billingId;
    std::string paymentId;
    std::string type;  // the bill type code
    double amount = 0;
    bool paid = false;
};

struct TransferLimit {
    int64_t serviceId = 0;
    double minimum = 0;
    double maximum = 0;
    double today = 0;
    double month = 0;
};

// A customer's own codes for confirmations.
struct Codes {
    std::string secondPassword;
    std::string oneTimePassword;
};

// An execute the bank answered with a request id: the word that confirms it
// ("tar" or "ar"), who may confirm it, and what the confirmation does.
struct PendingRequest {
    std::string confirmWord;
    size_t owner = 0;
    // Gets the confirmation's arguments after the request id.
    std::function<ExchangeReply(const std::vector<std::string>& args)> confirm;
};

class DemoBank {
public:
    // Raises kv::Exception "BankDataLoad" when the data file's accounts are malformed.
    explicit DemoBank(const BankData& data);

    std::vector<Deposit> deposits;
    std::vector<Card> cards;
    std::vector<Loan> loans;
    std::vector<StandingOrder> standingOrders;
    std::vector<IncomingEvent> incomingEvents;
    std::vector<UtilityBill> bills;
    std::vector<TransferLimit> limits;
    std::vector<Codes> codes;             // by customer index
    std::vector<std::string> ownerNames;  // by customer index, Persian
    kv::Array currencyRates;
    kv::Array branches;
    kv::Array interestPlans;
    kv::Array loanPlans;
    kv::Array paymentCatalogue;

    // A customer's codes; customers added after the bank started have none yet.
    Codes& codesFor(size_t owner);
    std::string ownerName(size_t owner) const { return owner < ownerNames.size() ? ownerNames[owner] : std::string(); }

    Deposit* deposit(const std::string& number);
    Card* card(const std::string& pan);
    Loan* loan(const std::string& number);
    TransferLimit* limit(int64_t serviceId);
    StandingOrder* standingOrder(const std::string& serial);

    // Carries out what the orders that run by the clock owe by now, each
    // once: the money moves when the source holds it, and the execution
    // is kept as done or failed. An order that has run its count is done.
    void runDueStandingOrders();

    // Moves money and writes the statement lines; nothing is checked here.
    void debit(Deposit& d, double amount, const std::string& description);
    void credit(Deposit& d, double amount, const std::string& description);
    void debit(Card& c, double amount, const std::string& description);
    void credit(Card& c, double amount, const std::string& description);

    // A new request id for an execute, remembered until it is confirmed.
    int64_t remember(PendingRequest request);
    // The pending request of this id for this word and customer, taken out;
    // none (and nothing taken) when there is none, or it belongs to another
    // word or customer.
    std::optional<PendingRequest> take(int64_t requestId, const std::string& confirmWord, size_t owner);

    // A new reference number for a finished operation.
    int64_t nextReference() { return ++reference_; }
    int64_t nextSerial() { return ++serial_; }

    static int64_t nowMillis();

private:
    std::map<int64_t, PendingRequest> pending_;
    int64_t requestId_ = 700000;
    int64_t reference_ = 58100000;
    int64_t serial_ = 9000;
};

}  // namespace bank
}  // namespace sim
