// payline-poker: the game in a window.
#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/posix_file_system.h"
#include "platform/save_folder.h"
#include "platform/sdl/frame_driver.h"
#include "platform/sdl/sdl_front_end.h"
#include "platform/std_random.h"
#include "round/save_file.h"
#include "screens/session.h"
#include "shared/layout.h"

namespace {

constexpr const char* kUsage =
    "usage: payline-poker [--save-dir DIR] [--advert-unit ID]\n"
    "  --save-dir DIR     keep savedata.ini in DIR instead of the user's data folder\n"
    "  --advert-unit ID   the advert unit identifier (else $PAYLINE_ADVERT_UNIT, else a test unit)\n";

// The user's data folder for the game, made by SDL if missing; empty after saying why not.
std::string pref_path() {
    // SDL allocates the path, so it is copied into a string and then released with SDL_free.
    if (char* path = SDL_GetPrefPath("Payline", "PaylinePoker")) {
        std::string result(path);
        SDL_free(path);
        return result;
    }
    // SDL words a folder it cannot make as "Couldn't create directory '<folder>': '<reason>'".
    const std::string_view error = SDL_GetError();
    constexpr std::string_view kPrefix = "Couldn't create directory '";
    // The last separator counts, so a folder name that contains the same characters stays whole.
    // For folder /a/b/ and reason Denied, the prefix takes 27 bytes, split is 32 and the message
    // has 43; the reason is then the 43 - 32 - 5 = 6 bytes from 36, without the closing quote.
    const auto split = error.rfind("': '");
    // A split inside the prefix would make the folder's length wrap below zero, so such a message
    // is printed unparsed instead.
    if (error.starts_with(kPrefix) && error.ends_with('\'') && split != std::string_view::npos &&
        split >= kPrefix.size()) {
        std::cerr << "payline-poker: cannot create the save folder "
                  << error.substr(kPrefix.size(), split - kPrefix.size()) << ": "
                  << error.substr(split + 4, error.size() - split - 5) << '\n';
    } else {
        std::cerr << "payline-poker: no folder for saved data (" << error
                  << "); give one with --save-dir DIR\n";
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::string> save_dir;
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
            if (save_dir->empty()) {
                std::cerr << "payline-poker: --save-dir needs a folder, not an empty name\n" << kUsage;
                return 2;
            }
        } else if (arg == "--advert-unit" && has_value) {
            advert_unit = argv[++i];
        } else {
            std::cerr << "payline-poker: unknown or incomplete option " << arg << '\n' << kUsage;
            return 2;
        }
    }
    if (advert_unit.empty()) advert_unit = payline::kDefaultAdvertUnit;

    // Past a file-size limit (ulimit -f) a write raises SIGXFSZ, which would kill the game at its
    // first save; ignored, the write fails with EFBIG, is shown and tried again as any other.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        namespace layout = payline::layout;
        // Without a display the game must leave nothing behind, not even its save folder.
        const platform::SdlVideo video(true);
        const std::string folder = save_dir ? *save_dir : pref_path();
        if (folder.empty()) return 1;
        platform::SaveFolder save =
            platform::open_save_folder(folder, "payline-poker", std::cerr, payline::save_file_problem);
        if (save.status != platform::SaveFolder::Status::ready) return 1;

        platform::FrontEndOptions options;
        options.window = {"Payline Poker", layout::kScreenWidth, layout::kScreenHeight, true};
        options.frame_width = layout::kScreenWidth;
        options.frame_height = layout::kScreenHeight;
        options.need_display = true;
        platform::SdlFrontEnd front_end(options);

        platform::StdRandom random;  // the game start seeds it from the clock
        platform::PosixFileSystem files;
        if (save.lock) files.guard_with(*save.lock);
        platform::Services services{front_end.audio(), random, front_end.adverts(), front_end.window(),
                                    files};
        payline::Session session(services, save.save_path, advert_unit);
        if (!save.refusal.empty()) session.game().save.refuse_writes(save.refusal);
        session.start();
        front_end.load(session.pictures());

        platform::run_paced(front_end,
                            [&session](const platform::FrameInput& input, platform::Renderer& renderer) {
                                session.frame(input, renderer);
                            });
        if (!session.finish("payline-poker")) return 1;
    } catch (const std::exception& e) {
        std::cerr << "payline-poker: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
