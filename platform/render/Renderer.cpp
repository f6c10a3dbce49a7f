#include "platform/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/ControlPainters.h"
#include "platform/render/Drawing.h"
#include "platform/render/InputPainters.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ButtonPanel.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace kv::render {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

namespace {

// The dimming behind alerts and action sheets.
const ui::Color kDim{0, 0, 0, 0.45};

// Views whose background is drawn with rounded corners: alerts, the buttons
// of alerts and action sheets, and the progress overlay's box.
double cornerRadius(const ui::View& view) {
    if (view.isKindOf<ui::AlertView>()) return 10;
    ui::View* parent = view.superview().get();
    if (!parent) return 0;
    if (view.isKindOf<ui::Button>() && parent->isKindOf<ui::ButtonPanel>()) return 6;
    if (auto* overlay = dynamic_cast<ui::ProgressOverlay*>(parent); overlay && overlay->box().get() == &view) return 10;
    return 0;
}

using Painter = void (*)(PaintContext&, const ui::View&);

// A painter of one class, called with any view of its paint kind.
template <class V, void (*paint)(PaintContext&, const V&)>
void painterOf(PaintContext& pc, const ui::View& view) {
    paint(pc, static_cast<const V&>(view));
}

// What the renderer does for each kind of view: the content painted under the
// subviews, the overlay painted over them, and whether nothing of the view
// ever shows outside its frame (a picker's wheels, a page).
struct KindPainters {
    Painter content = nullptr;
    Painter overlay = nullptr;
    bool clips = false;
};

constexpr auto kPainters = [] {
    std::array<KindPainters, ui::kPaintKindCount> table{};
    auto at = [&table](ui::PaintKind kind) -> KindPainters& { return table[static_cast<size_t>(kind)]; };
    using K = ui::PaintKind;
    at(K::Label).content = painterOf<ui::Label, paintLabel>;
    at(K::Button).content = painterOf<ui::Button, paintButton>;
    at(K::ImageView).content = painterOf<ui::ImageView, paintImageView>;
    at(K::ActivityIndicator).content = painterOf<ui::ActivityIndicatorView, paintActivityIndicator>;
    at(K::TextField).content = painterOf<ui::TextField, paintTextField>;
    at(K::SegmentedControl).content = painterOf<ui::SegmentedControl, paintSegmentedControl>;
    at(K::PageControl).content = painterOf<ui::PageControl, paintPageControl>;
    at(K::WebView) = {painterOf<ui::WebView, paintWebView>, nullptr, true};
    at(K::TableViewCell) = {painterOf<ui::TableViewCell, paintTableViewCell>,
                            painterOf<ui::TableViewCell, overlayTableViewCell>};
    at(K::PickerView) = {painterOf<ui::PickerView, paintPickerView>, painterOf<ui::PickerView, overlayPickerView>,
                         true};
    at(K::ScrollView).overlay = painterOf<ui::ScrollView, overlayScrollView>;
    return table;
}();

const KindPainters& paintersOf(const ui::View& view) { return kPainters[static_cast<size_t>(view.paintKind())]; }

}  // namespace

Renderer& Renderer::Current() {
    static Renderer* renderer = new Renderer;  // lives as long as the process
    return *renderer;
}

void Renderer::draw(cairo_t* cr, const ui::View& root) {
    text_.prepare(cr);
    dimmed_ = false;
    const ui::Size size = root.frame().size;
    cairo_save(cr);
    const bool isWindow = root.isKindOf<ui::Window>();
    if (isWindow) {
        fillRect(cr, {0, 0, size.width, size.height}, ui::Color::black());
    }
    // The root is drawn at the origin whatever its frame says.
    cairo_translate(cr, -root.frame().x(), -root.frame().y());
    drawView(cr, root);
    cairo_restore(cr);
    if (isWindow) {
        // The keyboard rises over the window whose field is being edited.
        auto& keyboard = ui::Keyboard::Current();
        if (keyboard.isVisible()) {
            auto field = keyboard.focusedField();
            if (field && field->window().get() == &root) {
                PaintContext pc{cr, text_, images_};
                paintKeyboard(pc, keyboard);
            }
        }
        if (!ui::Application::Current().isStatusBarHidden()) drawStatusBar(cr, size.width);
    }
}

void Renderer::drawView(cairo_t* cr, const ui::View& view) {
    if (view.isHidden() || view.alpha() <= 0.001) return;
    const ui::Rect frame = view.frame();
    cairo_save(cr);
    if (!dimmed_ && view.isKindOf<ui::ButtonPanel>()) {
        // One dim layer over everything below the first alert or sheet, in
        // what this draw paints only: a partial draw over the picture shown
        // leaves the rest as the draw that painted it dimmed it already.
        dimmed_ = true;
        cairo_save(cr);
        cairo_identity_matrix(cr);
        setColor(cr, kDim);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_translate(cr, frame.x(), frame.y());
    const bool clips = view.clipsToBounds() || paintersOf(view).clips;
    if (clips || view.subviews().empty()) {
        // Nothing of this view can show outside its frame: skip it when the
        // frame is outside what is left to draw (rows scrolled away).
        double x1, y1, x2, y2;
        cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
        if (x2 <= 0 || y2 <= 0 || x1 >= frame.width() || y1 >= frame.height()) {
            cairo_restore(cr);
            return;
        }
    }
    if (clips) {
        cairo_rectangle(cr, 0, 0, frame.width(), frame.height());
        cairo_clip(cr);
    }
    const bool translucent = view.alpha() < 0.999;
    if (translucent) cairo_push_group(cr);

    if (double radius = cornerRadius(view); radius > 0)
        fillRoundedRect(cr, {0, 0, frame.width(), frame.height()}, radius, view.backgroundColor());
    else fillRect(cr, {0, 0, frame.width(), frame.height()}, view.backgroundColor());
    drawContent(cr, view);

    const ui::Point origin = view.boundsOrigin();
    if (!view.subviews().empty()) {
        cairo_save(cr);
        cairo_translate(cr, -origin.x, -origin.y);
        for (const auto& sub : view.subviews()) drawView(cr, *sub);
        cairo_restore(cr);
    }
    drawOverlay(cr, view);

    if (translucent) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, view.alpha());
    }
    cairo_restore(cr);
}

void Renderer::drawContent(cairo_t* cr, const ui::View& view) {
    if (const Painter paint = paintersOf(view).content) {
        PaintContext pc{cr, text_, images_};
        paint(pc, view);
    }
}

void Renderer::drawOverlay(cairo_t* cr, const ui::View& view) {
    if (const Painter paint = paintersOf(view).overlay) {
        PaintContext pc{cr, text_, images_};
        paint(pc, view);
    }
}

void Renderer::drawStatusBar(cairo_t* cr, double width) {
    const double h = ui::Screen::kStatusBarHeight;
    fillRect(cr, {0, 0, width, h}, ui::Color::black());
    // Signal bars on the left, a battery on the right: enough to read as a phone.
    cairo_save(cr);
    setColor(cr, ui::Color::white());
    for (int i = 0; i < 4; ++i) {
        double bar = 3 + i * 2.5;
        cairo_rectangle(cr, 6 + i * 4.5, h - 5 - bar, 3, bar);
    }
    cairo_fill(cr);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, width - 31.5, 6.5, 22, 9);
    cairo_stroke(cr);
    cairo_rectangle(cr, width - 9, 9, 2, 4);
    cairo_rectangle(cr, width - 30, 8, 17, 6);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Renderer::prepareFonts(const std::vector<ui::Font>& fonts, const std::vector<ui::Font>& lettersDrawn,
                            bool latinLetters) {
    using Sample = TextPainter::Sample;
    const Sample letters = latinLetters ? Sample::LatinLetters : Sample::PersianLetters;
    for (const ui::Font& font : fonts) {
        const bool drawn = std::find(lettersDrawn.begin(), lettersDrawn.end(), font) != lettersDrawn.end();
        for (int part = 0; part < TextPainter::preparationParts(); ++part) {
            const Sample sample = TextPainter::sampleOf(part);
            toPrepare_.push_back({font, part, sample == Sample::Digits || (drawn && sample == letters)});
        }
    }
    if (!preparing_) askForTurn();
}

void Renderer::prepare(std::function<void()> part) {
    if (!part) return;
    othersToPrepare_.push_back(std::move(part));
    if (!preparing_) askForTurn();
}

void Renderer::prepareImages(const std::vector<std::string>& names) {
    imagesToPrepare_.insert(imagesToPrepare_.end(), names.begin(), names.end());
    if (!preparing_) askForTurn();
}

void Renderer::askForTurn() {
    preparing_ = partsToPrepare() > 0;
    if (!preparing_) return;
    RunLoop::Current().post([self = std::weak_ptr<Renderer*>(self_)] {
        if (auto renderer = self.lock()) (*renderer)->prepareNext();
    });
}

void Renderer::prepareNext() {
    if (!othersToPrepare_.empty()) {
        const auto part = std::move(othersToPrepare_.front());
        othersToPrepare_.pop_front();
        part();
    } else if (!toPrepare_.empty()) {
        const FontPart next = toPrepare_.front();
        toPrepare_.pop_front();
        text_.prepareFont(next.font, next.part, next.glyphs);
    } else if (!imagesToPrepare_.empty()) {
        const std::string name = std::move(imagesToPrepare_.front());
        imagesToPrepare_.pop_front();
        if (const auto image = ui::Image::named(name)) images_.surfaceForPath(image->path());
    }
    // The next on a later turn: input, answers and timers that came
    // meanwhile are handled in between.
    askForTurn();
}

std::pair<int, int> Renderer::clipToAreas(cairo_t* cr, const std::vector<ui::Rect>& areas, double sx, double sy) {
    int first = 0, end = 0;
    bool any = false;
    cairo_new_path(cr);
    for (const ui::Rect& area : areas) {
        // A stroke on a view's edge and the antialiased pixel at a fractional
        // edge reach a little out of the area: a point more each side.
        const int x0 = static_cast<int>(std::floor((area.minX() - 1) * sx));
        const int y0 = static_cast<int>(std::floor((area.minY() - 1) * sy));
        const int x1 = static_cast<int>(std::ceil((area.maxX() + 1) * sx));
        const int y1 = static_cast<int>(std::ceil((area.maxY() + 1) * sy));
        if (x1 <= x0 || y1 <= y0) continue;
        // In device space: whole pixels, whatever the matrix.
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        cairo_restore(cr);
        first = any ? std::min(first, y0) : y0;
        end = any ? std::max(end, y1) : y1;
        any = true;
    }
    if (!any) cairo_rectangle(cr, 0, 0, 0, 0);
    cairo_clip(cr);
    return {first, end};
}

SurfacePtr Renderer::render(const ui::View& root, double scale) {
    if (scale <= 0) scale = 1;
    const int w = std::max(1, static_cast<int>(std::lround(root.frame().width() * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(root.frame().height() * scale)));
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    cairo_t* cr = cairo_create(surface.get());
    cairo_scale(cr, scale, scale);
    draw(cr, root);
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    return surface;
}

bool Renderer::writePNG(const ui::View& root, double scale, const std::string& path) {
    SurfacePtr surface = render(root, scale);
    auto slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0) files::createDirectories(path.substr(0, slash));
    cairo_status_t status = cairo_surface_write_to_png(surface.get(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        logWarning("cannot write " + path + ": " + cairo_status_to_string(status));
        return false;
    }
    return true;
}

}  // namespace kv::render
