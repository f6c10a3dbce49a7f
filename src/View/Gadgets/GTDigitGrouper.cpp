/*
 * Keeps a field of thousands-grouped digits. Each edit is stripped of its grouping and re-rendered
 * from the bare digits in Persian digits and bold, while Value and setValue pass the field's text
 * untouched.
 */
#include "src/View/Gadgets/GTDigitGrouper.h"

#include "halvik/Core/USString.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "plavet/UI/GTDigitText.h"

GTDigitGrouper::GTDigitGrouper() : GTDigitGadget("GTDigitGrouper", 15, GTDigitText::digitsPattern()) {}

std::string GTDigitGrouper::Label() const { return TextLabel() ? TextLabel()->text() : std::string(); }

void GTDigitGrouper::setLabel(const std::string& label) {
    if (TextLabel()) TextLabel()->setText(label);
}

std::string GTDigitGrouper::Value() const { return TextField() ? TextField()->text() : std::string(); }

void GTDigitGrouper::setValue(const std::string& value) {
    if (TextField()) TextField()->setText(value);
}

void GTDigitGrouper::performCharactersChangeOnTextField(kv::ui::TextField& field, kv::ui::TextRange range,
                                                        const std::string& replacement) {
    const std::string digits = GTDigitText::withoutGrouping(GTDigitGadget::editedAscii(field, range, replacement));
    if (digits.empty()) {
        field.setText("");
        field.setFont(kv::ui::Font::systemFont(kv::ui::Font::kStandardSize));
        return;
    }
    // An edit that would leave any non-digit is dropped, since the field does not apply it itself.
    if (!GTDigitText::isDigitsOnly(digits)) return;
    // Leading zeros are removed before grouping, so the separators fall on the remaining digits.
    field.setText(USString::persianizeDigitsInString(GTDigitText::grouped(GTDigitText::withoutLeadingZeros(digits))));
    field.setFont(kv::ui::Font::boldSystemFont(kv::ui::Font::kStandardSize));
}

KV_UI_REGISTER_CLASS(GTDigitGrouper);
