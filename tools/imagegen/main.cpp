// Draws every image of the bundle at 1x and 2x ("name.png", "name@2x.png").
// Run by the build: kv_imagegen <output folder>.
//
// The files are written unfiltered and uncompressed: they are a few
// kilobytes each, and a screen's first frame then spends no time inflating
// and unfiltering them. Their pixels are cairo's own PNG's, and each file is
// checked to decode to exactly what that PNG decodes to.
#include <cairo.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Artwork.h"

namespace {

using Bytes = std::vector<unsigned char>;

// cairo's PNG writer calls this once per chunk of output, and each chunk is appended to the Bytes
// vector given as closure, so the whole PNG builds up in memory. It never reports a failure.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// A read cursor over a PNG held in memory for cairo's stream reader, where at counts the bytes
// already handed out.
struct Reading {
    const Bytes* bytes;
    size_t at = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* reading = static_cast<Reading*>(closure);
    // A request longer than what remains fails instead of reading past the end: with size 100, at
    // 90 and length 16, only 10 bytes remain, so this is a read error. Since at only grows by
    // lengths that fit, it never exceeds size and the subtraction cannot wrap.
    if (reading->bytes->size() - reading->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reading->bytes->data() + reading->at, length);
    reading->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// The surface cairo decodes from a PNG held in memory; none when it cannot.
using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
Surface decoded(const Bytes& png) {
    Reading reading{&png};
    Surface surface(cairo_image_surface_create_from_png_stream(readBytes, &reading), cairo_surface_destroy);
    // cairo returns an error surface rather than null when decoding fails, so resetting it here
    // leaves callers a single null test.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) surface.reset();
    return surface;
}

bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
    // Flushing makes any pending drawing land in the pixel data before it is read.
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const int height = cairo_image_surface_get_height(a);
    const int stride = cairo_image_surface_get_stride(a);
    if (cairo_image_surface_get_format(a) != cairo_image_surface_get_format(b) ||
        cairo_image_surface_get_width(a) != cairo_image_surface_get_width(b) ||
        height != cairo_image_surface_get_height(b) || stride != cairo_image_surface_get_stride(b)) {
        return false;
    }
    // Only the width's pixels, at 4 bytes each, are compared, so any padding at the end of a
    // stride row is skipped.
    const size_t rowBytes = static_cast<size_t>(cairo_image_surface_get_width(a)) * 4;
    for (int y = 0; y < height; ++y) {
        if (std::memcmp(cairo_image_surface_get_data(a) + static_cast<size_t>(y) * stride,
                        cairo_image_surface_get_data(b) + static_cast<size_t>(y) * stride, rowBytes) != 0) {
            return false;
        }
    }
    return true;
}

// Cairo's PNG written again, unfiltered and uncompressed, with its colour
// type kept (RGB for an opaque picture, RGBA otherwise).
bool rewritten(const Bytes& png, Bytes& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return false;
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Asking for 8-bit RGB or RGBA makes libpng convert whatever cairo wrote into plain packed
    // rows of 3 or 4 bytes per pixel.
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // For a 32x32 RGBA picture this is 32 rows of 128 bytes, 4096 bytes in all.
    Bytes pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows. On failure the image's resources must be freed
    // here, because no later call will free them.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = writer ? png_create_info_struct(writer) : nullptr;
    if (!info) {
        png_destroy_write_struct(&writer, nullptr);
        return false;
    }
    // libpng jumps back here on any error during writing, and both structs are freed. In that case
    // out may be left holding a partial file.
    if (setjmp(png_jmpbuf(writer))) {
        png_destroy_write_struct(&writer, &info);
        return false;
    }
    out.clear();
    png_set_write_fn(
        writer, &out,
        [](png_structp w, png_bytep data, png_size_t length) {
            auto* bytes = static_cast<Bytes*>(png_get_io_ptr(w));
            bytes->insert(bytes->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(writer, info, image.width, image.height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // No filter together with compression level 0 stores the rows as raw deflate blocks, so
    // decoding them needs no inflating or unfiltering.
    png_set_filter(writer, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(writer, 0);
    png_write_info(writer, info);
    // For 8-bit samples the stride in components equals the stride in bytes, so a width of 64 in
    // RGB gives 192 bytes per row.
    const size_t rowBytes = PNG_IMAGE_ROW_STRIDE(image);
    for (png_uint_32 y = 0; y < image.height; ++y) png_write_row(writer, pixels.data() + y * rowBytes);
    png_write_end(writer, info);
    png_destroy_write_struct(&writer, &info);
    return true;
}

bool writeImage(const imagegen::Artwork& art, int scale, const std::string& path) {
    // The surface is sized in pixels and the context is scaled, so draw works in points: a 32x32
    // artwork at scale 2 gives a 64x64 surface.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, art.width * scale, art.height * scale);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    art.draw(cr);
    // The status is read before the context is destroyed, since it cannot be read afterwards.
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    Bytes png;
    // Each later step runs only while ok is still true, so the first failure skips everything
    // after it.
    ok = ok && cairo_surface_write_to_png_stream(surface, appendBytes, &png) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    Bytes fast;
    ok = ok && rewritten(png, fast);
    if (ok) {
        // Nothing is written unless both PNGs decode to identical pixels.
        Surface before = decoded(png);
        Surface after = decoded(fast);
        ok = before && after && samePixels(before.get(), after.get());
    }
    if (ok) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ok = file && std::fwrite(fast.data(), 1, fast.size(), file) == fast.size();
        // Buffered write errors may only show up at fclose, so its result counts too.
        if (file) ok = std::fclose(file) == 0 && ok;
    }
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
        // writeImage is called before ok is tested, so every image is still drawn after a failure,
        // and the exit code reports any failure.
        ok = writeImage(art, 1, (out / (art.name + ".png")).string()) && ok;
        ok = writeImage(art, 2, (out / (art.name + "@2x.png")).string()) && ok;
    }
    // This frees cairo's static caches, so a leak checker sees no leftovers.
    cairo_debug_reset_static_data();
    return ok ? 0 : 1;
}
