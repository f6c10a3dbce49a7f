// The yardstick for the program's start: the least an SDL program does to
// present one frame in a window of the phone's size, making the choices the
// program's window makes: no accelerated framebuffer (no GL stack is
// loaded), the frame drawn on the window's own pixels and shown. Timed, like
// the program, up to its first presented frame
// (bench/programs/first_frame_probe.cpp).
#include <SDL.h>

#include <cstdlib>

int main() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("first frame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 1136,
                                          SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return 1;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
    SDL_UpdateWindowSurface(window);
    std::_Exit(0);
}
