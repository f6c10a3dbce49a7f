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
    ~ActivityIndicatorView() override;
    PaintKind paintKind() const override { return PaintKind::ActivityIndicator; }

    Style style() const { return style_; }
    void setStyle(Style style) { setShown(style_, style); }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    // The spokes turn a step at a time: which one leads now, on the run loop's clock.
    static constexpr int kSteps = 12;
    static constexpr double kStepsPerSecond = 12;
    static int currentStep();
    // While it spins, the window's frames paint it each time a step passes.
    void displayTick() override;

    // Adds "style" (whiteLarge, white, gray), "animating", "hidesWhenStopped".
    const LayoutProperties& layoutProperties() const override;

private:
    Style style_ = Style::White;
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
    int shownStep_ = -1;
};

}  // namespace kv::ui
