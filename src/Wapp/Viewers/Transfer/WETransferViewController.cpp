#include "src/Wapp/Viewers/Transfer/WETransferViewController.h"

#include "platform/ui/LayoutLoader.h"
#include "platform/ui/NavigationController.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWLayoutName.h"
#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferViewPage.h"

void WETransferViewController::viewDidLoad() {
    VWFormViewController::viewDidLoad();
    auto loaded = kv::ui::LayoutLoader::loadNamed(VWLayoutName::resolve("WETransferViewPage"));
    auto page = loaded.objectAt<WETransferViewPage>(0);
    if (!page) return;
    page->setMyViewController(sharedSelf(this));
    preview(page);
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
