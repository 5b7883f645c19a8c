// The game as a program: how it starts, and how it refuses to when it cannot be seen or saved.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// Without a display the game refuses before it touches the save folder, and says so in its own
// words only; a display that is named but cannot be opened is named back.
TEST_F(GameProgram, with_no_display_it_says_so_once_and_leaves_nothing_behind) {
    const std::string unset = "-u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u SDL_VIDEODRIVER ";
    struct Case {
        std::string env;
        std::string message;
    } cases[] = {
        {unset + "-u XDG_RUNTIME_DIR",
         "payline-poker: no display found: start the game from a desktop session, or with DISPLAY (or "
         "WAYLAND_DISPLAY) naming the display to show it on\n"},
        {unset + "-u XDG_RUNTIME_DIR DISPLAY=:4711",
         "payline-poker: cannot open the display \":4711\" (DISPLAY): is it running, and may this user show "
         "windows on it? Start the game from a desktop session, or name a display that runs\n"},
        {unset + "XDG_RUNTIME_DIR=" + dir.string() + " WAYLAND_DISPLAY=wayland-4711",
         "payline-poker: cannot open the display \"wayland-4711\" (WAYLAND_DISPLAY): is it running, and may "
         "this user show windows on it? Start the game from a desktop session, or name a display that "
         "runs\n"},
    };
    for (const Case& c : cases) {
        for (const std::string& args : {"--save-dir " + (dir / "save").string(), std::string()}) {
            // Without --save-dir, the data folder would be made under XDG_DATA_HOME.
            EXPECT_EQ(run(c.env + " XDG_DATA_HOME=" + (dir / "data").string(), args), 1)
                << "124 means it ran on unseen until the timeout\n"
                << err();
            EXPECT_EQ(err(), c.message) << c.env;
            EXPECT_FALSE(std::filesystem::exists(dir / "save")) << c.env;
            EXPECT_FALSE(std::filesystem::exists(dir / "data")) << c.env;
        }
    }
}

TEST(DisplayCheck, only_drivers_that_can_show_a_window_are_tried) {
    using platform::DisplayEnvironment;
    const std::vector<std::string> all = {"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"};
    struct Case {
        const char* name;
        DisplayEnvironment env;
        const char* drivers;
    } cases[] = {
        {"no runtime folder", {nullptr, nullptr, nullptr, nullptr}, "x11,KMSDRM"},
        {"a relative runtime folder", {":0", "wayland-0", nullptr, "run/user"}, "x11,KMSDRM"},
        {"a runtime folder", {nullptr, nullptr, nullptr, "/run/user/1000"}, "x11,wayland,KMSDRM"},
        {"an absolute Wayland display", {nullptr, "/run/wl", nullptr, nullptr}, "x11,wayland,KMSDRM"},
        {"a Wayland socket handed over", {nullptr, nullptr, "5", nullptr}, "x11,wayland,KMSDRM"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::visible_video_drivers(all, c.env), c.drivers) << c.name;
    EXPECT_EQ(platform::visible_video_drivers({"offscreen", "dummy"}, {}), "");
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
