/*
 * Tests OMCurrencyRepository over the seeded currencys table: loading eight rows in table order,
 * lookup by sign or id, text forms that depend on the ApplicationLanguage user default and a
 * Locale argument, saving the preferred flag with a change event, and reloading after free. Reads
 * made through peek check what actually reached the table.
 */
#include "platform/foundation/UserDefaults.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "tests/core/objectmodel/ObjectModelFixture.h"

namespace kvtest {
namespace {

class CurrencyTest : public ObjectModelStoreTest {};

TEST_F(CurrencyTest, LoadsTheSeedInTableOrderAndFindsTheHomeCurrencyBySign) {
    auto repository = OMCurrencyRepository::Current();
    ASSERT_EQ(repository->count(), 8u);
    auto irr = repository->getBySign("IRR");
    ASSERT_TRUE(irr);
    EXPECT_EQ(irr->Code(), "IRR");
    EXPECT_EQ(irr->Name(), "Iranian Rial");
    EXPECT_EQ(irr->Description(), "ریال ایران");
    EXPECT_TRUE(irr->isPersisted());
    EXPECT_TRUE(irr->IsSupported());
    // Compares pointers, so both lookups return the one cached instance.
    EXPECT_EQ(repository->getById(irr->Id()), irr);
    EXPECT_EQ(repository->getBySign("US Dollar")->Code(), "USD");  // by Name
    EXPECT_EQ(repository->getBySign("XYZ"), nullptr);
    // Id 0 matches no persisted row.
    EXPECT_EQ(repository->getById(0), nullptr);
    EXPECT_EQ(repository->items().front()->Code(), "IRR");
}

TEST_F(CurrencyTest, SignLooksAtEachCurrencyInTableOrderNameBeforeCode) {
    auto repository = OMCurrencyRepository::Current();
    // The first row now carries the name "USD": it wins over the row whose code is USD.
    repository->getBySign("IRR")->setName("USD");
    EXPECT_EQ(repository->getBySign("USD")->Code(), "IRR");
    // No nil-or-empty rule: "" matches nothing only because no field is empty.
    EXPECT_EQ(repository->getBySign(""), nullptr);
}

TEST_F(CurrencyTest, TextFormsFollowTheLanguageAndTheLocaleArgument) {
    auto irr = OMCurrencyRepository::Current()->getBySign("IRR");
    // With "fa" asString gives the Description, with "en" it gives the Name, and toString gives
    // the Code.
    kv::UserDefaults::Current().setObject("ApplicationLanguage", "fa");
    EXPECT_EQ(irr->asString(), "ریال ایران");
    EXPECT_EQ(irr->asStringWithArgs(kv::Value()), "ریال ایران");
    kv::UserDefaults::Current().setObject("ApplicationLanguage", "en");
    EXPECT_EQ(irr->asString(), "Iranian Rial");
    EXPECT_EQ(irr->toString(), "IRR");

    struct Case {
        kv::Value args;
        std::string expected;
    };
    // Locale Persian gives the Description, English or an empty dictionary gives the Code, and a
    // none Value falls back to the language form, here English, giving the Name.
    const Case cases[] = {
        {kv::Dictionary{{"Locale", "Persian"}}, "ریال ایران"},
        {kv::Dictionary{{"Locale", "English"}}, "IRR"},
        {kv::Dictionary{}, "IRR"},
        {kv::Value(), "Iranian Rial"},
    };
    for (const auto& c : cases) EXPECT_EQ(irr->asStringWithArgs(c.args), c.expected) << c.args.toString();
}

TEST_F(CurrencyTest, PreferredChoiceIsSavedTellsTheRepositoryAndSurvivesFree) {
    auto repository = OMCurrencyRepository::Current();
    auto handler = std::make_shared<RecordingChangeHandler>();
    repository->includeChangeEventHandler(handler);
    std::vector<std::string> before;
    for (auto& c : repository->getPreferredCurrencys()) before.push_back(c->Code());
    EXPECT_EQ(before, (std::vector<std::string>{"USD", "EUR"}));

    auto gbp = repository->getBySign("GBP");
    gbp->setPreferred(true);
    // The supported flag has no column, so this change is lost on reload while ispreferred is
    // saved.
    gbp->setSupported(false);
    gbp->saveChanges();
    // saveChanges raises exactly one Changed event, listing gbp and sent by the repository.
    ASSERT_EQ(handler->heard.size(), 1u);
    ASSERT_TRUE(handler->last().completed);
    EXPECT_EQ(handler->last().completed->ChangeType(), DTChangeTypeChanged);
    ASSERT_EQ(handler->last().completed->ChangedItems().size(), 1u);
    EXPECT_EQ(handler->last().completed->ChangedItems()[0], gbp);
    EXPECT_EQ(handler->last().sender, repository);

    // free empties the instance and clears Current; the next Current is a new object with no
    // handlers, loaded again from the table.
    repository->free();
    EXPECT_FALSE(OMCurrencyRepository::hasCurrent());
    EXPECT_EQ(repository->count(), 0u);
    auto reloaded = OMCurrencyRepository::Current();
    EXPECT_NE(reloaded, repository);
    EXPECT_EQ(reloaded->changeEventHandlerCount(), 0u);
    std::vector<std::string> after;
    for (auto& c : reloaded->getPreferredCurrencys()) after.push_back(c->Code());
    EXPECT_EQ(after, (std::vector<std::string>{"USD", "EUR", "GBP"}));
    EXPECT_TRUE(reloaded->getBySign("GBP")->IsSupported());
    EXPECT_EQ(peek().scalar("SELECT ispreferred FROM currencys WHERE code='GBP'"), "1");
}

TEST_F(CurrencyTest, ExposesEveryPropertyByNameAndItsColumnsInTableOrder) {
    auto usd = OMCurrencyRepository::Current()->getBySign("USD");
    // There is no column for IsSupported, which is why it does not survive a reload.
    EXPECT_EQ(usd->getColumnNames(), (std::vector<std::string>{"_id", "name", "code", "description", "ispreferred"}));
    EXPECT_EQ(usd->valueForKey("Id"), kv::Value(usd->Id()));
    EXPECT_EQ(usd->valueForKey("Name"), kv::Value("US Dollar"));
    EXPECT_EQ(usd->valueForKey("Code"), kv::Value("USD"));
    EXPECT_EQ(usd->valueForKey("Description"), kv::Value("دلار آمریکا"));
    EXPECT_EQ(usd->valueForKey("IsPreferred"), kv::Value(true));
    EXPECT_EQ(usd->valueForKey("IsSupported"), kv::Value(true));
    // Unknown or empty keys return a none Value rather than failing.
    EXPECT_TRUE(usd->valueForKey("Rate").isNone());
    EXPECT_TRUE(usd->valueForKey("").isNone());
    auto values = usd->getContentValues();
    // Content values leave out _id, which leaves the four remaining columns.
    EXPECT_EQ(values.size(), 4u);
    EXPECT_EQ(values.count("_id"), 0u);
    EXPECT_EQ(values["ispreferred"], kv::Value(true));
}

}  // namespace
}  // namespace kvtest
