// Apart from the window's own file: the system window header brings the X11
// headers and their macros (None, Status, True), which nothing else should meet.
#include "platform/window/DisplayConnection.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace kv::window {

int displayConnectionOf(SDL_Window* window) {
    if (!window) return -1;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) return -1;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) return ConnectionNumber(info.info.x11.display);
#endif
    return -1;
}

}  // namespace kv::window
