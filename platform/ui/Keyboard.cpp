/*
 * Models the on-screen keyboard as one process-wide object whose keys are not stored but worked
 * out on each call from the focused text field (the first responder) and three toggles: shift,
 * other page and other layout. keys() lays out a page in the keyboard's band at the bottom of the
 * field's window, keyAt() finds the key under a point, and press() sends a key to the field or
 * flips a toggle, marking the band for painting. Focus changes reset the toggles and schedule
 * update() on a later run-loop turn, which posts show and hide notifications with begin and end
 * frames.
 */
#include "platform/ui/Keyboard.h"

#include <algorithm>
#include <string_view>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/DisplayMarks.h"
#include "platform/ui/NotificationCenter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace kv::ui {

namespace {

// The given window, else the key window, else the whole screen, so a frame can be worked out even
// when no window is known.
Rect windowBounds(const std::shared_ptr<Window>& window) {
    if (window) return window->bounds();
    if (auto key = Window::keyWindow()) return key->bounds();
    return Screen::Current().bounds();
}

// On screen: across the bottom. Off screen: just below the bottom edge.
Rect keyboardFrame(const Rect& bounds, bool onScreen) {
    double y = onScreen ? bounds.height() - Keyboard::kHeight : bounds.height();
    return {0, y, bounds.width(), Keyboard::kHeight};
}

// A rectangle travels in the user info as an array of x, y, width and height, the order
// frameFromUserInfo reads back.
Value rectValue(const Rect& r) { return Value(Array{Value(r.x()), Value(r.y()), Value(r.width()), Value(r.height())}); }

// Special keys are known by their name; any other name, Persian letters and the non-joiner
// included, is a character inserted as it stands.
Keyboard::KeyKind kindOf(const std::string& name) {
    using K = Keyboard::KeyKind;
    if (name == "space") return K::Space;
    if (name == "delete") return K::Delete;
    if (name == "return") return K::Return;
    if (name == "shift") return K::Shift;
    if (name == "123") return K::Symbols;
    if (name == "ABC") return K::Letters;
    if (name == "hide") return K::Hide;
    if (name == "layout") return K::Layout;
    return K::Character;
}

// Only a single ASCII small letter is raised; digits, symbols and multi-byte letters come back
// unchanged, so shift does nothing to them.
std::string capital(const std::string& letter) {
    if (letter.size() == 1 && letter[0] >= 'a' && letter[0] <= 'z') return std::string(1, letter[0] - 'a' + 'A');
    return letter;
}

// The zero-width non-joiner: it keeps two Persian letters of one word apart
// without a space ("می‌روم").
constexpr const char* kZwnj = "\u200C";

struct KeySpec {
    const char* name;
    double units = 1;  // width in the page's units (its widest row)
};
using Row = std::vector<KeySpec>;
struct Page {
    std::vector<Row> rows;
    bool rightToLeft = false;  // the letters run from the right edge
};

const Page& englishLetters() {
    static const Page page{{
        {{"q"}, {"w"}, {"e"}, {"r"}, {"t"}, {"y"}, {"u"}, {"i"}, {"o"}, {"p"}},
        {{"a"}, {"s"}, {"d"}, {"f"}, {"g"}, {"h"}, {"j"}, {"k"}, {"l"}},
        {{"shift"}, {"z"}, {"x"}, {"c"}, {"v"}, {"b"}, {"n"}, {"m"}, {"delete"}},
        {{"123", 2}, {"layout"}, {"space", 5}, {"return", 2}},
    }};
    return page;
}

const Page& englishSymbols() {
    static const Page page{{
        {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"7"}, {"8"}, {"9"}, {"0"}},
        {{"-"}, {"/"}, {":"}, {";"}, {"("}, {")"}, {"$"}, {"&"}, {"@"}, {"\""}},
        {{"."}, {","}, {"?"}, {"!"}, {"'"}, {"delete"}},
        {{"ABC", 2}, {"layout"}, {"space", 5}, {"return", 2}},
    }};
    return page;
}

// The Persian phone layout: the 32 letters from the top right (ض), the
// non-joiner beside the space.
const Page& persianLetters() {
    static const Page page{{
                               {{"ض"}, {"ص"}, {"ث"}, {"ق"}, {"ف"}, {"غ"}, {"ع"}, {"ه"}, {"خ"}, {"ح"}, {"ج"}, {"چ"}},
                               {{"ش"}, {"س"}, {"ی"}, {"ب"}, {"ل"}, {"ا"}, {"ت"}, {"ن"}, {"م"}, {"ک"}, {"گ"}},
                               {{"delete", 1.5}, {"ظ"}, {"ط"}, {"ز"}, {"ر"}, {"ذ"}, {"د"}, {"پ"}, {"و"}, {"ژ"}},
                               {{"return", 2}, {kZwnj, 2.5}, {"space", 4}, {"layout", 1.5}, {"123", 2}},
                           },
                           true};
    return page;
}

// Persian digits, the letters' other forms and the Arabic-script
// punctuation; "." too, which the amounts take as their decimal point.
const Page& persianSymbols() {
    static const Page page{{
        {{"۱"}, {"۲"}, {"۳"}, {"۴"}, {"۵"}, {"۶"}, {"۷"}, {"۸"}, {"۹"}, {"۰"}},
        {{"آ"}, {"ء"}, {"ئ"}, {"ؤ"}, {"أ"}, {"ۀ"}, {"«"}, {"»"}, {"("}, {")"}},
        {{"."}, {"،"}, {"؛"}, {"؟"}, {"!"}, {"-"}, {"/"}, {":"}, {"٫"}, {"delete"}},
        {{"ABC", 2}, {"layout"}, {"space", 5}, {"return", 2}},
    }};
    return page;
}

// Three keys a row; the corner left of 0 is the decimal point on the
// decimal pad, the dash on the phone pad and the key that puts the keyboard
// away on the number pad.
const Page& numberPad(KeyboardType type, bool persianDigits) {
    // Indexed first by pad kind (0 number, 1 decimal, 2 phone), then by digit script, Western
    // digits first.
    static const Page pads[3][2] = {
        {
            {{{{"1"}, {"2"}, {"3"}}, {{"4"}, {"5"}, {"6"}}, {{"7"}, {"8"}, {"9"}}, {{"hide"}, {"0"}, {"delete"}}}},
            {{{{"۱"}, {"۲"}, {"۳"}}, {{"۴"}, {"۵"}, {"۶"}}, {{"۷"}, {"۸"}, {"۹"}}, {{"hide"}, {"۰"}, {"delete"}}}},
        },
        {
            {{{{"1"}, {"2"}, {"3"}}, {{"4"}, {"5"}, {"6"}}, {{"7"}, {"8"}, {"9"}}, {{"."}, {"0"}, {"delete"}}}},
            {{{{"۱"}, {"۲"}, {"۳"}}, {{"۴"}, {"۵"}, {"۶"}}, {{"۷"}, {"۸"}, {"۹"}}, {{"."}, {"۰"}, {"delete"}}}},
        },
        {
            {{{{"1"}, {"2"}, {"3"}}, {{"4"}, {"5"}, {"6"}}, {{"7"}, {"8"}, {"9"}}, {{"-"}, {"0"}, {"delete"}}}},
            {{{{"۱"}, {"۲"}, {"۳"}}, {{"۴"}, {"۵"}, {"۶"}}, {{"۷"}, {"۸"}, {"۹"}}, {{"-"}, {"۰"}, {"delete"}}}},
        },
    };
    // Any type other than the decimal and phone pads gets the number pad, the one with the hide
    // key.
    const int kind = type == KeyboardType::DecimalPad ? 1 : type == KeyboardType::PhonePad ? 2 : 0;
    return pads[kind][persianDigits ? 1 : 0];
}

// What a key shows on its layout.
std::string labelOf(const std::string& name, Keyboard::Layout layout, bool shifted) {
    const bool persian = layout == Keyboard::Layout::Persian;
    switch (kindOf(name)) {
        case Keyboard::KeyKind::Character:
            // The non-joiner has no visible shape of its own, so its key gets a word as its label.
            if (name == kZwnj) return "نیم‌فاصله";
            return shifted ? capital(name) : name;
        case Keyboard::KeyKind::Space: return persian ? "فاصله" : "space";
        case Keyboard::KeyKind::Return: return persian ? "" : "return";
        case Keyboard::KeyKind::Shift: return "⇧";
        case Keyboard::KeyKind::Symbols: return persian ? "۱۲۳" : "123";
        case Keyboard::KeyKind::Letters: return persian ? "ابپ" : "ABC";
        // Delete, hide and layout keys get an empty label.
        default: return "";
    }
}

}  // namespace

Keyboard& Keyboard::Current() {
    static Keyboard keyboard;
    return keyboard;
}

// The keyboard is up exactly when the first responder is a text field; every query below starts
// from that.
std::shared_ptr<TextField> Keyboard::focusedField() const {
    return std::dynamic_pointer_cast<TextField>(View::currentFirstResponder());
}

bool Keyboard::isVisible() const { return focusedField() != nullptr; }

KeyboardType Keyboard::type() const {
    if (auto field = focusedField()) return field->keyboardType();
    return announcedType_;
}

Rect Keyboard::frame() const {
    auto field = focusedField();
    // With no focused field, as while a hide is announced, the frame follows the window last
    // announced.
    std::shared_ptr<Window> window = field ? field->window() : announcedWindow_.lock();
    return keyboardFrame(windowBounds(window), true);
}

bool Keyboard::isPad(KeyboardType type) {
    return type == KeyboardType::NumberPad || type == KeyboardType::PhonePad || type == KeyboardType::DecimalPad;
}

Keyboard::Layout Keyboard::firstLayout() const {
    auto field = focusedField();
    auto window = field ? field->window() : nullptr;
    // Persian in a right-to-left window; English otherwise, and whenever no focused field or
    // window is known.
    return window && window->effectiveTextDirection() == TextDirection::RightToLeft ? Layout::Persian : Layout::English;
}

bool Keyboard::canSwitchLayout() const {
    auto field = focusedField();
    // Pads, secure entry and the ASCII, URL and email types stay English: layout() ignores the
    // toggle for them and keys() leaves out the layout key.
    if (!field || isPad(field->keyboardType()) || field->isSecureTextEntry()) return false;
    switch (field->keyboardType()) {
        case KeyboardType::ASCIICapable:
        case KeyboardType::URL:
        case KeyboardType::EmailAddress: return false;
        default: return true;
    }
}

Keyboard::Layout Keyboard::layout() const {
    if (!canSwitchLayout()) return Layout::English;
    const Layout first = firstLayout();
    if (!otherLayout_) return first;
    // The toggle picks whichever of the two layouts is not the first.
    return first == Layout::Persian ? Layout::English : Layout::Persian;
}

std::vector<Keyboard::Key> Keyboard::keys() const {
    auto field = focusedField();
    if (!field) return {};
    const KeyboardType type = field->keyboardType();
    const Rect frame = this->frame();
    const bool pad = isPad(type);
    const Layout layout = this->layout();
    const bool persian = layout == Layout::Persian;
    // An exclusive or: a numbers-and-punctuation field starts on the symbols page and the page key
    // flips it, while every other type starts on letters.
    const bool symbols = (type == KeyboardType::NumbersAndPunctuation) != otherPage_;
    // Pad digits follow the window's direction through firstLayout, even though layout() keeps
    // pads on English.
    const Page& page = pad       ? numberPad(type, firstLayout() == Layout::Persian)
                       : symbols ? (persian ? persianSymbols() : englishSymbols())
                                 : (persian ? persianLetters() : englishLetters());
    const bool switchable = canSwitchLayout();
    const double gap = pad ? 1 : 6;
    const double rows = static_cast<double>(page.rows.size());
    // With n rows there are n + 1 gaps: one above each row and one below the last.
    const double rowHeight = (frame.height() - gap * (rows + 1)) / rows;
    // The widest row fills the keyboard; the others are centred.
    double widest = 0;
    for (const auto& row : page.rows) {
        double units = 0;
        for (const auto& key : row) units += key.units;
        widest = std::max(widest, units);
    }
    // In a 320-point-wide window on English letters the widest row is 10 units, so unit = (320 -
    // 4) / 10 = 31.6, and the nine-unit second row, 284.4 wide, starts at (320 - 284.4) / 2 =
    // 17.8. On a pad, unit = (320 - 2) / 3 = 106, and each row starts one point in.
    const double unit = pad ? (frame.width() - gap * 2) / 3 : (frame.width() - 4) / widest;
    std::vector<Key> out;
    double y = frame.y() + gap;
    for (const auto& row : page.rows) {
        std::vector<KeySpec> shown;
        for (const auto& key : row) {
            // Without a second layout its key's room goes to the space bar.
            if (std::string_view(key.name) == "layout" && !switchable) continue;
            shown.push_back(key);
        }
        // Dropping the one-unit layout key and adding a unit to the space bar keeps the row's
        // total, so the English bottom row stays at 2 + 6 + 2 = 10.
        if (shown.size() < row.size())
            for (auto& key : shown)
                if (std::string_view(key.name) == "space") key.units += 1;
        double units = 0;
        for (const auto& key : shown) units += key.units;
        const double left = frame.x() + (frame.width() - unit * units) / 2;
        double x = left;
        for (size_t i = 0; i < shown.size(); ++i) {
            // A right-to-left page is listed from its right edge.
            const KeySpec& key = page.rightToLeft ? shown[shown.size() - 1 - i] : shown[i];
            const double w = unit * key.units;
            const KeyKind kind = kindOf(key.name);
            // Only English character keys follow shift; the key's name and its label both become
            // the capital, so pressing the "q" key inserts "Q".
            const bool capitalised = kind == KeyKind::Character && shifted_ && !persian;
            out.push_back({kind,
                           capitalised ? capital(key.name) : std::string(key.name),
                           labelOf(key.name, layout, capitalised),
                           {x + gap / 2, y, w - gap, rowHeight}});
            x += w;
        }
        y += rowHeight + gap;
    }
    return out;
}

bool Keyboard::covers(const View& window, const Point& point) const {
    auto field = focusedField();
    // A point counts only in the window holding the focused field; with no field focused nothing
    // is covered.
    if (!field || field->window().get() != &window) return false;
    return frame().contains(point);
}

std::optional<Keyboard::Key> Keyboard::keyAt(const Point& point) const {
    // keys() builds the whole layout afresh on each lookup; the first key whose half-open frame
    // holds the point wins.
    for (auto& key : keys())
        if (key.frame.contains(point)) return key;
    return std::nullopt;
}

void Keyboard::markShown() const {
    if (isVisible()) DisplayMarks::Current().markArea(frame());
}

void Keyboard::press(const Key& key) {
    auto field = focusedField();
    if (!field) return;
    // Marked before and after: the first mark catches the band while the keyboard is still up,
    // since hide takes it away, and the second the new look; markArea drops the second when it is
    // the same band.
    markShown();
    switch (key.kind) {
        case KeyKind::Character:
            field->insertText(key.name);
            shifted_ = false;  // a capital, then small letters again
            break;
        case KeyKind::Space: field->insertText(" "); break;
        case KeyKind::Delete: field->deleteBackward(); break;
        case KeyKind::Return: field->returnKey(); break;
        case KeyKind::Shift: shifted_ = !shifted_; break;
        case KeyKind::Symbols:
        case KeyKind::Letters:
            otherPage_ = !otherPage_;
            shifted_ = false;
            break;
        case KeyKind::Hide: field->resignFirstResponder(); break;
        case KeyKind::Layout:
            // Checked again here, since press() accepts any Key, not only those keys() built.
            if (!canSwitchLayout()) break;
            otherLayout_ = !otherLayout_;
            shifted_ = false;
            break;
    }
    markShown();
}

std::optional<Rect> Keyboard::frameFromUserInfo(const Dictionary& userInfo, const char* key) {
    auto it = userInfo.find(key);
    // A missing entry, a value that is not an array, or an array not of four elements gives none;
    // integers are accepted beside reals.
    if (it == userInfo.end() || !it->second.isArray() || it->second.array().size() != 4) return std::nullopt;
    double n[4];
    for (size_t i = 0; i < 4; ++i) {
        const Value& v = it->second.array()[i];
        if (!v.isReal() && !v.isInteger()) return std::nullopt;
        n[i] = v.asReal();
    }
    return Rect{n[0], n[1], n[2], n[3]};
}

void Keyboard::focusDidChange() {
    // Each field starts on the page of its own kind, in small letters, on
    // the interface language's layout.
    shifted_ = false;
    otherPage_ = false;
    otherLayout_ = false;
    // Up, down or of another kind: the keyboard's band of the window is painted again.
    DisplayMarks::Current().markArea(frame());
    // Looked at on a later turn, once the focus has settled: a move from one
    // field to another is no hide and show. Each look compares with what was
    // last announced, so several looks in one turn announce once.
    uint64_t generation = generation_;
    RunLoop::Current().post([generation] {
        auto& keyboard = Keyboard::Current();
        if (keyboard.generation_ == generation) keyboard.update();
    });
}

void Keyboard::update() {
    if (auto field = focusedField()) {
        KeyboardType type = field->keyboardType();
        // A visible keyboard of the same type announces nothing; a focus move to a field of
        // another type announces a show again, starting from the frame last announced.
        if (announcedVisible_ && type == announcedType_) return;
        auto window = field->window();
        Rect bounds = windowBounds(window);
        // From hidden, the keyboard rises from just below the bottom edge.
        Rect begin = announcedVisible_ ? announcedFrame_ : keyboardFrame(bounds, false);
        Rect end = keyboardFrame(bounds, true);
        announcedVisible_ = true;
        announcedType_ = type;
        announcedFrame_ = end;
        announcedWindow_ = window;
        post(kDidShowNotification, begin, end, window);
        return;
    }
    // There is nothing to hide unless a show was announced.
    if (!announcedVisible_) return;
    // If that window is gone, windowBounds falls back to the key window or the screen for the end
    // frame.
    auto window = announcedWindow_.lock();
    announcedVisible_ = false;
    post(kDidHideNotification, announcedFrame_, keyboardFrame(windowBounds(window), false), window);
}

void Keyboard::post(const char* name, const Rect& begin, const Rect& end, const std::shared_ptr<Window>& window) {
    Dictionary info;
    info[kFrameBeginKey] = rectValue(begin);
    info[kFrameEndKey] = rectValue(end);
    // The type sent is the one last announced, so a hide carries the type of the keyboard that was
    // up.
    info[kTypeKey] = Value(static_cast<int64_t>(announcedType_));
    info[kAnimationDurationKey] = Value(kAnimationDuration);
    NotificationCenter::Current().postNotification(name, window, info);
}

// Puts the keyboard back as if nothing had been shown; bumping the generation drops any update
// already posted.
void Keyboard::reset() {
    shifted_ = false;
    otherPage_ = false;
    otherLayout_ = false;
    announcedVisible_ = false;
    announcedType_ = KeyboardType::Default;
    announcedFrame_ = {};
    announcedWindow_.reset();
    ++generation_;
}

}  // namespace kv::ui
