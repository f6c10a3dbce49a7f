// Home lists only the customer's own deposits and cards. An account the app
// knows only as another's counterparty (a transfer's target, Ownership 1) is
// stored for what refers to it, but is never a row: not when the list is
// first shown, nor after a refresh, a rename, a delete or an add.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "src/Core/ObjectModel/OMCard.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/View/VWExpandableListView.h"
#include "src/View/VWListView.h"
#include "src/View/VWViewCell.h"
#include "tests/flows/home/HomeCardLoanFixture.h"

namespace {

using hometest::kHome;

constexpr int kDeposits = 3;

class HomeOwnLists : public hometest::HomeListFixture {
protected:
    // The page shown now, as the app made it (nothing rebuilt here).
    std::shared_ptr<VWListPage> shownPage() const { return std::dynamic_pointer_cast<VWListPage>(home->CurrentPage()); }
    static std::shared_ptr<kv::ui::TableView> tableOf(const std::shared_ptr<VWListPage>& page) {
        if (auto flat = std::dynamic_pointer_cast<VWListView>(page)) return flat->MyTable();
        if (auto grouped = std::dynamic_pointer_cast<VWExpandableListView>(page)) return grouped->ViewTable();
        return nullptr;
    }
    // Every row's title, with where it is.
    struct Row {
        kv::ui::IndexPath path;
        std::string title;
    };
    std::vector<Row> rows() const {
        std::vector<Row> out;
        auto page = shownPage();
        auto table = page ? tableOf(page) : nullptr;
        if (!table) return out;
        for (int section = 0; section < page->numberOfSectionsInTableView(*table); ++section) {
            for (int row = 0; row < page->tableViewNumberOfRowsInSection(*table, section); ++row) {
                auto cell =
                    std::dynamic_pointer_cast<VWViewCell>(page->tableViewCellForRowAtIndexPath(*table, {section, row}));
                out.push_back({{section, row}, cell ? cell->lblHeader()->text() : std::string()});
            }
        }
        return out;
    }
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const auto& row : rows()) out.push_back(row.title);
        return out;
    }
    // Long-presses the row showing the title; the menu it opens is on top.
    void pressTitled(const std::string& title) {
        for (const auto& row : rows()) {
            if (row.title != title) continue;
            ASSERT_TRUE(driver.longPressRow(tableOf(shownPage()), row.path));
            kv::RunLoop::Current().runUntilIdle();
            ASSERT_TRUE(kv::ui::TestDriver::topSheet());
            return;
        }
        FAIL() << "no row shows " << title;
    }
};

// One list: where it is, its refresh's word and its menu's delete entry.
struct ListCase {
    const char* what;
    int logical;
    int deleteEntry;
};

TEST_P(HomeOwnLists, AnAccountKnownOnlyAsATargetIsNeverListed) {
    signIn();
    // Stored before either list is first shown: two transfers' targets, and
    // one account of each kind the customer added, to rename and delete.
    auto depositTarget = OMDeposit::newWithNumberAndOwnership("IR470990000000001234567890", AccountOwnershipTarget);
    depositTarget->setDepositType(DepositTypeUnknown);
    depositTarget->setIBAN(depositTarget->Number());
    ASSERT_TRUE(OMDepositRepository::Current()->add(depositTarget));
    auto depositAdded = OMDeposit::newWithNumberAndOwnership("0999-1111111-1", AccountOwnershipOtherAdded);
    depositAdded->setName("Rent");
    ASSERT_TRUE(OMDepositRepository::Current()->add(depositAdded));
    auto cardTarget = OMCard::newWithNumberAndName("1111222233334441", "", 1, AccountOwnershipTarget);
    ASSERT_TRUE(OMCardRepository::Current()->add(cardTarget));
    auto cardAdded = OMCard::newWithNumberAndName("1111222233334442", "Gift", 1, 2);
    ASSERT_TRUE(OMCardRepository::Current()->add(cardAdded));

    const ListCase lists[] = {{"deposits", kDeposits, 1}, {"cards", hometest::kCards, 4}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.what);
        const bool cards = list.logical == hometest::kCards;
        const std::string target = shown(cards ? cardTarget->Number() : depositTarget->Number());
        const std::string added = cards ? "Gift" : "Rent";
        // No row shows the target; the customer's own added one shows once, by this name.
        auto listsOnlyOwn = [&](const char* when, const std::string& own) {
            SCOPED_TRACE(when);
            const auto shownTitles = titles();
            EXPECT_FALSE(shownTitles.empty());
            EXPECT_EQ(std::count(shownTitles.begin(), shownTitles.end(), target), 0);
            if (!own.empty()) EXPECT_EQ(std::count(shownTitles.begin(), shownTitles.end(), own), 1);
        };

        swipeTo(list.logical);
        ASSERT_TRUE(shownPage());
        window->layoutIfNeeded();
        listsOnlyOwn("first show", added);
        if (cards) shoot("home-cards-own-only");

        const auto before = commandCount();
        driver.tap(home->MyFooterItemA());
        ASSERT_TRUE(waitFor([&] { return commandCount() > before && !shownPage()->isLoading(); }));
        ASSERT_FALSE(alertText().has_value()) << *alertText();
        window->layoutIfNeeded();
        listsOnlyOwn("refresh", added);

        pressTitled(added);
        choose(0);
        ASSERT_NO_FATAL_FAILURE(renameInDialog("Renamed"));
        driver.settle();
        listsOnlyOwn("rename", "Renamed");

        pressTitled("Renamed");
        choose(list.deleteEntry);
        EXPECT_EQ(alertText(), text("UIAlertView.Message.OnDelete"));
        answerAlert(0);
        listsOnlyOwn("delete", "");
        const auto afterDelete = titles();
        EXPECT_EQ(std::count(afterDelete.begin(), afterDelete.end(), "Renamed"), 0);

        // The add form's closing rebuilds the list, whatever it did.
        ASSERT_TRUE(driver.tap(home->MyFooterItemB()));
        ASSERT_TRUE(runUntil([&] { return stack().size() == 3; }));
        auto form = std::dynamic_pointer_cast<VWBaseViewController>(app->NavigationController()->topViewController());
        ASSERT_TRUE(form && form->OnViewControllerClosed());
        form->OnViewControllerClosed()(form, kv::Value());
        app->NavigationController()->popViewControllerAnimated(false);
        driver.settle();
        ASSERT_EQ(stack(), kHome);
        listsOnlyOwn("add", "");
    }
    // Still stored, for what refers to them.
    EXPECT_TRUE(OMDepositRepository::Current()->getBySign(depositTarget->Number()));
    EXPECT_TRUE(OMCardRepository::Current()->getBySign(cardTarget->Number()));
}

INSTANTIATE_TEST_SUITE_P(Languages, HomeOwnLists, ::testing::Values("fa", "en"));

}  // namespace
