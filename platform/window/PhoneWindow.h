#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TouchDispatcher.h"
#include "platform/ui/View.h"

struct SDL_Window;
struct _cairo_surface;
typedef struct _cairo_surface cairo_surface_t;
struct SDL_Surface;
union SDL_Event;

namespace kv::window {

// The phone on the desktop: an SDL2 window of the screen's shape that shows
// a view tree (the key window's, unless told otherwise) and turns the mouse
// and keyboard into what a finger and the on-screen keyboard would do:
//
// - a click is a tap (on the drawn keyboard, a key press); holding the button still for the long-press time
//   (a second on the lists) is a long press, decided by the recognisers on
//   the run loop's clock; moving with the button down drags (and scrolls);
// - typed text, Backspace and Return go to the text input (by default the
//   focused text field's editing operations);
// - the wheel (or a touchpad's two fingers) scrolls the innermost scroll
//   view under the pointer that can move that way: a list moves by
//   kWheelStep points a notch, a paged view turns a page (a vertical wheel
//   with Shift held goes sideways); over a picker, an up-and-down wheel
//   turns the wheel under the pointer a row a notch;
// - minimising the window resigns active and enters the background,
//   restoring it comes back to the foreground; closing it terminates the
//   application and ends it normally.
//
// It paints on the run loop at the display's rate, and only what changed:
// each frame interval it handles the waiting input, lays the tree out where
// asked, and paints when a view is marked as needing display (or a running
// animation marked itself), then only the marked areas, straight onto the
// window's pixels, showing only the rows they cross. A change is shown on
// the turn right after the one that made it (a tap's new screen does not
// wait for a tick), unless a frame was shown less than a frame interval
// before. An unchanged window paints nothing, and after a moment with
// nothing going on it rests: a mark or input wakes it at once, and
// otherwise it looks for events a few times a second.
class PhoneWindow {
public:
    struct Options {
        std::string title = "Kelvad";
        // Window pixels per point. 0: the screen's scale, reduced until the
        // window fits the desktop.
        double zoom = 0;
        // The tree to show; none shows the key window's.
        ui::ViewPtr root;
        // Called once, right after the first frame is shown: it starts what
        // the program readies on the loop's turns after that frame (fonts,
        // data its first screens read), a part a turn, so that the screens
        // met later do not wait for it and the first frame waits for none.
        std::function<void()> afterFirstFrame;
    };

    // Where typed text goes.
    struct TextInput {
        std::function<void(const std::string& text)> insert;
        std::function<void()> deleteBackward;
        std::function<void()> returnKey;
    };

    // Opens the window. Without a display (or when SDL cannot make a window)
    // it throws Exception "DisplayUnavailable" whose reason names the fix.
    // Unless SDL_VIDEODRIVER chooses the driver, only a display a person sees
    // will do: SDL's fallback to drawing off screen counts as no display.
    static std::unique_ptr<PhoneWindow> open(Options options);
    static std::unique_ptr<PhoneWindow> open() { return open(Options{}); }
    // As open, but without a display prints the reason to standard error and
    // ends the process with status 1.
    static std::unique_ptr<PhoneWindow> openOrExit(Options options);
    static std::unique_ptr<PhoneWindow> openOrExit() { return openOrExit(Options{}); }
    // The text of that failure, with SDL's own words in it.
    static std::string noDisplayMessage(const std::string& detail);

    ~PhoneWindow();
    PhoneWindow(const PhoneWindow&) = delete;
    PhoneWindow& operator=(const PhoneWindow&) = delete;

    // Handles input and repaints on the main run loop until closed or
    // detached. The first attach shows a frame at once and then has the
    // options' fonts readied.
    void attach();
    void detach();
    bool isClosed() const { return closed_; }

    // Handles the events waiting now; answers how many there were.
    int pumpEvents();
    // One frame interval: handles the waiting input, gives the running
    // animations their tick, lays out what asked for it and, when anything
    // is marked, paints the marked areas and shows them. Answers whether a
    // frame was shown.
    bool displayTick();
    // Draws the whole tree and shows it.
    void repaint();
    // Frames shown since the window opened, and the share of the picture's
    // rows the last one painted (1 for a whole frame).
    uint64_t framesShown() const { return framesShown_; }
    double lastFrameRows() const { return lastFrameRows_; }
    // Called right after each frame is shown (benchmarks time what a frame
    // shows from it); none by default.
    void setFrameShownObserver(std::function<void()> observer) { frameShown_ = std::move(observer); }
    // Repaints and writes the window's pixels, as shown, to a PNG.
    bool screenshot(const std::string& path);
    // Writes the window's pixels to a PNG as the frames so far left them,
    // painting only what is marked: what the customer sees now.
    bool writeShown(const std::string& path);

    // By default typing goes to the focused text field's editing operations.
    void setTextInput(TextInput input) { textInput_ = std::move(input); }
    void setRoot(ui::ViewPtr root) { root_ = std::move(root); }
    // The tree shown now (none when there is no key window yet).
    ui::ViewPtr root() const;

    double zoom() const { return zoom_; }
    // The window's size in its own (mouse) coordinates.
    int width() const;
    int height() const;
    // A mouse position in window coordinates as a point of the phone screen.
    ui::Point pointAt(int x, int y) const;
    // The SDL window id, for events scripted with SDL_PushEvent.
    unsigned windowId() const;

    // Points of content a notch of the wheel moves a list.
    static constexpr double kWheelStep = 40;

private:
    PhoneWindow() = default;
    void handle(const SDL_Event& event);
    void touch(int phase, const ui::Point& point);
    // A wheel turned over `point` by `notches` (x towards the right, y away
    // from the customer, as SDL gives them).
    void wheel(const ui::Point& point, double notchesX, double notchesY);
    ui::TouchDispatcher* dispatcher();
    // Paints the marked areas (all of the picture when `whole`) and shows
    // the frame; with `capture`, writes what is shown to `path` as well.
    void paint(bool whole, bool capture, const std::string& path, bool* ok);
    // The frame timer's tick: a displayTick, then at the display's rate
    // while anything goes on, or resting.
    void tick();
    // The first tick `firstIn` seconds from now (below zero: one interval).
    void tickEvery(double interval, double firstIn = -1);
    // Back to the display's rate: something was marked or input came.
    void wake();
    bool ensureCanvas();

    SDL_Window* window_ = nullptr;
    // The window's own pixels, as SDL keeps them for the desktop.
    SDL_Surface* windowSurface_ = nullptr;
    // The picture as last shown: a paint changes only the marked areas of
    // it. Drawn on the window's pixels themselves where their layout is
    // cairo's, else a picture of our own copied onto them.
    cairo_surface_t* canvas_ = nullptr;
    bool canvasIsWindow_ = false;
    const ui::View* paintedRoot_ = nullptr;
    double zoom_ = 1;
    ui::ViewPtr root_;
    std::function<void()> afterFirstFrame_;
    std::unique_ptr<ui::TouchDispatcher> ownDispatcher_;
    ui::View* ownDispatcherRoot_ = nullptr;
    TextInput textInput_;
    bool mouseDown_ = false;
    bool minimised_ = false;
    bool closed_ = false;
    bool exposed_ = false;  // to be painted whole
    bool reshow_ = false;   // to be shown whole as it is
    RunLoop::Id timer_ = 0;
    RunLoop::Id connectionSource_ = 0;
    double interval_ = 0;
    double lastBusy_ = 0;
    int eventsLastTick_ = 0;
    uint64_t framesShown_ = 0;
    // When the last frame shown began, and when the frame timer fires next (loop clock).
    double lastFrameAt_ = -1;
    double nextTickAt_ = 0;
    bool ticking_ = false;
    double lastFrameRows_ = 0;
    std::function<void()> frameShown_;
};

}  // namespace kv::window
