#include "platform/foundation/Bundle.h"

#include <cctype>
#include <filesystem>

#include "platform/foundation/Localization.h"
#include "platform/foundation/Paths.h"

namespace kv {

namespace fs = std::filesystem;

namespace {

// "<folder>/<language>.lproj/<file>", else "<folder>/<file>", else "".
std::string inFolder(const fs::path& folder, const std::string& localised, const std::string& file) {
    std::error_code ec;
    if (!localised.empty() && fs::is_regular_file(folder / localised / file, ec))
        return (folder / localised / file).string();
    if (fs::is_regular_file(folder / file, ec)) return (folder / file).string();
    return "";
}

}  // namespace

std::string Bundle::pathForResource(const std::string& name, const std::string& type) {
    if (name.empty() || name.find("..") != std::string::npos) return "";
    std::string file = type.empty() ? name : name + "." + type;
    // A language code is letters, digits, "-" and "_"; anything else stored
    // there names no folder.
    std::string language = Localization::preferredLanguage();
    for (char c : language)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') language.clear();
    const std::string localised = language.empty() ? std::string() : language + ".lproj";
    fs::path root = Paths::bundleDirectory();
    if (auto found = inFolder(root, localised, file); !found.empty()) return found;
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_directory(ec) || it->path().extension() == ".lproj") continue;
        if (auto found = inFolder(it->path(), localised, file); !found.empty()) return found;
    }
    return "";
}

std::string Bundle::infoValue(const std::string& key) {
    if (key == "CFBundleShortVersionString") return KV_SHORT_VERSION;
    if (key == "CFBundleName") return KV_BUNDLE_NAME;
    return "";
}

}  // namespace kv
