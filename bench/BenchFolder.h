#pragma once
// A data folder of its own for a whole benchmark run, removed at exit.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"

namespace benchsupport {

struct Folder {
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvad-bench-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        root = mkdtemp(buf.data());
        kv::Paths::setDataRoot(root);
        kv::setLogEcho(false);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::string root;
};

inline Folder& folder() {
    static Folder f;
    return f;
}

}  // namespace benchsupport
