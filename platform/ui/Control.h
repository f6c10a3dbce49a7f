#pragma once

#include "platform/ui/ActionSource.h"
#include "platform/ui/View.h"

namespace kv::ui {

// A control's state (a bit set; normal is none of them).
enum ControlState : unsigned {
    ControlStateNormal = 0,
    ControlStateHighlighted = 1u << 0,
    ControlStateDisabled = 1u << 1,
    ControlStateSelected = 1u << 2,
};

// A view that turns touches into events and calls the actions added for
// them, in the order they were added, with itself as sender.
class Control : public View, public ActionSource {
public:
    using View::View;

    bool isEnabled() const override { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { setShown(selected_, selected); }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { setShown(highlighted_, highlighted); }
    unsigned state() const;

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
    ObjectPtr actionSender() override { return weak_from_this().lock(); }

    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
};

}  // namespace kv::ui
