/*
 * Builds the shared page of the secret-changing forms from the screen's kind. ctor checks that the
 * concrete page supplies all three fields. It then sets placeholders, secure entry and digit
 * limits, wires the show box to applyShowHide, titles the change button and gives the screen its
 * progress overlay. Finally it adds five validators: three empty checks, new equals repeated, and
 * the new value's length. The length bounds come from the configuration through configBound, so
 * the validator and its message use the same numbers.
 */
#include "src/Wapp/Viewers/Shared/WECredentialViewPage.h"

#include "halvik/Core/USString.h"
#include "halvik/Extenders/InterfaceLanguage.h"
#include "plavet/Extenders/ProgressOverlayExtender.h"
#include "plavet/Extenders/UIImageExtender.h"
#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "plavet/Validation/ZNEqualityValidator.h"
#include "plavet/Validation/ZNValueLengthValidator.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Shared/WECredentialScreen.h"
#include "src/Wapp/WAHelper.h"

namespace {

// A bound of the configuration dictionary; a missing or broken one leaves
// that side open (the start-up check has reported it).
uint32_t configBound(const std::string& key) {
    // stoul throws on non-numeric or out-of-range text, and either case leaves that side unbounded
    // instead of failing the page. For example, "8" gives 8 and "" gives kNoBound.
    try {
        return static_cast<uint32_t>(std::stoul(WAHelper::configValueAsStringForKey(key)));
    } catch (...) {
        return ZNValueLengthValidator::kNoBound;
    }
}

}  // namespace

std::string WECredentialViewPage::lengthMessage(const std::string& key, const std::string& minKey,
                                                const std::string& maxKey) {
    // The message is built from the same bounds the validator enforces, and its digits are
    // converted afterwards.
    return USString::persianizeDigitsInString(
        ZNValueLengthValidator::messageForBounds(key, configBound(minKey), configBound(maxKey)));
}

void WECredentialViewPage::ctor() {
    auto screen = this->screen();
    // The three fields in the order of placeholderKeys (current, new, repeated); the list is
    // iterated twice below.
    auto fields = {OldField(), NewField(), NeoField()};
    for (const auto& field : fields) {
        // If any field is missing, ctor ends before anything is set.
        if (!field) return;
    }
    if (!screen) return;
    const auto& kind = screen->Kind();

    size_t n = 0;
    std::shared_ptr<kv::ui::TextFieldDelegate> handler = sharedSelf(this);
    for (const auto& field : fields) {
        auto inner = field->TextCoeur();
        // n advances with the list, so Old takes placeholder 0, New 1 and Neo 2.
        inner->setPlaceholder(CELocalizedText::textForKey(kind.placeholderKeys[n++]));
        // A plain kind shows values as typed; every other kind starts with them hidden.
        inner->setSecureTextEntry(!kind.plain);
        if (kind.digitsOnly) {
            // Digits-only kinds cap each field at 15 characters and use the number pad; other
            // kinds keep the field defaults.
            inner->setMaxTextLength(15);
            inner->setKeyboardType(kv::ui::KeyboardType::NumberPad);
        }
    }
    NeoField()->setTextFieldEventHandler(handler);
    NewField()->setTextFieldEventHandler(handler);
    OldField()->setTextFieldEventHandler(handler);

    // A plain kind has no use for the show box, so the box is hidden and left unwired.
    if (cbxShowHide) cbxShowHide->setHidden(kind.plain);
    if (cbxShowHide && !kind.plain) {
        cbxShowHide->setText(CELocalizedText::textForKey("ShowHideCharacters"));
        cbxShowHide->setChecked(false);
        // The handler holds the page weakly, so the box does not keep the page alive.
        auto weak = weakSelf(this);
        cbxShowHide->setOnCheckedChanged([weak](const std::shared_ptr<GTCheckBox>&) {
            if (auto page = weak.lock()) page->applyShowHide();
        });
    }
    if (btnChange) {
        btnChange->setTitle(CELocalizedText::textForKey(kind.titleKey));
        btnChange->setBackgroundImage(UIImageExtender::stretchableNamed("button-a.png"));
    }

    // The overlay is made against the screen's view and stored on the screen, which shows and
    // hides it around each request.
    screen->setHudProgressBar(ProgressOverlayExtender::showWithView(
        screen->view(), CELocalizedText::textForKey("Dlg.Transfer.WaitingMessage")));

    screen->includeValidator(
        std::make_shared<ZNEmptyValueValidator>(OldField(), CELocalizedText::textForKey(kind.emptyKeys[0])));
    screen->includeValidator(
        std::make_shared<ZNEmptyValueValidator>(NewField(), CELocalizedText::textForKey(kind.emptyKeys[1])));
    screen->includeValidator(
        std::make_shared<ZNEmptyValueValidator>(NeoField(), CELocalizedText::textForKey(kind.emptyKeys[2])));
    // Built with no field, then given the new value as source and the repeated value as the one
    // that must equal it.
    auto equality = std::make_shared<ZNEqualityValidator>(nullptr, CELocalizedText::textForKey(kind.notEqualKey));
    equality->setSource(NewField());
    equality->setRepeat(NeoField());
    screen->includeValidator(equality);
    auto length = std::make_shared<ZNValueLengthValidator>(
        NewField(), lengthMessage(kind.lengthKey, kind.minLengthKey, kind.maxLengthKey));
    // A missing bound is kNoBound on that side. For example, a min of 4 with no max accepts any
    // value of at least four characters.
    length->setMinLength(configBound(kind.minLengthKey));
    length->setMaxLength(configBound(kind.maxLengthKey));
    screen->includeValidator(length);
}

void WECredentialViewPage::applyShowHide() {
    // With no show box the state counts as unticked, so the values stay hidden.
    const bool hide = !(cbxShowHide && cbxShowHide->Checked());
    for (const auto& field : {NeoField(), NewField(), OldField()}) {
        if (field) field->TextCoeur()->setSecureTextEntry(hide);
    }
}

void WECredentialViewPage::btnChange_Clicked(const kv::ObjectPtr&) {
    // The keyboard is dismissed before the change runs and any alert appears.
    if (auto responder = kv::ui::View::currentFirstResponder()) responder->resignFirstResponder();
    if (auto screen = this->screen()) screen->change();
}

const kv::ui::Connections& WECredentialViewPage::connections() const {
    // Extends the base form's table with the show box, the button and its action; the three fields
    // come from the concrete page's overrides.
    static const kv::ui::Connections table(
        VWFormView::connections(), {
                                       kv::ui::outlet("cbxShowHide", &WECredentialViewPage::cbxShowHide),
                                       kv::ui::outlet("btnChange", &WECredentialViewPage::btnChange),
                                       kv::ui::action("btnChange_Clicked:", &WECredentialViewPage::btnChange_Clicked),
                                   });
    return table;
}
