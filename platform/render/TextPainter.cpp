#include "platform/render/TextPainter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/foundation/Text.h"
#include "platform/render/Fonts.h"

namespace kv::render {

namespace {

// Beyond this many kept layouts the cache starts afresh (a screen holds far fewer).
constexpr size_t kCacheLimit = 2048;
// Line height as a multiple of the font size.
constexpr double kLineHeight = 1.25;

PangoContext* makeContext(PangoDirection direction) {
    PangoContext* context = pango_font_map_create_context(Fonts::fontMap());
    // Persian: Arabic-script runs are shaped as Persian, Latin runs as English.
    pango_context_set_language(context, pango_language_from_string("fa"));
    pango_context_set_base_dir(context, direction);
    pango_context_set_round_glyph_positions(context, FALSE);
    pango_cairo_context_set_resolution(context, 72);  // one point is one unit of user space
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    return context;
}

std::string validText(const std::string& text) {
    if (text::isValidUtf8(text)) return text;
    return text::toUtf8(text::toUtf16(text));  // bad bytes become U+FFFD
}

// The painters hand the alignment their view resolved; a Natural one that
// reaches here unresolved reads from the paragraph's own side.
void setAlignment(PangoLayout* layout, ui::TextAlignment alignment, bool rightToLeft) {
    switch (alignment) {
        case ui::TextAlignment::Left: pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT); break;
        case ui::TextAlignment::Center: pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER); break;
        case ui::TextAlignment::Right: pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT); break;
        case ui::TextAlignment::Natural:
            pango_layout_set_alignment(layout, rightToLeft ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
            break;
    }
}

void setSource(cairo_t* cr, const ui::Color& c) { cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha); }

// Marks bold runs and links on a layout of the runs' text, and wraps it to `width`.
void setRuns(PangoLayout* layout, const std::vector<ui::WebRun>& runs, double width, const RichTextStyle& style) {
    PangoAttrList* attrs = pango_attr_list_copy(pango_layout_get_attributes(layout));
    size_t at = 0;
    for (const auto& run : runs) {
        const size_t length = validText(run.text).size();
        const auto start = static_cast<guint>(at), end = static_cast<guint>(at + length);
        if (run.bold) {
            PangoAttribute* a = pango_attr_weight_new(PANGO_WEIGHT_BOLD);
            a->start_index = start;
            a->end_index = end;
            pango_attr_list_insert(attrs, a);
        }
        if (!run.link.empty()) {
            PangoAttribute* colour = pango_attr_foreground_new(static_cast<guint16>(style.link.red * 65535),
                                                               static_cast<guint16>(style.link.green * 65535),
                                                               static_cast<guint16>(style.link.blue * 65535));
            colour->start_index = start;
            colour->end_index = end;
            pango_attr_list_insert(attrs, colour);
            PangoAttribute* line = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
            line->start_index = start;
            line->end_index = end;
            pango_attr_list_insert(attrs, line);
        }
        at += length;
    }
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    pango_layout_set_width(layout, static_cast<int>(std::lround(width * PANGO_SCALE)));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    setAlignment(layout, style.alignment, style.rightToLeft);
}

}  // namespace

TextPainter::TextPainter() : ltr_(makeContext(PANGO_DIRECTION_LTR)), rtl_(makeContext(PANGO_DIRECTION_RTL)) {}

TextPainter::~TextPainter() {
    clearCache();
    g_object_unref(ltr_);
    g_object_unref(rtl_);
}

void TextPainter::clearCache() {
    for (auto& [key, layout] : cache_) g_object_unref(layout);
    cache_.clear();
}

void TextPainter::prepare(cairo_t* cr) {
    // Only the transform's scale matters to the glyphs; translations do not.
    cairo_matrix_t now;
    cairo_get_matrix(cr, &now);
    PangoMatrix current = PANGO_MATRIX_INIT;
    if (const PangoMatrix* m = pango_context_get_matrix(ltr_)) current = *m;
    if (current.xx == now.xx && current.yy == now.yy && current.xy == now.xy && current.yx == now.yx) return;
    pango_cairo_update_context(cr, ltr_);
    pango_cairo_update_context(cr, rtl_);
}

PangoLayout* TextPainter::newLayout(const std::string& raw, const ui::Font& font, bool rightToLeft) {
    std::string text = validText(raw);
    PangoLayout* layout = pango_layout_new(rightToLeft ? rtl_ : ltr_);
    // The paragraph direction comes from the context, chosen above; with
    // auto-direction off pango keeps the alignment as given.
    pango_layout_set_auto_dir(layout, FALSE);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family_static(desc, Fonts::kFamily);
    pango_font_description_set_weight(desc, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(desc, std::max(1.0, font.size) * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    // One line height for every script: Noto Sans Arabic's own is almost
    // twice DejaVu's, which would push Persian and cut text off-centre.
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_line_height_new_absolute(
                                      static_cast<int>(std::lround(font.size * kLineHeight * PANGO_SCALE))));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    return layout;
}

PangoLayout* TextPainter::layoutFor(const std::string& raw, const ui::Font& font, double width, int lines,
                                    ui::TextAlignment alignment, bool rightToLeft) {
    std::string key = raw;
    key += '\x1f';
    key += std::to_string(font.size) + (font.bold ? "b" : "r") + '|' + std::to_string(width) + '|' +
           std::to_string(lines) + '|' + std::to_string(static_cast<int>(alignment)) + (rightToLeft ? "<" : ">");
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (cache_.size() >= kCacheLimit) clearCache();

    PangoLayout* layout = newLayout(raw, font, rightToLeft);
    if (width > 0 && lines != 1) {
        // A left-to-right isolate holds a number read as one run (a phone, an
        // IBAN) that is never broken: a text whose run is wider than the box
        // is set smaller, down to three quarters, so that the run fits a line.
        double widest = 0;
        for (size_t at = raw.find("\u2066"); at != std::string::npos; at = raw.find("\u2066", at + 1)) {
            const size_t end = raw.find("\u2069", at);
            PangoLayout* run = newLayout(raw.substr(at, end == std::string::npos ? end : end + 3 - at), font, false);
            PangoRectangle logical;
            pango_layout_get_extents(run, nullptr, &logical);
            widest = std::max(widest, logical.width / double(PANGO_SCALE));
            g_object_unref(run);
        }
        if (widest > width) {
            ui::Font smaller = font;
            smaller.size = std::max(font.size * 0.75, std::floor(font.size * width / widest * 4) / 4);
            g_object_unref(layout);
            layout = newLayout(raw, smaller, rightToLeft);
        }
    }
    if (width > 0) {
        pango_layout_set_width(layout, static_cast<int>(std::lround(width * PANGO_SCALE)));
        if (lines == 1) {
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
            pango_layout_set_single_paragraph_mode(layout, TRUE);
        } else {
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
            if (lines > 1) {
                pango_layout_set_height(layout, -lines);
                pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
            }
        }
    } else if (lines == 1) {
        pango_layout_set_single_paragraph_mode(layout, TRUE);
    }
    setAlignment(layout, alignment, rightToLeft);
    cache_.emplace(std::move(key), layout);
    return layout;
}

ui::Rect TextPainter::draw(cairo_t* cr, const std::string& text, const ui::Rect& box, const TextStyle& style) {
    if (text.empty() || box.width() <= 0) return {box.x(), box.midY(), 0, 0};
    PangoLayout* layout = layoutFor(text, style.font, box.width(), style.lines, style.alignment, style.rightToLeft);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const double h = logical.height / double(PANGO_SCALE);
    double y = box.y();
    if (style.vertical == TextStyle::Vertical::Center) y += (box.height() - h) / 2;
    // Logical x is relative to the layout box, which is `box`'s width.
    ui::Rect set{box.x() + logical.x / double(PANGO_SCALE), y, logical.width / double(PANGO_SCALE), h};
    if (!style.shadow.isClear()) {
        cairo_move_to(cr, box.x(), y - 1);
        setSource(cr, style.shadow);
        pango_cairo_show_layout(cr, layout);
    }
    cairo_move_to(cr, box.x(), y);
    setSource(cr, style.color);
    pango_cairo_show_layout(cr, layout);
    return set;
}

double TextPainter::drawRuns(cairo_t* cr, const std::vector<ui::WebRun>& runs, const ui::Rect& box,
                             const RichTextStyle& style) {
    std::string all;
    for (const auto& run : runs) all += validText(run.text);
    if (all.empty() || box.width() <= 0) return 0;
    // Kept between frames like plain texts: a help page is set once, not
    // shaped again for every frame. The key holds all the layout is made of.
    std::string key = "\x1drich";
    for (const auto& run : runs) {
        key += run.text;
        key += '\x1e';
        key += run.bold ? 'b' : '-';
        key += run.link.empty() ? '-' : 'l';
        key += '\x1f';
    }
    key += std::to_string(style.font.size) + (style.font.bold ? "b" : "r") + '|' + std::to_string(box.width()) + '|' +
           std::to_string(static_cast<int>(style.alignment)) + (style.rightToLeft ? "<" : ">") + '|' +
           std::to_string(style.link.red) + ',' + std::to_string(style.link.green) + ',' +
           std::to_string(style.link.blue);
    PangoLayout* layout = nullptr;
    if (auto it = cache_.find(key); it != cache_.end()) {
        layout = it->second;
    } else {
        if (cache_.size() >= kCacheLimit) clearCache();
        layout = newLayout(all, style.font, style.rightToLeft);
        setRuns(layout, runs, box.width(), style);
        cache_.emplace(std::move(key), layout);
    }
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    cairo_move_to(cr, box.x(), box.y());
    setSource(cr, style.color);
    pango_cairo_show_layout(cr, layout);
    return logical.height / double(PANGO_SCALE);
}

ui::Size TextPainter::measure(const std::string& text, const ui::Font& font, double width, int lines,
                              bool rightToLeft) {
    if (text.empty()) return {0, 0};
    PangoLayout* layout = layoutFor(text, font, width, lines, ui::TextAlignment::Left, rightToLeft);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return {logical.width / double(PANGO_SCALE), logical.height / double(PANGO_SCALE)};
}

bool TextPainter::isCut(const std::string& text, const ui::Font& font, double width, double height, int lines,
                        bool rightToLeft, ui::TextAlignment alignment) {
    if (text.empty() || width <= 0) return false;
    PangoLayout* layout = layoutFor(text, font, width, lines, alignment, rightToLeft);
    if (pango_layout_is_ellipsized(layout)) return true;
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    if (logical.width / double(PANGO_SCALE) > width + 0.5) return true;
    return height > 0 && logical.height / double(PANGO_SCALE) > height + 0.5;
}

namespace {

// The first of `sizes` (largest first) at which `fits` holds, or
// sizes.size() when none does. A text that fits at one size fits at every
// smaller one, so the sizes need not all be tried: each size tried is a font
// pango loads and measures for the first time. The search starts at `guess`
// and its neighbour, then halves what is left; index `cut` is known not to
// fit (-1: none known).
template <class Fits>
size_t firstFitting(const std::vector<double>& sizes, const Fits& fits, long guess, long cut = -1) {
    long low = cut;                               // the largest index known not to fit
    auto high = static_cast<long>(sizes.size());  // the smallest index known to fit
    long probe = guess;
    bool first = true;
    while (low + 1 < high) {
        if (probe <= low || probe >= high) probe = low + (high - low) / 2;
        const bool fit = fits(sizes[static_cast<size_t>(probe)]);
        if (fit) high = probe;
        else low = probe;
        probe = first ? (fit ? probe - 1 : probe + 1) : low + (high - low) / 2;
        first = false;
    }
    return static_cast<size_t>(high);
}

}  // namespace

TextStyle TextPainter::fitted(const std::string& text, const ui::Rect& box, TextStyle style, double minimumSize) {
    const double full = style.font.size;
    if (minimumSize <= 0 || minimumSize >= full || text.empty() || box.width() <= 0) return style;
    const auto cut = [&](double size, int lines) {
        return isCut(text, ui::Font{size, style.font.bold}, box.width(), lines == 1 ? 0 : box.height(), lines,
                     style.rightToLeft, style.alignment);
    };
    if (!cut(full, 1)) {
        style.lines = 1;
        return style;
    }
    // The sizes a point apart from the full one down to the minimum.
    std::vector<double> sizes;
    for (double size = full; size >= minimumSize; size -= 1) sizes.push_back(size);
    // One line: the text's width at the full size says about where it fits,
    // as its width grows with the size.
    const double natural = measure(text, style.font, 0, 1, style.rightToLeft).width;
    long guess = 1;
    if (natural > 0) {
        const double estimate = full * box.width() / natural;
        while (guess + 1 < static_cast<long>(sizes.size()) && sizes[static_cast<size_t>(guess)] > estimate) ++guess;
    }
    const size_t oneLine = firstFitting(
        sizes, [&](double size) { return !cut(size, 1); }, guess, 0);
    if (oneLine < sizes.size()) {
        style.font.size = sizes[oneLine];
        style.lines = 1;
        return style;
    }
    if (style.lines != 1) {
        const size_t wrapped = firstFitting(
            sizes, [&](double size) { return !cut(size, style.lines); }, 0);
        if (wrapped < sizes.size()) {
            style.font.size = sizes[wrapped];
            return style;
        }
    }
    style.font.size = minimumSize;
    return style;
}

namespace {

// What readying a font sets, a part at a time. First its faces, loaded by a
// letter of each script. Persian: each letter that joins on both sides alone
// and three in a row (its initial, medial and final forms), each that joins
// only before it alone and after one that does, lam-alef and a word with a
// zero-width non-joiner. A Persian run of bullets, digits of both kinds and
// the punctuation of dates, times and amounts: some of them come from the
// Latin face, which is measured then for Persian. Latin letters, figures and
// punctuation as English texts and card and deposit numbers set them.
// Each sample is short enough that its part (shaping it, and making its
// glyphs where asked) holds the loop's turn for a few milliseconds at most,
// so that readying never makes a frame wait longer than that.
// Each sample in parentheses: one text, written on several lines.
struct SampleText {
    TextPainter::Sample sample;
    const char* text;
};
const SampleText kSamples[] = {
    {TextPainter::Sample::Faces, "\u0628 a"},
    {TextPainter::Sample::PersianLetters,
     ("\u0628 \u0628\u0628\u0628 \u067e \u067e\u067e\u067e \u062a \u062a\u062a\u062a \u062b \u062b\u062b\u062b "
      "\u062c \u062c\u062c\u062c \u0686 \u0686\u0686\u0686 \u062d \u062d\u062d\u062d")},
    {TextPainter::Sample::PersianLetters,
     ("\u062e \u062e\u062e\u062e \u0633 \u0633\u0633\u0633 \u0634 \u0634\u0634\u0634 \u0635 \u0635\u0635\u0635 "
      "\u0636 \u0636\u0636\u0636 \u0637 \u0637\u0637\u0637")},
    {TextPainter::Sample::PersianLetters,
     ("\u0638 \u0638\u0638\u0638 \u0639 \u0639\u0639\u0639 \u063a \u063a\u063a\u063a \u0641 \u0641\u0641\u0641 "
      "\u0642 \u0642\u0642\u0642 \u06a9 \u06a9\u06a9\u06a9 \u06af \u06af\u06af\u06af")},
    {TextPainter::Sample::PersianLetters,
     ("\u0644 \u0644\u0644\u0644 \u0645 \u0645\u0645\u0645 \u0646 \u0646\u0646\u0646 \u0647 \u0647\u0647\u0647 "
      "\u06cc \u06cc\u06cc\u06cc")},
    {TextPainter::Sample::PersianLetters,
     ("\u0627 \u0628\u0627 \u062f \u0628\u062f \u0630 \u0628\u0630 \u0631 \u0628\u0631 "
      "\u0632 \u0628\u0632 \u0698 \u0628\u0698 \u0648 \u0628\u0648 "
      "\u0644\u0627 \u0645\u06cc\u200c\u0634\u0648\u062f")},
    {TextPainter::Sample::Digits,
     ("\u2022 \u06f0\u06f1\u06f2\u06f3\u06f4\u06f5\u06f6\u06f7\u06f8\u06f9 "
      "\u06f1\u06f4\u06f0\u06f2/\u06f0\u06f8/\u06f2\u06f3\u060c \u06f0\u06f8:\u06f3\u06f0")},
    {TextPainter::Sample::Digits, "- 0123456789 (\u066b\u066c\u061b\u061f!) \u0631\u06cc\u0627\u0644 \u2026"},
    {TextPainter::Sample::LatinLetters, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {TextPainter::Sample::LatinLetters, "abcdefghijklmnopqrstuvwxyz 0201-4455667-1, 12/09 (IRR): 30% ...\u2026"},
};

}  // namespace

int TextPainter::preparationParts() { return static_cast<int>(std::size(kSamples)); }

TextPainter::Sample TextPainter::sampleOf(int part) { return kSamples[part].sample; }

void TextPainter::prepareFont(const ui::Font& font, int part, bool glyphs) {
    if (part < 0 || part >= preparationParts()) return;
    // A layout of its own, never kept: the cache's layouts stay as they are.
    // Its extents are asked as a draw asks them, which measures each face
    // for its run's language.
    PangoLayout* layout = newLayout(kSamples[part].text, font, true);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    if (!glyphs) {
        g_object_unref(layout);
        return;
    }
    // The glyphs are made at the frames' scale (the contexts hold it) by
    // drawing them into a surface of a few pixels, every glyph of a run at
    // its corner: cairo passes over a glyph outside the surface without
    // making it, and only those few pixels are painted.
    PangoMatrix matrix = PANGO_MATRIX_INIT;
    if (const PangoMatrix* m = pango_context_get_matrix(ltr_)) matrix = *m;
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
    cairo_t* cr = cairo_create(scratch);
    cairo_matrix_t scale;
    cairo_matrix_init(&scale, matrix.xx, matrix.yx, matrix.xy, matrix.yy, 0, 0);
    cairo_set_matrix(cr, &scale);
    for (GSList* run = pango_layout_get_line_readonly(layout, 0)->runs; run; run = run->next) {
        auto* item = static_cast<PangoGlyphItem*>(run->data);
        PangoGlyphString* stacked = pango_glyph_string_copy(item->glyphs);
        for (int i = 0; i < stacked->num_glyphs; ++i) stacked->glyphs[i].geometry = {0, 0, 0};
        cairo_move_to(cr, 0, 0);
        pango_cairo_show_glyph_string(cr, item->item->analysis.font, stacked);
        pango_glyph_string_free(stacked);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    g_object_unref(layout);
}

double TextPainter::caretOffset(const std::string& text, size_t bytes, const ui::Font& font, double width,
                                bool rightToLeft) {
    if (text.empty()) return 0;
    PangoLayout* layout = layoutFor(text, font, width, 1, ui::TextAlignment::Left, rightToLeft);
    size_t index = std::min(bytes, text.size());
    if (index == 0) {
        // Before everything: where the text starts in its own direction.
        PangoRectangle strong;
        pango_layout_get_cursor_pos(layout, 0, &strong, nullptr);
        return strong.x / double(PANGO_SCALE);
    }
    // Just after the character before it, on that character's side: digits
    // typed in a right-to-left field run left to right, so the next one goes
    // right of the last, not at the paragraph's left end.
    size_t before = index - 1;
    while (before > 0 && (static_cast<unsigned char>(text[before]) & 0xC0) == 0x80) --before;
    PangoRectangle grapheme;
    pango_layout_index_to_pos(layout, static_cast<int>(before), &grapheme);
    return (grapheme.x + grapheme.width) / double(PANGO_SCALE);
}

}  // namespace kv::render
