#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "src/Core/Data/DTDataContext.h"
#include "src/Core/ObjectModel/OMBillPayment.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "tests/core/objectmodel/TwoPhaseFixture.h"

namespace kvtest {
namespace {

class TwoPhaseSecretsTest : public TwoPhaseFixture {
protected:
    void SetUp() override {
        TwoPhaseFixture::SetUp();
        loadAccounts();
    }

    // Runs a transfer through both phases (the second only when the first
    // succeeds), with the sentinel codes typed; a confirmed transfer stores
    // itself. Answers the errors the listener heard.
    std::vector<kv::ExceptionPtr> transfer(int32_t type, const OMEntityPtr& source, const OMEntityPtr& target,
                                           const char* amount, const kv::Dictionary& args, const std::string& otp) {
        auto listener = std::make_shared<TransactionListener>();
        auto t = OMTransaction::initWithTransactionType(type, listener);
        t->setSource(source);
        t->setTarget(target);
        t->setAmount(*kv::Decimal::parse(amount));
        t->execute(args);
        EXPECT_TRUE(runUntil([&] { return listener->events.size() >= 2; }));
        if (listener->events.back() == "commandCompleted") {
            t->ConfirmationArgs()->setPIN(Sentinels::SecondPassword);
            t->ConfirmationArgs()->setOTP(otp);
            t->ConfirmationArgs()->setTicket(Sentinels::Ticket);
            t->confirm();
            EXPECT_TRUE(runUntil([&] { return listener->events.size() >= 4; }));
        }
        return listener->errors;
    }
};

TEST_F(TwoPhaseSecretsTest, NoSecretReachesALogLineAnErrorReasonOrTheDatabase) {
    log_.clear();
    const std::string iban = "IR920990000003011122334001";
    const kv::Dictionary ach{{OMTransferArgs::Name, "Ali"}, {OMTransferArgs::IBAN, iban}};
    const kv::Dictionary rtgs{
        {OMTransferArgs::NameFrst, "Ali"}, {OMTransferArgs::NameLast, "M"}, {OMTransferArgs::IBAN, iban}};
    const kv::Dictionary sot{{OMTransferArgs::TermSize, "1"},
                             {OMTransferArgs::Count, "2"},
                             {OMTransferArgs::StartsAt, "14030115"},
                             {OMTransferArgs::TermType, "W"}};
    auto current = deposit("0201-4455667-1");
    auto investment = deposit("0201-9999000-1");
    auto longTerm = deposit("0201-4455667-3");
    auto card = sentinelCard();
    auto aliCard = OMCard::newWithNumberAndOwnership("9999867033445566", 1);
    const std::string otp = Sentinels::OneTimePassword;
    const std::string otpWithSeparator = otp + " 1";

    struct Run {
        const char* what;
        std::function<void(sim::Dispatcher&)> script;
        std::function<std::vector<kv::ExceptionPtr>()> run;
        bool fails;
    };
    auto fault = [](const char* word) {
        return [word](sim::Dispatcher& d) { d.scriptFault(sim::Fault::serverError("general_refused", word)); };
    };
    const Run runs[] = {
        {"ACH", nullptr,
         [&] { return transfer(1, current, OMDeposit::newWithNumberAndOwnership(iban, 1), "200000", ach, otp); },
         false},
        {"ACH refused at confirm", fault("tar"),
         [&] { return transfer(1, current, OMDeposit::newWithNumberAndOwnership(iban, 1), "200000", ach, otp); }, true},
        {"RTGS with a separator in the typed code", nullptr,
         [&] {
             return transfer(2, investment, OMDeposit::newWithNumberAndOwnership(iban, 1), "1500000000", rtgs,
                             otpWithSeparator);
         },
         true},
        {"RTGS", nullptr,
         [&] {
             return transfer(2, investment, OMDeposit::newWithNumberAndOwnership(iban, 1), "1500000000", rtgs, otp);
         },
         false},
        {"NFT", nullptr, [&] { return transfer(3, current, longTerm, "50000", {}, ""); }, false},
        {"NFT refused at execute", fault("at"), [&] { return transfer(3, current, longTerm, "50000", {}, ""); }, true},
        {"SOT", nullptr, [&] { return transfer(4, current, longTerm, "50000", sot, ""); }, false},
        {"SOT refused at confirm", fault("tar"), [&] { return transfer(4, current, longTerm, "50000", sot, ""); },
         true},
        {"card to card", nullptr, [&] { return transfer(5, card, aliCard, "40000", {}, ""); }, false},
        {"card to card refused", fault("tr"), [&] { return transfer(5, card, aliCard, "40000", {}, ""); }, true},
        {"card to deposit", nullptr, [&] { return transfer(6, card, current, "40000", {}, ""); }, false},
        {"card to deposit refused at confirm", fault("ar"), [&] { return transfer(6, card, current, "40000", {}, ""); },
         true},
        {"wrong card secrets", nullptr,
         [&] {
             auto wrong = card;
             wrong->setCVV("000");
             auto errors = transfer(6, wrong, current, "40000", {}, "");
             wrong->setCVV(Sentinels::CardCvv);
             return errors;
         },
         true},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.what);
        dispatcher_.clearFaults();
        if (r.script) r.script(dispatcher_);
        const auto errors = r.run();
        EXPECT_EQ(!errors.empty(), r.fails);
        for (const auto& e : errors) {
            for (const auto& secret : Sentinels::all()) {
                EXPECT_EQ(e->description().find(secret), std::string::npos) << e->description();
            }
        }
    }

    // A bill paid, and one refused.
    for (bool refused : {false, true}) {
        dispatcher_.clearFaults();
        if (refused) dispatcher_.scriptFault(sim::Fault::serverError("general_refused", "cbp"));
        auto listener = std::make_shared<BillPaymentListener>();
        auto payment = OMBillPayment::initWithBillingId(kWaterBillingId,
                                                        refused ? kNextWaterPaymentId : kWaterPaymentId, listener);
        payment->execute(card);
        ASSERT_TRUE(runUntil([&] { return listener->events.size() >= 2; }));
        if (!refused) {
            payment->confirm();
            ASSERT_TRUE(runUntil([&] { return listener->events.size() >= 4; }));
        }
        EXPECT_EQ(listener->events.back(), refused ? "commandException" : "confirmCompleted");
        for (const auto& e : listener->errors) {
            for (const auto& secret : Sentinels::all()) EXPECT_EQ(e->description().find(secret), std::string::npos);
        }
    }

    // The flows ran and were logged, and no line carries a secret.
    ASSERT_TRUE(settle());
    EXPECT_GE(OMTransactionRepository::Current()->count(), 7u);
    EXPECT_GT(log_.lines().size(), 20u);
    for (const auto& line : log_.lines()) {
        for (const auto& secret : Sentinels::all()) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
    // Nor does the database (its file and any journal beside it).
    std::string bytes;
    for (const char* suffix : {"", "-wal", "-journal"}) {
        std::ifstream file(DTDataContext::Current()->databasePath() + suffix, std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    ASSERT_FALSE(bytes.empty());
    for (const auto& secret : Sentinels::all()) {
        if (secret == Sentinels::CardNumber) continue;  // the card list is the local cache of the card numbers
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
    }
}

}  // namespace
}  // namespace kvtest
