/*
 * Draws the white symbols for the 32-point tiles and badges as cairo paths around the centre
 * 16,16. Callers set colour, width and round caps first. Each glyph strokes or fills every path it
 * builds, and those that change the line width read it first and put it back. Private helpers turn
 * degrees into radians and draw arrow heads, lines, rounded boxes, dots and the shared cheque and
 * person shapes.
 */
#include "Glyphs.h"

#include <cmath>

namespace imagegen::glyphs {

namespace {

constexpr double kPi = 3.14159265358979323846;

// With y pointing down, rising angles turn clockwise, so 90° is down and 270° is up.
double rad(double degrees) { return degrees * kPi / 180; }

// Two strokes meeting at the tip, the arrow pointing along `angle` (degrees,
// 0 = right, 90 = down).
void arrowHead(cairo_t* cr, double x, double y, double angle, double size) {
    // Each barb leaves the tip 145° either side of the pointing direction. For angle 0 and size 3,
    // the barbs end near (x − 2.46, y + 1.72) and (x − 2.46, y − 1.72).
    cairo_move_to(cr, x + size * std::cos(rad(angle + 145)), y + size * std::sin(rad(angle + 145)));
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x + size * std::cos(rad(angle - 145)), y + size * std::sin(rad(angle - 145)));
    cairo_stroke(cr);
}

// Strokes at once, so each segment gets its own round caps instead of joining the next.
void line(cairo_t* cr, double x1, double y1, double x2, double y2) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
}

void rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, rad(-90), 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, rad(90));
    cairo_arc(cr, x + r, y + h - r, r, rad(90), rad(180));
    cairo_arc(cr, x + r, y + r, r, rad(180), rad(270));
    cairo_close_path(cr);
}

// The dot is filled rather than stroked, so its size does not follow the line width.
void dot(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
}

// The box spans x 7 to 25 and y to y + 11. cheque passes 10.5 to centre it on 16, and the in and
// out variants pass 13.5 to leave room above for their arrow.
void chequeBody(cairo_t* cr, double y) {
    rect(cr, 7, y, 18, 11, 1.5);
    cairo_stroke(cr);
    // A signature squiggle and the amount box.
    cairo_move_to(cr, 10, y + 7.5);
    cairo_curve_to(cr, 11.5, y + 5, 12.5, y + 9.5, 14, y + 7);
    cairo_curve_to(cr, 15, y + 5.5, 15.5, y + 8.5, 17, y + 7.5);
    cairo_stroke(cr);
    line(cr, 19, y + 4, 22.5, y + 4);
}

// The shoulders are the upper half of a 7-point circle at y 24, because sweeping 180° to 360°
// passes through 270°, the top.
void person(cairo_t* cr, double cx) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, 12, 3.5, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, 24, 7, rad(180), rad(360));
    cairo_stroke(cr);
}

}  // namespace

void refresh(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 16, 16, 7.5, rad(-60), rad(230));
    cairo_stroke(cr);
    double x = 16 + 7.5 * std::cos(rad(-60)), y = 16 + 7.5 * std::sin(rad(-60));
    // The head sits at the arc's start. θ + 90 is the tangent toward rising angles, +180 turns it
    // against the sweep and +15 tilts it: −60 + 90 + 180 + 15 = 225, up and to the left.
    arrowHead(cr, x, y, -60 + 90 + 180 + 15, 4.5);
}

void plus(cairo_t* cr) {
    line(cr, 16, 8.5, 16, 23.5);
    line(cr, 8.5, 16, 23.5, 16);
}

void funnel(cairo_t* cr) {
    cairo_move_to(cr, 8, 9);
    cairo_line_to(cr, 24, 9);
    cairo_line_to(cr, 18, 16.5);
    cairo_line_to(cr, 18, 23);
    cairo_line_to(cr, 14, 21);
    cairo_line_to(cr, 14, 16.5);
    cairo_close_path(cr);
    cairo_stroke(cr);
}

void magnifier(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 14.5, 14.5, 5.5, 0, 2 * kPi);
    cairo_stroke(cr);
    double w = cairo_get_line_width(cr);
    // The handle is 1.4 times thicker, and the width is restored so later drawing keeps the
    // caller's width.
    cairo_set_line_width(cr, w * 1.4);
    line(cr, 18.6, 18.6, 23.5, 23.5);
    cairo_set_line_width(cr, w);
}

void info(cairo_t* cr) {
    dot(cr, 16, 10, 1.8);
    double w = cairo_get_line_width(cr);
    cairo_set_line_width(cr, w * 1.2);
    line(cr, 16, 14.5, 16, 23);
    line(cr, 13.5, 14.5, 16, 14.5);
    line(cr, 13, 23, 19, 23);
    cairo_set_line_width(cr, w);
}

void arrowLeft(cairo_t* cr) {
    line(cr, 9, 16, 23.5, 16);
    arrowHead(cr, 8.5, 16, 180, 7);
}

void power(cairo_t* cr) {
    cairo_new_sub_path(cr);
    // The ring opens across the top between 230° and 310°, where the bar from y 8 to 16 passes.
    cairo_arc(cr, 16, 17, 7, rad(-50), rad(230));
    cairo_stroke(cr);
    line(cr, 16, 8, 16, 16);
}

void list(cairo_t* cr) {
    for (int i = 0; i < 3; ++i) {
        double y = 10.5 + i * 5.5;
        dot(cr, 9.5, y, 1.5);
        line(cr, 13, y, 23.5, y);
    }
}

void card(cairo_t* cr) {
    rect(cr, 6.5, 9.5, 19, 13, 2);
    cairo_stroke(cr);
    double w = cairo_get_line_width(cr);
    cairo_set_line_width(cr, w * 1.5);
    line(cr, 6.5, 13.5, 25.5, 13.5);
    cairo_set_line_width(cr, w);
    line(cr, 9.5, 19, 14, 19);
}

void coins(cairo_t* cr) {
    for (int i = 0; i < 3; ++i) {
        double y = 22 - i * 4.5;
        // The path is built under a matrix squashed to a 7.5 by 3 ellipse. The matrix is restored
        // before stroking so the line width is not squashed too. The rows at 22, 17.5 and 13 stack
        // upward.
        cairo_save(cr);
        cairo_translate(cr, 16, y);
        cairo_scale(cr, 1, 0.4);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 7.5, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_stroke(cr);
    }
}

void banknoteDown(cairo_t* cr) {
    rect(cr, 6.5, 7.5, 19, 11, 1.5);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 16, 13, 2.5, 0, 2 * kPi);
    cairo_stroke(cr);
    line(cr, 16, 20.5, 16, 25.5);
    arrowHead(cr, 16, 25.5, 90, 3.5);
}

void cheque(cairo_t* cr) { chequeBody(cr, 10.5); }

void chequeIn(cairo_t* cr) {
    chequeBody(cr, 13.5);
    line(cr, 16, 6, 16, 11);
    arrowHead(cr, 16, 11, 90, 3);
}

void chequeOut(cairo_t* cr) {
    chequeBody(cr, 13.5);
    line(cr, 16, 11, 16, 6);
    arrowHead(cr, 16, 6, -90, 3);
}

void currency(cairo_t* cr) {
    // The generic currency sign: a ring with four short spokes.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 16, 16, 5.5, 0, 2 * kPi);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        // The spokes point at 45°, 135°, 225° and 315° and run from the ring's 5.5 out to 9.5.
        double a = rad(45 + i * 90);
        line(cr, 16 + 5.5 * std::cos(a), 16 + 5.5 * std::sin(a), 16 + 9.5 * std::cos(a), 16 + 9.5 * std::sin(a));
    }
}

void chart(cairo_t* cr) {
    cairo_move_to(cr, 8, 8);
    cairo_line_to(cr, 8, 24);
    cairo_line_to(cr, 24.5, 24);
    cairo_stroke(cr);
    cairo_move_to(cr, 10.5, 20.5);
    cairo_line_to(cr, 14.5, 16);
    cairo_line_to(cr, 17.5, 18.5);
    cairo_line_to(cr, 23, 11);
    cairo_stroke(cr);
    // The −54 matches the last segment: from (17.5, 18.5) to (23, 11) is 5.5 across and 7.5 up,
    // and atan2(−7.5, 5.5) ≈ −53.7°.
    arrowHead(cr, 23, 11, -54, 3.5);
}

void bank(cairo_t* cr) {
    cairo_move_to(cr, 7, 13);
    cairo_line_to(cr, 16, 7.5);
    cairo_line_to(cr, 25, 13);
    cairo_close_path(cr);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) line(cr, 9.5 + i * 4.33, 15.5, 9.5 + i * 4.33, 21);
    line(cr, 7, 23.5, 25, 23.5);
}

void hash(cairo_t* cr) {
    line(cr, 13.5, 8.5, 12, 23.5);
    line(cr, 20, 8.5, 18.5, 23.5);
    line(cr, 9, 13, 23.5, 13);
    line(cr, 8.5, 19, 23, 19);
}

void percent(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 11.5, 11.5, 2.8, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 20.5, 20.5, 2.8, 0, 2 * kPi);
    cairo_stroke(cr);
    line(cr, 22, 9, 10, 23);
}

void documentPercent(cairo_t* cr) {
    cairo_move_to(cr, 9, 7);
    cairo_line_to(cr, 19, 7);
    cairo_line_to(cr, 23, 11);
    cairo_line_to(cr, 23, 25);
    cairo_line_to(cr, 9, 25);
    cairo_close_path(cr);
    cairo_stroke(cr);
    double w = cairo_get_line_width(cr);
    cairo_set_line_width(cr, w * 0.75);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 13.3, 14.5, 1.7, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 18.7, 20.5, 1.7, 0, 2 * kPi);
    cairo_stroke(cr);
    line(cr, 19.5, 13, 12.5, 22);
    cairo_set_line_width(cr, w);
}

void personIn(cairo_t* cr) {
    person(cr, 13);
    line(cr, 26, 14, 20.5, 14);
    arrowHead(cr, 20.5, 14, 180, 3);
}

void personOut(cairo_t* cr) {
    person(cr, 13);
    line(cr, 20.5, 14, 26, 14);
    arrowHead(cr, 26, 14, 0, 3);
}

void calendar(cairo_t* cr) {
    rect(cr, 7.5, 9.5, 17, 15, 2);
    cairo_stroke(cr);
    line(cr, 7.5, 14, 24.5, 14);
    line(cr, 12, 7, 12, 11);
    line(cr, 20, 7, 20, 11);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) dot(cr, 11.5 + c * 4.5, 17.5 + r * 4, 1.1);
}

void padlock(cairo_t* cr) {
    rect(cr, 9, 15, 14, 10, 2);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    // The shackle arcs over the top from x 11.5 to 20.5 and runs down its right leg to the body at
    // 15. The move starts the left leg in the same path, so one stroke draws both legs.
    cairo_arc(cr, 16, 12.5, 4.5, rad(180), rad(360));
    cairo_line_to(cr, 20.5, 15);
    cairo_move_to(cr, 11.5, 12.5);
    cairo_line_to(cr, 11.5, 15);
    cairo_stroke(cr);
    dot(cr, 16, 20, 1.5);
}

void gear(cairo_t* cr) {
    const int teeth = 8;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth * 2; ++i) {
        // The loop takes sixteen steps of 22.5°, shifted back by 5.625°. Even steps trace a tooth
        // at radius 8.5 and odd steps a gap at 6.5. cairo_arc joins each arc to the previous end
        // with a straight line, which draws the flanks.
        double a0 = rad(i * 180.0 / teeth - 90 / double(teeth) * 0.5);
        double a1 = rad((i + 1) * 180.0 / teeth - 90 / double(teeth) * 0.5);
        double r = (i % 2 == 0) ? 8.5 : 6.5;
        cairo_arc(cr, 16, 16, r, a0, a1);
    }
    cairo_close_path(cr);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 16, 16, 2.5, 0, 2 * kPi);
    cairo_stroke(cr);
}

void repeat(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 16, 16, 7, rad(200), rad(340));
    cairo_stroke(cr);
    // Each head sits at its arc's end and points along the sweep, θ + 90, tilted 10°. At 340° this
    // gives 440°, i.e. 80°, nearly straight down. At 160° it gives 250°, up and to the left.
    arrowHead(cr, 16 + 7 * std::cos(rad(340)), 16 + 7 * std::sin(rad(340)), 340 + 90 + 10, 3.5);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 16, 16, 7, rad(20), rad(160));
    cairo_stroke(cr);
    arrowHead(cr, 16 + 7 * std::cos(rad(160)), 16 + 7 * std::sin(rad(160)), 160 + 90 + 10, 3.5);
}

void exchange(cairo_t* cr) {
    line(cr, 8.5, 12, 23, 12);
    arrowHead(cr, 23.5, 12, 0, 4);
    line(cr, 9, 20, 23.5, 20);
    arrowHead(cr, 8.5, 20, 180, 4);
}

void tick(cairo_t* cr) {
    cairo_move_to(cr, 9.5, 16.5);
    cairo_line_to(cr, 14, 21);
    cairo_line_to(cr, 23, 11);
    cairo_stroke(cr);
}

void cross(cairo_t* cr) {
    line(cr, 10.5, 10.5, 21.5, 21.5);
    line(cr, 21.5, 10.5, 10.5, 21.5);
}

}  // namespace imagegen::glyphs
