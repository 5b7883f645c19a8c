// The game as a program: how it starts, and how it refuses to when it cannot be seen or saved.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/sdl_window.h"
#include "support/temp_folder.h"

namespace payline {
namespace {

using testing_support::read_file;

class GameProgram : public ::testing::Test {
protected:
    // Runs the game with `env` before it (`env -u X` and the like) and `args` after it, for at
    // most 30 seconds; its exit status, with stderr kept. Leak checks are left out, as in the
    // capture tool's tests.
    int run(const std::string& env, const std::string& args) {
        const std::string command = "env " + env + " ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy" +
                                    " timeout 30 " + PAYLINE_GAME_BINARY + " " + args + " </dev/null >" +
                                    (dir / "out").string() + " 2>" + (dir / "err").string();
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string err() { return read_file(dir / "err"); }

    testing_support::TempFolder temp{"payline-game"};
    std::filesystem::path dir = temp.path();
};

TEST_F(GameProgram, with_no_display_it_says_so_and_exits_instead_of_running_unseen) {
    EXPECT_EQ(
        run("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--save-dir " + (dir / "save").string()), 1)
        << "124 means it ran on unseen until the timeout\n"
        << err();
    EXPECT_NE(err().find("payline-poker: no display found: start the game from a desktop session"),
              std::string::npos)
        << err();
}

TEST(DisplayCheck, only_a_fallback_that_nobody_asked_for_counts_as_no_display) {
    using platform::is_invisible_fallback;
    EXPECT_TRUE(is_invisible_fallback("offscreen", nullptr));
    EXPECT_TRUE(is_invisible_fallback("dummy", ""));
    EXPECT_FALSE(is_invisible_fallback("offscreen", "offscreen"));
    EXPECT_FALSE(is_invisible_fallback("dummy", "dummy"));
    EXPECT_FALSE(is_invisible_fallback("x11", nullptr));
    EXPECT_FALSE(is_invisible_fallback("wayland", nullptr));
}

TEST_F(GameProgram, a_save_folder_that_cannot_be_made_is_said_in_the_games_words) {
    std::ofstream(dir / "file") << "x";
    const std::string below_a_file = (dir / "file" / "save").string();
    EXPECT_EQ(run("SDL_VIDEODRIVER=offscreen", "--save-dir " + below_a_file), 1);
    EXPECT_EQ(err(), "payline-poker: cannot create the save folder " + below_a_file + ": Not a directory\n");

    // The user's data folder, when --save-dir is not given.
    EXPECT_EQ(run("SDL_VIDEODRIVER=offscreen XDG_DATA_HOME=" + below_a_file, ""), 1);
    EXPECT_EQ(err(), "payline-poker: cannot create the save folder " + below_a_file + ": Not a directory\n");
}

TEST_F(GameProgram, an_empty_save_folder_name_is_an_error) {
    EXPECT_EQ(run("SDL_VIDEODRIVER=offscreen", "--save-dir ''"), 2);
    EXPECT_NE(err().find("--save-dir needs a folder"), std::string::npos) << err();
}

}  // namespace
}  // namespace payline
