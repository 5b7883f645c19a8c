/*
 * Runs a text script against one real game session: each line is read with a length cap, parsed
 * into a command, and carried out by feeding finger and back input into frames of the session.
 * Parsing touches no session, while running keeps one finger state that carries over from command
 * to command. The first line that fails ends the script, yet the session is still finished so that
 * its save is settled. Setup order matters: environment and signal settings come before the front
 * end, and the save folder must be ready before the session is built on it.
 */
#include "app/capture.h"

#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "app/screenshot.h"
#include "platform/posix_file_system.h"
#include "platform/save_folder.h"
#include "platform/sdl/sdl_front_end.h"
#include "platform/std_random.h"
#include "round/save_file.h"
#include "screens/session.h"
#include "shared/layout.h"
#include "shared/number_text.h"

namespace payline {

namespace {

// The words are views into the line, so they last only as long as its buffer. Runs of blanks count
// as one separator and no word is ever empty: " tap  3 4 " gives tap, 3 and 4.
std::vector<std::string_view> split(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

template <typename T>
std::optional<T> parse_number(std::string_view word) {
    T value{};
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so "12x" is no number; an overflowing or empty word fails
    // through the error code.
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    // from_chars accepts "inf" and "nan" for floating types, and neither is a usable coordinate.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// The Board cell a `zN` field names, 1 to 20, or 0.
int board_cell(std::string_view field) {
    // A leading zero is refused, so each cell has one spelling: "z5" gives 5, while "z05" and "z0"
    // give 0. "z21" parses but fails the range check below.
    if (field.size() < 2 || field[0] != 'z' || field[1] == '0') return 0;
    const std::optional<int> n = parse_number<int>(field.substr(1));
    return n && *n >= 1 && *n <= 20 ? *n : 0;
}

// Looks the name up in a throwaway state, so a misspelt field is reported while parsing, without a
// session. It must accept the same names as field_text, or a state command would print an empty
// value.
bool known_field(std::string_view field) {
    GlobalState probe;
    return field == "pokergame" || board_cell(field) != 0 || probe.field(field) != nullptr;
}

std::optional<std::string> field_text(GlobalState& gs, std::string_view field) {
    if (field == "pokergame") return gs.pokergame;
    if (const int cell = board_cell(field)) return number_text(gs.z[cell]);
    if (const double* value = gs.field(field)) return number_text(*value);
    return std::nullopt;
}

CaptureLine bad(std::string why) { return {std::nullopt, std::move(why)}; }

CaptureLine point_command(CaptureCommand::Kind kind, std::string_view verb, std::string_view xs,
                          std::string_view ys) {
    const auto x = parse_number<double>(xs);
    const auto y = parse_number<double>(ys);
    if (!x || !y) return bad(std::string(verb) + " needs two numbers X Y");
    CaptureCommand c;
    c.kind = kind;
    c.x = *x;
    c.y = *y;
    return {c, {}};
}

}  // namespace

// The result has three forms: a command, an error, or neither for a blank line or a comment.
// Callers test the error first, then whether there is a command.
CaptureLine parse_capture_line(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> words = split(line);
    // A comment must start its line; after a command, "#" counts as one more argument, so "up #
    // now" is an error.
    if (words.empty() || words[0].front() == '#') return {};

    using Kind = CaptureCommand::Kind;
    const std::string_view verb = words[0];
    const std::size_t args = words.size() - 1;
    CaptureCommand c;
    if (verb == "wait") {
        const auto n = args == 1 ? parse_number<int>(words[1]) : std::nullopt;
        if (!n || *n < 0 || *n > kMaxWaitFrames)
            return bad("wait needs one frame count, a whole number from 0 to 5184000 (a day)");
        c.kind = Kind::wait;
        c.frames = *n;
        return {c, {}};
    }
    if (verb == "tap") {
        // The number of words decides the meaning: two are always coordinates, one is always an
        // object name, even if it looks like a number. A name with a space in it therefore cannot
        // be given.
        if (args == 2) return point_command(Kind::tap_point, verb, words[1], words[2]);
        if (args != 1) return bad("tap needs an object name or X Y");
        c.kind = Kind::tap_object;
        c.name = words[1];
        return {c, {}};
    }
    if (verb == "down") {
        if (args != 2) return bad("down needs X Y");
        return point_command(Kind::down, verb, words[1], words[2]);
    }
    if (verb == "up" || verb == "back") {
        if (args != 0) return bad(std::string(verb) + " takes no arguments");
        c.kind = verb == "up" ? Kind::up : Kind::back;
        return {c, {}};
    }
    if (verb == "shot") {
        // The size test refuses a bare ".png". The ending is case-sensitive, and a path with
        // blanks splits into several words and is refused too.
        if (args != 1 || words[1].size() <= 4 || !words[1].ends_with(".png"))
            return bad("shot needs one FILE.png");
        c.kind = Kind::shot;
        c.name = words[1];
        return {c, {}};
    }
    if (verb == "state") {
        if (args != 1) return bad("state needs one field name");
        if (!known_field(words[1])) return bad("unknown field");
        c.kind = Kind::state;
        c.name = words[1];
        return {c, {}};
    }
    return bad("unknown command");
}

namespace {

// Carries out script commands on one session; every frame is begun, drawn and presented as
// the real game does, only without waiting for the clock.
class Runner final {
public:
    Runner(platform::SdlFrontEnd& front_end, Session& session, std::ostream& out)
        : front_end_(front_end), session_(session), out_(out) {}

    // Empty when the command ran; otherwise why it could not.
    std::string run(const CaptureCommand& c) {
        using Kind = CaptureCommand::Kind;
        switch (c.kind) {
            case Kind::wait:
                for (int i = 0; i < c.frames; ++i) frame();
                return {};
            case Kind::tap_object: {
                // Objects are looked up when the command runs, not when it is parsed, so the name
                // must exist on the screen that the earlier commands led to.
                const platform::Object* object = session_.runtime().find(c.name);
                if (!object) return "no such object on the screen";
                const std::optional<platform::Rect> box = object->bounds();
                if (!box) return "the object has no area to tap";
                // Taps the centre: a box at x 100 with width 51 is tapped at 125.5, as dividing by
                // 2.0 keeps the half.
                tap(box->x + box->w / 2.0, box->y + box->h / 2.0);
                return {};
            }
            case Kind::tap_point: tap(c.x, c.y); return {};
            case Kind::down:
                // The finger stays down at this point through later waits, until an up or the end
                // of a tap, which is how a script holds a press.
                finger_ = {false, true, c.x, c.y};
                frame();
                return {};
            case Kind::up:
                finger_.finger_down = false;
                frame();
                return {};
            case Kind::back: frame(true); return {};
            case Kind::shot:
                // Runs no frame of its own, so the picture shows what the last command that ran
                // frames left behind.
                if (!save_png(front_end_.renderer().read_frame(), c.name))
                    return std::string("cannot write the picture: ") + SDL_GetError();
                return {};
            case Kind::state:
                out_ << c.name << '=' << field_text(session_.state(), c.name).value_or("") << '\n';
                return {};
        }
        return "unhandled command";
    }

private:
    // Press and release need a frame each, because the session sees the finger only once per
    // frame; within a single frame the press would go unseen.
    void tap(double x, double y) {
        finger_ = {false, true, x, y};
        frame();
        finger_.finger_down = false;
        frame();
    }

    void frame(bool back = false) {
        front_end_.poll_events();  // keeps SDL serviced; the script is the only input
        // Back is set on a copy, so it lasts one frame and leaves a held finger as it was.
        platform::FrameInput input = finger_;
        input.back = back;
        platform::Renderer& renderer = front_end_.begin_frame();
        session_.frame(input, renderer);
        front_end_.end_frame();
        front_end_.present();
    }

    platform::SdlFrontEnd& front_end_;
    Session& session_;
    std::ostream& out_;
    platform::FrameInput finger_;
};

// The line as an error message quotes it: its first 200 bytes, with quotes, backslashes and
// bytes that are not printable ASCII escaped, so that a stray binary file cannot garble the
// terminal.
std::string quoted(std::string_view line) {
    constexpr std::size_t kShown = 200;
    std::string text = "\"";
    for (const char c : line.substr(0, kShown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            constexpr const char* kHex = "0123456789abcdef";
            text += "\\x";
            // Two hex digits, high half first: byte 0x1b becomes \x1b. The unsigned cast above
            // matters, since a negative char would index outside the digits.
            text += kHex[byte >> 4];
            text += kHex[byte & 15];
        } else {
            text += c;
        }
    }
    if (line.size() > kShown) text += "...";
    return text + '"';
}

enum class LineRead { line, end, too_long };

// One line without its newline, at most kMaxScriptLine bytes of it: a script of endless bytes
// with no newline (/dev/zero) must not fill memory.
LineRead read_line(std::istream& in, std::string& line) {
    line.clear();
    char c = 0;
    while (in.get(c)) {
        if (c == '\n') return LineRead::line;
        // Tested before appending, so a line of exactly the limit still passes if its newline
        // follows.
        if (line.size() == kMaxScriptLine) return LineRead::too_long;
        line += c;
    }
    // A last line without a newline still counts, and the next call reports the end. After a read
    // error the partial line is dropped, and run_capture tells that apart from a normal end
    // through script.bad().
    return line.empty() || in.bad() ? LineRead::end : LineRead::line;
}

}  // namespace

// Returns 0 on success, 2 when the options or a script line are at fault, and 1 when something
// around them fails, such as the save folder, a picture file or reading the script.
int run_capture(const CaptureOptions& options, std::istream& script, std::ostream& out, std::ostream& err) {
    if (options.save_dir.empty()) {
        err << "capture: a save folder is required\n";
        return 2;
    }
    // No display and no sound card needed, unless the caller asks for real ones.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The final 0 keeps a value already in the environment, which is how the caller's own choice
    // wins.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Ctrl+C should end a long script, not turn into a quit event that nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Past a file-size limit a save fails with EFBIG, as in the game, instead of killing the run.
    std::signal(SIGXFSZ, SIG_IGN);

    platform::SaveFolder save =
        platform::open_save_folder(options.save_dir, "capture", err, save_file_problem);
    if (save.status != platform::SaveFolder::Status::ready) return 1;

    int line_number = 0;
    std::string line;
    try {
        // Declared first in the block, so it is destroyed last, after the session and the front
        // end, and also when an exception leaves the block.
        const struct PngRelease {
            ~PngRelease() { release_png(); }
        } png_release;
        platform::FrontEndOptions fe_options;
        fe_options.window = {"Payline Poker", layout::kScreenWidth, layout::kScreenHeight, false};
        fe_options.frame_width = layout::kScreenWidth;
        fe_options.frame_height = layout::kScreenHeight;
        platform::SdlFrontEnd front_end(fe_options);
        platform::StdRandom random(options.seed.value_or(1),
                                   options.seed ? platform::Seeding::pinned : platform::Seeding::clock);
        platform::PosixFileSystem files;
        if (save.lock) files.guard_with(*save.lock);
        platform::Services services{front_end.audio(), random, front_end.adverts(), front_end.window(),
                                    files};
        Session session(services, save.save_path, kDefaultAdvertUnit);
        // Comes before start(), so the refusal already holds for anything the session does from
        // its start on.
        if (!save.refusal.empty()) session.game().save.refuse_writes(save.refusal);
        session.start();
        front_end.load(session.pictures());

        Runner runner(front_end, session, out);
        auto stop = [&](std::string_view why) {
            err << "capture: script line " << line_number << ' ' << quoted(line) << ": " << why << '\n';
        };
        // A script that stops early still quits as the game does: what the table owes is booked
        // and the save written, so that the run ends as it would have by hand.
        int status = 0;
        for (LineRead got; (got = read_line(script, line)) != LineRead::end;) {
            ++line_number;
            if (got == LineRead::too_long) {
                stop("longer than 64 KiB");
                status = 2;
                break;
            }
            // Left in place, the byte-order mark would stick to the first word and turn a valid
            // command into an unknown one.
            if (line_number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const CaptureLine parsed = parse_capture_line(line);
            if (!parsed.error.empty()) {
                stop(parsed.error);
                status = 2;
                break;
            }
            if (!parsed.command) continue;
            const std::string failure = runner.run(*parsed.command);
            if (failure.empty()) continue;
            stop(failure);
            // A picture that cannot be written is no mistake in the script, so it gives 1; the
            // other failures give 2.
            status = parsed.command->kind == CaptureCommand::Kind::shot ? 1 : 2;
            break;
        }
        if (status == 0 && script.bad()) {
            err << "capture: reading the script failed after line " << line_number << '\n';
            status = 1;
        }
        line_number = 0;  // what goes wrong from here is no line's
        // Runs after an early stop as well; its own failure changes only a status of 0, so the
        // first cause keeps its code.
        if (!session.finish("capture") && status == 0) status = 1;
        return status;
    } catch (const std::exception& e) {
        // The line and its number live outside the try block so that they can be quoted here. The
        // number is 0 during setup and finishing, and then no line is blamed.
        err << "capture: ";
        if (line_number > 0) err << "script line " << line_number << ' ' << quoted(line) << ": ";
        err << e.what() << '\n';
        return 1;
    }
}

}  // namespace payline
