/*
 * Routes a paged item viewer's header and footer taps and shows its starting page.
 */
#include "src/Wapp/Viewers/Shared/WEItemPanoViewController.h"

#include "src/Wapp/WAWapp.h"

void WEItemPanoViewController::onHeaderItemClicked(unsigned tag) {
    (void)tag;
    // Pops through the app's navigation controller, whichever header item was tapped.
    if (auto navigation = WAWapp::Current()->NavigationController()) navigation->popViewControllerAnimated(true);
}

void WEItemPanoViewController::onFooterItemClicked(unsigned tag) {
    if (auto page = CurrentPage()) page->onFooterItemClicked(tag);
}

void WEItemPanoViewController::onPageChanged(unsigned index) {
    VWPanoViewController::onPageChanged(index);
    decorated_ = true;
}

void WEItemPanoViewController::showStartPage(int index) {
    setPageTo(index, true);
    // If setPageTo did not raise onPageChanged, it is raised once by hand so the start page is
    // decorated.
    if (!decorated_ && CurrentPage()) onPageChanged(static_cast<unsigned>(CurrentPageIndex()));
    if (MyScroller()) MyScroller()->setHidden(false);
}
