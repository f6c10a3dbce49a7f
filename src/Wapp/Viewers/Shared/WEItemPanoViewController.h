#pragma once

#include "src/View/VWPanoViewController.h"

// What the deposit, card and loan screens share: any header button pops the
// screen, footer buttons go to the current page, and each appearance opens
// the screen once on its start page.
class WEItemPanoViewController : public VWPanoViewController {
public:
    void onHeaderItemClicked(unsigned tag) override;
    void onFooterItemClicked(unsigned tag) override;
    void onPageChanged(unsigned index) override;

protected:
    // Jumps once to the page, decorates it when no page change announced it
    // (a screen that starts on its first position), then shows the pages.
    void showStartPage(int index);

private:
    bool decorated_ = false;
};
