/*
 * Loads the form's page when the view loads and runs its ctor, and sets the header title again on
 * each appearance.
 */
#include "src/Wapp/Viewers/Shared/WEFormScreen.h"

#include "platform/ui/NavigationController.h"
#include "src/Core/Utilitys/CELocalizedText.h"

void WEFormScreen::viewDidLoad() {
    VWFormViewController::viewDidLoad();
    // If the page fails to load, the form stays empty and no ctor runs.
    if (auto page = loadViewPage<VWFormView>(layoutName_, pageObject_)) page->ctor();
}

void WEFormScreen::viewWillAppear(bool animated) {
    VWFormViewController::viewWillAppear(animated);
    MyHeaderText()->setText(CELocalizedText::textForKey(headerKey_));
}

void WEFormScreen::onHeaderItemClicked(unsigned) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
