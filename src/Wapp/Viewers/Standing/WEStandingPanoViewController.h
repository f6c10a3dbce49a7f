#pragma once

#include "src/View/VWPanoViewController.h"

// What the two standing-order screens share: on the first appearance only,
// the jump to the first logical page (decorated even when no change of page
// is announced, as in English); the back button pops the screen.
class WEStandingPanoViewController : public VWPanoViewController {
public:
    void viewDidAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;

private:
    bool appeared_ = false;
};
