/*
 * A view that starts hidden, sized to the bounds of the given view. show resizes it to its
 * superview, brings it to the front, lays it out and unhides it; hide stops the spinner and hides
 * it. The box, spinner and label are made in the constructor but added to the tree on the first
 * layoutSubviews.
 */
#include "platform/ui/ProgressOverlay.h"

namespace kv::ui {

// A null view gives an empty frame.
ProgressOverlay::ProgressOverlay(const ViewPtr& view) : View(view ? Rect{{0, 0}, view->bounds().size} : Rect{}) {
    box_ = std::make_shared<View>();
    box_->setBackgroundColor(Color{0, 0, 0, 0.8});
    indicator_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorView::Style::WhiteLarge);
    label_ = std::make_shared<Label>();
    label_->setTextColor(Color::white());
    label_->setFont(Font::boldSystemFont(15));
    label_->setTextAlignment(TextAlignment::Center);
    label_->setNumberOfLines(0);
    // The overlay's parts are not in the tree until the constructor is done,
    // so they are added on first layout.
    setHidden(true);
}

void ProgressOverlay::setDimBackground(bool dim) {
    dim_ = dim;
    setBackgroundColor(dim ? Color{0, 0, 0, 0.5} : Color::clear());
}

void ProgressOverlay::show(bool) {
    if (auto parent = superview()) {
        setFrame({{0, 0}, parent->bounds().size});
        parent->bringSubviewToFront(self());
    }
    // Lays out before unhiding, so the box is placed and the label's height matches its current
    // text when the overlay first shows.
    setNeedsLayout();
    layoutIfNeeded();
    indicator_->startAnimating();
    setHidden(false);
}

void ProgressOverlay::hide(bool) {
    indicator_->stopAnimating();
    setHidden(true);
}

void ProgressOverlay::layoutSubviews() {
    // The parts are added only once, on the first layout.
    if (!box_->superview()) {
        addSubview(box_);
        box_->addSubview(indicator_);
        box_->addSubview(label_);
    }
    const double width = 200;
    double textHeight = label_->text().empty() ? 0 : 40;
    // Spinner 37 plus margins 32, plus 40 for text: the box is 109 points tall with text and 69
    // without, 200 wide, centred.
    double height = 37 + 32 + textHeight;
    Rect b = bounds();
    box_->setFrame({b.midX() - width / 2, b.midY() - height / 2, width, height});
    // 200 / 2 - 18.5 = 81.5, which centres the 37-point spinner.
    indicator_->setFrame({width / 2 - 18.5, 16, 37, 37});
    label_->setFrame({10, 16 + 37 + 8, width - 20, textHeight});
}

}  // namespace kv::ui
