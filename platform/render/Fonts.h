#pragma once

#include <string>

typedef struct _PangoFontMap PangoFontMap;

namespace kv::render {

// The typefaces of every picture: one pango font map over a fontconfig
// configuration of our own (the bundle's "fonts/kelvad-fonts.conf"), so that
// neither the fonts installed on the machine nor a user's settings change
// what a screen looks like. Latin runs are drawn in DejaVu Sans, Persian runs
// in Noto Sans Arabic.
class Fonts {
public:
    // The family name the renderer asks for; the configuration maps it.
    static constexpr const char* kFamily = "Kelvad Sans";

    // The shared font map (made on first use; never freed).
    static PangoFontMap* fontMap();
    // The configuration file in use, or "" when it was not found and the
    // machine's own fontconfig setup stands in (a warning is logged).
    static std::string configurationFile();
    // The file of the face drawing `text` ("" when none does), for checks
    // that the pinned fonts are the ones in use.
    static std::string fileForText(const std::string& text, bool bold = false);
};

}  // namespace kv::render
