#pragma once

#include "platform/ui/ViewController.h"

// What sign-in hands over to until the first-load page and the home screen
// exist: a plain screen that says the customer is signed in, with a button
// that goes back to sign-in.
class WAPlaceholderViewController : public kv::ui::ViewController {
public:
    void loadView() override;
};
