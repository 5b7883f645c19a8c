// The capture tool as a program: its script argument and the one-writer lock on a save folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/temp_folder.h"

namespace payline {
namespace {

// The tool as run here; under the sanitizers, the leak check is left out, as SDL's GL driver loses
// a little memory when it is unloaded at exit, which these tests do not look at.
std::string tool() { return std::string("ASAN_OPTIONS=detect_leaks=0 ") + PAYLINE_CAPTURE_BINARY; }

using testing_support::read_file;

// Each test gets its own temporary folder: `save` is the default save folder, and `in`, `out` and
// `err` lie beside it. Every run overwrites those three, so out() and err() tell only of the
// latest one.
class CaptureTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver that the environment already names. The tool inherits
        // these variables through the shell that starts it.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::filesystem::create_directories(dir / "save");
    }

    // Runs the tool with `args` and `input` on its standard input; its exit status, with stdout
    // and stderr kept.
    int run(const std::string& args, const std::string& input = "") {
        return run_in(dir / "save", args, input);
    }
    int run_in(const std::filesystem::path& save_dir, const std::string& args,
               const std::string& input = "") {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the shell opens the file.
        std::ofstream(dir / "in") << input;
        // With empty `input` no redirection is added, which lets `args` bring its own, such as
        // `--script - <folder`. The paths go to the shell unquoted, so they must hold no spaces or
        // shell characters.
        const std::string command = tool() + " --save-dir " + save_dir.string() + " " + args +
                                    (input.empty() ? "" : " <" + (dir / "in").string()) + " >" +
                                    (dir / "out").string() + " 2>" + (dir / "err").string();
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string out() { return read_file(dir / "out"); }
    std::string err() { return read_file(dir / "err"); }

    testing_support::TempFolder temp{"payline-tool"};
    // Taken from `temp`, so it must stay declared after it: members are initialised in order of
    // declaration.
    std::filesystem::path dir = temp.path();
};

TEST_F(CaptureTool, a_script_that_cannot_be_read_stops_it_with_status_1) {
    // Two ways to fail: a folder, which exists but is no readable file, and a name that does not
    // exist.
    for (const std::string& script : {(dir / "save").string(), (dir / "no-such-script").string()}) {
        EXPECT_EQ(run("--script " + script), 1) << script;
        EXPECT_NE(err().find("cannot read " + script), std::string::npos) << err();
    }
    // The shell can open a folder for reading, so the tool starts normally and only its first read
    // fails. This reaches a different message from a script that cannot be opened by name.
    EXPECT_EQ(run("--script - <" + dir.string()), 1) << "standard input that fails to read";
    EXPECT_NE(err().find("reading the script failed"), std::string::npos) << err();
}

TEST_F(CaptureTool, script_dash_reads_standard_input) {
    EXPECT_EQ(run("--script -", "wait 1\nstate credit\n"), 0) << err();
    EXPECT_EQ(out(), "credit=500\n");
}

TEST_F(CaptureTool, an_endless_script_line_is_refused_at_64_kib) {
    const auto started = std::chrono::steady_clock::now();
    // /dev/zero never ends and holds no newline, so only a limit on the line's length can stop the
    // reading. The status is 2 here, against 1 for a script that cannot be read.
    EXPECT_EQ(run("--script /dev/zero"), 2);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    // The doubled backslashes match the printed text \x00, so the NUL bytes must be quoted in
    // escaped form.
    EXPECT_NE(err().find("script line 1 \"\\x00\\x00"), std::string::npos) << err().substr(0, 300);
    EXPECT_NE(err().find("...\": longer than 64 KiB\n"), std::string::npos) << err().substr(0, 300);
    EXPECT_LT(err().size(), 1200u) << "the line is quoted cut short, once";
}

TEST_F(CaptureTool, a_lock_that_cannot_be_taken_plays_on_without_saving_and_says_why) {
    // A folder under the lock file's name makes taking the lock fail for a reason other than a
    // second copy. The run must then go on and exit 0, where a lock held by another copy gives 1.
    std::filesystem::create_directories(dir / "save" / "savedata.ini.lock");
    EXPECT_EQ(run("--script -", "wait 1\nstate credit\ntap De10\nstate denom\n"), 0) << err();
    EXPECT_EQ(out(), "credit=500\ndenom=10\n");
    EXPECT_NE(err().find("cannot lock savedata.ini (Is a directory)"), std::string::npos) << err();
    EXPECT_FALSE(std::filesystem::exists(dir / "save" / "savedata.ini")) << "written without the lock";
}

// Starts a copy of the tool on `save_dir` that waits on its script, holding the lock; null when
// it never got as far as writing `save`.
FILE* start_holder(const std::filesystem::path& save_dir, const std::filesystem::path& save) {
    // No --script is given, so the copy takes its script from standard input, here the pipe. It
    // stays alive until the caller closes that pipe with pclose.
    const std::string command = tool() + " --save-dir " + save_dir.string() + " >/dev/null 2>&1";
    FILE* holder = ::popen(command.c_str(), "w");
    if (!holder) return nullptr;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The save file's appearance is the sign that the copy is up. `save` is passed apart from
    // `save_dir` because the file may lie elsewhere, behind a link.
    while (!std::filesystem::exists(save) && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (std::filesystem::exists(save)) return holder;
    ::pclose(holder);
    return nullptr;
}

TEST_F(CaptureTool, two_save_folders_linked_to_one_save_file_are_one_save) {
    std::filesystem::create_directories(dir / "real");
    std::filesystem::create_directories(dir / "other");
    const std::filesystem::path save = dir / "real" / "savedata.ini";
    // Both links dangle at first; the first copy creates the real file through its own link, which
    // is what start_holder waits for.
    std::filesystem::create_symlink(save, dir / "save" / "savedata.ini");
    std::filesystem::create_symlink(save, dir / "other" / "savedata.ini");
    FILE* first = start_holder(dir / "save", save);
    ASSERT_TRUE(first) << "the first copy never started";
    const std::string before = read_file(save);

    // The folders differ by path and only the file behind the links is shared, so a lock tied to
    // the folder's name would let this copy in.
    EXPECT_EQ(run_in(dir / "other", "--script -", "tap De5\n"), 1);
    EXPECT_NE(
        err().find("another copy of the game is already using the save folder " + (dir / "other").string()),
        std::string::npos)
        << err();
    EXPECT_EQ(read_file(save), before);

    std::fputs("tap De10\n", first);
    // pclose flushes the buffered tap, closes the pipe and waits. The copy reads the tap, meets
    // the end of its script and quits, so the save file can be read afterwards.
    const int status = ::pclose(first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(read_file(save).find("denom=10"), std::string::npos) << "the first copy went on saving";
    // Saving must keep the links; a plain file put in their place would split the one save into
    // two.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "other" / "savedata.ini"));
}

TEST_F(CaptureTool, a_second_copy_on_the_same_save_folder_exits_1_and_leaves_the_file_alone) {
    const std::filesystem::path save = dir / "save" / "savedata.ini";
    const std::string first_command = tool() + " --save-dir " + (dir / "save").string() + " >/dev/null 2>&1";
    FILE* first = ::popen(first_command.c_str(), "w");  // it waits on its script, holding the lock
    ASSERT_TRUE(first);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(save) && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(save)) << "the first copy never started";
    const std::string before = read_file(save);
    struct stat first_stat {};
    ASSERT_EQ(::stat(save.c_str(), &first_stat), 0);

    EXPECT_EQ(run("--script -", "tap De5\n"), 1);
    EXPECT_NE(
        err().find("another copy of the game is already using the save folder " + (dir / "save").string()),
        std::string::npos)
        << err();
    struct stat after {};
    ASSERT_EQ(::stat(save.c_str(), &after), 0);
    // A file replaced by an identical one would pass the comparison of contents, but its inode
    // number would differ.
    EXPECT_EQ(after.st_ino, first_stat.st_ino) << "the file was replaced";
    EXPECT_EQ(read_file(save), before);

    std::fputs("tap De10\n", first);
    const int status = ::pclose(first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(read_file(save).find("denom=10"), std::string::npos) << "the first copy went on saving";
}

// Under a file-size limit every write fails with EFBIG instead of killing the run, and the quit
// says what was not saved. Only the tool runs under the limit: its output goes through pipes to
// files that the shell writes.
TEST_F(CaptureTool, a_file_size_limit_is_a_failed_write_and_the_quit_says_so) {
    std::ofstream(dir / "in") << "wait 1\ntap De10\nwait 61\nstate denom\n";
    // Order matters in `2>&1 1>&3`: stderr takes the inner pipe first, then stdout moves to
    // descriptor 3, the outer pipe. PIPESTATUS without an index is the first command's status, the
    // tool's, and pipefail carries it past the last cat.
    const std::string command = "{ ASAN_OPTIONS=detect_leaks=0 prlimit --fsize=0 " +
                                std::string(PAYLINE_CAPTURE_BINARY) + " --save-dir " +
                                (dir / "save").string() + " --script - <" + (dir / "in").string() +
                                " 2>&1 1>&3 | cat >" + (dir / "err").string() +
                                "; exit ${PIPESTATUS:-0}; } 3>&1 | cat >" + (dir / "out").string();
    // PIPESTATUS and pipefail belong to bash, while std::system runs sh. The single quotes keep sh
    // from expanding the variable itself.
    const int status = std::system(("bash -c 'set -o pipefail; " + command + "'").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "a signal or another status\n" << err();
    EXPECT_EQ(out(), "denom=10\n");
    EXPECT_NE(err().find("warning: cannot write savedata.ini (File too large)"), std::string::npos) << err();
    EXPECT_NE(err().find("capture: quit without saving the last changes (denom, music, theme, firstlaunch, "
                         "credit) to " +
                         (dir / "save" / "savedata.ini").string() +
                         ": cannot write savedata.ini (File too large)\n"),
              std::string::npos)
        << err();
    EXPECT_FALSE(std::filesystem::exists(dir / "save" / "savedata.ini"));
    // Same folder, no limit: this shows that the limit caused the failure and that the failed run
    // left nothing that blocks later saves.
    EXPECT_EQ(run("--script -", "tap De10\n"), 0) << "without the limit, a quit that saves exits 0\n"
                                                  << err();
}

TEST_F(CaptureTool, a_link_swapped_in_while_it_runs_is_never_written_through) {
    const std::filesystem::path save = dir / "save" / "savedata.ini";
    FILE* copy = start_holder(dir / "save", save);
    ASSERT_TRUE(copy) << "the copy never started";
    // The link's target lies outside the save folder and has known contents, so a write that
    // follows the link shows up as a changed diary.
    std::ofstream(dir / "diary.txt") << "dear diary\n";
    std::filesystem::remove(save);
    std::filesystem::create_symlink(dir / "diary.txt", save);

    std::fputs("tap De10\nwait 61\n", copy);
    const int status = ::pclose(copy);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "the quit could not save";
    EXPECT_EQ(read_file(dir / "diary.txt"), "dear diary\n");
    // The link must also still be there: the copy may neither write through it nor replace it with
    // a file of its own.
    EXPECT_TRUE(std::filesystem::is_symlink(save));
}

TEST_F(CaptureTool, a_removed_lock_file_is_taken_back_so_a_second_copy_is_refused) {
    const std::filesystem::path save = dir / "save" / "savedata.ini";
    const std::filesystem::path lock = dir / "save" / "savedata.ini.lock";
    FILE* first = start_holder(dir / "save", save);
    ASSERT_TRUE(first) << "the first copy never started";
    // Removing the name does not end the first copy's hold on the file it has open, but a newcomer
    // would create and lock a new file under that name. Both would then run, unless the first copy
    // takes the name back.
    std::filesystem::remove(lock);
    std::fputs("wait 61\n", first);  // a second of its frames
    // Without the flush the line would sit in the stdio buffer until pclose, and the copy would
    // have no frames to run while the loop below waits.
    std::fflush(first);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(lock) && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(lock)) << "the lock was not taken back";

    EXPECT_EQ(run("--script -", "tap De5\n"), 1);
    EXPECT_NE(err().find("another copy of the game is already using the save folder"), std::string::npos)
        << err();
    // The pipe stayed open during the second copy's run, so the first was still alive to refuse it
    // and now plays on to a normal quit.
    std::fputs("tap De10\n", first);
    const int status = ::pclose(first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(read_file(save).find("denom=10"), std::string::npos) << "the first copy went on saving";
}

}  // namespace
}  // namespace payline
