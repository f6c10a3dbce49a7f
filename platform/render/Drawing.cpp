/*
 * Fill, stroke and path helpers for cairo that the control painters share. The fill and stroke
 * helpers draw nothing when the colour is clear or the rectangle is empty. roundedRectPath only
 * builds a path, which fillRoundedRect and strokeRoundedRect then fill or stroke with the colour
 * set.
 */
#include "platform/render/Drawing.h"

#include <algorithm>
#include <cmath>

namespace kv::render {

void setColor(cairo_t* cr, const ui::Color& c) { cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha); }

void fillRect(cairo_t* cr, const ui::Rect& r, const ui::Color& color) {
    if (color.isClear() || r.isEmpty()) return;
    setColor(cr, color);
    cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
    cairo_fill(cr);
}

void roundedRectPath(cairo_t* cr, const ui::Rect& r, double radius) {
    // The radius is kept within half the shorter side so the corner arcs never cross: 8 on a rect
    // 10 high becomes 5, and a negative radius becomes 0.
    radius = std::max(0.0, std::min({radius, r.width() / 2, r.height() / 2}));
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    // A new sub-path keeps the first arc from being joined to the current point by a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fillRoundedRect(cairo_t* cr, const ui::Rect& r, double radius, const ui::Color& color) {
    if (color.isClear() || r.isEmpty()) return;
    roundedRectPath(cr, r, radius);
    setColor(cr, color);
    cairo_fill(cr);
}

void strokeRoundedRect(cairo_t* cr, const ui::Rect& r, double radius, const ui::Color& color, double width) {
    if (color.isClear() || r.isEmpty()) return;
    // Insetting by half the line width keeps the whole stroke inside `r`. A width of 1 puts the
    // line on pixel centres.
    const double h = width / 2;
    roundedRectPath(cr, {r.x() + h, r.y() + h, r.width() - width, r.height() - width}, radius);
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void drawSpinner(cairo_t* cr, const ui::Point& c, double radius, const ui::Color& color, int step) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::max(1.5, radius * 0.2));
    for (int i = 0; i < 12; ++i) {
        const double angle = (i * 30 - 90) * M_PI / 180;
        // Adding 12 keeps the age in 0..11 for a negative step. With step 0, spoke 1 is 11 behind
        // and drawn at 0.23 of the alpha.
        const int age = ((step - i) % 12 + 12) % 12;  // 0 is the brightest spoke
        cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha * (1.0 - age * 0.07));
        cairo_move_to(cr, c.x + std::cos(angle) * radius * 0.5, c.y + std::sin(angle) * radius * 0.5);
        cairo_line_to(cr, c.x + std::cos(angle) * radius, c.y + std::sin(angle) * radius);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace kv::render
