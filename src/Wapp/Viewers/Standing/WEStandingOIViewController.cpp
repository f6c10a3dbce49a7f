/*
 * Builds the standing-order screen when its view loads. Page A is filled from the current
 * standing-order repository and page B from the incoming-event repository, and the two pages are
 * added to the pano. The back item is shown, and the waiting overlay is created on the view. That
 * overlay is what page A shows and hides around a cancel. Footer taps reach the base controller
 * first and then the page on screen.
 */
#include "src/Wapp/Viewers/Standing/WEStandingOIViewController.h"

#include "plavet/Extenders/ProgressOverlayExtender.h"
#include "src/Core/ObjectModel/OMIncomingEventRepository.h"
#include "src/Core/ObjectModel/OMStandingOrderRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Standing/WEStandingOIViewPageA.h"
#include "src/Wapp/Viewers/Standing/WEStandingOIViewPageB.h"

void WEStandingOIViewController::viewDidLoad() {
    WEStandingPanoViewController::viewDidLoad();
    viewPageA_ = WEStandingOIViewPageA::newInstanceFromClassNameAndEntities<WEStandingOIViewPageA>(
        "WEStandingOIViewPageA", OMStandingOrderRepository::Current()->toTypedArray());
    viewPageB_ = WEStandingOIViewPageB::newInstanceFromClassNameAndEntities<WEStandingOIViewPageB>(
        "WEStandingOIViewPageB", OMIncomingEventRepository::Current()->toTypedArray());
    // If either page cannot be made, nothing is added and no overlay is created. hudProgressBar()
    // then stays null, and page A checks for that before using it.
    if (!viewPageA_ || !viewPageB_) return;
    addViewPages({viewPageA_, viewPageB_});
    // Hidden only while loading; WEStandingPanoViewController::viewDidAppear shows the scroller
    // again on every appearance.
    if (MyScroller()) MyScroller()->setHidden(true);
    showItem(MyHeaderItemA(), "ico-back.png");
    hudProgressBar_ =
        ProgressOverlayExtender::showWithView(view(), CELocalizedText::textForKey("Dlg.Transfer.WaitingMessage"));
}

void WEStandingOIViewController::onFooterItemClicked(unsigned tag) {
    WEStandingPanoViewController::onFooterItemClicked(tag);
    if (auto page = CurrentPage()) page->onFooterItemClicked(tag);
}
