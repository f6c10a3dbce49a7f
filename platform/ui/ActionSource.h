#pragma once

#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/Connectable.h"

namespace kv::ui {

// Events a control reports to its actions (a bit set).
enum ControlEvent : unsigned {
    ControlEventTouchDown = 1u << 0,
    ControlEventTouchUpInside = 1u << 6,
    ControlEventTouchUpOutside = 1u << 7,
    ControlEventTouchCancel = 1u << 8,
    ControlEventValueChanged = 1u << 12,
    ControlEventEditingDidBegin = 1u << 16,
    ControlEventEditingChanged = 1u << 17,
    ControlEventEditingDidEnd = 1u << 18,
    ControlEventEditingDidEndOnExit = 1u << 19,
    ControlEventAllEvents = 0xFFFFFFFFu,
};

// What a layout's action line connects to: an object that calls the actions
// added for its events, in the order they were added, with itself as sender.
// Controls are action sources, and so are the gadgets that wrap a button (a
// tap on one sends touch-up-inside with the gadget as sender).
class ActionSource {
public:
    virtual ~ActionSource() = default;

    void addTarget(Connectable::Action action, unsigned events);
    // Binds a member function of `target` (held weakly).
    template <class T>
    void addTarget(T* target, void (T::*method)(const ObjectPtr& sender), unsigned events) {
        addTarget(
            [weak = weakSelf(target), method](const ObjectPtr& sender) {
                if (auto strong = weak.lock()) ((*strong).*method)(sender);
            },
            events);
    }
    void removeAllTargets() { targets_.clear(); }
    // Whether any action is attached for one of the events.
    bool hasActionsForEvents(unsigned events) const;
    // Calls the actions of every added target whose events include one of `events`.
    void sendActionsForControlEvents(unsigned events);

protected:
    // The sender the actions get: the source itself (none while it is not shared).
    virtual ObjectPtr actionSender() = 0;

private:
    struct Target {
        Connectable::Action action;
        unsigned events;
    };
    std::vector<Target> targets_;
};

}  // namespace kv::ui
