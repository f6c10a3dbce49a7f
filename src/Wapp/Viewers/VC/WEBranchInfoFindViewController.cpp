/*
 * Runs the branch finder form. Loading registers the app's classes, loads the resolved layout,
 * takes its first object as the page, binds it to this controller, previews it and runs its ctor.
 * Keyword and LocalSearchOnly read the page's keyword field and domain checkbox, and setKeyword
 * writes the field. All three go through pageOf, so they answer empty or false, or do nothing,
 * while no such page or control exists.
 */
#include "src/Wapp/Viewers/VC/WEBranchInfoFindViewController.h"

#include "platform/ui/LayoutLoader.h"
#include "platform/ui/NavigationController.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWLayoutName.h"
#include "src/Wapp/Viewers/VC/WEBranchInfoFindView.h"
#include "src/Wapp/WAClassList.h"

namespace {
// Null when there is no current page or it is not a branch-finder view.
std::shared_ptr<WEBranchInfoFindView> pageOf(const VWFormViewController& screen) {
    return std::dynamic_pointer_cast<WEBranchInfoFindView>(screen.ViewPage());
}
}  // namespace

void WEBranchInfoFindViewController::viewDidLoad() {
    VWFormViewController::viewDidLoad();
    // Registration runs before loading because the layout creates its objects by class name.
    WAClassList::registerAll();
    auto loaded = kv::ui::LayoutLoader::loadNamed(VWLayoutName::resolve("WEBranchInfoFindViewPage"));
    auto page = std::dynamic_pointer_cast<WEBranchInfoFindView>(loaded.objectAt(0));
    if (!page) return;
    page->setMyViewController(std::dynamic_pointer_cast<VWBaseViewController>(selfController()));
    preview(page);
    page->ctor();
}

void WEBranchInfoFindViewController::viewWillAppear(bool animated) {
    VWFormViewController::viewWillAppear(animated);
    MyHeaderText()->setText(CELocalizedText::textForKey("HT.BranchFinder"));
}

// Any header tag pops the screen, and the base handler is not called.
void WEBranchInfoFindViewController::onHeaderItemClicked(unsigned) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

std::string WEBranchInfoFindViewController::Keyword() const {
    auto page = pageOf(*this);
    // A field with no value reads as an empty string.
    return page && page->txtKeyword ? page->txtKeyword->Value().value_or("") : std::string();
}

void WEBranchInfoFindViewController::setKeyword(const std::string& keyword) {
    if (auto page = pageOf(*this); page && page->txtKeyword) page->txtKeyword->TextCoeur()->setText(keyword);
}

bool WEBranchInfoFindViewController::LocalSearchOnly() const {
    auto page = pageOf(*this);
    return page && page->cbxDomain && page->cbxDomain->Checked();
}
