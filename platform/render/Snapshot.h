#pragma once

#include <string>

#include "platform/ui/View.h"

namespace kv::render {

// Pictures of the screen for tests and reviewers: the current tree rendered
// to "<name>.png" in the snapshot folder.
class Snapshot {
public:
    // $KV_TEST_OUTPUT (what the tests' output folder is) when set, else the
    // build's "snapshots" folder; made when missing.
    static std::string directory();

    // Lays out and renders `root` (by default the key window) at the main screen's scale
    // into directory()/<name>.png. The name keeps letters, digits, '-', '_'
    // and '.'; anything else becomes '_' (a name never leaves the folder).
    // Answers the file's path, or "" when there is nothing to draw or the file
    // cannot be written.
    static std::string write(const std::string& name, ui::View* root = nullptr);

    // The file name `write` uses for `name`.
    static std::string fileName(const std::string& name);
};

}  // namespace kv::render
