/*
 * Edits the 24 digits of an IBAN whose "IR" prefix is implied. Typed edits are re-rendered in
 * Persian digits, setIBAN accepts a full "IR" text and shows its digits, and IBAN rebuilds the
 * full text from the field in ASCII.
 */
#include "src/View/Gadgets/GTIbanTextField.h"

#include "halvik/Core/USString.h"
#include "halvik/Extenders/InterfaceLanguage.h"
#include "platform/foundation/Text.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "plavet/UI/GTDigitText.h"

namespace {
// Used both as the field's length limit and to check setIBAN's input.
constexpr size_t kIbanDigits = 24;
}

GTIbanTextField::GTIbanTextField() : GTDigitGadget("GTIbanTextField", kIbanDigits, GTDigitText::digitsPattern()) {}

std::string GTIbanTextField::IBAN() const {
    return "IR" + (TextField() ? GTDigitText::toAscii(TextField()->text()) : std::string());
}

void GTIbanTextField::setIBAN(const std::string& iban) {
    // Length is counted in UTF-16 units, so 26 means "IR" plus 24 characters; whether those are
    // digits is not checked.
    if (!TextField() || iban.rfind("IR", 0) != 0 || kv::text::utf16Length(iban) != kIbanDigits + 2) return;
    const std::string digits = iban.substr(2);
    // The digits read left to right in every language; the placeholder of an
    // empty field sits on the reading side.
    if (Extender::isPersianInterface()) {
        TextField()->setText(USString::persianizeDigitsInString(digits));
        TextField()->setFont(kv::ui::Font::boldSystemFont(kv::ui::Font::kStandardSize));
    } else {
        TextField()->setText(digits);
    }
    TextField()->setTextAlignment(kv::ui::TextAlignment::Left);
}

void GTIbanTextField::performCharactersChangeOnTextField(kv::ui::TextField& field, kv::ui::TextRange range,
                                                         const std::string& replacement) {
    const std::string edited = GTDigitGadget::editedAscii(field, range, replacement);
    if (!edited.empty()) {
        // Edits always show Persian digits, whatever the interface language, unlike setIBAN.
        field.setText(USString::persianizeDigitsInString(edited));
        field.setFont(kv::ui::Font::boldSystemFont(kv::ui::Font::kStandardSize));
        field.setTextAlignment(kv::ui::TextAlignment::Left);
    } else {
        field.setText("");
        field.setFont(kv::ui::Font::systemFont(kv::ui::Font::kStandardSize));
        // An emptied field goes back to the regular font and natural alignment.
        field.setTextAlignment(kv::ui::TextAlignment::Natural);
    }
}

bool GTIbanTextField::focus() { return TextField() && TextField()->becomeFirstResponder(); }

std::optional<std::string> GTIbanTextField::Value() const {
    if (!TextField()) return std::nullopt;
    // Persian digits as shown, unlike IBAN.
    return TextField()->text();
}

KV_UI_REGISTER_CLASS(GTIbanTextField);
