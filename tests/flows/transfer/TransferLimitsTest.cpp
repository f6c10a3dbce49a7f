// The limit pages of the deposit-to-deposit screen: the stored record or the
// needs-update rows, a refresh that asks the bank for the page's kind and
// stores what it answers, and a new screen that starts from the stored limits.
#include <memory>
#include <string>
#include <vector>

#include "plavet/Extenders/ProgressOverlayExtender.h"
#include "src/Core/ObjectModel/OMTransferConstraints.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/View/VWInfoViewRowFile.h"
#include "src/Wapp/Viewers/Transfer/WETransferConstraintsViewPage.h"
#include "src/Wapp/Viewers/Transfer/WETransferScreen.h"
#include "tests/flows/transfer/TransferScreenFixture.h"

namespace {

// A transfer screen of just the two limit pages, as the deposit-to-deposit
// screen holds them beside its form.
class LimitsScreen : public WETransferScreen {
public:
    // Created in viewDidLoad. The tests read their data sources and value texts directly, so they
    // are null until the screen has loaded.
    std::shared_ptr<WETransferConstraintsViewPage> pageB, pageC;
    void viewDidLoad() override {
        WETransferScreen::viewDidLoad();
        // Both pages share the constraints page type but are built from different class names.
        // After one refresh, B shows the fetched kind while C still needs an update.
        pageB = VWInfoView::newInstanceFromClassName<WETransferConstraintsViewPage>("WETransferNFTViewPageB");
        pageC = VWInfoView::newInstanceFromClassName<WETransferConstraintsViewPage>("WETransferNFTViewPageC");
        addViewPages({pageB, pageC});
        // The overlay is what the tests watch: it shows on the refresh tap and hides again once
        // the answer or the failure has been handled.
        setHudProgressBar(
            ProgressOverlayExtender::showWithView(view(), CELocalizedText::textForKey("Dlg.Transfer.WaitingMessage")));
        pageB->ctor();
        pageC->ctor();
    }
    // No form here: nothing starts a transfer.
    void startTransfer() override {}
    // The command and confirmation callbacks are empty because this screen never sends a
    // transaction.
    void onCommandException(const OMTransactionPtr&, const kv::ExceptionPtr&) override {}
    void onConfirmCompleted(const OMTransactionPtr&) override {}
    void onConfirmException(const OMTransactionPtr&, const kv::ExceptionPtr&) override {}
};

class TransferLimitsTest : public transfertest::TransferScreenFixture,
                           public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        TransferScreenFixture::SetUp();
        setLanguage(GetParam());
    }
    // Makes a fresh LimitsScreen the root of a new navigation stack. A second call replaces the
    // whole previous stack.
    std::shared_ptr<LimitsScreen> openScreen() {
        auto screen = std::make_shared<LimitsScreen>();
        showRoot(screen);
        driver.settle();
        return screen;
    }
    // The texts of the page's four amount rows, as its provider gives them.
    static std::vector<std::string> amounts(WETransferConstraintsViewPage& page) {
        std::vector<std::string> out;
        // Reads only section 0. Rows without a value provider are skipped, so for these pages the
        // result has four entries, one per amount row.
        for (const auto& row : page.DataSource().array().at(0).array()) {
            auto item = VWInfoViewItem::initWithArgs(row);
            if (item->HasValueProvider()) out.push_back(page.valueTextOf(*item));
        }
        return out;
    }
    // Limits live in the registry under "TransferConstraints-" plus a code, for example
    // "TransferConstraints-NTI". A key never written reads as none.
    static kv::Value stored(const std::string& code) {
        return CERegistry::Current()->getRegistryKeyValueForKeyName("TransferConstraints-" + code);
    }
};

TEST_P(TransferLimitsTest, NeverFetchedShowsNeedsUpdateThenARefreshFetchesStoresAndShowsTheKind) {
    auto screen = openScreen();
    ASSERT_TRUE(screen->pageB && screen->pageC);
    // Nothing is stored yet, so all four amounts show the needs-update text instead of a number.
    EXPECT_EQ(amounts(*screen->pageB), std::vector<std::string>(4, text("NullValueRequiresUpdate")));
    EXPECT_FALSE(screen->MyFooterItemA()->isHidden());
    shoot("limits-before-refresh");

    // Footer item A is the refresh button. It asks only for the kind of the page currently shown.
    driver.tap(screen->MyFooterItemA());
    EXPECT_TRUE(screen->hudProgressBar()->isShowing());
    // Waits until a TransferConstraint command has gone out and the fixture has settled, so that
    // the answer has been handled and stored.
    ASSERT_TRUE(runUntil([&] { return !commandsWith("TransferConstraint").empty() && settle(); }));
    driver.settle();
    const auto fetches = commandsWith("TransferConstraint");
    ASSERT_EQ(fetches.size(), 1u);
    ASSERT_GT(fetches[0].words.size(), 3u);
    EXPECT_EQ(fetches[0].words[3], "484848");  // the service id of kind 1
    EXPECT_FALSE(screen->hudProgressBar()->isShowing());
    // Only the fetched kind is written: NTI now holds text while NTO stays absent.
    EXPECT_TRUE(stored("NTI").isText());
    EXPECT_TRUE(stored("NTO").isNone());

    const std::vector<std::string> fetched = amounts(*screen->pageB);
    // In "fa" the smallest limit is written with Persian digits, in "en" as "10,000". rfind(x, 0)
    // == 0 checks that the text starts with it.
    const std::string smallest = persian ? "۱۰,۰۰۰" : "10,000";
    EXPECT_EQ(fetched[0].rfind(smallest, 0), 0u) << fetched[0];
    EXPECT_NE(fetched[0].find(persian ? "ریال" : "IRR"), std::string::npos) << fetched[0];
    shoot("limits-after-refresh");

    // A new screen shows the stored limits of kind 1 at once; kind 2 still needs an update.
    nav.reset();
    auto again = openScreen();
    EXPECT_EQ(amounts(*again->pageB), fetched);
    EXPECT_EQ(amounts(*again->pageC), std::vector<std::string>(4, text("NullValueRequiresUpdate")));
}

TEST_P(TransferLimitsTest, AFailedRefreshShowsTheCommonContextsTextAndKeepsTheValues) {
    // The next TransferConstraint command answers with a server error instead of limits.
    dispatcher_.scriptFault(sim::Fault::serverError("ServerError", "TransferConstraint"));
    auto screen = openScreen();
    // Calls the footer handler directly with the refresh item instead of tapping, which takes the
    // same path.
    screen->onFooterItemClicked(VWBaseViewController::kFooterItemRefresh);
    ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
    driver.settle();
    EXPECT_FALSE(screen->hudProgressBar()->isShowing());
    // After the failure the rows still show the needs-update text and nothing was stored.
    EXPECT_EQ(amounts(*screen->pageB), std::vector<std::string>(4, text("NullValueRequiresUpdate")));
    EXPECT_TRUE(stored("NTI").isNone());
}

TEST(TransferValueProvider, AnswersOnlyForTheFourAmounts) {
    WETransferValueProvider provider;
    // A kind-1 record that has never been fetched, so it has no amounts.
    auto record = OMTransferTransactionConstraints::initWithTransferType(1);
    auto other = VWInfoViewItem::initWithArgs(
        kv::Dictionary{{"PropertyName", kv::Value("UpdatedAt")}, {"Style", kv::Value(int64_t{2})}});
    // A non-amount property gets an empty string even from a valid record.
    EXPECT_EQ(provider.getValueForCorn(record, *other), "");
    auto min = VWInfoViewItem::initWithArgs(
        kv::Dictionary{{"PropertyName", kv::Value("TransferMinAmount")}, {"Style", kv::Value(int64_t{2})}});
    // An amount row of an unfetched record gets the needs-update text, not an empty value.
    EXPECT_EQ(provider.getValueForCorn(record, *min), CELocalizedText::textForKey("NullValueRequiresUpdate"));
    // A null record yields an empty string even for an amount row.
    EXPECT_EQ(provider.getValueForCorn(nullptr, *min), "");
}

INSTANTIATE_TEST_SUITE_P(Languages, TransferLimitsTest, ::testing::Values("fa", "en"));

}  // namespace
