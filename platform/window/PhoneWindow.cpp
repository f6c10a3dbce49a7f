#include "platform/window/PhoneWindow.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Log.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/DisplayMarks.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "platform/window/DisplayConnection.h"

namespace kv::window {

namespace {

// The display's rate: input is handled this often, and a changed picture
// shown at most this often.
constexpr double kFrameInterval = 1.0 / 60;
// After this long with no input, no mark and no animation the window rests:
// it wakes at once for a mark (DisplayMarks' wake-up) or input (the display
// connection's descriptor), and looks for other events (those put straight
// into SDL's queue) only this often.
constexpr double kRestAfter = 0.25;
constexpr double kRestingInterval = 0.1;

enum Phase { Down, Move, Up };

// Whether the person who started the program chose SDL's video driver
// (SDL_VIDEODRIVER, in the environment or as a hint): then whatever it is
// serves, a display no one sees included (tests and scripted runs ask for one).
bool driverChosen() {
    const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return chosen && *chosen;
}

// The drivers SDL falls back to when no display server answers: they draw
// where no person sees it, and the program would run on with no window.
bool showsNoOne(const char* driver) {
    if (!driver) return true;
    for (const char* name : {"offscreen", "dummy", "evdev"}) {
        if (SDL_strcasecmp(driver, name) == 0) return true;
    }
    return false;
}

// Why no display served, from what the environment names (SDL's own error
// says nothing useful after its fallback).
std::string noDisplayAnswered() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string named;
    if (x11 && *x11) named = std::string("DISPLAY \"") + x11 + "\"";
    if (wayland && *wayland)
        named += (named.empty() ? "" : " or ") + std::string("WAYLAND_DISPLAY \"") + wayland + "\"";
    if (named.empty()) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return "no display answers at " + named;
}

// SDL's video stays up, once started on a display, for the rest of the
// process: closing it unloads the display libraries it opened, and windows
// come and go. A start that found only a driver that shows no one is undone,
// so that a later open asks the displays again; `failure` then says why.
bool startSdl(std::string& failure) {
    static bool started = false;
    if (started) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        failure = SDL_GetError();
        return false;
    }
    if (!driverChosen() && showsNoOne(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        failure = noDisplayAnswered();
        return false;
    }
    started = true;
    return true;
}

[[noreturn]] void failNoDisplay(const std::string& detail) {
    throw Exception("DisplayUnavailable", PhoneWindow::noDisplayMessage(detail));
}

}  // namespace

std::string PhoneWindow::noDisplayMessage(const std::string& detail) {
    return "No display to open the phone window on (" + (detail.empty() ? std::string("no video device") : detail) +
           "). Run it on a desktop session with a display (DISPLAY or WAYLAND_DISPLAY set), or under a "
           "virtual display: xvfb-run -a <program>";
}

std::unique_ptr<PhoneWindow> PhoneWindow::open(Options options) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Every pixel is drawn by cairo straight into the window's own surface,
    // and SDL only shows the rows that changed. A texture-backed window
    // surface would load a whole GL stack at start, a software one on a
    // machine without a GPU, for no gain in looks.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (std::string failure; !startSdl(failure)) failNoDisplay(failure);

    std::unique_ptr<PhoneWindow> w(new PhoneWindow);
    w->root_ = std::move(options.root);
    w->afterFirstFrame_ = std::move(options.afterFirstFrame);
    const ui::Rect screen = ui::Screen::Current().bounds();
    double zoom = options.zoom;
    if (zoom <= 0) {
        zoom = ui::Screen::Current().scale();
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
            zoom = std::min({zoom, usable.w * 0.95 / screen.width(), usable.h * 0.95 / screen.height()});
        zoom = std::max(zoom, 0.25);
    }
    w->zoom_ = zoom;
    const int width = static_cast<int>(std::lround(screen.width() * zoom));
    const int height = static_cast<int>(std::lround(screen.height() * zoom));
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        std::string error = SDL_GetError();
        w.reset();
        failNoDisplay(error);
    }
    if (!SDL_GetWindowSurface(w->window_)) {
        std::string error = SDL_GetError();
        w.reset();
        failNoDisplay(error);
    }
    // Typing goes to the field being edited, as the on-screen keyboard's keys do.
    w->textInput_.insert = [](const std::string& text) {
        if (auto field = ui::Keyboard::Current().focusedField()) field->insertText(text);
    };
    w->textInput_.deleteBackward = [] {
        if (auto field = ui::Keyboard::Current().focusedField()) field->deleteBackward();
    };
    w->textInput_.returnKey = [] {
        if (auto field = ui::Keyboard::Current().focusedField()) field->returnKey();
    };
    SDL_StartTextInput();
    return w;
}

std::unique_ptr<PhoneWindow> PhoneWindow::openOrExit(Options options) {
    try {
        return open(std::move(options));
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.reason().c_str());
        std::fflush(stderr);
        std::exit(1);
    }
}

PhoneWindow::~PhoneWindow() {
    detach();
    // No tree is shown any more: marks count in every tree again, as before the window.
    ui::DisplayMarks::Current().setShownRoot(nullptr);
    if (canvas_) cairo_surface_destroy(canvas_);
    if (window_) SDL_DestroyWindow(window_);
}

ui::ViewPtr PhoneWindow::root() const {
    if (root_) return root_;
    return ui::Window::keyWindow();
}

int PhoneWindow::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int PhoneWindow::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

unsigned PhoneWindow::windowId() const { return SDL_GetWindowID(window_); }

ui::Point PhoneWindow::pointAt(int x, int y) const {
    const ui::Rect screen = ui::Screen::Current().bounds();
    const double sx = width() > 0 ? screen.width() / width() : 1 / zoom_;
    const double sy = height() > 0 ? screen.height() / height() : 1 / zoom_;
    return {x * sx, y * sy};
}

void PhoneWindow::attach() {
    if (timer_ || closed_) return;
    repaint();
    // Never before the first frame, which would wait for them.
    if (afterFirstFrame_) std::exchange(afterFirstFrame_, nullptr)();
    ui::DisplayMarks::Current().setWakeUp([this] { wake(); });
    const int connection = displayConnectionOf(window_);
    if (connection >= 0) {
        connectionSource_ = RunLoop::Current().addSource(connection, RunLoop::Readable, [this](int, int) {
            // Input is taken in as it comes; what it changes is painted on the turn after.
            if (pumpEvents() > 0 && !closed_) wake();
        });
    }
    lastBusy_ = RunLoop::Current().now();
    tickEvery(kFrameInterval);
}

void PhoneWindow::tickEvery(double interval, double firstIn) {
    auto& loop = RunLoop::Current();
    if (timer_) loop.cancelTimer(timer_);
    interval_ = interval;
    if (firstIn < 0) firstIn = interval;
    nextTickAt_ = loop.now() + firstIn;
    timer_ = loop.scheduleTimer(
        firstIn,
        [this] {
            nextTickAt_ = RunLoop::Current().now() + interval_;
            tick();
        },
        interval);
}

void PhoneWindow::wake() {
    const double now = RunLoop::Current().now();
    lastBusy_ = now;
    // A tick under way paints what it marks itself, or leaves it to the next.
    if (!timer_ || ticking_) return;
    // What a turn changed is shown on the turn right after it, unless a
    // frame was shown less than a frame interval ago: then a frame interval
    // after that one. The display's rate goes on from there.
    const double at = std::max(now, lastFrameAt_ + kFrameInterval);
    if (interval_ != kFrameInterval || nextTickAt_ > at + 0.001) tickEvery(kFrameInterval, at - now);
}

void PhoneWindow::tick() {
    ticking_ = true;
    const bool painted = displayTick();
    ticking_ = false;
    if (closed_ || !timer_) return;
    auto& marks = ui::DisplayMarks::Current();
    const double now = RunLoop::Current().now();
    if (painted || eventsLastTick_ > 0 || mouseDown_ || marks.runningAnimations() > 0 || marks.isPending() ||
        marks.isLayoutRequested())
        lastBusy_ = now;
    const bool resting = now - lastBusy_ >= kRestAfter;
    if (resting && interval_ == kFrameInterval) tickEvery(kRestingInterval);
    else if (!resting && interval_ != kFrameInterval) tickEvery(kFrameInterval);
}

bool PhoneWindow::displayTick() {
    eventsLastTick_ = pumpEvents();
    if (closed_) return false;
    auto& marks = ui::DisplayMarks::Current();
    ui::ViewPtr tree = root();
    marks.setShownRoot(tree.get());
    marks.tickAnimations();
    if (tree && (marks.isLayoutRequested() || marks.isPending())) {
        // What a layout asks for during this one is laid out on the next frame.
        marks.layoutDone();
        tree->layoutIfNeeded();
    }
    // Another tree than the one last painted (a new key window) is painted whole.
    const bool whole = exposed_ || tree.get() != paintedRoot_;
    if (!whole && !marks.isPending() && !reshow_) return false;
    bool ok = false;
    paint(whole, false, "", &ok);
    return ok;
}

void PhoneWindow::detach() {
    if (timer_) RunLoop::Current().cancelTimer(timer_);
    timer_ = 0;
    if (connectionSource_) RunLoop::Current().removeSource(connectionSource_);
    connectionSource_ = 0;
    ui::DisplayMarks::Current().setWakeUp(nullptr);
}

int PhoneWindow::pumpEvents() {
    int count = 0;
    SDL_Event event;
    while (!closed_ && SDL_PollEvent(&event)) {
        ++count;
        handle(event);
    }
    return count;
}

ui::TouchDispatcher* PhoneWindow::dispatcher() {
    ui::ViewPtr tree = root();
    if (!tree) return nullptr;
    if (auto* window = dynamic_cast<ui::Window*>(tree.get())) return &window->touches();
    if (ownDispatcherRoot_ != tree.get()) {
        ownDispatcher_ = std::make_unique<ui::TouchDispatcher>(tree.get());
        ownDispatcherRoot_ = tree.get();
    }
    return ownDispatcher_.get();
}

void PhoneWindow::touch(int phase, const ui::Point& point) {
    ui::TouchDispatcher* touches = dispatcher();
    if (!touches) return;
    switch (phase) {
        case Down: touches->touchDown(point); break;
        case Move: touches->touchMove(point); break;
        case Up: touches->touchUp(point); break;
    }
}

void PhoneWindow::wheel(const ui::Point& point, double notchesX, double notchesY) {
    // A finger on the glass holds the content still.
    if (mouseDown_) return;
    ui::ViewPtr tree = root();
    if (!tree || ui::Keyboard::Current().covers(*tree, point)) return;
    // Up the wheel is the content down: the offset goes back.
    const ui::Point delta{notchesX * kWheelStep, -notchesY * kWheelStep};
    // What is under the pointer, as a finger would find it (an alert takes
    // it all: nothing behind it scrolls).
    // A picker's wheel turns a row a notch, up and down only.
    const double rows = std::abs(notchesY) > std::abs(notchesX) ? -notchesY : 0;
    for (ui::ViewPtr v = tree->hitTest(tree->convertPointFromView(point, nullptr)); v; v = v->superview()) {
        if (auto scroller = std::dynamic_pointer_cast<ui::ScrollView>(v); scroller && scroller->scrollByWheel(delta))
            return;
        if (auto picker = std::dynamic_pointer_cast<ui::PickerView>(v);
            picker && picker->turnByWheel(picker->convertPointFromView(point, nullptr), rows))
            return;
        if (v == tree) return;
    }
}

void PhoneWindow::handle(const SDL_Event& event) {
    auto& app = ui::Application::Current();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
            mouseDown_ = true;
            touch(Down, pointAt(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_) touch(Move, pointAt(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            touch(Up, pointAt(event.button.x, event.button.y));
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            double x = event.wheel.preciseX, y = event.wheel.preciseY;
            // Shift turns a mouse's only wheel sideways, as desktop programs do.
            if (x == 0 && (SDL_GetModState() & KMOD_SHIFT)) {
                x = -y;
                y = 0;
            }
            wheel(pointAt(event.wheel.mouseX, event.wheel.mouseY), x, y);
            break;
        }
        case SDL_TEXTINPUT:
            if (textInput_.insert) textInput_.insert(event.text.text);
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_BACKSPACE) {
                if (textInput_.deleteBackward) textInput_.deleteBackward();
            } else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
                if (textInput_.returnKey) textInput_.returnKey();
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (minimised_) break;
                    minimised_ = true;
                    app.resignActive();
                    app.enterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (!minimised_) break;
                    minimised_ = false;
                    app.enterForeground();
                    app.becomeActive();
                    break;
                case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
                case SDL_WINDOWEVENT_EXPOSED:
                    // What the desktop shows of the window may be gone: the
                    // picture, which the window's pixels still hold, is shown
                    // whole again.
                    reshow_ = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // New pixels: all of the picture is painted again.
                    exposed_ = true;
                    break;
                default: break;
            }
            break;
        case SDL_QUIT: closed_ = true; break;
        default: break;
    }
    if (closed_) {
        detach();
        if (mouseDown_) {
            if (auto* touches = dispatcher()) touches->touchCancel();
            mouseDown_ = false;
        }
        app.terminate();
        app.exitNormally();
    }
}

void PhoneWindow::repaint() {
    bool ok = false;
    paint(true, false, "", &ok);
}

bool PhoneWindow::screenshot(const std::string& path) {
    bool ok = false;
    paint(true, true, path, &ok);
    return ok;
}

bool PhoneWindow::writeShown(const std::string& path) {
    bool ok = false;
    paint(false, true, path, &ok);
    return ok;
}

bool PhoneWindow::ensureCanvas() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) {
        logWarning(std::string("window: no surface to draw on: ") + SDL_GetError());
        return false;
    }
    // SDL makes the surface again when the window's size changes: the same
    // one is the same pixels, of the same shape.
    if (canvas_ && surface == windowSurface_ && surface->w == cairo_image_surface_get_width(canvas_) &&
        surface->h == cairo_image_surface_get_height(canvas_) &&
        (!canvasIsWindow_ || (surface->pixels == cairo_image_surface_get_data(canvas_) &&
                              surface->pitch == cairo_image_surface_get_stride(canvas_))))
        return true;
    // A new surface (the first, or after the window's size changed) holds nothing yet.
    if (canvas_) cairo_surface_destroy(canvas_);
    canvas_ = nullptr;
    paintedRoot_ = nullptr;
    windowSurface_ = surface;
    const uint32_t format = surface->format->format;
    // A desktop of 24 or 32 bits gives four bytes a pixel in the order cairo
    // draws them: cairo draws on the window's own pixels. Any other gets a
    // picture of its own, whose changed rows SDL converts onto the window.
    canvasIsWindow_ = (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) &&
                      surface->pitch % 4 == 0 && !SDL_MUSTLOCK(surface);
    if (canvasIsWindow_) {
        canvas_ = cairo_image_surface_create_for_data(static_cast<unsigned char*>(surface->pixels), CAIRO_FORMAT_RGB24,
                                                      surface->w, surface->h, surface->pitch);
    } else {
        canvas_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, surface->w, surface->h);
    }
    if (cairo_surface_status(canvas_) != CAIRO_STATUS_SUCCESS) {
        logWarning("window: cannot draw on the window's surface");
        cairo_surface_destroy(canvas_);
        canvas_ = nullptr;
        return false;
    }
    return true;
}

void PhoneWindow::paint(bool whole, bool capture, const std::string& path, bool* ok) {
    auto& marks = ui::DisplayMarks::Current();
    // Frames are a frame interval apart from start to start.
    const double startedAt = RunLoop::Current().now();
    if (!ensureCanvas()) return;
    const int pw = cairo_image_surface_get_width(canvas_), ph = cairo_image_surface_get_height(canvas_);
    if (pw <= 0 || ph <= 0) return;
    ui::ViewPtr tree = root();
    marks.setShownRoot(tree.get());
    if (tree && marks.isLayoutRequested()) {
        marks.layoutDone();
        tree->layoutIfNeeded();
    }
    whole = whole || exposed_ || marks.isAll() || tree.get() != paintedRoot_;
    exposed_ = false;
    const ui::Rect screen = ui::Screen::Current().bounds();
    const double sx = pw / screen.width(), sy = ph / screen.height();
    // The rows of the picture this frame changes.
    int firstRow = 0, endRow = ph;
    cairo_t* cr = cairo_create(canvas_);
    if (!whole) {
        const auto band = render::Renderer::clipToAreas(cr, marks.areas(), sx, sy);
        firstRow = std::clamp(band.first, 0, ph);
        endRow = std::clamp(band.second, firstRow, ph);
    }
    if (endRow > firstRow) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_scale(cr, sx, sy);
        if (tree) {
            if (!tree->isKindOf<ui::Window>()) {
                cairo_set_source_rgb(cr, 1, 1, 1);
                cairo_paint(cr);
            }
            render::Renderer::Current().draw(cr, *tree);
        }
    }
    cairo_destroy(cr);
    cairo_surface_flush(canvas_);
    marks.clear();
    paintedRoot_ = tree.get();
    lastFrameRows_ = static_cast<double>(endRow - firstRow) / ph;
    // Only the rows that changed go to the display.
    const SDL_Rect rows{0, firstRow, pw, endRow - firstRow};
    if (endRow > firstRow && !canvasIsWindow_) {
        SDL_Surface* own =
            SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(canvas_), pw, ph, 32,
                                               cairo_image_surface_get_stride(canvas_), SDL_PIXELFORMAT_RGB888);
        SDL_Rect to = rows;
        if (!own || SDL_BlitSurface(own, &rows, windowSurface_, &to) != 0)
            logWarning(std::string("window: cannot copy the picture to the window: ") + SDL_GetError());
        if (own) SDL_FreeSurface(own);
    }
    if (capture) {
        // What the window shows: the picture it was given.
        *ok = cairo_surface_write_to_png(canvas_, path.c_str()) == CAIRO_STATUS_SUCCESS;
        if (!*ok) logWarning("window: cannot write " + path);
    } else {
        *ok = true;
    }
    const bool showWhole = whole || reshow_;
    reshow_ = false;
    if (endRow > firstRow || showWhole) {
        const int shown =
            showWhole ? SDL_UpdateWindowSurface(window_) : SDL_UpdateWindowSurfaceRects(window_, &rows, 1);
        if (shown != 0) logWarning(std::string("window: cannot show the frame: ") + SDL_GetError());
    }
    lastFrameAt_ = startedAt;
    ++framesShown_;
    if (frameShown_) frameShown_();
}

}  // namespace kv::window
