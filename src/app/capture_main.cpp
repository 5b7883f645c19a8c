// payline-capture: runs the game offscreen from a script, for screen tests.
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

#include "app/capture.h"

namespace {

// Turns the command line into options and an open script stream, then hands both to run_capture,
// whose result becomes the exit status. Nothing runs until the whole command line has been
// accepted: a bad option or a missing save folder ends with status 2, a script that cannot be
// opened with 1.
constexpr const char* kUsage =
    "usage: payline-capture --save-dir DIR [--seed N] [--script FILE]\n"
    "Runs Payline Poker offscreen, as fast as it can, by a script read from FILE or, without it or\n"
    "with FILE -, standard input. A script that cannot be read stops the run with status 1.\n"
    "Script lines:\n"
    "  wait N          run N frames, at most a day of them (5184000)\n"
    "  tap NAME        press on the centre of the first object NAME, lift in the next frame\n"
    "  tap X Y         the same at a point\n"
    "  down X Y        one frame with the finger pressed at X Y (it stays down)\n"
    "  up              one frame with the finger lifted\n"
    "  back            one frame with the back key pressed\n"
    "  shot FILE.png   write the last frame drawn\n"
    "  state FIELD     print FIELD=value of the game's state (z1 to z20 for the cells)\n"
    "Blank lines and lines starting with # are skipped. A bad line, or one over 64 KiB, stops the\n"
    "run with status 2. The run ends as the game quits, saving what it owes; when that last save\n"
    "fails, it says so and exits with status 1 (2 after a bad line).\n";

}  // namespace

int main(int argc, char** argv) {
    payline::CaptureOptions options;
    const char* script_path = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option given as the last word has no value, so it matches no branch below and is
        // reported as incomplete.
        const bool has_value = i + 1 < argc;
        // Arguments are handled left to right, so help wins over a mistake after it but not over
        // one before it.
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--save-dir" && has_value) {
            options.save_dir = argv[++i];
        } else if (arg == "--script" && has_value) {
            script_path = argv[++i];
        } else if (arg == "--seed" && has_value) {
            const std::string_view value = argv[++i];
            std::uint64_t seed = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            // Both checks are needed: "12x" parses as 12 without an error but stops at the x,
            // while "-1", an empty value or 18446744073709551616 (2^64) sets ec.
            if (ec != std::errc() || end != value.data() + value.size()) {
                std::cerr << "payline-capture: --seed needs a whole number, not " << value << '\n';
                return 2;
            }
            // Set only when the option is given, so --seed 0 still differs from no seed at all.
            options.seed = seed;
        } else {
            std::cerr << "payline-capture: unknown or incomplete option " << arg << '\n' << kUsage;
            return 2;
        }
    }
    // Catches an empty DIR as well as an absent option.
    if (options.save_dir.empty()) {
        std::cerr << "payline-capture: --save-dir DIR is required\n" << kUsage;
        return 2;
    }
    // The null test must come first, since a string_view cannot be built from a null pointer.
    if (!script_path || std::string_view(script_path) == "-") {
        // Unsynced, standard input reads through a file buffer, which reports a read error as
        // one instead of as the end of the script.
        std::ios::sync_with_stdio(false);
        return payline::run_capture(options, std::cin, std::cout, std::cerr);
    }
    // A folder opens like a file but reads nothing, which would pass for an empty script.
    std::error_code ec;
    // With ec passed, a missing path gives false instead of throwing, and the open below then
    // reports the reason.
    if (std::filesystem::is_directory(script_path, ec)) {
        std::cerr << "payline-capture: cannot read " << script_path << ": " << std::strerror(EISDIR) << '\n';
        return 1;
    }
    std::ifstream script(script_path);
    if (!script) {
        std::cerr << "payline-capture: cannot read " << script_path << ": " << std::strerror(errno) << '\n';
        return 1;
    }
    return payline::run_capture(options, script, std::cout, std::cerr);
}
