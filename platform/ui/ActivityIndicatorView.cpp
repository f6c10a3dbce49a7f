#include "platform/ui/ActivityIndicatorView.h"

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
    if (style == Style::WhiteLarge) setFrame({0, 0, 37, 37});
}

void ActivityIndicatorView::startAnimating() {
    animating_ = true;
    setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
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
                                                      animating ? view.startAnimating() : view.stopAnimating();
                                                  }),
            layoutProperty<ActivityIndicatorView>("hidesWhenStopped", LayoutValue::boolean,
                                                  &ActivityIndicatorView::setHidesWhenStopped),
        });
    return table;
}

}  // namespace kv::ui
