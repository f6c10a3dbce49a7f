/*
 * Lays out an action sheet and passes its events on. arrange stacks the title, the message and one
 * full-width row per button from the top down, then pins the sheet to the bottom edge of the given
 * area. Clicks and dismissals are forwarded to the delegate while it is still alive. topSheet
 * finds the topmost sheet among the visible panels.
 */
#include "platform/ui/ActionSheet.h"

namespace kv::ui {

ActionSheet::ActionSheet() = default;

ActionSheet::ActionSheet(const std::shared_ptr<ActionSheetDelegate>& delegate) : delegate_(delegate) {}

void ActionSheet::showInView(const ViewPtr&) { show(); }

void ActionSheet::notifyClicked(int index) {
    // The delegate is held weakly: once it is gone the lock yields null and the index is not
    // reported to anyone.
    if (auto d = delegate()) d->actionSheetClickedButtonAtIndex(*this, index);
}

void ActionSheet::notifyDismissed(int index) {
    if (auto d = delegate()) d->actionSheetDidDismissWithButtonIndex(*this, index);
}

void ActionSheet::arrange(const Rect& area) {
    double y = 12;
    const double inner = area.width() - 40;
    if (titleLabel_) {
        titleLabel_->setFrame({20, y, inner, 22});
        y += 30;
    }
    if (messageLabel_) {
        messageLabel_->setFrame({20, y, inner, 40});
        y += 48;
    }
    for (size_t i = 0; i < buttonViews_.size(); ++i) {
        // The cancel entry stands a little apart from the others.
        if (static_cast<int>(i) == cancelButtonIndex() && i > 0) y += 8;
        buttonViews_[i]->setFrame({20, y, inner, 44});
        y += 52;
    }
    // With a title, a message and two buttons: y = 12 + 30 + 48 + 52 + 52 = 194, so the height is
    // 198.
    double height = y + 4;
    // The bottom of the sheet sits on area.maxY, so it rises from the bottom edge.
    setFrame({area.minX(), area.maxY() - height, area.width(), height});
}

std::shared_ptr<ActionSheet> ActionSheet::topSheet() {
    auto panels = visiblePanels();
    // The panels are scanned from the back, so the last visible panel that is an ActionSheet is
    // the one returned.
    for (auto it = panels.rbegin(); it != panels.rend(); ++it)
        if (auto s = std::dynamic_pointer_cast<ActionSheet>(*it)) return s;
    return nullptr;
}

}  // namespace kv::ui
