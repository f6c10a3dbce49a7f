/*
 * Draws the input controls, list rows, web pages, picker wheels, scroll indicators and the
 * on-screen keyboard with cairo. Each painter takes a PaintContext whose cairo context, text
 * painter and image painter it uses, and draws in the view's own bounds starting at the origin;
 * only the keyboard draws at its frame. Painters that clip or change line settings wrap that work
 * in cairo_save and cairo_restore, so the context goes back as it came. The picker's drawing is
 * split in two: the face and selection band under the rows, then the fade and band edges over
 * them.
 */
#include "platform/render/InputPainters.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/foundation/Text.h"

namespace kv::render {

namespace {

// The view's frame size placed at the origin. The renderer has already translated the context to
// the frame's corner before calling a painter.
ui::Rect boundsRect(const ui::View& view) { return {0, 0, view.frame().width(), view.frame().height()}; }

// The byte offset in `display` of the caret after `units` UTF-16 units of
// the field's text (a secure field shows one three-byte bullet per character).
size_t caretBytes(const ui::TextField& field, size_t units) {
    // The prefix is cut in UTF-16 units. For a plain field its UTF-8 length is already the byte
    // offset into the display text.
    const std::string prefix = text::utf16Substr(field.text(), 0, units);
    if (!field.isSecureTextEntry()) return prefix.size();
    std::u16string u = text::toUtf16(prefix);
    size_t chars = 0;
    // Counts characters by skipping each low surrogate that directly follows a high surrogate. For
    // "a😀" with units 3, u holds three units, the pair counts once, chars is 2 and the offset is
    // 6.
    for (size_t i = 0; i < u.size(); ++i)
        if (!(u[i] >= 0xDC00 && u[i] <= 0xDFFF && i > 0 && u[i - 1] >= 0xD800 && u[i - 1] <= 0xDBFF)) ++chars;
    return chars * 3;
}

}  // namespace

void paintTextField(PaintContext& pc, const ui::TextField& field) {
    cairo_t* cr = pc.cr;
    const ui::Rect bounds = boundsRect(field);
    double padding = 2;
    // A disabled field uses its disabled image and falls back to the normal one. An enabled field
    // never uses the disabled image.
    ui::ImagePtr background = field.isEnabled() ? field.background() : field.disabledBackground();
    if (!background && !field.isEnabled()) background = field.background();
    if (background) {
        pc.images.draw(cr, *background, bounds);
        padding = 8;
    } else {
        // Without an image, the border style picks the fill, the stroke and the padding left
        // between border and text. None draws nothing and keeps the padding of 2.
        switch (field.borderStyle()) {
            case ui::TextBorderStyle::RoundedRect:
                fillRoundedRect(cr, bounds, 6, ui::Color::white());
                strokeRoundedRect(cr, bounds, 6, palette::kBorder, 1);
                padding = 8;
                break;
            case ui::TextBorderStyle::Bezel:
                fillRect(cr, bounds, ui::Color::white());
                strokeRoundedRect(cr, bounds, 0, palette::kSecondaryText, 1);
                padding = 6;
                break;
            case ui::TextBorderStyle::Line:
                strokeRoundedRect(cr, bounds, 0, palette::kText, 1);
                padding = 6;
                break;
            case ui::TextBorderStyle::None: break;
        }
    }

    const ui::Rect box = bounds.insetBy({0, padding, 0, padding});
    // When the padding leaves no width, nothing is drawn, not even the caret.
    if (box.width() <= 0) return;
    const std::string display = field.displayText();
    TextStyle style;
    style.font = field.font();
    style.alignment = field.resolvedAlignment(field.textAlignment());
    // The placeholder colour applies only while the field is empty. Disabling then halves the
    // alpha of whichever colour was chosen.
    style.color = display.empty() ? palette::kPlaceholder : field.textColor();
    if (!field.isEnabled()) style.color.alpha *= 0.5;
    const std::string& shown = display.empty() ? field.placeholder() : display;
    // Direction is judged on what is actually shown, so an empty field takes it from its
    // placeholder.
    style.rightToLeft = field.isRightToLeft(shown);

    // A placeholder too long for the field is set smaller where the field
    // allows it, and otherwise shows its start, cut at its end.
    if (display.empty()) style = pc.text.fitted(shown, box, style, field.minimumFontSize());

    // The clip keeps the shifted text and the caret inside the padded box.
    cairo_save(cr);
    cairo_rectangle(cr, box.x(), box.y(), box.width(), box.height());
    cairo_clip(cr);
    // Typed text wider than the field keeps its end (where typing happens) in view.
    ui::Rect textBox = box;
    // Only typed text is measured; a placeholder counts as width 0 and is never shifted. With box
    // x 8 and width 100, left-to-right text 150 wide gets a text box starting at 108 - 150 = -42,
    // so its end meets the right edge.
    const double width = display.empty() ? 0 : pc.text.measure(shown, style.font, 0, 1, style.rightToLeft).width;
    if (width > box.width()) {
        textBox = {style.rightToLeft ? box.x() : box.maxX() - width, box.y(), width + 1, box.height()};
        style.alignment = ui::TextAlignment::Left;
    }
    // When nothing is shown, the caret's reference is a zero-size rect at the text box's left and
    // mid height. Otherwise it is the rect the text painter reports it set the text in.
    ui::Rect set{textBox.x(), textBox.midY(), 0, 0};
    if (!shown.empty()) set = pc.text.draw(cr, shown, textBox, style);

    if (field.isEditing()) {
        // The caret: a bar at the insertion point, in the field's own text.
        double x;
        // The bar is 1.2 times the font size tall, centred on the box's middle.
        const double h = field.font().size * 1.2;
        if (display.empty()) {
            // In an empty field the caret sits where the alignment would start the text. Right
            // alignment leaves 2 points so the 2-point bar fits.
            x = style.alignment == ui::TextAlignment::Center  ? box.midX()
                : style.alignment == ui::TextAlignment::Right ? box.maxX() - 2
                                                              : box.minX();
        } else {
            // The selection's location counts UTF-16 units and becomes a byte offset into the
            // display text, which for secure fields is the bullets.
            const size_t bytes = caretBytes(field, field.selectedRange().location);
            x = set.x() + pc.text.caretOffset(display, bytes, style.font, 0, style.rightToLeft);
        }
        // Keeps the 2-point bar inside the box: with maxX 108, x is at most 106.
        x = std::clamp(x, box.minX(), box.maxX() - 2);
        fillRect(cr, {x, box.midY() - h / 2, 2, h}, palette::kPrimary);
    }
    cairo_restore(cr);
}

void paintSegmentedControl(PaintContext& pc, const ui::SegmentedControl& control) {
    cairo_t* cr = pc.cr;
    const ui::Rect bounds = boundsRect(control);
    const int count = control.numberOfSegments();
    // With no segments or an empty frame, nothing is drawn, not even the outline.
    if (count == 0 || bounds.isEmpty()) return;
    const double radius = 6;
    const ui::Color tint = control.isEnabled() ? palette::kPrimary : palette::kBorder;
    cairo_save(cr);
    // The rounded clip, inset half a point, is filled white and stays in force so selected fills
    // and dividers follow the rounded corners. The outline is stroked after the restore, on the
    // full bounds.
    roundedRectPath(cr, bounds.insetBy({0.5, 0.5, 0.5, 0.5}), radius);
    cairo_clip_preserve(cr);
    setColor(cr, ui::Color::white());
    cairo_fill(cr);
    for (int i = 0; i < count; ++i) {
        const ui::Rect r = control.rectForSegmentAtIndex(i);
        const bool selected = i == control.selectedSegmentIndex();
        if (selected) fillRect(cr, r, tint);
        // A 1-point divider centred on the left edge of every segment after the first, in the tint
        // colour.
        if (i > 0) fillRect(cr, {r.x() - 0.5, 0, 1, bounds.height()}, tint);
        TextStyle style;
        style.font = control.font();
        style.color = selected ? ui::Color::white() : tint;
        style.alignment = ui::TextAlignment::Center;
        const std::string title = control.titleForSegmentAtIndex(i);
        style.rightToLeft = control.isRightToLeft(title);
        // The title is centred in the segment, inset 4 points on two sides, white on the selected
        // segment and tinted elsewhere.
        pc.text.draw(cr, title, r.insetBy({0, 4, 0, 4}), style);
    }
    cairo_restore(cr);
    strokeRoundedRect(cr, bounds, radius, tint, 1);
}

void paintPageControl(PaintContext& pc, const ui::PageControl& control) {
    const int pages = control.numberOfPages();
    // Nothing is drawn for zero pages, or for one page when the control hides itself then.
    if (pages <= 0 || (pages == 1 && control.hidesForSinglePage())) return;
    const ui::Rect bounds = boundsRect(control);
    constexpr double kDot = 7, kSpacing = 16;
    // The span from the first dot's left edge to the last dot's right edge. For 3 pages it is 7 +
    // 32 = 39; with midX 160 the centres fall at 144, 160 and 176.
    const double total = kDot + (pages - 1) * kSpacing;
    double x = bounds.midX() - total / 2 + kDot / 2;
    for (int i = 0; i < pages; ++i, x += kSpacing) {
        // A new sub-path keeps each arc from joining the previous point, and each dot is filled at
        // once in its own colour.
        cairo_new_sub_path(pc.cr);
        cairo_arc(pc.cr, x, bounds.midY(), kDot / 2, 0, 2 * M_PI);
        setColor(pc.cr, i == control.currentPage() ? palette::kPrimary : palette::kBorder);
        cairo_fill(pc.cr);
    }
}

void paintWebView(PaintContext& pc, const ui::WebView& view) {
    cairo_t* cr = pc.cr;
    const ui::Rect bounds = boundsRect(view);
    constexpr double kMargin = 10;
    double y = kMargin;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, bounds.width(), bounds.height());
    cairo_clip(cr);
    for (const auto& block : view.document().blocks()) {
        // Blocks are stacked downwards from a 10-point margin, and stacking stops at the first
        // block that starts below the bottom.
        if (y >= bounds.height()) break;
        if (block.kind == ui::WebBlockKind::Image) {
            // An empty path counts as a missing image. Otherwise the surface comes from the image
            // painter's cache, decoded on first use.
            cairo_surface_t* image = block.imagePath.empty() ? nullptr : pc.images.surfaceForPath(block.imagePath);
            if (image) {
                double w = cairo_image_surface_get_width(image);
                double h = cairo_image_surface_get_height(image);
                // Images only shrink, never grow, to the width inside the margins. A 400-wide
                // image in a 320-wide view gets fit 300/400 = 0.75 and is centred. The max with 1
                // guards a zero width.
                const double fit = std::min(1.0, (bounds.width() - 2 * kMargin) / std::max(w, 1.0));
                w *= fit;
                h *= fit;
                cairo_save(cr);
                cairo_translate(cr, (bounds.width() - w) / 2, y);
                cairo_scale(cr, w / cairo_image_surface_get_width(image), h / cairo_image_surface_get_height(image));
                cairo_set_source_surface(cr, image, 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
                y += h + 8;
            } else if (!block.alt.empty()) {
                RichTextStyle style;
                style.font = ui::Font::systemFont(13);
                style.color = palette::kSecondaryText;
                style.rightToLeft = view.isRightToLeft(block.alt);
                y += pc.text.drawRuns(cr, {{block.alt, false, "", ""}}, {kMargin, y, bounds.width() - 2 * kMargin, 0},
                                      style) +
                     8;
            }
            continue;
        }
        RichTextStyle style;
        style.color = palette::kText;
        style.link = palette::kPrimary;
        double indent = 0;
        // A copy, so a list mark can be put in front without changing the document.
        std::vector<ui::WebRun> runs = block.runs;
        switch (block.kind) {
            case ui::WebBlockKind::Heading:
                // Level 1 headings are 22 points, 2 smaller per level, never below 14: level 3
                // gives 18, levels 5 and 6 give 14.
                style.font = ui::Font::boldSystemFont(std::max(14.0, 22.0 - 2 * (block.level - 1)));
                style.color = palette::kPrimaryDark;
                break;
            case ui::WebBlockKind::ListItem: {
                style.font = ui::Font::systemFont(15);
                // 14 points of indent per nesting step, counting the top level: depth 0 gives 14,
                // depth 1 gives 28.
                indent = 14 * (block.depth + 1);
                std::string mark = block.ordered ? std::to_string(block.number) + ". " : "• ";
                runs.insert(runs.begin(), ui::WebRun{mark, false, "", ""});
                break;
            }
            default: style.font = ui::Font::systemFont(15); break;
        }
        std::string all;
        // Direction is judged on the whole block, list mark included.
        for (const auto& r : runs) all += r.text;
        // A paragraph reads from its own side: Persian from the right.
        const bool rtl = view.isRightToLeft(all);
        style.rightToLeft = rtl;
        style.alignment = rtl ? ui::TextAlignment::Right : ui::TextAlignment::Left;
        // The width always loses the indent. Left-to-right blocks move right by it; right-to-left
        // blocks keep the margin on the left, so their indent falls on the right.
        const ui::Rect box{kMargin + (rtl ? 0 : indent), y, bounds.width() - 2 * kMargin - indent, 0};
        // drawRuns returns the height it used; list items are followed by 4 points and other
        // blocks by 10.
        y += pc.text.drawRuns(cr, runs, box, style) + (block.kind == ui::WebBlockKind::ListItem ? 4 : 10);
    }
    cairo_restore(cr);
}

void paintTableViewCell(PaintContext& pc, const ui::TableViewCell& cell) {
    const bool marked = cell.isSelected() || cell.isHighlighted();
    // A selected or highlighted row is filled unless its style is None. Gray uses the separator
    // colour and every other style the selection colour.
    if (marked && cell.selectionStyle() != ui::TableViewCellSelectionStyle::None) {
        const ui::Color color =
            cell.selectionStyle() == ui::TableViewCellSelectionStyle::Gray ? palette::kSeparator : palette::kSelection;
        fillRect(pc.cr, boundsRect(cell), color);
    }
}

void overlayTableViewCell(PaintContext& pc, const ui::TableViewCell& cell) {
    cairo_t* cr = pc.cr;
    const ui::Rect b = boundsRect(cell);
    // The separator under every row.
    fillRect(cr, {0, b.height() - 0.5, b.width(), 0.5}, palette::kSeparator);
    // Accessories are centred 16 points in from the right edge, at mid height.
    const double cx = b.width() - 16, cy = b.height() / 2;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (cell.accessoryType()) {
        case ui::TableViewCellAccessoryType::DisclosureIndicator:
        // Both disclosure kinds draw the same chevron.
        case ui::TableViewCellAccessoryType::DetailDisclosureButton:
            setColor(cr, palette::kBorder);
            cairo_set_line_width(cr, 2.5);
            cairo_move_to(cr, cx - 3, cy - 6);
            cairo_line_to(cr, cx + 3, cy);
            cairo_line_to(cr, cx - 3, cy + 6);
            cairo_stroke(cr);
            break;
        case ui::TableViewCellAccessoryType::Checkmark:
            setColor(cr, palette::kPrimary);
            cairo_set_line_width(cr, 2.5);
            cairo_move_to(cr, cx - 7, cy);
            cairo_line_to(cr, cx - 2, cy + 5);
            cairo_line_to(cr, cx + 6, cy - 6);
            cairo_stroke(cr);
            break;
        case ui::TableViewCellAccessoryType::None: break;
    }
    // Restores the line cap, join, width and colour set for the accessory.
    cairo_restore(cr);
}

namespace {

// The band of the chosen rows, across the middle of the wheels.
ui::Rect pickerBand(const ui::PickerView& picker) {
    const ui::Rect b = boundsRect(picker);
    auto& p = const_cast<ui::PickerView&>(picker);  // row sizes are read through the delegate
    // Every row is taken to have the first component's height; with no components the picker's
    // default height is used.
    const double rowHeight =
        p.numberOfComponents() > 0 ? p.rowSizeForComponent(0).height : ui::PickerView::kDefaultRowHeight;
    return {0, b.midY() - rowHeight / 2, b.width(), rowHeight};
}

}  // namespace

void paintPickerView(PaintContext& pc, const ui::PickerView& picker) {
    // The wheel's face, unless the layout gave the picker a colour of its own.
    if (picker.backgroundColor().isClear()) fillRect(pc.cr, boundsRect(picker), ui::Color::white());
    // The band lies beneath the rows: the chosen row reads as clear as its text is.
    fillRect(pc.cr, pickerBand(picker), palette::kSelection);
}

void overlayPickerView(PaintContext& pc, const ui::PickerView& picker) {
    cairo_t* cr = pc.cr;
    const ui::Rect b = boundsRect(picker);
    const ui::Rect band = pickerBand(picker);
    // Rows fade towards the top and bottom of the wheel; the band's rows stay clear.
    const double clearFrom = b.height() > 0 ? std::clamp(std::min(0.35, band.minY() / b.height()), 0.0, 1.0) : 0;
    const double clearTo = b.height() > 0 ? std::clamp(std::max(0.65, band.maxY() / b.height()), clearFrom, 1.0) : 1;
    // A vertical gradient from 0.95-opaque white at the top and bottom edges to clear between the
    // two stops.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, b.height());
    cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(fade, clearFrom, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(fade, clearTo, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 1, 0.95);
    cairo_set_source(cr, fade);
    cairo_rectangle(cr, 0, 0, b.width(), b.height());
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    // The band's edges, over the rows' margins.
    fillRect(cr, {0, band.minY(), b.width(), 1}, palette::kPrimary);
    fillRect(cr, {0, band.maxY() - 1, b.width(), 1}, palette::kPrimary);
}

void overlayScrollView(PaintContext& pc, const ui::ScrollView& scroller) {
    // The scroll indicator shows while the content moves.
    if (!scroller.isScrollIndicatorShown()) return;
    const ui::Rect b = boundsRect(scroller);
    const double content = scroller.contentSize().height;
    // The thumb's length is proportional to the visible share of the content, at least 20 points.
    // With height 400 and content 1600 it is 100 points; an offset of 600 of 1200 places its top
    // at 150.
    const double h = std::max(20.0, b.height() * b.height() / content);
    const double y = (b.height() - h) * std::clamp(scroller.contentOffset().y / (content - b.height()), 0.0, 1.0);
    // The thumb is 3 points wide, 2 in from the right edge, and shortened 2 points at each end.
    fillRoundedRect(pc.cr, {b.width() - 5, y + 2, 3, h - 4}, 1.5, ui::Color{0, 0, 0, 0.45});
}

namespace {

// The keys' marks that no font is relied on for, stroked about the key's centre.
void strokeKeyMark(cairo_t* cr, const ui::Keyboard::Key& key) {
    using Kind = ui::Keyboard::KeyKind;
    const ui::Rect& r = key.frame;
    const double cx = r.midX(), cy = r.midY();
    cairo_save(cr);
    setColor(cr, palette::kText);
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (key.kind) {
        case Kind::Delete: {
            // An outline pointing left with an X inside it. Its half-width is at most 11 and
            // shrinks on narrow keys, so a 20-wide key gets 7. The X is centred a quarter of that
            // half-width right of the key's centre.
            const double w = std::min(11.0, r.width() / 2 - 3), h = 7.5;
            cairo_move_to(cr, cx - w, cy);
            cairo_line_to(cr, cx - w / 2, cy - h);
            cairo_line_to(cr, cx + w, cy - h);
            cairo_line_to(cr, cx + w, cy + h);
            cairo_line_to(cr, cx - w / 2, cy + h);
            cairo_close_path(cr);
            const double m = cx + w / 4;
            cairo_move_to(cr, m - 3.5, cy - 3.5);
            cairo_line_to(cr, m + 3.5, cy + 3.5);
            cairo_move_to(cr, m + 3.5, cy - 3.5);
            cairo_line_to(cr, m - 3.5, cy + 3.5);
            break;
        }
        case Kind::Hide:
            // A keyboard's outline over a downward chevron: put it away.
            cairo_rectangle(cr, cx - 12, cy - 10, 24, 12);
            cairo_move_to(cr, cx - 5, cy + 5);
            cairo_line_to(cr, cx, cy + 9);
            cairo_line_to(cr, cx + 5, cy + 5);
            break;
        case Kind::Layout: {
            // A globe: the other layout, whatever the script.
            const double radius = 8.5;
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
            cairo_move_to(cr, cx - radius, cy);
            cairo_line_to(cr, cx + radius, cy);
            // The scale squeezes only the meridian's path into an ellipse. The stroke comes after
            // the restore, so its line width stays even.
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, 0.45, 1);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, radius, 0, 2 * M_PI);
            cairo_restore(cr);
            // Two parallels at half the radius, each reaching 0.85 of the radius from the centre
            // so it stays inside the circle.
            cairo_move_to(cr, cx - radius * 0.85, cy - radius / 2);
            cairo_line_to(cr, cx + radius * 0.85, cy - radius / 2);
            cairo_move_to(cr, cx - radius * 0.85, cy + radius / 2);
            cairo_line_to(cr, cx + radius * 0.85, cy + radius / 2);
            break;
        }
        case Kind::Return:
            // A line that comes down and turns left, ending in an arrowhead.
            cairo_move_to(cr, cx + 8, cy - 6);
            cairo_line_to(cr, cx + 8, cy + 3);
            cairo_line_to(cr, cx - 8, cy + 3);
            cairo_move_to(cr, cx - 4, cy - 1);
            cairo_line_to(cr, cx - 8, cy + 3);
            cairo_line_to(cr, cx - 4, cy + 7);
            break;
        default: break;
    }
    // One stroke draws every path built above. Kinds without a mark leave the path empty, and
    // nothing shows.
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

void paintKeyboard(PaintContext& pc, const ui::Keyboard& keyboard) {
    cairo_t* cr = pc.cr;
    const ui::Rect frame = keyboard.frame();
    // The keyboard's fill, with a half-point line along its top edge.
    fillRect(cr, frame, palette::kKeyboard);
    fillRect(cr, {frame.x(), frame.y(), frame.width(), 0.5}, palette::kSecondaryText);
    const bool pad = ui::Keyboard::isPad(keyboard.type());
    using Kind = ui::Keyboard::KeyKind;
    for (const auto& key : keyboard.keys()) {
        const ui::Rect& r = key.frame;
        // The shift key is lit while the keyboard is shifted.
        const bool shiftDown = key.kind == Kind::Shift && keyboard.isShifted();
        const bool function = key.kind == Kind::Delete || key.kind == Kind::Hide;
        // The pads' function keys lie flat on the keyboard, as on a phone.
        const ui::Color face = shiftDown         ? palette::kSelection
                               : pad && function ? palette::kKeyboard
                                                 : ui::Color::white();
        // Pad layouts have square keys; other layouts round them by 5 points.
        fillRoundedRect(cr, r, pad ? 0 : 5, face);
        // Keys without a label get a stroked mark instead of text.
        if (key.label.empty()) {
            strokeKeyMark(cr, key);
            continue;
        }
        // A word label is any key other than a character, or a character whose label differs from
        // its name. It is set at 13 points, against 19 for a single letter.
        const bool word = key.kind != Kind::Character || key.label != key.name;
        TextStyle style;
        style.font = ui::Font::systemFont(pad ? 24 : (word ? 13 : 19));
        style.color = palette::kText;
        style.alignment = ui::TextAlignment::Center;
        // The keyboard is no view of the tree: each key reads its own way.
        style.rightToLeft = text::firstStrongIsRightToLeft(key.label);
        // A label too wide for its key (a word, a wide letter on the
        // narrow keys of the Persian layout) is set smaller rather than cut.
        const double margin = word ? 2 : 0.5;
        const ui::Rect inside{r.x() + margin, r.y(), r.width() - 2 * margin, r.height()};
        // The label may shrink to 9 points for words and 12 for letters, inside margins of 2 and
        // 0.5 points.
        pc.text.draw(cr, key.label, inside, pc.text.fitted(key.label, inside, style, word ? 9 : 12));
    }
}

}  // namespace kv::render
