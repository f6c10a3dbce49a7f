/*
 * Builds the deposit-transfer hub and runs its screen. The factory keeps a deposit that the menu
 * entries later hand to each transfer screen as its source. Loading the view loads the menu page
 * and shows the back item. Each appearance sets the localized title. Header and footer taps handle
 * back and help.
 */
#include "src/Wapp/Viewers/Transfer/WEDposTransferViewController.h"

#include "platform/ui/NavigationController.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"
#include "src/Wapp/Viewers/Transfer/WEDposTransferViewPage.h"

// The deposit may be null; every entry's factory then passes the null along as the new screen's
// source.
std::shared_ptr<WEDposTransferViewController> WEDposTransferViewController::initWithDeposit(OMDepositPtr deposit) {
    auto hub = std::make_shared<WEDposTransferViewController>();
    hub->deposit_ = std::move(deposit);
    return hub;
}

void WEDposTransferViewController::viewDidLoad() {
    VWFormViewController::viewDidLoad();
    auto page = loadViewPage<WEDposTransferViewPage>("WEDposTransferViewPage");
    // If the page fails to load, the back item is not shown and the page's ctor never runs.
    if (!page) return;
    showItem(MyHeaderItemA(), "ico-back.png");
    // The page's ctor runs after the page is loaded, because it lays out the loaded buttons and
    // uses the screen's footer.
    page->ctor();
}

void WEDposTransferViewController::viewDidAppear(bool animated) {
    VWFormViewController::viewDidAppear(animated);
    // The title is set again on every appearance, not only once at load.
    MyHeaderText()->setText(CELocalizedText::textForKey("HT.Transfer"));
}

void WEDposTransferViewController::onHeaderItemClicked(unsigned tag) {
    VWFormViewController::onHeaderItemClicked(tag);
    if (tag != kHeaderItemBack) return;
    // Without a navigation controller, a back tap does nothing more.
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void WEDposTransferViewController::onFooterItemClicked(unsigned tag) {
    VWFormViewController::onFooterItemClicked(tag);
    if (tag == kFooterItemHelp) WAHelperViewController::popup("pag_transfer_dpos");
}
