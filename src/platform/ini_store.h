#pragma once

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/services.h"

namespace platform {

// An INI file of real numbers. It is read once; writes change the store, and a commit replaces
// the file with everything written since the last one in a single atomic write. Every line the
// store does not write (comments, blank lines, lines it does not understand, a byte-order mark)
// is kept as it stands, in place.
class IniStore {
public:
    IniStore(FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}
    IniStore(const IniStore&) = delete;
    IniStore& operator=(const IniStore&) = delete;

    // A missing file reads as empty. A file that is there but cannot be read whole also reads as
    // empty, and then the store never writes it: the defaults must not replace a save that
    // exists.
    void load();
    // A missing section or key, or a value that is no finite number, reads as `fallback`.
    double read(std::string_view section, std::string_view key, double fallback) const;
    // A value that is no finite number is not written: the key keeps what it held.
    void write(std::string_view section, std::string_view key, double value);
    // Writes the file when something was written since the last commit; false when that failed
    // or the file is not to be written, and the old file is then left as it was.
    bool commit();
    // The file must never be written in this run, whatever load() finds (its lock could not be
    // taken); `reason` is the problem shown.
    void refuse_writes(std::string reason);

    // Why progress is not being saved (the file could not be read, or the last write failed);
    // empty while it is.
    const std::string& problem() const { return problem_; }
    const std::string& path() const { return path_; }
    // The file's text as the next commit writes it.
    std::string text() const;

    // The shortest text that reads back as the same double.
    static std::string number_text(double value);

private:
    enum class Kind { verbatim, header, key };
    struct Line {
        Kind kind;
        std::string text;  // without its newline; verbatim runs of lines are kept as one
    };
    using LineRef = std::list<Line>::iterator;
    struct Section {
        LineRef last;                                   // where a new key of it goes after
        std::unordered_map<std::string, LineRef> keys;  // the last line of each key
    };

    void parse(std::string_view text);
    void add_verbatim(std::string_view line);
    void fail(std::string problem);

    FileSystem& files_;
    std::string path_;
    bool byte_order_mark_ = false;
    std::list<Line> lines_;
    std::unordered_map<std::string, Section> sections_;
    bool dirty_ = false;
    bool writable_ = true;
    std::string problem_;
    std::string refusal_;  // why the file must not be written at all, kept across load()
};

}  // namespace platform
