#include "src/Wapp/Viewers/Dialogs/DGHelperViewController.h"

#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Dialogs/DGHelperViewPage.h"

DGHelperViewController::DGHelperViewController(std::string pageName) : pageName_(std::move(pageName)) {}

std::shared_ptr<DGHelperViewPage> DGHelperViewController::Page() const {
    return std::dynamic_pointer_cast<DGHelperViewPage>(ViewPage());
}

void DGHelperViewController::viewDidLoad() {
    VWFormViewController::viewDidLoad();
    loadViewPage<DGHelperViewPage>("DGHelperViewPage");
}

void DGHelperViewController::viewDidAppear(bool animated) {
    VWFormViewController::viewDidAppear(animated);
    MyHeaderText()->setText(CELocalizedText::textForKey("HT.HelperView"));
    if (auto page = Page()) page->ctor(pageName_);
}

void DGHelperViewController::onHeaderItemClicked(unsigned tag) {
    VWFormViewController::onHeaderItemClicked(tag);
    dismissModalViewControllerAnimated(true);
}
