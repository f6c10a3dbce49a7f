#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/foundation/Value.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextField.h"

namespace kv::ui {

class Window;

// The on-screen keyboard. It is up while a text field holds the focus, and
// takes the kind of that field.
//
// Through the default NotificationCenter it posts kDidShowNotification when
// it appears or changes kind, and kDidHideNotification when no text field
// holds the focus any more; both on a later turn of the run loop than the
// focus change (so after the fields' begin and end events), never inside it.
// The sender is the window the keyboard shows over (none when the field is
// in no window); the details carry the frames in that window's coordinates
// as [x, y, width, height] lists.
class Keyboard {
public:
    static constexpr const char* kDidShowNotification = "KeyboardDidShowNotification";
    static constexpr const char* kDidHideNotification = "KeyboardDidHideNotification";
    static constexpr const char* kFrameBeginKey = "KeyboardFrameBeginUserInfoKey";
    static constexpr const char* kFrameEndKey = "KeyboardFrameEndUserInfoKey";
    static constexpr const char* kTypeKey = "KeyboardTypeUserInfoKey";
    static constexpr const char* kAnimationDurationKey = "KeyboardAnimationDurationUserInfoKey";

    // Height of the portrait phone keyboard, in points.
    static constexpr double kHeight = 216;
    static constexpr double kAnimationDuration = 0.25;

    static Keyboard& Current();

    // Whether a text field holds the focus now.
    bool isVisible() const;
    // The kind of the keyboard: that of the focused field, else of the one last shown.
    KeyboardType type() const;
    // Where the keyboard sits when up, in window coordinates: across the
    // bottom of the focused field's window (else the key window, else the screen).
    Rect frame() const;
    // The field being edited, if any.
    std::shared_ptr<TextField> focusedField() const;
    // Whether the last notification posted was did-show.
    bool isAnnouncedVisible() const { return announcedVisible_; }

    // A frame of a notification's details (kFrameBeginKey or kFrameEndKey).
    static std::optional<Rect> frameFromUserInfo(const Dictionary& userInfo, const char* key);

    // Told by text fields when they gain or lose the focus or change kind.
    void focusDidChange();

    // Forgets what was announced; looks already posted do nothing (tests).
    void reset();

private:
    Keyboard() = default;
    void update();
    void post(const char* name, const Rect& begin, const Rect& end, const std::shared_ptr<Window>& window);

    bool announcedVisible_ = false;
    KeyboardType announcedType_ = KeyboardType::Default;
    Rect announcedFrame_;
    std::weak_ptr<Window> announcedWindow_;
    uint64_t generation_ = 0;
};

}  // namespace kv::ui
