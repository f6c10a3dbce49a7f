/*
 * Runs the IBAN form, which takes a deposit number. Loading registers the app's classes, takes
 * object 0 of the resolved layout as the page, binds it to this controller, previews it and runs
 * its ctor. Each appearance sets the IBAN header. dposNumber and setDposNumber read and write the
 * page's deposit-number field.
 */
#include "src/Wapp/Viewers/VC/WEIbanViewController.h"

#include "platform/ui/LayoutLoader.h"
#include "platform/ui/NavigationController.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWLayoutName.h"
#include "src/Wapp/Viewers/VC/WEIbanView.h"
#include "src/Wapp/WAClassList.h"

namespace {
std::shared_ptr<WEIbanView> pageOf(const VWFormViewController& screen) {
    return std::dynamic_pointer_cast<WEIbanView>(screen.ViewPage());
}
}  // namespace

void WEIbanViewController::viewDidLoad() {
    VWFormViewController::viewDidLoad();
    WAClassList::registerAll();
    auto loaded = kv::ui::LayoutLoader::loadNamed(VWLayoutName::resolve("WEIbanViewPage"));
    auto page = std::dynamic_pointer_cast<WEIbanView>(loaded.objectAt(0));
    // Without a matching page nothing is bound, so dposNumber answers empty and setDposNumber does
    // nothing.
    if (!page) return;
    page->setMyViewController(std::dynamic_pointer_cast<VWBaseViewController>(selfController()));
    preview(page);
    page->ctor();
}

void WEIbanViewController::viewWillAppear(bool animated) {
    VWFormViewController::viewWillAppear(animated);
    MyHeaderText()->setText(CELocalizedText::textForKey("HT.IBAN"));
}

// Any header tag pops the screen, and the base handler is not called.
void WEIbanViewController::onHeaderItemClicked(unsigned) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

std::string WEIbanViewController::dposNumber() const {
    auto page = pageOf(*this);
    // A field with no value reads as an empty string.
    return page && page->txtDposNumber ? page->txtDposNumber->Value().value_or("") : std::string();
}

void WEIbanViewController::setDposNumber(const std::string& number) {
    if (auto page = pageOf(*this); page && page->txtDposNumber) page->txtDposNumber->TextCoeur()->setText(number);
}
