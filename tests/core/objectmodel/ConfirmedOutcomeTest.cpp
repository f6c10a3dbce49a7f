// A confirmed two-phase operation records its outcome itself, whatever became
// of the screen that started it: the history record, with the target the
// customer typed (and a service payment's receipt and lines), in one
// transaction that is stored whole or not at all. The record and the typed
// target are stored, marked pending, before the confirmation goes: one that
// cannot be stored keeps the confirmation from going.
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "src/Core/ObjectModel/OMBillPayment.h"
#include "src/Core/ObjectModel/OMBillPaymentRepository.h"
#include "src/Core/ObjectModel/OMLoanPayment.h"
#include "src/Core/ObjectModel/OMLoanRepository.h"
#include "src/Core/ObjectModel/OMPayment.h"
#include "src/Core/ObjectModel/OMPaymentElement.h"
#include "src/Core/ObjectModel/OMPaymentProfileRepository.h"
#include "src/Core/ObjectModel/OMPaymentServiceRepository.h"
#include "src/Core/ObjectModel/OMShopingElementRepository.h"
#include "src/Core/ObjectModel/OMShopingProfileRepository.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "tests/core/objectmodel/TwoPhaseFixture.h"

namespace kvtest {
namespace {

using LoanPaymentListener = RecordingTwoPhaseHandler<OMLoanPayment, OMLoanPaymentEventHandler>;
using PaymentListener = RecordingTwoPhaseHandler<OMPayment, OMPaymentEventHandler>;

// Another program reading the database: while it holds its read
// transaction, no commit of the data context can go through.
class ReaderHoldingTheFile {
public:
    explicit ReaderHoldingTheFile(const std::string& path) {
        // The read-only connection opens a transaction with a read, which holds a shared lock on
        // the file, so commits from the data context cannot finish until the destructor ends it.
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN; SELECT count(*) FROM transactions;", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~ReaderHoldingTheFile() {
        // Ending the read releases the lock before the connection closes.
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

// What the listener of one run heard; kept apart from the listener, which
// the operation lets go of when it is over.
struct Heard {
    // Names of the listener's callbacks, in the order they came.
    std::vector<std::string> events;
    // The last error the listener held when an event arrived.
    kv::ExceptionPtr error;
    // Weak, so the test can tell when the operation let go of its listener.
    std::weak_ptr<void> listener;
};

class ConfirmedOutcomeTest : public TwoPhaseFixture {
protected:
    void SetUp() override {
        TwoPhaseFixture::SetUp();
        // Every test starts with the accounts loaded.
        loadAccounts();
    }

    // Starts the operation with a listener that stores nothing, confirms it
    // once its command is answered, and lets go of both the operation and the
    // listener before the confirmation's answer arrives, as a screen that was
    // closed does. With holdFile_, another program reads the database while
    // the confirmation runs.
    template <class Op, class Handler>
    Heard run(const std::function<std::shared_ptr<Op>(const std::shared_ptr<Handler>&)>& make,
              const std::function<void(Op&)>& execute, const std::function<void(Op&)>& beforeConfirm = nullptr) {
        // State is shared through a pointer so onEvent can keep recording after the listener and
        // the operation leave scope at the end of the block.
        auto state = std::make_shared<Heard>();
        {
            auto listener = std::make_shared<RecordingTwoPhaseHandler<Op, Handler>>();
            state->listener = listener;
            // A raw pointer, because capturing the shared listener in its own onEvent would make
            // it own itself, and it could never expire as checked later.
            auto* raw = listener.get();
            listener->onEvent = [state, raw](const std::string& event) {
                state->events.push_back(event);
                if (!raw->errors.empty()) state->error = raw->errors.back();
            };
            auto op = make(listener);
            execute(*op);
            // Waits for commandStarted and the command's outcome; without a completion the
            // confirmation is never sent.
            EXPECT_TRUE(runUntil([&] { return state->events.size() >= 2; }));
            EXPECT_EQ(state->events.back(), "commandCompleted") << (state->error ? state->error->description() : "");
            if (state->events.back() != "commandCompleted") return *state;
            if (beforeConfirm) beforeConfirm(*op);
            op->confirm();
            // Refused before it went: nothing more will come.
            if (state->events.back() == "confirmException") return *state;
        }
        EXPECT_FALSE(state->listener.expired()) << "the operation holds its listener until it is over";
        {
            std::unique_ptr<ReaderHoldingTheFile> reader;
            // The reader is opened only after confirm(), so the lock hits the commit of the
            // confirmed outcome and not the pending record stored before sending.
            if (holdFile_) reader = std::make_unique<ReaderHoldingTheFile>(DTDataContext::Current()->databasePath());
            // The four events are commandStarted, commandCompleted, confirmStarted, then
            // confirmCompleted or confirmException.
            EXPECT_TRUE(runUntil([&] { return state->events.size() >= 4; }));
        }
        // Runs after the reader is closed, so whatever work remains can reach the database.
        EXPECT_TRUE(settle());
        return *state;
    }

    std::string count(const std::string& table) const { return peek().scalar("SELECT COUNT(*) FROM " + table); }

    // The list holds exactly the table's rows.
    template <class Repository>
    void expectListFollowsTable() {
        // The repository's in-memory list and the table's rows must match one for one, ids in the
        // same order.
        const auto table = Repository::Current()->getTableName();
        const std::vector<std::string> stored = storedIds(table);
        std::vector<std::string> listed;
        for (const auto& e : Repository::Current()->items()) listed.push_back(std::to_string(e->Id()));
        EXPECT_EQ(listed, stored) << table;
    }

    bool holdFile_ = false;
};

// The codes the bank demands of the demo customer.
void typeCodes(OMTransaction& t) {
    // Passed as beforeConfirm, so the codes are set only once the command is answered.
    t.ConfirmationArgs()->setPIN(Sentinels::SecondPassword);
    t.ConfirmationArgs()->setOTP(Sentinels::OneTimePassword);
}

TEST_F(ConfirmedOutcomeTest, TheOutcomeIsStoredOnceWithoutItsScreenOrNotAtAll) {
    // Each case runs four times: an insert refused on its failing table, an update of transactions
    // refused, the commit blocked by a reader, and no fault.
    enum class Fault { None, Insert, Update, Commit };
    struct Case {
        const char* what;
        // Runs the operation; `attempt` tells the runs apart (a bill is paid once).
        std::function<Heard(int attempt)> run;
        int32_t recordType;
        // The table of the typed target the operation stores, or none.
        std::string targetTable;
        // The table whose insert fails: the last the operation writes. The
        // history record and a typed target are written before the
        // confirmation goes, a receipt's lines once it is answered.
        std::string failingTable;
        // What the stored record names the target by.
        std::string targetTag;
    };
    // Builds a case's run function. made is shared with the test so it can check afterwards
    // whether the typed target was stored.
    auto transfer = [this](int32_t type, std::function<OMEntityPtr()> source, std::function<OMEntityPtr()> target,
                           const char* amount, kv::Dictionary args, std::shared_ptr<OMEntityPtr> made) {
        // Captured by copy; the inner lambdas capture by reference, but they are called only while
        // run() executes.
        return [=, this](int) {
            return run<OMTransaction, OMTransactionEventHandler>(
                [&](const std::shared_ptr<OMTransactionEventHandler>& listener) {
                    auto t = OMTransaction::initWithTransactionType(type, listener);
                    t->setSource(source());
                    *made = target();
                    t->setTarget(*made);
                    t->setAmount(*kv::Decimal::parse(amount));
                    return t;
                },
                [&](OMTransaction& t) { t.execute(args); }, typeCodes);
        };
    };
    // Reset before each run, so a case without a typed target leaves it null.
    auto typedTarget = std::make_shared<OMEntityPtr>();
    const std::string aliIban = "IR920990000003011122334001";
    const std::vector<std::pair<const char*, const char*>> bills = {{"2233445566223", "720000235"},
                                                                    {"3344556677334", "96000348"},
                                                                    {"4455667788448", "240000443"},
                                                                    {kWaterBillingId, kWaterPaymentId}};
    // Insert faults land on the last table the operation writes: deposits for the ACH target,
    // shopingelements for a receipt's lines, and transactions otherwise. "card to an own deposit"
    // stores no typed target, so its target table is empty.
    const Case cases[] = {
        {"deposit to a typed deposit",
         transfer(
             TransactionType::TransferNFT, [this] { return deposit("0201-4455667-1"); },
             [] { return OMDeposit::newWithNumberAndOwnership("0301-1122334-1", AccountOwnershipTarget); }, "120000",
             {}, typedTarget),
         TransactionType::TransferNFT, "deposits", "transactions", ""},
        {"ACH to a typed IBAN",
         transfer(
             TransactionType::TransferACH, [this] { return deposit("0201-4455667-2"); },
             [aliIban] { return OMDeposit::newWithNumberAndOwnership(aliIban, AccountOwnershipTarget); }, "2000000",
             kv::Dictionary{{OMTransferArgs::Name, "Ali"}, {OMTransferArgs::IBAN, aliIban}}, typedTarget),
         TransactionType::TransferACH, "deposits", "deposits", ""},
        {"card to a typed card",
         transfer(
             TransactionType::TransferCCT, [this] { return sentinelCard(); },
             [] { return OMCard::newWithNumberAndOwnership("9999867033445566", AccountOwnershipTarget); }, "500000", {},
             typedTarget),
         TransactionType::TransferCCT, "cards", "transactions", ""},
        {"card to an own deposit",
         transfer(
             TransactionType::TransferCDT, [this] { return sentinelCard(); },
             [this] { return deposit("0201-4455667-3"); }, "300000", {}, typedTarget),
         TransactionType::TransferCDT, "", "transactions", ""},
        {"loan instalment",
         [this](int) {
             auto loans = std::make_shared<RecordingChangeHandler>();
             // The loans are fetched only while the loan is missing from the repository; later
             // attempts reuse it.
             if (!OMLoanRepository::Current()->getBySign("1402.775.1007.1")) {
                 OMLoanRepository::Current()->changeWithVerb("", {}, loans);
                 EXPECT_TRUE(waitFor(loans));
             }
             return run<OMLoanPayment, OMLoanPaymentEventHandler>(
                 [this](const std::shared_ptr<OMLoanPaymentEventHandler>& listener) {
                     return OMLoanPayment::initWithLoan(OMLoanRepository::Current()->getBySign("1402.775.1007.1"),
                                                        kv::Decimal(1000), deposit("0201-4455667-1"), listener);
                 },
                 [](OMLoanPayment& p) { p.execute(); });
         },
         TransactionType::PaymentLoan, "", "transactions", "1402.775.1007.1"},
        {"utility bill",
         [this, bills](int attempt) {
             return run<OMBillPayment, OMBillPaymentEventHandler>(
                 [&](const std::shared_ptr<OMBillPaymentEventHandler>& listener) {
                     // Each attempt pays a different bill, since a bill is paid once; attempt 3,
                     // the fault-free run, pays the water bill.
                     return OMBillPayment::initWithBillingId(bills[attempt].first, bills[attempt].second, listener);
                 },
                 [this](OMBillPayment& p) { p.execute(sentinelCard()); });
         },
         TransactionType::PaymentBill, "", "transactions", "1"},  // the water bill is paid last
        {"service payment",
         [this](int) {
             auto profile = topUp();
             return run<OMPayment, OMPaymentEventHandler>(
                 [&](const std::shared_ptr<OMPaymentEventHandler>& listener) {
                     return OMPayment::initWithPaymentProfile(profile, listener);
                 },
                 [this](OMPayment& p) { p.execute(sentinelCard()); });
         },
         TransactionType::PaymentShop, "", "shopingelements", ""},
    };
    // Tables whose row counts are compared before and after each run.
    const std::vector<std::string> tables = {"transactions",    "deposits",        "cards",
                                             "shopingprofiles", "shopingelements", "billpayments"};
    for (const auto& c : cases) {
        int attempt = 0;
        // The fault-free run comes last, which makes the bill case's attempt 3 the water bill.
        for (Fault fault : {Fault::Insert, Fault::Update, Fault::Commit, Fault::None}) {
            SCOPED_TRACE(std::string(c.what) + (fault == Fault::Insert   ? ", an insert fails"
                                                : fault == Fault::Update ? ", the record's update fails"
                                                : fault == Fault::Commit ? ", the commit fails"
                                                                         : ""));
            std::vector<std::string> before;
            for (const auto& table : tables) before.push_back(count(table));
            *typedTarget = nullptr;
            Heard heard;
            if (fault == Fault::Insert) {
                // The trigger is dropped right after the run, so the next fault starts from a
                // clean table.
                execute("CREATE TRIGGER refuse BEFORE INSERT ON " + c.failingTable +
                        " BEGIN SELECT RAISE(ABORT, 'disk refused'); END;");
                heard = c.run(attempt++);
                execute("DROP TRIGGER refuse");
            } else if (fault == Fault::Update) {
                execute(
                    "CREATE TRIGGER refuse BEFORE UPDATE ON transactions BEGIN SELECT RAISE(ABORT, 'disk refused'); END;");
                heard = c.run(attempt++);
                execute("DROP TRIGGER refuse");
            } else if (fault == Fault::Commit) {
                // Makes run() hold a read lock while the confirmation's answer is stored.
                holdFile_ = true;
                heard = c.run(attempt++);
                holdFile_ = false;
            } else {
                heard = c.run(attempt++);
            }
            // Over either way: the listener was told, and then let go.
            EXPECT_TRUE(heard.listener.expired());
            // No record points at -1, an entity's Id before it is stored, as a source or a target.
            EXPECT_EQ(peek().scalar("SELECT COUNT(*) FROM transactions WHERE sourceid = -1 OR targetid = -1"), "0");
            expectListFollowsTable<OMTransactionRepository>();
            expectListFollowsTable<OMDepositRepository>();
            expectListFollowsTable<OMCardRepository>();
            expectListFollowsTable<OMShopingProfileRepository>();
            expectListFollowsTable<OMShopingElementRepository>();
            expectListFollowsTable<OMBillPaymentRepository>();
            // A refused insert on transactions or on the typed target's table fails while the
            // pending record is stored, so the confirmation never goes.
            const bool beforeSending =
                fault == Fault::Insert && (c.failingTable == "transactions" || c.failingTable == c.targetTable);
            if (beforeSending) {
                // Not recorded, not sent: nothing is stored, and the customer hears why.
                ASSERT_EQ(heard.events,
                          (std::vector<std::string>{"commandStarted", "commandCompleted", "confirmException"}));
                ASSERT_TRUE(heard.error);
                EXPECT_TRUE(OMTwoPhaseOperation::isNotRecorded(heard.error)) << heard.error->name();
                // Nothing of the run is left in any table, and the typed target stays unstored.
                for (size_t i = 0; i < tables.size(); ++i) EXPECT_EQ(count(tables[i]), before[i]) << tables[i];
                if (*typedTarget && !c.targetTable.empty()) {
                    EXPECT_FALSE((*typedTarget)->isPersisted());
                }
                continue;
            }
            // In the remaining faults the bank carried the operation out: only the pending record
            // and the typed target were kept, one row each.
            if (fault != Fault::None) {
                // The bank carried it out; its confirmed rows are not stored,
                // and its pending record stays, read as of unknown outcome.
                ASSERT_EQ(heard.events.back(), "confirmException");
                ASSERT_TRUE(heard.error);
                EXPECT_TRUE(OMTwoPhaseOperation::isNotStored(heard.error)) << heard.error->name();
                for (size_t i = 0; i < tables.size(); ++i) {
                    const int added = std::stoi(count(tables[i])) - std::stoi(before[i]);
                    EXPECT_EQ(added, tables[i] == "transactions" || tables[i] == c.targetTable ? 1 : 0) << tables[i];
                }
                auto pending = OMTransactionRepository::Current()->lastItem();
                ASSERT_TRUE(pending);
                EXPECT_EQ(pending->Type(), c.recordType);
                EXPECT_TRUE(pending->isOutcomePending());
                EXPECT_TRUE(pending->ReferralNumber().empty());
                // The outcome column still reads Pending, and the referral number is empty.
                EXPECT_EQ(
                    peek().scalar("SELECT outcome FROM transactions WHERE _id = " + std::to_string(pending->Id())),
                    std::to_string(TransactionOutcome::Pending));
                continue;
            }
            // On success each table grows by one row for the record and one for the typed target.
            // A service payment adds a profile and at least one element, and a bill adds a
            // billpayments row.
            ASSERT_EQ(heard.events, (std::vector<std::string>{"commandStarted", "commandCompleted", "confirmStarted",
                                                              "confirmCompleted"}));
            for (size_t i = 0; i < tables.size(); ++i) {
                const int added = std::stoi(count(tables[i])) - std::stoi(before[i]);
                int expected = tables[i] == "transactions" || tables[i] == c.targetTable ? 1 : 0;
                if (c.recordType == TransactionType::PaymentShop && tables[i] == "shopingprofiles") expected = 1;
                if (c.recordType == TransactionType::PaymentBill && tables[i] == "billpayments") expected = 1;
                if (c.recordType == TransactionType::PaymentShop && tables[i] == "shopingelements") {
                    EXPECT_GT(added, 0);
                    continue;
                }
                EXPECT_EQ(added, expected) << tables[i];
            }
            auto record = OMTransactionRepository::Current()->lastItem();
            ASSERT_TRUE(record);
            EXPECT_EQ(record->Type(), c.recordType);
            // The record's outcome is known, with a referral number and a commit date; a typed
            // target is the same object, now stored.
            EXPECT_FALSE(record->isOutcomeUnknown());
            EXPECT_FALSE(record->ReferralNumber().empty());
            EXPECT_FALSE(DateExtender::isNull(record->CommittedAt()));
            if (!c.targetTag.empty()) {
                EXPECT_EQ(record->TargetTag(), c.targetTag);
            }
            if (*typedTarget) {
                EXPECT_EQ(record->Target(), *typedTarget);
                EXPECT_TRUE((*typedTarget)->isPersisted());
            }
        }
    }
}

TEST_F(ConfirmedOutcomeTest, ConfirmedTransfersAndBillsComeBackAfterARestartWithTheirAccounts) {
    // A transfer to a deposit typed by the customer, and one between own deposits.
    auto typed = OMDeposit::newWithNumberAndOwnership("0301-1122334-1", AccountOwnershipTarget);
    // The typed deposit is not stored beforehand; the confirmation stores it, as checked after the
    // loop.
    for (const auto& target : {OMEntityPtr(typed), OMEntityPtr(deposit("0201-4455667-3"))}) {
        auto listener = std::make_shared<TransactionListener>();
        auto t = OMTransaction::initWithTransactionType(TransactionType::TransferNFT, listener);
        t->setSource(deposit("0201-4455667-1"));
        t->setTarget(target);
        t->setAmount(*kv::Decimal::parse("120000"));
        t->execute();
        ASSERT_TRUE(runUntil([&] { return listener->events.size() >= 2; }));
        // Only the second password is typed here, without a one-time password.
        t->ConfirmationArgs()->setPIN(Sentinels::SecondPassword);
        t->confirm();
        ASSERT_TRUE(runUntil([&] { return listener->events.size() >= 4; }));
        ASSERT_EQ(listener->events.back(), "confirmCompleted");
    }
    EXPECT_TRUE(typed->isPersisted());

    auto billListener = std::make_shared<BillPaymentListener>();
    auto payment = OMBillPayment::initWithBillingId(kWaterBillingId, kWaterPaymentId, billListener);
    payment->execute(sentinelCard());
    ASSERT_TRUE(runUntil([&] { return billListener->events.size() >= 2; }));
    payment->confirm();
    ASSERT_TRUE(runUntil([&] { return billListener->events.size() >= 4; }));
    ASSERT_EQ(billListener->events.back(), "confirmCompleted");

    // All repositories are freed, so the history and the accounts it names are rebuilt from the
    // tables.
    OMRepository::freeCurrentRepositories();
    auto history = OMTransactionRepository::Current();
    ASSERT_EQ(history->countByType(TransactionType::TransferNFT), 2u);
    // Records of one type are indexed in the order they were confirmed: index 0 is the transfer to
    // the typed deposit.
    auto first = history->getByType(TransactionType::TransferNFT, 0);
    EXPECT_EQ(std::static_pointer_cast<OMDeposit>(first->Source())->Number(), "0201-4455667-1");
    ASSERT_TRUE(first->Target());
    EXPECT_EQ(std::static_pointer_cast<OMDeposit>(first->Target())->Number(), "0301-1122334-1");
    EXPECT_EQ(std::static_pointer_cast<OMDeposit>(first->Target())->Ownership(), AccountOwnershipTarget);
    EXPECT_EQ(first->Amount().toString(), "120000");
    EXPECT_FALSE(first->ReferralNumber().empty());
    EXPECT_EQ(
        std::static_pointer_cast<OMDeposit>(history->getByType(TransactionType::TransferNFT, 1)->Target())->Number(),
        "0201-4455667-3");

    ASSERT_EQ(history->countByType(TransactionType::PaymentBill), 1u);
    auto bill = history->getByType(TransactionType::PaymentBill, 0);
    ASSERT_TRUE(bill->Source());
    EXPECT_EQ(std::static_pointer_cast<OMCard>(bill->Source())->Number(), Sentinels::CardNumber);
    // The bill record has no target entity; the bill is named only by its TargetTag.
    EXPECT_EQ(bill->Target(), nullptr);
    EXPECT_EQ(bill->TargetTag(), "1");  // the bill type the bank named
    EXPECT_EQ(bill->Amount().toString(), "185000");
    // The bill's currency is resolved as IRR although it has no target.
    EXPECT_EQ(OMTransactionRepository::currencyOfTransaction(*bill)->Code(), "IRR");
    EXPECT_FALSE(DateExtender::isNull(bill->CommittedAt()));
}

}  // namespace
}  // namespace kvtest
