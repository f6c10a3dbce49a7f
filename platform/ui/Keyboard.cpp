#include "platform/ui/Keyboard.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/NotificationCenter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace kv::ui {

namespace {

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

Value rectValue(const Rect& r) { return Value(Array{Value(r.x()), Value(r.y()), Value(r.width()), Value(r.height())}); }

Keyboard::KeyKind kindOf(const std::string& name) {
    using K = Keyboard::KeyKind;
    if (name == "space") return K::Space;
    if (name == "delete") return K::Delete;
    if (name == "return") return K::Return;
    if (name == "shift") return K::Shift;
    if (name == "123") return K::Symbols;
    if (name == "ABC") return K::Letters;
    if (name == "hide") return K::Hide;
    return K::Character;
}

// Widths in tenths of the keyboard (a third on the pads).
double unitsOf(const std::string& name) {
    if (name == "space") return 5;
    if (name == "return" || name == "123" || name == "ABC") return 2;
    return 1;
}

std::string capital(const std::string& letter) {
    if (letter.size() == 1 && letter[0] >= 'a' && letter[0] <= 'z') return std::string(1, letter[0] - 'a' + 'A');
    return letter;
}

}  // namespace

Keyboard& Keyboard::Current() {
    static Keyboard keyboard;
    return keyboard;
}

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
    std::shared_ptr<Window> window = field ? field->window() : announcedWindow_.lock();
    return keyboardFrame(windowBounds(window), true);
}

bool Keyboard::isPad(KeyboardType type) {
    return type == KeyboardType::NumberPad || type == KeyboardType::PhonePad || type == KeyboardType::DecimalPad;
}

std::vector<Keyboard::Key> Keyboard::keys() const {
    auto field = focusedField();
    if (!field) return {};
    const KeyboardType type = field->keyboardType();
    const Rect frame = this->frame();
    const bool pad = isPad(type);
    std::vector<std::vector<std::string>> rows;
    if (pad) {
        rows = {{"1", "2", "3"},
                {"4", "5", "6"},
                {"7", "8", "9"},
                {type == KeyboardType::DecimalPad ? "." : "hide", "0", "delete"}};
    } else if ((type == KeyboardType::NumbersAndPunctuation) != otherPage_) {
        rows = {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"},
                {"-", "/", ":", ";", "(", ")", "$", "&", "@", "\""},
                {".", ",", "?", "!", "'", "delete"},
                {"ABC", "space", "return"}};
    } else {
        rows = {{"q", "w", "e", "r", "t", "y", "u", "i", "o", "p"},
                {"a", "s", "d", "f", "g", "h", "j", "k", "l"},
                {"shift", "z", "x", "c", "v", "b", "n", "m", "delete"},
                {"123", "space", "return"}};
    }
    const double gap = pad ? 1 : 6;
    const double rowHeight =
        (frame.height() - gap * static_cast<double>(rows.size() + 1)) / static_cast<double>(rows.size());
    const double unit = pad ? (frame.width() - gap * 2) / 3 : (frame.width() - 4) / 10;
    std::vector<Key> out;
    double y = frame.y() + gap;
    for (const auto& row : rows) {
        double units = 0;
        for (const auto& name : row) units += unitsOf(name);
        // Rows narrower than the keyboard are centred.
        double x = frame.x() + (frame.width() - unit * units) / 2;
        for (const auto& name : row) {
            const double w = unit * unitsOf(name);
            KeyKind kind = kindOf(name);
            out.push_back({kind,
                           kind == KeyKind::Character && shifted_ ? capital(name) : name,
                           {x + gap / 2, y, w - gap, rowHeight}});
            x += w;
        }
        y += rowHeight + gap;
    }
    return out;
}

bool Keyboard::covers(const View& window, const Point& point) const {
    auto field = focusedField();
    if (!field || field->window().get() != &window) return false;
    return frame().contains(point);
}

std::optional<Keyboard::Key> Keyboard::keyAt(const Point& point) const {
    for (auto& key : keys())
        if (key.frame.contains(point)) return key;
    return std::nullopt;
}

void Keyboard::press(const Key& key) {
    auto field = focusedField();
    if (!field) return;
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
    }
}

std::optional<Rect> Keyboard::frameFromUserInfo(const Dictionary& userInfo, const char* key) {
    auto it = userInfo.find(key);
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
    // Each field starts on the page of its own kind, in small letters.
    shifted_ = false;
    otherPage_ = false;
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
        if (announcedVisible_ && type == announcedType_) return;
        auto window = field->window();
        Rect bounds = windowBounds(window);
        Rect begin = announcedVisible_ ? announcedFrame_ : keyboardFrame(bounds, false);
        Rect end = keyboardFrame(bounds, true);
        announcedVisible_ = true;
        announcedType_ = type;
        announcedFrame_ = end;
        announcedWindow_ = window;
        post(kDidShowNotification, begin, end, window);
        return;
    }
    if (!announcedVisible_) return;
    auto window = announcedWindow_.lock();
    announcedVisible_ = false;
    post(kDidHideNotification, announcedFrame_, keyboardFrame(windowBounds(window), false), window);
}

void Keyboard::post(const char* name, const Rect& begin, const Rect& end, const std::shared_ptr<Window>& window) {
    Dictionary info;
    info[kFrameBeginKey] = rectValue(begin);
    info[kFrameEndKey] = rectValue(end);
    info[kTypeKey] = Value(static_cast<int64_t>(announcedType_));
    info[kAnimationDurationKey] = Value(kAnimationDuration);
    NotificationCenter::Current().postNotification(name, window, info);
}

void Keyboard::reset() {
    shifted_ = false;
    otherPage_ = false;
    announcedVisible_ = false;
    announcedType_ = KeyboardType::Default;
    announcedFrame_ = {};
    announcedWindow_.reset();
    ++generation_;
}

}  // namespace kv::ui
