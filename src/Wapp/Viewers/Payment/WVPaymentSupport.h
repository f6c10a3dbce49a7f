#pragma once

#include <memory>

#include "platform/ui/ViewController.h"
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
};
