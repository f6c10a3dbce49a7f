// Draws every image of the bundle at 1x and 2x ("name.png", "name@2x.png").
// Run by the build: kv_imagegen <output folder>.
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Artwork.h"

namespace {

bool writeImage(const imagegen::Artwork& art, int scale, const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, art.width * scale, art.height * scale);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    art.draw(cr);
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    ok = ok && cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) std::fprintf(stderr, "kv_imagegen: cannot draw %s\n", path.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kv_imagegen <output folder>\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "kv_imagegen: cannot make %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    bool ok = true;
    for (const auto& art : imagegen::allArtwork()) {
        ok = writeImage(art, 1, (out / (art.name + ".png")).string()) && ok;
        ok = writeImage(art, 2, (out / (art.name + "@2x.png")).string()) && ok;
    }
    cairo_debug_reset_static_data();
    return ok ? 0 : 1;
}
