/*
 * Checks capture scripts at two levels: the parser on single lines, and whole runs of the program
 * without a display. The parser tests feed tables of lines and expect a command, an error, or
 * neither for a line to be skipped. The CaptureRun tests pass a script through run(), then compare
 * its exit code, its printed fields, its error text and the files it leaves below a temporary
 * folder. In these tests the code is 0 for a script that ran to its end, 2 for a script or setup
 * that is refused and 1 for a picture that can't be written.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/capture.h"
#include "platform/sdl/sdl_handles.h"
#include "support/temp_folder.h"

namespace payline {
namespace {

using Kind = CaptureCommand::Kind;

// Builds the expected command with neutral values for whatever a kind doesn't use. The values are
// passed by position, so their order must stay that of CaptureCommand.
CaptureCommand command(Kind kind, int frames = 0, std::string name = {}, double x = 0, double y = 0) {
    return {kind, frames, std::move(name), x, y};
}

TEST(CaptureScript, good_lines_parse_into_commands) {
    struct Case {
        const char* line;
        CaptureCommand want;
    };
    // The number of words after tap picks its kind: one is an object name, two are a point. Tabs,
    // outer blanks and a trailing carriage return don't count, so scripts with Windows line ends
    // parse too.
    const Case cases[] = {
        {"wait 5", command(Kind::wait, 5)},
        {"  wait\t0  ", command(Kind::wait, 0)},
        {"wait 3\r", command(Kind::wait, 3)},
        {"wait 5184000", command(Kind::wait, 5184000)},  // a day of frames
        {"tap JOB", command(Kind::tap_object, 0, "JOB")},
        {"tap 10 20.5", command(Kind::tap_point, 0, {}, 10, 20.5)},
        {"down -5 7", command(Kind::down, 0, {}, -5, 7)},
        {"up", command(Kind::up)},
        {"back", command(Kind::back)},
        {"shot out/menu.png", command(Kind::shot, 0, "out/menu.png")},
        {"state credit", command(Kind::state, 0, "credit")},
        {"state z1", command(Kind::state, 0, "z1")},
        {"state z20", command(Kind::state, 0, "z20")},
        {"state pokergame", command(Kind::state, 0, "pokergame")},
    };
    for (const Case& c : cases) {
        const CaptureLine parsed = parse_capture_line(c.line);
        EXPECT_EQ(parsed.error, "") << c.line;
        // ASSERT rather than EXPECT, since the next line dereferences the optional and must not be
        // reached when it is empty.
        ASSERT_TRUE(parsed.command) << c.line;
        EXPECT_EQ(*parsed.command, c.want) << c.line;
    }
}

TEST(CaptureScript, blank_lines_and_comments_are_skipped) {
    for (const char* line : {"", "   ", "\t", "\r", "# a comment", "  # an indented one", "#wait 5"}) {
        const CaptureLine parsed = parse_capture_line(line);
        // No command and no error together mean a skipped line, so a caller has to look at both.
        EXPECT_FALSE(parsed.command) << line;
        EXPECT_EQ(parsed.error, "") << line;
    }
}

TEST(CaptureScript, bad_lines_say_what_is_wrong) {
    struct Case {
        const char* line;
        const char* reason;  // part of the message
    };
    // Several rows sit just past a limit that the good lines touch: 5184000 frames pass and
    // 5184001 fail, z1 and z20 pass while z0 and z21 fail. Names must match exactly, so z01 and
    // Credit are unknown fields.
    const Case cases[] = {
        {"jump 3", "unknown command"},
        {"WAIT 3", "unknown command"},
        {"wait", "frame count"},
        {"wait -1", "frame count"},
        {"wait 2.5", "frame count"},
        {"wait 3 4", "frame count"},
        {"wait lots", "frame count"},
        {"wait 5184001", "frame count"},
        {"wait 99999999999", "frame count"},
        {"tap", "object name or X Y"},
        {"tap 1 2 3", "object name or X Y"},
        {"tap 10 x", "two numbers"},
        {"down 5", "X Y"},
        {"down 5 nan", "two numbers"},
        {"up now", "no arguments"},
        {"back 1", "no arguments"},
        {"shot", "FILE.png"},
        {"shot picture.bmp", "FILE.png"},
        {"shot .png", "FILE.png"},
        {"shot a.png b.png", "FILE.png"},
        {"state", "one field"},
        {"state credit bet", "one field"},
        {"state nosuchfield", "unknown field"},
        {"state z0", "unknown field"},
        {"state z21", "unknown field"},
        {"state z01", "unknown field"},
        {"state Credit", "unknown field"},
    };
    for (const Case& c : cases) {
        const CaptureLine parsed = parse_capture_line(c.line);
        EXPECT_FALSE(parsed.command) << c.line;
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << c.line << " gave: " << parsed.error;
    }
}

// ---- Whole runs, offscreen ----

class CaptureRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver already set in the environment, so a developer can still
        // choose another one from outside.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    // Runs a script in a save folder of its own below the test's folder.
    int run(const std::string& script, std::optional<std::uint64_t> seed = std::nullopt,
            const std::string& save = "save") {
        // Both streams are emptied first, so after several runs in one test the expectations see
        // the output of the latest alone.
        out_.str({});
        err_.str({});
        std::istringstream in(script);
        return run_capture({(dir_ / save).string(), seed}, in, out_, err_);
    }

    testing_support::TempFolder folder_{"payline-capture"};
    // Must stay below folder_: members are initialised in the order of declaration, and this
    // reference is taken from folder_.
    const std::filesystem::path& dir_ = folder_.path();
    std::ostringstream out_, err_;
};

TEST_F(CaptureRun, state_reports_fields_after_the_frames_run) {
    ASSERT_EQ(
        run("# a first start\nwait 1\nstate credit\n\ntap JOB\nstate pokergame\nstate pokertype\nstate z1\n"),
        0)
        << err_.str();
    // The comment and the blank line print nothing; each state command prints one field=value
    // line, in script order.
    EXPECT_EQ(out_.str(), "credit=500\npokergame=JACKS OR BETTER\npokertype=1\nz1=0\n");
    EXPECT_TRUE(std::filesystem::exists(dir_ / "save" / "savedata.ini"));
}

TEST_F(CaptureRun, a_bad_line_stops_the_run_with_its_number_and_text_quoted_once) {
    const std::string long_name(300, 'N');
    struct Case {
        std::string script;
        std::string message;  // the whole of it
    };
    // The cut counts raw bytes before escaping. In the last case the text ahead of the long name
    // takes 13 bytes, so 200 - 13 = 187 of its 300 letters remain, and the escaped message comes
    // out longer than 200.
    const Case cases[] = {
        {"wait 1\nstate credit\njump 3\nstate credit\n", "script line 3 \"jump 3\": unknown command"},
        {"wait 1\nstate credit\ntap NoSuchThing\nstate credit\n",
         "script line 3 \"tap NoSuchThing\": no such object on the screen"},
        {"wait 1\nstate credit\nstate bogus\nstate credit\n", "script line 3 \"state bogus\": unknown field"},
        // Cut to 200 bytes, with quotes, backslashes and unprintable bytes escaped.
        {"wait 1\nstate credit\ntap \"a\\\x01\x1b[2J\xff" + long_name + "\n",
         "script line 3 \"tap \\\"a\\\\\\x01\\x1b[2J\\xff" + long_name.substr(0, 200 - 13) +
             "...\": no such object on the screen"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.script), 2) << c.script;
        EXPECT_EQ(out_.str(), "credit=500\n") << c.script;  // what ran before the bad line stands
        EXPECT_EQ(err_.str(), "capture: " + c.message + "\n");
    }
}

TEST_F(CaptureRun, a_line_over_64_kib_stops_the_run_before_it_is_read_whole) {
    // The # and kMaxScriptLine - 1 letters make exactly the longest line allowed. The one x added
    // below goes over it, and is refused even though the line is a comment.
    const std::string comment = "#" + std::string(kMaxScriptLine - 1, 'x');
    ASSERT_EQ(run("wait 1\n" + comment + "\nstate credit\n"), 0) << "64 KiB exactly is still a line";
    EXPECT_EQ(out_.str(), "credit=500\n");

    EXPECT_EQ(run("wait 1\n" + comment + "x\nstate credit\n"), 2);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str(),
              "capture: script line 2 \"" + comment.substr(0, 200) + "...\": longer than 64 KiB\n");
}

TEST_F(CaptureRun, a_byte_order_mark_before_the_first_line_is_skipped) {
    ASSERT_EQ(run("\xEF\xBB\xBFwait 1\nstate credit\n"), 0) << err_.str();
    EXPECT_EQ(out_.str(), "credit=500\n");
    // On a later line the same three bytes belong to the first word, which then matches no
    // command.
    EXPECT_EQ(run("wait 1\n\xEF\xBB\xBFstate credit\n"), 2) << "only at the start of the script";
    EXPECT_NE(err_.str().find("line 2 \"\\xef\\xbb\\xbfstate credit\""), std::string::npos) << err_.str();
}

TEST_F(CaptureRun, a_save_folder_is_required) {
    std::istringstream in("wait 1\n");
    EXPECT_EQ(run_capture({}, in, out_, err_), 2);
    EXPECT_NE(err_.str().find("save folder"), std::string::npos);
}

TEST_F(CaptureRun, shot_writes_the_whole_frame_as_png) {
    const std::string file = (dir_ / "menu.png").string();
    ASSERT_EQ(run("wait 2\nshot " + file + "\n"), 0) << err_.str();
    platform::SurfacePtr image(IMG_Load(file.c_str()));
    ASSERT_TRUE(image) << IMG_GetError();
    EXPECT_EQ(image->w, 960);
    EXPECT_EQ(image->h, 640);

    // The script itself is good here and only the writing fails, hence exit code 1 instead of 2.
    EXPECT_EQ(run("wait 1\nshot " + (dir_ / "no-such-folder" / "x.png").string() + "\n"), 1);
    EXPECT_NE(err_.str().find("line 2"), std::string::npos) << err_.str();
}

TEST_F(CaptureRun, a_seed_pins_the_cards_despite_the_clock_seeding) {
    const std::string deal =
        "tap JOB\ntap DealSpin\nwait 150\nstate z1\nstate z2\nstate z3\nstate z4\nstate z5\n";
    // Each run gets its own save folder, so none starts from what an earlier one saved and the
    // seed is the only difference.
    ASSERT_EQ(run(deal, 7, "a"), 0) << err_.str();
    const std::string first = out_.str();
    ASSERT_EQ(run(deal, 7, "b"), 0) << err_.str();
    EXPECT_EQ(out_.str(), first);
    // The equals sign is part of the search, so a card such as 10 or 20 doesn't count as a zero.
    EXPECT_EQ(first.find("=0\n"), std::string::npos) << first;  // all five cards dealt
    ASSERT_EQ(run(deal, 8, "c"), 0) << err_.str();
    // A second seed has to change the cards, or the equal output above would also fit a deal that
    // ignores the seed.
    EXPECT_NE(out_.str(), first);
}

TEST_F(CaptureRun, taps_and_a_finger_over_the_cells_play_a_whole_round) {
    // Deal, hold column 1 with a finger slid over its three cells, draw, and read the result.
    const std::string round =
        "tap JOB\ntap DealSpin\nwait 80\nstate stopped\n"
        "down 120 185\ndown 120 310\ndown 120 435\nup\nstate z1\nstate z6\nstate z11\n"
        "tap DealSpin\nwait 90\nstate stopped\nstate ispicking\nstate spins\nstate z16\n";
    ASSERT_EQ(run(round, 3), 0) << err_.str();
    std::istringstream lines(out_.str());
    std::string stopped, z1, z6, z11, after, picking, spins, z16;
    // Reading by whitespace works because none of these values contains a blank.
    lines >> stopped >> z1 >> z6 >> z11 >> after >> picking >> spins >> z16;
    EXPECT_EQ(stopped, "stopped=6");
    // Drops the three characters of "z1=" to leave the card number, which the other two cells of
    // the column must repeat.
    const std::string card = z1.substr(3);
    EXPECT_EQ(z6, "z6=" + card);  // held once, though the finger crossed all three cells
    EXPECT_EQ(z11, "z11=" + card);
    EXPECT_EQ(after, "stopped=12");
    EXPECT_EQ(picking, "ispicking=0");
    EXPECT_EQ(spins, "spins=1");
    EXPECT_EQ(z16, "z16=0");  // a held column sets nothing aside
}

// Seed 1 wins this round; 75 frames after the draw its win is valued and waits to be credited.
TEST_F(CaptureRun, a_script_that_stops_on_a_bad_line_still_ends_the_session_as_a_quit_does) {
    const std::string round = "tap JOB\ntap DealSpin\nwait 80\ntap DealSpin\nwait 75\nstate credit\n";
    ASSERT_EQ(run(round, 1, "clean"), 0) << err_.str();
    ASSERT_EQ(out_.str(), "credit=499.99\n") << "the win is not credited yet when the script ends";
    const std::string clean = testing_support::read_file(dir_ / "clean" / "savedata.ini");
    // The bet took 0.01 from 500, leaving 499.99 while the script ran. The saved 500.03 is 0.04
    // more, so the pending win was credited as the session ended.
    ASSERT_NE(clean.find("credit=500.03\n"), std::string::npos) << clean;
    for (const char* bad : {"bogus\n", "tap NoSuchThing\n"}) {
        // Both bad lines use this folder; without the removal the second run would start from the
        // first one's save.
        std::filesystem::remove_all(dir_ / "stopped");
        EXPECT_EQ(run(round + bad, 1, "stopped"), 2) << bad;
        // The whole file is compared, not just the credit, so a stopped script must save
        // everything as the one that ran to its end did.
        EXPECT_EQ(testing_support::read_file(dir_ / "stopped" / "savedata.ini"), clean) << bad;
    }
}

}  // namespace
}  // namespace payline
