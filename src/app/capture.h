#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace payline {

// The capture tool runs the real SDL front end offscreen, driven by a script instead of a
// player, as fast as it can; screen tests use it the same way.
struct CaptureOptions {
    std::string save_dir;               // savedata.ini lives here; required
    std::optional<std::uint64_t> seed;  // pins the random source, clock seeding included
};

struct CaptureCommand {
    enum class Kind { wait, tap_object, tap_point, down, up, back, shot, state };
    Kind kind = Kind::wait;
    int frames = 0;       // wait
    std::string name;     // tap_object: object kind; shot: file; state: field
    double x = 0, y = 0;  // tap_point, down
    friend bool operator==(const CaptureCommand&, const CaptureCommand&) = default;
};

// A script line holds at most this many bytes; a wait runs at most a day of frames at 60 a second.
inline constexpr std::size_t kMaxScriptLine = 64 * 1024;
inline constexpr int kMaxWaitFrames = 24 * 60 * 60 * 60;

// One script line: no command for a blank line or a comment, otherwise the command or, when the
// line is bad, why (then `error` is not empty).
struct CaptureLine {
    std::optional<CaptureCommand> command;
    std::string error;
};

CaptureLine parse_capture_line(std::string_view line);

// Runs the script line by line, skipping a UTF-8 byte-order mark at its start; `state` prints to
// `out`, failures to `err`, each quoting the line it stopped at once. Returns 0 when the whole
// script ran, 2 at the first bad line (unknown command, wrong arguments, unknown object or field,
// longer than kMaxScriptLine), 1 when the front end or a screenshot fails.
int run_capture(const CaptureOptions& options, std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace payline
