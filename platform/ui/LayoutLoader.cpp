/*
 * Finds, reads and parses named layout files, and keeps each parsed layout in one process-wide
 * cache keyed by name and guarded by one mutex. loadNamed goes through layoutNamed and then
 * instantiates the cached layout, so each call gets fresh objects from a single parse.
 */
#include "platform/ui/LayoutLoader.h"

#include <map>
#include <mutex>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"

namespace kv::ui {

namespace {
std::mutex& cacheMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, std::shared_ptr<const Layout>>& cache() {
    static std::map<std::string, std::shared_ptr<const Layout>> layouts;
    return layouts;
}
}  // namespace

std::shared_ptr<const Layout> LayoutLoader::layoutNamed(const std::string& name, std::string* error) {
    {
        // The lock is held only for the lookup. Two threads missing the same name may both read
        // and parse it; the last one stored stays in the cache.
        std::lock_guard lock(cacheMutex());
        if (auto it = cache().find(name); it != cache().end()) return it->second;
    }
    std::string file = name + ".layout";
    std::string path = Bundle::pathForResource(name, "layout");
    // Failures are not cached, so a missing or malformed file is tried again on every call.
    if (path.empty()) {
        if (error) *error = file + ": no such layout";
        return nullptr;
    }
    auto text = files::read(path);
    if (!text) {
        if (error) *error = file + ": cannot be read";
        return nullptr;
    }
    auto layout = Layout::parse(*text, file, error);
    // Layout::parse has already written the error.
    if (!layout) return nullptr;
    std::lock_guard lock(cacheMutex());
    cache()[name] = layout;
    return layout;
}

LayoutResult LayoutLoader::loadNamed(const std::string& name, const ObjectPtr& owner, std::optional<size_t> only) {
    std::string error;
    auto layout = layoutNamed(name, &error);
    if (!layout) {
        LayoutResult failed;
        failed.error = error;
        return failed;
    }
    return layout->instantiate(owner, only);
}

void LayoutLoader::clearCache() {
    std::lock_guard lock(cacheMutex());
    cache().clear();
}

}  // namespace kv::ui
