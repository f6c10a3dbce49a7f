/*
 * Tests of cards. The list fetch merges cards by number. The card's "balance" verb sends the typed
 * PIN, CVV and expiry and, on success, marks the card accessible and stores its balance. Those
 * secrets live only in memory and never reach the table or a log line. storedCard inserts and
 * saves a card through the repository, typeSecrets sets the three secrets, and balance runs the
 * verb and waits. Sent commands are checked by name ("lc", "cb") and the table through peek().
 */
#include <sqlite3.h>

#include "j2c/DataObjects/DOCardBalance.h"
#include "j2c/DataObjects/DOCards.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "tests/core/objectmodel/ObjectModelFixture.h"

namespace kvtest {
namespace {

// kCard is the number the unscripted list answer carries, as the first test shows; kSecondCard is
// stored by the test itself.
const std::string kCard = "9997998234567890";
const std::string kSecondCard = "9992107122334455";

class CardTest : public ObjectModelFixture {
protected:
    std::shared_ptr<RecordingChangeHandler> fetchList() {
        auto handler = std::make_shared<RecordingChangeHandler>();
        // The verb text is not a list verb; this test passes "whatever" and still sees one "lc"
        // command and an Added event.
        OMCardRepository::Current()->changeWithVerb("whatever", {}, handler);
        EXPECT_TRUE(waitFor(handler));
        return handler;
    }
    // Ownership defaults to own. The returned card is the repository's stored instance, which
    // later lookups return by identity.
    OMCardPtr storedCard(const std::string& number, int32_t ownership = AccountOwnershipOwn) {
        return OMCardRepository::Current()->addAndSaveChangesAndNotifyChanges(
            OMCard::newWithNumberAndOwnership(number, ownership), true, false);
    }
    static void typeSecrets(const OMCardPtr& card, const std::string& pin, const std::string& cvv,
                            const std::string& expiry) {
        card->setPIN(pin);
        card->setCVV(cvv);
        card->setExpiresAt(expiry);
    }
    std::shared_ptr<RecordingChangeHandler> balance(const OMCardPtr& card) {
        auto handler = std::make_shared<RecordingChangeHandler>();
        card->changeWithVerb("balance", {}, handler);
        EXPECT_TRUE(waitFor(handler));
        return handler;
    }
};

TEST_F(CardTest, ListIsMergedByNumberWithTheHomeCurrencyAndARemovedCardComesBack) {
    auto removed = storedCard(kSecondCard);
    removed->setRemoved(true);
    // The card is stored as removed before the list is fetched.
    removed->saveChangesAvecNotifyEntityObservers(false, false);

    auto handler = fetchList();
    auto event = handler->last().completed;
    ASSERT_TRUE(event);
    EXPECT_EQ(event->ChangeType(), DTChangeTypeAdded);
    EXPECT_EQ(event->Verb(), "");
    ASSERT_EQ(event->ChangedItems().size(), 1u);
    auto card = std::static_pointer_cast<OMCard>(event->ChangedItems()[0]);
    EXPECT_EQ(card->Number(), kCard);
    EXPECT_EQ(card->Currency()->Code(), "IRR");
    EXPECT_EQ(card->CardType(), 1);
    EXPECT_EQ(card->Ownership(), AccountOwnershipOwn);
    EXPECT_TRUE(card->isPersisted());
    // The fetch cleared the removed flag in memory, and the table shows both cards at isremoved 0,
    // in insertion order.
    EXPECT_FALSE(removed->IsRemoved());
    EXPECT_EQ(peek().scalar("SELECT group_concat(number || ':' || isremoved, ' ') FROM cards"),
              kSecondCard + ":0 " + kCard + ":0");
    EXPECT_FALSE(OMCardRepository::Current()->isChangeInProgress());
    EXPECT_EQ(commandsWith("lc").size(), 1u);
}

TEST_F(CardTest, BalanceWithTheTypedSecretsMakesTheCardAccessibleAndStoresIt) {
    auto card = storedCard(kCard);
    typeSecrets(card, "1234", "567", "0512");
    auto repositoryHandler = std::make_shared<RecordingChangeHandler>();
    // A handler registered on the repository hears nothing from a card's balance: the event goes
    // only to the handler passed to the card.
    OMCardRepository::Current()->includeChangeEventHandler(repositoryHandler);

    auto handler = balance(card);
    ASSERT_TRUE(handler->last().completed);
    EXPECT_EQ(handler->last().completed->Verb(), "balance");
    EXPECT_EQ(handler->last().completed->ChangeType(), DTChangeTypeChanged);
    EXPECT_TRUE(repositoryHandler->heard.empty());
    EXPECT_TRUE(card->IsAccessible());
    // The unscripted balance answer gives 12500000, stored as the real "12500000.0".
    EXPECT_EQ(card->NetDeposited(), kv::Decimal(12500000));
    EXPECT_EQ(peek().scalar("SELECT netdeposited FROM cards"), "12500000.0");
    auto sent = commandsWith("cb");
    ASSERT_EQ(sent.size(), 1u);
    // Words 3 to 6 of the "cb" command carry PIN, card number, CVV and expiry, in that order.
    EXPECT_EQ(std::vector<std::string>(sent[0].words.begin() + 3, sent[0].words.begin() + 7),
              (std::vector<std::string>{"1234", kCard, "567", "0512"}));
}

TEST_F(CardTest, RejectedSecretsLeaveTheCardAsItWas) {
    auto card = storedCard(kCard);
    // The simulated bank refuses PIN "0000". The failure reports Unspecified, and the card stays
    // inaccessible, with a null balance and no change in progress.
    typeSecrets(card, "0000", "567", "0512");
    auto handler = balance(card);
    ASSERT_TRUE(handler->last().failed);
    EXPECT_EQ(handler->last().failed->Verb(), "balance");
    EXPECT_EQ(handler->last().failed->ChangeType(), DTChangeTypeUnspecified);
    EXPECT_FALSE(card->IsAccessible());
    EXPECT_TRUE(DecimalExtender::isNull(card->NetDeposited()));
    EXPECT_FALSE(card->isChangeInProgress());
}

TEST_F(CardTest, SecretsLiveInMemoryOnlyAndAreWipedWhenTheCardIsMadeInaccessible) {
    auto card = storedCard(kCard);
    typeSecrets(card, "1234", "567", "0512");
    balance(card);
    ASSERT_TRUE(card->IsAccessible());
    // getContentValues is what gets written to the table: no column of an accessible card holds
    // the PIN or the CVV.
    for (const auto& column : card->getContentValues()) {
        EXPECT_NE(column.second, kv::Value("1234")) << column.first;
        EXPECT_NE(column.second, kv::Value("567")) << column.first;
    }

    // Loaded from the table: nothing secret, not accessible, PAN the number.
    OMCardRepository::Current()->free();
    EXPECT_EQ(card->PIN(), "");  // free wiped the card still held here
    EXPECT_FALSE(card->IsAccessible());
    auto loaded = OMCardRepository::Current()->getBySign(kCard);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->IsAccessible());
    EXPECT_EQ(loaded->PIN(), "");
    EXPECT_EQ(loaded->CVV(), "");
    EXPECT_EQ(loaded->ExpiresAt(), "");
    // A card loaded from the table has empty secrets, and its PAN is its number.
    EXPECT_EQ(loaded->PAN(), kCard);

    typeSecrets(loaded, "1234", "567", "0512");
    loaded->setAccessible(true);
    // resetAccessibility clears the flag and wipes all three secrets; setAccessible(false) below
    // wipes them as well.
    OMCardRepository::Current()->resetAccessibility();
    EXPECT_FALSE(loaded->IsAccessible());
    EXPECT_EQ(loaded->PIN() + loaded->CVV() + loaded->ExpiresAt(), "");

    typeSecrets(loaded, "1234", "567", "0512");
    loaded->setAccessible(false);
    EXPECT_EQ(loaded->PIN() + loaded->CVV() + loaded->ExpiresAt(), "");
}

TEST_F(CardTest, ExpiryKeepsOnlyFourCharacters) {
    auto card = OMCard::newWithNumberAndOwnership(kCard, AccountOwnershipTarget);
    card->setExpiresAt("0512");
    // Values not four characters long are ignored, leaving "0512": three, five and zero
    // characters, and five multi-byte digits.
    for (const char* text : {"051", "05122", "", "۰۵۱۲۳"}) {
        card->setExpiresAt(text);
        EXPECT_EQ(card->ExpiresAt(), "0512") << text;
    }
    // Length counts characters, not bytes, so four two-byte digits are kept.
    card->setExpiresAt("۰۵۱۲");  // four characters, whatever their bytes
    EXPECT_EQ(card->ExpiresAt(), "۰۵۱۲");
}

TEST_F(CardTest, NoLogLineCarriesASecretOrAFullCardNumber) {
    const std::string pin = "9137", cvv = "482", expiry = "0713";
    auto card = storedCard(kCard);
    auto handler = std::make_shared<RecordingChangeHandler>();

    // Success, with the bank taking the sentinel secrets.
    dispatcher_.setAnswer("cb", 4, [](sim::CommandContext&) {
        DOCardBalance answer;
        answer.setSuccess(true);
        answer.setBalance(1000.0);
        answer.setAvailableBalance(900.0);
        return sim::Dispatcher::answerWith(answer);
    });
    typeSecrets(card, pin, cvv, expiry);
    card->changeWithVerb("balance", {}, handler);
    // waitFor(handler, n) waits until n events have been heard in total; counts add up across
    // runs, hence 1, 3 and before + 1.
    ASSERT_TRUE(waitFor(handler, 1));
    // A handler that raises: the guarded path logs the error.
    handler->onHeard = [&] {
        // The second event in total, the first of the second run, throws from the handler; the
        // guarded path logs it as "ERROR: ScreenFault boom".
        if (handler->heard.size() == 2) throw kv::Exception("ScreenFault", "boom");
    };
    card->changeWithVerb("balance", {}, handler);
    ASSERT_TRUE(waitFor(handler, 3));
    handler->onHeard = nullptr;
    // Refusal, dropped connection and an undecodable answer.
    for (auto fault : {sim::Fault::serverError("card_invalidPin", "cb"), sim::Fault::dropConnection("cb"),
                       sim::Fault::malformed("%%%", "cb")}) {
        dispatcher_.scriptFault(fault);
        const size_t before = handler->heard.size();
        card->changeWithVerb("balance", {}, handler);
        ASSERT_TRUE(waitFor(handler, before + 1));
        ASSERT_TRUE(handler->last().failed);
    }
    // The list, and the table failures of adding and removing.
    fetchList();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DTDataContext::Current()->databasePath().c_str(), &db), SQLITE_OK);
        // Every insert into cards is now refused. add returns null and remove returns false, and
        // each failure is logged with the masked number.
        sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE INSERT ON cards BEGIN SELECT RAISE(ABORT, 'no'); END;", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
    }
    EXPECT_EQ(OMCardRepository::Current()->add(OMCard::newWithNumberAndOwnership("9999867033445566", 3)), nullptr);
    EXPECT_FALSE(OMCardRepository::Current()->remove(OMCard::newWithNumberAndOwnership("9999861033445577", 3)));
    EXPECT_TRUE(log_.contains("ERROR: failure to add and insert item : 999986******5566"));
    EXPECT_TRUE(log_.contains("ERROR: failure to remove and delete item : 999986******5577"));
    EXPECT_TRUE(log_.contains("ERROR: ScreenFault boom"));

    // Every log line is checked for the secrets, both card numbers of the tests and the two
    // numbers just refused; only masked forms may appear.
    for (const auto& line : log_.lines()) {
        for (const auto& secret :
             std::vector<std::string>{pin, cvv, expiry, kCard, kSecondCard, "9999867033445566", "9999861033445577"}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

TEST_F(CardTest, MaskedNumberShowsTheFirstSixAndLastFour) {
    // Numbers of 12 characters or more show their first six and last four around stars, e.g.
    // "999799" + "**" + "3456". The 11-character number is all stars, and an empty one stays
    // empty. The 16 two-byte digits give 32 stars, one per byte.
    const std::pair<std::string, std::string> cases[] = {
        {"9997998234567890", "999799******7890"},
        {"999799123456", "999799**3456"},
        {"99979912345", "***********"},
        {"", ""},
        {"۹۹۹۷۹۹۸۲۳۴۵۶۷۸۹۰", std::string(32, '*')},
    };
    for (const auto& [number, masked] : cases) EXPECT_EQ(OMCard::maskedNumber(number), masked) << number;
}

TEST_F(CardTest, PickListsLookupsAndProperties) {
    auto repository = OMCardRepository::Current();
    auto own = storedCard("1111", AccountOwnershipOwn);
    auto typed = storedCard("2222", AccountOwnershipTarget);
    auto ownAdded = storedCard("3333", AccountOwnershipOwnAdded);
    auto others = storedCard("4444", AccountOwnershipOtherAdded);
    auto hidden = storedCard("5555", AccountOwnershipOwn);
    hidden->setRemoved(true);
    // Setting a name supplies the Label shown in the pick lists below.
    ownAdded->setName("salary");

    auto titles = [](const std::vector<CETitleValuePtr>& items) {
        std::vector<std::string> out;
        for (auto& i : items) out.push_back(i->Title() + "/" + i->Label());
        return out;
    };
    // As source, only own and own-added cards are listed; the removed own card 5555 is left out.
    // Title is the number and Label the name.
    EXPECT_EQ(titles(repository->getAsSource()), (std::vector<std::string>{"1111/", "3333/salary"}));
    // As target, the typed and others' cards join the source ones; the removed card is still
    // absent.
    EXPECT_EQ(titles(repository->getAsTarget()), (std::vector<std::string>{"1111/", "2222/", "3333/salary", "4444/"}));
    // By Number only: a name never captures a typed number.
    EXPECT_EQ(repository->getBySign("3333"), ownAdded);
    // getBySign matches Number only, finds removed cards too, and returns null for an empty sign.
    EXPECT_EQ(repository->getBySign("salary"), nullptr);
    EXPECT_EQ(repository->getBySign("5555"), hidden);
    EXPECT_EQ(repository->getBySign(""), nullptr);

    auto card = OMCard::newWithNumberAndName(kCard, "mine", 2, AccountOwnershipOwnAdded);
    EXPECT_EQ(card->Currency()->Code(), "IRR");
    // The stored columns include neither PIN, CVV, expiry nor PAN, yet valueForKey below exposes
    // them; a card not yet stored has Id -1.
    EXPECT_EQ(card->getColumnNames(),
              (std::vector<std::string>{"_id", "number", "name", "currencyid", "type", "withdrawable", "netdeposited",
                                        "updatedat", "isactive", "isremoved", "ownership", "ispreferred"}));
    card->setPIN("1234");
    const std::pair<std::string, kv::Value> cases[] = {
        {"Id", -1},
        {"Number", kCard},
        {"Name", "mine"},
        {"CardType", 2},
        {"IsActive", true},
        {"IsRemoved", false},
        {"Ownership", 2},
        {"IsPreferred", false},
        {"PAN", kCard},
        {"PIN", "1234"},
        {"CVV", ""},
        {"ExpiresAt", ""},
        {"IsAccessible", false},
        {"UpdatedAt", card->UpdatedAt()},
    };
    for (const auto& [key, value] : cases) EXPECT_EQ(card->valueForKey(key), value) << key;
    EXPECT_EQ(card->valueForKey("Currency").objectAs<OMCurrency>(), card->Currency());
    EXPECT_TRUE(DecimalExtender::isNull(card->valueForKey("Withdrawable")));
    EXPECT_TRUE(DecimalExtender::isNull(card->valueForKey("NetDeposited")));
    // An unknown key gives a none value; unset decimals read as null.
    EXPECT_TRUE(card->valueForKey("CVV2").isNone());
    EXPECT_EQ(card->asString(), kCard);
    EXPECT_EQ(card->toString(), kCard);
}

}  // namespace
}  // namespace kvtest
