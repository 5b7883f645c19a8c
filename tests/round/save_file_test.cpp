/*
 * Feeds the game damaged, odd and unreadable save files and failing writes, and checks that it
 * never destroys what it could not read and tells the player when progress is not saved. The first
 * part uses real files in a temporary folder through CountingFiles; the rest uses the file-system
 * double inside TestGame, whose writes can be made to fail. A file that is refused leaves the game
 * playing on defaults with a credit of 500 and keeps its bytes. A failed write is retried a second
 * later and once more at quit, where finish reports whether changes were lost.
 */
#include "round/save_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/posix_file_system.h"
#include "shared/number_text.h"
#include "support/harness.h"
#include "support/temp_folder.h"

namespace payline {
namespace {

using testing_support::TestGame;

using testing_support::read_file;

// Gives a test a temporary folder and the path of a save file in it that does not exist yet.
class SaveFileOnDisk : public ::testing::Test {
protected:
    // Binary mode keeps CR, LF and NUL bytes as given. The stream is a temporary, so the file is
    // closed and complete when the function returns.
    void write_file(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    // Has to be declared before path, which is built from it; members are initialised in the order
    // of their declaration.
    testing_support::TempFolder dir{"payline-save"};
    std::string path = (dir.path() / "savedata.ini").string();
};

// A readable save whose credit differs from the default: 77 means that the file was used, 500 that
// it was refused.
const std::string kPlain = "[prefs]\nfirstlaunch=1\n[fakemoney]\ncredit=77\n";

// The real file code, counting the writes that went through.
class CountingFiles final : public platform::FileSystem {
public:
    // Most cases pass an empty read_call; one passes a function that fails, to stand in for the
    // system's read.
    explicit CountingFiles(platform::PosixFileSystem::ReadCall read_call) : real_(std::move(read_call)) {}
    platform::FileRead read(const std::string& path) override { return real_.read(path); }
    platform::FileWrite write_atomic(const std::string& path, std::string_view contents) override {
        const platform::FileWrite result = real_.write_atomic(path, contents);
        // Counts successes only, so a write that the real code turns down, such as one over the
        // size limit, leaves the counter at 0.
        if (result.ok) ++writes;
        return result;
    }
    int writes = 0;

private:
    platform::PosixFileSystem real_;
};

// `ascii` as UTF-16, little- or big-endian, with or without a byte-order mark.
std::string utf16(std::string_view ascii, bool big_endian, bool mark) {
    // Neither mark contains a NUL byte, so building the string from a literal loses nothing.
    std::string out = mark ? (big_endian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (char c : ascii) {
        // Each ASCII character becomes two bytes, one of them NUL: '[' is 5B 00 in little-endian
        // and 00 5B in big-endian. Appending single characters keeps the NULs.
        out += big_endian ? '\0' : c;
        out += big_endian ? c : '\0';
    }
    return out;
}

// A save file padded with a comment to exactly the largest size the game reads.
std::string at_size_limit(const std::string& save) {
    // The 3 stands for the "; " in front and the line break after the padding, so the total is
    // exactly kMaxFileSize. The save must be at least 3 bytes shorter than the limit, or the
    // unsigned subtraction wraps round.
    return "; " + std::string(platform::kMaxFileSize - save.size() - 3, 'x') + "\n" + save;
}

// Each file is started on, then the 5-cent button is pressed: what the game read, whether it
// wrote, the file afterwards (through a link), which a file the game does not write keeps byte
// for byte, and the line shown on the menu.
TEST_F(SaveFileOnDisk, odd_and_unreadable_files_are_read_kept_and_never_lost) {
    // A case gives its file either as text in `before` or through `make`, or has neither when
    // there is no file. The rows are filled by position, so a new field has to be added to all of
    // them.
    struct Case {
        std::string name;
        std::string before;  // the file's text; empty for a file made by `make`
        std::function<void(const std::string&)> make;
        platform::PosixFileSystem::ReadCall read_call;
        double credit;        // as read at game start
        bool writes;          // whether the game writes the file
        std::string after;    // the file after the press; empty: no file
        std::string problem;  // the line shown on the menu, when any
    };
    // The first call delivers at most 8 bytes and every later one fails with EIO. The reader must
    // report the error and not take those first bytes for the whole file. The counter lives in the
    // lambda, hence `mutable`, and a copy carries its own.
    auto eio_part_way = [calls = 0](int fd, void* buffer, std::size_t size) mutable -> ssize_t {
        if (calls++ == 0) return ::read(fd, buffer, std::min<std::size_t>(size, 8));
        errno = EIO;
        return -1;
    };
    const std::string kNotSaved = "Progress is not being saved: cannot read savedata.ini ";
    // The press writes prefs into a file that holds `rest` after its firstlaunch line.
    auto pressed = [](const std::string& rest) {
        // Missing keys are added at the end of their section, so here denom comes after
        // firstlaunch, unlike in a new file. `rest` starts with a line break because a blank line
        // is put before the next header.
        return "[prefs]\nfirstlaunch=1\ndenom=5\nmusic=1\ntheme=1\n" + rest;
    };
    // Three outcomes occur. A readable file keeps its credit and is changed in place, with
    // comments, junk lines and line endings kept. No file or a blank one becomes a new save with
    // 500. A refused file also shows 500, but nothing is written and the menu gives the reason.
    // denom=5 in an expected text comes from the button press.
    std::vector<Case> cases = {
        {"no file", "", nullptr, nullptr, 500, true,
         "[prefs]\ndenom=5\nmusic=1\ntheme=1\nfirstlaunch=1\n\n[fakemoney]\ncredit=500\n", ""},
        {"byte-order mark",
         "\xEF\xBB\xBF[prefs]\ndenom=1\nmusic=1\ntheme=1\nfirstlaunch=1\n\n[fakemoney]\ncredit=37.5\n",
         nullptr, nullptr, 37.5, true,
         "\xEF\xBB\xBF[prefs]\ndenom=5\nmusic=1\ntheme=1\nfirstlaunch=1\n\n[fakemoney]\ncredit=37.5\n", ""},
        {"quotes and blanks", "[prefs]\nfirstlaunch=1\n[fakemoney]\ncredit=\"37.5\"\noverall =  -2.5 \n",
         nullptr, nullptr, 37.5, true, pressed("\n[fakemoney]\ncredit=\"37.5\"\noverall =  -2.5 \n"), ""},
        {"comments and junk lines",
         "; my save\n[prefs]\n# coin\ndenom=2\nnot a key line\n\nfirstlaunch=1\n[fakemoney]\ncredit=12\n",
         nullptr, nullptr, 12, true,
         "; my save\n[prefs]\n# coin\ndenom=5\nnot a key "
         "line\n\nfirstlaunch=1\nmusic=1\ntheme=1\n\n[fakemoney]\n"
         "credit=12\n",
         ""},
        // A damaged header or key would read as no credit, and a new section would then shadow it.
        {"broken [fakemoney header", "[prefs]\nfirstlaunch=1\n[fakemoney\ncredit=1234\n", nullptr, nullptr,
         500, false, "[prefs]\nfirstlaunch=1\n[fakemoney\ncredit=1234\n",
         kNotSaved + "(line 3 is a broken header: \"[fakemoney\")"},
        {"broken [stats header", kPlain + "[stats\njacksorbetter=-40\n", nullptr, nullptr, 500, false,
         kPlain + "[stats\njacksorbetter=-40\n", kNotSaved + "(line 5 is a broken header: \"[stats\")"},
        {"a header in another case", "[prefs]\nfirstlaunch=1\n[FakeMoney]\ncredit=1234\n", nullptr, nullptr,
         500, false, "[prefs]\nfirstlaunch=1\n[FakeMoney]\ncredit=1234\n",
         kNotSaved + "(line 3 misspells [fakemoney]: \"[FakeMoney]\")"},
        {"a key in another case", "[prefs]\nfirstlaunch=1\n[fakemoney]\nCredit=1234\n", nullptr, nullptr, 500,
         false, "[prefs]\nfirstlaunch=1\n[fakemoney]\nCredit=1234\n",
         kNotSaved + "(line 4 misspells credit: \"Credit=1234\")"},
        {"a key without its =", "[prefs]\nfirstlaunch=1\n[fakemoney]\ncredit: 5\n", nullptr, nullptr, 500,
         false, "[prefs]\nfirstlaunch=1\n[fakemoney]\ncredit: 5\n",
         kNotSaved + "(line 4 misspells credit: \"credit: 5\")"},
        {"duplicate keys", "[prefs]\nfirstlaunch=1\n[fakemoney]\ncredit=10\ncredit=20\n", nullptr, nullptr,
         20, true, pressed("\n[fakemoney]\ncredit=10\ncredit=20\n"), ""},
        {"CRLF, with new keys", "[prefs]\r\nfirstlaunch=1\r\n[fakemoney]\r\ncredit=77\r\n", nullptr, nullptr,
         77, true,
         "[prefs]\r\nfirstlaunch=1\r\ndenom=5\r\nmusic=1\r\ntheme=1\r\n\r\n[fakemoney]\r\ncredit=77\r\n", ""},
        {"CR only", "[prefs]\rfirstlaunch=1\r[fakemoney]\rcredit=77\r", nullptr, nullptr, 77, true,
         "[prefs]\rfirstlaunch=1\rdenom=5\rmusic=1\rtheme=1\r\r[fakemoney]\rcredit=77\r", ""},
        {"CR only, with the LF echo >> leaves", "[prefs]\rfirstlaunch=1\r[fakemoney]\rcredit=1234\r\n",
         nullptr, nullptr, 1234, true,
         "[prefs]\rfirstlaunch=1\rdenom=5\rmusic=1\rtheme=1\r\r[fakemoney]\rcredit=1234\r\n", ""},
        {"mixed endings: new lines end as most do", "[prefs]\r\nfirstlaunch=1\n[fakemoney]\r\ncredit=77\r\n",
         nullptr, nullptr, 77, true,
         "[prefs]\r\nfirstlaunch=1\ndenom=5\r\nmusic=1\r\ntheme=1\r\n\r\n[fakemoney]\r\ncredit=77\r\n", ""},
        {"UTF-16 LE", utf16(kPlain, false, true), nullptr, nullptr, 500, false, utf16(kPlain, false, true),
         kNotSaved + "(UTF-16 text, not UTF-8)"},
        {"UTF-16 BE", utf16(kPlain, true, true), nullptr, nullptr, 500, false, utf16(kPlain, true, true),
         kNotSaved + "(UTF-16 text, not UTF-8)"},
        {"UTF-16 LE without mark", utf16(kPlain, false, false), nullptr, nullptr, 500, false,
         utf16(kPlain, false, false), kNotSaved + "(UTF-16 text, not UTF-8)"},
        {"not UTF-8", "; caf\xE9\n" + kPlain, nullptr, nullptr, 500, false, "; caf\xE9\n" + kPlain,
         kNotSaved + "(not UTF-8 text)"},
        {"a link to a text file that is not a save", "",
         [](const std::string& p) {
             // The link's target is a bare name, which is looked up in the link's own folder, so
             // notes.txt has to lie beside it.
             std::ofstream(std::filesystem::path(p).parent_path() / "notes.txt") << "milk\neggs\n";
             std::filesystem::create_symlink("notes.txt", p);
         },
         nullptr, 500, false, "milk\neggs\n", kNotSaved + "(not a save file)"},
        {"only comments", "; savedata\n", nullptr, nullptr, 500, false, "; savedata\n",
         kNotSaved + "(not a save file)"},
        {"only blanks: a new save", "\n \n", nullptr, nullptr, 500, true,
         "\n \n[prefs]\ndenom=5\nmusic=1\ntheme=1\nfirstlaunch=1\n\n[fakemoney]\ncredit=500\n", ""},
        {"denom with a trailing comment", "[prefs]\ndenom = 5 ; c\nfirstlaunch=1\n[fakemoney]\ncredit=77\n",
         nullptr, nullptr, 500, false, "[prefs]\ndenom = 5 ; c\nfirstlaunch=1\n[fakemoney]\ncredit=77\n",
         kNotSaved + "(denom is not a number)"},
        {"a count is used as it stands", "[prefs]\nfirstlaunch=1\n[fakemoney]\nspins=1e16\n", nullptr,
         nullptr, 0, true, pressed("\n[fakemoney]\nspins=1e16\n"), ""},
        {"credit just within exact cents", "[prefs]\nfirstlaunch=1\n[fakemoney]\ncredit=90071992547409.91\n",
         nullptr, nullptr, 90071992547409.91, true, pressed("\n[fakemoney]\ncredit=90071992547409.91\n"), ""},
        // A credit held without a good firstlaunch is the player's: it is never granted over.
        {"credit without firstlaunch", "[prefs]\ndenom=1\nmusic=1\ntheme=1\n[fakemoney]\ncredit=1234\n",
         nullptr, nullptr, 1234, true,
         "[prefs]\ndenom=5\nmusic=1\ntheme=1\nfirstlaunch=1\n\n[fakemoney]\ncredit=1234\n", ""},
        {"credit with firstlaunch=0", "[prefs]\nfirstlaunch=0\n[fakemoney]\ncredit=1234\n", nullptr, nullptr,
         1234, true, pressed("\n[fakemoney]\ncredit=1234\n"), ""},
        {"credit under an unclosed [prefs", "[prefs\nfirstlaunch=1\n[fakemoney]\ncredit=1234\n", nullptr,
         nullptr, 500, false, "[prefs\nfirstlaunch=1\n[fakemoney]\ncredit=1234\n",
         kNotSaved + "(line 1 is a broken header: \"[prefs\")"},
        {"credit=0 without firstlaunch", "[fakemoney]\ncredit=0\n", nullptr, nullptr, 0, true,
         "[fakemoney]\ncredit=0\n\n[prefs]\ndenom=5\nmusic=1\ntheme=1\nfirstlaunch=1\n", ""},
        {"at the size limit, which the start's write would pass", at_size_limit(kPlain), nullptr, nullptr, 77,
         false, at_size_limit(kPlain),
         "Progress is not being saved: cannot write savedata.ini (it would be larger than 1 MiB)"},
        {"I/O error part-way", kPlain, nullptr, eio_part_way, 500, false, kPlain,
         kNotSaved + "(Input/output error)"},
        {"fifo", "", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, nullptr, 500, false, "",
         kNotSaved + "(not a regular file)"},
        {"directory", "", [](const std::string& p) { std::filesystem::create_directory(p); }, nullptr, 500,
         false, "", kNotSaved + "(not a regular file)"},
        {"over 1 MiB", kPlain + std::string(platform::kMaxFileSize, '#'), nullptr, nullptr, 500, false,
         kPlain + std::string(platform::kMaxFileSize, '#'), kNotSaved + "(larger than 1 MiB)"},
    };
    // Money figures the arithmetic cannot hold to the cent, and spellings that are no number:
    // each makes the whole file unreadable, and the line names the key.
    struct Bad {
        const char* section;
        const char* line;
        const char* why;
    };
    // The money limit is 2^53 cents, 90071992547409.92 dollars: that value is refused, while
    // 90071992547409.91 passes in the cases above. The limit applies to money; the count
    // spins=1e16 above is accepted.
    const Bad bad_values[] = {
        {"fakemoney", "credit=1,000", "credit is not a number"},
        {"fakemoney", "credit=500 ; note", "credit is not a number"},
        {"fakemoney", "credit=1e400", "credit is not a number"},
        {"fakemoney", "credit=NaN", "credit is not a number"},
        {"fakemoney", "credit=inf", "credit is not a number"},
        {"fakemoney", "credit=0x1F4", "credit is not a number"},
        {"fakemoney", "credit=++500", "credit is not a number"},
        {"fakemoney", "credit=\xEF\xBC\x95\xEF\xBC\x90\xEF\xBC\x90", "credit is not a number"},  // full width
        {"fakemoney", "credit=", "credit is not a number"},
        {"fakemoney", "wins=12abc", "wins is not a number"},
        {"fakemoney", "credit=90071992547409.92", "credit is out of range"},
        {"fakemoney", "credit=1e16", "credit is out of range"},
        {"fakemoney", "credit=-1e300", "credit is out of range"},
        {"fakemoney", "credit=1e308", "credit is out of range"},
        {"fakemoney", "overall=-1e16", "overall is out of range"},
        {"fakemoney", "bestwin=1e16", "bestwin is out of range"},
        {"stats", "jacksorbetter=1e16", "jacksorbetter is out of range"},
        {"stats", "doubledoublebonus=-1e16", "doubledoublebonus is out of range"},
        {"stats", "tripledoublebonus=NaN", "tripledoublebonus is not a number"},
    };
    for (const Bad& b : bad_values) {
        // The bad line follows a good kPlain. For credit the file thus holds a valid 77 and then a
        // bad duplicate, and the game must refuse the file instead of falling back on the 77.
        const std::string text = kPlain + "[" + b.section + "]\n" + b.line + "\n";
        cases.push_back({b.line, text, nullptr, nullptr, 500, false, text, kNotSaved + "(" + b.why + ")"});
    }
    // The length 13 is needed because a plain literal would end at the NUL: 11 characters of
    // overall=500, then the NUL and the line break.
    const std::string with_nul = kPlain + std::string("overall=500\0\n", 13);
    cases.push_back({"a NUL beside a number", with_nul, nullptr, nullptr, 500, false, with_nul,
                     kNotSaved + "(it holds NUL bytes)"});

    for (const Case& c : cases) {
        // A case may leave a link, a fifo or a directory at the path, and writing the next file
        // through an old link would change its target. The folder itself goes too, so it is made
        // again.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        if (c.make) c.make(path);
        if (!c.before.empty()) write_file(c.before);
        // Declared before the game, so it is destroyed after it.
        CountingFiles files(c.read_call);
        TestGame game(files, path);
        // Checked before the button press, while the state is still what the start made of the
        // file.
        EXPECT_EQ(game.gs().credit, c.credit) << c.name;
        // Changes denom, so that a game allowed to write has something to write even where the
        // start changed little.
        game.tap("De5");
        EXPECT_EQ(files.writes > 0, c.writes) << c.name;
        const testing_support::DrawnText* line = game.renderer.find_text("Progress is not being saved");
        // A missing line counts as empty text, so a case without a problem also proves that no
        // warning is shown.
        EXPECT_EQ(line ? line->text : "", c.problem) << c.name;
        if (!c.after.empty()) {
            // is_regular_file follows links, so the linked notes.txt passes here too, and
            // read_file reads its text.
            EXPECT_TRUE(std::filesystem::is_regular_file(path)) << c.name;
            // Compares inside EXPECT_TRUE and prints at most 300 bytes, since some of these files
            // are 1 MiB or larger.
            EXPECT_TRUE(read_file(path) == c.after) << c.name << ":\n" << read_file(path).substr(0, 300);
        } else {
            EXPECT_FALSE(std::filesystem::is_regular_file(path)) << c.name << ": nothing replaced it";
        }
    }
}

TEST(SaveFile, a_file_without_read_permission_is_never_overwritten) {
    // The file-system double stands in for chmod, which root would read through.
    testing_support::MemoryFiles files;
    files.files[testing_support::kSavePath] = kPlain;
    // The double then fails to read this path and gives this text as the reason, which comes back
    // in the line checked below.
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
    // Set after the start, whose own write has gone through, so the first write to fail is the one
    // for denom.
    game.files.fail_writes = true;
    game.tap("De25");
    EXPECT_TRUE(game.renderer.find_text("Progress is not being saved: cannot write savedata.ini"));
    game.open_table(1);
    game.frames(1);
    EXPECT_TRUE(game.renderer.find_text("Progress is not being saved: cannot write savedata.ini"));
    game.files.fail_writes = false;
    // The stake is a new change and writes would work again, but the retry keeps to its second, so
    // the line is still up after this tap.
    game.tap("DealSpin");
    EXPECT_TRUE(game.renderer.find_text("Progress is not being saved")) << "the retry waits its second";
    game.frames(payline::kFrameRate);
    EXPECT_FALSE(game.renderer.find_text("Progress is not being saved"));
    EXPECT_EQ(game.saved("prefs", "denom"), 25) << "what failed to reach the file is written by the retry";
    // The retry writes all that is pending: the denom that failed and the spin made while waiting.
    EXPECT_EQ(game.saved("fakemoney", "spins"), 1);
}

// Plays a round while the next `failures` writes fail, then quits: every frame the line must be
// up exactly while the file is behind the game, a failed write must be tried again a second
// later and no sooner, and after the quit the file must be what the game holds.
void play_through_failing_writes(int failures, bool recover_at_quit) {
    SCOPED_TRACE(::testing::Message() << failures << " failures");
    TestGame game("[prefs]\nfirstlaunch=1\n[fakemoney]\ncredit=80\n");
    game.files.fail_next_writes = failures;
    bool behind = false;  // a write failed and none went through since
    std::uint64_t failed_at = 0;
    int failed_tries = 0;
    // Runs one step through `act` and checks it against the writes it caused. Every step of the
    // test has to go through here, or a write would pass unseen and failed_at would be wrong.
    auto frame = [&](auto&& act) {
        const int attempts = game.files.attempts, writes = game.files.writes;
        const bool was_behind = behind;
        act();  // a frame draws before it writes
        // The line drawn shows how things stood at the end of the frame before, so it is compared
        // with was_behind and not with the outcome of this frame's write.
        EXPECT_EQ(game.renderer.find_text("Progress is not being saved: cannot write") != nullptr, was_behind)
            << "frame " << game.frame_number();
        if (game.files.attempts == attempts) return;
        // A failing ASSERT leaves just this lambda, and the test goes on with the next frame.
        ASSERT_EQ(game.files.attempts, attempts + 1) << "one try a frame";
        // The distance is checked for retries only; the first write after a change has no failure
        // to wait for. After a failure in frame 100 the next try must come in frame 100 +
        // kFrameRate.
        if (was_behind) {
            EXPECT_EQ(game.frame_number() - failed_at, static_cast<std::uint64_t>(payline::kFrameRate))
                << "frame " << game.frame_number();
        }
        // A try that leaves the count of successful writes unchanged has failed.
        behind = game.files.writes == writes;
        if (behind) {
            failed_at = game.frame_number();
            ++failed_tries;
        }
    };
    auto run = [&](int n) {
        for (int i = 0; i < n; ++i) frame([&] { game.frames(1); });
    };
    // Press and lift are separate steps, so the checks run after each of them.
    auto tap = [&](const char* kind) {
        frame([&] { game.down_on(kind); });
        frame([&] { game.up(); });
    };
    tap("De25");
    tap("JOB");
    run(2);
    tap("DealSpin");
    // Steps by hand instead of with run_until, so that each frame is checked. The limits of 400
    // and 2000 end the loops if the round gets stuck.
    for (int i = 0; i < 400 && game.gs().stopped != 6; ++i) run(1);
    tap("DealSpin");
    for (int i = 0; i < 2000 && game.gs().ispicking != 0; ++i) run(1);
    // Three more seconds let the retries that are still due go through.
    run(3 * payline::kFrameRate);
    EXPECT_EQ(game.gs().spins, 1);
    if (recover_at_quit) {
        EXPECT_GE(failed_tries, 5);
    } else {
        // With 4 failures the first write and the retries one, two and three seconds later fail,
        // and the one after four seconds succeeds.
        EXPECT_EQ(failed_tries, failures);
    }

    if (recover_at_quit) {
        ASSERT_TRUE(behind) << "still failing when the game quits";
        // Lets writes work again just before the quit, so the write made by finish is the first
        // one that can go through.
        game.files.fail_next_writes = 0;
    }
    EXPECT_EQ(behind, recover_at_quit);
    game.session->finish("test");  // the last try does not wait its second
    // The file must match the text the save object holds; the loop below then compares single keys
    // with the game's own figures.
    EXPECT_EQ(game.save_text(), game.session->game().save.text());
    const struct {
        const char* section;
        const char* key;
        double value;
    } held[] = {{"prefs", "denom", game.gs().denom},
                {"fakemoney", "credit", game.gs().credit},
                {"fakemoney", "overall", game.gs().overall},
                {"fakemoney", "spins", game.gs().spins},
                {"stats", "jacksorbetter", game.gs().jacksorbetter}};
    for (const auto& h : held) EXPECT_EQ(game.saved(h.section, h.key), h.value) << h.key;
    EXPECT_EQ(game.saved("prefs", "denom"), 25);
}

TEST(SaveFile, a_failed_write_is_tried_again_each_second_until_one_goes_through) {
    play_through_failing_writes(1, false);
    play_through_failing_writes(4, false);
}

TEST(SaveFile, writes_that_fail_all_through_play_go_through_at_quit) {
    // A million failures cannot be used up in a run of this length, so no write succeeds before
    // the quit.
    play_through_failing_writes(1000000, true);
}

TEST(SaveFile, money_beyond_exact_cents_is_never_played_on_nor_written) {
    // Today such a credit plays for free: a stake cannot change it.
    const std::string text = "[prefs]\nfirstlaunch=1\ndenom=100\n[fakemoney]\ncredit=1e16\n";
    TestGame game(text.c_str());
    game.open_table(1);
    game.tap("DealSpin");
    game.frames(300);
    EXPECT_EQ(game.gs().spins, 1);
    // The cards are not scripted, so the exact credit is left open; the bound just has to tell a
    // game begun on 500 from one begun on 1e16.
    EXPECT_LE(game.gs().credit, 500 + 4000) << "it plays on the start's grant";
    EXPECT_EQ(game.save_text(), text);
    const testing_support::DrawnText* line = game.renderer.find_text("Progress is not being saved");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text, "Progress is not being saved: cannot read savedata.ini (credit is out of range)");
}

// One round's stake takes the loss past what a double holds to the cent: the figure could never
// be read back, so the file keeps what it had, and says why.
TEST(SaveFile, a_figure_the_game_would_refuse_to_read_is_never_written) {
    // The loss starts just inside the limit of 90071992547409.92, so the file is readable. One
    // stake at the dollar denomination takes it to at least 90071992547410.50, which is beyond it.
    TestGame game("[prefs]\nfirstlaunch=1\ndenom=100\n[fakemoney]\ncredit=1000\noverall=-90071992547409.5\n");
    game.open_table(1);
    game.frames(2);
    // Text and count are taken after the table has opened, so the writes made up to then do not
    // disturb the comparison.
    const std::string before = game.save_text();
    const int writes = game.files.writes;
    game.tap("DealSpin");
    // The draw is not pressed, so no win can bring the figure back into range, and three seconds
    // leave room for retries, none of which may write.
    game.frames(3 * kFrameRate);
    EXPECT_EQ(game.gs().spins, 1);
    EXPECT_LT(game.gs().overall, -kCentsExact);
    EXPECT_EQ(game.save_text(), before);
    // One figure out of range holds back the whole write: credit and spins stay unsaved too, as
    // the message at quit lists.
    EXPECT_EQ(game.files.writes, writes);
    const testing_support::DrawnText* line = game.renderer.find_text("Progress is not being saved");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text, "Progress is not being saved: cannot write savedata.ini (overall is out of range)");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(game.session->finish("payline-poker")) << "the quit says that the round was not saved";
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The list of keys goes on after spins, so only its beginning is compared here and the reason
    // at the end is looked for separately.
    EXPECT_TRUE(
        err.starts_with("payline-poker: quit without saving the last changes (credit, overall, spins, "))
        << err;
    EXPECT_NE(err.find("cannot write savedata.ini (overall is out of range)\n"), std::string::npos) << err;
}

TEST(SaveFile, a_quit_fails_only_when_its_write_fails) {
    // `ok` is the expected result of finish. In the last case writes would fail as well, but the
    // save was refused beforehand, so the quit has nothing to report.
    struct Case {
        const char* name;
        bool fail_writes;
        bool refuse;  // the save was never to be written, as the player was told at the start
        bool ok;
    } cases[] = {
        {"written", false, false, true},
        {"the last write fails", true, false, false},
        {"never to be written", true, true, true},
    };
    for (const Case& c : cases) {
        TestGame game("[prefs]\nfirstlaunch=1\n[fakemoney]\ncredit=80\n");
        // Called after the start and before the tap, so the change of denom is the first one that
        // stays out of the file.
        if (c.refuse) game.session->game().save.refuse_writes("cannot lock savedata.ini (Is a directory)");
        game.files.fail_writes = c.fail_writes;
        game.tap("De25");
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(game.session->finish("payline-poker"), c.ok) << c.name;
        const std::string err = ::testing::internal::GetCapturedStderr();
        // A message appears exactly when finish returns false; a good quit prints nothing.
        EXPECT_EQ(err.empty(), c.ok) << c.name << ": " << err;
        if (!c.ok) {
            // Names denom alone, the one key changed since the start's write, followed by the path
            // and the reason the file system gave.
            EXPECT_EQ(err, "payline-poker: quit without saving the last changes (denom) to " +
                               std::string(testing_support::kSavePath) +
                               ": cannot write savedata.ini (No space left on device)\n");
        }
    }
}

}  // namespace
}  // namespace payline
