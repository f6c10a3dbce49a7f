#pragma once

#include <cairo.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/WebDocument.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace kv::render {

// How a text is set in its box.
struct TextStyle {
    ui::Font font;
    ui::Color color = ui::Color::black();
    ui::Color shadow = ui::Color::clear();
    ui::TextAlignment alignment = ui::TextAlignment::Left;
    // The paragraph's direction, as the view showing the text answers it.
    bool rightToLeft = false;
    // 1: one line, cut with an ellipsis at its logical end; 0: as many lines
    // as the text needs, wrapped at words; N: at most N lines.
    int lines = 1;
    enum class Vertical { Top, Center } vertical = Vertical::Center;
};

// How a run of rich text (a help page's paragraph) is set.
struct RichTextStyle {
    ui::Font font;
    ui::Color color = ui::Color::black();
    ui::Color link = ui::Color::rgb(0, 0, 238);
    ui::TextAlignment alignment = ui::TextAlignment::Left;
    bool rightToLeft = false;
};

// Sets text with pango in the pinned fonts. Each paragraph runs in the
// direction the caller gives, which the painters ask of the view showing the
// text (View::isRightToLeft), while the alignment drawn is always the one
// asked for: pango is never left to swap left and right for a right-to-left
// paragraph.
class TextPainter {
public:
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Call when the context's transform scale may have changed (each frame).
    void prepare(cairo_t* cr);

    // Draws `text` in `box` (points). Answers the rectangle the set text
    // takes (its logical extents), for carets and tests.
    ui::Rect draw(cairo_t* cr, const std::string& text, const ui::Rect& box, const TextStyle& style);
    // Draws runs of rich text (bold, links underlined in the link colour)
    // wrapped to `box`'s width from its top-left corner; answers the height taken.
    double drawRuns(cairo_t* cr, const std::vector<ui::WebRun>& runs, const ui::Rect& box, const RichTextStyle& style);
    // The size the text takes when set in a box `width` wide (width <= 0: unbounded).
    ui::Size measure(const std::string& text, const ui::Font& font, double width, int lines, bool rightToLeft = false);
    // The style in which `text` is set in `box` without being cut, where it
    // can be: `style` when the text fits; else its font made smaller, a point
    // at a time down to `minimumSize`, on one line; else, when `style.lines`
    // allows more than one, wrapped at the largest of those sizes whose lines
    // fit the box; else the smallest size, cut at its end.
    TextStyle fitted(const std::string& text, const ui::Rect& box, TextStyle style, double minimumSize);
    // Whether `text` set in a box `width` wide and `height` high (0: any
    // height) in at most `lines` lines (0: any number) is cut. The alignment
    // does not change the answer; given as the text will be drawn, the text
    // is set once for both.
    bool isCut(const std::string& text, const ui::Font& font, double width, double height, int lines, bool rightToLeft,
               ui::TextAlignment alignment = ui::TextAlignment::Left);
    // The x offset (points, from the left of the set text) of the caret after
    // `bytes` bytes of `text`, set as `draw` would in a box `width` wide: at
    // the trailing edge of the character before it, which is where the next
    // character of the same run appears (right of the last digit typed in a
    // right-to-left field, left of the last Persian letter).
    double caretOffset(const std::string& text, size_t bytes, const ui::Font& font, double width, bool rightToLeft);

    // Readies what pango and cairo make the first time a text is set in
    // `font`, so that the first screen using it does not pay for it, one
    // part of `preparationParts()` a call: a sample of Persian or Latin text
    // (letters in their joined forms, digits of both kinds, punctuation) is
    // laid out, which loads the faces, measures them for the sample's
    // language and plans its shaping; with `glyphs`, its glyphs are made at
    // the scale of the last frame (call after one) by drawing them into a
    // scratch surface. Those fonts, measures, plans and glyphs are kept by
    // the font map, harfbuzz and cairo for the process (the glyphs of one
    // font's samples take some hundred kilobytes), and serve paragraphs of
    // either direction: readied in one, a text set in the other only shapes.
    // No kept layout is touched: a later draw answers and paints what it
    // would without it.
    static int preparationParts();
    // What a part's sample holds. The first part only loads the font's faces
    // (a letter of each script, its glyphs never made), the costliest step of
    // a font's first text, so that it holds a turn of its own.
    enum class Sample { Faces, PersianLetters, Digits, LatinLetters };
    static Sample sampleOf(int part);
    void prepareFont(const ui::Font& font, int part, bool glyphs);

    // Layouts are kept between frames; this forgets them.
    void clearCache();

private:
    PangoLayout* newLayout(const std::string& text, const ui::Font& font, bool rightToLeft);
    PangoLayout* layoutFor(const std::string& text, const ui::Font& font, double width, int lines,
                           ui::TextAlignment alignment, bool rightToLeft);

    PangoContext* ltr_ = nullptr;
    PangoContext* rtl_ = nullptr;
    std::unordered_map<std::string, PangoLayout*> cache_;
};

}  // namespace kv::render
