/*
 * Checks how numeric settings are read from and written to an INI file, first against an in-memory
 * double and then on real files. The store tests plant a text in MemoryFiles, load it, write
 * values, commit, and compare the bytes, the problem text and the double's write counts. The
 * PosixFileSystem tests work in a temporary folder and cover atomic replacement, refused reads,
 * links and the lock. Both halves guard one rule: a save that could not be read, or that is no
 * longer the one that was read, is left as it is. The order load, write, commit matters
 * throughout, since only commit touches the file.
 */
#include "platform/ini_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/posix_file_system.h"
#include "support/doubles.h"
#include "support/temp_folder.h"

namespace platform {
namespace {

// The sections and keys the store is told are its own. With this list, load turns away a file that
// has none of these sections or misspells one of these names; the tests that call load() without
// it use sections such as [a] freely.
constexpr IniStore::KeyName kPrefsAndStats[] = {{"prefs", "x"}, {"stats", "y"}};

// The values cover whole numbers, cents, a fraction with no exact decimal (1/3), a tiny number and
// negative zero.
TEST(IniStore, numbers_are_written_in_the_shortest_text_that_reads_back_the_same) {
    for (double v : {0.0, 1.0, 500.0, 0.1, 37.5, -12.05, 1.0 / 3.0, 123456789.01, 1e-7, -0.0}) {
        const std::string text = IniStore::number_text(v);
        EXPECT_EQ(std::stod(text), v) << text;
        // An exponent is allowed only below 1e-4 in size, so 1e-7 may use one while 123456789.01
        // must be spelled out.
        EXPECT_EQ(text.find('e') == std::string::npos || std::abs(v) < 1e-4, true) << text;
    }
    EXPECT_EQ(IniStore::number_text(0.1), "0.1");
    // The loop cannot catch a stray sign, because -0.0 == 0.0 holds; the text itself has to be
    // compared.
    EXPECT_EQ(IniStore::number_text(-0.0), "0");
}

TEST(IniStore, keeps_other_keys_and_writes_only_when_something_changed) {
    testing_support::MemoryFiles files;
    files.files["f.ini"] = "[a]\nx=1\nkeep=hello\n[b]\ny=2\n";
    IniStore store(files, "f.ini");
    store.load();
    EXPECT_EQ(store.read("a", "x", 0), 1);
    // "hello" is no number, so the read falls back to the default given, yet the line must still
    // be in the file after the commit below.
    EXPECT_EQ(store.read("a", "keep", -1), -1);
    EXPECT_EQ(store.read("c", "x", 9), 9);
    // With nothing changed, commit succeeds without touching the file, which is why the write
    // count stays 0.
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(files.writes, 0);
    store.write("b", "y", 2.5);
    store.write("c", "z", 3);
    EXPECT_TRUE(store.commit());
    // The rewrite puts a blank line before a section that follows another one, even before [b],
    // which had none. The new section [c] goes to the end.
    EXPECT_EQ(files.files["f.ini"], "[a]\nx=1\nkeep=hello\n\n[b]\ny=2.5\n\n[c]\nz=3\n");
}

TEST(IniStore, lines_it_does_not_write_are_kept_in_place) {
    // Each row changes x in [a] and adds a key to [b], creating [b] if need be. A new key goes
    // after the last key of its section, before a trailing comment, and into the last block when
    // the section is split. New lines take the file's commonest line end, but not blindly: in
    // "y=1\n\n[a]" of a mostly CR file, "new=1\r" before the blank "\n" would merge with it into
    // one CRLF, so the new line ends in CRLF and the blank line keeps its own LF.
    struct Case {
        const char* name;
        const char* before;
        double read;        // a.x as read
        const char* after;  // once a.x = 7 and b.new = 1 are written
    } cases[] = {
        {"comments, blanks and junk", "; top\n\n[a]\n# note\nx=1\njunk line\n=no key\n\n[b]\ny=2\n; tail",  //
         1, "; top\n\n[a]\n# note\nx=7\njunk line\n=no key\n\n[b]\ny=2\nnew=1\n; tail\n"},
        {"lines before the first section", "stray=3\n[a]\nx=1\n", 1, "stray=3\n[a]\nx=7\n\n[b]\nnew=1\n"},
        {"byte-order mark", "\xEF\xBB\xBF[a]\nx=1\n", 1, "\xEF\xBB\xBF[a]\nx=7\n\n[b]\nnew=1\n"},
        {"quotes and blanks", "[a]\n  x = \" 2.5\" \n", 2.5, "[a]\nx=7\n\n[b]\nnew=1\n"},
        {"windows line ends", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n", 1, "[a]\r\nx=7\r\n\r\n[b]\r\ny=2\r\nnew=1\r\n"},
        {"lines ended by CR alone", "[a]\rx=1\r; c\r[b]\ry=2", 1, "[a]\rx=7\r; c\r[b]\ry=2\rnew=1\r"},
        {"mixed ends: most lines' for new lines", "[a]\nx=1\r\n[b]\r\ny=2\r\n", 1,
         "[a]\nx=7\r\n\r\n[b]\r\ny=2\r\nnew=1\r\n"},
        {"mixed ends, a tie: the first met", "[a]\rx=1\n[b]\ny=2\r", 1, "[a]\rx=7\n\n[b]\ny=2\rnew=1\r"},
        // A lone CR and an LF side by side would read back as one CRLF: a line would be lost.
        {"a blank line after a lone CR", "[a]\nx=1\r", 1, "[a]\nx=7\r\r[b]\nnew=1\n"},
        {"a new section after a blank LF line", "[a]\rx=1\r[c]\rz=1\n\n", 1,
         "[a]\rx=7\r\r[c]\rz=1\n\n[b]\rnew=1\r"},
        {"a new line ended by CR before a blank LF line", "[b]\ry=1\n\n[a]\rx=1\r", 1,
         "[b]\ry=1\nnew=1\r\n\n[a]\rx=7\r"},
        {"CR alone, then one LF at the end", "[a]\rx=1\r[b]\ry=2\n", 1, "[a]\rx=7\r\r[b]\ry=2\nnew=1\r"},
        {"a CR inside a CRLF file ends a line", "[a]\r\nx=1\rkeep=2\r\n", 1,
         "[a]\r\nx=7\rkeep=2\r\n\r\n[b]\r\nnew=1\r\n"},
        {"duplicate keys: the last counts", "[a]\nx=1\nx=4\n", 4, "[a]\nx=1\nx=7\n\n[b]\nnew=1\n"},
        {"a section split in two", "[b]\ny=1\n[a]\nx=1\n[b]\nz=2\n", 1,
         "[b]\ny=1\n\n[a]\nx=7\n\n[b]\nz=2\nnew=1\n"},
        {"broken header: its keys are no section's", "[a]\nx=1\n[b\nnew=5\n", 1,
         "[a]\nx=7\n[b\nnew=5\n[b]\nnew=1\n"},
        {"values that are no finite number", "[a]\nx=inf\ny=nan\nz=1e999\n", 0,
         "[a]\nx=7\ny=nan\nz=1e999\n\n[b]\nnew=1\n"},
    };
    for (const Case& c : cases) {
        testing_support::MemoryFiles files;
        files.files["f.ini"] = c.before;
        IniStore store(files, "f.ini");
        store.load();
        // Reading comes before writing so that the row's own value is tested: with x=1 and x=4 the
        // result is 4, and the write then replaces that second line only. For x=inf the default 0
        // comes back.
        EXPECT_EQ(store.read("a", "x", 0), c.read) << c.name;
        store.write("a", "x", 7);
        store.write("b", "new", 1);
        ASSERT_TRUE(store.commit()) << c.name;
        EXPECT_EQ(files.files["f.ini"], c.after) << c.name;
        // A second store reads the result afresh. Its text must equal the file byte for byte, so
        // blank lines and line ends added once are not added again on the next save.
        IniStore again(files, "f.ini");
        again.load();
        EXPECT_EQ(again.read("a", "x", 0), 7) << c.name;
        EXPECT_EQ(again.text(), c.after) << c.name << ": a rewrite changes nothing more";
    }
}

TEST(IniStore, a_value_that_is_no_finite_number_is_never_written) {
    testing_support::MemoryFiles files;
    files.files["f.ini"] = "[a]\nx=1\n";
    IniStore store(files, "f.ini");
    store.load();
    // Infinity of either sign and NaN are dropped at the write, so x keeps its 1.
    for (double bad : {HUGE_VAL, -HUGE_VAL, std::nan("")}) store.write("a", "x", bad);
    // A finite value gives the commit something to write; without it the file would stay the same
    // whether or not the bad values had been dropped.
    store.write("a", "big", 1e308);
    ASSERT_TRUE(store.commit());
    EXPECT_EQ(files.files["f.ini"], "[a]\nx=1\nbig=1e+308\n");
}

TEST(IniStore, a_file_that_cannot_be_read_is_never_written) {
    testing_support::MemoryFiles files;
    files.files["f.ini"] = "[a]\nx=1\n";
    files.unreadable["f.ini"] = "Input/output error";
    IniStore store(files, "f.ini");
    store.load();
    // Nothing was loaded, so the default comes back although the file does hold x=1.
    EXPECT_EQ(store.read("a", "x", 0), 0);
    store.write("a", "x", 2);
    EXPECT_EQ(store.read("a", "x", 0), 2);  // the game runs on what it holds
    // Writing now would replace a file whose contents are unknown with the single key held in
    // memory, so the commit fails without a write.
    EXPECT_FALSE(store.commit());
    EXPECT_EQ(files.writes, 0);
    EXPECT_EQ(store.problem(), "cannot read f.ini (Input/output error)");
}

TEST(IniStore, a_failed_write_is_a_problem_until_a_write_goes_through) {
    testing_support::MemoryFiles files;
    IniStore store(files, "dir/f.ini");
    store.load();
    // A file that does not exist yet is a normal first start, not a problem.
    EXPECT_EQ(store.problem(), "");
    files.fail_writes = true;
    store.write("a", "x", 1);
    EXPECT_FALSE(store.commit());
    // The message carries the file name alone, without its folder "dir/".
    EXPECT_EQ(store.problem(), "cannot write f.ini (No space left on device)");
    store.write("a", "y", 2);
    EXPECT_FALSE(store.commit());
    EXPECT_EQ(store.problem(), "cannot write f.ini (No space left on device)");
    // This counter goes up only for writes that went through; two commits have failed by now.
    EXPECT_EQ(files.writes, 0);
    files.fail_writes = false;
    EXPECT_TRUE(store.commit()) << "nothing new, but the file is behind: it is written";
    EXPECT_EQ(store.problem(), "");
    EXPECT_EQ(files.files["dir/f.ini"], "[a]\nx=1\ny=2\n");  // nothing written on the way lost
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(files.writes, 1) << "once the file has caught up, nothing more is written";
}

TEST(IniStore, a_write_that_would_be_too_large_to_read_back_is_not_made) {
    testing_support::MemoryFiles files;
    const std::string head = "[a]\nx=1\n";
    // The head is 8 bytes, so the filler comment is the limit less 9 semicolons and its newline
    // makes up the last byte: the file is exactly at the limit.
    const std::string full = head + std::string(kMaxFileSize - head.size() - 1, ';') + "\n";
    files.files["f.ini"] = full;
    IniStore store(files, "f.ini");
    store.load();
    // Changing 1 to 2 keeps the length, so the file stays at the limit.
    store.write("a", "x", 2);
    ASSERT_TRUE(store.commit()) << "exactly the limit is still written";
    EXPECT_EQ(files.files["f.ini"].size(), kMaxFileSize);
    store.write("a", "x", 10);  // one byte more
    EXPECT_FALSE(store.commit());
    EXPECT_FALSE(store.commit()) << "and it stays owed";
    EXPECT_EQ(files.writes, 1);
    // The file still holds the last write that went through: the 4 bytes of "[a]\n", then x=2,
    // then the untouched filler.
    EXPECT_EQ(files.files["f.ini"], head.substr(0, 4) + "x=2\n" + full.substr(head.size()));
    EXPECT_EQ(store.problem(), "cannot write f.ini (it would be larger than 1 MiB)");
}

TEST(IniStore, text_that_is_not_utf8_or_not_its_own_is_rejected_and_never_written) {
    const std::string own = "[prefs]\nx=1\n";
    // Files that are empty or blank count as new and are accepted, but one with only comments or
    // foreign sections is turned away. Line numbers in the messages count CR, LF and CRLF ends
    // alike. A quoted line loses its leading blanks and is cut after 24 characters: "X=" and 22
    // digits, then three dots.
    struct Case {
        const char* name;
        // A std::string built with an explicit length, because the UTF-16 and NUL rows contain
        // zero bytes that would end a plain C string early.
        std::string text;
        const char* problem;  // empty: read and written as usual
    } cases[] = {
        {"plain", own, ""},
        {"empty", "", ""},
        {"only blanks", " \n\t\r\n\n", ""},
        {"byte-order mark only", "\xEF\xBB\xBF\n", ""},
        {"UTF-8 letters", "; caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x82\xA1\n" + own, ""},
        {"own section among others", "[mine]\ny=1\n[stats]\n", ""},
        {"UTF-16 LE with BOM", std::string("\xFF\xFE[\0p\0]\0", 8), "UTF-16 text, not UTF-8"},
        {"UTF-16 BE with BOM", std::string("\xFE\xFF\0[\0p\0]", 8), "UTF-16 text, not UTF-8"},
        {"UTF-16 LE without BOM", std::string("[\0p\0r\0e\0f\0s\0]\0\n\0", 16), "UTF-16 text, not UTF-8"},
        {"a NUL in a line", own + std::string("y=2\0\n", 5), "it holds NUL bytes"},
        {"Latin-1", "; caf\xE9\n" + own, "not UTF-8 text"},
        {"stray continuation byte", own + "\x80\n", "not UTF-8 text"},
        {"overlong slash", own + "\xC0\xAF\n", "not UTF-8 text"},
        {"overlong three bytes", own + "\xE0\x80\xAF\n", "not UTF-8 text"},
        {"surrogate", own + "\xED\xA0\x80\n", "not UTF-8 text"},
        {"past U+10FFFF", own + "\xF4\x90\x80\x80\n", "not UTF-8 text"},
        {"cut off at the end", own + "\xE2\x82", "not UTF-8 text"},
        {"none of its sections", "[other]\nx=1\n", "not a save file"},
        {"any text file", "milk\neggs\n", "not a save file"},
        {"only comments", "; nothing yet\n# really\n", "not a save file"},
        {"a header in another case", "[Prefs]\nx=1\n", "line 1 misspells [prefs]: \"[Prefs]\""},
        {"a broken header", "[prefs]\nx=1\n\n  [stats\n", "line 4 is a broken header: \"[stats\""},
        {"a header with more after it", "[prefs] x\n", "line 1 is a broken header: \"[prefs] x\""},
        {"a key in another case", "[prefs]\r\nX = 1\r\n", "line 2 misspells x: \"X = 1\""},
        {"a key without its =", "[prefs]\rx: 1\r", "line 2 misspells x: \"x: 1\""},
        {"a long line is quoted cut short", "[prefs]\nX=1234567890123456789012345\n",
         "line 2 misspells x: \"X=1234567890123456789012...\""},
        {"keys of other sections are not the store's", "[prefs]\nx=1\n[other]\nX=2\ny 3\n", ""},
        {"near keys are other keys", "[prefs]\nxx=1\nx1=2\n", ""},
    };
    for (const Case& c : cases) {
        testing_support::MemoryFiles files;
        files.files["f.ini"] = c.text;
        IniStore store(files, "f.ini");
        store.load({kPrefsAndStats, {}});
        // This write gives commit something to do in each row, so an accepted file is written once
        // and a rejected one shows that even pending changes do not reach it.
        store.write("prefs", "x", 5);
        const bool rejected = *c.problem != '\0';
        EXPECT_EQ(store.commit(), !rejected) << c.name;
        if (rejected) {
            EXPECT_EQ(store.problem(), std::string("cannot read f.ini (") + c.problem + ")") << c.name;
            // Attempts are checked rather than completed writes: a rejected file must not even be
            // tried.
            EXPECT_EQ(files.attempts, 0) << c.name;
            EXPECT_EQ(files.files["f.ini"], c.text) << c.name;
            EXPECT_EQ(store.text(), "[prefs]\nx=5\n") << c.name << ": nothing of the file is kept";
        } else {
            EXPECT_EQ(store.problem(), "") << c.name;
            EXPECT_EQ(files.writes, 1) << c.name;
        }
    }
}

TEST(IniStore, a_value_is_missing_a_finite_number_or_not_a_number) {
    using Status = IniStore::Value::Status;
    // Blanks and one matching pair of quotes round a number are stripped, and a single plus sign
    // is accepted. Anything left over makes the whole value no number: "500 ; note" is not read as
    // 500, nor "1,000" as 1. Hexadecimal, infinities and overflow such as 1e400 are refused too.
    struct Case {
        const char* value;  // the text after "x=", or null for no such key
        Status status;
        double number;
    } cases[] = {
        {nullptr, Status::missing, 0},
        {"500", Status::number, 500},
        {" \"-37.5\" ", Status::number, -37.5},
        {"+7", Status::number, 7},
        {"1e3", Status::number, 1000},
        {"1.7e308", Status::number, 1.7e308},
        {"", Status::not_a_number, 0},
        {"1,000", Status::not_a_number, 0},
        {"500 ; note", Status::not_a_number, 0},
        {"1e400", Status::not_a_number, 0},
        {"NaN", Status::not_a_number, 0},
        {"inf", Status::not_a_number, 0},
        {"-infinity", Status::not_a_number, 0},
        {"0x1F4", Status::not_a_number, 0},
        {"++500", Status::not_a_number, 0},
        {"+-500", Status::not_a_number, 0},
        {"\xEF\xBC\x95\xEF\xBC\x90\xEF\xBC\x90", Status::not_a_number, 0},  // full-width 500
        {"\"500", Status::not_a_number, 0},
    };
    for (const Case& c : cases) {
        testing_support::MemoryFiles files;
        // For the null row the section exists but holds only y, so it is the key that is missing,
        // not the section.
        files.files["f.ini"] = c.value ? std::string("[a]\nx=") + c.value + "\n" : "[a]\ny=1\n";
        IniStore store(files, "f.ini");
        store.load();
        const IniStore::Value got = store.value("a", "x");
        const char* name = c.value ? c.value : "(missing)";
        EXPECT_EQ(got.status, c.status) << name;
        EXPECT_EQ(got.number, c.number) << name;
        // read gives the default both for a missing key and for a bad value; only value tells the
        // two apart. The default -1 matches none of the numbers in the rows, so a fallback cannot
        // pass for a real read.
        EXPECT_EQ(store.read("a", "x", -1), c.status == Status::number ? c.number : -1) << name;
    }
}

TEST(IniStore, refused_writes_outlast_load_and_any_problem_of_the_file) {
    testing_support::MemoryFiles files;
    files.files["f.ini"] = "[prefs]\nx=1\n";
    IniStore store(files, "f.ini");
    // Called before the first load, so the refusal has to survive both loads below.
    store.refuse_writes("another copy of the game holds the save");
    // The second text would by itself be rejected as no save file; the refusal's reason must still
    // be the one reported.
    for (const char* text : {"[prefs]\nx=1\n", "milk\n"}) {
        files.files["f.ini"] = text;
        store.load({kPrefsAndStats, {}});
        store.write("prefs", "x", 2);
        EXPECT_FALSE(store.commit()) << text;
        EXPECT_EQ(store.problem(), "another copy of the game holds the save") << text;
    }
    EXPECT_EQ(files.attempts, 0);
}

TEST(IniStore, a_rejected_file_is_forgotten_until_the_next_load) {
    testing_support::MemoryFiles files;
    files.files["f.ini"] = "[a]\nx=1\n";
    IniStore store(files, "f.ini");
    store.load();
    // For a caller that finds a loaded value unacceptable: the store drops what it read and then
    // behaves as if the file could not be read, with the same form of message and no writes.
    store.reject("x is out of range");
    EXPECT_EQ(store.value("a", "x").status, IniStore::Value::Status::missing);
    EXPECT_EQ(store.problem(), "cannot read f.ini (x is out of range)");
    store.write("a", "y", 2);
    EXPECT_FALSE(store.commit());
    EXPECT_EQ(files.attempts, 0);
    // Loading again lifts the rejection, since the file itself was left unchanged.
    store.load();
    EXPECT_EQ(store.read("a", "x", 0), 1);
    EXPECT_EQ(store.problem(), "");
    store.write("a", "y", 2);
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(files.files["f.ini"], "[a]\nx=1\ny=2\n");
}

class PosixFilesTest : public ::testing::Test {
protected:
    // Declared before dir, which is initialised from it; members are built in the order of their
    // declaration. Each test gets its own fixture, and so its own folder and a file system that
    // has read nothing yet.
    testing_support::TempFolder temp{"payline-files"};
    std::filesystem::path dir = temp.path();
    PosixFileSystem files;
};

TEST_F(PosixFilesTest, a_write_replaces_the_whole_file_and_leaves_no_temporary_behind) {
    const std::string path = (dir / "savedata.ini").string();
    EXPECT_EQ(files.read(path).status, FileRead::Status::missing);
    ASSERT_TRUE(files.write_atomic(path, "[prefs]\ndenom=1\n").ok);
    ASSERT_TRUE(files.write_atomic(path, "[prefs]\ndenom=5\n").ok);
    EXPECT_EQ(files.read(path).status, FileRead::Status::ok);
    EXPECT_EQ(files.read(path).text, "[prefs]\ndenom=5\n");
    // Counts the entries of the folder: one means that the save alone is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator{}),
              1);
}

TEST_F(PosixFilesTest, a_write_that_cannot_be_made_fails_and_keeps_the_old_file) {
    const std::string path = (dir / "savedata.ini").string();
    ASSERT_TRUE(files.write_atomic(path, "old").ok);
    // A folder standing where the new file would be renamed to makes the final step fail.
    const std::string blocked = (dir / "blocked").string();
    std::filesystem::create_directories(dir / "blocked" / "inside");
    EXPECT_FALSE(files.write_atomic(blocked, "new").ok);
    // The parent folder does not exist, and the write fails instead of creating it.
    const FileWrite missing = files.write_atomic((dir / "missing" / "savedata.ini").string(), "new");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.reason, "No such file or directory");
    EXPECT_EQ(files.read(path).text, "old");
    // The two entries are the save and the folder "blocked", so the failed write left no temporary
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator{}),
              2);
}

TEST_F(PosixFilesTest, only_a_whole_regular_file_of_at_most_1_mib_is_read) {
    const std::string path = (dir / "savedata.ini").string();
    const std::string text = "[fakemoney]\ncredit=12\n";
    struct Case {
        const char* name;
        std::function<void()> make;
        PosixFileSystem::ReadCall read_call;
        const char* reason;
    };
    // A read(2) that gives the first bytes, then fails as a worn-out disk does.
    auto failing_read = [](int error) {
        // Each copy of this function counts its own calls: the first delivers at most 5 real
        // bytes, later ones return -1 with errno set, as read(2) reports a failure.
        return [error, calls = 0](int fd, void* buffer, std::size_t size) mutable -> ssize_t {
            if (calls++ == 0) return ::read(fd, buffer, std::min<std::size_t>(size, 5));
            errno = error;
            return -1;
        };
    };
    // Returns a function that writes the file later, because the path is cleared just before each
    // row is set up. The contents are captured by value, since the parameter is gone by then.
    auto write_file = [&](std::string contents) {
        return [&, contents] { std::ofstream(path, std::ios::binary) << contents; };
    };
    const Case cases[] = {
        {"fifo", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, nullptr, "not a regular file"},
        {"directory", [&] { std::filesystem::create_directory(path); }, nullptr, "not a regular file"},
        {"over 1 MiB", write_file(text + std::string(kMaxFileSize, ';')), nullptr, "larger than 1 MiB"},
        {"I/O error part-way", write_file(text), failing_read(EIO), "Input/output error"},
        {"read cut short", write_file(text),
         [calls = 0](int fd, void* buffer, std::size_t size) mutable -> ssize_t {
             // The second call reports the end of the file after 5 of its 22 bytes. Taking that
             // for a complete file would lose the credit line unnoticed.
             return calls++ == 0 ? ::read(fd, buffer, std::min<std::size_t>(size, 5)) : 0;
         },
         "read cut short"},
    };
    for (const Case& c : cases) {
        // remove_all also clears the directory or fifo that an earlier row left at the path.
        std::filesystem::remove_all(path);
        c.make();
        // Hides the fixture's object, so that each row reads through its own read call.
        PosixFileSystem files(c.read_call);
        const FileRead got = files.read(path);
        EXPECT_EQ(got.status, FileRead::Status::unreadable) << c.name;
        EXPECT_EQ(got.reason, c.reason) << c.name;
    }
    std::filesystem::remove_all(path);
    // The filler brings the whole text to exactly the limit, and the trailing call writes it at
    // once. The row above, 22 bytes over, marks the other side of the boundary.
    write_file(text + std::string(kMaxFileSize - text.size(), ';'))();
    EXPECT_EQ(files.read(path).status, FileRead::Status::ok) << "exactly 1 MiB is still read";
}

TEST_F(PosixFilesTest, a_file_without_read_permission_is_unreadable_not_missing) {
    // Root ignores permission bits, so the read would succeed and the test would fail for no
    // reason.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file; the file-system double covers this";
    const std::string path = (dir / "savedata.ini").string();
    std::ofstream(path) << "[fakemoney]\ncredit=12\n";
    std::filesystem::permissions(path, std::filesystem::perms::none);
    const FileRead got = files.read(path);
    // The difference matters to the store: a missing file may be created, while an unreadable one
    // must not be written over.
    EXPECT_EQ(got.status, FileRead::Status::unreadable);
    EXPECT_EQ(got.reason, "Permission denied");
}

TEST_F(PosixFilesTest, a_rewrite_keeps_the_mode_and_writes_through_a_symbolic_link) {
    std::filesystem::create_directories(dir / "real");
    const std::string target = (dir / "real" / "savedata.ini").string();
    const std::string link = (dir / "savedata.ini").string();
    std::ofstream(target) << "old";
    ::chmod(target.c_str(), 0640);
    // The link's target is relative, so it is resolved from the folder of the link and not from
    // the working directory.
    std::filesystem::create_symlink("real/savedata.ini", link);
    ASSERT_TRUE(files.write_atomic(link, "new").ok);
    // Renaming a new file onto the link's own path would replace the link and leave the target
    // old; the write has to follow the link first.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(files.read(target).text, "new");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also holds. A
    // replacement is a new file, so the old mode has to be carried over to it.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Each case reads the save (or finds none), has something take its place while the game runs,
// then writes: the write must go only to the file that was read, never through what came since.
TEST_F(PosixFilesTest, a_write_goes_only_to_the_file_that_was_read_or_last_written) {
    namespace fs = std::filesystem;
    const std::string path = (dir / "savedata.ini").string();
    // An unrelated file that the swapped-in links point to; its text shows whether a write went
    // through one of them.
    const fs::path diary = dir / "diary.txt";
    struct Case {
        const char* name;
        bool save_before;                 // a save is there when it is read
        std::function<void()> meanwhile;  // what happens while the game runs
        bool writes;
    };
    const Case cases[] = {
        {"nothing changed", true, [] {}, true},
        {"a link swapped in", true,
         [&] {
             fs::remove(path);
             fs::create_symlink("diary.txt", path);
         },
         false},
        {"another file moved in", true,
         [&] {
             std::ofstream(dir / "other") << "[prefs]\n";
             // The path now names a different regular file, so comparing names or file types is
             // not enough to notice the swap.
             fs::rename(dir / "other", path);
         },
         false},
        {"removed", true, [&] { fs::remove(path); }, false},
        {"none, then a link to a file", false, [&] { fs::create_symlink("diary.txt", path); }, false},
        {"none, then a dangling link", false, [&] { fs::create_symlink("elsewhere/new.ini", path); }, false},
        {"none, then still none", false, [] {}, true},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        // The folder the dangling link points into does exist, so a write that followed the link
        // would succeed and create new.ini, which the check below would find.
        fs::create_directories(dir / "elsewhere");
        std::ofstream(diary) << "dear diary\n";
        if (c.save_before) std::ofstream(path) << "[prefs]\ndenom=1\n";
        // A fresh object for each row, as it remembers which file it read or that there was none.
        PosixFileSystem files;
        // The result is not needed; the call is made so that the object notes what stands at the
        // path.
        files.read(path);
        c.meanwhile();
        const FileWrite written = files.write_atomic(path, "[prefs]\ndenom=5\n");
        EXPECT_EQ(written.ok, c.writes) << c.name;
        EXPECT_EQ(testing_support::read_file(diary), "dear diary\n") << c.name;
        EXPECT_FALSE(fs::exists(dir / "elsewhere" / "new.ini")) << c.name;
        if (!c.writes) {
            EXPECT_EQ(written.reason, "the save was replaced while the game ran") << c.name;
            continue;
        }
        EXPECT_EQ(files.read(path).text, "[prefs]\ndenom=5\n") << c.name;
        // The first write put a new file in place of the one that was read. The object must now
        // accept that new file as its own, or each later save in the same run would be refused.
        EXPECT_TRUE(files.write_atomic(path, "[prefs]\ndenom=10\n").ok)
            << c.name << ": its own file, once written";
    }
}

TEST_F(PosixFilesTest, the_lock_is_taken_once_and_sweeps_only_the_games_own_temporaries) {
    const std::string path = (dir / "savedata.ini").string();
    // A temporary of this save is its name, ".tmp" and exactly six characters. The first two names
    // fit and are swept; "short" has five characters, "1234567" has seven, and other.ini belongs
    // to another save.
    for (const char* name : {"savedata.ini.tmpAb3xYz", "savedata.ini.tmp123456", "savedata.ini.tmpshort",
                             "savedata.ini.tmp1234567", "other.ini.tmpAb3xYz", "savedata.ini"})
        std::ofstream(dir / name) << "x";
    {
        const auto lock = SaveLock::take(path);
        ASSERT_TRUE(lock);
        EXPECT_FALSE(SaveLock::take(path)) << "a second taker is refused while the first holds it";
        std::vector<std::string> left;
        for (const auto& e : std::filesystem::directory_iterator(dir)) left.push_back(e.path().filename());
        // A directory is listed in no fixed order, so the names are sorted before they are
        // compared. The lock file that take creates is among them.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"other.ini.tmpAb3xYz", "savedata.ini", "savedata.ini.lock",
                                                  "savedata.ini.tmp1234567", "savedata.ini.tmpshort"}));
    }
    // The inner block has ended and destroyed the first lock, which released it.
    EXPECT_TRUE(SaveLock::take(path)) << "free again once the holder is gone";
}

}  // namespace
}  // namespace platform
