#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ButtonPanel.h"

namespace kv::ui {

class ActionSheet;

// Told which entry of an action sheet was chosen.
class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(ActionSheet& sheet, int buttonIndex) {}
    virtual void actionSheetDidDismissWithButtonIndex(ActionSheet& sheet, int buttonIndex) {}
};

// A menu that rises from the bottom of the screen: one button per entry (see
// ButtonPanel), reporting the chosen index to its delegate.
class ActionSheet : public ButtonPanel {
public:
    ActionSheet();
    explicit ActionSheet(const std::shared_ptr<ActionSheetDelegate>& delegate);

    std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<ActionSheetDelegate>& delegate) { delegate_ = delegate; }

    // The object the menu acts on; the sheet holds it.
    const ObjectPtr& ObjectTag() const { return objectTag_; }
    void setObjectTag(ObjectPtr object) { objectTag_ = std::move(object); }

    // Shows the sheet over the window that holds `view` (the key window).
    void showInView(const ViewPtr& view);

    static std::shared_ptr<ActionSheet> topSheet();

protected:
    void notifyClicked(int index) override;
    void notifyDismissed(int index) override;
    void arrange(const Rect& area) override;

private:
    std::weak_ptr<ActionSheetDelegate> delegate_;
    ObjectPtr objectTag_;
};

}  // namespace kv::ui
