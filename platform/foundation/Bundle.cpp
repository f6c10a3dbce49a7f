#include "platform/foundation/Bundle.h"

#include <filesystem>

#include "platform/foundation/Paths.h"

namespace kv {

namespace fs = std::filesystem;

std::string Bundle::pathForResource(const std::string& name, const std::string& type) {
    if (name.empty() || name.find("..") != std::string::npos) return "";
    std::string file = type.empty() ? name : name + "." + type;
    fs::path root = Paths::bundleDirectory();
    std::error_code ec;
    fs::path direct = root / file;
    if (fs::is_regular_file(direct, ec)) return direct.string();
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_directory(ec)) continue;
        fs::path candidate = it->path() / file;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return "";
}

std::string Bundle::infoValue(const std::string& key) {
    if (key == "CFBundleShortVersionString") return KV_SHORT_VERSION;
    if (key == "CFBundleName") return KV_BUNDLE_NAME;
    return "";
}

}  // namespace kv
