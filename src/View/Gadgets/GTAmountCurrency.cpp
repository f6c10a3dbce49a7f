/*
 * Runs an amount field whose text stays comma-grouped and in the interface's digits while it is
 * typed, and converts between that text and a decimal. setCurrency chooses the label and the
 * keyboard. performCharactersChangeOnTextField rebuilds the text on every edit and drops any edit
 * that would not read as digits with one point and at most three fraction digits. Amount reverses
 * the shown text to ungrouped ASCII and parses it. getNumericFormatOfString formats any text for
 * display, and setAmount goes through it.
 */
#include "src/View/Gadgets/GTAmountCurrency.h"

#include "halvik/Core/USString.h"
#include "halvik/Extenders/InterfaceLanguage.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "plavet/UI/GTDigitText.h"
#include "src/Core/ObjectModel/OMCurrency.h"

namespace {

// The number of fraction digits accepted while typing and kept when formatting.
constexpr size_t kMostFractionDigits = 3;

// The leading number of an ASCII text: sign, digits and a fraction; none
// when it does not begin with a digit (or a "." and a digit).
std::optional<kv::Decimal> leadingNumber(const std::string& ascii) {
    // Reads "-12.5kg" as -12.5 and "12." as 12, because a point with no digit after it ends the
    // number.
    size_t i = 0;
    if (i < ascii.size() && (ascii[i] == '-' || ascii[i] == '+')) ++i;
    const size_t digitsFrom = i;
    while (i < ascii.size() && ascii[i] >= '0' && ascii[i] <= '9') ++i;
    size_t end = i;
    if (i < ascii.size() && ascii[i] == '.') {
        size_t j = i + 1;
        while (j < ascii.size() && ascii[j] >= '0' && ascii[j] <= '9') ++j;
        if (j > i + 1) end = j;
    }
    // Text with no digits at all, such as "-" or ".x", gives none.
    if (end == digitsFrom) return std::nullopt;
    std::string number = ascii.substr(0, digitsFrom);  // the sign
    // A bare leading point gets a 0, so "-.5" parses as -0.5.
    if (ascii[digitsFrom] == '.') number.push_back('0');
    number.append(ascii, digitsFrom, end - digitsFrom);
    return kv::Decimal::parse(number);
}

}  // namespace

GTAmountCurrency::GTAmountCurrency() : GTDigitGadget("GTAmountCurrency", 19, GTDigitText::amountPattern()) {}

void GTAmountCurrency::setCurrency(const std::shared_ptr<OMCurrency>& currency) {
    currency_ = currency;
    // A null currency is stored but leaves the label and keyboard as they were.
    if (!currency) return;
    if (TextLabel()) TextLabel()->setText(Extender::isPersianInterface() ? currency->Description() : currency->Name());
    if (TextField())
        TextField()->setKeyboardType(currency->Code() == "IRR" ? kv::ui::KeyboardType::NumberPad
                                                               : kv::ui::KeyboardType::NumbersAndPunctuation);
}

kv::Decimal GTAmountCurrency::Amount() const {
    // Having no text field at all also reads 0.
    if (!TextField() || TextField()->text().empty()) return kv::Decimal();
    std::string ascii = GTDigitText::withoutGrouping(GTDigitText::toAscii(TextField()->text()));
    if (!ascii.empty() && ascii.back() == '.') ascii.pop_back();  // "12." as typed reads 12
    // Text that still does not parse gives 0 rather than an error.
    return kv::Decimal::parse(ascii).value_or(kv::Decimal());
}

void GTAmountCurrency::setAmount(const kv::Decimal& amount) {
    if (!TextField()) return;
    // The decimal's own text goes through getNumericFormatOfString, so it is rounded to three
    // fraction digits and grouped.
    TextField()->setText(getNumericFormatOfString(amount.toString()));
    TextField()->setFont(kv::ui::Font::boldSystemFont(kv::ui::Font::kStandardSize));
}

std::string GTAmountCurrency::Hint() const { return TextField() ? TextField()->placeholder() : std::string(); }

void GTAmountCurrency::setHint(const std::string& hint) {
    if (TextField()) TextField()->setPlaceholder(hint);
}

bool GTAmountCurrency::enabled() const { return TextField() && TextField()->isEnabled(); }

void GTAmountCurrency::setEnabled(bool enabled) {
    if (TextField()) TextField()->setEnabled(enabled);
}

void GTAmountCurrency::clear() {
    if (TextField()) TextField()->setText("");
}

std::string GTAmountCurrency::getNumericFormatOfString(const std::string& text) {
    const auto number = leadingNumber(GTDigitText::toAscii(text)).value_or(kv::Decimal());
    const std::string plain = number.rounded(static_cast<int>(kMostFractionDigits)).toString();
    // The sign is removed so grouping sees digits only, and it is put back afterwards.
    const bool negative = !plain.empty() && plain[0] == '-';
    const std::string body = negative ? plain.substr(1) : plain;
    const auto point = body.find('.');
    // With no point, find gives npos, and substr(0, npos) takes the whole body.
    std::string shown = GTDigitText::grouped(body.substr(0, point));
    if (point != std::string::npos) shown += body.substr(point);
    std::string signedText = negative ? "-" : "";
    signedText += shown;
    return USString::persianizeDigitsInString(signedText);
}

void GTAmountCurrency::performCharactersChangeOnTextField(kv::ui::TextField& field, kv::ui::TextRange range,
                                                          const std::string& replacement) {
    // The number pad offers digits only; no "." may come in through it.
    if (field.keyboardType() == kv::ui::KeyboardType::NumberPad && !GTDigitText::isDigitsOnly(replacement)) return;
    const std::string edited = GTDigitGadget::editedAscii(field, range, replacement);
    // Deleting everything empties the field and returns it to the plain font.
    if (edited.empty()) {
        field.setText("");
        field.setFont(kv::ui::Font::systemFont(kv::ui::Font::kStandardSize));
        return;
    }
    const std::string plain = GTDigitText::withoutGrouping(edited);
    const auto point = plain.find('.');
    const std::string integer = plain.substr(0, point);
    // A non-digit before the point, such as a second sign or a letter, drops the edit and leaves
    // the field untouched.
    if (!GTDigitText::isDigitsOnly(integer)) return;
    // Leading zeros are removed before grouping, so "0001234" shows as 1,234.
    std::string shown = GTDigitText::grouped(GTDigitText::withoutLeadingZeros(integer));
    if (point != std::string::npos) {
        // The fraction is kept as typed: one ".", at most three digits.
        const std::string fraction = plain.substr(point + 1);
        // A second point lands in the fraction and fails the digit test, so only one point
        // survives. A fourth fraction digit is refused as well.
        if (!GTDigitText::isDigitsOnly(fraction) || fraction.size() > kMostFractionDigits) return;
        shown += "." + fraction;
    }
    field.setText(USString::persianizeDigitsInString(shown));
    field.setFont(kv::ui::Font::boldSystemFont(kv::ui::Font::kStandardSize));
}

bool GTAmountCurrency::focus() { return TextField() && TextField()->becomeFirstResponder(); }

std::optional<std::string> GTAmountCurrency::Value() const {
    if (!TextField()) return std::nullopt;
    return TextField()->text();
}

KV_UI_REGISTER_CLASS(GTAmountCurrency);
