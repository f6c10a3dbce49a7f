#include "platform/ui/Keyboard.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace kv::ui {

namespace {

Rect windowBounds(const std::shared_ptr<Window>& window) {
    if (window) return window->bounds();
    if (auto key = Window::keyWindow()) return key->bounds();
    return Screen::main().bounds();
}

// On screen: across the bottom. Off screen: just below the bottom edge.
Rect keyboardFrame(const Rect& bounds, bool onScreen) {
    double y = onScreen ? bounds.height() - Keyboard::kHeight : bounds.height();
    return {0, y, bounds.width(), Keyboard::kHeight};
}

}  // namespace

Keyboard& Keyboard::shared() {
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

Keyboard::ObserverId Keyboard::addObserver(KeyboardEvent event, Handler handler,
                                           const std::shared_ptr<Window>& sender) {
    ObserverId id = nextId_++;
    observers_[id] = Observer{event, std::move(handler), sender, sender == nullptr};
    return id;
}

void Keyboard::removeObserver(ObserverId id) { observers_.erase(id); }

void Keyboard::focusDidChange() {
    // Looked at on a later turn, once the focus has settled: a move from one
    // field to another is no hide and show. Each posted look compares with
    // what was last announced, so several in one turn announce once.
    uint64_t generation = generation_;
    RunLoop::Current().post([generation] {
        auto& keyboard = Keyboard::shared();
        if (keyboard.generation_ == generation) keyboard.update();
    });
}

void Keyboard::update() {
    auto field = focusedField();
    if (field) {
        KeyboardType type = field->keyboardType();
        if (announcedVisible_ && type == announcedType_) return;
        auto window = field->window();
        Rect bounds = windowBounds(window);
        KeyboardNotification n;
        n.event = KeyboardEvent::DidShow;
        n.frameBegin = announcedVisible_ ? announcedFrame_ : keyboardFrame(bounds, false);
        n.frameEnd = keyboardFrame(bounds, true);
        n.type = type;
        n.window = window;
        announcedVisible_ = true;
        announcedType_ = type;
        announcedFrame_ = n.frameEnd;
        announcedWindow_ = window;
        announce(n);
        return;
    }
    if (!announcedVisible_) return;
    auto window = announcedWindow_.lock();
    KeyboardNotification n;
    n.event = KeyboardEvent::DidHide;
    n.frameBegin = announcedFrame_;
    n.frameEnd = keyboardFrame(windowBounds(window), false);
    n.type = announcedType_;
    n.window = window;
    announcedVisible_ = false;
    announce(n);
}

void Keyboard::announce(KeyboardNotification notification) {
    auto window = notification.window.lock();
    // Copy: a handler may add or remove observers.
    auto observers = observers_;
    for (auto& [id, observer] : observers) {
        if (observer.event != notification.event) continue;
        if (!observers_.count(id)) continue;  // removed by an earlier handler
        if (!observer.anySender) {
            auto sender = observer.sender.lock();
            if (!sender || sender != window) continue;
        }
        if (observer.handler) observer.handler(notification);
    }
}

void Keyboard::reset() {
    observers_.clear();
    announcedVisible_ = false;
    announcedType_ = KeyboardType::Default;
    announcedFrame_ = {};
    announcedWindow_.reset();
    ++generation_;
}

}  // namespace kv::ui
