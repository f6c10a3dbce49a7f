#pragma once

// The payment screens' flows: signed in as "demo" with the card list loaded
// and the first card's secrets given (as after the card security dialog),
// the screen under test pushed on the application's stack.
#include <memory>
#include <string>

#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/View/VWListViewController.h"
#include "tests/flows/FlowFixture.h"

namespace paymentflow {

inline constexpr const char* kCard = "9997998234567890";

class PaymentFlow : public flowtest::FlowFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        launch(GetParam());
        signInAsDemo();
        ASSERT_TRUE(runUntil([&] { return stack().size() == 2; }));
        ASSERT_TRUE(ensureLoaded(OMCardRepository::Current(), "list"));
        card = OMCardRepository::Current()->getBySign(kCard);
        ASSERT_TRUE(card);
    }

    // The repository's list as the first load leaves it: waits for a load
    // under way, and asks for the list when none came.
    template <class Repository>
    bool ensureLoaded(const std::shared_ptr<Repository>& repository, const std::string& verb) {
        if (!runUntil([&] { return !repository->isChangeInProgress(); })) return false;
        if (repository->count() != 0) return true;
        auto handler = std::make_shared<flowtest::ChangeCounter>();
        repository->changeWithVerb(verb, {}, handler);
        return runUntil([&] { return handler->completed + handler->failed > 0; }) && handler->completed == 1;
    }

    // The card's secrets as the card security dialog leaves them.
    void giveSecrets() {
        card->setPIN("1234");
        card->setCVV("567");
        card->setExpiresAt("0512");
        card->setAccessible(true);
    }

    template <class Screen>
    std::shared_ptr<Screen> push() {
        auto screen = std::make_shared<Screen>();
        app->NavigationController()->pushViewController(screen, false);
        driver.settle();
        return screen;
    }

    bool pressAlertButton(int index) {
        if (!driver.tapPanelButton(index)) return false;
        driver.settle();
        return true;
    }
    std::string look(const std::string& what) {
        driver.settle();
        return shoot(what);
    }

    OMCardPtr card;
};

}  // namespace paymentflow
