#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/ui/Geometry.h"
#include "platform/ui/TextField.h"

namespace kv::ui {

class Window;

enum class KeyboardEvent { DidShow, DidHide };

// What a keyboard notification carries. Frames are in the window's coordinates.
struct KeyboardNotification {
    KeyboardEvent event = KeyboardEvent::DidShow;
    Rect frameBegin;
    Rect frameEnd;
    KeyboardType type = KeyboardType::Default;
    double animationDuration = 0.25;
    // The window the keyboard shows over (none when the field has none).
    std::weak_ptr<Window> window;
};

// The on-screen keyboard. It is up while a text field holds the focus, and
// takes the kind of that field. Observers hear did-show when it appears or
// changes kind, and did-hide when no text field holds the focus any more;
// both on a later turn of the run loop than the focus change (after the
// field's begin and end events), never inside it.
class Keyboard {
public:
    using ObserverId = uint64_t;
    using Handler = std::function<void(const KeyboardNotification&)>;

    static Keyboard& shared();

    // Height of the portrait phone keyboard, in points.
    static constexpr double kHeight = 216;

    // Whether a text field holds the focus now.
    bool isVisible() const;
    // The kind of the keyboard: that of the focused field, else of the one last shown.
    KeyboardType type() const;
    // Where the keyboard sits, in window coordinates: across the bottom of
    // the focused field's window (else the key window, else the screen).
    Rect frame() const;
    // The field being edited, if any.
    std::shared_ptr<TextField> focusedField() const;
    // Whether the last notification sent was did-show.
    bool isAnnouncedVisible() const { return announcedVisible_; }

    // `sender`: only notifications about that window reach the handler; none
    // means any window.
    ObserverId addObserver(KeyboardEvent event, Handler handler, const std::shared_ptr<Window>& sender = nullptr);
    void removeObserver(ObserverId id);

    // Told by text fields when they gain or lose the focus or change kind.
    void focusDidChange();

    // Forgets observers and what was announced (tests).
    void reset();

private:
    Keyboard() = default;
    struct Observer {
        KeyboardEvent event;
        Handler handler;
        std::weak_ptr<Window> sender;
        bool anySender;
    };
    void update();
    void announce(KeyboardNotification notification);

    std::map<ObserverId, Observer> observers_;
    ObserverId nextId_ = 1;
    bool announcedVisible_ = false;
    KeyboardType announcedType_ = KeyboardType::Default;
    Rect announcedFrame_;
    std::weak_ptr<Window> announcedWindow_;
    uint64_t generation_ = 0;
};

}  // namespace kv::ui
