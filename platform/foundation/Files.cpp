#include "platform/foundation/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include <filesystem>

namespace kv::files {

namespace fs = std::filesystem;

namespace {

// Up to `limit` bytes from the start of the file; nullopt when it cannot be
// opened or read. Screens read their layouts and images on arrival: the
// file's size sizes the text once, and the bytes come in one call or few.
std::optional<std::string> readUpTo(const std::string& path, size_t limit) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::string data;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        data.resize(std::min(limit, static_cast<size_t>(st.st_size)));
    } else {
        data.resize(std::min<size_t>(limit, 64 * 1024));
    }
    size_t have = 0;
    for (;;) {
        if (have == data.size()) {
            // The file grew, or its size was not known: read on while there is more.
            if (have >= limit) break;
            data.resize(std::min(limit, std::max<size_t>(have * 2, 4096)));
        }
        const ssize_t n = ::read(fd, data.data() + have, data.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    ::close(fd);
    data.resize(have);
    return data;
}

}  // namespace

std::optional<std::string> read(const std::string& path) { return readUpTo(path, SIZE_MAX); }

std::optional<std::string> readStart(const std::string& path, size_t bytes) { return readUpTo(path, bytes); }

namespace {

// Flushes a folder's entries (a new or renamed file) to the disk.
bool syncDirectory(const std::string& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

bool writeAtomically(const std::string& path, std::string_view data) {
    const std::string tmp = path + ".tmp" + std::to_string(getpid());
    const std::string dir = fs::path(path).parent_path().string();
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // A file left over under the temporary name keeps its old mode.
    bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
    int failure = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    std::error_code ec;
    if (ok) fs::rename(tmp, path, ec);
    if (ok && ec) failure = ec.value();
    if (!ok || ec) {
        fs::remove(tmp, ec);
        // The caller tells a full storage from a protected file by it.
        errno = failure;
        return false;
    }
    syncDirectory(dir);
    return true;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool remove(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool copy(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

bool createDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return !ec || fs::is_directory(path, ec);
}

bool createPrivateDirectories(const std::string& path) {
    if (!createDirectories(path)) return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    return (st.st_mode & 0777) == 0700 || ::chmod(path.c_str(), 0700) == 0;
}

bool makePrivate(const std::string& path) { return ::chmod(path.c_str(), 0600) == 0; }

std::string setAside(const std::string& path) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".broken-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(path, aside, ec);
        if (ec) return "";
        if (fs::is_regular_file(aside, ec)) makePrivate(aside);
        return aside;
    }
    return "";
}

std::string join(const std::string& dir, const std::string& name) { return (fs::path(dir) / name).string(); }

}  // namespace kv::files
