#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/services.h"

namespace platform {

class SaveLock;

// Files on disk. A read takes only a regular file of at most kMaxFileSize bytes, read whole. A
// write goes to a temporary file in the target's folder, is flushed to the device and renamed
// over the old one, so a crash never leaves a torn file; a symbolic link is written through to
// its target, and the target keeps its owner, group and mode (a new file takes its folder's
// owner and group, so that a run as root leaves a user's folder the user's).
// A path this object has read or written is written only while it still leads to that file, or
// to none where there was none: a file linked or moved into its place while the game runs is
// never overwritten.
class PosixFileSystem final : public FileSystem {
public:
    // `read_call` stands in for read(2), so tests can make a read fail part-way.
    using ReadCall = std::function<ssize_t(int fd, void* buffer, std::size_t size)>;
    PosixFileSystem() = default;
    explicit PosixFileSystem(ReadCall read_call) : read_call_(std::move(read_call)) {}

    FileRead read(const std::string& path) override;
    FileWrite write_atomic(const std::string& path, std::string_view contents) override;
    std::string keep_guard() override;

    // Every write first makes sure this run still holds `lock`, which must outlive this object.
    void guard_with(SaveLock& lock) { lock_ = &lock; }

private:
    // The file a path led to when it was last read or written here.
    struct Seen {
        std::string target;  // after following links
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
    };

    ReadCall read_call_;
    SaveLock* lock_ = nullptr;
    std::unordered_map<std::string, Seen> seen_;
};

// The one-writer lock on a save file: an exclusive flock on a lock file beside the file that is
// really written (the target of a symbolic link), so that two folders linked to one save are
// one save. The lock is held for as long as this object lives. The lock file is opened read-only
// where it cannot be opened for writing (flock needs no write access), and one it creates takes
// the save's owner, or the folder's, so that a run as root never locks the user out.
class SaveLock final {
public:
    enum class Outcome {
        taken,            // this run is the save's one writer
        held_by_another,  // another copy of the game holds it
        no_locks,         // the file system has no locks: saving goes on unguarded
        cannot_take,      // no lock file could be opened there: the save must not be written
    };
    // `flock_call` stands in for flock(2), so tests can meet a file system without locks.
    using FlockCall = std::function<int(int fd, int operation)>;

    // Once taken, the temporary files that an earlier run left behind when it died mid-write
    // are swept away; without the lock they may be another copy's, and are left alone.
    static SaveLock take(const std::string& save_path, const FlockCall& flock_call = {});
    SaveLock(SaveLock&& other) noexcept;
    SaveLock& operator=(SaveLock&&) = delete;
    ~SaveLock();

    // Makes sure the lock path still is the file this holds locked. If it was removed or
    // replaced, a copy started now would take it, so it is taken again on the path at once; if
    // another copy holds it by then, the save is that copy's from now on. Empty while this run is
    // the save's writer, else why not; a lock that was never taken has nothing to keep.
    std::string keep();

    Outcome outcome() const { return outcome_; }
    explicit operator bool() const { return outcome_ == Outcome::taken; }
    const std::string& lock_path() const { return lock_path_; }
    // Why it is not taken, briefly ("Is a directory"); empty when taken.
    const std::string& reason() const { return reason_; }

private:
    SaveLock(Outcome outcome, int fd, std::string lock_path, std::string reason, FlockCall flock_call = {})
        : outcome_(outcome),
          fd_(fd),
          lock_path_(std::move(lock_path)),
          reason_(std::move(reason)),
          flock_call_(std::move(flock_call)) {}
    Outcome outcome_;
    int fd_;
    std::string lock_path_;
    std::string reason_;
    FlockCall flock_call_;
    bool lost_ = false;  // another copy took the lock over: never to be written again
};

// Removes `<save>.tmpXXXXXX` files beside the save (after following a symbolic link): the
// game's own temporaries, nothing else.
void sweep_temporaries(const std::string& save_path);

}  // namespace platform
