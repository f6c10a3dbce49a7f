/*
 * Builds the transfer history in viewDidLoad by making the list page from listClassName with
 * listRows and adding it as the only page. Subclasses change the class, the rows or the help
 * through those virtuals. viewDidAppear refreshes the header title from the current page, header
 * buttons pop the screen after the base handling, and the help footer opens its popup.
 */
#include "src/Wapp/Viewers/Shared/WETransactionsViewController.h"

#include "platform/ui/NavigationController.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"

kv::Array WETransactionsViewController::listRows() const {
    kv::Array rows;
    for (const auto& transaction : OMTransactionRepository::Current()->toArray())
        rows.push_back(kv::Value(transaction));
    return rows;
}

void WETransactionsViewController::viewDidLoad() {
    VWPanoViewController::viewDidLoad();
    viewPage_ = VWExpandableListView::newInstanceFromClassNameAndDataSource<WETransactionsViewList>(listClassName(),
                                                                                                    listRows());
    // When the class name does not give a list page, no page is added and the help item is not
    // shown.
    if (!viewPage_) return;
    addViewPages({viewPage_});
    if (hasHelp()) showItem(MyFooterItemD(), "ico_about.png");
}

void WETransactionsViewController::viewDidAppear(bool animated) {
    VWPanoViewController::viewDidAppear(animated);
    if (auto page = CurrentPage()) {
        page->customize();
        MyHeaderText()->setText(page->ViewName());
    }
}

void WETransactionsViewController::onHeaderItemClicked(unsigned tag) {
    VWPanoViewController::onHeaderItemClicked(tag);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void WETransactionsViewController::onFooterItemClicked(unsigned tag) {
    VWPanoViewController::onFooterItemClicked(tag);
    if (tag == kFooterItemHelp && hasHelp()) WAHelperViewController::popup("pag_transaction");
}
