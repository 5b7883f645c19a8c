#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/services.h"

namespace platform {

// Files on disk. A read takes only a regular file of at most kMaxFileSize bytes, read whole. A
// write goes to a temporary file in the target's folder, is flushed to the device and renamed
// over the old one, so a crash never leaves a torn file; a symbolic link is written through to
// its target, and the target keeps its mode.
class PosixFileSystem final : public FileSystem {
public:
    static constexpr std::size_t kMaxFileSize = 1 << 20;

    // `read_call` stands in for read(2), so tests can make a read fail part-way.
    using ReadCall = std::function<ssize_t(int fd, void* buffer, std::size_t size)>;
    PosixFileSystem() = default;
    explicit PosixFileSystem(ReadCall read_call) : read_call_(std::move(read_call)) {}

    FileRead read(const std::string& path) override;
    FileWrite write_atomic(const std::string& path, std::string_view contents) override;

private:
    ReadCall read_call_;
};

// The one-writer lock on a save file: an exclusive flock on a lock file beside it, held for as
// long as this object lives.
class SaveLock final {
public:
    // Null when another process holds the lock. Once taken, the temporary files that an earlier
    // run left behind when it died mid-write are swept away. A lock file that cannot be made (a
    // read-only folder) takes nothing: the save cannot be written there anyway.
    static std::unique_ptr<SaveLock> take(const std::string& save_path);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    explicit SaveLock(int fd) : fd_(fd) {}
    int fd_;
};

// Removes `<save>.tmpXXXXXX` files beside the save (after following a symbolic link): the
// game's own temporaries, nothing else.
void sweep_temporaries(const std::string& save_path);

}  // namespace platform
