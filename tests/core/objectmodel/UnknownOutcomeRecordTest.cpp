// A confirmation whose answer never came back has an unknown outcome: the
// operation records itself so, with its kind, source, target, amount, time,
// what the customer typed and the bank's request id, in the table of the
// history, and an operation like it (same kind, source, target and amount,
// and for a service the same typed values) finds that record for 24 hours,
// so that the screens ask before it goes again. The record is stored,
// marked pending, before the confirmation goes: an app that ends before the
// answer leaves it, and it reads as of unknown outcome at the next start.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/Core/Exchange/EXExchangeClient.h"
#include "src/Core/Exchange/EXSession.h"
#include "src/Core/ObjectModel/OMBillPayment.h"
#include "src/Core/ObjectModel/OMBillPaymentRepository.h"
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

constexpr const char* kAliIban = "IR920990000003011122334001";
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
    // One operation of each kind.
    static std::vector<Kind> everyKind() {
        const std::string card = Sentinels::CardNumber;
        return {
            {"deposit to deposit", TransactionType::TransferNFT, "tar", "0201-4455667-1", "0201-4455667-3", "30000",
             true},
            {"standing order", TransactionType::TransferSOT, "tar", "0201-4455667-1", "0301-1122334-1", "250000", true},
            {"RTGS", TransactionType::TransferRTG, "tar", "0201-9999000-1", kAliIban, "1500000000", true},
            {"ACH", TransactionType::TransferACH, "tar", "0201-4455667-2", kAliIban, "2000000", true},
            {"card to card", TransactionType::TransferCCT, "ar", card, "9999867033445566", "500000", true},
            {"card to deposit", TransactionType::TransferCDT, "ar", card, "0201-4455667-3", "300000", true},
            {"loan instalment", TransactionType::PaymentLoan, "tar", "0201-4455667-1", kLoan, "1000", true},
            {"bill", TransactionType::PaymentBill, "ar", card, kWaterBillingId, "185000", true},
            {"service", TransactionType::PaymentShop, "PAYMENT", card, "", "20000", false},
        };
    }
};

TEST_F(UnknownOutcomeRecordTest, EveryKindRecordsItsUnknownOutcomeAndALikeOperationFindsItForADay) {
    for (auto kind : everyKind()) {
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

        // The same operation again finds it; one of another amount or target
        // does not. A bill is told by its ids, which fix its amount: it is
        // asked for before the bank names the amount.
        auto again = make(kind, kind.amount, kind.targetSign);
        ASSERT_TRUE(priced(kind, again, kind.amount));
        ASSERT_TRUE(again.earlier());
        EXPECT_EQ(again.earlier()->Id(), record->Id());
        auto otherAmount = make(kind, "40000", kind.targetSign);
        ASSERT_TRUE(priced(kind, otherAmount, "40000"));
        EXPECT_EQ(otherAmount.earlier() != nullptr, kind.type == TransactionType::PaymentBill);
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

// The record of a lost answer keeps what the record of the same operation
// confirmed keeps: its accounts and their labels (a loan's paying deposit),
// its target, amount and typed values (a bill's payment id, a service's
// inputs); only the outcome and what the bank's answer brings differ.
TEST_F(UnknownOutcomeRecordTest, AnUnknownRecordKeepsWhatTheConfirmedRecordOfTheSameOperationKeeps) {
    const std::string kept = "sourceid, sourcetag, targetid, targettag, type, amount, targetsign, typedvalues";
    for (auto kind : everyKind()) {
        SCOPED_TRACE(kind.what);
        if (kind.type == TransactionType::PaymentShop) kind.targetSign = topUp()->ServerSideId();
        std::vector<std::vector<std::string>> rows;
        // Lost before the bank acts, so that the same operation can go again.
        for (bool lost : {true, false}) {
            auto op = make(kind, kind.amount, kind.targetSign);
            ASSERT_TRUE(command(op)) << (op.lastError() ? op.lastError()->description() : "");
            if (lost) dispatcher_.scriptFault(sim::Fault::dropConnection(kind.confirmWord));
            op.confirm();
            ASSERT_TRUE(runUntil([&] { return op.heard() >= 4; }));
            ASSERT_TRUE(settle());
            EXPECT_EQ(op.lastError() != nullptr, lost);
            auto record = OMTransactionRepository::Current()->lastItem();
            ASSERT_TRUE(record);
            EXPECT_EQ(record->isOutcomeUnknown(), lost);
            rows.push_back(
                peek().rows("SELECT " + kept + " FROM transactions WHERE _id = " + std::to_string(record->Id())).at(0));
        }
        EXPECT_EQ(rows[0], rows[1]);
        // What the screens show of it.
        auto unknown = OMTransactionRepository::Current()->items().end()[-2];
        ASSERT_TRUE(unknown->isOutcomeUnknown());
        if (kind.type == TransactionType::PaymentLoan) EXPECT_EQ(unknown->SourceTag(), kind.source);
        if (kind.type == TransactionType::PaymentBill) EXPECT_EQ(unknown->typedValue("PaymentId"), kWaterPaymentId);
        if (kind.type == TransactionType::PaymentShop) {
            const auto elements = topUp()->PaymentElements();
            EXPECT_EQ(unknown->TypedValues(), (OMTypedValues{{elements[0]->ServerSideId(), "09121234567"},
                                                             {elements[1]->ServerSideId(), kind.amount}}));
        }
        if (kind.type == TransactionType::TransferRTG) {
            EXPECT_EQ(unknown->typedValue(OMTransferArgs::NameLast), "Ahmadi");
        }
    }
}

// A service payment is told from another of the same item and amount by what
// was typed into it: another mobile number is another payment.
TEST_F(UnknownOutcomeRecordTest, AServicePaymentAsksAgainOnlyForTheSameTypedValues) {
    const Kind service = everyKind().back();
    ASSERT_EQ(service.type, TransactionType::PaymentShop);
    auto first = make(service, service.amount, topUp()->ServerSideId());
    ASSERT_TRUE(command(first));
    dispatcher_.scriptFault(sim::Fault::dropConnection(service.confirmWord).afterTheBankActs());
    first.confirm();
    ASSERT_TRUE(runUntil([&] { return first.heard() >= 4; }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(OMTransactionRepository::Current()->lastItem()->isOutcomeUnknown());

    auto same = make(service, service.amount, topUp()->ServerSideId());
    ASSERT_TRUE(command(same));
    EXPECT_TRUE(same.earlier());
    // Another mobile number, the same amount.
    auto otherNumber = make(service, service.amount, topUp()->ServerSideId());
    auto profile = OMPaymentProfileRepository::Current()->getBySign("Top-up of your choice");
    profile->PaymentElements()[0]->setValue("09351234567");
    ASSERT_TRUE(command(otherNumber));
    EXPECT_FALSE(otherNumber.earlier());
    profile->PaymentElements()[0]->setValue("09121234567");
    EXPECT_TRUE(otherNumber.earlier());
}

// Before the confirmation goes, the operation is recorded as pending; when
// the app ends while the answer is awaited, a fresh object model (as after a
// restart) reads the record as of unknown outcome, and the same operation
// finds it.
TEST_F(UnknownOutcomeRecordTest, APendingRecordLeftByAnEndedAppIsOfUnknownOutcomeAfterARestart) {
    for (auto kind : everyKind()) {
        SCOPED_TRACE(kind.what);
        if (kind.type == TransactionType::PaymentShop) kind.targetSign = topUp()->ServerSideId();
        const size_t recordsBefore = OMTransactionRepository::Current()->count();
        auto op = make(kind, kind.amount, kind.targetSign);
        ASSERT_TRUE(command(op)) << (op.lastError() ? op.lastError()->description() : "");
        dispatcher_.scriptFault(sim::Fault::hold(kind.confirmWord).afterTheBankActs());
        op.confirm();
        // Recorded before it went.
        const auto stored = peek().rows("SELECT outcome, type, targetsign, amount FROM transactions");
        ASSERT_EQ(stored.size(), recordsBefore + 1);
        EXPECT_EQ(stored.back()[0], std::to_string(TransactionOutcome::Pending));
        EXPECT_EQ(stored.back()[1], std::to_string(kind.type));
        EXPECT_EQ(stored.back()[2], kind.targetSign);
        ASSERT_TRUE(runUntil([&] { return dispatcher_.heldCount() == 1; }));

        // The app ends with the answer held: nothing more is heard.
        EXSession::resetCurrent();
        OMRepository::freeCurrentRepositories();
        dispatcher_.releaseHeld();
        EXPECT_EQ(op.heard(), 3u);
        op = {};

        // The next start.
        open();
        loadAccounts();
        loadLoans();
        ASSERT_TRUE(topUp());
        auto history = OMTransactionRepository::Current();
        ASSERT_EQ(history->count(), recordsBefore + 1);
        auto record = history->lastItem();
        EXPECT_TRUE(record->isOutcomeUnknown());
        EXPECT_EQ(record->Type(), kind.type);
        EXPECT_EQ(record->RequestTag().empty(), !kind.requestId);
        auto source = std::dynamic_pointer_cast<OMFinancialAccount>(record->Source());
        ASSERT_TRUE(source);
        EXPECT_EQ(source->Number(), kind.source);
        auto again = make(kind, kind.amount, kind.targetSign);
        ASSERT_TRUE(priced(kind, again, kind.amount));
        ASSERT_TRUE(again.earlier());
        EXPECT_EQ(again.earlier()->Id(), record->Id());
        ASSERT_TRUE(settle());
    }
}

// The answer settles the pending record: a refusal removes it (and a target
// typed for it), a confirmation turns it into the one confirmed record, with
// its typed target and receipt stored once.
TEST_F(UnknownOutcomeRecordTest, ARefusalRemovesThePendingRecordAndAConfirmationKeepsItAsTheOneRecord) {
    const std::vector<std::string> tables = {"transactions", "deposits", "cards", "billpayments", "shopingprofiles"};
    auto counts = [&] {
        std::vector<int> out;
        for (const auto& table : tables) out.push_back(std::stoi(peek().scalar("SELECT COUNT(*) FROM " + table)));
        return out;
    };
    for (auto kind : everyKind()) {
        if (kind.type == TransactionType::PaymentShop) kind.targetSign = topUp()->ServerSideId();
        for (bool refused : {true, false}) {
            SCOPED_TRACE(std::string(kind.what) + (refused ? ", refused" : ", confirmed"));
            // A target the customer typed is stored with the record.
            const bool typedTarget = TransactionType::isTransfer(kind.type) && !deposit(kind.targetSign) &&
                                     !OMCardRepository::Current()->getBySign(kind.targetSign);
            const char* targetTable = kind.type == TransactionType::TransferCCT ? "cards" : "deposits";
            const auto before = counts();
            const size_t listed = OMTransactionRepository::Current()->count();
            auto op = make(kind, kind.amount, kind.targetSign);
            ASSERT_TRUE(command(op)) << (op.lastError() ? op.lastError()->description() : "");
            if (refused)
                dispatcher_.scriptFault(sim::Fault::serverError("transfer_invalidRequestId", kind.confirmWord));
            op.confirm();
            ASSERT_TRUE(runUntil([&] { return op.heard() >= 4; }));
            ASSERT_TRUE(settle());
            EXPECT_EQ(op.lastError() != nullptr, refused);
            EXPECT_EQ(peek().scalar("SELECT COUNT(*) FROM transactions WHERE outcome <> 0"), "0");
            const auto after = counts();
            for (size_t i = 0; i < tables.size(); ++i) {
                int added = 0;
                if (!refused) {
                    added = tables[i] == "transactions" ? 1 : 0;
                    if (tables[i] == targetTable && typedTarget) added = 1;
                    if (tables[i] == "billpayments" && kind.type == TransactionType::PaymentBill) added = 1;
                    if (tables[i] == "shopingprofiles" && kind.type == TransactionType::PaymentShop) added = 1;
                }
                EXPECT_EQ(after[i] - before[i], added) << tables[i];
            }
            EXPECT_EQ(OMTransactionRepository::Current()->count(), listed + (refused ? 0 : 1));
            EXPECT_FALSE(make(kind, kind.amount, kind.targetSign).earlier());
        }
    }
}

}  // namespace
}  // namespace kvtest
