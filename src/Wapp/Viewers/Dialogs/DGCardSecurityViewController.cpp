/*
 * Runs the card-security dialog. On load it sets the expiry wheels to today's Persian date and
 * reads the registry switch that decides whether CVV2 and expiry are asked. It then sets up the
 * secret fields and adds validators only for the fields shown. The switch is also kept in a
 * file-wide flag that the Done tap and isGetCvvAndExpDateAvail read, so the last dialog loaded
 * decides for all. Done validates, writes the values onto the card, dismisses and then calls the
 * closure with the card.
 */
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewController.h"

#include <atomic>

#include "halvik/Core/USString.h"
#include "halvik/Extenders/Extender.h"
#include "halvik/Extenders/InterfaceLanguage.h"
#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "plavet/Validation/ZNValueLengthValidator.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewPage.h"
#include "src/Wapp/Viewers/Dialogs/DGPersianWheels.h"

namespace {

// True until the first dialog loads, then whatever the last load read from the registry.
std::atomic<bool> getCvvAndExpDateAvail{true};

// The secrets are digits only: in a Persian interface in either form the
// keyboard gives (the gadget hands on ASCII), in English ASCII alone.
std::string digitsOnly() { return !Extender::isEnglishInterface() ? "^[0-9\u06F0-\u06F9]*$" : "^[0-9]*$"; }
// Put on the card as both CVV2 and expiry when those fields are not shown.
constexpr const char* kNoValue = "0000";

void makeSecretField(GTTextField& gadget, size_t maxLength, const std::string& placeholderKey) {
    auto& field = *gadget.TextCoeur();
    field.setMaxTextLength(maxLength);
    field.setPlaceholder(CELocalizedText::textForKey(placeholderKey));
    field.setSecureTextEntry(true);
    field.setKeyboardType(kv::ui::KeyboardType::NumberPad);
    field.setPattern(digitsOnly());
    gadget.setPersianizeDigits(true);
}

}  // namespace

DGCardSecurityViewController::DGCardSecurityViewController(std::shared_ptr<OMCard> core) : core_(std::move(core)) {}

bool DGCardSecurityViewController::isGetCvvAndExpDateAvail() { return getCvvAndExpDateAvail; }

std::string DGCardSecurityViewController::cardCaption(const OMCard& card) {
    std::string shown =
        USString::leftToRightRun(USString::persianizeDigitsInString(OMCard::maskedNumber(card.Number())));
    // A card with a name gets the name, a space, then the masked number; otherwise the number
    // alone replaces {0}.
    if (!card.Name().empty()) shown = card.Name() + " " + shown;
    return Extender::replace(CELocalizedText::textForKey("CardSecurity.Card"), "{0}", shown);
}

void DGCardSecurityViewController::viewDidLoad() {
    VWFormViewController::viewDidLoad();
    auto page = loadViewPage<DGCardSecurityViewPage>("DGCardSecurityViewPage");
    if (!page) return;

    const auto today = DateExtender::persianDateComponent(DateExtender::now());
    page->pcvEXD->selectRow(DGPersianWheels::rowOfYear(today.year), 0, false);
    // Months are 1-based and rows 0-based: month 7 selects row 6 of the second wheel.
    page->pcvEXD->selectRow(today.month - 1, 1, false);

    const bool withCvv = CERegistry::Current()->isSwitchOn("GetCvv2AndExpDateOfCardIsAvailable", true);
    // Stored for the Done tap, which reads this flag rather than the page.
    getCvvAndExpDateAvail = withCvv;
    page->txtCVV->setHidden(!withCvv);
    page->lblEXD->setHidden(!withCvv);
    page->pcvEXD->setHidden(!withCvv);

    if (page->lblCard && core_) page->lblCard->setText(cardCaption(*core_));
    // The PIN field takes up to 10 characters and the CVV2 field up to 5, both hidden as typed and
    // digits only.
    makeSecretField(*page->txtPIN, 10, "CardSecurity.PIN");
    makeSecretField(*page->txtCVV, 5, "CardSecurity.CVV");
    page->txtPIN->setTextFieldEventHandler(page);
    page->txtCVV->setTextFieldEventHandler(page);
    page->lblEXD->setText(CELocalizedText::textForKey("CardSecurity.EXD"));
    // Gives the page the same year and month the wheels were set to.
    page->setExpiresAtWithYear(today.year, today.month);

    showDoneItem();

    includeValidator(
        std::make_shared<ZNEmptyValueValidator>(page->txtPIN, CELocalizedText::textForKey("Dlg.Msg.DV.PIN")));
    // CVV2 checks are added only when its field is shown, so a hidden field cannot block Done.
    if (withCvv)
        includeValidator(
            std::make_shared<ZNEmptyValueValidator>(page->txtCVV, CELocalizedText::textForKey("Dlg.Msg.DV.CVV")));
    auto pinLength =
        std::make_shared<ZNValueLengthValidator>(page->txtPIN, CELocalizedText::textForKey("Dlg.Msg.DV.PIN.VLV"));
    // The PIN needs at least 4 characters; the CVV2 below needs 3 or 4.
    pinLength->setMinLength(4);
    pinLength->setMaxLength(13);
    includeValidator(pinLength);
    if (withCvv) {
        auto cvvLength =
            std::make_shared<ZNValueLengthValidator>(page->txtCVV, CELocalizedText::textForKey("Dlg.Msg.DV.CVV.VLV"));
        cvvLength->setMinLength(3);
        cvvLength->setMaxLength(4);
        includeValidator(cvvLength);
    }
}

void DGCardSecurityViewController::viewDidAppear(bool animated) {
    VWFormViewController::viewDidAppear(animated);
    MyHeaderText()->setText(CELocalizedText::textForKey("HT.Dialog.CS"));
}

void DGCardSecurityViewController::onHeaderItemClicked(unsigned tag) {
    VWFormViewController::onHeaderItemClicked(tag);
    if (tag == kHeaderItemDone) {
        auto page = this->page();
        if (!page || !validate()) return;
        const bool withCvv = getCvvAndExpDateAvail;
        core_->setPIN(page->txtPIN->Value().value_or(""));
        // Without the CVV2 and expiry fields, both values are set to kNoValue.
        core_->setCVV(withCvv ? page->txtCVV->Value().value_or("") : kNoValue);
        core_->setExpiresAt(withCvv ? page->ExpiresAt() : kNoValue);
        auto self = selfController();
        // The dialog is dismissed first; the closure then gets the card with its new values.
        dismissModalViewControllerAnimated(true);
        if (auto& closed = OnViewControllerClosed())
            closed(self, kv::Value(std::static_pointer_cast<kv::Object>(core_)));
    } else if (tag == kHeaderItemBack) {
        dismissModalViewControllerAnimated(true);
    }
}
