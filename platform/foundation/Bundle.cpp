#include "platform/foundation/Bundle.h"

#include <cctype>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/foundation/Localization.h"
#include "platform/foundation/Paths.h"

namespace kv {

namespace fs = std::filesystem;

namespace {

// The files of one folder that a look-up may answer, and when the folder was
// last changed (a file added, removed or renamed in it).
struct Listing {
    fs::path path;
    fs::file_time_type changed;
    std::unordered_set<std::string> files;
};

// A folder of the bundle searched by look-ups: its own files, and those of
// its "<language>.lproj" sub-folders by language folder name.
struct Folder {
    Listing own;
    std::unordered_map<std::string, Listing> localised;
};

fs::file_time_type changedAt(const fs::path& path) {
    std::error_code ec;
    auto t = fs::last_write_time(path, ec);
    return ec ? fs::file_time_type::min() : t;
}

Listing listFiles(const fs::path& path) {
    Listing listing{path, changedAt(path), {}};
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) listing.files.insert(it->path().filename().string());
    }
    return listing;
}

Folder listFolder(const fs::path& path) {
    Folder folder{listFiles(path), {}};
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec) && it->path().extension() == ".lproj")
            folder.localised.emplace(it->path().filename().string(), listFiles(it->path()));
    }
    return folder;
}

// The bundle folder's files, read once: looking a resource up is asked for
// every layout and image a screen meets, and walking the folders each time
// was a good part of a screen's first frame. A look-up that finds nothing
// looks whether a folder has changed since it was read (tests write their
// own bundles as they go) and reads the bundle again if one has.
class Index {
public:
    std::string find(const std::string& root, const std::string& localised, const std::string& file) {
        std::lock_guard lock(mutex_);
        if (root != root_) read(root);
        if (auto found = lookUp(localised, file); !found.empty()) {
            std::error_code ec;
            if (fs::is_regular_file(found, ec)) return found;
        } else if (!changed()) {
            return "";
        }
        read(root);
        return lookUp(localised, file);
    }

private:
    // The root first, then its other folders in the order the folder lists
    // them, as the search has always gone.
    void read(const std::string& root) {
        root_ = root;
        folders_.clear();
        folders_.push_back(listFolder(root));
        std::error_code ec;
        for (fs::directory_iterator it(fs::path(root), ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_directory(ec) || it->path().extension() == ".lproj") continue;
            folders_.push_back(listFolder(it->path()));
        }
    }

    bool changed() const {
        for (const auto& folder : folders_) {
            if (changedAt(folder.own.path) != folder.own.changed) return true;
            for (const auto& [name, listing] : folder.localised) {
                if (changedAt(listing.path) != listing.changed) return true;
            }
        }
        return false;
    }

    // "<folder>/<language>.lproj/<file>", else "<folder>/<file>", in each
    // folder in turn; "" when none holds it.
    std::string lookUp(const std::string& localised, const std::string& file) const {
        for (const auto& folder : folders_) {
            if (!localised.empty()) {
                auto it = folder.localised.find(localised);
                if (it != folder.localised.end() && it->second.files.count(file))
                    return (it->second.path / file).string();
            }
            if (folder.own.files.count(file)) return (folder.own.path / file).string();
        }
        return "";
    }

    std::mutex mutex_;
    std::string root_;
    std::vector<Folder> folders_;
};

Index& index() {
    static Index shared;
    return shared;
}

// A name that reaches into a sub-folder ("en/pag.html") is not in the
// listings: it is looked for on disk, in the same order.
std::string inFolder(const fs::path& folder, const std::string& localised, const std::string& file) {
    std::error_code ec;
    if (!localised.empty() && fs::is_regular_file(folder / localised / file, ec))
        return (folder / localised / file).string();
    if (fs::is_regular_file(folder / file, ec)) return (folder / file).string();
    return "";
}

std::string searchOnDisk(const fs::path& root, const std::string& localised, const std::string& file) {
    if (auto found = inFolder(root, localised, file); !found.empty()) return found;
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_directory(ec) || it->path().extension() == ".lproj") continue;
        if (auto found = inFolder(it->path(), localised, file); !found.empty()) return found;
    }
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
    const std::string root = Paths::bundleDirectory();
    if (file.find('/') != std::string::npos) return searchOnDisk(root, localised, file);
    return index().find(root, localised, file);
}

std::string Bundle::infoValue(const std::string& key) {
    if (key == "CFBundleShortVersionString") return KV_SHORT_VERSION;
    if (key == "CFBundleName") return KV_BUNDLE_NAME;
    return "";
}

}  // namespace kv
