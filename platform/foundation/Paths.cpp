/*
 * Resolves the app's data and bundle folders, where a folder set in the process wins, then the
 * environment, then a built-in default. The two set folders are shared state behind one mutex,
 * which is held only while a set folder is read or written; environment lookups run unlocked. An
 * empty set folder counts as unset, so setting "" goes back to the environment.
 */
#include "platform/foundation/Paths.h"

#include <cstdlib>
#include <mutex>

#include "platform/foundation/Files.h"

namespace kv {

namespace {
std::mutex pathMutex;
std::string dataRootOverride;
std::string bundleOverride;

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}
}  // namespace

std::string Paths::dataRoot() {
    {
        std::lock_guard lock(pathMutex);
        if (!dataRootOverride.empty()) return dataRootOverride;
    }
    // When nothing is set, each call reads the environment afresh, so a change to these variables
    // is seen on the next call.
    if (auto home = env("KELVAD_HOME"); !home.empty()) return home;
    if (auto xdg = env("XDG_DATA_HOME"); !xdg.empty()) return files::join(xdg, "kelvad");
    auto home = env("HOME");
    // Without HOME the data lives under /tmp/.local/share/kelvad.
    if (home.empty()) home = "/tmp";
    return files::join(home, ".local/share/kelvad");
}

bool Paths::isDataRoot(const std::string& path) {
    {
        std::lock_guard lock(pathMutex);
        // The lock is let go before dataRoot() runs, because dataRoot() takes the same
        // non-recursive mutex and would otherwise deadlock.
        if (!dataRootOverride.empty()) return dataRootOverride == path;
    }
    return dataRoot() == path;
}

void Paths::setDataRoot(const std::string& path) {
    std::lock_guard lock(pathMutex);
    dataRootOverride = path;
}

std::string Paths::documentsDirectory() {
    // The cache holds full card numbers, balances and statements.
    std::string root = dataRoot();
    // The root is made first and then Documents within it, on every call.
    files::createPrivateDirectories(root);
    std::string dir = files::join(root, "Documents");
    files::createPrivateDirectories(dir);
    return dir;
}

std::string Paths::preferencesFile() { return files::join(dataRoot(), "Preferences.plist"); }

std::string Paths::bundleDirectory() {
    {
        // A folder given to setBundleDirectory comes before $KELVAD_BUNDLE.
        std::lock_guard lock(pathMutex);
        if (!bundleOverride.empty()) return bundleOverride;
    }
    if (auto b = env("KELVAD_BUNDLE"); !b.empty()) return b;
    return KV_DEFAULT_BUNDLE_DIR;
}

void Paths::setBundleDirectory(const std::string& path) {
    std::lock_guard lock(pathMutex);
    bundleOverride = path;
}

}  // namespace kv
