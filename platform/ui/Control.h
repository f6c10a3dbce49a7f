#pragma once

#include <vector>

#include "platform/ui/View.h"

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

// A control's state (a bit set; normal is none of them).
enum ControlState : unsigned {
    ControlStateNormal = 0,
    ControlStateHighlighted = 1u << 0,
    ControlStateDisabled = 1u << 1,
    ControlStateSelected = 1u << 2,
};

// A view that turns touches into events and calls the actions added for
// them, in the order they were added, with itself as sender.
class Control : public View {
public:
    using View::View;

    bool isEnabled() const override { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    unsigned state() const;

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

    // Touch handling: down highlights; up inside sends touch-up-inside. The
    // views around the control see the touch too, so a scroll view holding
    // it can take a drag that starts on it; the control then lets the touch
    // go as if cancelled.
    bool isTracking() const { return tracking_; }
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

    // Adds "enabled", "selected", "highlighted".
    const LayoutProperties& layoutProperties() const override;

private:
    void stopTracking();

    struct Target {
        Connectable::Action action;
        unsigned events;
    };
    std::vector<Target> targets_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
};

}  // namespace kv::ui
