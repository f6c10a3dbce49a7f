/*
 * Fills the transfer confirmation page from the screen's transaction and wires up its three code
 * fields. ctor reads the transaction once and localises the captions and button titles. It then
 * makes each code field a secure, digits-only entry whose text events go to the page, and shows
 * only the fields that the transaction's confirmation arguments demand. One empty-value validator
 * per field is always added to the screen, but only the ones for demanded codes are enabled, so
 * hidden fields never block validation. The OK and Cancel actions hand control back to the screen.
 */
#include "src/Wapp/Viewers/Shared/WEConfirmationViewPage.h"

#include "halvik/Core/USString.h"
#include "halvik/Extenders/InterfaceLanguage.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Subviews.h"
#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "src/Core/ObjectModel/OMAccount.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Shared/WEConfirmationViewController.h"
#include "src/Wapp/WAHelper.h"

namespace {

// The codes are digits: ASCII, or Persian as a Persian keyboard types them.
// Each inserted piece must consist of digits only.
constexpr const char* kDigitsOnly = "^[0-9\u06F0-\u06F9]*$";

}  // namespace

void WEConfirmationViewPage::ctor() {
    auto screen = this->screen();
    // Without a screen or a transaction nothing is filled: the page keeps the layout's texts and
    // no validators are added.
    if (!screen || !screen->Transaction()) return;
    const OMTransaction& transaction = *screen->Transaction();
    // localiseCaptions uses each caption's current text as its key, so calling it a second time
    // would look up already localised text as a key.
    localiseCaptions();

    // One shared handle to the page serves as the text event handler of all three fields.
    std::shared_ptr<kv::ui::TextFieldDelegate> handler = sharedSelf(this);
    for (auto& field : {txtSecurityCodeA, txtSecurityCodeB, txtSecurityCodeC}) {
        field->setTextFieldEventHandler(handler);
        // Secrets: bullets on screen and in pictures.
        field->TextCoeur()->setSecureTextEntry(true);
        field->setPersianizeDigits(true);
    }
    // The second password, the bank's one-time password and the ticket are digits.
    for (auto& field : {txtSecurityCodeA, txtSecurityCodeB, txtSecurityCodeC}) {
        field->TextCoeur()->setKeyboardType(kv::ui::KeyboardType::NumberPad);
        // The pattern is checked against each inserted piece, so a paste of "12a" is refused as a
        // whole while "12" passes.
        field->TextCoeur()->setPattern(std::string(kDigitsOnly));
    }

    auto source = transaction.SourceAccount();
    auto target = transaction.TargetAccount();
    // A missing account leaves its label empty; a present number goes through
    // persianizeDigitsInString before it is shown.
    lblSourceNumber->setText(source ? USString::persianizeDigitsInString(source->Number()) : std::string());
    lblTargetNumber->setText(target ? USString::persianizeDigitsInString(target->Number()) : std::string());
    lblTargetName->setText(transaction.OwnerName());
    // With no source account, the currency passed to decorateAmount is null.
    lblAmount->setText(WAHelper::decorateAmount(transaction.Amount(), source ? source->Currency() : nullptr));

    txtSecurityCodeA->TextCoeur()->setPlaceholder(CELocalizedText::textForKey("Confirmation.Security.Code.A"));
    txtSecurityCodeB->TextCoeur()->setPlaceholder(CELocalizedText::textForKey("Confirmation.Security.Code.B"));
    txtSecurityCodeC->TextCoeur()->setPlaceholder(CELocalizedText::textForKey("Confirmation.Security.Code.C"));

    const auto& args = transaction.ConfirmationArgs();
    // Missing confirmation args count as demanding no code, so all three fields are hidden and all
    // three validators below are disabled.
    const bool pin = args && args->isPinRequired();
    const bool otp = args && args->isOtpRequired();
    const bool ticket = args && args->isTicketRequired();
    txtSecurityCodeA->setHidden(!pin);
    txtSecurityCodeB->setHidden(!otp);
    txtSecurityCodeC->setHidden(!ticket);

    // checks and demanded are parallel arrays: index 0 pairs field A with pin, 1 pairs B with otp,
    // and 2 pairs C with ticket. Reordering one array without the other would tie a field to the
    // wrong condition.
    const std::pair<std::shared_ptr<GTTextField>, const char*> checks[] = {
        {txtSecurityCodeA, "Security.Code.A.Validation"},
        {txtSecurityCodeB, "Security.Code.B.Validation"},
        {txtSecurityCodeC, "Security.Code.C.Validation"},
    };
    const bool demanded[] = {pin, otp, ticket};
    for (size_t i = 0; i < 3; ++i) {
        auto validator =
            std::make_shared<ZNEmptyValueValidator>(checks[i].first, CELocalizedText::textForKey(checks[i].second));
        // The validator is added even when disabled, so the screen always gets three. For example,
        // with only otp demanded, only B's empty check can block confirmation.
        validator->setEnabled(demanded[i]);
        screen->includeValidator(validator);
    }
}

// Captions and buttons come as keys in the layout; the customer reads texts,
// aligned to the reading side of the interface.
void WEConfirmationViewPage::localiseCaptions() {
    const auto side = kv::ui::TextAlignment::Natural;
    for (auto& caption : {lblSourceNumberLabel, lblTargetNumberLabel, lblTargetNameLabel, lblAmountLabel}) {
        // The caption's text as set in the layout is its localisation key.
        caption->setText(CELocalizedText::textForKey(caption->text()));
        caption->setTextAlignment(side);
    }
    for (auto& value : {lblSourceNumber, lblTargetNumber, lblTargetName, lblAmount}) value->setTextAlignment(side);
    // Each button that subviewsOfType finds under the scroller view gets its normal-state title
    // replaced by that title's localised text.
    for (auto& button : kv::ui::subviewsOfType<kv::ui::Button>(*ScrollerView()))
        button->setTitle(CELocalizedText::textForKey(button->titleForState(kv::ui::ControlStateNormal)));
}

void WEConfirmationViewPage::btnOK_Clicked(const kv::ObjectPtr&) {
    // If the screen is gone, the tap does nothing.
    if (auto screen = this->screen()) screen->confirmAndClose();
}

void WEConfirmationViewPage::btnCancel_Clicked(const kv::ObjectPtr&) {
    // Cancel reuses the screen's handling of the header back item, so Cancel and the header back
    // button take the same path.
    if (auto screen = this->screen()) screen->onHeaderItemClicked(VWBaseViewController::kHeaderItemBack);
}

const kv::ui::Connections& WEConfirmationViewPage::connections() const {
    using Page = WEConfirmationViewPage;
    // Built once, on first use: the base form's connections plus this page's eleven outlets and
    // two actions, each string being the name its member is bound under.
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {
                                               kv::ui::outlet("lblSourceNumber", &Page::lblSourceNumber),
                                               kv::ui::outlet("lblTargetNumber", &Page::lblTargetNumber),
                                               kv::ui::outlet("lblTargetName", &Page::lblTargetName),
                                               kv::ui::outlet("lblAmount", &Page::lblAmount),
                                               kv::ui::outlet("lblSourceNumberLabel", &Page::lblSourceNumberLabel),
                                               kv::ui::outlet("lblTargetNumberLabel", &Page::lblTargetNumberLabel),
                                               kv::ui::outlet("lblTargetNameLabel", &Page::lblTargetNameLabel),
                                               kv::ui::outlet("lblAmountLabel", &Page::lblAmountLabel),
                                               kv::ui::outlet("txtSecurityCodeA", &Page::txtSecurityCodeA),
                                               kv::ui::outlet("txtSecurityCodeB", &Page::txtSecurityCodeB),
                                               kv::ui::outlet("txtSecurityCodeC", &Page::txtSecurityCodeC),
                                               kv::ui::action("btnOK_Clicked:", &Page::btnOK_Clicked),
                                               kv::ui::action("btnCancel_Clicked:", &Page::btnCancel_Clicked),
                                           });
    return table;
}

// Registers the page class with the UI class registry.
KV_UI_REGISTER_CLASS(WEConfirmationViewPage);
