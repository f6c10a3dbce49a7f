#include "platform/render/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <mutex>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"

namespace kv::render {

namespace {

struct FontState {
    PangoFontMap* map = nullptr;
    std::string file;
};

FontState& state() {
    static FontState s;
    static std::once_flag once;
    std::call_once(once, [] {
        // The configuration is made the process's own before the font map
        // exists: the map, and whatever else asks fontconfig without naming
        // a configuration (the cairo side of a font), then never read and
        // parse the machine's own from its dozens of files at start.
        FcConfig* config = nullptr;
        std::string path = Bundle::pathForResource("kelvad-fonts", "conf");
        if (path.empty() || !files::exists(path)) {
            logWarning("fonts: kelvad-fonts.conf is missing from the bundle; using the machine's fonts");
        } else {
            config = FcConfigCreate();
            if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue) ||
                !FcConfigBuildFonts(config)) {
                logWarning("fonts: cannot load " + path + "; using the machine's fonts");
                FcConfigDestroy(config);
                config = nullptr;
            } else {
                FcConfigSetCurrent(config);
            }
        }
        s.map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        if (!config) return;
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(s.map), config);
        FcConfigDestroy(config);  // fontconfig and the font map keep their own references
        s.file = path;
    });
    return s;
}

}  // namespace

PangoFontMap* Fonts::fontMap() { return state().map; }

std::string Fonts::configurationFile() { return state().file; }

std::string Fonts::fileForText(const std::string& text, bool bold) {
    PangoContext* context = pango_font_map_create_context(fontMap());
    pango_context_set_language(context, pango_language_from_string("fa"));
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* desc = pango_font_description_from_string(kFamily);
    pango_font_description_set_absolute_size(desc, 17 * PANGO_SCALE);
    if (bold) pango_font_description_set_weight(desc, PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(layout, desc);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    std::string file;
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    if (line && line->runs) {
        auto* run = static_cast<PangoGlyphItem*>(line->runs->data);
        PangoFcFont* font = PANGO_FC_FONT(run->item->analysis.font);
        FcChar8* name = nullptr;
        if (FcPatternGetString(pango_fc_font_get_pattern(font), FC_FILE, 0, &name) == FcResultMatch && name)
            file = reinterpret_cast<const char*>(name);
    }
    pango_font_description_free(desc);
    g_object_unref(layout);
    g_object_unref(context);
    return file;
}

}  // namespace kv::render

// fontconfig keeps its patterns and caches for the life of the process and
// never frees some of them, nor does the desktop session bus the window's
// SDL opens; the leak checker of sanitizer builds is told to pass over
// allocations made inside them (they are not ours).
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_RENDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(KV_RENDER_ASAN)
#define KV_RENDER_ASAN 1
#endif
#ifdef KV_RENDER_ASAN
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
#endif
