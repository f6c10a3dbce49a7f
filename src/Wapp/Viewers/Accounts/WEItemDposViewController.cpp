/*
 * Builds the deposit screen. Page A is created at load with the details provider; B to E are
 * registered as factories that run when a page is first shown. Each factory holds the controller
 * weakly and reads what the deposit has stored for its page. It then builds the page by class name
 * and stores it in the matching member, so the ViewPage getters return null until then. Page C's
 * factory is registered only for current deposits.
 */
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

// Lets each factory name its page type once; the entities are moved into the new page.
template <class Page>
std::shared_ptr<Page> listPage(const std::string& className, typename Page::Rows entities) {
    return Page::template newInstanceFromClassNameAndEntities<Page>(className, std::move(entities));
}

}  // namespace

bool WEItemDposViewController::showsOutgoingCheques() const {
    // False when there is no deposit.
    return corn_ && corn_->DepositType() == DepositTypeCurrent;
}

void WEItemDposViewController::viewDidLoad() {
    WEItemPanoViewController::viewDidLoad();
    providerA_ = std::make_shared<WEItemDposInfoViewValueProviderA>();
    pageA_ = VWInfoView::newInstanceFromClassNameAndCornAndFileAndValueProvider<WEItemDposViewPageA>(
        "WEItemDposViewPageA", corn_, "Deposit", providerA_);
    addViewPages({pageA_});
    // The screen opens on page A; the others are made, with what the deposit
    // has stored for them, when they are first shown.
    madeWhenShown(&WEItemDposViewController::pageB_, "WEItemDposViewPageB",
                  [](const OMDeposit& d) { return WEItemDposViewPageB::storedLinesOf(StatementTypeDeposit, d.Id()); });
    // For any other deposit type page C is never registered, so pageC_ stays null.
    if (showsOutgoingCheques())
        madeWhenShown(&WEItemDposViewController::pageC_, "WEItemDposViewPageC",
                      [](const OMDeposit& d) { return d.OutgoingCheques(); });
    madeWhenShown(&WEItemDposViewController::pageD_, "WEItemDposViewPageD",
                  [](const OMDeposit& d) { return d.IncomingCheques(); });
    madeWhenShown(&WEItemDposViewController::pageE_, "WEItemDposViewPageE",
                  [](const OMDeposit& d) { return d.Periodics(); });

    if (MyScroller()) MyScroller()->setHidden(true);
    showItem(MyHeaderItemA(), "ico-back.png");
}

template <class Page, class Stored>
void WEItemDposViewController::madeWhenShown(std::shared_ptr<Page> WEItemDposViewController::*page,
                                             const char* className, Stored stored) {
    // The weak capture means a factory kept by the base never keeps the controller alive. Once the
    // controller is gone, or it has no deposit, the factory returns null and no page is made.
    addViewPageMadeWhenShown([weak = kv::weakSelf(this), page, className, stored]() -> std::shared_ptr<VWBaseView> {
        auto self = weak.lock();
        if (!self || !self->corn_) return nullptr;
        auto made = listPage<Page>(className, stored(*self->corn_));
        (*self).*page = made;
        return made;
    });
}

void WEItemDposViewController::viewWillAppear(bool animated) {
    WEItemPanoViewController::viewWillAppear(animated);
    // Every appearance returns to page A, whichever page was showing before.
    showStartPage(positionOfPage(pageA_));
}

void WEItemDposViewController::onHeaderItemClicked(unsigned tag) {
    // Taken before the base call, so the opener still gets this controller after the base has
    // handled the click.
    auto self = selfController();
    WEItemPanoViewController::onHeaderItemClicked(tag);
    if (OnViewControllerClosed()) OnViewControllerClosed()(self, kv::Value());
}
