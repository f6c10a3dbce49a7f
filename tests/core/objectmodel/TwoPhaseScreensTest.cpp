/*
 * Drives two confirmed transfers and one confirmed bill payment through listener subclasses that
 * save records inside their onConfirmCompleted callback. It then frees the repositories and reads
 * the history back from storage. TransferScreen saves a deposit target that has not been persisted
 * yet, then the transaction itself. BillScreen copies the bill payment's card, bill name, amount
 * and referral number into a new OMTransaction. The flow waits on the fixture's runUntil: two
 * events after execute, and four after confirm.
 */
#include <string>
#include <vector>

#include "src/Core/ObjectModel/OMBillPayment.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "tests/core/objectmodel/TwoPhaseFixture.h"

namespace kvtest {
namespace {

// Stands in for a transfer screen: on the confirmation it stores a target
// that is not stored yet, then the transaction.
class TransferScreen : public TransactionListener {
public:
    void onConfirmCompleted(const std::shared_ptr<OMTransaction>& t) override {
        TransactionListener::onConfirmCompleted(t);
        // Only a deposit target that is not yet persisted is added. The own deposit in the second
        // loop run is already stored, so it skips this and leaves stored at true.
        if (auto target = std::dynamic_pointer_cast<OMDeposit>(t->Target()); target && !target->isPersisted()) {
            target->setDepositType(DepositTypeUnknown);
            stored = OMDepositRepository::Current()->add(target) != nullptr;
        }
        // The transaction add is evaluated before the AND, so it always runs. A failed target add
        // still keeps stored false even when the transaction add succeeds.
        stored = OMTransactionRepository::Current()->add(t) != nullptr && stored;
    }
    // Starts true, so a transfer with no new target depends only on the transaction add.
    bool stored = true;
};

// Stands in for the utility-bill screen: on the confirmation it records the
// paid bill as a transaction of type 8.
class BillScreen : public BillPaymentListener {
public:
    void onConfirmCompleted(const std::shared_ptr<OMBillPayment>& payment) override {
        BillPaymentListener::onConfirmCompleted(payment);
        // A separate transaction record is built instead of storing the bill payment. Its Target
        // is never set, so it reads back as null, and only the bill's name goes into the target
        // tag.
        auto record = std::make_shared<OMTransaction>();
        record->setType(TransactionType::PaymentBill);
        record->setSource(payment->Card());
        record->setTargetTag(payment->UtilityBill()->Name());
        record->setAmount(payment->Amount());
        record->setReferralNumber(payment->ReferralNumber());
        record->setCommittedAt(DateExtender::now());
        stored = OMTransactionRepository::Current()->add(record) != nullptr;
    }
    // Starts false, so it is true only after the callback ran and the add returned a record.
    bool stored = false;
};

class TwoPhaseScreensTest : public TwoPhaseFixture {
protected:
    void SetUp() override {
        TwoPhaseFixture::SetUp();
        loadAccounts();
    }
};

TEST_F(TwoPhaseScreensTest, ConfirmedTransfersAndBillsAreStoredWithTheirAccountsAndComeBackAfterARestart) {
    // A transfer to a deposit typed by the customer, and one between own deposits.
    auto typed = OMDeposit::newWithNumberAndOwnership("0301-1122334-1", AccountOwnershipTarget);
    // The first target is a new, unpersisted deposit and the second comes from the loaded
    // accounts. One loop run therefore exercises the target add and the other skips it.
    for (const auto& target : {OMEntityPtr(typed), OMEntityPtr(deposit("0201-4455667-3"))}) {
        auto screen = std::make_shared<TransferScreen>();
        auto t = OMTransaction::initWithTransactionType(TransactionType::TransferNFT, screen);
        t->setSource(deposit("0201-4455667-1"));
        t->setTarget(target);
        t->setAmount(*kv::Decimal::parse("120000"));
        t->execute();
        ASSERT_TRUE(runUntil([&] { return screen->events.size() >= 2; }));
        t->ConfirmationArgs()->setPIN(Sentinels::SecondPassword);
        t->confirm();
        ASSERT_TRUE(runUntil([&] { return screen->events.size() >= 4; }));
        ASSERT_EQ(screen->events.back(), "confirmCompleted");
        EXPECT_TRUE(screen->stored);
    }
    // Proves TransferScreen persisted the typed target on the first run.
    EXPECT_TRUE(typed->isPersisted());

    auto billScreen = std::make_shared<BillScreen>();
    auto payment = OMBillPayment::initWithBillingId(kWaterBillingId, kWaterPaymentId, billScreen);
    payment->execute(sentinelCard());
    ASSERT_TRUE(runUntil([&] { return billScreen->events.size() >= 2; }));
    payment->confirm();
    ASSERT_TRUE(runUntil([&] { return billScreen->events.size() >= 4; }));
    ASSERT_TRUE(billScreen->stored);

    // Dropping the current repositories discards the cached objects. Current() then has to rebuild
    // the history from the database, as after a restart.
    OMRepository::freeCurrentRepositories();
    auto history = OMTransactionRepository::Current();
    ASSERT_EQ(history->countByType(TransactionType::TransferNFT), 2u);
    // Index 0 is the first transfer stored, the one with the typed target; index 1 is the transfer
    // to the own deposit.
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
    // BillScreen set no target, so the record identifies the bill only through its target tag.
    EXPECT_EQ(bill->Target(), nullptr);
    EXPECT_EQ(bill->TargetTag(), "1");  // the bill type the bank named
    EXPECT_EQ(bill->Amount().toString(), "185000");
    EXPECT_EQ(OMTransactionRepository::currencyOfTransaction(*bill)->Code(), "IRR");
    EXPECT_FALSE(DateExtender::isNull(bill->CommittedAt()));
}

}  // namespace
}  // namespace kvtest
