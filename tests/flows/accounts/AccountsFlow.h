#pragma once

// The accounts flows: signed in as "demo" through the sign-in screen, with
// the deposit, card and loan lists fetched, and a screen of ours pushed on
// the application's navigation stack.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TestDriver.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMLoanRepository.h"
#include "tests/flows/FlowFixture.h"

namespace accountsflow {

using flowtest::ChangeCounter;

class AccountsFlow : public flowtest::FlowFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        launch(GetParam());
        signInAsDemo();
        ASSERT_TRUE(runUntil([&] { return stack().size() == 2; }));
        auto counter = std::make_shared<ChangeCounter>();
        OMDepositRepository::Current()->changeWithVerb("", {}, counter);
        OMCardRepository::Current()->changeWithVerb("", {}, counter);
        OMLoanRepository::Current()->changeWithVerb("", {}, counter);
        ASSERT_TRUE(runUntil([&] { return counter->completed + counter->failed == 3; }));
        ASSERT_EQ(counter->completed, 3);
    }

    void push(const std::shared_ptr<kv::ui::ViewController>& screen) {
        app->NavigationController()->pushViewController(screen, true);
        settle();
    }
    void settle() {
        driver.settle();
        kv::RunLoop::Current().runUntilIdle();
    }
    // Runs the loop until nothing the server was asked is outstanding.
    bool answered(const std::function<bool()>& done) {
        const bool ok = runUntil(done);
        settle();
        return ok;
    }

    std::shared_ptr<OMDeposit> depositNumbered(const std::string& number) const {
        for (auto& deposit : OMDepositRepository::Current()->items())
            if (deposit->Number() == number) return deposit;
        return nullptr;
    }

    // The first card, with its secrets typed and the bank's access granted.
    std::shared_ptr<OMCard> accessibleCard() {
        auto card = OMCardRepository::Current()->items().front();
        card->setPIN("1234");
        card->setCVV("567");
        card->setExpiresAt("0512");
        card->setAccessible(true);
        return card;
    }

    static std::vector<std::string> textsIn(const kv::ui::ViewPtr& view) {
        return kv::ui::TestDriver(view).visibleTexts();
    }
    static bool shows(const kv::ui::ViewPtr& view, const std::string& text) {
        auto texts = textsIn(view);
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& t) { return t.find(text) != std::string::npos; });
    }
    // The last command of a word the bank got, as its words after the word itself.
    std::vector<std::string> lastArgs(const std::string& word) const {
        std::vector<std::string> out;
        for (auto& c : dispatcher_.received()) {
            if (!c.isSignIn && c.word() == word) out.assign(c.words.begin() + 3, c.words.end());
        }
        return out;
    }
};

}  // namespace accountsflow
