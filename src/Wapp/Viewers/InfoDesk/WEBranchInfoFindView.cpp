/*
 * Sets up the branch finder form and turns its search button into closing the finder. ctor styles
 * the button, then, only when the controller and both fields are present, sets the keyword
 * placeholder and check box text, makes this view the keyword's text handler and adds an
 * empty-keyword validator to the controller. A search click runs the validators and a text check,
 * pops the finder and fires the controller's close callback. Whoever set that callback reads the
 * keyword and the check box from the closed finder.
 */
#include "src/Wapp/Viewers/InfoDesk/WEBranchInfoFindView.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "plavet/Extenders/UIImageExtender.h"
#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/InfoDesk/WEBranchInfoFindViewController.h"
#include "src/Wapp/WAHelper.h"

void WEBranchInfoFindView::ctor() {
    if (btnSearch) {
        btnSearch->setTitle(CELocalizedText::textForKey("Button.Search"));
        btnSearch->setBackgroundImage(UIImageExtender::stretchableNamed("button-a.png"));
    }
    auto screen = this->screen();
    // Button styling comes before this return, so a missing field still leaves a styled button,
    // but no validator is added.
    if (!screen || !txtKeyword || !cbxDomain) return;
    txtKeyword->TextCoeur()->setPlaceholder(CELocalizedText::textForKey("Keyword"));
    txtKeyword->setTextFieldEventHandler(kv::sharedSelf(this));
    txtKeyword->setPersianizeDigits(true);
    cbxDomain->setText(CELocalizedText::textForKey("LocalSearchOnly"));
    screen->includeValidator(
        std::make_shared<ZNEmptyValueValidator>(txtKeyword, CELocalizedText::textForKey("EVV.Keyword")));
}

void WEBranchInfoFindView::btnSearch_Clicked(const kv::ObjectPtr&) {
    auto screen = this->screen();
    if (!screen || !screen->validate()) return;
    // The placeholder is passed with the value, and a missing value is passed as an empty string;
    // a rejection keeps the finder open.
    if (!WAHelper::acceptsAsText({{txtKeyword->TextCoeur()->placeholder(), txtKeyword->Value().value_or("")}})) return;
    // The pop comes first; the close callback still runs when no navigation controller exists.
    if (auto nav = screen->navigationController()) nav->popViewControllerAnimated(true);
    if (screen->OnViewControllerClosed()) screen->OnViewControllerClosed()(screen, kv::Value());
}

const kv::ui::Connections& WEBranchInfoFindView::connections() const {
    static const kv::ui::Connections table(
        VWFormView::connections(), {
                                       kv::ui::outlet("btnSearch", &WEBranchInfoFindView::btnSearch),
                                       kv::ui::outlet("txtKeyword", &WEBranchInfoFindView::txtKeyword),
                                       kv::ui::outlet("cbxDomain", &WEBranchInfoFindView::cbxDomain),
                                       kv::ui::action("btnSearch_Clicked:", &WEBranchInfoFindView::btnSearch_Clicked),
                                   });
    return table;
}

KV_UI_REGISTER_CLASS(WEBranchInfoFindView);
