#include "src/Wapp/Viewers/Accounts/WEItemDposViewController.h"

#include <utility>

#include "src/Core/ObjectModel/OMCheque.h"
#include "src/Core/ObjectModel/OMPeriodic.h"
#include "src/Core/ObjectModel/OMStatement.h"
#include "src/View/VWInfoView.h"
#include "src/View/VWListView.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposChequeViewPage.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposInfoViewValueProviderA.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewPageA.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewPageB.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewPageE.h"

namespace {

template <class Page>
std::shared_ptr<Page> listPage(const std::string& className, typename Page::Entities entities) {
    return Page::template newInstanceFromClassNameAndEntities<Page>(className, std::move(entities));
}

}  // namespace

bool WEItemDposViewController::showsOutgoingCheques() const {
    return corn_ && corn_->DepositType() == DepositTypeCurrent;
}

void WEItemDposViewController::viewDidLoad() {
    WEItemPanoViewController::viewDidLoad();
    providerA_ = std::make_shared<WEItemDposInfoViewValueProviderA>();
    pageA_ = VWInfoView::newInstanceFromClassNameAndCornAndFileAndValueProvider<WEItemDposViewPageA>(
        "WEItemDposViewPageA", corn_, "Deposit", providerA_);
    pageB_ = listPage<WEItemDposViewPageB>("WEItemDposViewPageB", corn_->Statements());
    pageC_ = listPage<WEItemDposViewPageC>("WEItemDposViewPageC", corn_->OutgoingCheques());
    pageD_ = listPage<WEItemDposViewPageD>("WEItemDposViewPageD", corn_->IncomingCheques());
    pageE_ = listPage<WEItemDposViewPageE>("WEItemDposViewPageE", corn_->Periodics());

    std::vector<std::shared_ptr<VWBaseView>> pages{pageA_, pageB_};
    if (showsOutgoingCheques()) pages.push_back(pageC_);
    pages.push_back(pageD_);
    pages.push_back(pageE_);
    addViewPages(pages);

    if (MyScroller()) MyScroller()->setHidden(true);
    showItem(MyHeaderItemA(), "ico-back.png");
}

void WEItemDposViewController::viewWillAppear(bool animated) {
    WEItemPanoViewController::viewWillAppear(animated);
    showStartPage(positionOfPage(pageA_));
}

void WEItemDposViewController::onHeaderItemClicked(unsigned tag) {
    auto self = selfController();
    WEItemPanoViewController::onHeaderItemClicked(tag);
    if (OnViewControllerClosed()) OnViewControllerClosed()(self, kv::Value());
}
