// The one-writer lock on a save file, and the save folder the programs open with it.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "platform/posix_file_system.h"
#include "platform/save_folder.h"
#include "round/save_file.h"
#include "support/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Outcome = SaveLock::Outcome;

// The members are initialised in the order they are declared, and each path is built from the one
// before, so the order must stay. Only the paths are set up here; a test writes the save itself if
// it needs one.
class SaveLockTest : public ::testing::Test {
protected:
    testing_support::TempFolder temp{"payline-lock"};
    fs::path dir = temp.path();
    std::string save = (dir / "savedata.ini").string();
    std::string lock_file = save + ".lock";
};

TEST_F(SaveLockTest, a_lock_file_that_cannot_be_opened_is_said_never_skipped) {
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* reason;
    };
    const Case cases[] = {
        {"folder", [&] { fs::create_directories(fs::path(lock_file) / "inside"); }, "Is a directory"},
        {"dangling link", [&] { fs::create_symlink(dir / "elsewhere" / "lock", lock_file); },
         "savedata.ini.lock is a symbolic link"},
        {"link to a file", [&] { fs::create_symlink(save, lock_file); },
         "savedata.ini.lock is a symbolic link"},
        {"fifo", [&] { ASSERT_EQ(::mkfifo(lock_file.c_str(), 0600), 0); },
         "savedata.ini.lock is not a regular file"},
    };
    for (const Case& c : cases) {
        // Each case starts from an emptied folder, since the lock path left by the previous case
        // would make the next make() fail.
        fs::remove_all(dir);
        // This folder has to exist, or opening the dangling link could not create its target and
        // the check for that below would prove nothing.
        fs::create_directories(dir / "elsewhere");
        std::ofstream(save) << "[prefs]\n";
        // A leftover temporary of the save. Taking the lock sweeps such files, so its survival
        // shows that a failed take touched nothing.
        std::ofstream(save + ".tmpAb3xYz") << "x";
        c.make();
        const SaveLock lock = SaveLock::take(save);
        EXPECT_EQ(lock.outcome(), Outcome::cannot_take) << c.name;
        EXPECT_FALSE(lock) << c.name;
        EXPECT_EQ(lock.reason(), c.reason) << c.name;
        EXPECT_FALSE(fs::exists(dir / "elsewhere" / "lock")) << c.name << ": created through the link";
        EXPECT_TRUE(fs::exists(save + ".tmpAb3xYz")) << c.name << ": swept without the lock";
    }
}

TEST_F(SaveLockTest, only_another_holder_refuses_and_a_file_system_without_locks_saves_unguarded) {
    struct Case {
        const char* name;
        int error;  // flock's errno, 0 for success
        Outcome want;
        const char* reason;
    };
    // The reasons are the system's own texts for the errno values. Being held by another copy has
    // no reason, as the outcome already says it.
    const Case cases[] = {
        {"held by another", EWOULDBLOCK, Outcome::held_by_another, ""},
        {"no locks", ENOLCK, Outcome::no_locks, "No locks available"},
        {"not supported", EOPNOTSUPP, Outcome::no_locks, "Operation not supported"},
        {"other failure", EIO, Outcome::cannot_take, "Input/output error"},
        {"interrupted, then taken", EINTR, Outcome::taken, ""},
    };
    for (const Case& c : cases) {
        // Written anew for each case, because a successful take removes it.
        std::ofstream(save + ".tmpAb3xYz") << "x";
        int calls = 0;
        const SaveLock lock = SaveLock::take(save, [&](int fd, int operation) {
            // Only the first call fails with the chosen error; later ones reach the real flock.
            // EINTR must therefore be retried to end as taken, while a retry after ENOLCK or EIO
            // would wrongly succeed and fail the case.
            if (calls++ > 0) return ::flock(fd, operation);
            errno = c.error;
            return -1;
        });
        EXPECT_EQ(lock.outcome(), c.want) << c.name;
        EXPECT_EQ(lock.reason(), c.reason) << c.name;
        EXPECT_EQ(fs::exists(save + ".tmpAb3xYz"), c.want != Outcome::taken)
            << c.name << ": temporaries are swept only under the lock";
    }
}

TEST_F(SaveLockTest, two_folders_linked_to_one_save_file_are_one_save) {
    fs::create_directories(dir / "real");
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
    // A relative link target is resolved from the folder that holds the link, here a, not from the
    // working directory.
    fs::create_symlink("../real/savedata.ini", dir / "a" / "savedata.ini");      // dangling until written
    fs::create_symlink(dir / "a" / "savedata.ini", dir / "b" / "savedata.ini");  // a link to the link
    const SaveLock first = SaveLock::take((dir / "a" / "savedata.ini").string());
    ASSERT_EQ(first.outcome(), Outcome::taken) << first.reason();
    // The lock sits beside the file the link leads to. The path is the link's folder joined with
    // its target, so the ".." stays in it.
    EXPECT_EQ(first.lock_path(), (dir / "a" / ".." / "real" / "savedata.ini.lock").string());
    EXPECT_TRUE(fs::is_regular_file(dir / "real" / "savedata.ini.lock"));
    // An flock lock belongs to the open file, not to the process, so a second take in this same
    // process is refused just as another program's would be. The first lock must stay in scope for
    // that.
    EXPECT_EQ(SaveLock::take((dir / "b" / "savedata.ini").string()).outcome(), Outcome::held_by_another);
    EXPECT_EQ(SaveLock::take((dir / "real" / "savedata.ini").string()).outcome(), Outcome::held_by_another);
    EXPECT_FALSE(fs::exists(dir / "a" / "savedata.ini.lock"));
    EXPECT_FALSE(fs::exists(dir / "b" / "savedata.ini.lock"));
}

TEST_F(SaveLockTest, the_save_folder_is_made_locked_refused_or_unguarded_as_its_lock_allows) {
    std::ostringstream err;
    {
        // Neither new nor deeper exists yet, so both levels have to be created before the lock
        // file can be.
        const SaveFolder folder = open_save_folder((dir / "new" / "deeper").string(), "game", err, {});
        EXPECT_EQ(folder.status, SaveFolder::Status::ready);
        EXPECT_EQ(folder.save_path, (dir / "new" / "deeper" / "savedata.ini").string());
        EXPECT_EQ(folder.refusal, "");
        EXPECT_EQ(err.str(), "");

        // The first folder is still in scope and holds its lock, which is what makes this one in
        // use. Both are released at the end of the block.
        const SaveFolder second = open_save_folder((dir / "new" / "deeper").string(), "game", err, {});
        EXPECT_EQ(second.status, SaveFolder::Status::in_use);
        EXPECT_EQ(err.str(), "game: another copy of the game is already using the save folder " +
                                 (dir / "new" / "deeper").string() + "\n");
    }

    // The stream keeps adding to its text and the checks compare all of it, so it is emptied
    // between cases.
    err.str({});
    fs::create_directories(dir / "blocked" / "savedata.ini.lock");
    const SaveFolder blocked = open_save_folder((dir / "blocked").string(), "game", err, {});
    // A lock that cannot be taken does not make the folder unusable: the status stays ready and
    // the refusal carries the reason.
    EXPECT_EQ(blocked.status, SaveFolder::Status::ready) << "the game plays on";
    EXPECT_EQ(blocked.refusal, "cannot lock savedata.ini (Is a directory)");
    EXPECT_EQ(err.str(), "") << "the save store tells the refusal itself";

    // The last argument stands in for flock and fails on every call. Unlike the blocked case, this
    // leaves the refusal empty and puts a warning on the error stream.
    const SaveFolder unguarded = open_save_folder((dir / "nfs").string(), "game", err, {}, [](int, int) {
        errno = ENOLCK;
        return -1;
    });
    EXPECT_EQ(unguarded.status, SaveFolder::Status::ready);
    EXPECT_EQ(unguarded.refusal, "") << "saving goes on";
    EXPECT_EQ(err.str(), "game: saving without a lock, as the file system of " +
                             (dir / "nfs" / "savedata.ini.lock").string() +
                             " has none (No locks available); do not run two copies on this save folder\n");

    err.str({});
    std::ofstream(dir / "file") << "x";
    // The first path is itself a regular file and the second lies below one; both end in the same
    // system error.
    for (const fs::path& bad : {dir / "file", dir / "file" / "below"}) {
        EXPECT_EQ(open_save_folder(bad.string(), "game", err, {}).status, SaveFolder::Status::unusable);
        EXPECT_EQ(err.str(), "game: cannot create the save folder " + bad.string() + ": Not a directory\n");
        err.str({});
    }
}

// Every name in the folder with its text, to see that nothing was made, removed or changed.
std::vector<std::string> listing(const fs::path& folder) {
    std::vector<std::string> names;
    // A link is listed by its target instead of being followed, so a link replaced by a copy of
    // the file would show up as a change.
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string() + "=" +
                        (fs::is_symlink(entry) ? "-> " + fs::read_symlink(entry).string()
                                               : testing_support::read_file(entry.path())));
    // Directory iteration has no fixed order, so two listings can be compared only once sorted.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(SaveLockTest, nothing_is_made_or_swept_beside_a_file_that_is_not_a_save) {
    std::ofstream(dir / "notes.txt") << "milk\neggs\n";
    std::ofstream(dir / "notes.txt.tmpAb3xYz") << "an editor's backup\n";
    std::ofstream(dir / "notes.txt.lock") << "someone's lock\n";
    // The save path now leads to the notes, so a lock or a sweep would work on the names beside
    // notes.txt, where both files already exist.
    fs::create_symlink("notes.txt", save);
    const std::vector<std::string> before = listing(dir);
    std::ostringstream err;
    const SaveFolder folder = open_save_folder(dir.string(), "game", err, payline::save_file_problem);
    EXPECT_EQ(folder.status, SaveFolder::Status::ready) << "the game plays on";
    // No lock object is there at all, as the content check turned the file down before locking.
    EXPECT_FALSE(folder.lock);
    EXPECT_EQ(folder.refusal, "cannot read savedata.ini (not a save file)");
    EXPECT_EQ(listing(dir), before);

    // The same link to a save of the game's: locked beside it, and its own temporaries swept.
    std::ofstream(dir / "notes.txt") << "[fakemoney]\ncredit=12\n";
    // The notes.txt.lock from above is no obstacle: what counts is the flock on the file, not that
    // the file exists.
    const SaveFolder save_folder = open_save_folder(dir.string(), "game", err, payline::save_file_problem);
    // The first half asks whether there is a lock object, the second whether it was really taken.
    ASSERT_TRUE(save_folder.lock && *save_folder.lock);
    EXPECT_EQ(save_folder.refusal, "");
    EXPECT_FALSE(fs::exists(dir / "notes.txt.tmpAb3xYz"));
    EXPECT_EQ(err.str(), "");
}

TEST_F(SaveLockTest, a_lock_file_removed_or_replaced_is_taken_back_at_once) {
    std::ofstream(save) << "[prefs]\n";
    SaveLock lock = SaveLock::take(save);
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock.keep(), "");
    // After either change the path no longer leads to the file that was locked, so the old flock
    // keeps nobody out. One change leaves the path empty, the other puts a different file there in
    // a single step.
    for (const auto& replace : std::vector<std::function<void()>>{[&] { fs::remove(lock_file); },
                                                                  [&] {
                                                                      std::ofstream(dir / "new.lock") << "";
                                                                      fs::rename(dir / "new.lock", lock_file);
                                                                  }}) {
        replace();
        EXPECT_EQ(SaveLock::take(save + ".other").outcome(), Outcome::taken)
            << "unrelated saves are not held";
        // An empty answer means the lock is held; here keep() first has to notice the change and
        // lock the file now at the path.
        EXPECT_EQ(lock.keep(), "");
        EXPECT_TRUE(fs::is_regular_file(lock_file));
        // Opens the path afresh, which proves that the new file is locked and not just the old
        // one.
        EXPECT_EQ(SaveLock::take(save).outcome(), Outcome::held_by_another)
            << "a copy started now is refused";
    }
}

TEST_F(SaveLockTest, a_lock_another_copy_took_meanwhile_stops_this_one_writing_for_good) {
    std::ofstream(save) << "[prefs]\ndenom=1\n";
    SaveLock lock = SaveLock::take(save);
    ASSERT_TRUE(lock);
    PosixFileSystem files;
    files.guard_with(lock);
    files.read(save);
    // The first lock still holds the removed file, but the path is free, so the next take creates
    // and locks a new one.
    fs::remove(lock_file);
    {
        const SaveLock second = SaveLock::take(save);  // the copy started in the gap
        ASSERT_TRUE(second);
        EXPECT_EQ(files.keep_guard(), "another copy of the game is using the save");
        // The write must fail without touching the save, whose old denom=1 is checked at the end.
        const FileWrite written = files.write_atomic(save, "[prefs]\ndenom=5\n");
        EXPECT_FALSE(written.ok);
        EXPECT_EQ(written.reason, "another copy of the game is using the save");
    }
    // The second lock is gone by now and the path could be locked again, yet the answer stays the
    // same: once lost to another copy, the lock is not taken back.
    EXPECT_EQ(lock.keep(), "another copy of the game is using the save")
        << "the other copy's save: its rounds must not be written over when it quits";
    EXPECT_EQ(testing_support::read_file(save), "[prefs]\ndenom=1\n");
}

// Root can give files away, so this runs only as root: a run as root on a user's folder must
// leave the save and its lock the user's, and the user's next run able to take the lock.
TEST_F(SaveLockTest, a_run_as_root_leaves_the_save_and_its_lock_their_owners) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make files that another user owns";
    // User and group differ so that mixing up the two would be noticed.
    constexpr uid_t kUser = 4242;
    constexpr gid_t kGroup = 4243;
    // This is mode 0755. The child process that runs as kUser must be able to pass through this
    // folder to reach the save below it.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    auto owned = [](const fs::path& p, uid_t uid, gid_t gid, mode_t mode) {
        struct stat st {};
        if (::stat(p.c_str(), &st) != 0) return ::testing::AssertionFailure() << p << " is missing";
        // The mask drops the file type and keeps the permission bits with setuid, setgid and
        // sticky, so 0600 can be compared directly.
        if (st.st_uid != uid || st.st_gid != gid || (st.st_mode & 07777) != mode)
            return ::testing::AssertionFailure() << p << " is " << st.st_uid << ":" << st.st_gid << " mode "
                                                 << std::oct << (st.st_mode & 07777);
        return ::testing::AssertionSuccess();
    };

    // The user's folder and 0600 save, rewritten by root.
    const fs::path user = dir / "user";
    fs::create_directories(user);
    ASSERT_EQ(::chown(user.c_str(), kUser, kGroup), 0);
    const std::string user_save = (user / "savedata.ini").string();
    std::ofstream(user_save) << "[fakemoney]\ncredit=12\n";
    ASSERT_EQ(::chown(user_save.c_str(), kUser, kGroup), 0);
    // The narrow mode is set explicitly, so a rewrite that fell back to a wider default would
    // show.
    ASSERT_EQ(::chmod(user_save.c_str(), 0600), 0);
    {
        const SaveLock lock = SaveLock::take(user_save);
        ASSERT_TRUE(lock);
        PosixFileSystem files;
        files.read(user_save);
        ASSERT_TRUE(files.write_atomic(user_save, "[fakemoney]\ncredit=13\n").ok);
        EXPECT_TRUE(owned(user_save, kUser, kGroup, 0600));
        EXPECT_TRUE(owned(user_save + ".lock", kUser, kGroup, 0644));
    }
    // A save root makes in the user's empty folder is the user's too.
    const fs::path fresh = dir / "fresh";
    fs::create_directories(fresh);
    ASSERT_EQ(::chown(fresh.c_str(), kUser, kGroup), 0);
    {
        PosixFileSystem files;
        files.read((fresh / "savedata.ini").string());
        ASSERT_TRUE(files.write_atomic((fresh / "savedata.ini").string(), "[prefs]\n").ok);
        EXPECT_TRUE(owned(fresh / "savedata.ini", kUser, kGroup, 0600));
    }

    // A lock file root made and owns, which the user may only read, still locks for the user.
    const fs::path shared = dir / "shared";
    fs::create_directories(shared);
    // Set with chmod because the umask would cut down the mode given at creation.
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    const std::string shared_save = (shared / "savedata.ini").string();
    std::ofstream(shared_save + ".lock") << "";
    // With 0644 the user can open root's lock file for reading only, which is enough for flock.
    ASSERT_EQ(::chmod((shared_save + ".lock").c_str(), 0644), 0);
    // Runs a take in a child process, since a process that has given up root cannot return to it.
    // The child reports the outcome as its exit status.
    auto as_user = [&](const std::string& path) {
        const pid_t child = ::fork();
        if (child == 0) {
            // The group goes first, as after setuid the process may no longer change it. _exit
            // ends the child without running the exit handlers or flushing the buffers it
            // inherited from the test program.
            if (::setgid(kGroup) != 0 || ::setuid(kUser) != 0) ::_exit(3);
            ::_exit(static_cast<int>(SaveLock::take(path).outcome()));
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child ended by a signal gives -1, which no exit status can equal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(as_user(shared_save), static_cast<int>(Outcome::taken));
    {
        // The child's lock ended with its process, so the parent can take it now.
        const SaveLock held = SaveLock::take(shared_save);
        ASSERT_TRUE(held);
        // The child inherits the parent's descriptor, but its own take opens the file again and so
        // meets the parent's lock as a stranger would.
        EXPECT_EQ(as_user(shared_save), static_cast<int>(Outcome::held_by_another)) << "and still keeps out";
    }
}

}  // namespace
}  // namespace platform
