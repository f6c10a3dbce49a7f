/*
 * Passes footer clicks to the current page. When showing the start page, it runs the page-changed
 * handling once if setPageTo did not already trigger it, then reveals the scroller.
 */
#include "src/Wapp/Viewers/VC/WEItemPanoViewController.h"

void WEItemPanoViewController::onFooterItemClicked(unsigned tag) {
    if (auto page = CurrentPage()) page->onFooterItemClicked(tag);
}

void WEItemPanoViewController::onPageChanged(unsigned index) {
    VWPanoViewController::onPageChanged(index);
    decorated_ = true;
}

void WEItemPanoViewController::showStartPage(int index) {
    setPageTo(index, true);
    if (!decorated_ && CurrentPage()) onPageChanged(static_cast<unsigned>(CurrentPageIndex()));
    if (MyScroller()) MyScroller()->setHidden(false);
}
