#include "src/Wapp/Viewers/Shared/WEFormScreen.h"

#include "platform/ui/LayoutLoader.h"
#include "platform/ui/NavigationController.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWLayoutName.h"

void WEFormScreen::viewDidLoad() {
    VWFormViewController::viewDidLoad();
    auto loaded = kv::ui::LayoutLoader::loadNamed(VWLayoutName::resolve(layoutName_));
    auto page = loaded.objectAt<VWFormView>(pageObject_);
    if (!page) return;
    page->setMyViewController(sharedSelf(this));
    preview(page);
    page->ctor();
}

void WEFormScreen::viewWillAppear(bool animated) {
    VWFormViewController::viewWillAppear(animated);
    MyHeaderText()->setText(CELocalizedText::textForKey(headerKey_));
}

void WEFormScreen::onHeaderItemClicked(unsigned) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
