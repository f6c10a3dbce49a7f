// The first-load page after a sign-in with nothing stored: the four lists
// fetched one at a time, each row's outcome, the hand-over, and cancel.
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "src/Core/Exchange/EXSession.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/Wapp/Viewers/Home/WAWaitOnViewController.h"
#include "src/Wapp/Viewers/Home/WAWaitOnViewPage.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewController.h"
#include "tests/flows/FlowFixture.h"

namespace {

// The request words in the order the lists are fetched. Index i is row i on the page and
// kCheckedKeys[i]; a server error on "li" fails row 2 and leaves key 2 unwritten.
const std::vector<std::string> kWords = {"acc", "lc", "li", "PAYMENTSERVICES"};
const std::vector<std::string> kCheckedKeys = {"Repository.Deposit.Checked", "Repository.Card.Checked",
                                               "Repository.Loan.Checked", "Repository.PaymentService.Checked"};
// The stack from bottom to top once home has opened.
const std::vector<std::string> kHome = {"WASignInViewController", "WASquareViewController"};

class FirstLoadFlow : public flowtest::FlowFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        launch(GetParam());
    }
    // Signs in and waits for the screen sign-in pushes.
    void signIn() {
        // A fatal failure in sign-in stops here. Otherwise it waits until sign-in has pushed a
        // second screen.
        ASSERT_NO_FATAL_FAILURE(signInAsDemo());
        ASSERT_TRUE(runUntil([&] { return stack().size() == 2; }));
    }
    std::shared_ptr<WAWaitOnViewController> page() const {
        // This is null when the wait page is not on top, and rows() then returns nothing.
        return std::dynamic_pointer_cast<WAWaitOnViewController>(app->NavigationController()->topViewController());
    }
    // "wait", "ok" or "fail" for each row.
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        auto screen = page();
        if (!screen) return out;
        for (int row = 0; row < WAWaitOnViewPage::kRows; ++row) {
            auto cell = screen->page()->getTableCellForRow(row);
            // A missing cell empties the whole result, so a partly built table never matches an
            // expected list.
            if (!cell) return {};
            if (cell->isWaiting()) {
                out.push_back("wait");
            } else {
                const auto image = cell->imgIcon->image();
                // A row is "ok" only when its icon is shown and is the success image. A hidden
                // icon or any other image counts as "fail".
                out.push_back(!cell->imgIcon->isHidden() && image == kv::ui::Image::named("ico-success.png") ? "ok"
                                                                                                             : "fail");
            }
        }
        return out;
    }
    bool checked(int row) const {
        // Any stored value counts as checked; the value itself is not looked at.
        return CERegistry::Current()->getRegistryKeyValueForKeyName(kCheckedKeys[row]).isNone() == false;
    }
    std::vector<size_t> sent() const {
        std::vector<size_t> out;
        for (auto& w : kWords) out.push_back(received(w));
        return out;
    }
    // While the bank holds a request the virtual clock must not jump to the
    // request's timeout: it moves in small steps (the session's runner sends
    // the next queued request on its tick) while the loopback traffic runs.
    bool waitFor(const std::function<bool()>& done) {
        // Up to 1000 rounds of 0.01 virtual seconds each, 10 virtual seconds in all, with a 2 ms
        // real sleep so loopback threads can deliver. It returns false if done never holds. After
        // success the loop is drained again, so work queued by the last answer finishes.
        for (int i = 0; i < 1000; ++i) {
            kv::RunLoop::Current().runUntilIdle();
            kv::RunLoop::Current().advance(0.01);
            if (done()) {
                kv::RunLoop::Current().runUntilIdle();
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    void answerAlert(int index) {
        auto alert = kv::ui::TestDriver::topAlert();
        ASSERT_TRUE(alert);
        // As the tests below use it, button 0 answers yes and leaves, and button 1 answers no and
        // keeps loading.
        alert->dismissWithClickedButtonIndex(index, false);
        kv::RunLoop::Current().runUntilIdle();
    }
};

TEST_P(FirstLoadFlow, FetchesOneListAtATimeAndHandsOverAfterTheLast) {
    // Holding the first request lets the page be seen with all rows waiting and just one request
    // sent.
    dispatcher_.scriptFault(sim::Fault::hold("acc"));
    signIn();
    ASSERT_TRUE(page());
    EXPECT_EQ(rows(), (std::vector<std::string>{"wait", "wait", "wait", "wait"}));
    ASSERT_TRUE(waitFor([&] { return dispatcher_.heldCount() == 1; }));
    EXPECT_EQ(sent(), (std::vector<size_t>{1, 0, 0, 0})) << "one request at a time";
    // Scripted before the release so they catch the later requests: "li" gets a server error, and
    // payment services are held in turn.
    dispatcher_.scriptFault(sim::Fault::serverError("1001", "li"));
    dispatcher_.scriptFault(sim::Fault::hold("PAYMENTSERVICES"));
    dispatcher_.releaseHeld();
    // Once the last request is out and held, the first three rows have their outcomes.
    ASSERT_TRUE(waitFor([&] { return received("PAYMENTSERVICES") == 1 && dispatcher_.heldCount() == 1; }));
    EXPECT_EQ(sent(), (std::vector<size_t>{1, 1, 1, 1}));
    EXPECT_EQ(rows(), (std::vector<std::string>{"ok", "ok", "fail", "wait"}));
    EXPECT_TRUE(checked(0));
    EXPECT_TRUE(checked(1));
    EXPECT_FALSE(checked(2)) << "a failure writes no key";
    EXPECT_FALSE(alertText().has_value()) << "a failed list shows no message";
    shoot("first-load");
    dispatcher_.releaseHeld();
    // Releasing the last list hands over to home. The unchanged counts show that the failed list
    // is not asked for again.
    ASSERT_TRUE(runUntil([&] { return stack() == kHome; }));
    EXPECT_TRUE(checked(3));
    EXPECT_EQ(sent(), (std::vector<size_t>{1, 1, 1, 1}));
}

TEST_P(FirstLoadFlow, StoredListsStartSucceededAndTheNextSignInGoesHomeAtOnce) {
    signIn();
    ASSERT_TRUE(runUntil([&] { return stack() == kHome; }));
    ASSERT_GT(OMDepositRepository::Current()->count(), 0u);
    // Out as home's exit does; deposits are stored now.
    EXSession::Current()->shut();
    app->NavigationController()->popViewControllerAnimated(false);
    kv::RunLoop::Current().runUntilIdle();
    // The second sign-in goes straight home, and the deposit list is not asked for a second time.
    signIn();
    EXPECT_EQ(stack(), kHome) << "no first load with deposits stored";
    EXPECT_EQ(received("acc"), 1u);
}

TEST_P(FirstLoadFlow, CancelAsksThenShutsTheSessionAndALateAnswerChangesNothing) {
    dispatcher_.scriptFault(sim::Fault::hold("acc"));
    signIn();
    ASSERT_TRUE(waitFor([&] { return dispatcher_.heldCount() == 1; }));
    ASSERT_TRUE(driver.tap(page()->page()->btnCancel));
    EXPECT_EQ(alertText(), text("WAWaitOnViewController.CancelAndExit"));
    // Answering no keeps the wait page. Below, answering yes returns to sign-in.
    answerAlert(1);
    EXPECT_EQ(stack().back(), "WAWaitOnViewController") << "No: loading goes on";
    ASSERT_TRUE(driver.tap(page()->page()->btnCancel));
    answerAlert(0);
    ASSERT_TRUE(runUntil([&] { return stack().size() == 1; }));
    EXPECT_EQ(stack(), std::vector<std::string>{"WASignInViewController"});
    // The held answer is released after leaving, and 10 virtual seconds pass. The stack stays the
    // same, no further list is asked for and no key is written.
    dispatcher_.releaseHeld();
    kv::RunLoop::Current().advance(10);
    kv::RunLoop::Current().runUntilIdle();
    EXPECT_EQ(stack(), std::vector<std::string>{"WASignInViewController"});
    EXPECT_EQ(received("lc"), 0u) << "nothing more was sent";
    EXPECT_FALSE(checked(0));
    // The next sign-in's first load runs to its end: no list was left busy.
    signIn();
    ASSERT_TRUE(runUntil([&] { return stack() == kHome; }));
    EXPECT_TRUE(checked(0));
}

// Every list comes in while the cancel question is up: home does not open
// under it; the answer decides. Answers the stack after `answer`.
class FirstLoadQuestion : public FirstLoadFlow {
protected:
    void loadUnderTheQuestion(int answer) {
        dispatcher_.scriptFault(sim::Fault::hold("acc"));
        signIn();
        ASSERT_TRUE(waitFor([&] { return dispatcher_.heldCount() == 1; }));
        ASSERT_TRUE(driver.tap(page()->page()->btnCancel));
        // Calling cancel again while the question is up adds no second alert.
        page()->cancelAndExit();  // a second press asks nothing more
        EXPECT_EQ(kv::ui::AlertView::visibleAlerts().size(), 1u);
        dispatcher_.releaseHeld();
        // Waits until the last row has left the waiting state, which means every list has
        // answered.
        ASSERT_TRUE(waitFor([&] {
            const auto now = rows();
            return received("PAYMENTSERVICES") == 1 && now.size() == 4 && now[3] != "wait";
        }));
        // An extra virtual second gives any hand-over time to run. The wait page must still be on
        // top.
        kv::RunLoop::Current().advance(1);
        kv::RunLoop::Current().runUntilIdle();
        EXPECT_EQ(rows(), (std::vector<std::string>{"ok", "ok", "ok", "ok"}));
        EXPECT_EQ(stack().back(), "WAWaitOnViewController") << "nothing opens under the question";
        EXPECT_EQ(alertText(), text("WAWaitOnViewController.CancelAndExit"));
        if (answer == 0) shoot("first-load-cancel-question");
        answerAlert(answer);
        // A further second after the answer lets the chosen path finish before the caller checks
        // the stack and the session.
        kv::RunLoop::Current().advance(1);
        kv::RunLoop::Current().runUntilIdle();
        EXPECT_FALSE(alertText().has_value()) << "the question is gone once answered";
    }
};

TEST_P(FirstLoadQuestion, YesSignsOutToSignIn) {
    loadUnderTheQuestion(0);
    EXPECT_EQ(stack(), std::vector<std::string>{"WASignInViewController"});
    // Answering yes shuts the session as well as returning to sign-in.
    EXPECT_FALSE(EXSession::Current()->isOpen());
}

TEST_P(FirstLoadQuestion, NoGoesOnHome) {
    loadUnderTheQuestion(1);
    EXPECT_EQ(stack(), kHome);
    // Answering no keeps the session open after home opens.
    EXPECT_TRUE(EXSession::Current()->isOpen());
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstLoadQuestion, ::testing::Values("fa", "en"));

INSTANTIATE_TEST_SUITE_P(Languages, FirstLoadFlow, ::testing::Values("fa", "en"));

}  // namespace
