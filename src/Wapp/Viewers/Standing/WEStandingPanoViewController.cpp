/*
 * Shows the scroller on every appearance, moves to the first listed page once, and pops the screen
 * when the back item is tapped.
 */
#include "src/Wapp/Viewers/Standing/WEStandingPanoViewController.h"

#include "platform/ui/NavigationController.h"

void WEStandingPanoViewController::viewDidAppear(bool animated) {
    VWPanoViewController::viewDidAppear(animated);
    if (MyScroller()) MyScroller()->setHidden(false);
    if (appeared_) return;
    appeared_ = true;
    if (ListedPages().empty()) return;
    const int first = positionOfPage(ListedPages().front());
    // When the current page is already the first one, onPageChanged is called by hand so that page
    // is still decorated.
    const bool moved = CurrentPageIndex() != first;
    setPageTo(first, true);
    if (!moved && CurrentPage()) onPageChanged(static_cast<unsigned>(CurrentPageIndex()));
}

void WEStandingPanoViewController::onHeaderItemClicked(unsigned tag) {
    VWPanoViewController::onHeaderItemClicked(tag);
    if (tag == kHeaderItemBack)
        if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
