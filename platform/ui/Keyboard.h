#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextField.h"

namespace kv::ui {

class Window;

// The on-screen keyboard. It is up while a text field holds the focus, and
// takes the kind of that field. Its letters come in the English and the
// Persian phone layouts: the one of the window's interface language (a
// right-to-left window's is Persian) first, the other a key away.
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
    // One key of the drawn keyboard. A character key types its text; the
    // others edit, turn the keyboard's page, switch its layout or put the
    // keyboard away.
    enum class KeyKind { Character, Space, Delete, Return, Shift, Symbols, Letters, Hide, Layout };
    struct Key {
        KeyKind kind = KeyKind::Character;
        // What the key types (a character key) or its name: "space",
        // "delete", "return", "shift", "123", "ABC", "hide", "layout".
        std::string name;
        // What the key shows, in its layout's own script; empty where the
        // painter draws a mark instead (delete, hide, the layout switch, and
        // return on the Persian layout).
        std::string label;
        Rect frame;  // window coordinates
    };
    // The letter layouts. The interface language's comes first; a field for
    // Latin text only (secure entry, ASCII, web address and e-mail kinds)
    // has the English one alone.
    enum class Layout { English, Persian };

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

    // The keys shown now, in rows from the top; none while no field is edited.
    // The number pads show digits, delete and a key that puts the keyboard
    // away; in a right-to-left (Persian) window they show and type Persian
    // digits, as the letters' number page of the Persian layout does.
    std::vector<Key> keys() const;
    // The letter layout shown for the field being edited.
    Layout layout() const;
    // Whether the keyboard offers the key that switches layouts now.
    bool canSwitchLayout() const;
    // The number pads: three keys a row.
    static bool isPad(KeyboardType type);
    // Whether the shift key is down (the next letter is a capital).
    bool isShifted() const { return shifted_; }
    // Whether a touch at the window point lands on the keyboard shown over
    // `window`: it reaches nothing beneath then.
    bool covers(const View& window, const Point& point) const;
    // The key under the window point, if any.
    std::optional<Key> keyAt(const Point& point) const;
    // A tap on the key, as a finger's: it edits the focused field.
    void press(const Key& key);

    // Told by text fields when they gain or lose the focus or change kind.
    void focusDidChange();

    // Forgets what was announced; looks already posted do nothing (tests).
    void reset();

private:
    Keyboard() = default;
    void update();
    // Marks the band of the window the keyboard covers, while it is up.
    void markShown() const;
    void post(const char* name, const Rect& begin, const Rect& end, const std::shared_ptr<Window>& window);

    // The layout the window's interface language puts first for the field.
    Layout firstLayout() const;

    bool shifted_ = false;
    bool otherPage_ = false;  // letters and symbols swapped from the field's own kind
    // The other layout, switched to for the field being edited; each field
    // starts on the interface language's.
    bool otherLayout_ = false;
    bool announcedVisible_ = false;
    KeyboardType announcedType_ = KeyboardType::Default;
    Rect announcedFrame_;
    std::weak_ptr<Window> announcedWindow_;
    uint64_t generation_ = 0;
};

}  // namespace kv::ui
