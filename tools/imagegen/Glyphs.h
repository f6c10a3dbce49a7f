#pragma once

#include <cairo.h>

namespace imagegen::glyphs {

// Line glyphs for the icon tiles, drawn with the current source and line
// width in a 32x32-point box whose useful area is about 8..24.
void refresh(cairo_t* cr);
void plus(cairo_t* cr);
void funnel(cairo_t* cr);
void magnifier(cairo_t* cr);
void info(cairo_t* cr);
void arrowLeft(cairo_t* cr);
void power(cairo_t* cr);
void list(cairo_t* cr);
void card(cairo_t* cr);
void coins(cairo_t* cr);
void banknoteDown(cairo_t* cr);
void cheque(cairo_t* cr);
void chequeIn(cairo_t* cr);
void chequeOut(cairo_t* cr);
void currency(cairo_t* cr);
void chart(cairo_t* cr);
void bank(cairo_t* cr);
void hash(cairo_t* cr);
void percent(cairo_t* cr);
void documentPercent(cairo_t* cr);
void personIn(cairo_t* cr);
void personOut(cairo_t* cr);
void calendar(cairo_t* cr);
void padlock(cairo_t* cr);
void gear(cairo_t* cr);
void repeat(cairo_t* cr);
void exchange(cairo_t* cr);
void tick(cairo_t* cr);
void cross(cairo_t* cr);

}  // namespace imagegen::glyphs
