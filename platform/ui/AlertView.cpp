/*
 * Builds a centred alert box. The constructor adds the cancel button first and then the others.
 * arrange stacks the title, then a message whose height comes from lineCount, then the buttons:
 * two sit side by side, any other count is stacked. The box is then centred in the area with a
 * minimum height of 90. Clicks and dismissals go to the delegate while it lives. visibleAlerts
 * keeps the visible panels that are alerts, in order, and topAlert takes the last of them.
 */
#include "platform/ui/AlertView.h"

#include <algorithm>

#include "platform/foundation/Text.h"

namespace kv::ui {

AlertView::AlertView() = default;

AlertView::AlertView(const std::string& title, const std::string& message,
                     const std::shared_ptr<AlertViewDelegate>& delegate, const std::string& cancelButtonTitle,
                     const std::vector<std::string>& otherButtonTitles)
    : delegate_(delegate) {
    setTitle(title);
    setMessage(message);
    // An empty cancel title adds no cancel button and leaves the cancel index as it was.
    if (!cancelButtonTitle.empty()) setCancelButtonIndex(addButtonWithTitle(cancelButtonTitle));
    for (auto& t : otherButtonTitles) addButtonWithTitle(t);
}

void AlertView::notifyClicked(int index) {
    if (auto d = delegate()) d->alertViewClickedButtonAtIndex(*this, index);
}

void AlertView::notifyDismissed(int index) {
    if (auto d = delegate()) d->alertViewDidDismissWithButtonIndex(*this, index);
}

namespace {
// A rough line count for the message: its own lines, wrapped at about 28
// characters (UTF-16 units) of the 16-point message font in the alert's width.
int lineCount(const std::string& text) {
    constexpr size_t kUnitsPerLine = 28;
    int lines = 0;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        // Measures each newline-separated segment. A trailing newline leaves one last empty
        // segment, which counts as one line.
        size_t length = (end == std::string::npos ? text.size() : end) - start;
        size_t units = kv::text::utf16Length(std::string_view(text).substr(start, length));
        // Rounds up per segment: 60 units give (60 + 27) / 28 = 3 lines. An empty segment still
        // takes one line.
        lines += units == 0 ? 1 : static_cast<int>((units + kUnitsPerLine - 1) / kUnitsPerLine);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}
}  // namespace

void AlertView::arrange(const Rect& area) {
    double y = 16;
    const double inner = kWidth - 24;
    if (titleLabel_) {
        titleLabel_->setFrame({12, y, inner, 22});
        y += 30;
    }
    if (messageLabel_) {
        // Gives 20 points per counted line: "a\n\nb" counts 3 lines, so the label is 60 points
        // high.
        double h = 20.0 * lineCount(message());
        messageLabel_->setFrame({12, y, inner, h});
        y += h + 14;
    }
    const double buttonHeight = 43;
    if (buttonViews_.size() == 2) {
        // Side by side in reading order: the first button leads, on the
        // right in a right-to-left interface.
        double w = (inner - 8) / 2;
        const bool rtl = effectiveTextDirection() == TextDirection::RightToLeft;
        // Left to right, button 0 goes at x 12 and button 1 at x 146; right to left, the two swap
        // places.
        buttonViews_[rtl ? 1 : 0]->setFrame({12, y, w, buttonHeight});
        buttonViews_[rtl ? 0 : 1]->setFrame({12 + w + 8, y, w, buttonHeight});
        y += buttonHeight + 8;
    } else {
        for (auto& b : buttonViews_) {
            b->setFrame({12, y, inner, buttonHeight});
            y += buttonHeight + 8;
        }
    }
    // An alert with only a title ends at y = 46, and 54 is raised to the 90-point floor.
    double height = std::max(y + 8, 90.0);
    // Centres the box on the area's midpoint both ways, at the fixed width of 284.
    setFrame({area.midX() - kWidth / 2, area.midY() - height / 2, kWidth, height});
}

std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts() {
    std::vector<std::shared_ptr<AlertView>> out;
    for (auto& p : visiblePanels())
        if (auto a = std::dynamic_pointer_cast<AlertView>(p)) out.push_back(a);
    return out;
}

std::shared_ptr<AlertView> AlertView::topAlert() {
    auto all = visibleAlerts();
    return all.empty() ? nullptr : all.back();
}

}  // namespace kv::ui
