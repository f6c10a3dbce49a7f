// Loaded into a program with LD_PRELOAD by the start-up benchmark: ends the
// process at once after the first frame it presents that shows something (a
// pixel of the window's middle that is not black), so the process's life is
// its start up to its first real frame. A black frame (a window shown before
// there is anything to draw) does not count. With KV_PROBE_LIBRARIES set to
// a file's path, the shared objects loaded by then are written there, one a
// line (what the process loaded before its first frame, dlopen's included).
// With KV_PROBE_CPU set to a file's path, the processor time (user and
// system, all threads) the process used up to that frame is written there,
// in seconds, stamped inside the process at the frame: what its exit and
// reaping would add is left out.
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

using Update = int (*)(SDL_Window*);
using UpdateRects = int (*)(SDL_Window*, const SDL_Rect*, int);

// Whether a frame drawn on the window's own pixels shows something: a few
// pixels down the window's middle.
bool showsSomething(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || surface->w <= 0 || surface->h <= 0 || surface->format->BytesPerPixel != 4) return true;
    for (int i = 1; i < 8; ++i) {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + (surface->h * i / 8) * surface->pitch;
        uint32_t pixel = 0;
        std::memcpy(&pixel, row + (surface->w / 2) * 4, 4);
        if ((pixel & ~surface->format->Amask) != 0) return true;
    }
    return false;
}

void writeLibraries() {
    const char* path = std::getenv("KV_PROBE_LIBRARIES");
    if (!path) return;
    FILE* out = std::fopen(path, "w");
    if (!out) return;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* file) {
            if (info->dlpi_name && *info->dlpi_name) std::fprintf(static_cast<FILE*>(file), "%s\n", info->dlpi_name);
            return 0;
        },
        out);
    std::fclose(out);
}

void writeProcessorTime() {
    const char* path = std::getenv("KV_PROBE_CPU");
    if (!path) return;
    timespec ts{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts) != 0) return;
    FILE* out = std::fopen(path, "w");
    if (!out) return;
    std::fprintf(out, "%.9f\n", static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9);
    std::fclose(out);
}

void frameShown() {
    writeProcessorTime();
    writeLibraries();
    _exit(0);
}

}  // namespace

// A frame is shown as the window's own pixels, whole or some rows of them.
extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
    static const auto real = reinterpret_cast<Update>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface"));
    const bool done = showsSomething(window);
    const int result = real ? real(window) : -1;
    if (done) frameShown();
    return result;
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static const auto real = reinterpret_cast<UpdateRects>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects"));
    const bool done = showsSomething(window);
    const int result = real ? real(window, rects, count) : -1;
    if (done) frameShown();
    return result;
}
