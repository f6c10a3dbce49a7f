#pragma once

#include <memory>
#include <string>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace kv::ui {

// The wait indicator: a spinner with a text in a dark box, over a dimmed view
// (or the whole window). Made for a view, it is hidden until shown and stays
// in its view, hidden, between uses. While it shows it takes every touch on
// the view it covers.
class ProgressOverlay : public View {
public:
    // Covers `view`'s bounds; the caller adds it to the view.
    explicit ProgressOverlay(const ViewPtr& view);

    const std::string& labelText() const { return label_->text(); }
    void setLabelText(const std::string& text) { label_->setText(text); }
    bool dimBackground() const { return dim_; }
    void setDimBackground(bool dim);

    void show(bool animated);
    void hide(bool animated);
    bool isShowing() const { return !isHidden(); }

    std::shared_ptr<Label> label() const { return label_; }
    std::shared_ptr<ActivityIndicatorView> indicator() const { return indicator_; }
    // The dark box that holds the spinner and the text.
    ViewPtr box() const { return box_; }

    void layoutSubviews() override;

private:
    ViewPtr box_;
    std::shared_ptr<ActivityIndicatorView> indicator_;
    std::shared_ptr<Label> label_;
    bool dim_ = false;
};

}  // namespace kv::ui
