#include "platform/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

namespace {

// "save.ini" gives ".", "/save.ini" gives "/", and "/a/save.ini" gives "/a".
std::string folder_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path finally names, following symbolic links; a dangling link gives the path it
// points to, so the first write creates the target.
std::string follow_links(std::string path) {
    // The cap ends a loop of links; after 40 hops the path reached so far is returned.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        // Some file systems report a link's size as 0, hence the fallback of 255.
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) return path;
        target.resize(static_cast<std::size_t>(n));
        // A relative target counts from the link's own folder: "/a/save.ini" pointing to
        // "../b/s.ini" becomes "/a/../b/s.ini".
        path = target.front() == '/' ? target : folder_of(path) + "/" + target;
    }
    return path;
}

std::string error_text(int error) { return std::strerror(error); }

bool write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take only part of the data; the loop goes on with the rest.
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

FileWrite failed(int error) { return {false, error_text(error)}; }

// A file made here takes the owner and group `like` has, where it may: a run as root must not
// leave a user's save, or its lock, root's.
void adopt_owner(int fd, const struct stat& like) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || (st.st_uid == like.st_uid && st.st_gid == like.st_gid)) return;
    // Refused when the file is not ours to give away (not root): then it stays ours.
    [[maybe_unused]] const int refused = ::fchown(fd, like.st_uid, like.st_gid);
}

// The owner a new file beside `target` should have: the file's own when there is one, else its
// folder's.
bool owner_for(const std::string& target, struct stat& like) {
    return ::stat(target.c_str(), &like) == 0 || ::stat(folder_of(target).c_str(), &like) == 0;
}

constexpr std::string_view kLockSuffix = ".lock";

// Opens a save's lock file, never through a link, making it when missing with the save's owner;
// -1 with errno when it cannot be opened.
int open_lock_file(const std::string& path) {
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    for (;;) {
        const int fd = ::open(path.c_str(), O_RDWR | kFlags);
        if (fd >= 0) return fd;
        // flock needs no write access: a lock file another user made serves read-only.
        if (errno == EACCES || errno == EROFS) return ::open(path.c_str(), O_RDONLY | kFlags);
        if (errno != ENOENT) return -1;
        const int made = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kFlags, 0644);
        if (made >= 0) {
            const std::string save = path.substr(0, path.size() - kLockSuffix.size());
            if (struct stat like{}; owner_for(save, like)) adopt_owner(made, like);
            return made;
        }
        if (errno != EEXIST) return -1;  // else another copy made it meanwhile: open that one
    }
}

int lock_call(const SaveLock::FlockCall& flock_call, int fd) {
    int locked = 0;
    do {
        locked = flock_call ? flock_call(fd, LOCK_EX | LOCK_NB) : ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    return locked;
}

constexpr const char* kTakenOver = "another copy of the game is using the save";
constexpr const char* kReplaced = "the save was replaced while the game ran";

}  // namespace

FileRead PosixFileSystem::read(const std::string& path) {
    FileRead result;
    // Whatever is there, readable or not, is never to be written over by another file.
    Seen& seen = seen_[path] = {follow_links(path), true};
    // Non-blocking, so a FIFO put in the save's place cannot hang the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) return {FileRead::Status::unreadable, {}, error_text(errno)};
        seen.exists = false;
        return result;
    }
    auto unreadable = [&](std::string reason) {
        ::close(fd);
        return FileRead{FileRead::Status::unreadable, {}, std::move(reason)};
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return unreadable(error_text(errno));
    seen.device = st.st_dev;
    seen.inode = st.st_ino;
    if (!S_ISREG(st.st_mode)) return unreadable("not a regular file");
    if (static_cast<std::size_t>(st.st_size) > kMaxFileSize) return unreadable("larger than 1 MiB");

    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == text.size()) text.resize(got + 4096);  // room to see a file that grew
        const std::size_t want = text.size() - got;
        const ssize_t n =
            read_call_ ? read_call_(fd, text.data() + got, want) : ::read(fd, text.data() + got, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            return unreadable(error_text(errno));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
        if (got > kMaxFileSize) return unreadable("larger than 1 MiB");
    }
    ::close(fd);
    // Fewer bytes than the file holds means the read was cut short, not that the file is small.
    if (got < static_cast<std::size_t>(st.st_size))
        return {FileRead::Status::unreadable, {}, "read cut short"};
    text.resize(got);
    result.status = FileRead::Status::ok;
    result.text = std::move(text);
    return result;
}

FileWrite PosixFileSystem::write_atomic(const std::string& path, std::string_view contents) {
    if (const std::string why = keep_guard(); !why.empty()) return {false, why};
    const std::string target = follow_links(path);
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (const auto seen = seen_.find(path); seen != seen_.end()) {
        const Seen& was = seen->second;
        const bool same = was.exists ? existed && old.st_dev == was.device && old.st_ino == was.inode
                                     : !existed && target == was.target;
        if (!same) return {false, kReplaced};
    }
    std::string temp = target + ".tmpXXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return failed(errno);
    if (struct stat like = old; existed || ::stat(folder_of(target).c_str(), &like) == 0)
        adopt_owner(fd, like);
    // After the owner: a change of owner may clear the mode's set-id bits.
    bool written = !existed || ::fchmod(fd, old.st_mode & 07777) == 0;
    written = written && write_all(fd, contents) && ::fsync(fd) == 0;
    const int error = errno;
    struct stat made {};
    written = written && ::fstat(fd, &made) == 0;
    if (::close(fd) != 0 || !written || ::rename(temp.c_str(), target.c_str()) != 0) {
        const int why = written ? errno : error;
        ::unlink(temp.c_str());
        return failed(why);
    }
    seen_[path] = {target, true, made.st_dev, made.st_ino};
    // Make the rename itself durable.
    const int dir = ::open(folder_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

std::string PosixFileSystem::keep_guard() { return lock_ ? lock_->keep() : std::string(); }

SaveLock SaveLock::take(const std::string& save_path, const FlockCall& flock_call) {
    const std::string target = follow_links(save_path);
    std::string lock_path = target + std::string(kLockSuffix);
    auto cannot = [&](std::string reason) {
        return SaveLock(Outcome::cannot_take, -1, std::move(lock_path), std::move(reason));
    };
    // Never through a link: the game must not create or lock a file somewhere a link points.
    const int fd = open_lock_file(lock_path);
    if (fd < 0) {
        const int error = errno;
        struct stat st {};
        if (::lstat(lock_path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            return cannot(name_of(lock_path) + " is a symbolic link");
        return cannot(error_text(error));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return cannot(error_text(error));
    }
    if (!S_ISREG(st.st_mode)) {  // a FIFO or device put there
        ::close(fd);
        return cannot(name_of(lock_path) + " is not a regular file");
    }
    if (lock_call(flock_call, fd) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return SaveLock(Outcome::held_by_another, -1, std::move(lock_path), {});
        if (error == ENOLCK || error == EOPNOTSUPP)
            return SaveLock(Outcome::no_locks, -1, std::move(lock_path), error_text(error));
        return cannot(error_text(error));
    }
    sweep_temporaries(save_path);
    return SaveLock(Outcome::taken, fd, std::move(lock_path), {}, flock_call);
}

std::string SaveLock::keep() {
    if (outcome_ != Outcome::taken) return {};
    if (lost_) return kTakenOver;
    struct stat held {};
    struct stat now {};
    if (::fstat(fd_, &held) == 0 && ::lstat(lock_path_.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
        held.st_ino == now.st_ino)
        return {};
    const int fd = open_lock_file(lock_path_);
    if (fd < 0) return {};  // nobody can lock there now: a copy started meanwhile does not save
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {};
    }
    if (lock_call(flock_call_, fd) != 0) {
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK) return {};
        lost_ = true;
        return kTakenOver;
    }
    ::close(fd_);
    fd_ = fd;
    return {};
}

SaveLock::SaveLock(SaveLock&& other) noexcept
    : outcome_(other.outcome_),
      fd_(std::exchange(other.fd_, -1)),
      lock_path_(std::move(other.lock_path_)),
      reason_(std::move(other.reason_)),
      flock_call_(std::move(other.flock_call_)),
      lost_(other.lost_) {}

SaveLock::~SaveLock() {
    // The lock file itself stays on disk; only the lock on it ends.
    if (fd_ >= 0) ::close(fd_);
}

void sweep_temporaries(const std::string& save_path) {
    const std::string target = follow_links(save_path);
    const std::string folder = folder_of(target);
    const std::string prefix = name_of(target) + ".tmp";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        // mkstemp's six letters and digits after our prefix; nothing else is ours.
        if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix) continue;
        bool ours = true;
        // For "save.ini", "save.ini.tmpAb3xYz" passes, while "save.ini.tmp-notes" has the right
        // length but fails on the dash.
        for (char c : name.substr(prefix.size()))
            ours = ours && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
        if (!ours) continue;
        const std::string path = folder + "/" + std::string(name);
        struct stat st {};
        // lstat does not follow links, so a link or folder with a matching name is left alone.
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
    }
    ::closedir(dir);
}

}  // namespace platform
