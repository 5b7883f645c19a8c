#pragma once

#include <functional>
#include <list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/services.h"

namespace platform {

// An INI file of real numbers. It is read once; writes change the store, and a commit replaces
// the file with everything written since the last good write in a single atomic write. Every
// line the store does not write (comments, blank lines, lines it does not understand, a
// byte-order mark) is kept as it stands, in place. CR, LF and CRLF each end a line; lines the
// store adds end as most of the file's lines do.
class IniStore {
public:
    IniStore(FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}
    IniStore(const IniStore&) = delete;
    IniStore& operator=(const IniStore&) = delete;

    struct KeyName {
        std::string_view section, key;
    };
    // What the file's owner reads, when it is not just any INI file.
    struct Schema {
        std::span<const KeyName> keys;  // its keys, which must outlive the store; their sections are its own
        // Why the values the store holds could not be read back by the owner; empty when they can.
        std::function<std::string(const IniStore&)> values;
    };

    // A missing file, or one of nothing but blanks, reads as empty. A file that is there but
    // cannot be read whole, is not UTF-8 text or holds NUL bytes is rejected as reject() says:
    // the defaults must never replace a file that exists. Given a schema, so is a file with text
    // but none of its sections (someone else's file), a line that begins with '[' but is no
    // whole header, a header or key that is the owner's only when case or the '=' is ignored
    // (it would read as missing, and the owner's money as none), or values the schema refuses.
    void load(Schema schema = {});
    // The file as loaded must not be trusted: the store forgets its text, so that every key
    // reads as missing, and never writes the file in this run. `why` is shown; load() starts
    // afresh.
    void reject(std::string_view why);

    struct Value {
        enum class Status { missing, number, not_a_number };
        Status status = Status::missing;
        double number = 0;  // a finite number when `status` is number
    };
    // A key's value: missing (no such section or key), a finite number, or a value that is there
    // but is no finite number.
    Value value(std::string_view section, std::string_view key) const;
    // A missing section or key, or a value that is no finite number, reads as `fallback`.
    double read(std::string_view section, std::string_view key, double fallback) const;
    // A value that is no finite number is not written: the key keeps what it held.
    void write(std::string_view section, std::string_view key, double value);
    // Writes the file when it is behind the store; a write that fails, would be too large to read
    // back (over kMaxFileSize), holds values the schema would refuse to read, or is refused
    // leaves the old file as it was, and everything stays pending for the next commit. False
    // while the file is behind.
    bool commit();
    // The file must never be written in this run, whatever load() finds (its lock could not be
    // taken); `reason` is the problem shown.
    void refuse_writes(std::string reason);
    // Asks the file system whether this run may still write the file (FileSystem::keep_guard),
    // so that a lost guard is shown at once, not only at the next write.
    void watch();

    // Why progress is not being saved (writes are refused, the file could not be read, or the
    // file is behind since a write failed); empty while it is.
    const std::string& problem() const { return problem_; }
    // Whether the store holds changes that it meant to write but could not: a write failed, was
    // held back or was refused by the guard. Changes to a file never to be written do not count.
    bool behind() const { return dirty_ && writable_; }
    // The keys written since the last good write, in the order first written.
    const std::vector<std::string>& unsaved_keys() const { return unsaved_keys_; }
    const std::string& path() const { return path_; }
    // The file's text as the next commit writes it.
    std::string text() const;

    // The shortest text that reads back as the same double.
    static std::string number_text(double value);

private:
    enum class Kind { verbatim, header, key };
    struct Line {
        Kind kind;
        std::string text;  // with its line end; verbatim runs of lines are kept as one
    };
    using LineRef = std::list<Line>::iterator;
    struct Section {
        LineRef last;                                   // where a new key of it goes after
        std::unordered_map<std::string, LineRef> keys;  // the last line of each key
    };

    void parse(std::string_view text);
    std::string check_schema(std::string_view text) const;
    void add_verbatim(std::string_view line);

    FileSystem& files_;
    std::string path_;
    bool byte_order_mark_ = false;
    std::string_view newline_ = "\n";  // how most of the file's lines end, for the lines the store adds
    Schema schema_;
    std::list<Line> lines_;
    std::unordered_map<std::string, Section> sections_;
    bool dirty_ = false;  // the file is behind the store
    std::vector<std::string> unsaved_keys_;
    bool writable_ = true;
    std::string problem_;
    std::string refusal_;  // why the file must not be written at all, kept across load()
};

}  // namespace platform
