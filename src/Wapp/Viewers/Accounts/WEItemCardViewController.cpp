#include "src/Wapp/Viewers/Accounts/WEItemCardViewController.h"

#include "src/Core/ObjectModel/OMStatement.h"
#include "src/View/VWInfoView.h"
#include "src/View/VWListView.h"
#include "src/Wapp/Viewers/Accounts/WEItemCardViewPageA.h"
#include "src/Wapp/Viewers/Accounts/WEItemCardViewPageB.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposInfoViewValueProviderA.h"

void WEItemCardViewController::viewDidLoad() {
    WEItemPanoViewController::viewDidLoad();
    providerA_ = std::make_shared<WEItemCardInfoViewValueProviderA>();
    pageA_ = VWInfoView::newInstanceFromClassNameAndCornAndFileAndValueProvider<WEItemCardViewPageA>(
        "WEItemCardViewPageA", corn_, "Card", providerA_);
    pageB_ = WEItemCardViewPageB::newInstanceFromClassNameAndEntities<WEItemCardViewPageB>("WEItemCardViewPageB",
                                                                                           corn_->Statements());
    addViewPages({pageA_, pageB_});
    if (MyScroller()) MyScroller()->setHidden(true);
    auto self = kv::sharedSelf(this);
    pageA_->setViewController(self);
    pageB_->setMyViewController(self);
    showItem(MyHeaderItemA(), "ico-back.png");
}

void WEItemCardViewController::viewWillAppear(bool animated) {
    WEItemPanoViewController::viewWillAppear(animated);
    showStartPage(positionOfPage(pageA_));
}
