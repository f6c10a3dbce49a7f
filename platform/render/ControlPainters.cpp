#include "platform/render/ControlPainters.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"

namespace kv::render {

namespace {

ui::Rect boundsRect(const ui::View& view) { return {0, 0, view.frame().width(), view.frame().height()}; }

// What is drawn between the two goes into a group of its own. The group is
// as large as the clip: without one it would be the whole window, allocated,
// cleared and composited for one button, so it is clipped to the button
// (a point wider, to keep anti-aliased edges whole).
void beginGroup(cairo_t* cr, const ui::Rect& bounds) {
    cairo_save(cr);
    cairo_rectangle(cr, bounds.x() - 1, bounds.y() - 1, bounds.width() + 2, bounds.height() + 2);
    cairo_clip(cr);
    cairo_push_group(cr);
}
void endGroupWithAlpha(cairo_t* cr, double alpha) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// Ends a group by drawing it darkened (a pressed button without a pressed
// look of its own).
void endGroupDarkened(cairo_t* cr, double amount) {
    cairo_pattern_t* content = cairo_pop_group(cr);
    cairo_set_source(cr, content);
    cairo_paint(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, amount);
    cairo_mask(cr, content);
    cairo_pattern_destroy(content);
    cairo_restore(cr);
}

}  // namespace

int spinnerStep() { return ui::ActivityIndicatorView::currentStep(); }

void paintLabel(PaintContext& pc, const ui::Label& label) {
    if (label.text().empty()) return;
    TextStyle style;
    style.font = label.font();
    style.color = label.textColor();
    if (!label.isEnabled()) style.color.alpha *= 0.45;
    style.shadow = label.shadowColor();
    style.alignment = label.resolvedAlignment(label.textAlignment());
    style.lines = label.numberOfLines();
    style.rightToLeft = label.isRightToLeft(label.text());
    const ui::Rect box = boundsRect(label);
    pc.text.draw(pc.cr, label.text(), box, pc.text.fitted(label.text(), box, style, label.minimumFontSize()));
}

void paintButton(PaintContext& pc, const ui::Button& button) {
    cairo_t* cr = pc.cr;
    const ui::Rect bounds = boundsRect(button);
    const unsigned state = button.state();
    const bool pressed = (state & ui::ControlStateHighlighted) != 0;
    // A pressed button without a pressed look of its own is shown darker.
    const bool darken = pressed && button.buttonType() == ui::Button::Type::Custom &&
                        !button.backgroundImageForState(ui::ControlStateHighlighted) &&
                        !button.imageForState(ui::ControlStateHighlighted);
    const bool disabled = !button.isEnabled();
    if (disabled) beginGroup(cr, bounds);
    if (darken) beginGroup(cr, bounds);

    if (auto background = button.currentBackgroundImage()) {
        pc.images.draw(cr, *background, bounds);
    } else if (button.buttonType() == ui::Button::Type::RoundedRect) {
        fillRoundedRect(cr, bounds, 8, pressed ? palette::kPrimary : ui::Color::white());
        strokeRoundedRect(cr, bounds, 8, palette::kBorder, 1);
    }

    const std::string title = button.currentTitle();
    ui::ImagePtr image = button.currentImage();
    TextStyle style;
    style.font = button.font();
    style.color = button.currentTitleColor();
    if (button.buttonType() == ui::Button::Type::RoundedRect && pressed) style.color = ui::Color::white();
    style.shadow = button.currentTitleShadowColor();
    style.alignment = button.resolvedAlignment(button.titleAlignment());
    style.rightToLeft = button.isRightToLeft(title);

    constexpr double kPadding = 6;
    ui::Rect titleBox = bounds.insetBy({0, kPadding, 0, kPadding});
    if (image) {
        // The image keeps its size (shrunk to fit) and sits beside the title,
        // the two centred together.
        ui::Size size = image->size();
        double fit =
            std::min({1.0, bounds.width() / std::max(size.width, 1e-9), bounds.height() / std::max(size.height, 1e-9)});
        size = {size.width * fit, size.height * fit};
        double titleWidth = 0;
        if (!title.empty())
            titleWidth = std::min(pc.text.measure(title, style.font, 0, 1, style.rightToLeft).width,
                                  std::max(0.0, bounds.width() - size.width - 2 * kPadding - 4));
        const double gap = title.empty() ? 0 : 4;
        const double total = size.width + gap + titleWidth;
        double x = (bounds.width() - total) / 2;
        pc.images.draw(cr, *image, {x, (bounds.height() - size.height) / 2, size.width, size.height});
        titleBox = {x + size.width + gap, 0, titleWidth + 1, bounds.height()};
        style.alignment = ui::TextAlignment::Left;
    }
    if (!title.empty()) pc.text.draw(cr, title, titleBox, style);

    if (darken) endGroupDarkened(cr, 0.3);
    if (disabled) endGroupWithAlpha(cr, 0.45);
}

void paintImageView(PaintContext& pc, const ui::ImageView& view) {
    if (auto image = view.currentImage()) pc.images.draw(pc.cr, *image, boundsRect(view));
}

void paintActivityIndicator(PaintContext& pc, const ui::ActivityIndicatorView& view) {
    if (!view.isAnimating() && view.hidesWhenStopped()) return;
    const ui::Rect bounds = boundsRect(view);
    double radius = view.style() == ui::ActivityIndicatorView::Style::WhiteLarge ? 18.5 : 10;
    radius = std::min({radius, bounds.width() / 2, bounds.height() / 2});
    const ui::Color color =
        view.style() == ui::ActivityIndicatorView::Style::Gray ? ui::Color::gray() : ui::Color::white();
    drawSpinner(pc.cr, bounds.center(), radius, color, view.isAnimating() ? spinnerStep() : 0);
}

}  // namespace kv::render
