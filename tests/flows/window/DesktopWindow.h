#pragma once

// Another program's top window on the X display (DISPLAY), driven from
// outside as a person and a window manager drive it: clicks and key presses
// sent to it, the close button's WM_DELETE_WINDOW, and minimising. Plain
// Xlib, kept out of the tests' own headers (its macros clash with our names).
#include <sys/types.h>

#include <memory>
#include <string>

namespace flowtest {

class DesktopWindow {
public:
    // The window of process `pid` (by its _NET_WM_PID) once it is shown, with
    // the keyboard's focus; none when it did not appear within `seconds`.
    static std::unique_ptr<DesktopWindow> ofProcess(pid_t pid, double seconds);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    int width() const;
    int height() const;
    // Whether the window's pixels, as the display shows them, hold more than
    // one colour: something has been drawn there.
    bool showsAPicture() const;

    // The pointer moved to window pixel (x, y), and the first button pressed
    // and released there.
    void click(int x, int y);
    // Each character's key pressed and released (letters and digits; "\n"
    // is the Return key).
    void type(const std::string& text);
    // What a window manager's close button sends: WM_PROTOCOLS with
    // WM_DELETE_WINDOW.
    void close();
    // What a window manager does to a window it minimises: it unmaps it.
    void minimise();

private:
    struct Impl;
    explicit DesktopWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace flowtest
