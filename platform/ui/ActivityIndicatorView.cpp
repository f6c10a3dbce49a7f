/*
 * Provides a spinner whose repainting is paced by the display. startAnimating registers it with
 * DisplayMarks, which then calls displayTick. stopAnimating and the destructor unregister it.
 * displayTick works out the current step from the run loop's clock and repaints only when that
 * step differs from the last one painted. Starting always shows the view; stopping hides it only
 * while hidesWhenStopped is set. The layout properties expose these same switches.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/DisplayMarks.h"
#include "platform/ui/LayoutProperties.h"
#include "platform/ui/LayoutValue.h"

namespace kv::ui {

ActivityIndicatorView::ActivityIndicatorView() : View(Rect{0, 0, 20, 20}) {
    setUserInteractionEnabled(false);
    setHidden(true);
}

ActivityIndicatorView::ActivityIndicatorView(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
    setHidden(true);
}

ActivityIndicatorView::ActivityIndicatorView(Style style) : ActivityIndicatorView() {
    style_ = style;
    // Only WhiteLarge changes the size, to 37 by 37. The other styles keep the 20 by 20 frame from
    // the delegated constructor.
    if (style == Style::WhiteLarge) setFrame({0, 0, 37, 37});
}

// Unregisters on destruction even if the view never started, so no tick can reach a destroyed
// view.
ActivityIndicatorView::~ActivityIndicatorView() { DisplayMarks::Current().animationEnded(this); }

void ActivityIndicatorView::startAnimating() {
    if (!animating_) {
        animating_ = true;
        // Forgetting the painted step makes the first tick repaint, whatever step is current.
        shownStep_ = -1;
        DisplayMarks::Current().animationStarted(this);
        setNeedsDisplay();
    }
    // Runs on every call, so a hidden spinner that is already animating is shown again.
    setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
    if (animating_) {
        animating_ = false;
        DisplayMarks::Current().animationEnded(this);
        setNeedsDisplay();
    }
    if (hidesWhenStopped_) setHidden(true);
}

int ActivityIndicatorView::currentStep() {
    // At now = 2.5 s: 2.5 * 12 = 30, and fmod(30, 12) = 6, so step 6 leads. A negative clock is
    // clamped to 0 and gives step 0.
    return static_cast<int>(std::fmod(std::max(0.0, RunLoop::Current().now()) * kStepsPerSecond, kSteps));
}

void ActivityIndicatorView::displayTick() {
    // Painted again only when the spokes have turned on since, and only where they show.
    if (!isVisibleInTree()) return;
    const int step = currentStep();
    if (step == shownStep_) return;
    shownStep_ = step;
    setNeedsDisplay();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    // While animating, the flag is only stored; it takes effect at the next stopAnimating.
    if (!animating_) setHidden(hides);
}

const LayoutProperties& ActivityIndicatorView::layoutProperties() const {
    static const LayoutProperties table(
        View::layoutProperties(),
        {
            layoutProperty<ActivityIndicatorView>(
                "style",
                LayoutValue::word<Style>(
                    {{"whiteLarge", Style::WhiteLarge}, {"white", Style::White}, {"gray", Style::Gray}}),
                &ActivityIndicatorView::setStyle),
            layoutProperty<ActivityIndicatorView>("animating", LayoutValue::boolean,
                                                  [](ActivityIndicatorView& view, bool animating) {
                                                      // Setting "animating" to false goes through
                                                      // stopAnimating, so hidesWhenStopped applies there
                                                      // too.
                                                      animating ? view.startAnimating() : view.stopAnimating();
                                                  }),
            layoutProperty<ActivityIndicatorView>("hidesWhenStopped", LayoutValue::boolean,
                                                  &ActivityIndicatorView::setHidesWhenStopped),
        });
    return table;
}

}  // namespace kv::ui
