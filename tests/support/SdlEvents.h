#pragma once

#include <SDL.h>

#include <algorithm>
#include <string>

namespace kvtest {

// A left-button mouse event on the window at (x, y): a press, a release, or a
// motion with the button held.
inline SDL_Event mouseEvent(unsigned windowId, Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = windowId;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.windowID = windowId;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// The wheel turned with the pointer at (x, y): `y` notches away from the
// customer (up), `x` to the right; fractions as a touchpad gives them.
inline SDL_Event wheelEvent(unsigned windowId, int x, int y, float notchesX, float notchesY) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = windowId;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.x = static_cast<Sint32>(notchesX);
    e.wheel.y = static_cast<Sint32>(notchesY);
    e.wheel.preciseX = notchesX;
    e.wheel.preciseY = notchesY;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    return e;
}

// Text typed on the window's keyboard; what does not fit the event is left out.
inline SDL_Event textEvent(unsigned windowId, const std::string& text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = windowId;
    std::copy_n(text.begin(), std::min(text.size(), sizeof(e.text.text) - 1), e.text.text);
    return e;
}

// A window event (SDL_WINDOWEVENT_CLOSE and the like) on the window.
inline SDL_Event windowEvent(unsigned windowId, Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId;
    e.window.event = event;
    return e;
}

}  // namespace kvtest
