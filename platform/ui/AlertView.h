#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ButtonPanel.h"

namespace kv::ui {

class AlertView;

// Told which button closed an alert: clicked as the alert leaves the screen,
// did-dismiss on a later turn of the run loop.
class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView& alert, int buttonIndex) {}
    virtual void alertViewDidDismissWithButtonIndex(AlertView& alert, int buttonIndex) {}
};

// A message box in the middle of the screen with a title, a message and its
// buttons (see ButtonPanel). Callers may add subviews at frames inside it (a
// text field, an activity indicator); the message leaves room for them.
class AlertView : public ButtonPanel {
public:
    static constexpr double kWidth = 284;

    AlertView();
    // A cancel title adds the cancel button first (index 0); the others follow.
    AlertView(const std::string& title, const std::string& message, const std::shared_ptr<AlertViewDelegate>& delegate,
              const std::string& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles = {});

    // Held weakly: the delegate must be kept alive by someone else.
    std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<AlertViewDelegate>& delegate) { delegate_ = delegate; }

    // Closures the view framework attaches; the alert only keeps them.
    const std::function<void()>& OnCancelled() const { return onCancelled_; }
    void setOnCancelled(std::function<void()> block) { onCancelled_ = std::move(block); }
    const std::function<void(int)>& OnDismissed() const { return onDismissed_; }
    void setOnDismissed(std::function<void(int)> block) { onDismissed_ = std::move(block); }

    // The alerts on screen, bottom first, and the topmost one.
    static std::vector<std::shared_ptr<AlertView>> visibleAlerts();
    static std::shared_ptr<AlertView> topAlert();

protected:
    void notifyClicked(int index) override;
    void notifyDismissed(int index) override;
    void arrange(const Rect& area) override;

private:
    std::weak_ptr<AlertViewDelegate> delegate_;
    std::function<void()> onCancelled_;
    std::function<void(int)> onDismissed_;
};

}  // namespace kv::ui
