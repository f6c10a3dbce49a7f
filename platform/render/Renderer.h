#pragma once

#include <cairo.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/ImagePainter.h"
#include "platform/render/TextPainter.h"
#include "platform/ui/View.h"

namespace kv::render {

// Owns a cairo image surface.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Draws a view tree with cairo and pango. Views do not draw themselves: the
// renderer walks the tree, top-down in subview order, and paints each kind of
// view from its readable properties. Hidden views (and their subviews) and
// fully transparent ones are skipped; a view that clips, clips its subviews;
// a view's bounds origin (its scroll offset) moves its subviews.
//
// Secret text never reaches a picture: a secure text field is drawn as one
// bullet per character.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer of the main thread (snapshots and the desktop window).
    static Renderer& Current();

    // Paints `root` and its subtree into `cr`, whose user space must be in
    // points with the root's top-left corner at the origin. A window root
    // gets the phone's black backdrop and, unless hidden, the status bar.
    void draw(cairo_t* cr, const ui::View& root);

    // Limits what is drawn into `cr` from now on to `areas` (points, the
    // root's top-left corner at the origin; `sx`, `sy` device pixels a
    // point), each widened to whole device pixels, so that a draw over a
    // picture of the tree's earlier state gives, in those areas, exactly
    // what a whole draw gives. Answers the device rows the areas span
    // (first, end), for an upload of those rows only.
    static std::pair<int, int> clipToAreas(cairo_t* cr, const std::vector<ui::Rect>& areas, double sx, double sy);

    // A new surface of the root's size times `scale` pixels, the tree drawn on it.
    SurfacePtr render(const ui::View& root, double scale);
    // Renders and writes a PNG; answers false (with a warning in the log) when
    // the file cannot be written.
    bool writePNG(const ui::View& root, double scale, const std::string& path);

    // Runs `part` on a later turn of the main run loop, one of its own, ahead
    // of the fonts and images still to ready: what else the screens need
    // readied after the first frame (the calendars) takes its turn in the same
    // line, so that no turn runs two parts and a frame waits for one at most.
    void prepare(std::function<void()> part);
    // Readies the text painter for `fonts` (TextPainter::prepareFont) on
    // later turns of the main run loop: one part of one font a turn, so that
    // a tap or key waits at most for one of them. Glyphs are made for the
    // digits and punctuation of every font, which amounts and dates draw on
    // every screen, and for the letters of one script (Latin with
    // `latinLetters`, else Persian) in `lettersDrawn` alone: cairo keeps
    // every glyph made for the process, and a screen draws few of the
    // letters' many joined forms in the fonts it seldom uses.
    // Call once a frame has been drawn (its scale is the one readied for),
    // never before the first: that frame would wait for it.
    void prepareFonts(const std::vector<ui::Font>& fonts, const std::vector<ui::Font>& lettersDrawn = {},
                      bool latinLetters = false);
    // How many parts of fonts are still to be readied.
    size_t fontsToPrepare() const { return toPrepare_.size(); }
    // Readies the image painter for the bundle images `names` (found as
    // ui::Image::named finds them) the same way, one image a turn once the
    // fonts are done: each is decoded then, not by the first frame showing it.
    void prepareImages(const std::vector<std::string>& names);
    // How many images are still to be readied.
    size_t imagesToPrepare() const { return imagesToPrepare_.size(); }
    // How many parts of any kind are still to run.
    size_t partsToPrepare() const { return othersToPrepare_.size() + toPrepare_.size() + imagesToPrepare_.size(); }

    TextPainter& text() { return text_; }
    ImagePainter& images() { return images_; }

private:
    void drawView(cairo_t* cr, const ui::View& view);
    void drawContent(cairo_t* cr, const ui::View& view);
    void drawOverlay(cairo_t* cr, const ui::View& view);
    void drawStatusBar(cairo_t* cr, double width);

    void askForTurn();
    void prepareNext();

    TextPainter text_;
    ImagePainter images_;
    // Parts still to ready (others first, then fonts, then images), and
    // whether a turn is asked for the next.
    struct FontPart {
        ui::Font font;
        int part;
        bool glyphs;
    };
    std::deque<std::function<void()>> othersToPrepare_;
    std::deque<FontPart> toPrepare_;
    std::deque<std::string> imagesToPrepare_;
    bool preparing_ = false;
    // A turn asked for outlives nothing: it finds this gone and does nothing.
    std::shared_ptr<Renderer*> self_ = std::make_shared<Renderer*>(this);
    bool dimmed_ = false;
};

}  // namespace kv::render
