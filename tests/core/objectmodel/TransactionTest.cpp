/*
 * Drives transfers through their two exchanges with a simulated bank. execute sends the transfer
 * and brings back what the bank demands; confirm sends the codes and completes it. TwoPhaseFixture
 * supplies the bank's balances, the commands it received, scripted faults and the event loop.
 * TransactionListener records each event, each error and the operation it was for. Tests check
 * event order, that a phase request made while another is in progress is dropped, what each bank
 * command carries, how refusals and listener exceptions reach the listener, and that balances move
 * only on confirmation.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "j2c/DataObjects/DODepositTransfer.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "tests/core/objectmodel/TwoPhaseFixture.h"

namespace kvtest {
namespace {

// True only for a non-empty run of ASCII digits. Used to show that wide bank numbers arrive as
// whole text.
bool allDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// An account in the bank's books, whose balance a test follows.
struct BookAccount {
    // Passed to the fixture's balance lookups together with the number.
    std::string user;
    std::string number;
    bool isCard = false;
    std::string pin, cvv, expiry;  // a card's secrets
};

class TransactionTest : public TwoPhaseFixture {
protected:
    void SetUp() override {
        TwoPhaseFixture::SetUp();
        loadAccounts();
    }

    // Reads the balance from the bank's side. A card needs its secrets, a deposit only its number
    // and user.
    double balance(const BookAccount& a) {
        return a.isCard ? bankCardBalance(a.number, a.pin, a.cvv, a.expiry, a.user)
                        : bankDepositBalance(a.number, a.user);
    }

    // Runs the loop until the listener has heard `count` events.
    bool waitForEvents(const std::shared_ptr<TransactionListener>& listener, size_t count) {
        return runUntil([&] { return listener->events.size() >= count; });
    }

    // A transfer of ours, ready to execute.
    std::shared_ptr<OMTransaction> transfer(int32_t type, const OMEntityPtr& source, const OMEntityPtr& target,
                                            const char* amount, const std::shared_ptr<TransactionListener>& listener) {
        // The listener is bound when the transfer is created. Source, target and amount must be
        // set before execute.
        auto t = OMTransaction::initWithTransactionType(type, listener);
        t->setSource(source);
        t->setTarget(target);
        t->setAmount(*kv::Decimal::parse(amount));
        return t;
    }
    // A deposit-to-deposit transfer from the current account to Ali's.
    std::shared_ptr<OMTransaction> depositTransfer(const std::shared_ptr<TransactionListener>& listener) {
        // The target is a new entity with ownership 1, not one taken from the repository.
        return transfer(TransactionType::TransferNFT, deposit("0201-4455667-1"),
                        OMDeposit::newWithNumberAndOwnership("0301-1122334-1", 1), "2500000", listener);
    }
};

// The four events of a transfer whose two phases both succeed, in order.
const std::vector<std::string> kBothPhases = {"commandStarted", "commandCompleted", "confirmStarted",
                                              "confirmCompleted"};

TEST_F(TransactionTest, EveryTransferTypeRunsBothPhasesAndMovesTheMoneyOnlyWhenConfirmed) {
    const std::string aliIban1 = "IR920990000003011122334001";
    const std::string aliIban2 = "IR650990000003011122334002";
    const BookAccount current{"demo", "0201-4455667-1"};
    const BookAccount savings{"demo", "0201-4455667-2"};
    const BookAccount longTerm{"demo", "0201-4455667-3"};
    const BookAccount investment{"demo", "0201-9999000-1"};
    const BookAccount aliCurrent{"ali", "0301-1122334-1"};
    const BookAccount aliSavings{"ali", "0301-1122334-2"};
    const BookAccount firstCard{
        "demo", Sentinels::CardNumber, true, Sentinels::CardPin, Sentinels::CardCvv, Sentinels::CardExpiry};
    const BookAccount secondCard{"demo", "9992107122334455", true, "4321", "890", "0409"};
    const BookAccount aliCard{"ali", "9999867033445566", true, "9876", "321", "0611"};

    struct Case {
        const char* what;
        int32_t type;
        std::function<OMEntityPtr()> source;
        std::function<OMEntityPtr()> target;
        const char* amount;
        kv::Dictionary args;
        // The command word execute sends, used to count sends before and after.
        std::string executeWord;
        bool pin, otp;      // the codes the bank demands
        std::string owner;  // the target owner's name the execute answer gives ("" for IBAN transfers)
        std::vector<std::pair<BookAccount, double>> moves;  // balance changes the confirmation makes
    };
    const std::string ali = "علی محمدی";
    const std::string sara = "سارا رحیمی";
    // The RTGS case lists only its source's debit. The standing order lists both accounts with a
    // change of 0, so the final balance check proves nothing moved.
    const Case cases[] = {
        {"ACH",
         TransactionType::TransferACH,
         [&] { return deposit(savings.number); },
         [&] { return OMDeposit::newWithNumberAndOwnership(aliIban1, 1); },
         "2000000",
         kv::Dictionary{{OMTransferArgs::Name, "Ali Mohammadi"}, {OMTransferArgs::IBAN, aliIban1}},
         "achTransfer",
         true,
         true,
         "",
         {{savings, -2000000}, {aliCurrent, 2000000}}},
        {"RTGS",
         TransactionType::TransferRTG,
         [&] { return deposit(investment.number); },
         [&] { return OMDeposit::newWithNumberAndOwnership(aliIban2, 1); },
         "1600000000",
         kv::Dictionary{{OMTransferArgs::NameFrst, "Ali"},
                        {OMTransferArgs::NameLast, "Mohammadi"},
                        {OMTransferArgs::IBAN, aliIban2}},
         "RT",
         true,
         true,
         "",
         {{investment, -1600000000}}},
        {"deposit to deposit",
         TransactionType::TransferNFT,
         [&] { return deposit(current.number); },
         [&] { return OMDeposit::newWithNumberAndOwnership(aliCurrent.number, 1); },
         "2500000",
         {},
         "at",
         true,
         false,
         ali,
         {{current, -2500000}, {aliCurrent, 2500000}}},
        // A standing order moves nothing when it is confirmed: the bank registers it.
        {"standing order",
         TransactionType::TransferSOT,
         [&] { return deposit(current.number); },
         [&] { return deposit(longTerm.number); },
         "1000000",
         kv::Dictionary{{OMTransferArgs::TermSize, "1"},
                        {OMTransferArgs::Count, "6"},
                        {OMTransferArgs::StartsAt, "14030115"},
                        {OMTransferArgs::TermType, "M"}},
         "AUTOTRANSFER",
         true,
         false,
         sara,
         {{current, 0}, {longTerm, 0}}},
        {"card to card",
         TransactionType::TransferCCT,
         [&] { return sentinelCard(); },
         [&] { return OMCard::newWithNumberAndOwnership(aliCard.number, 1); },
         "500000",
         {},
         "tr",
         false,
         false,
         ali,
         {{firstCard, -500000}, {aliCard, 500000}}},
        {"card to deposit",
         TransactionType::TransferCDT,
         [&] { return card(secondCard.number, secondCard.pin, secondCard.cvv, secondCard.expiry); },
         [&] { return deposit(current.number); },
         "300000",
         {},
         "tr",
         false,
         false,
         sara,
         {{secondCard, -300000}, {current, 300000}}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> before;
        // Balances are read before execute, so both the check after execute and the check after
        // confirm compare against them.
        for (const auto& [account, change] : c.moves) before.push_back(balance(account));
        auto listener = std::make_shared<TransactionListener>();
        auto source = c.source();
        auto target = c.target();
        ASSERT_TRUE(source && target);
        auto t = transfer(c.type, source, target, c.amount, listener);
        // Counts the execute commands already sent, so exactly one more must appear after the
        // answer.
        const size_t executesBefore = commandsWith(c.executeWord).size();

        t->execute(c.args);
        // execute returns before the answer arrives, with only commandStarted heard and the
        // exchange still in progress.
        EXPECT_TRUE(t->isExchangeInProgress());
        EXPECT_EQ(listener->events, (std::vector<std::string>{"commandStarted"}));
        ASSERT_TRUE(waitForEvents(listener, 2));
        ASSERT_EQ(listener->events, (std::vector<std::string>{"commandStarted", "commandCompleted"}));
        // operations holds weak pointers to the transfer each callback was for.
        EXPECT_EQ(listener->operations.back().lock(), t);
        ASSERT_EQ(commandsWith(c.executeWord).size(), executesBefore + 1);

        // The request id keeps its full width.
        ASSERT_TRUE(allDigits(t->RequestTag())) << t->RequestTag();
        // 4294967295 is the largest 32-bit unsigned value, so a larger id cannot have been
        // narrowed to 32 bits.
        EXPECT_GT(std::stoll(t->RequestTag()), INT64_C(4294967295));
        ASSERT_TRUE(t->ConfirmationArgs());
        EXPECT_EQ(t->ConfirmationArgs()->isPinRequired(), c.pin);
        EXPECT_EQ(t->ConfirmationArgs()->isOtpRequired(), c.otp);
        EXPECT_FALSE(t->ConfirmationArgs()->isTicketRequired());
        // An empty owner means the answer names nobody, so the target's Tag stays empty. The name
        // shown is the typed one; for RTGS the first and last names joined by one blank give the
        // same text as the ACH Name.
        if (c.owner.empty()) {
            EXPECT_TRUE(target->Tag().isNone());
            // The receiver at another bank is named as the customer typed it.
            EXPECT_EQ(t->OwnerName(), "Ali Mohammadi");
        } else {
            EXPECT_EQ(target->Tag().asText(), c.owner);
            EXPECT_EQ(t->OwnerName(), c.owner);
        }
        EXPECT_FALSE(t->isExchangeInProgress());
        // Execute alone moves no money.
        for (size_t i = 0; i < c.moves.size(); ++i) EXPECT_EQ(balance(c.moves[i].first), before[i]) << "before confirm";

        // Codes are typed only where the answer demanded them.
        if (c.pin) t->ConfirmationArgs()->setPIN(Sentinels::SecondPassword);
        if (c.otp) t->ConfirmationArgs()->setOTP(Sentinels::OneTimePassword);
        t->confirm();
        ASSERT_TRUE(waitForEvents(listener, 4));
        ASSERT_EQ(listener->events, kBothPhases);
        EXPECT_FALSE(listener->lockHeldInCallback);

        // Card transfers confirm with ar, the others with tar. In both, index 3 of the command's
        // words holds the request id.
        const bool isCard = c.type == TransactionType::TransferCCT || c.type == TransactionType::TransferCDT;
        const auto confirms = commandsWith(isCard ? "ar" : "tar");
        ASSERT_FALSE(confirms.empty());
        const auto& words = confirms.back().words;
        ASSERT_GE(words.size(), 4u);
        EXPECT_EQ(words[3], t->RequestTag());
        if (isCard) {
            EXPECT_EQ(words.size(), 5u);  // the request id and the language only
        } else {
            // "tar RequestId PIN Ticket OTP": every code travels, an empty one as "null".
            ASSERT_EQ(words.size(), 8u);
            EXPECT_EQ(words[4], c.pin ? Sentinels::SecondPassword : "null");
            // The ticket slot is null because no case demands a ticket.
            EXPECT_EQ(words[5], "null");
            EXPECT_EQ(words[6], c.otp ? Sentinels::OneTimePassword : "null");
        }

        // The bank's reference numbers are wider than 32 bits: kept as plain digits.
        EXPECT_TRUE(allDigits(t->ReferralNumber())) << t->ReferralNumber();
        EXPECT_GT(std::stoll(t->ReferralNumber()), INT64_C(4294967295));
        EXPECT_FALSE(DateExtender::isNull(t->CommittedAt()));
        // The typed PIN and OTP are cleared once confirm has completed.
        EXPECT_EQ(t->ConfirmationArgs()->PIN(), "");
        EXPECT_EQ(t->ConfirmationArgs()->OTP(), "");
        EXPECT_FALSE(t->isExchangeInProgress());
        for (size_t i = 0; i < c.moves.size(); ++i) {
            EXPECT_DOUBLE_EQ(balance(c.moves[i].first), before[i] + c.moves[i].second) << c.moves[i].first.number;
        }
    }
}

TEST_F(TransactionTest, OnlyOnePhaseRunsAtATimeAndAConfirmFromInsideTheCallbackIsDropped) {
    auto listener = std::make_shared<TransactionListener>();
    auto t = depositTransfer(listener);
    t->execute();
    t->execute();  // while the first is queued
    t->confirm();  // while the execute answer is awaited
    // Only the first execute started. The second execute and the early confirm left no event.
    EXPECT_EQ(listener->events, (std::vector<std::string>{"commandStarted"}));
    // A confirm issued from within commandCompleted must be dropped, which the absence of any tar
    // command shows.
    listener->onEvent = [&](const std::string& event) {
        if (event == "commandCompleted") t->confirm();
    };
    ASSERT_TRUE(waitForEvents(listener, 2));
    // Settling lets any late send go out before the commands are counted.
    ASSERT_TRUE(settle());
    EXPECT_EQ(listener->events, (std::vector<std::string>{"commandStarted", "commandCompleted"}));
    // One at command: the second execute was never queued behind the first.
    EXPECT_EQ(commandsWith("at").size(), 1u);
    EXPECT_TRUE(commandsWith("tar").empty());
    EXPECT_FALSE(t->isExchangeInProgress());

    // Outside the callback the confirm goes out; a second one meanwhile is dropped.
    listener->onEvent = nullptr;
    t->ConfirmationArgs()->setPIN(Sentinels::SecondPassword);
    t->confirm();
    t->confirm();
    // An execute made while the confirm is in flight is dropped too, so at stays at one.
    t->execute();
    ASSERT_TRUE(waitForEvents(listener, 4));
    ASSERT_TRUE(settle());
    EXPECT_EQ(listener->events, kBothPhases);
    EXPECT_EQ(commandsWith("tar").size(), 1u);
    EXPECT_EQ(commandsWith("at").size(), 1u);
}

TEST_F(TransactionTest, AnRtgsTransferNamesTheTypedReceiverAndSendsTheDeploymentsTelephone) {
    auto listener = std::make_shared<TransactionListener>();
    const std::string iban = "IR650990000003011122334002";
    auto target = OMDeposit::newWithNumberAndOwnership(iban, 1);
    target->setTag(kv::Value("Owner From Target"));
    auto t = transfer(TransactionType::TransferRTG, deposit("0201-9999000-1"), target, "1600000000", listener);
    t->execute({{OMTransferArgs::NameFrst, "Mina"}, {OMTransferArgs::NameLast, ""}, {OMTransferArgs::IBAN, iban}});
    // The first name and one blank, as the customer left the last name empty;
    // whatever the target's Tag held before.
    EXPECT_EQ(t->OwnerName(), "Mina ");
    ASSERT_TRUE(waitForEvents(listener, 2));
    // Index 4 of the RTGS command carries the IBAN and index 7 the telephone.
    const auto rt = commandsWith("RT");
    ASSERT_EQ(rt.size(), 1u);
    ASSERT_GE(rt[0].words.size(), 8u);
    EXPECT_EQ(rt[0].words[4], iban);
    EXPECT_EQ(rt[0].words[7], "00000000000");  // the configuration's, never the caller's
}

TEST_F(TransactionTest, NoTransferTypeOrAnUnansweredExecuteIsRefusedWithoutSendingOrCalling) {
    ASSERT_TRUE(settle());
    const size_t sentBefore = commands().size();
    // None of these is accepted as a transfer type. 7, 8 and 9 are the payment and loan types, and
    // the rest are outside the known range.
    for (int32_t type : {0, 7, 8, 9, 12, -1}) {
        SCOPED_TRACE(type);
        // The log is cleared so each type's error line is checked on its own.
        log_.clear();
        auto listener = std::make_shared<TransactionListener>();
        auto t = transfer(type, deposit("0201-4455667-1"), deposit("0201-4455667-2"), "10000", listener);
        t->execute();
        EXPECT_FALSE(t->isExchangeInProgress());
        EXPECT_TRUE(log_.contains("ERROR: ArgumentException"));
        // A confirm after a refused execute does nothing either.
        t->confirm();
        EXPECT_FALSE(t->isExchangeInProgress());
        EXPECT_TRUE(listener->events.empty());
    }
    // A transfer whose execute was never answered has no request id to confirm.
    log_.clear();
    auto listener = std::make_shared<TransactionListener>();
    auto t = depositTransfer(listener);
    t->confirm();
    EXPECT_TRUE(log_.contains("ERROR: InvalidOperationException confirm before an answered execute"));
    EXPECT_FALSE(t->isExchangeInProgress());
    EXPECT_TRUE(listener->events.empty());
    // Nothing reached the bank, and the refused transfer can still run.
    ASSERT_TRUE(settle());
    // Nothing was sent for any refused type or for the early confirm.
    EXPECT_EQ(commands().size(), sentBefore);
    // The refused confirm did not spoil the transfer, and execute still runs.
    t->execute();
    ASSERT_TRUE(waitForEvents(listener, 2));
    EXPECT_EQ(listener->events.back(), "commandCompleted");
}

TEST_F(TransactionTest, ARefusalOfEitherPhaseReachesItsExceptionCallbackWithTheErrorAsIs) {
    handler_->shutOnExpiry = false;  // the expiry's error reaches the sender, marked ignorable
    struct Case {
        const char* what;
        std::function<void(sim::Dispatcher&)> script;
        const char* pin;          // the second password typed
        std::string failedEvent;  // "commandException" or "confirmException"
        std::string name, reason;
        bool ignorable;
    };
    // Faults are scripted for the word they hit: at for execute, tar for confirm. The
    // wrong-password case scripts no fault and types 1111 instead.
    const Case cases[] = {
        {"execute refused",
         [](sim::Dispatcher& d) { d.scriptFault(sim::Fault::serverError("deposit_notEnough", "at")); },
         Sentinels::SecondPassword, "commandException", "SessionExpiredOnRequest", "deposit_notEnough", false},
        {"execute expired",
         [](sim::Dispatcher& d) { d.scriptFault(sim::Fault::serverError("general_expireSession", "at")); },
         Sentinels::SecondPassword, "commandException", "SessionExpiredOnRequest", "general_expireSession", true},
        {"execute answered with another class",
         [](sim::Dispatcher& d) { d.scriptFault(sim::Fault::wrongClass("DOCardTransaction", "at")); },
         Sentinels::SecondPassword, "commandException", "AnswerLacksElement", "dataObject", false},
        {"wrong second password", nullptr, "1111", "confirmException", "SessionExpiredOnRequest", "", false},
        {"confirm expired",
         [](sim::Dispatcher& d) { d.scriptFault(sim::Fault::serverError("general_expireSession", "tar")); },
         Sentinels::SecondPassword, "confirmException", "SessionExpiredOnRequest", "general_expireSession", true},
        {"confirm dropped", [](sim::Dispatcher& d) { d.scriptFault(sim::Fault::dropConnection("tar")); },
         Sentinels::SecondPassword, "confirmException", "ExchangeClientAnswerLost", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's faults are cleared before this case's fault is scripted.
        dispatcher_.clearFaults();
        if (c.script) c.script(dispatcher_);
        const double before = bankDepositBalance("0201-4455667-1");
        auto listener = std::make_shared<TransactionListener>();
        auto t = depositTransfer(listener);
        t->execute();
        ASSERT_TRUE(waitForEvents(listener, 2));
        // Confirm is tried only after a successful execute, because a failed execute has already
        // ended the transfer.
        if (listener->events.back() == "commandCompleted") {
            t->ConfirmationArgs()->setPIN(c.pin);
            t->confirm();
            ASSERT_TRUE(waitForEvents(listener, 4));
        }
        EXPECT_EQ(listener->events.back(), c.failedEvent);
        ASSERT_EQ(listener->errors.size(), 1u);
        // Name and reason are the bank's own. An empty reason in the table means the reason is not
        // checked.
        EXPECT_EQ(listener->errors[0]->name(), c.name);
        if (!c.reason.empty()) {
            EXPECT_EQ(listener->errors[0]->reason(), c.reason);
        }
        EXPECT_EQ(listener->errors[0]->Ignorable(), c.ignorable);
        EXPECT_EQ(listener->operations.back().lock(), t);
        EXPECT_FALSE(t->isExchangeInProgress());
        EXPECT_FALSE(listener->lockHeldInCallback);
        // ConfirmationArgs exists only after an answered execute. Where it exists, the PIN is
        // wiped even on failure.
        if (t->ConfirmationArgs()) {
            EXPECT_EQ(t->ConfirmationArgs()->PIN(), "");
        }
        // No failing case moves money.
        EXPECT_DOUBLE_EQ(bankDepositBalance("0201-4455667-1"), before);
    }
}

TEST_F(TransactionTest, AnErrorRaisedByTheListenerBecomesThePhasesFailure) {
    for (const std::string phase : {"commandCompleted", "confirmCompleted"}) {
        SCOPED_TRACE(phase);
        log_.clear();
        auto listener = std::make_shared<TransactionListener>();
        // The listener throws from the chosen success callback, and the transfer turns that into
        // the phase's exception event.
        listener->onEvent = [&](const std::string& event) {
            if (event == phase) throw kv::Exception("ScreenFailure", "the screen broke");
        };
        auto t = depositTransfer(listener);
        t->execute();
        ASSERT_TRUE(waitForEvents(listener, 2));
        if (phase == "confirmCompleted") {
            t->ConfirmationArgs()->setPIN(Sentinels::SecondPassword);
            t->confirm();
            // Five events: commandStarted, commandCompleted, confirmStarted, the throwing
            // confirmCompleted, then confirmException. The execute case has three: commandStarted,
            // the throwing commandCompleted, then commandException.
            ASSERT_TRUE(waitForEvents(listener, 5));
        } else {
            ASSERT_TRUE(waitForEvents(listener, 3));
        }
        const std::string failed = phase == "commandCompleted" ? "commandException" : "confirmException";
        EXPECT_EQ(listener->events.back(), failed);
        ASSERT_EQ(listener->errors.size(), 1u);
        EXPECT_EQ(listener->errors[0]->name(), "ScreenFailure");
        // The thrown error is also logged with its name and message.
        EXPECT_TRUE(log_.contains("ERROR: ScreenFailure the screen broke"));
        EXPECT_FALSE(t->isExchangeInProgress());
    }
}

TEST_F(TransactionTest, ASessionShutWithThePhaseQueuedLeavesTheTransferIdleAndSilent) {
    auto listener = std::make_shared<TransactionListener>();
    auto t = depositTransfer(listener);
    t->execute();
    ASSERT_TRUE(t->isExchangeInProgress());
    // Shutting the session while execute is still queued clears the in-progress flag, and no
    // further event is heard.
    session()->shut();
    EXPECT_FALSE(t->isExchangeInProgress());
    EXPECT_EQ(listener->events, (std::vector<std::string>{"commandStarted"}));
}

TEST_F(TransactionTest, ConfirmationArgsTakeTheDemandsOfAPrepareAnswerAndNoneOfACardAnswer) {
    // all demands every code, otpOnly only the OTP, and card is an empty card answer.
    DODepositTransfer all;
    all.setSecondPasswordConstraint(true);
    all.setOtpConstraint(true);
    all.setTicketConstraint(true);
    DODepositTransfer otpOnly;
    otpOnly.setOtpConstraint(true);
    DOGeneral card;
    struct Case {
        const DOServiceConstraint* prepare;
        const DOGeneral* card;
        bool pin, otp, ticket;
    };
    const Case cases[] = {
        {&all, nullptr, true, true, true},       {&otpOnly, nullptr, false, true, false},
        {nullptr, &card, false, false, false},   {&all, &card, false, false, false},  // the card answer wins
        {nullptr, nullptr, false, false, false},
    };
    for (const auto& c : cases) {
        // A card answer, when given, makes every demand false, even beside a prepare answer that
        // sets them all. With neither answer nothing is demanded.
        auto args = OMTransactionConfirmationArgs::initWithDataObject(c.prepare, c.card);
        EXPECT_EQ(args->isPinRequired(), c.pin);
        EXPECT_EQ(args->isOtpRequired(), c.otp);
        EXPECT_EQ(args->isTicketRequired(), c.ticket);
        // All three codes start empty whatever the answers demanded.
        EXPECT_EQ(args->PIN() + args->OTP() + args->Ticket(), "");
    }
}

}  // namespace
}  // namespace kvtest
