/*
 * Checks that none of the values in Sentinels::all() leak during transfers and bill payments run
 * with and without scripted server faults. Each value is searched for in every error description,
 * every captured log line, and the raw bytes of the database file and the files beside it. A
 * second test adds a service with one protected input to the simulated bank's catalogue through
 * adjustBank. It pays that service once normally and once with the answer dropped after the bank
 * acts. It then checks that the password went out in the command but reached no stored row,
 * receipt or log line. The transfer helper runs both phases and returns the errors the listener
 * heard.
 */
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "src/Core/Data/DTDataContext.h"
#include "src/Core/Exchange/EXExchangeClient.h"
#include "src/Core/ObjectModel/OMBillPayment.h"
#include "src/Core/ObjectModel/OMPayment.h"
#include "src/Core/ObjectModel/OMShopingProfileRepository.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "tests/core/objectmodel/TwoPhaseFixture.h"

namespace kvtest {
namespace {

class TwoPhaseSecretsTest : public TwoPhaseFixture {
protected:
    // A service whose catalogue entry marks one input protected: the password
    // of the paid account, typed with the account number and the amount.
    static constexpr const char* kServiceId = "9901";
    // The English title is also the sign used to find the service's payment profile with
    // getBySign.
    static constexpr const char* kService = "Internet account top-up";
    // The value that must appear in the sent command and nowhere in storage or logs.
    static constexpr const char* kServicePassword = "SntlSvcPw4417";
    // The ordinary input value that must be stored, which also proves the stored bytes are
    // readable as text.
    static constexpr const char* kServiceAccount = "7702315";

    void SetUp() override {
        TwoPhaseFixture::SetUp();
        loadAccounts();
    }
    // Adds one catalogue group holding one service to the simulated bank's data, keeping the
    // groups already there.
    void adjustBank(sim::BankData& data) override {
        // Builds one input descriptor; Min and Max are stored as int64_t values.
        auto input = [](const char* id, const char* title, const char* english, bool isProtected, const char* style,
                        int min, int max, bool isAmount) {
            return kv::Value(kv::Dictionary{{"Id", id},
                                            {"Title", title},
                                            {"TitleEnglish", english},
                                            {"Protected", isProtected},
                                            {"Styles", kv::Array{kv::Value(style)}},
                                            {"Min", int64_t{min}},
                                            {"Max", int64_t{max}},
                                            {"IsAmount", isAmount}});
        };
        // Of the three inputs only the second is Protected, and only the third is marked IsAmount.
        const kv::Dictionary service{
            {"Id", kServiceId},
            {"Title", "شارژ حساب اینترنت"},
            {"TitleEnglish", kService},
            {"FixAmount", 0.0},
            {"Inputs",
             kv::Array{input("AccountNo", "شماره حساب", "Account number", false, "NUMERIC", 7, 10, false),
                       input("AccountPassword", "گذرواژه حساب", "Account password", true, "TEXT", 4, 16, false),
                       input("Amount", "مبلغ", "Amount", false, "NUMERIC", 4, 9, true)}},
        };
        // The catalogue is edited as a local array and assigned back, so the new group lands after
        // the existing ones.
        kv::Array catalogue = data.root()["PaymentCatalogue"].array();
        catalogue.push_back(kv::Dictionary{{"Id", "99"},
                                           {"Title", "اینترنت"},
                                           {"TitleEnglish", "Internet"},
                                           {"Payments", kv::Array{kv::Value(service)}}});
        data.root()["PaymentCatalogue"] = kv::Value(std::move(catalogue));
    }

    // Runs a transfer through both phases (the second only when the first
    // succeeds), with the sentinel codes typed; a confirmed transfer stores
    // itself. Answers the errors the listener heard.
    std::vector<kv::ExceptionPtr> transfer(int32_t type, const OMEntityPtr& source, const OMEntityPtr& target,
                                           const char* amount, const kv::Dictionary& args, const std::string& otp) {
        // A fresh listener per call keeps the event counts starting at zero.
        auto listener = std::make_shared<TransactionListener>();
        auto t = OMTransaction::initWithTransactionType(type, listener);
        t->setSource(source);
        t->setTarget(target);
        t->setAmount(*kv::Decimal::parse(amount));
        t->execute(args);
        EXPECT_TRUE(runUntil([&] { return listener->events.size() >= 2; }));
        // A command-phase failure stops after two events, and its error is returned without a
        // confirmation.
        if (listener->events.back() == "commandCompleted") {
            t->ConfirmationArgs()->setPIN(Sentinels::SecondPassword);
            // The code is passed exactly as given; one run appends " 1" to it and expects a
            // failure.
            t->ConfirmationArgs()->setOTP(otp);
            t->ConfirmationArgs()->setTicket(Sentinels::Ticket);
            t->confirm();
            EXPECT_TRUE(runUntil([&] { return listener->events.size() >= 4; }));
        }
        return listener->errors;
    }
};

TEST_F(TwoPhaseSecretsTest, NoSecretReachesALogLineAnErrorReasonOrTheDatabase) {
    // Clearing the log limits the later checks, including the line count, to lines written by this
    // run.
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
    // The typed code with a separator, which the RTGS run expects to fail.
    const std::string otpWithSeparator = otp + " 1";

    // Each run holds a trace label, an optional fault script applied before it, the run itself,
    // and whether errors are expected.
    struct Run {
        const char* what;
        std::function<void(sim::Dispatcher&)> script;
        std::function<std::vector<kv::ExceptionPtr>()> run;
        bool fails;
    };
    // Scripts a general_refused server error on the command named by the given word.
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
             // wrong points to the same card as card, so the CVV is put back after the run for the
             // later bill payments that use card.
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
        // Faults are cleared first, so one scripted for an earlier run cannot hit this one.
        dispatcher_.clearFaults();
        if (r.script) r.script(dispatcher_);
        const auto errors = r.run();
        // A run expected to fail must report at least one error, and a run expected to succeed
        // must report none.
        EXPECT_EQ(!errors.empty(), r.fails);
        for (const auto& e : errors) {
            for (const auto& secret : Sentinels::all()) {
                // Every error description is checked against every secret value.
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
        // A refused bill fails at execute, so confirm is skipped and the last event must be
        // commandException.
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
    // The six transfer runs expected to succeed plus the paid bill give seven records; the check
    // only sets a floor.
    EXPECT_GE(OMTransactionRepository::Current()->count(), 7u);
    EXPECT_GT(log_.lines().size(), 20u);
    for (const auto& line : log_.lines()) {
        for (const auto& secret : Sentinels::all()) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
    // Nor does the database (its file and any journal beside it).
    std::string bytes;
    // A file that does not exist opens as a failed stream and appends nothing, so only the files
    // present contribute bytes.
    for (const char* suffix : {"", "-wal", "-journal"}) {
        std::ifstream file(DTDataContext::Current()->databasePath() + suffix, std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // Guards against a vacuous check: at least one file must have been read.
    ASSERT_FALSE(bytes.empty());
    for (const auto& secret : Sentinels::all()) {
        if (secret == Sentinels::CardNumber) continue;  // the card list is the local cache of the card numbers
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
    }
}

// A protected input of a service is sent with the payment and kept nowhere:
// not with the record of a paid one, nor with one whose answer was lost,
// while the ordinary inputs are stored with both.
TEST_F(TwoPhaseSecretsTest, AProtectedServiceInputIsSentButNeverStored) {
    // Limits the final log check to lines from this run.
    log_.clear();
    auto catalogue = std::make_shared<RecordingChangeHandler>();
    OMPaymentServiceRepository::Current()->changeWithVerb("", {}, catalogue);
    // Waits for more than one change notification and a settled fixture before the refreshed
    // profile is looked up.
    ASSERT_TRUE(runUntil([&] { return catalogue->heard.size() > 1 && settle(); }));
    auto profile = OMPaymentProfileRepository::Current()->getBySign(kService);
    ASSERT_TRUE(profile);
    const auto elements = profile->PaymentElements();
    // The elements come in catalogue order: the account number, then the protected password, then
    // the amount.
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_FALSE(elements[0]->IsProtected());
    EXPECT_TRUE(elements[1]->IsProtected());
    EXPECT_FALSE(elements[2]->IsProtected());
    elements[0]->setValue(kServiceAccount);
    elements[1]->setValue(kServicePassword);

    // Paid, then paid again with the answer lost after the bank acted.
    for (bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "answer lost" : "paid");
        // Different amounts tell the two records apart; the receipt later shows only 30000, from
        // the paid run.
        elements[2]->setValue(lost ? "40000" : "30000");
        using PaymentListener = RecordingTwoPhaseHandler<OMPayment, OMPaymentEventHandler>;
        auto listener = std::make_shared<PaymentListener>();
        auto payment = OMPayment::initWithPaymentProfile(profile, listener);
        payment->execute(sentinelCard());
        ASSERT_TRUE(runUntil([&] { return listener->events.size() >= 2; }));
        ASSERT_EQ(listener->events.back(), "commandCompleted");
        // Scripted after the command phase, so only the confirmation is dropped, and only after
        // the bank acted.
        if (lost) dispatcher_.scriptFault(sim::Fault::dropConnection("PAYMENT").afterTheBankActs());
        payment->confirm();
        ASSERT_TRUE(runUntil([&] { return listener->events.size() >= 4; }));
        ASSERT_TRUE(settle());
        if (lost) {
            ASSERT_EQ(listener->events.back(), "confirmException");
            // A lost answer surfaces as confirmException carrying an error that isAnswerLost
            // recognises.
            EXPECT_TRUE(EXExchangeClient::isAnswerLost(listener->errors.back()));
        } else {
            EXPECT_EQ(listener->events.back(), "confirmCompleted");
        }
        // The bank was given the password.
        const auto sent = commandsWith("PAYMENT");
        ASSERT_FALSE(sent.empty());
        const auto& words = sent.back().words;
        // The last PAYMENT command is this run's confirmation, and its words must include the
        // password.
        EXPECT_NE(std::find(words.begin(), words.end(), kServicePassword), words.end());
    }

    // The records keep the account number and the amount, by their inputs' ids.
    const auto history = peek().rows("SELECT outcome, typedvalues FROM transactions WHERE targetsign = '" +
                                     std::string(kServiceId) + "' ORDER BY _id");
    // One row per run, including the run whose answer was lost.
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[1][0], "1");  // the lost answer's record: outcome unknown
    for (const auto& row : history) {
        EXPECT_NE(row[1].find(kServiceAccount), std::string::npos) << row[1];
        EXPECT_NE(row[1].find("AccountNo"), std::string::npos) << row[1];
        // The protected input's id is absent, so neither its key nor its value is kept in the
        // typed values.
        EXPECT_EQ(row[1].find("AccountPassword"), std::string::npos) << row[1];
    }
    // After the repositories are freed, lastItem comes from the database: the lost-answer record
    // with amount 40000.
    OMRepository::freeCurrentRepositories();
    auto unknown = OMTransactionRepository::Current()->lastItem();
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->TypedValues(), (OMTypedValues{{"AccountNo", kServiceAccount}, {"Amount", "40000"}}));
    auto receipt = OMShopingProfileRepository::Current()->getBySign(kService);
    ASSERT_TRUE(receipt);
    std::vector<std::string> lines;
    for (const auto& line : receipt->ShopingElements()) lines.push_back(line->Value());
    // The receipt exists only for the paid run, and holds the account number and 30000 with no
    // password line.
    EXPECT_EQ(lines, (std::vector<std::string>{kServiceAccount, "30000"}));

    // The password is in no stored byte (the database, any journal beside it) and no log line.
    std::string bytes;
    for (const char* suffix : {"", "-wal", "-journal"}) {
        std::ifstream file(DTDataContext::Current()->databasePath() + suffix, std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // Finding the account number proves the stored bytes are searchable as plain text, so a
    // missing password means something.
    ASSERT_NE(bytes.find(kServiceAccount), std::string::npos);
    EXPECT_EQ(bytes.find(kServicePassword), std::string::npos);
    ASSERT_FALSE(log_.lines().empty());
    for (const auto& line : log_.lines()) EXPECT_EQ(line.find(kServicePassword), std::string::npos) << line;
}

}  // namespace
}  // namespace kvtest
