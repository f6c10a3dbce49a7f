#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AlertView.h"

// What the system adds to the toolkit's alerts: alerts answered through
// their own closures, run by one shared dismissal handler, and the plain
// message alerts with a localised OK button.
//
// The closures are kept by the alert until it is destroyed after its
// dismissal; a closure may hold its screen, which then lives while the
// alert shows.
class UIAlertViewExtender {
public:
    static constexpr const char* kExtenderPropertyNameIsOnCancelled = "OnCancelled";
    static constexpr const char* kExtenderPropertyNameIsOnDismissed = "OnDismissed";

    using Alert = std::shared_ptr<kv::ui::AlertView>;

    // Title "", no message, no buttons, the shared handler as delegate. Every
    // button added then reaches OnDismissed with its index.
    static Alert createWithBlocks();
    static Alert createWithMessage(const std::string& message, std::function<void()> onCancelled,
                                   std::function<void(int)> onDismissed);
    // The message with room below it for a text field at (12, 50), 260 x 30,
    // rounded, which takes the focus as soon as the alert shows.
    static Alert createForDataEntryWithMessage(const std::string& message);
    // The message over a spinning activity indicator at (127, 55), 30 x 30.
    static Alert createAsProgressBarWithMessage(const std::string& message);
    // A question with the localised Yes (index 0) and No (index 1), shown at
    // once: `onYes` after Yes, `onNo` (when given) after No.
    static Alert askYesNo(const std::string& message, std::function<void()> onYes,
                          std::function<void()> onNo = nullptr);
    // initWithMessage, shown at once: the usual way to report a result.
    static Alert popup(const std::string& message);

    // Title "", the message, no delegate, one cancel button with the
    // localised "UIAlertView.Button.OK".
    static Alert initWithMessage(const std::string& message);
    // No button at all: the customer cannot close it.
    static Alert initNoKeyWithMessage(const std::string& message);
    // Title "", the message, the delegate (held weakly by the alert), no buttons.
    static Alert initWithMessageAndEventHandler(const std::string& message,
                                                const std::shared_ptr<kv::ui::AlertViewDelegate>& delegate);

    // The text of the alert's first subview that is exactly a toolkit text
    // field (a subclass does not count); none without one.
    static std::optional<std::string> Data(const kv::ui::AlertView& alert);
    // Gives the text to every such subview.
    static void setData(kv::ui::AlertView& alert, const std::string& text);

    // The shared dismissal handler: the cancel button runs OnCancelled, any
    // other button OnDismissed with its index; a missing closure does nothing.
    static void alertViewDidDismissWithButtonIndex(kv::ui::AlertView& alert, int buttonIndex);
    static std::shared_ptr<kv::ui::AlertViewDelegate> sharedHandler();
};
