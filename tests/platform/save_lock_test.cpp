// The one-writer lock on a save file, and the save folder the programs open with it.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/posix_file_system.h"
#include "platform/save_folder.h"
#include "support/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Outcome = SaveLock::Outcome;

// Gives each test a temporary folder and the paths of a save file in it. The save itself is not
// created here, and the members build on one another in the order declared.
class SaveLockTest : public ::testing::Test {
protected:
    testing_support::TempFolder temp{"payline-lock"};
    fs::path dir = temp.path();
    std::string save = (dir / "savedata.ini").string();
    // Has to be the name that SaveLock derives from the save path, as the tests plant obstacles
    // there.
    std::string lock_file = save + ".lock";
};

// Each case puts something at the lock's path that cannot serve as a lock file. The attempt must
// report why, and must leave everything around it as it was.
TEST_F(SaveLockTest, a_lock_file_that_cannot_be_opened_is_said_never_skipped) {
    struct Case {
        const char* name;
        std::function<void()> make;
        // For the folder this is the system's own error text; links and the fifo are described in
        // words that name the lock file.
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
        // The cases use the same path, so the folder is emptied before the next obstacle is made.
        fs::remove_all(dir);
        // This folder must exist: only then could an open that follows the dangling link create a
        // file there, which the check below would find.
        fs::create_directories(dir / "elsewhere");
        std::ofstream(save) << "[prefs]\n";
        // A leftover temporary of the kind swept once the lock is held; here it must survive.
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
        // Empty when the lock is taken or held by another; otherwise the system's text for the
        // error.
        const char* reason;
    };
    const Case cases[] = {
        {"held by another", EWOULDBLOCK, Outcome::held_by_another, ""},
        {"no locks", ENOLCK, Outcome::no_locks, "No locks available"},
        {"not supported", EOPNOTSUPP, Outcome::no_locks, "Operation not supported"},
        {"other failure", EIO, Outcome::cannot_take, "Input/output error"},
        {"interrupted, then taken", EINTR, Outcome::taken, ""},
    };
    for (const Case& c : cases) {
        // Written for each case, since a successful take removes it.
        std::ofstream(save + ".tmpAb3xYz") << "x";
        int calls = 0;
        // Replaces the locking call: the first call fails with the case's error and later ones
        // reach the real flock. So EINTR must be retried to end as taken, while a retry after
        // another error would succeed and show up as a wrong outcome.
        const SaveLock lock = SaveLock::take(save, [&](int fd, int operation) {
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
    // A relative link is resolved from its own folder, so this one leads from a to real.
    fs::create_symlink("../real/savedata.ini", dir / "a" / "savedata.ini");      // dangling until written
    fs::create_symlink(dir / "a" / "savedata.ini", dir / "b" / "savedata.ini");  // a link to the link
    const SaveLock first = SaveLock::take((dir / "a" / "savedata.ini").string());
    ASSERT_EQ(first.outcome(), Outcome::taken) << first.reason();
    // The link's text is joined to its folder and not shortened, so the ".." stays in the path.
    EXPECT_EQ(first.lock_path(), (dir / "a" / ".." / "real" / "savedata.ini.lock").string());
    EXPECT_TRUE(fs::is_regular_file(dir / "real" / "savedata.ini.lock"));
    // flock ties a lock to the opened file, not to the process, so a second open in the same test
    // is refused as another program would be.
    EXPECT_EQ(SaveLock::take((dir / "b" / "savedata.ini").string()).outcome(), Outcome::held_by_another);
    EXPECT_EQ(SaveLock::take((dir / "real" / "savedata.ini").string()).outcome(), Outcome::held_by_another);
    // A lock beside a link would guard that name alone and let the other folder write the same
    // save.
    EXPECT_FALSE(fs::exists(dir / "a" / "savedata.ini.lock"));
    EXPECT_FALSE(fs::exists(dir / "b" / "savedata.ini.lock"));
}

TEST_F(SaveLockTest, the_save_folder_is_made_locked_refused_or_unguarded_as_its_lock_allows) {
    std::ostringstream err;
    {
        // Stays in scope through the next call, so its lock is still held when the second open is
        // tried.
        const SaveFolder folder = open_save_folder((dir / "new" / "deeper").string(), "game", err);
        EXPECT_EQ(folder.status, SaveFolder::Status::ready);
        EXPECT_EQ(folder.save_path, (dir / "new" / "deeper" / "savedata.ini").string());
        EXPECT_EQ(folder.refusal, "");
        EXPECT_EQ(err.str(), "");

        const SaveFolder second = open_save_folder((dir / "new" / "deeper").string(), "game", err);
        EXPECT_EQ(second.status, SaveFolder::Status::in_use);
        EXPECT_EQ(err.str(), "game: another copy of the game is already using the save folder " +
                                 (dir / "new" / "deeper").string() + "\n");
    }

    err.str({});
    fs::create_directories(dir / "blocked" / "savedata.ini.lock");
    const SaveFolder blocked = open_save_folder((dir / "blocked").string(), "game", err);
    // A lock that cannot be taken does not stop the game: the status is ready, and the refusal
    // carries the reason.
    EXPECT_EQ(blocked.status, SaveFolder::Status::ready) << "the game plays on";
    EXPECT_EQ(blocked.refusal, "cannot lock savedata.ini (Is a directory)");
    EXPECT_EQ(err.str(), "") << "the save store tells the refusal itself";

    // A file system without locks differs from the blocked case: there is no refusal, only a
    // warning on the stream.
    const SaveFolder unguarded = open_save_folder((dir / "nfs").string(), "game", err, [](int, int) {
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
    // A plain file in the folder's place, and a path below that file, give the same error.
    for (const fs::path& bad : {dir / "file", dir / "file" / "below"}) {
        EXPECT_EQ(open_save_folder(bad.string(), "game", err).status, SaveFolder::Status::unusable);
        EXPECT_EQ(err.str(), "game: cannot create the save folder " + bad.string() + ": Not a directory\n");
        // The stream collects text, and the comparison above expects one message only.
        err.str({});
    }
}

}  // namespace
}  // namespace platform
