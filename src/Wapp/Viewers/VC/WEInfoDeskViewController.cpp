/*
 * Drives the information desk menu. Loading registers the app's classes, takes the resolved
 * layout's first object as the page, binds it to this controller, then previews it and runs its
 * ctor. Each appearance sets the header title, and any header click pops the screen.
 */
#include "src/Wapp/Viewers/VC/WEInfoDeskViewController.h"

#include "platform/ui/LayoutLoader.h"
#include "platform/ui/NavigationController.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWLayoutName.h"
#include "src/Wapp/Viewers/VC/WEInfoDeskViewPage.h"
#include "src/Wapp/WAClassList.h"

void WEInfoDeskViewController::viewDidLoad() {
    VWFormViewController::viewDidLoad();
    WAClassList::registerAll();
    auto loaded = kv::ui::LayoutLoader::loadNamed(VWLayoutName::resolve("WEInfoDeskViewPages"));
    auto page = std::dynamic_pointer_cast<WEInfoDeskViewPage>(loaded.objectAt(0));
    // If the first object is not an information-desk page, the screen keeps no page.
    if (!page) return;
    page->setMyViewController(std::dynamic_pointer_cast<VWBaseViewController>(selfController()));
    preview(page);
    page->ctor();
}

void WEInfoDeskViewController::viewWillAppear(bool animated) {
    VWFormViewController::viewWillAppear(animated);
    MyHeaderText()->setText(CELocalizedText::textForKey("HT.InfoDesk"));
}

void WEInfoDeskViewController::onHeaderItemClicked(unsigned) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
