#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "j2c/DOGeneral.h"
#include "j2c/DataObjects/DOCardBalance.h"
#include "j2c/DataObjects/DODepositBalances.h"
#include "j2c/INSerializer.h"
#include "sim/bank/BankAnswers.h"
#include "src/Core/ObjectModel/OMBillPaymentEventHandler.h"
#include "src/Core/ObjectModel/OMBusyLock.h"
#include "src/Core/ObjectModel/OMCard.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMLoanRepository.h"
#include "src/Core/ObjectModel/OMPaymentElement.h"
#include "src/Core/ObjectModel/OMPaymentProfileRepository.h"
#include "src/Core/ObjectModel/OMPaymentServiceRepository.h"
#include "src/Core/ObjectModel/OMTransactionEventHandler.h"
#include "tests/core/objectmodel/ObjectModelFixture.h"

class OMTransaction;
class OMBillPayment;

namespace kvtest {

// Whether another thread can take the busy lock now, within a second.
inline bool busyLockIsFree() {
    auto taken = std::make_shared<std::atomic<bool>>(false);
    std::thread([taken] {
        bool flag = false;
        (void)OMBusyLock::read(flag);
        *taken = true;
    }).detach();
    for (int i = 0; i < 1000 && !*taken; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return *taken;
}

// What the listener of a two-phase operation heard, in order ("commandStarted",
// "commandCompleted", "commandException", "confirmStarted", ...), with the
// errors of the failures. Every callback checks that the busy lock is free.
template <class Operation, class Handler>
class RecordingTwoPhaseHandler : public Handler {
public:
    void onCommandStarted() override { heard("commandStarted", nullptr, nullptr); }
    void onCommandCompleted(const std::shared_ptr<Operation>& op) override { heard("commandCompleted", op, nullptr); }
    void onCommandException(const std::shared_ptr<Operation>& op, const kv::ExceptionPtr& error) override {
        heard("commandException", op, error);
    }
    void onConfirmStarted() override { heard("confirmStarted", nullptr, nullptr); }
    void onConfirmCompleted(const std::shared_ptr<Operation>& op) override { heard("confirmCompleted", op, nullptr); }
    void onConfirmException(const std::shared_ptr<Operation>& op, const kv::ExceptionPtr& error) override {
        heard("confirmException", op, error);
    }

    bool has(const std::string& event) const {
        for (const auto& e : events) {
            if (e == event) return true;
        }
        return false;
    }

    std::vector<std::string> events;
    std::vector<kv::ExceptionPtr> errors;
    // The operation each non-start callback carried; not held, as no
    // listener of an operation holds it.
    std::vector<std::weak_ptr<Operation>> operations;
    bool lockHeldInCallback = false;
    // Runs inside a callback, after it is recorded (a test may raise or start more work).
    std::function<void(const std::string& event)> onEvent;

private:
    void heard(const std::string& event, const std::shared_ptr<Operation>& op, const kv::ExceptionPtr& error) {
        if (!busyLockIsFree()) lockHeldInCallback = true;
        events.push_back(event);
        if (op) operations.push_back(op);
        if (error) errors.push_back(error);
        if (onEvent) onEvent(event);
    }
};

using TransactionListener = RecordingTwoPhaseHandler<OMTransaction, OMTransactionEventHandler>;
using BillPaymentListener = RecordingTwoPhaseHandler<OMBillPayment, OMBillPaymentEventHandler>;

// The customer's secrets of the two-phase tests: distinctive texts that must
// never reach a log line, an error reason or a stored row.
struct Sentinels {
    static constexpr const char* SecondPassword = "Sntl2ndPw71";
    static constexpr const char* OneTimePassword = "SntlOtp5093";
    static constexpr const char* Ticket = "SntlTkt8824";
    static constexpr const char* CardPin = "SntlPin3318";
    static constexpr const char* CardCvv = "SntlCvv6402";
    static constexpr const char* CardExpiry = "Q7x3";
    static constexpr const char* CardNumber = "9997998234567890";
    static std::vector<std::string> all() {
        return {SecondPassword, OneTimePassword, Ticket, CardPin, CardCvv, CardExpiry, CardNumber};
    }
};

// The object model signed in as "demo" against a bank whose request ids and
// reference numbers are wider than 32 bits, whose customer "demo" has the
// sentinel codes and first card, and which holds a second bill of one
// billing id (two months of one water bill).
class TwoPhaseFixture : public ObjectModelFixture {
protected:
    static constexpr int64_t kFirstRequestId = 5000000001;  // past 2^32
    static constexpr int64_t kFirstReference = 9100000000001;
    static constexpr const char* kWaterBillingId = "1234567890113";
    static constexpr const char* kWaterPaymentId = "185000127";
    static constexpr const char* kNextWaterPaymentId = "210000131";

    void SetUp() override {
        SessionFixture::SetUp();
        OMRepository::freeCurrentRepositories();
        auto data = bankData();
        adjustBank(data);
        sim::registerBankAnswers(dispatcher_, data);
        open();
    }
    // What a suite changes in the bank before the session opens.
    virtual void adjustBank(sim::BankData&) {}

    static sim::BankData bankData() {
        auto data = sim::BankData::loadFile(sim::BankData::defaultFile());
        data.root()["FirstRequestId"] = kv::Value(kFirstRequestId);
        data.root()["FirstReference"] = kv::Value(kFirstReference);
        kv::Array bills = data.root()["UtilityBills"].array();
        bills.push_back(kv::Dictionary{{"BillingId", kWaterBillingId},
                                       {"PaymentId", kNextWaterPaymentId},
                                       {"Type", "1"},
                                       {"Amount", 210000.0},
                                       {"Paid", false}});
        data.root()["UtilityBills"] = kv::Value(std::move(bills));
        kv::Dictionary& demo = data.customers()[0].record;
        demo["SecondPassword"] = Sentinels::SecondPassword;
        demo["OneTimePassword"] = Sentinels::OneTimePassword;
        kv::Array cards = demo["Cards"].array();
        kv::Dictionary first = cards[0].dictionary();
        first["PIN"] = Sentinels::CardPin;
        first["CVV2"] = Sentinels::CardCvv;
        first["Expiry"] = Sentinels::CardExpiry;
        cards[0] = kv::Value(std::move(first));
        demo["Cards"] = kv::Value(std::move(cards));
        return data;
    }

    // The customer's deposits and cards as the first load stores them.
    void loadAccounts() {
        auto deposits = std::make_shared<RecordingChangeHandler>();
        OMDepositRepository::Current()->changeWithVerb("update", {}, deposits);
        ASSERT_TRUE(waitFor(deposits));
        auto cards = std::make_shared<RecordingChangeHandler>();
        OMCardRepository::Current()->changeWithVerb("", {}, cards);
        ASSERT_TRUE(waitFor(cards));
        ASSERT_GT(OMDepositRepository::Current()->count(), 0u);
        ASSERT_GT(OMCardRepository::Current()->count(), 0u);
    }
    void loadLoans() {
        auto loans = std::make_shared<RecordingChangeHandler>();
        OMLoanRepository::Current()->changeWithVerb("", {}, loans);
        ASSERT_TRUE(waitFor(loans));
    }
    // The catalogue item "Top-up of your choice" (the catalogue loaded first
    // where it is not), with a mobile number and an amount typed.
    OMPaymentProfilePtr topUp() {
        if (!OMPaymentProfileRepository::Current()->getBySign("Top-up of your choice")) {
            auto handler = std::make_shared<RecordingChangeHandler>();
            OMPaymentServiceRepository::Current()->changeWithVerb("", {}, handler);
            EXPECT_TRUE(runUntil([&] { return handler->heard.size() > 1 && settle(); }));
        }
        auto profile = OMPaymentProfileRepository::Current()->getBySign("Top-up of your choice");
        if (!profile) return nullptr;
        auto elements = profile->PaymentElements();
        elements[0]->setValue("09121234567");
        elements[1]->setValue("20000");
        return profile;
    }
    OMDepositPtr deposit(const std::string& number) { return OMDepositRepository::Current()->getBySign(number); }
    // A stored card with the secrets the customer types.
    OMCardPtr card(const std::string& number, const std::string& pin, const std::string& cvv,
                   const std::string& expiry) {
        auto c = OMCardRepository::Current()->getBySign(number);
        if (!c) return nullptr;
        c->setPIN(pin);
        c->setCVV(cvv);
        c->setExpiresAt(expiry);
        return c;
    }
    OMCardPtr sentinelCard() {
        return card(Sentinels::CardNumber, Sentinels::CardPin, Sentinels::CardCvv, Sentinels::CardExpiry);
    }

    // The bank's own books, asked at its desk in a session of the account's
    // customer (the probes are left out of the commands the tests look at).
    double bankDepositBalance(const std::string& number, const std::string& user = "demo") {
        auto answer = DOBase::cast<DODepositBalances>(ask(user, "bo " + number));
        return answer && !answer->getDepositBalances().empty() && answer->getDepositBalances()[0]
                   ? answer->getDepositBalances()[0]->getBalance().value_or(-1)
                   : -1;
    }
    double bankCardBalance(const std::string& pan, const std::string& pin, const std::string& cvv,
                           const std::string& expiry, const std::string& user = "demo") {
        auto answer = DOBase::cast<DOCardBalance>(ask(user, "cb " + pin + " " + pan + " " + cvv + " " + expiry));
        return answer ? answer->getBalance().value_or(-1) : -1;
    }

    std::vector<sim::ReceivedCommand> commands() const {
        std::vector<sim::ReceivedCommand> out;
        for (auto& c : SessionFixture::commands()) {
            if (!isProbe(c.sessionId)) out.push_back(c);
        }
        return out;
    }
    std::vector<sim::ReceivedCommand> commandsWith(const std::string& word) const {
        std::vector<sim::ReceivedCommand> out;
        for (auto& c : commands()) {
            if (c.word() == word) out.push_back(c);
        }
        return out;
    }

private:
    bool isProbe(const std::string& session) const {
        for (const auto& [user, id] : probes_) {
            if (id == session) return true;
        }
        return false;
    }
    std::shared_ptr<DOBase> ask(const std::string& user, const std::string& command) {
        std::string& session = probes_[user];
        if (session.empty()) session = signInProbe(user);
        sim::ExchangeRequest r;
        r.decrypted = true;
        r.sessionId = session;
        r.command = "0 0 " + command + " L=Language";
        r.words = sim::splitWords(r.command);
        auto reply = dispatcher_.handle(r);
        return reply.payload ? INSerializer::decodeAnswer(*reply.payload) : nullptr;
    }
    std::string signInProbe(const std::string& user) {
        const std::string password = user == "demo" ? "demo1234" : user + "12345";
        sim::ExchangeRequest r;
        r.isSignIn = true;
        r.decrypted = true;
        r.command = "0 0 login " + user + " " + password + " US";
        r.words = sim::splitWords(r.command);
        return dispatcher_.handle(r).bindSessionId.value_or("");
    }

    std::map<std::string, std::string> probes_;  // user name to the probe session
};

}  // namespace kvtest
