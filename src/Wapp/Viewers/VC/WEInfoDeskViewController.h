#pragma once

#include "src/View/VWFormViewController.h"

// The information desk: the menu of the public-information screens.
class WEInfoDeskViewController : public VWFormViewController {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;
};
