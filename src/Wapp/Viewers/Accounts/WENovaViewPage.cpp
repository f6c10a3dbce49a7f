/*
 * Builds the add-by-number page from its screen's WENovaKind, sizing and labelling the fields and
 * adding the number's empty and pattern validators to the screen; a validated add tap is passed on
 * to the screen's add.
 */
#include "src/Wapp/Viewers/Accounts/WENovaViewPage.h"

#include "platform/ui/ClassRegistry.h"
#include "plavet/Extenders/UIImageExtender.h"
#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "plavet/Validation/ZNRegExValidator.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Accounts/WENovaViewController.h"

void WENovaViewPage::ctor() {
    auto screen = this->screen();
    // Without the screen or either text field nothing is set up, not even the validators, the box
    // or the button.
    if (!screen || !txtName || !txtNumber) return;
    const auto& kind = screen->Kind();
    // The page itself handles both fields' text events.
    std::shared_ptr<kv::ui::TextFieldDelegate> handler = kv::sharedSelf(this);
    txtName->TextCoeur()->setMaxTextLength(32);
    txtName->TextCoeur()->setPlaceholder(CELocalizedText::textForKey(kind.namePlaceholderKey));
    txtName->setTextFieldEventHandler(handler);
    // The cap comes from the kind: 16 for cards, 21 for deposits and loans.
    txtNumber->TextCoeur()->setMaxTextLength(kind.numberLength);
    txtNumber->TextCoeur()->setPlaceholder(CELocalizedText::textForKey(kind.numberPlaceholderKey));
    txtNumber->setTextFieldEventHandler(handler);
    txtNumber->setPersianizeDigits(true);
    txtNumber->TextCoeur()->setKeyboardType(kind.keyboard);
    // Both checks apply only to the number; the name gets no validator here and is checked by the
    // controller on add.
    screen->includeValidator(
        std::make_shared<ZNEmptyValueValidator>(txtNumber, CELocalizedText::textForKey(kind.emptyKey)));
    auto pattern = std::make_shared<ZNRegExValidator>(txtNumber, CELocalizedText::textForKey(kind.patternKey));
    pattern->setPattern(kind.pattern);
    screen->includeValidator(pattern);
    if (cbxOwnership) {
        // A kind without an ownership key hides the box; it always starts unticked.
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
    auto screen = this->screen();
    // Nothing reaches add unless the screen's validation passes.
    if (!screen || !screen->validate()) return;
    screen->add(*this);
}

const kv::ui::Connections& WENovaViewPage::connections() const {
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {
                                               kv::ui::outlet("txtName", &WENovaViewPage::txtName),
                                               kv::ui::outlet("txtNumber", &WENovaViewPage::txtNumber),
                                               kv::ui::outlet("cbxOwnership", &WENovaViewPage::cbxOwnership),
                                               kv::ui::outlet("btnAdd", &WENovaViewPage::btnAdd),
                                               kv::ui::action("btnAdd_Clicked:", &WENovaViewPage::btnAdd_Clicked),
                                           });
    return table;
}

// Registered so the layout names in each kind, which match these class names, can create them.
KV_UI_REGISTER_CLASS(WENovaCardViewPage);
KV_UI_REGISTER_CLASS(WENovaDposViewPage);
KV_UI_REGISTER_CLASS(WENovaLoanViewPage);
