#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services.h"

namespace platform {

// An INI file of real numbers, opened, read or written, and closed around each group of changes.
// Open reads the whole file; close writes it back, atomically, only when something was written.
class IniStore {
public:
    IniStore(FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}

    void open();
    // A missing file, section or key, or a value that is no finite number, reads as `fallback`.
    double read(std::string_view section, std::string_view key, double fallback) const;
    void write(std::string_view section, std::string_view key, double value);
    // False when the file could not be written; the old file is then left as it was.
    bool close();

    const std::string& path() const { return path_; }

    // The shortest text that reads back as the same double.
    static std::string number_text(double value);

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    void parse(std::string_view text);
    std::string serialise() const;
    const Entry* find(std::string_view section, std::string_view key) const;

    FileSystem& files_;
    std::string path_;
    std::vector<Section> sections_;
    bool dirty_ = false;
    bool warned_ = false;
};

}  // namespace platform
