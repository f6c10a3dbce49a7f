#pragma once

#include <cairo.h>

#include "platform/render/ImagePainter.h"
#include "platform/render/TextPainter.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace kv::render {

// What each view painter gets: the cairo context (user space in points, the
// origin at the view's top-left corner) and the shared text and image painters.
struct PaintContext {
    cairo_t* cr;
    TextPainter& text;
    ImagePainter& images;
};

// The palette of drawn controls (the bundle's images use the same).
namespace palette {
inline const ui::Color kPrimary = ui::Color::rgb(0x1F, 0x5F, 0x8B);
inline const ui::Color kPrimaryDark = ui::Color::rgb(0x16, 0x47, 0x69);
inline const ui::Color kText = ui::Color::rgb(0x22, 0x2B, 0x33);
inline const ui::Color kSecondaryText = ui::Color::rgb(0x6B, 0x77, 0x82);
inline const ui::Color kPlaceholder = ui::Color::rgb(0x9A, 0xA4, 0xAE);
inline const ui::Color kBorder = ui::Color::rgb(0xB8, 0xC2, 0xCC);
inline const ui::Color kSurface = ui::Color::rgb(0xF4, 0xF6, 0xF8);
inline const ui::Color kSeparator = ui::Color::rgb(0xDD, 0xE2, 0xE7);
inline const ui::Color kSelection = ui::Color::rgb(0xD6, 0xE6, 0xF2);
inline const ui::Color kDestructive = ui::Color::rgb(0xC0, 0x39, 0x2B);
inline const ui::Color kKeyboard = ui::Color::rgb(0xD1, 0xD5, 0xDB);
}  // namespace palette

void setColor(cairo_t* cr, const ui::Color& color);
void fillRect(cairo_t* cr, const ui::Rect& rect, const ui::Color& color);
void roundedRectPath(cairo_t* cr, const ui::Rect& rect, double radius);
void fillRoundedRect(cairo_t* cr, const ui::Rect& rect, double radius, const ui::Color& color);
void strokeRoundedRect(cairo_t* cr, const ui::Rect& rect, double radius, const ui::Color& color, double width);
// A spinner of twelve spokes, the brightest at the phase `step` (0..11).
void drawSpinner(cairo_t* cr, const ui::Point& center, double radius, const ui::Color& color, int step);

}  // namespace kv::render
