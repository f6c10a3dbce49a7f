/*
 * Builds the screen for one standing order. initWithCorn stores the order. viewDidLoad creates
 * both value providers, then page A from the "StandingOrder" layout with provider A, and page B
 * from the order's stored executions. Footer clicks go to the base class first and then to page A.
 */
#include "src/Wapp/Viewers/Standing/WEStandingOEViewController.h"

#include "src/Core/ObjectModel/OMStandingOrder.h"
#include "src/Wapp/Viewers/Standing/WEStandingOEInfoViewValueProviderA.h"
#include "src/Wapp/Viewers/Standing/WEStandingOEInfoViewValueProviderB.h"
#include "src/Wapp/Viewers/Standing/WEStandingOEViewPageA.h"
#include "src/Wapp/Viewers/Standing/WEStandingOEViewPageB.h"

std::shared_ptr<WEStandingOEViewController> WEStandingOEViewController::initWithCorn(
    const std::shared_ptr<OMStandingOrder>& order) {
    // Only the order is set here; the pages and providers are created later, in viewDidLoad.
    auto screen = std::make_shared<WEStandingOEViewController>();
    screen->corn_ = order;
    return screen;
}

void WEStandingOEViewController::viewDidLoad() {
    WEStandingPanoViewController::viewDidLoad();
    providerA_ = std::make_shared<WEStandingOEInfoViewValueProviderA>();
    providerB_ = std::make_shared<WEStandingOEInfoViewValueProviderB>();
    viewPageA_ = VWInfoView::newInstanceFromClassNameAndCornAndFileAndValueProvider<WEStandingOEViewPageA>(
        "WEStandingOEViewPageA", corn_, "StandingOrder", providerA_);
    viewPageB_ = WEStandingOEViewPageB::newInstanceFromClassNameAndEntities<WEStandingOEViewPageB>(
        "WEStandingOEViewPageB", WEStandingOEViewPageB::executionsOf(corn_));
    // If either page fails to build, no page is added and the header item is not shown.
    if (!viewPageA_ || !viewPageB_) return;
    addViewPages({viewPageA_, viewPageB_});
    if (MyScroller()) MyScroller()->setHidden(true);
    showItem(MyHeaderItemA(), "ico-back.png");
}

void WEStandingOEViewController::onFooterItemClicked(unsigned tag) {
    WEStandingPanoViewController::onFooterItemClicked(tag);
    // Both pages refresh through page A.
    if (viewPageA_) viewPageA_->onFooterItemClicked(tag);
}
