/*
 * Builds the bundle's pictures. Each picture is an Artwork holding a file name, a size in points
 * and a closure that draws it with cairo. Small helpers build a rounded path, fill it with a
 * vertical gradient while keeping the path, and set the stroke style the glyphs expect. Factories
 * combine these into icon tiles, badges, tick boxes, section marks and stretchable backgrounds,
 * each closure capturing its sizes and colours by value.
 */
#include "Artwork.h"

#include <cmath>

#include "Glyphs.h"

namespace imagegen {

namespace {

constexpr double kPi = 3.14159265358979323846;

void set(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// Traces clockwise from the top-right corner, and the radius must not exceed half of w or h or the
// corner arcs overlap. The new sub-path stops cairo from joining an earlier current point to the
// first arc.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// The gradient runs straight down from y0 to y1. The fill keeps the path, so the caller can stroke
// a border along the same outline. The pattern can be released at once because cairo_set_source
// holds its own reference.
void fillGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// Round caps and joins soften the ends of the glyphs' open strokes. The default 2.2 is the tiles'
// width, and other callers pass their own.
void glyphStyle(cairo_t* cr, Rgb color, double width = 2.2) {
    set(cr, color);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

// The icon tile: a rounded square in the primary colour with a white glyph.
Artwork tile(const std::string& name, void (*glyph)(cairo_t*)) {
    // The square sits 1 point inside the 32-point canvas, so the 1-point border, reaching half a
    // point outside the path, stays on it. The stroke reuses the path fillGradient kept.
    // glyphStyle comes after it so the glyph gets white and its own width instead of the border's.
    return {name, 32, 32, [glyph](cairo_t* cr) {
                roundedRect(cr, 1, 1, 30, 30, 7);
                fillGradient(cr, 1, 31, kPrimaryLight, kPrimary);
                set(cr, kPrimaryDark);
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
                glyphStyle(cr, kWhite);
                glyph(cr);
            }};
}

// A round badge in a state colour with a white glyph.
Artwork badge(const std::string& name, Rgb color, void (*glyph)(cairo_t*)) {
    return {name, 32, 32, [color, glyph](cairo_t* cr) {
                // A radius of 14.5 around 16 spans 1.5 to 30.5. A plain fill consumes the path, so
                // the glyph starts from an empty one.
                cairo_arc(cr, 16, 16, 14.5, 0, 2 * kPi);
                set(cr, color);
                cairo_fill(cr);
                glyphStyle(cr, kWhite, 2.8);
                glyph(cr);
            }};
}

// A stretchable background: 21 points wide (the middle column stretches),
// rounded corners, a border and a vertical gradient.
Artwork stretchable(const std::string& name, int height, double radius, Rgb top, Rgb bottom, Rgb border) {
    // Half-point offsets put the 1-point border on pixel centres, e.g. 0.5 to 20.5 across and 0.5
    // to 36.5 down for the 37-point buttons. With radius 6 the curves end at 6.5 and restart at
    // 14.5, clear of the stretching column at 10 to 11.
    return {name, 21, height, [=](cairo_t* cr) {
                roundedRect(cr, 0.5, 0.5, 20, height - 1, radius);
                fillGradient(cr, 0.5, height - 0.5, top, bottom);
                set(cr, border);
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
            }};
}

Artwork checkBox(const std::string& name, bool checked) {
    return {name, 24, 24, [checked](cairo_t* cr) {
                // The preserved outline gets its border after the fill in either state.
                roundedRect(cr, 2.5, 2.5, 19, 19, 4);
                if (checked) {
                    set(cr, kPrimary);
                    cairo_fill_preserve(cr);
                    set(cr, kPrimaryDark);
                } else {
                    set(cr, kWhite);
                    cairo_fill_preserve(cr);
                    set(cr, kBorder);
                }
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
                if (checked) {
                    // The tick is drawn only when checked, over the border, in white with round
                    // caps.
                    glyphStyle(cr, kWhite, 2.6);
                    cairo_move_to(cr, 7, 12.5);
                    cairo_line_to(cr, 10.5, 16);
                    cairo_line_to(cr, 17, 8.5);
                    cairo_stroke(cr);
                }
            }};
}

// The section header's open (pointing down) and closed (pointing to the
// start of a right-to-left line) marks.
Artwork grouper(const std::string& name, bool open) {
    return {name, 20, 20, [open](cairo_t* cr) {
                // The open chevron's middle point is lowest, so it points down. The closed one's
                // middle point is leftmost, at x 7.5.
                cairo_arc(cr, 10, 10, 9, 0, 2 * kPi);
                set(cr, kPrimary);
                cairo_fill(cr);
                glyphStyle(cr, kWhite, 2);
                if (open) {
                    cairo_move_to(cr, 6, 8.5);
                    cairo_line_to(cr, 10, 12.5);
                    cairo_line_to(cr, 14, 8.5);
                } else {
                    cairo_move_to(cr, 11.5, 6);
                    cairo_line_to(cr, 7.5, 10);
                    cairo_line_to(cr, 11.5, 14);
                }
                cairo_stroke(cr);
            }};
}

}  // namespace

std::vector<Artwork> allArtwork() {
    using namespace glyphs;
    std::vector<Artwork> all = {
        // Footer and header buttons, menu buttons and list icons.
        tile("ico-load", refresh),
        tile("ico-add", plus),
        tile("ico-filter", funnel),
        tile("ico-search", magnifier),
        tile("ico_about", info),
        tile("ico-back", arrowLeft),
        tile("ico-exit", power),
        tile("ico-list", list),
        tile("ico-card", card),
        tile("ico-deposit", coins),
        tile("ico-loan", banknoteDown),
        tile("ico-cheque", cheque),
        tile("ico-cheque-i", chequeIn),
        tile("ico-cheque-o", chequeOut),
        tile("ico-currency", currency),
        tile("ico-currencyrate", chart),
        tile("ico-branchinfo", bank),
        tile("ico-iban", hash),
        tile("ico-interest", percent),
        tile("ico-loanplan", documentPercent),
        tile("ico-obligee", personIn),
        tile("ico-obligor", personOut),
        tile("ico-periodics", calendar),
        tile("ico-signin", padlock),
        tile("ico-gears", gear),
        tile("ico-standingorder", repeat),
        tile("ico-transfer", exchange),
        // Outcome marks of the first-load rows.
        badge("ico-success", kSuccess, tick),
        badge("ico-failure", kFailure, cross),
        // Tick boxes and section-header marks.
        checkBox("ico-checked", true),
        checkBox("ico-checkno", false),
        grouper("ico-grouper-o", true),
        grouper("ico-grouper-c", false),
        // The choosers' mark: a drop-down arrow.
        {"transfer-st", 20, 20,
         [](cairo_t* cr) {
             // Draws the same circle and downward chevron as the open section mark, under its own
             // file name.
             cairo_arc(cr, 10, 10, 9, 0, 2 * kPi);
             set(cr, kPrimary);
             cairo_fill(cr);
             glyphStyle(cr, kWhite, 2);
             cairo_move_to(cr, 6, 8.5);
             cairo_line_to(cr, 10, 12.5);
             cairo_line_to(cr, 14, 8.5);
             cairo_stroke(cr);
         }},
        // Stretchable backgrounds: plain buttons (a normal, b pressed),
        // choosers (c normal, d pressed), the header's confirm button and
        // text fields.
        stretchable("button-a", 37, 6, kPrimaryLight, kPrimary, kPrimaryDark),
        stretchable("button-b", 37, 6, kPrimaryDark, kPrimaryDark, kPrimaryDark),
        stretchable("button-c", 37, 6, kWhite, kSurface, kBorder),
        stretchable("button-d", 37, 6, kSelection, kSelection, kPrimaryLight),
        stretchable("confirm", 30, 5, {0x3A / 255.0, 0xA5 / 255.0, 0x6B / 255.0}, kSuccess, kSuccessDark),
        stretchable("app-textfield-bg", 31, 5, kWhite, kWhite, kBorder),
    };
    return all;
}

}  // namespace imagegen
