#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct SDL_Window;

namespace kvtest {

// What the display server itself shows of a window, read back from it (an X
// window's image), as 0xRRGGBB row by row: the pixels a person sees, which a
// picture written from the window's own surface cannot tell.
struct DisplayServerPixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;

    uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

// Asks the display server to keep what the window shows while another
// window covers it (backing store), as windows of tests running side by side
// on one display do: its image then reads the same, covered or not. Call it
// before the first frame; false where the window is no X11 window.
bool keepShownWhenCovered(SDL_Window* window);

// None where the window is no X11 window or its image cannot be read.
std::optional<DisplayServerPixels> shownByDisplayServer(SDL_Window* window);

}  // namespace kvtest
