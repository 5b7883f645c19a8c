// payline-poker: the game in a window.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/posix_file_system.h"
#include "platform/sdl/frame_driver.h"
#include "platform/sdl/sdl_front_end.h"
#include "platform/std_random.h"
#include "screens/session.h"
#include "shared/layout.h"

namespace {

constexpr const char* kUsage =
    "usage: payline-poker [--save-dir DIR] [--advert-unit ID]\n"
    "  --save-dir DIR     keep savedata.ini in DIR instead of the user's data folder\n"
    "  --advert-unit ID   the advert unit identifier (else $PAYLINE_ADVERT_UNIT, else a test unit)\n";

// The user's data folder for the game, made by SDL if missing.
std::filesystem::path pref_path() {
    char* path = SDL_GetPrefPath("Payline", "PaylinePoker");
    if (!path) throw std::runtime_error(std::string("no folder for saved data: ") + SDL_GetError());
    std::filesystem::path result(path);
    SDL_free(path);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    std::string save_dir;
    std::string advert_unit;
    if (const char* env = std::getenv("PAYLINE_ADVERT_UNIT"); env && *env) advert_unit = env;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--save-dir" && has_value) {
            save_dir = argv[++i];
        } else if (arg == "--advert-unit" && has_value) {
            advert_unit = argv[++i];
        } else {
            std::cerr << "payline-poker: unknown or incomplete option " << arg << '\n' << kUsage;
            return 2;
        }
    }
    if (advert_unit.empty()) advert_unit = payline::kDefaultAdvertUnit;

    try {
        namespace layout = payline::layout;
        std::filesystem::path folder = save_dir.empty() ? pref_path() : std::filesystem::path(save_dir);
        std::filesystem::create_directories(folder);
        const std::string save_path = (folder / "savedata.ini").string();
        const auto lock = platform::SaveLock::take(save_path);
        if (!lock) {
            std::cerr << "payline-poker: another copy of the game is already using the save folder "
                      << folder.string() << '\n';
            return 1;
        }

        platform::FrontEndOptions options;
        options.window = {"Payline Poker", layout::kScreenWidth, layout::kScreenHeight, true};
        options.frame_width = layout::kScreenWidth;
        options.frame_height = layout::kScreenHeight;
        platform::SdlFrontEnd front_end(options);

        platform::StdRandom random;  // the game start seeds it from the clock
        platform::PosixFileSystem files;
        platform::Services services{front_end.audio(), random, front_end.adverts(), front_end.window(),
                                    files};
        payline::Session session(services, save_path, advert_unit);
        session.start();
        front_end.load(session.pictures());

        platform::run_paced(front_end,
                            [&session](const platform::FrameInput& input, platform::Renderer& renderer) {
                                session.frame(input, renderer);
                            });
        session.finish();
    } catch (const std::exception& e) {
        std::cerr << "payline-poker: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
