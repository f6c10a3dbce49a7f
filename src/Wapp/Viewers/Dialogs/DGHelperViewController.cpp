/*
 * Modal controller for the helper page. It stores a page name and loads the helper layout; on each
 * appearance it sets the header and passes the name to the page's ctor. Every header item
 * dismisses it.
 */
#include "src/Wapp/Viewers/Dialogs/DGHelperViewController.h"

#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Dialogs/DGHelperViewPage.h"

DGHelperViewController::DGHelperViewController(std::string pageName) : pageName_(std::move(pageName)) {}

void DGHelperViewController::viewDidLoad() {
    VWFormViewController::viewDidLoad();
    loadViewPage<DGHelperViewPage>("DGHelperViewPage");
}

void DGHelperViewController::viewDidAppear(bool animated) {
    VWFormViewController::viewDidAppear(animated);
    MyHeaderText()->setText(CELocalizedText::textForKey("HT.HelperView"));
    // Runs on every appearance, so ctor gets the name each time the dialog is shown.
    if (auto page = this->page()) page->ctor(pageName_);
}

void DGHelperViewController::onHeaderItemClicked(unsigned tag) {
    VWFormViewController::onHeaderItemClicked(tag);
    // Every tag, whatever it is, dismisses the dialog.
    dismissModalViewControllerAnimated(true);
}
