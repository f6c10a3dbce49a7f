#pragma once

struct SDL_Window;

namespace kv::window {

// The file descriptor of the window's connection to the display server (X11),
// which becomes readable when input or a window event arrives; -1 where
// there is none to watch (another video driver).
int displayConnectionOf(SDL_Window* window);

}  // namespace kv::window
