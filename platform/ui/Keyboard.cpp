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
    announcedVisible_ = false;
    announcedType_ = KeyboardType::Default;
    announcedFrame_ = {};
    announcedWindow_.reset();
    ++generation_;
}

}  // namespace kv::ui
