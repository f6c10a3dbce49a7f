// Apart from the tests' other files: the X11 headers bring macros (None,
// Status, True) that nothing else should meet.
#include "tests/platform/window/DisplayServerPixels.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace kvtest {

namespace {

bool readFailed = false;

int noteFailure(Display*, XErrorEvent*) {
    readFailed = true;
    return 0;
}

// A channel's value under its mask, as eight bits.
uint32_t channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    int bits = 0;
    while ((mask >> (shift + bits)) & 1) ++bits;
    const uint32_t value = static_cast<uint32_t>((pixel & mask) >> shift);
    return bits >= 8 ? value >> (bits - 8) : value << (8 - bits);
}

bool x11WindowOf(SDL_Window* window, Display*& display, ::Window& xWindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xWindow = info.info.x11.window;
    return display != nullptr;
}

}  // namespace

bool keepShownWhenCovered(SDL_Window* window) {
    Display* display = nullptr;
    ::Window xWindow = 0;
    if (!x11WindowOf(window, display, xWindow)) return false;
    XSetWindowAttributes attributes;
    attributes.backing_store = WhenMapped;
    XChangeWindowAttributes(display, xWindow, CWBackingStore, &attributes);
    XSync(display, False);
    return DoesBackingStore(DefaultScreenOfDisplay(display)) != NotUseful;
}

std::optional<DisplayServerPixels> shownByDisplayServer(SDL_Window* window) {
    Display* display = nullptr;
    ::Window xWindow = 0;
    if (!x11WindowOf(window, display, xWindow)) return std::nullopt;
    // Everything SDL sent is done before the image is read, and a window that
    // cannot be read answers none instead of ending the program.
    XSync(display, False);
    readFailed = false;
    auto* const previous = XSetErrorHandler(noteFailure);
    XWindowAttributes attributes;
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, xWindow, &attributes))
        image = XGetImage(display, xWindow, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (!image || readFailed) {
        if (image) XDestroyImage(image);
        return std::nullopt;
    }
    DisplayServerPixels shown;
    shown.width = image->width;
    shown.height = image->height;
    shown.rgb.reserve(static_cast<size_t>(shown.width) * shown.height);
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            shown.rgb.push_back(channel(pixel, image->red_mask) << 16 | channel(pixel, image->green_mask) << 8 |
                                channel(pixel, image->blue_mask));
        }
    XDestroyImage(image);
    return shown;
}

}  // namespace kvtest
