// A confirmation whose answer never came back has an unknown outcome: the
// operation records itself so, with its kind, source, target, amount, time
// and the bank's request id, in the table of the history, and an operation
// like it (same kind, source, target and amount) finds that record for 24
// hours, so that the screens ask before it goes again.
#include <functional>
#include <memory>
#include <string>

#include "src/Core/Exchange/EXExchangeClient.h"
#include "src/Core/ObjectModel/OMBillPayment.h"
#include "src/Core/ObjectModel/OMLoanPayment.h"
#include "src/Core/ObjectModel/OMLoanRepository.h"
#include "src/Core/ObjectModel/OMPayment.h"
#include "src/Core/ObjectModel/OMPaymentElement.h"
#include "src/Core/ObjectModel/OMPaymentProfileRepository.h"
#include "src/Core/ObjectModel/OMPaymentServiceRepository.h"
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

constexpr const char* kAliIban = "IR940170000003011122334001";
constexpr const char* kLoan = "1402.775.1007.1";

// One operation of a kind, made afresh for each run: `amount` and `target`
// let a run differ from the first in one of them.
struct Kind {
    const char* what;
    int32_t type;
    const char* confirmWord;  // the command word of its confirmation
    // The source the record keeps (a deposit or a card number).
    std::string source;
    std::string targetSign;
    const char* amount;
    bool requestId;  // whether the bank gave a request id before the confirmation
};

class UnknownOutcomeRecordTest : public TwoPhaseFixture {
protected:
    void SetUp() override {
        TwoPhaseFixture::SetUp();
        loadAccounts();
        loadLoans();
        ASSERT_TRUE(topUp());
    }

    // An operation of the kind, ready to start (nothing sent), and how to
    // start it and how to ask it for an earlier record of unknown outcome.
    struct Made {
        std::function<void()> execute;
        std::function<void()> confirm;
        std::function<std::shared_ptr<OMTransaction>()> earlier;
        std::function<size_t()> heard;
        std::function<kv::ExceptionPtr()> lastError;
        std::function<void(const kv::Decimal&)> setAmount;
    };

    template <class Op, class Handler>
    Made made(std::shared_ptr<Op> op, std::shared_ptr<RecordingTwoPhaseHandler<Op, Handler>> listener,
              std::function<void(Op&)> execute, std::function<void(Op&)> codes = nullptr) {
        return {[op, execute] { execute(*op); },
                [op, codes] {
                    if (codes) codes(*op);
                    op->confirm();
                },
                [op] { return op->earlierUnknownOutcome(); },
                [listener] { return listener->events.size(); },
                [listener] { return listener->errors.empty() ? nullptr : listener->errors.back(); },
                [op](const kv::Decimal& amount) { op->setAmount(amount); }};
    }

    static void typeCodes(OMTransaction& t) {
        t.ConfirmationArgs()->setPIN(Sentinels::SecondPassword);
        t.ConfirmationArgs()->setOTP(Sentinels::OneTimePassword);
    }

    // The operation of the kind, of the amount, to the target (the kind's own
    // when empty).
    Made make(const Kind& kind, const std::string& amount, const std::string& target) {
        const auto value = *kv::Decimal::parse(amount);
        auto transfer = [&](OMEntityPtr source, OMEntityPtr to, kv::Dictionary args) {
            auto listener = std::make_shared<TransactionListener>();
            auto t = OMTransaction::initWithTransactionType(kind.type, listener);
            t->setSource(source);
            t->setTarget(to);
            t->setAmount(value);
            return made<OMTransaction, OMTransactionEventHandler>(
                t, listener, [args](OMTransaction& op) { op.execute(args); }, &typeCodes);
        };
        auto typedDeposit = [&](const std::string& number) -> OMEntityPtr {
            if (auto stored = deposit(number)) return stored;
            return OMDeposit::newWithNumberAndOwnership(number, AccountOwnershipTarget);
        };
        switch (kind.type) {
            case TransactionType::TransferNFT: return transfer(deposit(kind.source), typedDeposit(target), {});
            case TransactionType::TransferSOT:
                return transfer(deposit(kind.source), typedDeposit(target),
                                {{OMTransferArgs::TermSize, "1"},
                                 {OMTransferArgs::Count, "12"},
                                 {OMTransferArgs::StartsAt, "14050115"},
                                 {OMTransferArgs::TermType, "M"}});
            case TransactionType::TransferRTG:
                return transfer(deposit(kind.source), typedDeposit(target),
                                {{OMTransferArgs::NameFrst, "Sara"},
                                 {OMTransferArgs::NameLast, "Ahmadi"},
                                 {OMTransferArgs::IBAN, target}});
            case TransactionType::TransferACH:
                return transfer(deposit(kind.source), typedDeposit(target),
                                {{OMTransferArgs::Name, "Ali"}, {OMTransferArgs::IBAN, target}});
            case TransactionType::TransferCCT: {
                auto card = OMCardRepository::Current()->getBySign(target);
                return transfer(sentinelCard(),
                                card ? card : OMCard::newWithNumberAndOwnership(target, AccountOwnershipTarget), {});
            }
            case TransactionType::TransferCDT: return transfer(sentinelCard(), typedDeposit(target), {});
            case TransactionType::PaymentLoan: {
                auto listener = std::make_shared<LoanPaymentListener>();
                auto loan = OMLoanRepository::Current()->getBySign(target);
                if (!loan) loan = OMLoan::initWithNameAndNumber("", target);
                auto p = OMLoanPayment::initWithLoan(loan, value, deposit(kind.source), listener);
                return made<OMLoanPayment, OMLoanPaymentEventHandler>(p, listener,
                                                                      [](OMLoanPayment& op) { op.execute(); });
            }
            case TransactionType::PaymentBill: {
                auto listener = std::make_shared<BillPaymentListener>();
                auto p = OMBillPayment::initWithBillingId(target, kWaterPaymentId, listener);
                return made<OMBillPayment, OMBillPaymentEventHandler>(
                    p, listener, [this](OMBillPayment& op) { op.execute(sentinelCard()); });
            }
            default: {
                auto listener = std::make_shared<PaymentListener>();
                auto profile = topUp();
                if (target != kind.targetSign) {
                    for (const auto& other : OMPaymentProfileRepository::Current()->items()) {
                        if (other->ServerSideId() == target) profile = other;
                    }
                }
                profile->PaymentElements()[1]->setValue(amount);
                auto p = OMPayment::initWithPaymentProfile(profile, listener);
                return made<OMPayment, OMPaymentEventHandler>(p, listener,
                                                              [this](OMPayment& op) { op.execute(sentinelCard()); });
            }
        }
    }

    // Runs the command; answers whether it was answered.
    bool command(Made& op) {
        op.execute();
        return runUntil([&] { return op.heard() >= 2; }) && !op.lastError();
    }
    // Makes a payment of a bill or a service as its command does: with its
    // card and the amount the bank names. A bill the bank may have paid is
    // refused the next time (the bank's own guard), so a bill's amount is set
    // here after a refused command.
    bool priced(const Kind& kind, Made& op, const std::string& amount) {
        if (kind.type == TransactionType::PaymentShop) return command(op);
        if (kind.type != TransactionType::PaymentBill) return true;
        dispatcher_.scriptFault(sim::Fault::serverError("bill_alreadyPaid", "cbp"));
        op.execute();
        if (!runUntil([&] { return op.heard() >= 2; })) return false;
        op.setAmount(*kv::Decimal::parse(amount));
        return true;
    }
};

TEST_F(UnknownOutcomeRecordTest, EveryKindRecordsItsUnknownOutcomeAndALikeOperationFindsItForADay) {
    const std::string card = Sentinels::CardNumber;
    const Kind kinds[] = {
        {"deposit to deposit", TransactionType::TransferNFT, "tar", "0201-4455667-1", "0201-4455667-3", "30000", true},
        {"standing order", TransactionType::TransferSOT, "tar", "0201-4455667-1", "0301-1122334-1", "250000", true},
        {"RTGS", TransactionType::TransferRTG, "tar", "0201-9999000-1", kAliIban, "1500000000", true},
        {"ACH", TransactionType::TransferACH, "tar", "0201-4455667-2", kAliIban, "2000000", true},
        {"card to card", TransactionType::TransferCCT, "ar", card, "6219861033445566", "500000", true},
        {"card to deposit", TransactionType::TransferCDT, "ar", card, "0201-4455667-3", "300000", true},
        {"loan instalment", TransactionType::PaymentLoan, "tar", "0201-4455667-1", kLoan, "1000", true},
        {"bill", TransactionType::PaymentBill, "ar", card, kWaterBillingId, "185000", true},
        {"service", TransactionType::PaymentShop, "PAYMENT", card, "", "20000", false},
    };
    for (auto kind : kinds) {
        SCOPED_TRACE(kind.what);
        if (kind.type == TransactionType::PaymentShop) kind.targetSign = topUp()->ServerSideId();
        const size_t recordsBefore = OMTransactionRepository::Current()->count();
        const size_t confirmationsBefore = commandsWith(kind.confirmWord).size();

        auto op = make(kind, kind.amount, kind.targetSign);
        ASSERT_TRUE(command(op)) << (op.lastError() ? op.lastError()->description() : "");
        // Nothing of the kind stands yet: the first operation goes without a question.
        EXPECT_FALSE(op.earlier());
        dispatcher_.scriptFault(sim::Fault::dropConnection(kind.confirmWord).afterTheBankActs());
        const double sentAt = DateExtender::now().timeIntervalSince1970();
        op.confirm();
        ASSERT_TRUE(runUntil([&] { return op.heard() >= 4; }));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(op.lastError());
        EXPECT_TRUE(EXExchangeClient::isAnswerLost(op.lastError())) << op.lastError()->name();
        EXPECT_EQ(commandsWith(kind.confirmWord).size(), confirmationsBefore + 1);

        // Recorded once, with its fields, in the table and in the list.
        auto history = OMTransactionRepository::Current();
        ASSERT_EQ(history->count(), recordsBefore + 1);
        auto record = history->lastItem();
        ASSERT_TRUE(record->isPersisted());
        EXPECT_EQ(record->Type(), kind.type);
        EXPECT_TRUE(record->isOutcomeUnknown());
        EXPECT_EQ(record->TargetSign(), kind.targetSign);
        EXPECT_EQ(record->Amount(), *kv::Decimal::parse(kind.amount));
        EXPECT_NEAR(record->CommittedAt().timeIntervalSince1970(), sentAt, 5.0);
        EXPECT_TRUE(record->ReferralNumber().empty());
        EXPECT_EQ(record->RequestTag().empty(), !kind.requestId);
        auto source = std::dynamic_pointer_cast<OMFinancialAccount>(record->Source());
        ASSERT_TRUE(source);
        EXPECT_EQ(source->Number(), kind.source);
        const auto row = peek().rows("SELECT outcome, requesttag, targetsign, type FROM transactions WHERE _id = " +
                                     std::to_string(record->Id()));
        ASSERT_EQ(row.size(), 1u);
        EXPECT_EQ(row[0],
                  (std::vector<std::string>{"1", record->RequestTag(), kind.targetSign, std::to_string(kind.type)}));

        // The same operation again finds it; one of another amount or target does not.
        auto again = make(kind, kind.amount, kind.targetSign);
        ASSERT_TRUE(priced(kind, again, kind.amount));
        ASSERT_TRUE(again.earlier());
        EXPECT_EQ(again.earlier()->Id(), record->Id());
        auto otherAmount = make(kind, "40000", kind.targetSign);
        ASSERT_TRUE(priced(kind, otherAmount, "40000"));
        EXPECT_FALSE(otherAmount.earlier());
        if (kind.type != TransactionType::PaymentBill && kind.type != TransactionType::PaymentShop) {
            EXPECT_FALSE(make(kind, kind.amount, "0201-4455667-2").earlier());
        }

        // It reads back as it was stored.
        OMRepository::freeCurrentRepositories();
        auto reloaded = OMTransactionRepository::Current()->lastItem();
        ASSERT_TRUE(reloaded);
        EXPECT_TRUE(reloaded->isOutcomeUnknown());
        EXPECT_EQ(reloaded->RequestTag(), record->RequestTag());
        EXPECT_EQ(reloaded->TargetSign(), kind.targetSign);
        auto reloadedSource = std::dynamic_pointer_cast<OMFinancialAccount>(reloaded->Source());
        ASSERT_TRUE(reloadedSource);
        EXPECT_EQ(reloadedSource->Number(), kind.source);
        ASSERT_TRUE(topUp());
        if (kind.type != TransactionType::PaymentBill && kind.type != TransactionType::PaymentShop) {
            EXPECT_TRUE(make(kind, kind.amount, kind.targetSign).earlier());
        }

        // Just within a day it still stands; past a day it no longer does.
        const double day = OMTransactionRepository::kUnknownOutcomeWindow;
        reloaded->setCommittedAt(kv::Date(DateExtender::now().timeIntervalSince1970() - day + 60));
        reloaded->saveChanges();
        auto late = make(kind, kind.amount, kind.targetSign);
        ASSERT_TRUE(priced(kind, late, kind.amount));
        EXPECT_TRUE(late.earlier());
        reloaded->setCommittedAt(kv::Date(DateExtender::now().timeIntervalSince1970() - day - 1));
        reloaded->saveChanges();
        EXPECT_FALSE(late.earlier());
        ASSERT_TRUE(settle());
    }
}

TEST_F(UnknownOutcomeRecordTest, ARefusedOrConfirmedConfirmationLeavesNoRecordOfUnknownOutcome) {
    for (bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "confirmed");
        const Kind nft{"deposit to deposit",
                       TransactionType::TransferNFT,
                       "tar",
                       "0201-4455667-1",
                       "0201-4455667-3",
                       "30000",
                       true};
        auto op = make(nft, nft.amount, nft.targetSign);
        ASSERT_TRUE(command(op));
        if (refused) dispatcher_.scriptFault(sim::Fault::serverError("transfer_invalidRequestId", "tar"));
        op.confirm();
        ASSERT_TRUE(runUntil([&] { return op.heard() >= 4; }));
        ASSERT_TRUE(settle());
        EXPECT_EQ(peek().scalar("SELECT COUNT(*) FROM transactions WHERE outcome = 1"), "0");
        EXPECT_FALSE(make(nft, nft.amount, nft.targetSign).earlier());
    }
}

}  // namespace
}  // namespace kvtest
