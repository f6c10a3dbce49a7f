/*
 * Tests the store of transfer limits for six transfer kinds. A page's refresh sends one
 * "TransferConstraint" request carrying the kind's service id. The answer is shown to the page and
 * kept in the registry under "TransferConstraints-" plus the kind's code, as text of the form
 * code|min|max|day|month|seconds. Later reads rebuild the record from that text. The fixture's
 * runUntil and settle drive the simulated bank, and commandsWith picks out the requests. Further
 * tests cover unreadable stored text, the rule that only one fetch runs at a time whatever its
 * kind, server faults, session expiry and a page released mid-fetch.
 */
#include "src/Core/ObjectModel/OMTransferConstraints.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "tests/core/objectmodel/ObjectModelFixture.h"
#include "tests/core/objectmodel/ScreenStandIns.h"

namespace kvtest {
namespace {

// The six kinds: the service id each request carries, its registry code and
// the demo bank's limits for it (minimum, maximum, left today, left this month).
struct Kind {
    int32_t kind;
    const char* serviceId;
    const char* code;
    // Four decimal texts joined by "|", in the order figuresOf writes them, so a shown record can
    // be checked against one string.
    const char* figures;
};
// Kinds 1 to 6 in order; the round-trip test sends one fetch per entry and expects six in all.
const Kind kKinds[] = {
    {1, "484848", "NTI", "10000|500000000|1000000000|10000000000"},
    {2, "48", "NTO", "10000|150000000|300000000|3000000000"},
    {3, "134", "ACH", "100000|1000000000|2000000000|20000000000"},
    {4, "112", "RTG", "1500000000|50000000000|50000000000|200000000000"},
    {5, "525252", "SOI", "10000|200000000|400000000|4000000000"},
    {6, "52", "SOO", "10000|100000000|200000000|2000000000"},
};

// Gives text once a record is stored, isNone when the key was never written, and whatever other
// value a test writes directly.
kv::Value registryValue(const std::string& code) {
    return CERegistry::Current()->getRegistryKeyValueForKeyName("TransferConstraints-" + code);
}

// The order min|max|day|month matches Kind::figures and the middle fields of the stored text.
std::string figuresOf(const OMTransferTransactionConstraints& r) {
    return r.TransferMinAmount().toString() + "|" + r.TransferMaxAmount().toString() + "|" +
           r.MaxAmountParJour().toString() + "|" + r.MaxAmountParMois().toString();
}

// The record handed back when nothing usable is stored: every amount and the update time are null,
// and only TransferType is set.
bool isNoValueRecord(const OMTransferTransactionConstraints& r) {
    return DecimalExtender::isNull(r.TransferMinAmount()) && DecimalExtender::isNull(r.TransferMaxAmount()) &&
           DecimalExtender::isNull(r.MaxAmountParJour()) && DecimalExtender::isNull(r.MaxAmountParMois()) &&
           DateExtender::isNull(r.UpdatedAt());
}

class TransferConstraintsTest : public ObjectModelFixture {
protected:
    std::shared_ptr<LimitsPage> page(int32_t kind) { return std::make_shared<LimitsPage>(kind); }
    // Counts the events heard before refreshing, so it waits for a new one, success or failure,
    // even on a page that has heard before; false if runUntil gives up.
    bool refreshed(const std::shared_ptr<LimitsPage>& p) {
        const size_t before = p->heard();
        p->refresh();
        return runUntil([&] { return p->heard() > before; });
    }
    std::vector<sim::ReceivedCommand> fetches() const { return commandsWith("TransferConstraint"); }
};

TEST_F(TransferConstraintsTest, BeforeAnyFetchEveryKindReadsAsNotReceived) {
    for (const auto& k : kKinds) {
        auto record = OMTransferConstraints::Current()->constraintsForTransferType(k.kind);
        EXPECT_EQ(record->TransferType(), k.kind);
        EXPECT_TRUE(isNoValueRecord(*record)) << k.code;
    }
}

TEST_F(TransferConstraintsTest, EachKindSendsItsServiceIdAndKeepsTheAnswerUnderItsKey) {
    for (const auto& k : kKinds) {
        SCOPED_TRACE(k.code);
        auto p = page(k.kind);
        // before and after bracket the refresh, so the seconds written into the stored text must
        // fall between them.
        const double before = DateExtender::now().timeIntervalSince1970();
        ASSERT_TRUE(refreshed(p));
        const double after = DateExtender::now().timeIntervalSince1970();

        ASSERT_FALSE(fetches().empty());
        const auto words = fetches().back().words;  // a copy: the list is a temporary
        ASSERT_GT(words.size(), 3u);
        // The service id is the fourth word of the command; the size check comes first so indexing
        // is in range.
        EXPECT_EQ(words[3], k.serviceId);

        // The page shows the record of the event's Tag; the event is a change, without a verb or items.
        ASSERT_EQ(p->completed.size(), 1u);
        EXPECT_EQ(p->completed[0]->ChangeType(), DTChangeTypeChanged);
        EXPECT_EQ(p->completed[0]->Verb(), "");
        EXPECT_TRUE(p->completed[0]->ChangedItems().empty());
        // Every page hears from the one shared store instance.
        EXPECT_EQ(p->senders[0], OMTransferConstraints::Current());
        ASSERT_TRUE(p->shown);
        EXPECT_EQ(figuresOf(*p->shown), k.figures);

        // The registry holds code|min|max|day|month|seconds.
        const kv::Value stored = registryValue(k.code);
        ASSERT_TRUE(stored.isText());
        // For NTO the prefix is "NTO|10000|150000000|300000000|3000000000|"; what follows it is
        // parsed by stod as seconds since 1970.
        const std::string prefix = std::string(k.code) + "|" + k.figures + "|";
        ASSERT_EQ(stored.asText().substr(0, prefix.size()), prefix);
        const double seconds = std::stod(stored.asText().substr(prefix.size()));
        EXPECT_GE(seconds, before);
        EXPECT_LE(seconds, after);

        // A page made afterwards (or after a restart) reads the same record from the registry.
        auto again = page(k.kind)->shown;
        // A page built without refreshing takes its record from the registry, including the stored
        // time.
        EXPECT_EQ(figuresOf(*again), k.figures);
        EXPECT_EQ(again->UpdatedAt().timeIntervalSince1970(), seconds);
    }
    EXPECT_EQ(fetches().size(), 6u);
}

TEST_F(TransferConstraintsTest, TheStoredTextReadsBackExactly) {
    // Kind 3 has the code ACH, so persist writes "TransferConstraints-ACH" and no other key.
    auto record = OMTransferTransactionConstraints::initWithTransferType(3);
    record->setTransferMinAmount(*kv::Decimal::parse("-12.5"));
    record->setTransferMaxAmount(*kv::Decimal::parse("1000000000000.25"));
    record->setMaxAmountParJour(kv::Decimal(0));
    // The default value is stored as its plain decimal text, as the expected string shows, and
    // reads back as that number rather than as null.
    record->setMaxAmountParMois(DecimalExtender::defaulValue());
    // A fraction of .125 is exact in binary, so the seconds must come back equal, not just close.
    record->setUpdatedAt(kv::Date(1765741864.125));
    OMTransferConstraints::Current()->persist(*record);
    EXPECT_EQ(registryValue("ACH").asText(), "ACH|-12.5|1000000000000.25|0|-4321761|1765741864.125");

    auto back = OMTransferConstraints::Current()->constraintsForTransferType(3);
    EXPECT_EQ(figuresOf(*back), "-12.5|1000000000000.25|0|-4321761");
    EXPECT_EQ(back->UpdatedAt().timeIntervalSince1970(), 1765741864.125);
    // No other kind was touched.
    EXPECT_TRUE(registryValue("NTI").isNone());
}

TEST_F(TransferConstraintsTest, AValueThatDoesNotReadCountsAsMissing) {
    // Empty text, five fields, seven fields, a word for an amount and a word for the time: each
    // makes the whole record read as no value, never a partial one.
    for (const char* value : {"", "ACH|1|2|3|4", "ACH|1|2|3|4|5|6", "ACH|one|2|3|4|5", "ACH|1|2|3|4|soon"}) {
        CERegistry::Current()->setRegistryKeyValue(kv::Value(value), "TransferConstraints-ACH");
        EXPECT_TRUE(isNoValueRecord(*OMTransferConstraints::Current()->constraintsForTransferType(3))) << value;
    }
    // A stored value that is not text is treated the same way.
    CERegistry::Current()->setRegistryKeyValue(kv::Value(int64_t{7}), "TransferConstraints-ACH");
    EXPECT_TRUE(isNoValueRecord(*OMTransferConstraints::Current()->constraintsForTransferType(3)));
}

// Only one fetch may run at a time across all kinds; a refresh made meanwhile is dropped, not
// queued, so the NTO page hears nothing and one request goes out.
TEST_F(TransferConstraintsTest, ASecondFetchWhileOneRunsIsDroppedWhateverItsKind) {
    auto nti = page(1);
    auto nto = page(2);
    nti->refresh();
    EXPECT_TRUE(OMTransferConstraints::Current()->isChangeInProgress());
    nto->refresh();
    ASSERT_TRUE(runUntil([&] { return nti->heard() == 1; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(fetches().size(), 1u);
    EXPECT_EQ(nto->heard(), 0u);
    // Nothing was stored for NTO, so a new page for kind 2 still reads no value.
    EXPECT_TRUE(isNoValueRecord(*page(2)->shown));
    EXPECT_FALSE(OMTransferConstraints::Current()->isChangeInProgress());

    // Once the first is over, the NTO page's refresh goes out.
    ASSERT_TRUE(refreshed(nto));
    EXPECT_EQ(fetches().size(), 2u);
    EXPECT_EQ(fetches().back().words[3], "48");
}

TEST_F(TransferConstraintsTest, AFailedFetchKeepsTheStoredValueAndTheNextOneIsSent) {
    auto p = page(3);
    ASSERT_TRUE(refreshed(p));
    const kv::Value stored = registryValue("ACH");

    // The next TransferConstraint request gets a server error. The page hears it as an unspecified
    // change with exception SessionExpiredOnRequest, and the server's text arrives separately in
    // messages.
    dispatcher_.scriptFault(sim::Fault::serverError("transfer_unknownService", "TransferConstraint"));
    ASSERT_TRUE(refreshed(p));
    ASSERT_EQ(p->failed.size(), 1u);
    EXPECT_EQ(p->failed[0]->ChangeType(), DTChangeTypeUnspecified);
    EXPECT_EQ(p->failed[0]->Verb(), "");
    EXPECT_EQ(p->failed[0]->Exception()->name(), "SessionExpiredOnRequest");
    EXPECT_EQ(p->messages, (std::vector<std::string>{"transfer_unknownService"}));
    EXPECT_EQ(registryValue("ACH"), stored);
    EXPECT_FALSE(OMTransferConstraints::Current()->isChangeInProgress());

    ASSERT_TRUE(refreshed(p));
    EXPECT_EQ(p->completed.size(), 2u);
    // Three requests: the first success, the failure and the retry.
    EXPECT_EQ(fetches().size(), 3u);
}

TEST_F(TransferConstraintsTest, AnAnswerThatCannotBeTakenOverIsReportedAndEndsTheFetch) {
    auto p = page(4);
    // An answer of another class is not taken over. The page gets AnswerLacksElement, the error is
    // logged and nothing is stored for RTG.
    dispatcher_.scriptFault(sim::Fault::wrongClass("DOBranches", "TransferConstraint"));
    ASSERT_TRUE(refreshed(p));
    ASSERT_EQ(p->failed.size(), 1u);
    EXPECT_EQ(p->failed[0]->ChangeType(), DTChangeTypeUnspecified);
    EXPECT_EQ(p->failed[0]->Exception()->name(), "AnswerLacksElement");
    EXPECT_TRUE(log_.contains("ERROR: AnswerLacksElement"));
    EXPECT_TRUE(registryValue("RTG").isNone());
    EXPECT_FALSE(OMTransferConstraints::Current()->isChangeInProgress());

    // A page whose own callback raises hears the error next, and the fetch still ends.
    struct Raising : LimitsPage {
        using LimitsPage::LimitsPage;
        // Records the completion first and then throws, so the page hears two events, a completion
        // and then a PageFailure failure.
        void completedHook(const DTChangeCompletedEventArgsPtr& args) override {
            LimitsPage::completedHook(args);
            throw kv::Exception("PageFailure", "cannot show");
        }
    };
    auto raising = std::make_shared<Raising>(4);
    ASSERT_TRUE(refreshed(raising));
    ASSERT_TRUE(runUntil([&] { return raising->heard() == 2; }));
    ASSERT_EQ(raising->failed.size(), 1u);
    EXPECT_EQ(raising->failed[0]->Exception()->name(), "PageFailure");
    // The exception from the callback still clears the in-progress state.
    EXPECT_FALSE(OMTransferConstraints::Current()->isChangeInProgress());
    // What was taken over before the callback stays stored.
    EXPECT_TRUE(registryValue("RTG").isText());
}

TEST_F(TransferConstraintsTest, AnExpiryDuringAFetchEndsItSoTheNextRefreshIsSent) {
    auto p = page(5);
    // The request runs into a session expiry; the test waits until the handler has heard two
    // events, the last of them "expired".
    dispatcher_.scriptFault(sim::Fault::expired("TransferConstraint"));
    p->refresh();
    ASSERT_TRUE(runUntil([&] { return handler_->events.size() == 2; }));
    EXPECT_EQ(handler_->events.back(), "expired");
    ASSERT_TRUE(settle());
    // The expired request reaches nobody and leaves nothing busy.
    EXPECT_EQ(p->heard(), 0u);
    EXPECT_FALSE(OMTransferConstraints::Current()->isChangeInProgress());
    EXPECT_TRUE(registryValue("SOI").isNone());

    // After the next sign-in the refresh goes out and is answered.
    open();
    ASSERT_TRUE(refreshed(p));
    EXPECT_EQ(p->completed.size(), 1u);
    EXPECT_EQ(fetches().size(), 2u);
    // A fresh page reads the SOI figures that the second fetch stored.
    EXPECT_EQ(figuresOf(*page(5)->shown), "10000|200000000|400000000|4000000000");
}

TEST_F(TransferConstraintsTest, APageThatHasGoneHearsNothingAndTheAnswerIsStillStored) {
    auto p = page(6);
    p->refresh();
    // Released while its fetch is running: the store keeps no strong hold on the page, yet it
    // still stores the answer.
    std::weak_ptr<LimitsPage> gone = p;
    p.reset();
    EXPECT_TRUE(gone.expired());
    ASSERT_TRUE(runUntil([&] { return !OMTransferConstraints::Current()->isChangeInProgress(); }));
    EXPECT_TRUE(registryValue("SOO").isText());
}

TEST_F(TransferConstraintsTest, OnlyTheSixKindsHaveCodes) {
    EXPECT_EQ(OMTransferConstraints::nameOfTransferType(1), "NTI");
    EXPECT_EQ(OMTransferConstraints::nameOfTransferType(6), "SOO");
    // Kinds outside 1 to 6 have no code, and asking for kind 9 gives a record that reads as no
    // value.
    EXPECT_FALSE(OMTransferConstraints::nameOfTransferType(0));
    EXPECT_FALSE(OMTransferConstraints::nameOfTransferType(7));
    EXPECT_TRUE(isNoValueRecord(*OMTransferConstraints::Current()->constraintsForTransferType(9)));
}

}  // namespace
}  // namespace kvtest
