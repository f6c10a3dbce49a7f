#pragma once

#include <functional>
#include <memory>

#include "platform/ui/ViewController.h"
#include "src/Core/ObjectModel/OMCard.h"
#include "src/View/VWListViewController.h"

// What the bill and service payment screens share.
class WVPaymentSupport {
public:
    // Presents the dialog modally on the application's navigation stack (the
    // screen's own without one).
    static void presentModally(const std::shared_ptr<kv::ui::ViewController>& dialog,
                               const std::shared_ptr<kv::ui::ViewController>& screen);
    // A list-only chooser of the customer's own cards.
    static std::shared_ptr<VWListViewController> cardChooser();
    // `then` at once where this run holds the card's secrets, else once the
    // card's security dialog (presented over `screen`) has taken them.
    static void withCardSecrets(const OMCardPtr& card, const std::shared_ptr<kv::ui::ViewController>& screen,
                                std::function<void()> then);
    // The payment's first phase with its card, after the card's secrets
    // where this run has not had them yet.
    template <class Payment>
    static void executeWithSecrets(const std::shared_ptr<Payment>& payment,
                                   const std::shared_ptr<kv::ui::ViewController>& screen) {
        const OMCardPtr card = payment->Card();
        if (!card) return;
        withCardSecrets(card, screen, [payment, card] { payment->execute(card); });
    }
};
