#pragma once

#include "src/View/VWFormViewController.h"

// The transfer menu, opened from home's main menu.
class WETransferViewController : public VWFormViewController {
public:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;
    void onFooterItemClicked(unsigned tag) override;
};
