#include "src/View/VWInfoViewRowFile.h"

#include <filesystem>

#include "platform/foundation/Localization.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"

namespace {

// Names come from the screens, never from outside; still, a row file is only
// ever a plain name in its folder.
bool isPlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

}  // namespace

std::string VWInfoViewRowFile::pathOf(const std::string& name, const std::string& language) {
    if (!isPlainName(name) || !isPlainName(language)) return "";
    return (std::filesystem::path(kv::Paths::bundleDirectory()) / "rows" / language / (name + ".plist")).string();
}

kv::Value VWInfoViewRowFile::load(const std::string& name) {
    return loadInLanguage(name, kv::Localization::Current().language());
}

kv::Value VWInfoViewRowFile::loadInLanguage(const std::string& name, const std::string& language) {
    const std::string path = pathOf(name, language);
    if (path.empty()) return {};
    auto root = kv::plist::readFile(path);
    if (!root || !root->isArray()) return {};
    return *root;
}
