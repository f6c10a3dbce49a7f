// The layout-render tool draws a screen base's layout and the app's own pages
// in both languages, and names the file and line of a layout it cannot load.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/foundation/Files.h"
#include "tests/support/TestSupport.h"

namespace {

// The tool the build makes beside the bundle.
std::string tool() {
    // The tool is expected at tools/layout-render/kv_layout_render under the build directory; the
    // first test asserts that it exists.
    return (std::filesystem::path(kvtest::buildDirectory()) / "tools" / "layout-render" / "kv_layout_render").string();
}

// Standard output is discarded and standard error goes to the given file. The tests only compare
// std::system's status with zero.
int run(const std::string& arguments, const std::string& errors) {
    return std::system((tool() + " " + arguments + " >/dev/null 2>" + errors).c_str());
}

class LayoutRenderToolTest : public kvtest::AppTest {};

}  // namespace

TEST_F(LayoutRenderToolTest, DrawsALayoutWithItsOwnerInBothLanguages) {
    // Checked first so that a tool that was never built fails here with its path rather than as a
    // shell error.
    ASSERT_TRUE(std::filesystem::exists(tool())) << tool();
    for (const char* lang : {"fa", "en"}) {
        const std::string out = kvtest::outputDirectory() + "/layout-render-VWPanoViewController-" + lang + ".png";
        // Removing the old picture means one left by an earlier run cannot satisfy the checks
        // below.
        std::filesystem::remove(out);
        ASSERT_EQ(run(std::string("--layout VWPanoViewController --owner VWPanoViewController --lang ") + lang +
                          " --out " + out,
                      "/dev/null"),
                  0);
        cairo_surface_t* png = cairo_image_surface_create_from_png(out.c_str());
        ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << out;
        // The same pixel size is expected in both languages.
        EXPECT_EQ(cairo_image_surface_get_width(png), 640);
        EXPECT_EQ(cairo_image_surface_get_height(png), 1136);
        cairo_surface_destroy(png);
    }
}

// The app's pages are classes of the tool's registry: a page's layout draws
// as the page, a short layout without its tall variant included.
TEST_F(LayoutRenderToolTest, DrawsTheAppsOwnPages) {
    for (const char* layout : {"WEInfoDeskViewPages", "WETransferViewPage", "WASquareViewPages"}) {
        for (const char* lang : {"fa", "en"}) {
            SCOPED_TRACE(std::string(layout) + " " + lang);
            const std::string out = kvtest::outputDirectory() + "/layout-render-" + layout + "-" + lang + ".png";
            const std::string errors = dataRoot_ + "/errors.txt";
            std::filesystem::remove(out);
            // On failure the tool's error file is printed to show why.
            EXPECT_EQ(run(std::string("--layout ") + layout + " --lang " + lang + " --out " + out, errors), 0)
                << kv::files::read(errors).value_or("");
            cairo_surface_t* png = cairo_image_surface_create_from_png(out.c_str());
            // A cairo surface from a failed load is in an error status but must still be
            // destroyed, so destroy always runs.
            EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << out;
            cairo_surface_destroy(png);
        }
    }
}

TEST_F(LayoutRenderToolTest, ReportsWhatItCannotLoad) {
    const std::string errors = dataRoot_ + "/errors.txt";
    const std::string bad = dataRoot_ + "/layout-render-bad.layout";
    {
        FILE* f = std::fopen(bad.c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs("View root\n  NoSuchWidget w\n", f);
        std::fclose(f);
    }
    EXPECT_NE(run("--layout " + bad + " --out /dev/null", errors), 0);
    // Reads at most 4096 bytes and shrinks the string to what was read.
    std::string text(4096, '\0');
    FILE* f = std::fopen(errors.c_str(), "r");
    ASSERT_TRUE(f);
    text.resize(std::fread(text.data(), 1, text.size(), f));
    std::fclose(f);
    EXPECT_NE(text.find("layout-render-bad.layout:2: unknown class 'NoSuchWidget'"), std::string::npos) << text;
    EXPECT_NE(run("--layout VWFormViewController --owner NoSuchOwner --out /dev/null", "/dev/null"), 0);
    EXPECT_NE(run("--lang de --layout VWFormViewController --out /dev/null", "/dev/null"), 0);
}
