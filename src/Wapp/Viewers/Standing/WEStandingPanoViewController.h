#pragma once

#include "src/View/VWPanoViewController.h"

// What the two standing-order screens share: on the first appearance only,
// the jump to the page listed first (decorated even when no change of page
// is announced, as where it lies in the first position); the back button
// pops the screen.
class WEStandingPanoViewController : public VWPanoViewController {
public:
    void viewDidAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;

private:
    bool appeared_ = false;
};
