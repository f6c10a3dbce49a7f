/*
 * Drives the transfer menu screen. Loading builds its page from the layout, shows a back item in
 * the header and an about item in the footer, then runs the page's ctor. Each appearance sets the
 * localized header title, a header click pops the screen, and the help footer tag opens the
 * transfer help popup.
 */
#include "src/Wapp/Viewers/Transfer/WETransferViewController.h"

#include "platform/ui/NavigationController.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferViewPage.h"

void WETransferViewController::viewDidLoad() {
    VWFormViewController::viewDidLoad();
    auto page = loadViewPage<WETransferViewPage>("WETransferViewPage");
    // When the layout gives no page, the header and footer items are never shown and no ctor runs.
    if (!page) return;
    showItem(MyHeaderItemA(), "ico-back.png");
    showItem(MyFooterItemD(), "ico_about.png");
    page->ctor();
}

void WETransferViewController::viewDidAppear(bool animated) {
    VWFormViewController::viewDidAppear(animated);
    MyHeaderText()->setText(CELocalizedText::textForKey("HT.Transfer"));
}

void WETransferViewController::onHeaderItemClicked(unsigned tag) {
    VWFormViewController::onHeaderItemClicked(tag);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void WETransferViewController::onFooterItemClicked(unsigned tag) {
    VWFormViewController::onFooterItemClicked(tag);
    if (tag == kFooterItemHelp) WAHelperViewController::popup("pag_transfer");
}
