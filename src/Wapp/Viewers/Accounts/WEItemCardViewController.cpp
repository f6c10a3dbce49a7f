/*
 * Sets up the card screen's two pages and guards its requests with the card's secrets. viewDidLoad
 * builds page A from the "Card" rows with value provider A and page B from the stored card
 * statement lines, lists them A then B, hides the scroller and shows the back item. withSecrets
 * and dropUnacceptedSecrets are called by the pages around each request.
 */
#include "src/Wapp/Viewers/Accounts/WEItemCardViewController.h"

#include "platform/ui/NavigationController.h"
#include "src/Core/ObjectModel/OMStatement.h"
#include "src/View/VWInfoView.h"
#include "src/View/VWListView.h"
#include "src/Wapp/Viewers/Accounts/WEItemCardViewPageA.h"
#include "src/Wapp/Viewers/Accounts/WEItemCardViewPageB.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposInfoViewValueProviderA.h"
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewController.h"
#include "src/Wapp/WAWapp.h"

void WEItemCardViewController::viewDidLoad() {
    WEItemPanoViewController::viewDidLoad();
    providerA_ = std::make_shared<WEItemCardInfoViewValueProviderA>();
    pageA_ = VWInfoView::newInstanceFromClassNameAndCornAndFileAndValueProvider<WEItemCardViewPageA>(
        "WEItemCardViewPageA", corn_, "Card", providerA_);
    pageB_ = WEItemCardViewPageB::newInstanceFromClassNameAndEntities<WEItemCardViewPageB>(
        "WEItemCardViewPageB", WEItemCardViewPageB::storedLinesOf(StatementTypeCard, corn_->Id()));
    addViewPages({pageA_, pageB_});
    if (MyScroller()) MyScroller()->setHidden(true);
    showItem(MyHeaderItemA(), "ico-back.png");
}

void WEItemCardViewController::viewWillAppear(bool animated) {
    WEItemPanoViewController::viewWillAppear(animated);
    // Page A's place is asked for rather than assumed to be 0, since where texts run right to left
    // the pages' places are reversed.
    showStartPage(positionOfPage(pageA_));
}

void WEItemCardViewController::withSecrets(std::function<void()> send) {
    if (!corn_ || !send) return;
    // A non-empty PIN counts as holding the secrets, so the request goes out at once.
    if (!corn_->PIN().empty()) {
        send();
        return;
    }
    auto navigation = WAWapp::Current()->NavigationController();
    // Without a navigation controller the dialog cannot be shown and `send` never runs.
    if (!navigation) return;
    auto dialog = std::make_shared<DGCardSecurityViewController>(corn_);
    // `send` moves into the closure and runs when the dialog reports it closed.
    dialog->setOnViewControllerClosed([send = std::move(send)](const kv::ObjectPtr&, const kv::Value&) { send(); });
    navigation->presentModalViewController(dialog, true);
}

void WEItemCardViewController::dropUnacceptedSecrets() {
    if (corn_ && !corn_->IsAccessible()) corn_->setAccessible(false);
}
