#include "src/Wapp/Viewers/Accounts/WENovaViewPage.h"

#include "plavet/Extenders/UIImageExtender.h"
#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "plavet/Validation/ZNRegExValidator.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Accounts/WENovaViewController.h"

void WENovaViewPage::ctor() {
    auto screen = std::dynamic_pointer_cast<WENovaViewController>(MyViewController());
    if (!screen || !txtName || !txtNumber) return;
    const auto& kind = screen->Kind();
    auto handler = std::dynamic_pointer_cast<kv::ui::TextFieldDelegate>(self());
    txtName->TextCoeur()->setMaxTextLength(32);
    txtName->TextCoeur()->setPlaceholder(CELocalizedText::textForKey(kind.namePlaceholderKey));
    txtName->setTextFieldEventHandler(handler);
    txtNumber->TextCoeur()->setMaxTextLength(kind.numberLength);
    txtNumber->TextCoeur()->setPlaceholder(CELocalizedText::textForKey(kind.numberPlaceholderKey));
    txtNumber->setTextFieldEventHandler(handler);
    txtNumber->setPersianizeDigits(true);
    txtNumber->TextCoeur()->setKeyboardType(kv::ui::KeyboardType::NumbersAndPunctuation);
    screen->includeValidator(
        std::make_shared<ZNEmptyValueValidator>(txtNumber, CELocalizedText::textForKey(kind.emptyKey)));
    auto pattern = std::make_shared<ZNRegExValidator>(txtNumber, CELocalizedText::textForKey(kind.patternKey));
    pattern->setPattern(kind.pattern);
    screen->includeValidator(pattern);
    if (cbxOwnership) {
        cbxOwnership->setHidden(!kind.ownershipKey);
        if (kind.ownershipKey) cbxOwnership->setText(CELocalizedText::textForKey(kind.ownershipKey));
        cbxOwnership->setChecked(false);
    }
    if (btnAdd) {
        btnAdd->setTitle(CELocalizedText::textForKey("Button.Add"));
        btnAdd->setBackgroundImage(UIImageExtender::stretchableNamed("button-a.png"));
    }
}

void WENovaViewPage::btnAdd_Clicked(const kv::ObjectPtr&) {
    auto screen = std::dynamic_pointer_cast<WENovaViewController>(MyViewController());
    if (!screen || !screen->validate()) return;
    screen->add(*this);
}

bool WENovaViewPage::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "txtName") txtName = std::dynamic_pointer_cast<GTTextField>(object);
    else if (name == "txtNumber") txtNumber = std::dynamic_pointer_cast<GTTextField>(object);
    else if (name == "cbxOwnership") cbxOwnership = std::dynamic_pointer_cast<GTCheckBox>(object);
    else if (name == "btnAdd") btnAdd = std::dynamic_pointer_cast<kv::ui::Button>(object);
    else return VWFormView::setOutlet(name, object);
    return true;
}

kv::ui::Connectable::Action WENovaViewPage::actionForName(const std::string& name) {
    if (name == "btnAdd_Clicked:") return bindAction(this, &WENovaViewPage::btnAdd_Clicked);
    return VWFormView::actionForName(name);
}
