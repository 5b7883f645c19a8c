#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A fresh folder of its own under the system's temporary folder, removed with all it holds when
// this goes; named after `stem` and the process, so tests run side by side never share one.
class TempFolder {
public:
    explicit TempFolder(const std::string& stem);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A file's whole text; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

}  // namespace testing_support
