#pragma once

#include "platform/ui/View.h"

namespace kv::ui {

// A spinner. Hidden while stopped unless told otherwise.
class ActivityIndicatorView : public View {
public:
    enum class Style { WhiteLarge, White, Gray };

    ActivityIndicatorView();
    explicit ActivityIndicatorView(const Rect& frame);
    explicit ActivityIndicatorView(Style style);
    PaintKind paintKind() const override { return PaintKind::ActivityIndicator; }

    Style style() const { return style_; }
    void setStyle(Style style) { style_ = style; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    // Adds "style" (whiteLarge, white, gray), "animating", "hidesWhenStopped".
    const LayoutProperties& layoutProperties() const override;

private:
    Style style_ = Style::White;
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
};

}  // namespace kv::ui
