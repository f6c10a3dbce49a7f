#pragma once

// Storage that refuses writes, made for real whoever runs the tests: a
// write-protected file or folder as an ordinary user sees one (the superuser
// passes every permission check), the immutable mark, and a full storage.
#include <functional>
#include <optional>
#include <string>

namespace kvtest {

// While it lives, the process runs as an ordinary user, for whom a file or
// folder without write permission refuses writes. Run by the superuser, the
// effective user and group become those of "nobody" (65534), and `folder`
// (the test's data folder, with all it holds) is given to them first; run
// by an ordinary user, nothing changes. The end puts the superuser back.
class OrdinaryUser {
public:
    explicit OrdinaryUser(const std::string& folder);
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

    // Whether the process runs as an ordinary user now.
    bool ok() const { return ok_; }
    // Runs `work` as the user the tests started as (to write a picture into
    // the build folder, say), and comes back.
    void asStartingUser(const std::function<void()>& work);

private:
    void drop();
    void restore();

    std::string folder_;
    bool superuser_ = false;
    bool ok_ = false;
};

// Makes a file or folder refuse writes (`on`), or take them again. With
// `immutable`, the immutable mark, which holds for every user (setting it
// takes the superuser: false when it cannot be set); else its write
// permissions.
bool refuseWrites(const std::string& path, bool on, bool immutable);

// SQLite's default file system wrapped, for as long as the object lives, so
// that a test can fill the storage of a folder, or leave only a few
// kilobytes of it: once its room is taken, every write that would grow a
// file in it fails as a write to a full disk does (SQLITE_FULL), so SQLite's
// pager, journal and rollback run as they would there. Connections opened
// while it lives use it; they write again once the folder is emptied.
class FullStorage {
public:
    FullStorage();
    ~FullStorage();
    FullStorage(const FullStorage&) = delete;
    FullStorage& operator=(const FullStorage&) = delete;

    // From now on the folder's files may grow by `bytesLeft` bytes in all
    // beyond what they hold now (a write past a file's end grows it); a file
    // deleted or truncated gives its room back, as a journal's deletion does
    // on a real disk. A write within a file's present size takes no room.
    void fill(const std::string& folder, long long bytesLeft = 0);
    void empty();

    // Since the last fill, while the folder was full: the writes refused,
    // and the rows that connections opened while this object lives wrote
    // (inserted, updated or deleted one by one; undone or not), so a test
    // can tell a save that failed at its first row from one that failed
    // part way.
    int refusals() const;
    long long rowsWritten() const;
};

// For as long as the object lives, no file of the process's grows or takes a
// write (a size limit of none, the signal it sends ignored): the registry's
// and the database's writes fail as on a full storage. Nothing else may be
// written meanwhile (a test's picture waits until it is gone).
class NoRoomForFiles {
public:
    NoRoomForFiles();
    ~NoRoomForFiles();
    NoRoomForFiles(const NoRoomForFiles&) = delete;
    NoRoomForFiles& operator=(const NoRoomForFiles&) = delete;

private:
    unsigned long long limit_ = 0;
    void (*signal_)(int) = nullptr;
};

// The ways a kept database file stops taking writes.
enum class StorageFault { ReadOnlyFile, ImmutableFile, FolderTakesNoFile, FormatOnlyRead, FullStorage };

// One such fault on the database file `db` in the documents folder `folder`,
// made and mended as a test table walks them. `root` is the test's data
// folder, which the ordinary user of a read-only file is given.
class StorageFaultOn {
public:
    StorageFaultOn(StorageFault fault, std::string db, std::string folder, std::string root, FullStorage& storage)
        : fault_(fault), db_(std::move(db)), folder_(std::move(folder)), root_(std::move(root)), storage_(storage) {}

    // Puts the fault on: false when it cannot be made by whoever runs the
    // tests (a skip line names `what`) or failed (a test failure says so).
    // Only this fault decides: a failure earlier in the test does not.
    bool make(const char* what);
    // Takes it off again, then the process's own user back.
    bool mend();
    // The ordinary user a read-only file is refused to; none for the others.
    OrdinaryUser* user() { return user_ ? &*user_ : nullptr; }

private:
    StorageFault fault_;
    std::string db_;
    std::string folder_;
    std::string root_;
    FullStorage& storage_;
    std::optional<OrdinaryUser> user_;
};

}  // namespace kvtest
