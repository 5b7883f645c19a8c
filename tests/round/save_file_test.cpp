#include "round/save_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/posix_file_system.h"
#include "support/harness.h"
#include "support/temp_folder.h"

namespace payline {
namespace {

using testing_support::TestGame;

using testing_support::read_file;

class SaveFileOnDisk : public ::testing::Test {
protected:
    void write_file(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    testing_support::TempFolder dir{"payline-save"};
    std::string path = (dir.path() / "savedata.ini").string();
};

const std::string kPlain = "[prefs]\nfirstlaunch=1\n[fakemoney]\ncredit=77\n";

// Each file is started on, then the 5-cent button is pressed: what the game read, and the file
// afterwards, which a file that cannot be read keeps byte for byte.
TEST_F(SaveFileOnDisk, odd_and_unreadable_files_are_read_kept_and_never_lost) {
    struct Case {
        const char* name;
        std::string before;  // the file's text; empty for a file made by `make`
        std::function<void(const std::string&)> make;
        platform::PosixFileSystem::ReadCall read_call;
        double credit;        // as read at game start
        std::string after;    // the file after the press; empty: not written
        std::string problem;  // the line shown on the menu, when any
    };
    auto eio_part_way = [calls = 0](int fd, void* buffer, std::size_t size) mutable -> ssize_t {
        if (calls++ == 0) return ::read(fd, buffer, std::min<std::size_t>(size, 8));
        errno = EIO;
        return -1;
    };
    const Case cases[] = {
        {"no file", "", nullptr, nullptr, 500,
         "[prefs]\ndenom=5\nmusic=1\ntheme=1\nfirstlaunch=1\n\n[fakemoney]\ncredit=500\n", ""},
        {"byte-order mark",
         "\xEF\xBB\xBF[prefs]\ndenom=1\nmusic=1\ntheme=1\nfirstlaunch=1\n\n[fakemoney]\ncredit=37.5\n",
         nullptr, nullptr, 37.5,
         "\xEF\xBB\xBF[prefs]\ndenom=5\nmusic=1\ntheme=1\nfirstlaunch=1\n\n[fakemoney]\ncredit=37.5\n", ""},
        {"quotes and blanks", "[prefs]\nfirstlaunch=1\n[fakemoney]\ncredit=\"37.5\"\noverall =  -2.5 \n",
         nullptr, nullptr, 37.5,
         "[prefs]\nfirstlaunch=1\ndenom=5\nmusic=1\ntheme=1\n\n[fakemoney]\ncredit=\"37.5\"\noverall =  -2.5 "
         "\n",
         ""},
        {"comments and junk lines",
         "; my save\n[prefs]\n# coin\ndenom=2\nnot a key line\n\nfirstlaunch=1\n[fakemoney]\ncredit=12\n",
         nullptr, nullptr, 12,
         "; my save\n[prefs]\n# coin\ndenom=5\nnot a key "
         "line\n\nfirstlaunch=1\nmusic=1\ntheme=1\n\n[fakemoney]\n"
         "credit=12\n",
         ""},
        {"broken header", "[prefs]\nfirstlaunch=1\n[fakemoney\ncredit=99\n", nullptr, nullptr, 0,
         "[prefs]\nfirstlaunch=1\ndenom=5\nmusic=1\ntheme=1\n[fakemoney\ncredit=99\n", ""},
        {"duplicate keys", "[prefs]\nfirstlaunch=1\n[fakemoney]\ncredit=10\ncredit=20\n", nullptr, nullptr,
         20, "[prefs]\nfirstlaunch=1\ndenom=5\nmusic=1\ntheme=1\n\n[fakemoney]\ncredit=10\ncredit=20\n", ""},
        {"inf", "[prefs]\nfirstlaunch=1\n[fakemoney]\ncredit=inf\n", nullptr, nullptr, 0,
         "[prefs]\nfirstlaunch=1\ndenom=5\nmusic=1\ntheme=1\n\n[fakemoney]\ncredit=inf\n", ""},
        {"1e308", "[prefs]\nfirstlaunch=1\n[fakemoney]\ncredit=1e308\n", nullptr, nullptr, 1e308,
         "[prefs]\nfirstlaunch=1\ndenom=5\nmusic=1\ntheme=1\n\n[fakemoney]\ncredit=1e308\n", ""},
        {"I/O error part-way", kPlain, nullptr, eio_part_way, 500, "",
         "Progress is not being saved: cannot read savedata.ini (Input/output error)"},
        {"fifo", "", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, nullptr, 500, "",
         "Progress is not being saved: cannot read savedata.ini (not a regular file)"},
        {"directory", "", [](const std::string& p) { std::filesystem::create_directory(p); }, nullptr, 500,
         "", "Progress is not being saved: cannot read savedata.ini (not a regular file)"},
        {"over 1 MiB", kPlain + std::string(platform::PosixFileSystem::kMaxFileSize, '#'), nullptr, nullptr,
         500, "", "Progress is not being saved: cannot read savedata.ini (larger than 1 MiB)"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(path);
        if (c.make) c.make(path);
        if (!c.before.empty()) write_file(c.before);
        platform::PosixFileSystem files(c.read_call);
        TestGame game(files, path);
        EXPECT_EQ(game.gs().credit, c.credit) << c.name;
        game.tap("De5");
        const testing_support::DrawnText* line = game.renderer.find_text("Progress is not being saved");
        EXPECT_EQ(line ? line->text : "", c.problem) << c.name;
        if (!c.after.empty()) {
            EXPECT_EQ(read_file(path), c.after) << c.name;
        } else if (!c.before.empty()) {
            EXPECT_EQ(read_file(path), c.before) << c.name << ": the file is left as it was";
        } else {
            EXPECT_FALSE(std::filesystem::is_regular_file(path)) << c.name << ": nothing replaced it";
        }
    }
}

TEST(SaveFile, a_file_without_read_permission_is_never_overwritten) {
    // The file-system double stands in for chmod, which root would read through.
    testing_support::MemoryFiles files;
    files.files[testing_support::kSavePath] = kPlain;
    files.unreadable[testing_support::kSavePath] = "Permission denied";
    TestGame game(files, testing_support::kSavePath);
    game.open_table(1);
    game.tap("DealSpin");
    game.frames(200);
    EXPECT_EQ(files.files[testing_support::kSavePath], kPlain);
    EXPECT_EQ(files.writes, 0);
    EXPECT_GT(game.gs().spins, 0) << "the game still plays, on defaults";
    const testing_support::DrawnText* line = game.renderer.find_text("Progress is not being saved");
    ASSERT_TRUE(line) << "the table says so too";
    EXPECT_EQ(line->text, "Progress is not being saved: cannot read savedata.ini (Permission denied)");
    EXPECT_EQ(line->font, "fNotice");
}

TEST(SaveFile, a_failing_write_is_shown_for_as_long_as_writes_fail) {
    TestGame game("[prefs]\nfirstlaunch=1\n[fakemoney]\ncredit=80\n");
    game.files.fail_writes = true;
    game.tap("De25");
    EXPECT_TRUE(game.renderer.find_text("Progress is not being saved: cannot write savedata.ini"));
    game.open_table(1);
    game.frames(1);
    EXPECT_TRUE(game.renderer.find_text("Progress is not being saved: cannot write savedata.ini"));
    game.files.fail_writes = false;
    game.tap("DealSpin");
    EXPECT_FALSE(game.renderer.find_text("Progress is not being saved"));
    EXPECT_EQ(game.saved("prefs", "denom"), 25)
        << "what failed to reach the file is written with the next group";
}

TEST(SaveFile, money_beyond_exact_cents_stays_finite_through_a_round) {
    TestGame game("[prefs]\nfirstlaunch=1\ndenom=100\n[fakemoney]\ncredit=1.7e308\noverall=1.7e308\n");
    game.open_table(1);
    game.tap("DealSpin");
    game.frames(300);
    EXPECT_EQ(game.gs().spins, 1);
    EXPECT_EQ(game.gs().credit, 1.7e308);
    EXPECT_EQ(game.saved("fakemoney", "credit"), 1.7e308);
    EXPECT_EQ(game.save_text().find("inf"), std::string::npos) << game.save_text();
}

}  // namespace
}  // namespace payline
