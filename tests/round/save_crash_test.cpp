// A game killed at any moment leaves a save file that is whole and consistent.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/ini_store.h"
#include "platform/posix_file_system.h"
#include "support/harness.h"
#include "support/temp_folder.h"

namespace payline {
namespace {

// The real file code, killing its process the moment its `kill_after`th write is through.
class DyingFiles final : public platform::FileSystem {
public:
    explicit DyingFiles(int kill_after) : kill_after_(kill_after) {}
    platform::FileRead read(const std::string& path) override { return real_.read(path); }
    platform::FileWrite write_atomic(const std::string& path, std::string_view contents) override {
        const platform::FileWrite result = real_.write_atomic(path, contents);
        if (++writes_ == kill_after_) ::raise(SIGKILL);
        return result;
    }

private:
    platform::PosixFileSystem real_;
    int kill_after_;
    int writes_ = 0;
};

// Plays rounds of 45 dollars on the real file code, as fast as it can, until it is killed (or,
// should the parent be gone, for a few seconds at most). A byte on `started` says the game start
// is over.
[[noreturn]] void play_until_killed(const std::string& path, std::uint64_t seed, int kill_after,
                                    int started) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    DyingFiles files(kill_after);
    testing_support::TestGame game(files, path, seed);
    if (::write(started, "s", 1) != 1) ::_exit(1);
    game.tap("De100");
    game.open_table(1);
    game.frames(1);
    game.gs().lines = 9;
    game.gs().bpl = 5;
    while (std::chrono::steady_clock::now() < give_up) {
        game.tap("DealSpin");
        game.run_until([&] { return game.gs().stopped == 6; }, 400);
        game.tap("DealSpin");
        game.run_until([&] { return game.gs().ispicking == 0; }, 2000);
    }
    ::_exit(0);
}

TEST(SaveFileCrash, a_kill_at_any_moment_leaves_a_whole_file_and_the_next_start_sweeps_up) {
    const testing_support::TempFolder temp("payline-crash");
    const std::filesystem::path& dir = temp.path();
    const std::string path = (dir / "savedata.ini").string();
    std::mt19937 rng(20261227);
    auto random_us = [&](long long max) {
        return std::chrono::microseconds(std::uniform_int_distribution<long long>(0, max)(rng));
    };
    std::chrono::microseconds start_time{20000};  // how long a game start took, last we saw
    bool file_written = false;
    int files_seen = 0, rounds_seen = 0;
    for (int cycle = 0; cycle < 50; ++cycle) {
        // Every fifth run is a first start killed just after one of its first writes, the next
        // one a first start killed at a moment within its game start; the others are killed at a
        // moment while they play.
        const int kill_after = cycle % 5 == 0 ? 1 + cycle / 5 % 3 : 0;
        const bool first_start = cycle % 5 < 2;
        if (first_start) {
            std::filesystem::remove(path);
            file_written = false;
        }
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const auto forked = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) play_until_killed(path, static_cast<std::uint64_t>(cycle), kill_after, started[1]);
        ::close(started[1]);
        if (kill_after > 0) {
            // It dies by its own hand.
        } else if (first_start) {
            std::this_thread::sleep_for(random_us(start_time.count() * 3 / 2));
        } else {
            char byte = 0;
            ASSERT_EQ(::read(started[0], &byte, 1), 1);
            start_time = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - forked);
            std::this_thread::sleep_for(random_us(30000));
        }
        ::close(started[0]);
        if (kill_after == 0) ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        {  // the next start
            const auto lock = platform::SaveLock::take(path);
            ASSERT_TRUE(lock);
        }
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const std::string name = entry.path().filename();
            EXPECT_TRUE(name == "savedata.ini" || name == "savedata.ini.lock") << "left behind: " << name;
        }

        platform::PosixFileSystem files;
        const platform::FileRead file = files.read(path);
        if (file.status == platform::FileRead::Status::missing) {
            EXPECT_FALSE(file_written) << "cycle " << cycle << ": a file once written never goes away";
            continue;
        }
        file_written = true;
        ASSERT_EQ(file.status, platform::FileRead::Status::ok) << cycle;
        ++files_seen;
        platform::IniStore store(files, path);
        store.load();
        const double missing = -123456789;
        for (const char* key : {"denom", "music", "theme", "firstlaunch"})
            EXPECT_NE(store.read("prefs", key, missing), missing) << cycle << " prefs " << key << "\n"
                                                                  << file.text;
        const double credit = store.read("fakemoney", "credit", missing);
        ASSERT_NE(credit, missing) << cycle << "\n" << file.text;
        if (store.read("fakemoney", "spins", 0) > 0) {
            ++rounds_seen;
            for (const char* key : {"jacksorbetter", "doubledoublebonus", "tripledoublebonus"})
                EXPECT_NE(store.read("stats", key, missing), missing) << cycle << " stats " << key << "\n"
                                                                      << file.text;
        }
        // Stakes and wins move credit and overall together; only the grants set them apart.
        const double grants = credit - store.read("fakemoney", "overall", 0);
        EXPECT_GT(grants, 0) << cycle << "\n" << file.text;
        EXPECT_EQ(std::fmod(grants, 500), 0) << cycle << "\n" << file.text;
    }
    EXPECT_GT(files_seen, 30);
    EXPECT_GT(rounds_seen, 20);
}

}  // namespace
}  // namespace payline
