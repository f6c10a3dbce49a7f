// Home's loan list: rows by ownership, which loans open and which say their
// details are not available, the long-press menu (rename, delete), and a
// deleted loan coming back with the next refresh.
#include <memory>
#include <string>
#include <vector>

#include "src/Core/ObjectModel/OMLoan.h"
#include "src/Core/ObjectModel/OMLoanRepository.h"
#include "src/View/VWInfoViewRowFile.h"
#include "src/Wapp/Viewers/Accounts/WEItemLoanViewController.h"
#include "src/Wapp/Viewers/Home/WASquareViewPageD.h"
#include "src/Wapp/WAHelper.h"
#include "tests/flows/home/HomeCardLoanFixture.h"

namespace {

using hometest::kHome;
using hometest::kLoans;

// Fixture for the loan list tests; signIn has to come first, since it picks the loan that rowOf
// and every test step look for.
class HomeLoanList : public hometest::HomeListFixture {
protected:
    void signIn() {
        HomeFixture::signIn();
        // Waits for the repository to finish its change after sign-in before reading it. With at
        // least two loans stored, the first one becomes the loan each test moves between
        // ownerships.
        ASSERT_TRUE(runUntil([] { return !OMLoanRepository::Current()->isChangeInProgress(); }));
        ASSERT_GE(OMLoanRepository::Current()->count(), 2u);
        loan = OMLoanRepository::Current()->toTypedArray().front();
    }
    void toList() {
        HomeListFixture::toList(kLoans);
        page = home->ViewPageD;
        ASSERT_TRUE(page);
    }
    // Walks rows from 0 until entityAt returns null and compares each entity with the wanted
    // pointer. Gives -1 when no row holds the loan.
    int rowOf(const OMLoanPtr& wanted) const {
        for (int row = 0; page->entityAt(row); ++row)
            if (page->entityAt(row) == wanted) return row;
        return -1;
    }
    std::shared_ptr<WASquareViewPageD> page;
    OMLoanPtr loan;
};

TEST_P(HomeLoanList, RowsShowStatusAndAmountOnlyForOwnLoans) {
    signIn();
    toList();
    EXPECT_EQ(home->MyHeaderText()->text(), text("HT.Square.D"));
    EXPECT_FALSE(home->MyFooterItemA()->isHidden() || home->MyFooterItemB()->isHidden() ||
                 home->MyFooterItemD()->isHidden());
    // The amount is formatted by decorateAmount with no second argument, the same way the row's
    // second line is expected to show it.
    const auto amount = WAHelper::decorateAmount(loan->Amount(), nullptr);
    const auto status = WAHelper::translateFromBlock("LoanStatus", loan->Status());
    ASSERT_FALSE(status.empty());
    EXPECT_NE(status, loan->Status()) << "the translator's text, not the server's code";
    // Ownerships 0 and 2 count as own and get both detail lines, each after its label text.
    // Ownerships 1 and 3 leave both lines empty. For example, with ownership 2 the first line is
    // text("Adapter.Loan.A") followed by the translated status.
    for (int32_t ownership = 0; ownership < 4; ++ownership) {
        loan->setOwnership(ownership);
        auto cell = cellAt(page, rowOf(loan));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->tag(), loan->Id());
        EXPECT_EQ(cell->lblHeader()->text(), shown(loan->Number()));
        const bool own = ownership == 0 || ownership == 2;
        EXPECT_EQ(cell->lblParamA()->text(), own ? text("Adapter.Loan.A") + status : "") << ownership;
        EXPECT_EQ(cell->lblParamB()->text(), own ? text("Adapter.Loan.B") + amount : "") << ownership;
    }
    // Puts the loan back to ownership 0 so the later steps see it as one of the customer's own.
    loan->setOwnership(0);
    // The amount is labelled as what it is: the loan's amount, in the words
    // of the loan screen's row for it (a settled loan owes nothing).
    std::string amountTitle;
    // The row file is a list of sections, each a list of row dictionaries. The Title of the row
    // whose PropertyName is "Amount" is taken, and the last match wins.
    const auto loanRows = VWInfoViewRowFile::load("Loan");
    for (const auto& section : loanRows.array())
        for (const auto& row : section.array())
            if (row["PropertyName"].isText() && row["PropertyName"].asText() == "Amount")
                amountTitle = row["Title"].asText();
    ASSERT_FALSE(amountTitle.empty());
    // rfind with a start of 0 checks that the list's amount label begins with that title.
    EXPECT_EQ(text("Adapter.Loan.B").rfind(amountTitle, 0), 0u) << text("Adapter.Loan.B");
    // Another person's loan added by number shows empty detail lines.
    auto other = OMLoan::initWithNameAndNumber("Brother's loan", "1399-770-0099");
    other->setOwnership(3);
    ASSERT_TRUE(OMLoanRepository::Current()->add(other));
    // The added loan has no row until the page repopulates from the repository.
    page->repopulate();
    EXPECT_EQ(cellAt(page, rowOf(other))->lblHeader()->text(), shown("Brother's loan"));
    EXPECT_EQ(cellAt(page, rowOf(other))->lblParamA()->text(), "");
    shoot("home-loans");
}

TEST_P(HomeLoanList, OwnLoansWithoutDetailsSayTheyAreNotAvailable) {
    signIn();
    toList();
    // Each case gives an ownership, whether details are available, and whether a tap opens the
    // loan screen. Details matter only for ownerships 0 and 2, so 1 and 3 open even without them.
    const struct {
        int32_t ownership;
        bool detail;
        bool opens;
    } cases[] = {{0, true, true},   {2, true, true},  {0, false, false},
                 {2, false, false}, {1, false, true}, {3, false, true}};
    for (const auto& c : cases) {
        loan->setOwnership(c.ownership);
        loan->setDetailAvailable(c.detail);
        ASSERT_TRUE(driver.tapRow(page->MyTable(), {0, rowOf(loan)}));
        driver.settle();
        if (!c.opens) {
            EXPECT_EQ(alertText(), text("MsgBox.Loan.DetailNotAvailable"));
            if (c.ownership == 2) shoot("home-loan-no-detail");
            answerAlert(0);
            EXPECT_EQ(stack(), kHome);
            continue;
        }
        EXPECT_FALSE(alertText().has_value()) << c.ownership;
        // The loan screen counts as open once the navigation stack holds three screens.
        ASSERT_TRUE(runUntil([&] { return stack().size() == 3; }));
        auto screen =
            std::dynamic_pointer_cast<WEItemLoanViewController>(app->NavigationController()->topViewController());
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->Corn(), loan);
        ASSERT_TRUE(runUntil([] { return !OMLoanRepository::Current()->isChangeInProgress(); }));
        // After the repository settles, the run loop is advanced one step and any alert the loan
        // screen raised is answered, so the pop leaves home with nothing on top.
        kv::RunLoop::Current().advance(1);
        driver.settle();
        if (alertText()) answerAlert(0);
        app->NavigationController()->popViewControllerAnimated(false);
        driver.settle();
        EXPECT_EQ(stack(), kHome);
    }
}

TEST_P(HomeLoanList, MenuRenamesLocallyAndDeletesAfterTheQuestion) {
    signIn();
    toList();
    // The long-press menu lists rename, delete and cancel in that order. Choosing entry 2 must
    // leave home as it was, with no question asked.
    press(page, rowOf(loan));
    EXPECT_EQ(sheetTitles(), texts({"PopupMenu.ChangeName", "PopupMenu.DeleteItem", "UIActionSheet.Button.Cancel"}));
    EXPECT_EQ(kv::ui::TestDriver::topSheet()->destructiveButtonIndex(), 2);
    shoot("home-loan-menu");
    choose(2);
    EXPECT_EQ(stack(), kHome);
    EXPECT_FALSE(alertText().has_value());

    // Each name is stored in the repository exactly as typed, and an empty name makes the header
    // fall back to the number. Tapping the icon shows the number in both cases, until the next
    // rename replaces it.
    for (const std::string name : {"Home loan", ""}) {
        renameRow(page, rowOf(loan), name);
        EXPECT_EQ(OMLoanRepository::Current()->getById(loan->Id())->Name(), name);
        auto cell = cellAt(page, rowOf(loan));
        EXPECT_EQ(cell->lblHeader()->text(), shown(name.empty() ? loan->Number() : name));
        cell->imgIcon_Clicked();
        EXPECT_EQ(cell->lblHeader()->text(), shown(loan->Number()));
    }

    // Every loan can be deleted, the server's own too; the next refresh
    // stores it again, since the list is merged by number.
    const auto number = loan->Number();
    const auto count = OMLoanRepository::Current()->count();
    const auto before = commandCount();
    // The second pass long-presses the loan's row again, so answer 1 must leave the loan in place.
    // After answer 0, the repository and the table each hold one loan fewer, and no command was
    // sent.
    for (int answer : {1, 0}) {
        press(page, rowOf(loan));
        choose(1);
        EXPECT_EQ(alertText(), text("UIAlertView.Message.OnDelete"));
        answerAlert(answer);
    }
    EXPECT_EQ(commandCount(), before) << "delete is local";
    EXPECT_EQ(OMLoanRepository::Current()->count(), count - 1);
    EXPECT_EQ(page->tableViewNumberOfRowsInSection(*page->MyTable(), 0), static_cast<int>(count - 1));
    // Passes when the number is either absent from the repository or present only as removed.
    EXPECT_FALSE(OMLoanRepository::Current()->getBySign(number) &&
                 !OMLoanRepository::Current()->getBySign(number)->IsRemoved());

    // Footer item A refreshes the list. The server's copy of the deleted loan is stored again,
    // which restores the count and gives the loan a row.
    driver.tap(home->MyFooterItemA());
    ASSERT_TRUE(runUntil([&] { return !page->isLoading(); }));
    EXPECT_FALSE(alertText().has_value());
    EXPECT_EQ(OMLoanRepository::Current()->count(), count);
    EXPECT_EQ(page->tableViewNumberOfRowsInSection(*page->MyTable(), 0), static_cast<int>(count));
    auto back = OMLoanRepository::Current()->getBySign(number);
    ASSERT_TRUE(back);
    EXPECT_GE(rowOf(back), 0);
}

// Every test runs once with "fa" and once with "en".
INSTANTIATE_TEST_SUITE_P(Languages, HomeLoanList, ::testing::Values("fa", "en"));

}  // namespace
