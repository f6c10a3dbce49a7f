#pragma once

// The transfer screens against the demo bank on loopback, on the virtual
// clock, signed in as "demo" with the customer's deposits stored, in a key
// window of a tall 320x568 @2x phone in Persian or English. Pictures go to
// build/test-output/flow-<what>-<language>.png.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "halvik/Extenders/Extender.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TestDriverInput.h"
#include "platform/ui/Window.h"
#include "sim/bank/BankAnswers.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/Gadgets/GTTextField.h"
#include "src/View/VWListViewController.h"
#include "src/View/VWPanoViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGDatePickerViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferSOTViewPageA.h"
#include "tests/core/objectmodel/ObjectModelFixture.h"
#include "tests/flows/dialogs/DatePickerWheels.h"
#include "tests/view/ViewTestSupport.h"

namespace transfertest {

class TransferScreenFixture : public kvtest::ObjectModelFixture {
protected:
    void SetUp() override {
        // The demo bank's answers (the plain session fixture knows only sign-in).
        SessionFixture::SetUp();
        OMRepository::freeCurrentRepositories();
        auto bank = sim::BankData::loadFile(sim::BankData::defaultFile());
        adjustBank(bank);
        bank_ = sim::registerBankAnswers(dispatcher_, bank);
        open();
        kv::ui::Screen::Current().setMetrics(2.0, {320, 568});
        kv::ui::Image::clearCache();
        kv::ui::LayoutLoader::clearCache();
        window = std::make_shared<kv::ui::Window>(kv::ui::Screen::Current().bounds());
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        viewtest::resetToolkit();
        nav.reset();
        window.reset();
        ObjectModelFixture::TearDown();
    }

    // A test's changes to the demo bank's data, before the bank opens.
    virtual void adjustBank(sim::BankData&) {}

    // "fa" or "en", as the shell stores the interface language.
    void setLanguage(const std::string& language) {
        persian = language != "en";
        viewtest::storeLanguage(language);
        window->setTextDirection(persian ? kv::ui::TextDirection::RightToLeft : kv::ui::TextDirection::LeftToRight);
    }
    std::string language() const { return persian ? "fa" : "en"; }

    // A navigation stack in the window with the screen at its root.
    void showRoot(const std::shared_ptr<kv::ui::ViewController>& root) {
        nav = kv::ui::NavigationController::withRootViewController(root);
        nav->setNavigationBarHidden(true);
        window->setRootViewController(nav);
        kv::RunLoop::Current().runUntilIdle();
    }

    // The customer's deposits as the first load stores them.
    void loadDeposits() {
        auto handler = std::make_shared<kvtest::RecordingChangeHandler>();
        OMDepositRepository::Current()->changeWithVerb("update", {}, handler);
        ASSERT_TRUE(waitFor(handler));
        ASSERT_TRUE(handler->last().completed) << [&] {
            std::string all;
            for (auto& l : log_.lines()) all += l + "\n";
            return all;
        }();
        ASSERT_GT(OMDepositRepository::Current()->count(), 0u);
    }
    // The usual start of a screen's test: the language, the deposits as the
    // first load stores them, and the root the screen is pushed over.
    void startWithDeposits(const std::string& language, const std::shared_ptr<kv::ui::ViewController>& root =
                                                            std::make_shared<kv::ui::ViewController>()) {
        setLanguage(language);
        loadDeposits();
        showRoot(root);
    }
    OMDepositPtr deposit(const std::string& number) { return OMDepositRepository::Current()->getBySign(number); }

    static std::string text(const std::string& key) { return CELocalizedText::textForKey(key); }
    // The alert that refuses a typed value a command cannot carry, naming the field of `fieldKey`.
    static std::string refusalOf(const std::string& fieldKey) {
        return Extender::replace(text("Invalid.Characters.Field"), "{0}", text(fieldKey));
    }
    static std::optional<std::string> alertText() {
        auto alert = kv::ui::AlertView::topAlert();
        if (!alert) return std::nullopt;
        return alert->message();
    }
    // Presses the top alert's button of that index.
    bool pressAlertButton(int index) {
        if (!driver.tapPanelButton(index)) return false;
        driver.settle();
        return true;
    }

    std::shared_ptr<kv::ui::ViewController> modal() const { return nav->presentedViewController(); }
    // Opens the target chooser with its button, types the number into its entry and presses Done.
    void typeIntoTargetChooser(const std::shared_ptr<kv::ui::View>& chooserButton, const std::string& number) {
        driver.tap(chooserButton);
        driver.settle();
        auto chooser = std::dynamic_pointer_cast<VWListViewController>(modal());
        ASSERT_TRUE(chooser);
        driver.type(chooser->txtItem()->TextCoeur(), number);
        driver.tap(chooser->HeaderItemB());
        driver.settle();
    }
    // The customer taps the standing order's date button and picks the day on the wheels.
    void pickStandingOrderStart(const std::shared_ptr<WETransferSOTViewPageA>& page, int year, int month, int day) {
        ASSERT_TRUE(driver.tap(page->btnStartsAt->Clickable()));
        driver.settle();
        auto picker = std::dynamic_pointer_cast<DGDatePickerViewController>(modal());
        ASSERT_TRUE(picker);
        dialogtest::spinToDayAndDone(driver, *picker, year, month, day);
        ASSERT_FALSE(modal());
    }
    // Fills every input of a standing order with a valid value (the target typed, not known).
    void fillStandingOrder(const std::shared_ptr<WETransferSOTViewPageA>& page, const std::string& target) {
        typeIntoTargetChooser(page->btnTarget->btnButton(), target);
        ASSERT_FALSE(modal());
        retype(page->txtTermSize->TextCoeur(), "1");
        pickStandingOrderStart(page, 1404, 1, 5);
        retype(page->txtCount->TextCoeur(), "12");
        retype(page->txtAmount->TextField(), "250000");
    }
    // Types into the field afresh and lets the focus go.
    void retype(const std::shared_ptr<kv::ui::TextField>& field, const std::string& typed) {
        driver.clear(field);
        driver.type(field, typed);
        driver.resignFocus();
        driver.settle();
    }
    // Taps the button and returns the alert's text (pressing it away).
    std::optional<std::string> alertAfterTapping(const std::shared_ptr<kv::ui::View>& button) {
        driver.tap(button);
        driver.settle();
        auto message = alertText();
        if (message) pressAlertButton(0);
        return message;
    }
    // Swipes a paged screen, as the customer does, to its page at a logical position.
    void swipeToPage(VWPanoViewController& screen, int logical) {
        const int position = screen.positionOfPage(screen.ListedPages().at(static_cast<size_t>(logical)));
        for (int step = 0; step < 4 && screen.CurrentPageIndex() != position; ++step) {
            ASSERT_TRUE(driver.page(screen.MyScroller(), position > screen.CurrentPageIndex() ? 1 : -1));
            driver.settle();
        }
        ASSERT_EQ(screen.CurrentPageIndex(), position);
    }
    // Taps the refresh button of the limit page shown; answers the service id the bank was asked for.
    std::string refreshLimits(VWPanoViewController& screen) {
        const size_t fetched = commandsWith("TransferConstraint").size();
        driver.tap(screen.MyFooterItemA());
        EXPECT_TRUE(runUntil([&] { return commandsWith("TransferConstraint").size() > fetched && settle(); }));
        driver.settle();
        const auto fetches = commandsWith("TransferConstraint");
        if (fetches.size() != fetched + 1 || fetches.back().words.size() < 4) return "";
        return fetches.back().words[3];
    }

    std::string shoot(const std::string& what) {
        driver.settle();
        std::string path = kv::render::Snapshot::write("flow-" + what + "-" + language());
        EXPECT_FALSE(path.empty());
        return path;
    }

    // Reads the bank's state under the dispatcher's lock: what the bank did.
    template <class F>
    auto atTheBank(F&& f) {
        return dispatcher_.withBank([&](sim::BankData&) { return f(*bank_); });
    }

    bool persian = true;
    std::shared_ptr<sim::bank::DemoBank> bank_;  // the bank the answers use
    std::shared_ptr<kv::ui::Window> window;
    std::shared_ptr<kv::ui::NavigationController> nav;
    kv::ui::TestDriverInput driver;
};

}  // namespace transfertest
