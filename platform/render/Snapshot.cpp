/*
 * Turns a test's name into a PNG path in the snapshot folder and writes the laid-out view tree
 * there through the main thread's renderer, at the main screen's scale; write calls directory and
 * fileName for the path.
 */
#include "platform/render/Snapshot.h"

#include <cstdlib>

#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace kv::render {

std::string Snapshot::directory() {
    const char* env = std::getenv("KV_TEST_OUTPUT");
    // An empty KV_TEST_OUTPUT counts as unset.
    std::string dir = env && *env ? env : KV_DEFAULT_SNAPSHOT_DIR;
    files::createDirectories(dir);
    return dir;
}

std::string Snapshot::fileName(const std::string& name) {
    std::string out;
    for (char c : name) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.';
        out += keep ? c : '_';
    }
    // Only leading dots become '_': "..a" gives "__a.png", while "a.b" stays "a.b.png".
    for (char& c : out) {  // no hidden files, no ".."
        if (c != '.') break;
        c = '_';
    }
    // Each character maps to one, so this is reached only for an empty name.
    if (out.empty()) out = "snapshot";
    return out + ".png";
}

std::string Snapshot::write(const std::string& name, ui::View* root) {
    // Holds the key window alive while it is laid out and drawn.
    std::shared_ptr<ui::Window> window;
    if (!root) {
        window = ui::Window::keyWindow();
        root = window.get();
    }
    if (!root) {
        logWarning("snapshot " + name + ": no window to draw");
        return "";
    }
    root->layoutIfNeeded();  // as the screen does before it shows a frame
    std::string path = files::join(directory(), fileName(name));
    if (!Renderer::Current().writePNG(*root, ui::Screen::Current().scale(), path)) return "";
    return path;
}

}  // namespace kv::render
