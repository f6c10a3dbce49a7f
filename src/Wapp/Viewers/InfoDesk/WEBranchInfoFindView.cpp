#include "src/Wapp/Viewers/InfoDesk/WEBranchInfoFindView.h"

#include "platform/ui/NavigationController.h"
#include "plavet/Extenders/UIImageExtender.h"
#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWBaseViewController.h"

void WEBranchInfoFindView::ctor() {
    if (btnSearch) {
        btnSearch->setTitle(CELocalizedText::textForKey("Button.Search"));
        btnSearch->setBackgroundImage(UIImageExtender::stretchableNamed("button-a.png"));
    }
    auto screen = MyViewController();
    if (!screen || !txtKeyword || !cbxDomain) return;
    txtKeyword->TextCoeur()->setPlaceholder(CELocalizedText::textForKey("Keyword"));
    txtKeyword->setTextFieldEventHandler(std::dynamic_pointer_cast<kv::ui::TextFieldDelegate>(self()));
    txtKeyword->setPersianizeDigits(true);
    cbxDomain->setText(CELocalizedText::textForKey("LocalSearchOnly"));
    screen->includeValidator(
        std::make_shared<ZNEmptyValueValidator>(txtKeyword, CELocalizedText::textForKey("EVV.Keyword")));
}

void WEBranchInfoFindView::btnSearch_Clicked(const kv::ObjectPtr&) {
    auto screen = MyViewController();
    if (!screen || !screen->validate()) return;
    if (auto nav = screen->navigationController()) nav->popViewControllerAnimated(true);
    if (screen->OnViewControllerClosed()) screen->OnViewControllerClosed()(screen, kv::Value());
}

bool WEBranchInfoFindView::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "btnSearch") {
        btnSearch = std::dynamic_pointer_cast<kv::ui::Button>(object);
        return true;
    }
    if (name == "txtKeyword") txtKeyword = std::dynamic_pointer_cast<GTTextField>(object);
    else if (name == "cbxDomain") cbxDomain = std::dynamic_pointer_cast<GTCheckBox>(object);
    else return VWFormView::setOutlet(name, object);
    return true;
}

kv::ui::Connectable::Action WEBranchInfoFindView::actionForName(const std::string& name) {
    if (name == "btnSearch_Clicked:") return bindAction(this, &WEBranchInfoFindView::btnSearch_Clicked);
    return VWFormView::actionForName(name);
}
