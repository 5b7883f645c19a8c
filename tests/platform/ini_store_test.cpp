#include "platform/ini_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/posix_file_system.h"
#include "support/doubles.h"

namespace platform {
namespace {

TEST(IniStore, numbers_are_written_in_the_shortest_text_that_reads_back_the_same) {
    for (double v : {0.0, 1.0, 500.0, 0.1, 37.5, -12.05, 1.0 / 3.0, 123456789.01, 1e-7, -0.0}) {
        const std::string text = IniStore::number_text(v);
        EXPECT_EQ(std::stod(text), v) << text;
        EXPECT_EQ(text.find('e') == std::string::npos || std::abs(v) < 1e-4, true) << text;
    }
    EXPECT_EQ(IniStore::number_text(0.1), "0.1");
    EXPECT_EQ(IniStore::number_text(-0.0), "0");
}

TEST(IniStore, keeps_other_keys_and_writes_only_when_something_changed) {
    testing_support::MemoryFiles files;
    files.files["f.ini"] = "[a]\nx=1\nkeep=hello\n[b]\ny=2\n";
    IniStore store(files, "f.ini");
    store.open();
    EXPECT_EQ(store.read("a", "x", 0), 1);
    EXPECT_EQ(store.read("a", "keep", -1), -1);
    EXPECT_EQ(store.read("c", "x", 9), 9);
    EXPECT_TRUE(store.close());
    EXPECT_EQ(files.writes, 0);
    store.open();
    store.write("b", "y", 2.5);
    store.write("c", "z", 3);
    EXPECT_TRUE(store.close());
    EXPECT_EQ(files.files["f.ini"], "[a]\nx=1\nkeep=hello\n\n[b]\ny=2.5\n\n[c]\nz=3\n");
}

class PosixFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("payline-files-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    PosixFileSystem files;
};

TEST_F(PosixFilesTest, a_write_replaces_the_whole_file_and_leaves_no_temporary_behind) {
    const std::string path = (dir / "savedata.ini").string();
    EXPECT_FALSE(files.read(path));
    ASSERT_TRUE(files.write_atomic(path, "[prefs]\ndenom=1\n"));
    ASSERT_TRUE(files.write_atomic(path, "[prefs]\ndenom=5\n"));
    EXPECT_EQ(files.read(path), "[prefs]\ndenom=5\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator{}),
              1);
}

TEST_F(PosixFilesTest, a_write_that_cannot_be_made_fails_and_keeps_the_old_file) {
    const std::string path = (dir / "savedata.ini").string();
    ASSERT_TRUE(files.write_atomic(path, "old"));
    // A folder standing where the new file would be renamed to makes the final step fail.
    const std::string blocked = (dir / "blocked").string();
    std::filesystem::create_directories(dir / "blocked" / "inside");
    EXPECT_FALSE(files.write_atomic(blocked, "new"));
    EXPECT_FALSE(files.write_atomic((dir / "missing" / "savedata.ini").string(), "new"));
    EXPECT_EQ(files.read(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator{}),
              2);
}

}  // namespace
}  // namespace platform
