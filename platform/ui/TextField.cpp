/*
 * Keeps a single-line field's text and selection, with positions counted in UTF-16 units. Every
 * edit (typing, paste, delete, replace, clear) passes first-responder checks and delegate hooks
 * before it changes the text and sends editing-changed. Typed and pasted text loses its line
 * breaks. Pad keyboards admit only digits, plus a dash on a phone pad or a point on a decimal pad.
 * Focus changes call the delegate, send the editing begin and end events, and tell the Keyboard. A
 * layout table maps named properties, including the keyboard type by name or number, onto setters.
 */
#include "platform/ui/TextField.h"

#include <algorithm>
#include <optional>

#include "platform/foundation/Text.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/LayoutProperties.h"
#include "platform/ui/LayoutValue.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

namespace kv::ui {

namespace {

// Drops CR and LF bytes and the three-byte sequences of the two separators; a separator sequence
// cut short at the end of the text is kept as it is.
std::string withoutLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n' || c == '\r') continue;
        // U+2028 LINE SEPARATOR and U+2029 PARAGRAPH SEPARATOR.
        if (static_cast<unsigned char>(c) == 0xE2 && i + 2 < text.size() &&
            static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            i += 2;
            continue;
        }
        out += c;
    }
    return out;
}

std::optional<KeyboardType> keyboardNamed(const Value& value) {
    if (auto i = LayoutValue::integer(value)) {
        // An integer must lie in 0 to 8 and is cast straight to the enum; any other value fails
        // the property.
        if (*i < 0 || *i > 8) return std::nullopt;
        return static_cast<KeyboardType>(*i);
    }
    auto t = LayoutValue::text(value);
    if (!t) return std::nullopt;
    // Names must match exactly, including case.
    static const std::pair<const char*, KeyboardType> names[] = {
        {"default", KeyboardType::Default},
        {"asciiCapable", KeyboardType::ASCIICapable},
        {"numbersAndPunctuation", KeyboardType::NumbersAndPunctuation},
        {"url", KeyboardType::URL},
        {"numberPad", KeyboardType::NumberPad},
        {"phonePad", KeyboardType::PhonePad},
        {"namePhonePad", KeyboardType::NamePhonePad},
        {"emailAddress", KeyboardType::EmailAddress},
        {"decimalPad", KeyboardType::DecimalPad},
    };
    for (auto& [name, type] : names)
        if (*t == name) return type;
    return std::nullopt;
}

}  // namespace

// Empty text is not digits only. The test accepts ASCII digits and the two further ranges listed.
bool isDigitsOnly(const std::string& text) {
    std::u16string units = text::toUtf16(text);
    if (units.empty()) return false;
    for (char16_t u : units) {
        bool digit = (u >= u'0' && u <= u'9') || (u >= 0x0660 && u <= 0x0669) || (u >= 0x06F0 && u <= 0x06F9);
        if (!digit) return false;
    }
    return true;
}

bool padTakes(KeyboardType type, const std::string& text) {
    // A non-pad keyboard takes anything. On a pad every UTF-16 unit must pass, so empty text
    // passes and any letter, space or surrogate unit fails.
    if (!Keyboard::isPad(type)) return true;
    std::u16string units = text::toUtf16(text);
    for (char16_t u : units) {
        const bool digit = (u >= u'0' && u <= u'9') || (u >= 0x0660 && u <= 0x0669) || (u >= 0x06F0 && u <= 0x06F9);
        if (digit) continue;
        if (type == KeyboardType::PhonePad && u == u'-') continue;
        if (type == KeyboardType::DecimalPad && u == u'.') continue;
        return false;
    }
    return true;
}

TextField::TextField() = default;

TextField::TextField(const Rect& frame) : Control(frame) {}

TextField::~TextField() = default;

void TextField::setText(const std::string& text) {
    const size_t end = text::utf16Length(text);
    const TextRange caret{end, 0};
    // The caret goes to the end, counted in UTF-16 units: setting "abc" puts it at location 3 with
    // length 0.
    if (text == text_ && selection_ == caret) return;  // nothing shows differently
    text_ = text;
    selection_ = caret;
    setNeedsDisplay();
}

void TextField::setKeyboardType(KeyboardType type) {
    if (type == keyboardType_) return;
    keyboardType_ = type;
    // The keyboard is told only while this field holds the focus.
    if (isFirstResponder()) Keyboard::Current().focusDidChange();
}

std::string TextField::displayText() const {
    if (!secure_) return text_;
    std::string out;
    // One bullet per character: a surrogate pair is one.
    std::u16string units = text::toUtf16(text_);
    size_t count = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        // Skips the low half of a surrogate pair so that the pair gives one bullet; a lone
        // surrogate counts as one.
        if (units[i] >= 0xDC00 && units[i] <= 0xDFFF && i > 0 && units[i - 1] >= 0xD800 && units[i - 1] <= 0xDBFF)
            continue;
        ++count;
    }
    for (size_t i = 0; i < count; ++i) out += "\xE2\x80\xA2";
    return out;
}

void TextField::setSelectedRange(TextRange range) {
    size_t length = text::utf16Length(text_);
    // Clamped to the text: with 5 units, location 7 and length 2 become 5 and 0, and location 3
    // and length 10 become 3 and 2.
    range.location = std::min(range.location, length);
    range.length = std::min(range.length, length - range.location);
    if (range == selection_) return;
    selection_ = range;
    setNeedsDisplay();
}

bool TextField::offers(TextFieldOperation operation) const {
    auto d = delegate();
    // With no delegate no hook is offered, and callers go on as if the answer were yes.
    return d && d->offersTextFieldOperation(operation);
}

// --- editing

bool TextField::apply(TextRange range, const std::string& text) {
    // Edits happen only while the field is focused. The range is clamped as in setSelectedRange
    // before the delegate sees it.
    if (!isFirstResponder()) return false;
    size_t length = text::utf16Length(text_);
    range.location = std::min(range.location, length);
    range.length = std::min(range.length, length - range.location);
    auto keep = self();  // the delegate may let the last reference go
    // The delegate sees the clamped range and the replacement and can veto the whole edit; a veto
    // leaves text and selection unchanged.
    if (offers(TextFieldShouldChangeCharacters)) {
        if (!delegate()->textFieldShouldChangeCharactersInRange(*this, range, text)) return false;
    }
    text_ = text::utf16Replace(text_, range.location, range.length, text);
    // The caret lands after the inserted text: replacing location 2, length 2 of "abcdef" with
    // "XY" gives "abXYef" with the caret at 4.
    selection_ = {range.location + text::utf16Length(text), 0};
    setSelectedRange(selection_);
    setNeedsDisplay();
    // Sent after the text and caret are updated, so targets read the new state.
    sendActionsForControlEvents(ControlEventEditingChanged);
    return true;
}

bool TextField::insertText(const std::string& text) {
    if (!isFirstResponder()) return false;
    std::string typed = withoutLineBreaks(text);
    // Text made only of line breaks types nothing and answers false.
    if (typed.empty()) return false;
    if (!padTakes(keyboardType_, typed)) return false;
    return apply(selection_, typed);
}

// Unlike insertText and paste, no pad filter applies here.
bool TextField::replaceRange(TextRange range, const std::string& text) { return apply(range, withoutLineBreaks(text)); }

bool TextField::paste(const std::string& text) {
    if (!isFirstResponder()) return false;
    std::string pasted = withoutLineBreaks(text);
    // An empty paste still deletes a selection; with nothing selected it does nothing and answers
    // false.
    if (pasted.empty() && selection_.length == 0) return false;
    if (!padTakes(keyboardType_, pasted)) return false;
    return apply(selection_, pasted);
}

bool TextField::deleteBackward() {
    if (!isFirstResponder()) return false;
    TextRange range = selection_;
    // With a caret, the unit before it is deleted, or both units of a surrogate pair so that a
    // character is never split; at location 0 nothing is deleted.
    if (range.length == 0) {
        if (range.location == 0) return false;
        std::u16string units = text::toUtf16(text_);
        size_t at = std::min(range.location, units.size());
        size_t width = 1;
        if (at >= 2 && units[at - 1] >= 0xDC00 && units[at - 1] <= 0xDFFF && units[at - 2] >= 0xD800 &&
            units[at - 2] <= 0xDBFF)
            width = 2;
        range = {at - width, width};
    }
    // A selection is deleted whole; the delegate can still refuse through apply.
    return apply(range, "");
}

bool TextField::returnKey() {
    if (!isFirstResponder()) return false;
    auto keep = self();
    bool answer = true;
    // Without the delegate hook, return answers true.
    if (offers(TextFieldShouldReturn)) answer = delegate()->textFieldShouldReturn(*this);
    // Stops when the delegate says no or has itself ended editing.
    if (!answer || !isFirstResponder()) return answer;
    // Return ends editing only when some target listens for did-end-on-exit; otherwise the field
    // keeps the focus.
    if (hasActionsForEvents(ControlEventEditingDidEndOnExit)) {
        sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
        resignFirstResponder();
    }
    return answer;
}

bool TextField::clear() {
    if (!isFirstResponder()) return false;
    auto keep = self();
    // The delegate is asked before the emptiness check, so it hears a clear even on an empty
    // field, which then answers false.
    if (offers(TextFieldShouldClear) && !delegate()->textFieldShouldClear(*this)) return false;
    if (text_.empty()) return false;
    text_.clear();
    selection_ = {0, 0};
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEventEditingChanged);
    return true;
}

// --- focus

bool TextField::canBecomeFirstResponder() const {
    // A disabled or hidden field never takes the focus.
    if (!isEnabled() || isHidden()) return false;
    // Behind an alert or a presented screen a field takes no typing.
    auto window = this->window();
    return !window || window->isInFront(*this);
}

bool TextField::canResignFirstResponder() const {
    if (!offers(TextFieldShouldEndEditing)) return true;
    // const_cast because the delegate hook takes a mutable field while this check is const.
    return delegate()->textFieldShouldEndEditing(const_cast<TextField&>(*this));
}

bool TextField::shouldBecomeFirstResponder() {
    if (!offers(TextFieldShouldBeginEditing)) return true;
    return delegate()->textFieldShouldBeginEditing(*this);
}

void TextField::didBecomeFirstResponder() {
    auto keep = self();
    size_t end = text::utf16Length(text_);
    // Gaining the focus always moves the caret to the end of the text, dropping any earlier
    // selection.
    selection_ = {end, 0};
    setNeedsDisplay();
    // Order: the delegate first, then the control's targets, then the keyboard.
    if (offers(TextFieldDidBeginEditing)) delegate()->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(ControlEventEditingDidBegin);
    Keyboard::Current().focusDidChange();
}

void TextField::didResignFirstResponder() {
    auto keep = self();
    setNeedsDisplay();
    if (offers(TextFieldDidEndEditing)) delegate()->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEventEditingDidEnd);
    Keyboard::Current().focusDidChange();
}

void TextField::touchesEnded(const Touch& touch) {
    // Read before Control::touchesEnded runs, so the check sees this touch's tracking state. A
    // lift inside a field that was tracking and enabled then takes the focus.
    bool inside = isTracking() && isEnabled() && pointInside(touch.locationInView(this));
    Control::touchesEnded(touch);
    if (inside) becomeFirstResponder();
}

// --- layout

const LayoutProperties& TextField::layoutProperties() const {
    // Built once and shared by every field, extending Control's properties.
    static const LayoutProperties table(
        Control::layoutProperties(),
        {
            layoutProperty<TextField>("text", LayoutValue::text, &TextField::setText),
            layoutProperty<TextField>("placeholder", LayoutValue::text, &TextField::setPlaceholder),
            layoutProperty<TextField>("font", LayoutValue::font, &TextField::setFont),
            layoutProperty<TextField>("minimumFontSize", LayoutValue::length, &TextField::setMinimumFontSize),
            layoutProperty<TextField>("textColor", LayoutValue::color, &TextField::setTextColor),
            layoutProperty<TextField>("alignment", LayoutValue::alignment, &TextField::setTextAlignment),
            layoutProperty<TextField>("keyboard", keyboardNamed, &TextField::setKeyboardType),
            layoutProperty<TextField>("secure", LayoutValue::boolean, &TextField::setSecureTextEntry),
            layoutProperty<TextField>(
                "border",
                LayoutValue::word<TextBorderStyle>({{"none", TextBorderStyle::None},
                                                    {"line", TextBorderStyle::Line},
                                                    {"bezel", TextBorderStyle::Bezel},
                                                    {"roundedRect", TextBorderStyle::RoundedRect}}),
                &TextField::setBorderStyle),
            layoutProperty<TextField>("backgroundImage", LayoutValue::image,
                                      [](TextField& field, const ImagePtr& image) {
                                          if (!image) return false;  // unlike other views, a missing image is refused
                                          field.setBackground(image);
                                          return true;
                                      }),
            layoutProperty<TextField>("disabledBackgroundImage", LayoutValue::image,
                                      [](TextField& field, const ImagePtr& image) {
                                          if (!image) return false;  // unlike other views, a missing image is refused
                                          field.setDisabledBackground(image);
                                          return true;
                                      }),
        });
    return table;
}

const Connections& TextField::connections() const {
    // Adds a delegate outlet to Control's connections, built once like the property table.
    static const Connections table(Control::connections(), {outlet("delegate", &TextField::setDelegate)});
    return table;
}

std::string TextField::toString() const {
    std::string base = View::toString();
    // Drops the last character of View's string to append the display text, so a secure field
    // shows bullets, never its text.
    base.pop_back();
    return base + " \"" + displayText() + "\">";
}

}  // namespace kv::ui
