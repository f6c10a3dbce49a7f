/*
 * Tests the currency-rate fetch path: a CurrencyRatePage refresh sends the "U" command to the
 * simulated dispatcher, the rate repository appends each answered rate to the currencyrates table,
 * and preferred currencies missing from the answer lose their supported flag. The page records
 * completed or failed events, the button state and the rates it shows. Each test waits with
 * runUntil or settle, then checks the sent command words, row counts read through peek, and the
 * repository's lookups. Without answerWith the fixture's default answer is used; the first test
 * shows it gives USD buying at 580000 and selling at 585000, and EUR buying at 630000.
 */
#include "j2c/DataObjects/DOCurrencyRates.h"
#include "src/Core/ObjectModel/OMCurrencyRateRepository.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "tests/core/objectmodel/ObjectModelFixture.h"
#include "tests/core/objectmodel/ScreenStandIns.h"

namespace kvtest {
namespace {

// The cast is unchecked, so every item must be an OMCurrencyRate; a rate without a currency maps
// to "-", which keeps rates of unknown codes visible in the list.
std::vector<std::string> codesOf(const std::vector<kv::ObjectPtr>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) {
        auto rate = std::static_pointer_cast<OMCurrencyRate>(i);
        out.push_back(rate->Currency() ? rate->Currency()->Code() : "-");
    }
    return out;
}

// Widens typed rate pointers to kv::ObjectPtr so one formatter serves both event items and
// repository lists.
std::vector<std::string> codesOf(const std::vector<OMCurrencyRatePtr>& rates) {
    std::vector<kv::ObjectPtr> items(rates.begin(), rates.end());
    return codesOf(items);
}

// Matches a currency by name or code and returns null for an unknown sign, so callers here use
// seeded codes only.
OMCurrencyPtr currency(const std::string& code) { return OMCurrencyRepository::Current()->getBySign(code); }

class CurrencyRatesTest : public ObjectModelFixture {
protected:
    // Waits until the new page has heard exactly one event; on a timeout the EXPECT fails but the
    // page is still returned, so later assertions report what did arrive.
    std::shared_ptr<CurrencyRatePage> refreshed() {
        auto page = std::make_shared<CurrencyRatePage>();
        page->refresh();
        EXPECT_TRUE(runUntil([&] { return page->heard() == 1; }));
        return page;
    }
    // The bank answers the rate word with these (code, buy, sell) rates.
    void answerWith(std::vector<std::tuple<std::string, double, double>> rates) {
        // The rates are captured by value because the answer is built on each command, long after
        // answerWith has returned.
        dispatcher_.setAnswer("U", sim::Arity::any(), [rates](sim::CommandContext&) {
            DOCurrencyRates answer;
            answer.setSuccess(true);
            std::vector<std::shared_ptr<DOCurrencyRate>> list;
            for (const auto& [code, buy, sell] : rates) {
                auto o = std::make_shared<DOCurrencyRate>();
                o->setCode(kv::Value(code));
                o->setBuyPrice(buy);
                o->setSellPrice(sell);
                list.push_back(o);
            }
            answer.setCurrencyRates(list);
            return sim::Dispatcher::answerWith(answer);
        });
    }
    // Reads the table itself, apart from the repository's in-memory items.
    size_t storedRows() const { return std::stoul(peek().scalar("SELECT COUNT(*) FROM currencyrates")); }
};

TEST_F(CurrencyRatesTest, AFetchAsksForThePreferredCurrenciesAndAppendsTheirRates) {
    auto page = refreshed();
    // The seed prefers USD and EUR, asked in that order.
    const auto words = commandsWith("U").back().words;  // a copy: the list is a temporary
    // From word 3 onward the command carries the preferred codes in preference order.
    EXPECT_EQ(std::vector<std::string>(words.begin() + 3, words.begin() + 5), (std::vector<std::string>{"USD", "EUR"}));
    ASSERT_EQ(page->completed.size(), 1u);
    const auto& event = *page->completed[0];
    EXPECT_EQ(event.ChangeType(), DTChangeTypeAdded);
    EXPECT_EQ(event.Verb(), "");
    EXPECT_EQ(codesOf(event.ChangedItems()), (std::vector<std::string>{"USD", "EUR"}));
    EXPECT_EQ(storedRows(), 2u);
    EXPECT_TRUE(page->buttonEnabled);
    ASSERT_EQ(codesOf(page->shown), (std::vector<std::string>{"USD", "EUR"}));
    EXPECT_EQ(page->shown[0]->ShopingPrice(), kv::Decimal(580000));
    EXPECT_EQ(page->shown[0]->SellingPrice(), kv::Decimal(585000));
    EXPECT_EQ(page->shown[0]->toString(), "US Dollar");

    // A second fetch appends; the latest answers for each currency.
    answerWith({{"USD", 590000, 596000}, {"EUR", 640000, 646000}});
    auto again = refreshed();
    // Fetches append: two rows from the second answer join the first two, giving 4.
    EXPECT_EQ(storedRows(), 4u);
    auto rates = OMCurrencyRateRepository::Current();
    auto usd = rates->getCurrencyRatesForCurrency(currency("USD"));
    // The list runs newest first: index 0 is the second fetch's 590000, index 1 the first fetch's
    // 580000.
    ASSERT_EQ(usd.size(), 2u);
    EXPECT_EQ(usd[0]->ShopingPrice(), kv::Decimal(590000));
    EXPECT_EQ(usd[1]->ShopingPrice(), kv::Decimal(580000));
    EXPECT_GE(usd[0]->UpdatedAt(), usd[1]->UpdatedAt());
    EXPECT_EQ(again->shown[0]->ShopingPrice(), kv::Decimal(590000));
    EXPECT_EQ(again->shown[1]->SellingPrice(), kv::Decimal(646000));
    // By sign: the oldest stored rate of the currency, by name or code.
    EXPECT_EQ(rates->getBySign("US Dollar")->ShopingPrice(), kv::Decimal(580000));
    // EUR's oldest stored rate is the first fetch's 630000, not the 640000 just received.
    EXPECT_EQ(rates->getBySign("EUR")->ShopingPrice(), kv::Decimal(630000));
    EXPECT_FALSE(rates->getBySign("GBP"));

    // The history reads back from the table, with its currencies.
    OMCurrencyRateRepository::freeCurrent();
    EXPECT_EQ(codesOf(OMCurrencyRateRepository::Current()->items()),
              (std::vector<std::string>{"USD", "EUR", "USD", "EUR"}));
    EXPECT_EQ(OMCurrencyRateRepository::Current()->lastItem()->ShopingPrice(), kv::Decimal(640000));
}

TEST_F(CurrencyRatesTest, PreferredCurrenciesTheAnswerLacksAreMarkedUnsupported) {
    // CHF is preferred too now, and the bank has no rate for it; GBP is preferred and never fetched.
    currency("CHF")->setPreferred(true);
    auto page = refreshed();
    EXPECT_FALSE(currency("CHF")->IsSupported());
    EXPECT_TRUE(currency("USD")->IsSupported());
    currency("GBP")->setPreferred(true);
    // Only a fetch clears the flag; making GBP preferred afterwards leaves it supported.
    EXPECT_TRUE(currency("GBP")->IsSupported());

    const auto shown = OMCurrencyRateRepository::Current()->getPreferredCurrencyRates();
    ASSERT_EQ(codesOf(shown), (std::vector<std::string>{"USD", "EUR", "GBP", "CHF"}));
    // Not supported: buying price 0, selling price not received, not stored.
    EXPECT_EQ(shown[3]->ShopingPrice(), kv::Decimal(0));
    EXPECT_TRUE(DecimalExtender::isNull(shown[3]->SellingPrice()));
    EXPECT_FALSE(shown[3]->isPersisted());
    // Never fetched and still supported: nothing received yet.
    EXPECT_TRUE(DecimalExtender::isNull(shown[2]->ShopingPrice()));
    EXPECT_TRUE(DecimalExtender::isNull(shown[2]->SellingPrice()));
    EXPECT_TRUE(DateExtender::isNull(shown[2]->UpdatedAt()));
    EXPECT_FALSE(shown[2]->isPersisted());

    // A currency with a stored rate answers it even when a later answer leaves it out.
    answerWith({{"EUR", 1, 2}});
    refreshed();
    // USD is missing from this answer and loses its flag, yet its stored 580000 rate is still what
    // the preferred list shows for it.
    EXPECT_FALSE(currency("USD")->IsSupported());
    const auto after = OMCurrencyRateRepository::Current()->getPreferredCurrencyRates();
    EXPECT_EQ(after[0]->ShopingPrice(), kv::Decimal(580000));
    EXPECT_EQ(after[1]->ShopingPrice(), kv::Decimal(1));
}

TEST_F(CurrencyRatesTest, AnAnswerWithoutRatesStoresNothingAndMarksEveryPreferredCurrency) {
    answerWith({});
    auto page = refreshed();
    ASSERT_EQ(page->completed.size(), 1u);
    // Even an empty answer completes with one event, carrying no items.
    EXPECT_TRUE(page->completed[0]->ChangedItems().empty());
    EXPECT_EQ(storedRows(), 0u);
    EXPECT_FALSE(currency("USD")->IsSupported());
    EXPECT_FALSE(currency("EUR")->IsSupported());
    EXPECT_EQ(page->shown[0]->ShopingPrice(), kv::Decimal(0));
}

TEST_F(CurrencyRatesTest, ARateOfAnUnknownCodeIsStoredWithoutACurrency) {
    answerWith({{"XXX", 5, 6}, {"USD", 7, 8}});
    auto page = refreshed();
    EXPECT_EQ(codesOf(page->completed[0]->ChangedItems()), (std::vector<std::string>{"-", "USD"}));
    // The first row, the rate for XXX, is stored with currencyid 0.
    EXPECT_EQ(peek().scalar("SELECT currencyid FROM currencyrates ORDER BY _id LIMIT 1"), "0");
    // EUR is missing from this answer and is marked unsupported; the extra XXX rate does not
    // affect that.
    EXPECT_FALSE(currency("EUR")->IsSupported());
    EXPECT_TRUE(currency("USD")->IsSupported());
}

TEST_F(CurrencyRatesTest, AFailedFetchStoresNothingAndChangesNoFlag) {
    dispatcher_.scriptFault(sim::Fault::serverError("general_unavailable", "U"));
    auto page = refreshed();
    ASSERT_EQ(page->failed.size(), 1u);
    EXPECT_EQ(page->failed[0]->ChangeType(), DTChangeTypeUnspecified);
    EXPECT_EQ(page->failed[0]->Verb(), "");
    EXPECT_EQ(storedRows(), 0u);
    EXPECT_TRUE(currency("USD")->IsSupported());
    EXPECT_TRUE(page->buttonEnabled);
    EXPECT_EQ(page->shown.size(), 2u);
    // No change is left in progress after the failure, so a later fetch can start.
    EXPECT_FALSE(OMCurrencyRateRepository::Current()->isChangeInProgress());
}

TEST_F(CurrencyRatesTest, WithoutPreferredCurrenciesThePageAsksNothing) {
    currency("USD")->setPreferred(false);
    currency("EUR")->setPreferred(false);
    auto page = std::make_shared<CurrencyRatePage>();
    page->refresh();
    ASSERT_TRUE(settle());
    EXPECT_EQ(page->alerts, (std::vector<std::string>{"NoPreferredCurrencys"}));
    EXPECT_TRUE(commandsWith("U").empty());
    // With nothing to ask for, the page only alerts and attaches no handler to the repository.
    EXPECT_EQ(OMCurrencyRateRepository::Current()->changeEventHandlerCount(), 0u);
}

TEST_F(CurrencyRatesTest, ASecondFetchWhileOneRunsIsDroppedWithoutItsHandler) {
    auto first = std::make_shared<RecordingChangeHandler>();
    auto second = std::make_shared<RecordingChangeHandler>();
    auto rates = OMCurrencyRateRepository::Current();
    // The second call arrives while the first is still running, so it is dropped: its handler
    // never hears anything and only one command goes out.
    rates->changeWithVerb("", {}, first);
    rates->changeWithVerb("", {}, second);
    ASSERT_TRUE(waitFor(first));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(second->heard.empty());
    EXPECT_EQ(commandsWith("U").size(), 1u);
    EXPECT_EQ(first->last().sender, rates);
}

}  // namespace
}  // namespace kvtest
