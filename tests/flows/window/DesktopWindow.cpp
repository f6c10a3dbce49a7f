/*
 * Finds another process's top-level X window by walking the window tree from the root for a
 * matching _NET_WM_PID, waits until that window is viewable, gives it the input focus, and then
 * drives it with synthetic events sent through XSendEvent. Impl owns the one Display connection,
 * closed when Impl goes, and the window found; every public method reads attributes or sends
 * events through that pair. Only ofProcess builds the object, so it must succeed before any other
 * call. Each send is flushed so the event leaves at once rather than waiting in Xlib's buffer.
 */
#include "tests/flows/window/DesktopWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <set>
#include <thread>

namespace flowtest {

namespace {

using Clock = std::chrono::steady_clock;

// The window, among `parent` and everything below it, whose _NET_WM_PID is `pid`.
::Window findByPid(Display* display, ::Window parent, Atom pidAtom, pid_t pid) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // One item of length 1 (in 32-bit units) of type CARDINAL is asked for; Xlib hands back
    // format-32 data as an array of long, which is why the bytes are read as unsigned long below.
    if (XGetWindowProperty(display, parent, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
            Success &&
        data) {
        // A window whose property has the wrong type, format or count is not a match, but its
        // children are still searched.
        const bool ours = type == XA_CARDINAL && format == 32 && items == 1 &&
                          static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
        XFree(data);
        if (ours) return parent;
    }
    ::Window root = 0, above = 0, *children = nullptr;
    unsigned int count = 0;
    // A failed query, for example on a window destroyed during the walk, ends this branch with no
    // match.
    if (!XQueryTree(display, parent, &root, &above, &children, &count)) return 0;
    ::Window found = 0;
    // Depth-first in the order XQueryTree lists the children; the loop stops at the first match,
    // so only one window is ever returned.
    for (unsigned int i = 0; i < count && !found; ++i) found = findByPid(display, children[i], pidAtom, pid);
    if (children) XFree(children);
    return found;
}

}  // namespace

struct DesktopWindow::Impl {
    Display* display = nullptr;
    ::Window window = 0;

    ~Impl() {
        if (display) XCloseDisplay(display);
    }
    XWindowAttributes attributes() const {
        XWindowAttributes a{};
        // The status is not checked; on failure the zero-filled struct comes back, so width and
        // height read 0 and map_state reads IsUnmapped (0).
        XGetWindowAttributes(display, window, &a);
        return a;
    }
    // Sent straight to the program, as the server would deliver it.
    void send(XEvent& event, long mask) {
        // With propagate True, an event the window does not select goes on up to its ancestors as
        // the server would route it.
        XSendEvent(display, window, True, mask, &event);
        XFlush(display);
    }
    // A pointer or key event at window pixel (x, y), as the server fills it in.
    template <typename Event>
    Event at(int type, int x, int y, unsigned state) const {
        Event e{};
        e.type = type;
        // The server sets send_event on every event it delivers for XSendEvent; it is set here so
        // the struct matches what the program receives.
        e.send_event = True;
        e.display = display;
        e.window = window;
        e.root = DefaultRootWindow(display);
        e.subwindow = None;
        e.time = CurrentTime;
        e.x = e.x_root = x;
        e.y = e.y_root = y;
        e.state = state;
        e.same_screen = True;
        return e;
    }
};

DesktopWindow::DesktopWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
DesktopWindow::~DesktopWindow() = default;

std::unique_ptr<DesktopWindow> DesktopWindow::ofProcess(pid_t pid, double seconds) {
    auto impl = std::make_unique<Impl>();
    impl->display = XOpenDisplay(nullptr);
    // With no display to connect to, the call gives up at once instead of polling.
    if (!impl->display) return nullptr;
    const Atom pidAtom = XInternAtom(impl->display, "_NET_WM_PID", False);
    // Polling runs every 50 ms until this deadline; a search that finds nothing in time returns
    // nullptr and Impl's destructor closes the connection.
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        // Once found, the same window is kept and later passes only wait for it to be mapped.
        if (!impl->window) impl->window = findByPid(impl->display, DefaultRootWindow(impl->display), pidAtom, pid);
        if (impl->window && impl->attributes().map_state == IsViewable) {
            // As a window manager gives a new window the keyboard: typing
            // goes to it from here on.
            XSetInputFocus(impl->display, impl->window, RevertToParent, CurrentTime);
            // XSync makes the focus change take effect before the caller starts sending keys.
            XSync(impl->display, False);
            // The constructor is private, so make_unique cannot reach it.
            return std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(impl)));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return nullptr;
}

int DesktopWindow::width() const { return impl_->attributes().width; }
int DesktopWindow::height() const { return impl_->attributes().height; }

bool DesktopWindow::showsAPicture() const {
    const auto a = impl_->attributes();
    // A zero-size or unshown window has no pixels to read.
    if (a.map_state != IsViewable || a.width <= 0 || a.height <= 0) return false;
    XImage* image = XGetImage(impl_->display, impl_->window, 0, 0, static_cast<unsigned>(a.width),
                              static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (!image) return false;
    std::set<unsigned long> colours;
    // Samples a grid every 7 pixels and stops at the second distinct value; a 100 x 50 window
    // gives x = 0, 7, …, 98 and y = 0, 7, …, 49, at most 15 x 8 = 120 samples.
    for (int y = 0; y < a.height && colours.size() < 2; y += 7) {
        for (int x = 0; x < a.width && colours.size() < 2; x += 7) colours.insert(XGetPixel(image, x, y));
    }
    XDestroyImage(image);
    return colours.size() > 1;
}

void DesktopWindow::click(int x, int y) {
    XEvent e{};
    // The motion first puts the pointer where the press lands, as a real pointer would.
    e.xmotion = impl_->at<XMotionEvent>(MotionNotify, x, y, 0);
    e.xmotion.is_hint = NotifyNormal;
    impl_->send(e, PointerMotionMask);
    // The union is cleared between events so no field of the previous one carries over.
    e = XEvent{};
    e.xbutton = impl_->at<XButtonEvent>(ButtonPress, x, y, 0);
    e.xbutton.button = Button1;
    impl_->send(e, ButtonPressMask);
    e = XEvent{};
    // The release carries Button1Mask because state reports the buttons held just before the
    // event, and the button is still down then.
    e.xbutton = impl_->at<XButtonEvent>(ButtonRelease, x, y, Button1Mask);
    e.xbutton.button = Button1;
    impl_->send(e, ButtonReleaseMask);
}

void DesktopWindow::type(const std::string& text) {
    for (char c : text) {
        // Apart from newline, each byte is used as its own keysym, which is the X convention for
        // Latin-1 characters.
        const KeySym symbol = c == '\n' ? XK_Return : static_cast<KeySym>(static_cast<unsigned char>(c));
        const KeyCode code = XKeysymToKeycode(impl_->display, symbol);
        // Characters with no key in the current keyboard map are skipped without notice.
        if (!code) continue;
        for (int type : {KeyPress, KeyRelease}) {
            XEvent e{};
            e.xkey = impl_->at<XKeyEvent>(type, 1, 1, 0);
            e.xkey.keycode = code;
            impl_->send(e, type == KeyPress ? KeyPressMask : KeyReleaseMask);
        }
    }
}

void DesktopWindow::close() {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = impl_->window;
    e.xclient.message_type = XInternAtom(impl_->display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(impl_->display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // A window manager sends it to the client with no event mask: it reaches
    // the program that made the window.
    XSendEvent(impl_->display, impl_->window, False, NoEventMask, &e);
    XFlush(impl_->display);
}

void DesktopWindow::minimise() {
    // After unmapping, map_state is no longer IsViewable, so showsAPicture reports false.
    XUnmapWindow(impl_->display, impl_->window);
    XFlush(impl_->display);
}

}  // namespace flowtest
