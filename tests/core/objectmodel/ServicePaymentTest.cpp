/*
 * Exercises the two-phase service payment against the simulated dispatcher: a preview started with
 * execute, which sends PAYMENTPREVIEW, and a confirm, which sends PAYMENT. SetUp loads the
 * accounts and the payment-service catalogue so that profiles such as "Top-up of your choice"
 * exist, and topUp fills that profile's two elements. One shared listener records the phase events
 * of every payment in a test, and heard(n) waits for the running total to reach n. The tests check
 * the transactions, shopingprofiles and shopingelements rows and then reload through
 * freeCurrentRepositories to see what a restart keeps. Other tests cover a replaced catalogue,
 * refusals in either phase, a confirm that comes too early, an answer without parameters and the
 * FirstLoadPage handover.
 */
#include "j2c/DataObjects/DOPaymentParameters.h"
#include "j2c/DataObjects/DOPaymentServices.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/ObjectModel/OMLoanRepository.h"
#include "src/Core/ObjectModel/OMPayment.h"
#include "src/Core/ObjectModel/OMPaymentElement.h"
#include "src/Core/ObjectModel/OMPaymentProfileRepository.h"
#include "src/Core/ObjectModel/OMPaymentServiceRepository.h"
#include "src/Core/ObjectModel/OMShopingElement.h"
#include "src/Core/ObjectModel/OMShopingElementRepository.h"
#include "src/Core/ObjectModel/OMShopingProfileRepository.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "tests/core/objectmodel/TwoPhaseFixture.h"

namespace kvtest {
namespace {

using PaymentListener = RecordingTwoPhaseHandler<OMPayment, OMPaymentEventHandler>;

// The first-load page: on the catalogue's first notice it marks the catalogue
// loaded in the registry and hands over, emptying the handler lists of the
// repositories it watched.
class FirstLoadPage : public RecordingChangeHandler {
public:
    // Every notice is recorded through the base class, but only the first one whose sender is the
    // payment-service repository triggers the handover. Notices from the loan or deposit
    // repositories, and any later catalogue notice, are only recorded.
    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override {
        RecordingChangeHandler::onChangeCompleted(sender, args);
        if (sender != OMPaymentServiceRepository::Current() || handedOver) return;
        CERegistry::Current()->setRegistryKeyValue(kv::Value(true), "Repository.PaymentService.Checked");
        // The flag is set before the lists are emptied, so a later catalogue notice that still
        // reaches this page stops at the guard above.
        handedOver = true;
        OMDepositRepository::Current()->removeChangeEventHandlers();
        OMCardRepository::Current()->removeChangeEventHandlers();
        OMLoanRepository::Current()->removeChangeEventHandlers();
        OMPaymentServiceRepository::Current()->removeChangeEventHandlers();
    }
    bool handedOver = false;
};

class ServicePaymentTest : public TwoPhaseFixture {
protected:
    static constexpr const char* kMobile = "09121234567";

    void SetUp() override {
        TwoPhaseFixture::SetUp();
        loadAccounts();
        auto handler = std::make_shared<RecordingChangeHandler>();
        OMPaymentServiceRepository::Current()->changeWithVerb("", {}, handler);
        // The catalogue refresh sends more than one notice. Waiting for at least two notices and a
        // settled loop, and then requiring the last one to be a completion, means the profiles
        // that topUp reads are stored before any test body runs.
        ASSERT_TRUE(runUntil([&] { return handler->heard.size() > 1 && settle(); }));
        ASSERT_TRUE(handler->last().completed);
    }
    // The item "Top-up of your choice" with the mobile number and amount typed.
    OMPaymentProfilePtr topUp(const std::string& mobile, const std::string& amount) {
        auto profile = OMPaymentProfileRepository::Current()->getBySign("Top-up of your choice");
        // EXPECT is used rather than ASSERT because gtest's fatal assertions return void and
        // cannot appear in a function that returns a value.
        EXPECT_TRUE(profile);
        auto elements = profile->PaymentElements();
        EXPECT_EQ(elements.size(), 2u);
        // The profile holds two elements: the first takes the mobile number and the second the
        // amount.
        elements[0]->setValue(mobile);
        elements[1]->setValue(amount);
        return profile;
    }
    bool heard(size_t n) {
        // The count is cumulative over the shared listener. A preview adds two events (started,
        // then completed or exception) and a confirm adds two more, which is why tests wait for 2,
        // then 4, then 6.
        return runUntil([&] { return listener->events.size() >= n; }) && settle();
    }
    std::vector<std::string> argumentsOf(const std::string& word) const {
        // The last matching command is used. Its first three words are dropped and ownArguments
        // keeps the command's own arguments; the result is empty when no such command was sent.
        auto c = commandsWith(word);
        if (c.empty()) return {};
        return sim::Dispatcher::ownArguments(
            std::vector<std::string>(c.back().words.begin() + 3, c.back().words.end()));
    }

    // One listener serves every payment in a test, so its events and errors pile up across them.
    std::shared_ptr<PaymentListener> listener = std::make_shared<PaymentListener>();
};

TEST_F(ServicePaymentTest, APaymentStoresItsRecordThenItsReceiptThenItsLines) {
    log_.clear();
    auto profile = topUp(kMobile, "50000");
    auto paying = sentinelCard();
    auto other = card("9992107122334455", "4321", "890", "0409");
    ASSERT_TRUE(paying && other);
    ASSERT_FALSE(paying->IsAccessible());
    auto p = OMPayment::initWithPaymentProfile(profile, listener);
    // Both the confirm called from inside the commandCompleted callback and the second execute
    // made while the first is in flight leave no trace: only two events arrive, the card stays the
    // first one and no PAYMENT command is sent.
    listener->onEvent = [&](const std::string& event) {
        if (event == "commandCompleted") p->confirm();
    };
    p->execute(paying);
    p->execute(other);
    ASSERT_TRUE(heard(2));
    listener->onEvent = nullptr;
    EXPECT_EQ(listener->events, (std::vector<std::string>{"commandStarted", "commandCompleted"}));
    EXPECT_EQ(p->Card(), paying);
    EXPECT_EQ(p->Amount(), kv::Decimal(50000));
    // The preview's arguments are compared word for word: the item's id, then the name and value
    // of each element, then "null" placeholders.
    EXPECT_EQ(argumentsOf("PAYMENTPREVIEW"),
              (std::vector<std::string>{"1112", "MobileNo", kMobile, "Amount", "50000", "null", "null", "null", "null",
                                        "null", "null"}));
    EXPECT_EQ(commandsWith("PAYMENTPREVIEW").size(), 1u);
    EXPECT_TRUE(commandsWith("PAYMENT").empty());
    // Accessible only once the payment is answered.
    EXPECT_FALSE(paying->IsAccessible());

    p->confirm();
    ASSERT_TRUE(heard(4));
    EXPECT_EQ(listener->events,
              (std::vector<std::string>{"commandStarted", "commandCompleted", "confirmStarted", "confirmCompleted"}));
    const auto sent = argumentsOf("PAYMENT");
    ASSERT_EQ(sent.size(), 15u);
    // Positions 4 to 8 of the payment's 15 arguments repeat the item id and the element pairs that
    // the preview sent.
    EXPECT_EQ(std::vector<std::string>(sent.begin() + 4, sent.begin() + 9),
              (std::vector<std::string>{"1112", "MobileNo", kMobile, "Amount", "50000"}));
    EXPECT_TRUE(paying->IsAccessible());
    const std::string reference = std::to_string(kFirstReference);
    EXPECT_EQ(p->RequestTag(), reference);

    // The record first, then the receipt that points at it, then its lines in
    // answer order. The record names the item as one of unknown outcome does.
    EXPECT_EQ(peek().rows("SELECT _id, type, sourceid, targetid, targettag, amount, referralnumber FROM transactions"),
              (std::vector<std::vector<std::string>>{
                  {"1", "9", std::to_string(paying->Id()), "0", "Top-up of your choice", "50000.0", reference}}));
    // The receipt row points at transaction row 1 and copies the item's server-side id and English
    // name.
    EXPECT_EQ(peek().rows("SELECT _id, paymentprofileid, transactionid, paymentserversideid, paymentenglishname "
                          "FROM shopingprofiles"),
              (std::vector<std::vector<std::string>>{
                  {"1", std::to_string(profile->Id()), "1", "1112", "Top-up of your choice"}}));
    // Both lines belong to receipt 1 and are stored in element order: mobile number first, then
    // amount.
    EXPECT_EQ(peek().rows("SELECT shopingprofileid, value FROM shopingelements ORDER BY _id"),
              (std::vector<std::vector<std::string>>{{"1", kMobile}, {"1", "50000"}}));
    auto receipt = p->ShopingProfile();
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->Transaction()->ReferralNumber(), reference);
    ASSERT_EQ(receipt->ShopingElements().size(), 2u);
    EXPECT_EQ(receipt->ShopingElements()[0]->Title(), profile->PaymentElements()[0]->PersianName());
    // The log was cleared at the start of this test, so none of the sentinel card's secrets were
    // logged anywhere in the flow.
    for (const auto& secret : Sentinels::all()) EXPECT_FALSE(log_.contains(secret)) << secret;

    // After a restart the receipt loads with its item, its record and its lines.
    OMRepository::freeCurrentRepositories();
    auto loaded = OMShopingProfileRepository::Current()->getBySign("Top-up of your choice");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->PaymentProfile()->Id(), profile->Id());
    // This compares object identity: the reloaded receipt's profile is the same object the profile
    // repository hands out for that id.
    EXPECT_EQ(loaded->PaymentProfile(), OMPaymentProfileRepository::Current()->getById(profile->Id()));
    ASSERT_TRUE(loaded->Transaction());
    EXPECT_EQ(loaded->Transaction()->Type(), TransactionType::PaymentShop);
    EXPECT_EQ(loaded->Transaction()->ReferralNumber(), reference);
    EXPECT_EQ(loaded->Transaction()->Amount(), kv::Decimal(50000));
    ASSERT_TRUE(loaded->Transaction()->Source());
    EXPECT_EQ(std::static_pointer_cast<OMCard>(loaded->Transaction()->Source())->Number(), Sentinels::CardNumber);
    std::vector<std::string> values;
    for (const auto& line : loaded->ShopingElements()) values.push_back(line->Value());
    EXPECT_EQ(values, (std::vector<std::string>{kMobile, "50000"}));
    // Line values cannot be used as signs for lookup; searching by the mobile number finds
    // nothing.
    EXPECT_EQ(OMShopingElementRepository::Current()->getBySign(kMobile), nullptr);
}

TEST_F(ServicePaymentTest, AnOldReceiptKeepsItsServicesNameAfterANewCatalogue) {
    auto p = OMPayment::initWithPaymentProfile(topUp(kMobile, "70000"), listener);
    p->execute(sentinelCard());
    ASSERT_TRUE(heard(2));
    p->confirm();
    ASSERT_TRUE(heard(4));
    ASSERT_EQ(listener->events.back(), "confirmCompleted");

    // A catalogue that no longer holds the item.
    auto group = std::make_shared<DOPaymentService>();
    group->setId(kv::Value("5"));
    group->setTitle(kv::Value("بیمه"));
    group->setForeignTitle(kv::Value("Insurance"));
    auto detail = std::make_shared<DOPaymentDetail>();
    detail->setId(kv::Value("5001"));
    detail->setForeignTitle(kv::Value("Car insurance"));
    group->setPayments({detail});
    // The catalogue answer is replaced by a single group that holds only "Car insurance", so the
    // paid item is gone from the new catalogue.
    dispatcher_.setAnswer("PAYMENTSERVICES", 0, [group](sim::CommandContext&) {
        DOPaymentServices answer;
        answer.setSuccess(true);
        answer.setPaymentServices({group});
        return sim::Dispatcher::answerWith(answer);
    });
    auto handler = std::make_shared<RecordingChangeHandler>();
    OMPaymentServiceRepository::Current()->changeWithVerb("", {}, handler);
    ASSERT_TRUE(runUntil([&] { return handler->heard.size() == 2 && settle(); }));

    OMRepository::freeCurrentRepositories();
    // The receipt paid above is the only one, so the lead item is that receipt.
    auto gone = OMShopingProfileRepository::Current()->leadItem();
    ASSERT_TRUE(gone->PaymentProfile());
    EXPECT_EQ(gone->PaymentProfile()->EnglishName(), "Top-up of your choice");
    EXPECT_EQ(gone->PaymentProfile()->ServerSideId(), "1112");
    EXPECT_NE(gone->PaymentProfile()->PersianName(), "");

    // A row id that names another item now (a table emptied and numbered
    // anew): the receipt still shows its own item.
    const int32_t carInsurance = OMPaymentProfileRepository::Current()->getBySign("Car insurance")->Id();
    // Every receipt row now points at the "Car insurance" profile's id.
    execute("UPDATE shopingprofiles SET paymentprofileid = " + std::to_string(carInsurance));
    OMRepository::freeCurrentRepositories();
    auto other = OMShopingProfileRepository::Current()->leadItem();
    ASSERT_TRUE(other->PaymentProfile());
    EXPECT_EQ(other->PaymentProfile()->EnglishName(), "Top-up of your choice");
    // After reload the receipt does not follow the changed row id: its profile is still the top-up
    // item.
    EXPECT_NE(other->PaymentProfile()->Id(), carInsurance);
    EXPECT_TRUE(OMShopingProfileRepository::Current()->getBySign("Top-up of your choice"));
    EXPECT_FALSE(OMShopingProfileRepository::Current()->getBySign("Car insurance"));
}

TEST_F(ServicePaymentTest, ARefusalOfEitherPhaseReachesItsExceptionCallbackAndStoresNothing) {
    // The preview: a mobile number too short for the item.
    auto card = sentinelCard();
    // "0912" is the short number; the preview answer refuses it with payment_invalidParameters.
    auto first = OMPayment::initWithPaymentProfile(topUp("0912", "50000"), listener);
    first->execute(card);
    ASSERT_TRUE(heard(2));
    EXPECT_EQ(listener->events, (std::vector<std::string>{"commandStarted", "commandException"}));
    EXPECT_EQ(listener->errors.back()->reason(), "payment_invalidParameters");
    EXPECT_FALSE(first->isExchangeInProgress());

    // The payment: the card's security data is wrong.
    auto wrong = this->card(Sentinels::CardNumber, "0000", Sentinels::CardCvv, Sentinels::CardExpiry);
    auto p = OMPayment::initWithPaymentProfile(topUp(kMobile, "50000"), listener);
    p->execute(wrong);
    ASSERT_TRUE(heard(4));
    p->confirm();
    ASSERT_TRUE(heard(6));
    EXPECT_EQ(listener->events.back(), "confirmException");
    // The refused confirm reaches confirmException under the name SessionExpiredOnRequest, and the
    // card stays inaccessible.
    EXPECT_EQ(listener->errors.back()->name(), "SessionExpiredOnRequest");
    EXPECT_FALSE(wrong->IsAccessible());
    EXPECT_FALSE(p->ShopingProfile());
    // Neither refusal stores anything: all three tables stay empty.
    for (const char* table : {"transactions", "shopingprofiles", "shopingelements"}) {
        EXPECT_EQ(peek().scalar(std::string("SELECT COUNT(*) FROM ") + table), "0") << table;
    }
}

TEST_F(ServicePaymentTest, AConfirmBeforeAnAnsweredPreviewIsRefused) {
    log_.clear();
    auto p = OMPayment::initWithPaymentProfile(topUp(kMobile, "50000"), listener);
    // A confirm with no preview at all is only logged and starts no exchange.
    p->confirm();
    EXPECT_TRUE(log_.contains("ERROR: InvalidOperationException confirm before an answered execute"));
    EXPECT_FALSE(p->isExchangeInProgress());
    p->execute(sentinelCard());
    // A confirm made right after execute, before the preview has been answered, is also refused:
    // only the preview's two events arrive and no PAYMENT command is sent.
    p->confirm();
    ASSERT_TRUE(heard(2));
    EXPECT_EQ(listener->events, (std::vector<std::string>{"commandStarted", "commandCompleted"}));
    EXPECT_TRUE(commandsWith("PAYMENT").empty());
}

TEST_F(ServicePaymentTest, AnAnswerWithoutParametersGivesAReceiptWithoutLines) {
    // The PAYMENT answer carries a reference number but no parameters.
    dispatcher_.setAnswer("PAYMENT", 15, [](sim::CommandContext&) {
        DOPaymentParameters answer;
        answer.setSuccess(true);
        answer.setReferenceNum(kv::Value("R-77"));
        return sim::Dispatcher::answerWith(answer);
    });
    auto p = OMPayment::initWithPaymentProfile(topUp(kMobile, "50000"), listener);
    p->execute(sentinelCard());
    ASSERT_TRUE(heard(2));
    p->confirm();
    ASSERT_TRUE(heard(4));
    ASSERT_TRUE(p->ShopingProfile());
    // A receipt is still made, with no lines, and its record takes the answer's reference number.
    EXPECT_TRUE(p->ShopingProfile()->ShopingElements().empty());
    EXPECT_EQ(p->ShopingProfile()->Transaction()->ReferralNumber(), "R-77");
    EXPECT_EQ(peek().scalar("SELECT COUNT(*) FROM shopingprofiles"), "1");
}

TEST_F(ServicePaymentTest, TheFirstLoadPageHandsOverOnTheFirstNoticeAndTheRebuildGoesOn) {
    auto page = std::make_shared<FirstLoadPage>();
    // The page watches the loan and deposit repositories and is also the catalogue refresh's own
    // handler.
    OMLoanRepository::Current()->includeChangeEventHandler(page);
    OMDepositRepository::Current()->includeChangeEventHandler(page);
    OMPaymentServiceRepository::Current()->changeWithVerb("", {}, page);
    ASSERT_TRUE(runUntil([&] { return page->handedOver && settle(); }));
    // The handover empties the handler lists, so the page hears only the first catalogue notice,
    // which carries one item.
    EXPECT_EQ(page->heard.size(), 1u);
    EXPECT_EQ(page->last().completed->ChangedItems().size(), 1u);
    EXPECT_TRUE(CERegistry::Current()->isSwitchOn("Repository.PaymentService.Checked", false));
    EXPECT_EQ(OMPaymentServiceRepository::Current()->changeEventHandlerCount(), 0u);
    EXPECT_EQ(OMLoanRepository::Current()->changeEventHandlerCount(), 0u);
    // The rebuild keeps going without any handler: eight services and eight profiles are stored,
    // and the repository finishes its change.
    EXPECT_EQ(peek().scalar("SELECT COUNT(*) FROM paymentservices"), "8");
    EXPECT_EQ(peek().scalar("SELECT COUNT(*) FROM paymentprofiles"), "8");
    EXPECT_FALSE(OMPaymentServiceRepository::Current()->isChangeInProgress());
}

}  // namespace
}  // namespace kvtest
