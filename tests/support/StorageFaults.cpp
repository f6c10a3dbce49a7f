/*
 * Test helpers that make storage fail on purpose. OrdinaryUser hands a folder to the nobody user
 * and drops the superuser's effective rights, so permission bits take effect; it can also briefly
 * take them back. refuseWrites denies writes either through mode bits or through the file system's
 * immutable flag, and NoRoomForFiles sets the file-size limit to zero. FullStorage registers a
 * SQLite VFS as the default that wraps the previous default and refuses writes that would grow
 * files under one folder past a byte budget. Through an auto-extension update hook it also counts
 * rows written while that folder is full. StorageFaultOn::make applies one chosen fault and mend
 * undoes it.
 */
#include "tests/support/StorageFaults.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/foundation/Files.h"

namespace kvtest {

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

// Filled by the OrdinaryUser constructor and put back by restore.
std::vector<gid_t> startingGroups;

// lchown changes links rather than their targets; errors are ignored, and the walk stops at the
// first error from the iterator.
void giveTo(const std::string& folder, uid_t user, gid_t group) {
    std::error_code ec;
    // A file marked immutable keeps its owner; it is read as it is.
    (void)::lchown(folder.c_str(), user, group);
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        (void)::lchown(it->path().c_str(), user, group);
    }
}

}  // namespace

// A process that is not the superuser already meets permission bits, so there is nothing to drop
// and the destructor does nothing.
OrdinaryUser::OrdinaryUser(const std::string& folder) : folder_(folder), superuser_(::geteuid() == 0) {
    if (!superuser_) {
        ok_ = true;
        return;
    }
    // getgroups(0, nullptr) returns only the count; a failure (-1) leaves the list empty.
    const int n = ::getgroups(0, nullptr);
    startingGroups.assign(static_cast<size_t>(n > 0 ? n : 0), 0);
    if (n > 0) ::getgroups(n, startingGroups.data());
    drop();
}

OrdinaryUser::~OrdinaryUser() {
    if (superuser_ && ok_) restore();
}

void OrdinaryUser::drop() {
    // The folder is handed over while still superuser, since nobody could not chown it; nobody
    // then owns the files and can chmod them later.
    giveTo(folder_, kNobody, kNogroup);
    // The groups first: the superuser's own group would let it write where
    // the group may.
    ok_ = ::setgroups(0, nullptr) == 0 && ::setegid(kNogroup) == 0 && ::seteuid(kNobody) == 0;
    if (!ok_) restore();
}

void OrdinaryUser::restore() {
    (void)::seteuid(0);
    (void)::setegid(0);
    (void)::setgroups(startingGroups.size(), startingGroups.data());
}

void OrdinaryUser::asStartingUser(const std::function<void()>& work) {
    if (!superuser_ || !ok_) {
        work();
        return;
    }
    // After work runs as superuser, drop hands the folder to nobody again, including any files
    // work created.
    restore();
    work();
    drop();
}

bool refuseWrites(const std::string& path, bool on, bool immutable) {
    const bool folder = fs::is_directory(path);
    if (immutable) {
        // A folder needs O_DIRECTORY; read-only access is enough to get and set the flags.
        const int fd = ::open(path.c_str(), O_RDONLY | (folder ? O_DIRECTORY : 0));
        if (fd < 0) return false;
        int flags = 0;
        bool marked = false;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            // Only the immutable bit changes; the other flags are written back as read. A false
            // result covers failures in open and in either ioctl, such as lacking the right to set
            // the flag.
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            marked = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return marked;
    }
    // Setting permissions leaves the owner read access (plus search on a folder); clearing them
    // sets fixed owner modes rather than whatever was there before.
    const auto mode = folder ? (on ? 0500 : 0700) : (on ? 0400 : 0600);
    return ::chmod(path.c_str(), static_cast<mode_t>(mode)) == 0;
}

NoRoomForFiles::NoRoomForFiles() {
    struct rlimit lim {};
    ::getrlimit(RLIMIT_FSIZE, &lim);
    limit_ = lim.rlim_cur;
    // With the signal ignored, a write past the zero soft limit fails with an error instead of
    // ending the process.
    signal_ = ::signal(SIGXFSZ, SIG_IGN);
    lim.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &lim);
}

NoRoomForFiles::~NoRoomForFiles() {
    struct rlimit lim {};
    ::getrlimit(RLIMIT_FSIZE, &lim);
    lim.rlim_cur = static_cast<rlim_t>(limit_);
    ::setrlimit(RLIMIT_FSIZE, &lim);
    ::signal(SIGXFSZ, signal_);
}

// The file system over SQLite's default one. Each file it opens is the
// default's file, behind a header of its own; writes are refused by where
// the file lies when they are made, so storage can fill while a connection
// is open.
namespace {

// Guards fullFolder, roomLeft and refused; rowsWhileFull is atomic because countRow increments it
// after letting go of the lock.
std::mutex fullMutex;
std::string fullFolder;  // "" while nothing is full
long long roomLeft = 0;  // what the folder's files may still grow by, in bytes
int refused = 0;
std::atomic<long long> rowsWhileFull{0};
sqlite3_vfs* inner = nullptr;
// Built once from the default VFS found at the first construction and reused by every later
// FullStorage.
sqlite3_vfs shim{};

// SQLite allocates szOsFile bytes per file: this header comes first, so the sqlite3_file pointer
// can be cast to File, and the default's own file lies right after it.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    const char* name;  // SQLite keeps it until the file is closed
};

sqlite3_file* realOf(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

// Whether the path lies in the full folder; called with fullMutex held.
bool inFullFolder(const char* name) {
    // A prefix match alone is not enough: with folder "/d", "/d/x.db" matches, while "/db/x" and
    // "/d" itself do not.
    if (fullFolder.empty() || !name) return false;
    const std::string path = name;
    return path.size() > fullFolder.size() && path.compare(0, fullFolder.size(), fullFolder) == 0 &&
           path[fullFolder.size()] == '/';
}

bool isFull(sqlite3_file* file) {
    std::lock_guard lock(fullMutex);
    return inFullFolder(reinterpret_cast<File*>(file)->name);
}

int fileClose(sqlite3_file* f) { return realOf(f)->pMethods->xClose(realOf(f)); }
int fileRead(sqlite3_file* f, void* into, int n, sqlite3_int64 at) {
    return realOf(f)->pMethods->xRead(realOf(f), into, n, at);
}
int fileWrite(sqlite3_file* f, const void* from, int n, sqlite3_int64 at) {
    if (isFull(f)) {
        sqlite3_int64 size = 0;
        if (realOf(f)->pMethods->xFileSize(realOf(f), &size) != SQLITE_OK) size = 0;
        // Only bytes past the current end count: at size 4096, writing 1024 bytes at 4096 uses
        // 1024 of the budget, while a rewrite inside the file costs nothing and always passes.
        const long long growth = std::max<long long>(0, at + n - size);
        std::lock_guard lock(fullMutex);
        if (growth > roomLeft) {
            // What the default file system answers when the disk has no room.
            ++refused;
            return SQLITE_FULL;
        }
        roomLeft -= growth;
    }
    return realOf(f)->pMethods->xWrite(realOf(f), from, n, at);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
    sqlite3_int64 was = 0;
    const bool full = isFull(f) && realOf(f)->pMethods->xFileSize(realOf(f), &was) == SQLITE_OK;
    const int rc = realOf(f)->pMethods->xTruncate(realOf(f), size);
    // Shrinking a file in the full folder gives its freed bytes back to the budget, but only when
    // the old size was known and the truncate succeeded.
    if (full && rc == SQLITE_OK && size < was) {
        std::lock_guard lock(fullMutex);
        roomLeft += was - size;
    }
    return rc;
}
int fileSync(sqlite3_file* f, int flags) { return realOf(f)->pMethods->xSync(realOf(f), flags); }
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int fileLock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xLock(realOf(f), level); }
int fileUnlock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xUnlock(realOf(f), level); }
int fileCheckReservedLock(sqlite3_file* f, int* out) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out); }
int fileControl(sqlite3_file* f, int op, void* arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); }
int fileSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int fileDeviceCharacteristics(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }
int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int fileShmUnmap(sqlite3_file* f, int deleteFlag) { return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag); }
int fileFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return realOf(f)->pMethods->xFetch(realOf(f), at, n, out);
}
int fileUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return realOf(f)->pMethods->xUnfetch(realOf(f), at, p); }

// One table per version of the default's methods, so SQLite asks only for
// what the default file offers.
sqlite3_io_methods methodsOfVersion(int version) {
    // Entries for versions above the one asked for stay null.
    sqlite3_io_methods m{};
    m.iVersion = version;
    m.xClose = fileClose;
    m.xRead = fileRead;
    m.xWrite = fileWrite;
    m.xTruncate = fileTruncate;
    m.xSync = fileSync;
    m.xFileSize = fileSize;
    m.xLock = fileLock;
    m.xUnlock = fileUnlock;
    m.xCheckReservedLock = fileCheckReservedLock;
    m.xFileControl = fileControl;
    m.xSectorSize = fileSectorSize;
    m.xDeviceCharacteristics = fileDeviceCharacteristics;
    if (version >= 2) {
        m.xShmMap = fileShmMap;
        m.xShmLock = fileShmLock;
        m.xShmBarrier = fileShmBarrier;
        m.xShmUnmap = fileShmUnmap;
    }
    if (version >= 3) {
        m.xFetch = fileFetch;
        m.xUnfetch = fileUnfetch;
    }
    return m;
}

const sqlite3_io_methods methods[] = {methodsOfVersion(1), methodsOfVersion(2), methodsOfVersion(3)};

int vfsOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* own = reinterpret_cast<File*>(file);
    // Null until the default's open leaves methods behind, so a failed open leaves nothing for
    // SQLite to close on this file.
    own->base.pMethods = nullptr;
    own->real = reinterpret_cast<sqlite3_file*>(own + 1);
    own->name = name;
    const int rc = inner->xOpen(inner, name, own->real, flags, outFlags);
    if (own->real->pMethods) {
        // The version is clamped to 1 to 3, so a newer default uses the version 3 table.
        const int version = std::min(std::max(own->real->pMethods->iVersion, 1), 3);
        own->base.pMethods = &methods[version - 1];
    }
    return rc;
}

int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) {
    bool full = false;
    {
        std::lock_guard lock(fullMutex);
        full = inFullFolder(name);
    }
    struct stat st {};
    // The size is taken before deleting, since it is the amount the budget gets back once the
    // delete succeeds.
    full = full && ::stat(name, &st) == 0;
    const int rc = inner->xDelete(inner, name, syncDir);
    if (full && rc == SQLITE_OK) {
        std::lock_guard lock(fullMutex);
        roomLeft += st.st_size;
    }
    return rc;
}
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return inner->xAccess(inner, name, flags, out); }
int vfsFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return inner->xFullPathname(inner, name, n, out);
}
void* vfsDlOpen(sqlite3_vfs*, const char* name) { return inner->xDlOpen(inner, name); }
void vfsDlError(sqlite3_vfs*, int n, char* out) { inner->xDlError(inner, n, out); }
void (*vfsDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return inner->xDlSym(inner, handle, symbol); }
void vfsDlClose(sqlite3_vfs*, void* handle) { inner->xDlClose(inner, handle); }
int vfsRandomness(sqlite3_vfs*, int n, char* out) { return inner->xRandomness(inner, n, out); }
int vfsSleep(sqlite3_vfs*, int micro) { return inner->xSleep(inner, micro); }
int vfsCurrentTime(sqlite3_vfs*, double* now) { return inner->xCurrentTime(inner, now); }
int vfsLastError(sqlite3_vfs*, int n, char* out) {
    // The default may leave this entry null; 0 then stands for no error text.
    return inner->xGetLastError ? inner->xGetLastError(inner, n, out) : 0;
}
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) { return inner->xCurrentTimeInt64(inner, now); }

// Every connection opened while a FullStorage lives counts the rows it
// writes while the folder is full.
void countRow(void*, int, const char*, const char*, sqlite3_int64) {
    bool full = false;
    {
        std::lock_guard lock(fullMutex);
        full = !fullFolder.empty();
    }
    if (full) ++rowsWhileFull;
}

int countRowsOf(sqlite3* db, const char**, const sqlite3_api_routines*) {
    // This replaces any update hook the connection already had, and a later hook set on it
    // replaces this one.
    sqlite3_update_hook(db, countRow, nullptr);
    return SQLITE_OK;
}

// SQLite calls an automatic extension with the arguments of its own type.
void (*const countRowsEntry)() = reinterpret_cast<void (*)()>(countRowsOf);

}  // namespace

FullStorage::FullStorage() {
    if (!inner) {
        inner = sqlite3_vfs_find(nullptr);
        shim.iVersion = 2;
        // Room for the File header plus the default's own file, which vfsOpen places right behind
        // it.
        shim.szOsFile = static_cast<int>(sizeof(File)) + inner->szOsFile;
        shim.mxPathname = inner->mxPathname;
        shim.zName = "kv-full-storage";
        shim.xOpen = vfsOpen;
        shim.xDelete = vfsDelete;
        shim.xAccess = vfsAccess;
        shim.xFullPathname = vfsFullPathname;
        shim.xDlOpen = vfsDlOpen;
        shim.xDlError = vfsDlError;
        shim.xDlSym = vfsDlSym;
        shim.xDlClose = vfsDlClose;
        shim.xRandomness = vfsRandomness;
        shim.xSleep = vfsSleep;
        shim.xCurrentTime = vfsCurrentTime;
        shim.xGetLastError = vfsLastError;
        shim.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    }
    // Registered as the default, so later opens that name no VFS go through the wrapper; the auto
    // extension reaches only connections opened from now on.
    sqlite3_vfs_register(&shim, 1);
    sqlite3_auto_extension(countRowsEntry);
}

FullStorage::~FullStorage() {
    // Clearing the folder first lets connections that outlive this object write again.
    empty();
    sqlite3_cancel_auto_extension(countRowsEntry);
    // The default's again; connections opened meanwhile keep the wrapper,
    // which now only passes every call on.
    sqlite3_vfs_register(inner, 1);
}

void FullStorage::fill(const std::string& folder, long long bytesLeft) {
    std::lock_guard lock(fullMutex);
    // Trailing slashes are stripped so inFullFolder's '/' check holds: "/tmp/x/./db/" becomes
    // "/tmp/x/db", while "/" stays as is.
    fullFolder = fs::path(folder).lexically_normal().string();
    while (fullFolder.size() > 1 && fullFolder.back() == '/') fullFolder.pop_back();
    // A negative budget counts as none left; the counters start again for each fill.
    roomLeft = std::max(0LL, bytesLeft);
    refused = 0;
    rowsWhileFull = 0;
}

int FullStorage::refusals() const {
    std::lock_guard lock(fullMutex);
    return refused;
}

long long FullStorage::rowsWritten() const { return rowsWhileFull; }

void FullStorage::empty() {
    std::lock_guard lock(fullMutex);
    fullFolder.clear();
}

namespace {

// The byte of an SQLite file's header that names the version a writer must know.
bool setWriteVersion(const std::string& db, char version) {
    auto stored = kv::files::read(db);
    // The byte at index 18 needs at least 19 bytes of file; the file is then rewritten whole and
    // atomically.
    if (!stored || stored->size() < 19) return false;
    (*stored)[18] = version;
    return kv::files::writeAtomically(db, *stored);
}

}  // namespace

bool StorageFaultOn::make(const char* what) {
    switch (fault_) {
        case StorageFault::ReadOnlyFile: {
            // Only outside the superuser do mode bits stop writes, so the rights are dropped first
            // and kept until mend.
            user_.emplace(root_);
            const bool refused = user_->ok() && refuseWrites(db_, true, false);
            EXPECT_TRUE(refused) << what;
            return refused;
        }
        case StorageFault::ImmutableFile:
        case StorageFault::FolderTakesNoFile:
            // A folder's owner could give it write permission again (the app
            // keeps its own folder private so): immutable.
            if (!refuseWrites(fault_ == StorageFault::ImmutableFile ? db_ : folder_, true, true)) {
                // Setting the immutable flag needs privilege, so elsewhere this fault is skipped
                // rather than failed.
                std::printf("[ SKIPPED  ] %s: only the superuser marks a file or folder immutable\n", what);
                return false;
            }
            return true;
        case StorageFault::FormatOnlyRead: {
            // A version this SQLite must know to write the file.
            const bool set = setWriteVersion(db_, 3);
            EXPECT_TRUE(set) << what;
            return set;
        }
        case StorageFault::FullStorage: storage_.fill(folder_); return true;
    }
    return false;
}

bool StorageFaultOn::mend() {
    bool mended = true;
    switch (fault_) {
        // The chmod runs while still nobody, which works because giveTo made nobody the owner.
        case StorageFault::ReadOnlyFile: mended = refuseWrites(db_, false, false); break;
        case StorageFault::ImmutableFile: mended = refuseWrites(db_, false, true); break;
        case StorageFault::FolderTakesNoFile: mended = refuseWrites(folder_, false, true); break;
        case StorageFault::FormatOnlyRead: mended = setWriteVersion(db_, 1); break;
        case StorageFault::FullStorage: storage_.empty(); break;
    }
    // Ending OrdinaryUser here gives back the superuser's rights, after the mend steps above have
    // run.
    user_.reset();
    return mended;
}

}  // namespace kvtest
