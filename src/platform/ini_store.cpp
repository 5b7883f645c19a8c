#include "platform/ini_store.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace platform {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t\r\n";

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

std::string_view key_of(std::string_view line) { return trim(line.substr(0, line.find('='))); }

// The value of a key line: blanks around it and one pair of double quotes do not count.
std::string_view value_of(std::string_view line) {
    std::string_view value = trim(line.substr(line.find('=') + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = trim(value.substr(1, value.size() - 2));
    return value;
}

// How a stored line ends.
std::string_view ending_of(std::string_view line) {
    if (line.ends_with("\r\n")) return "\r\n";
    if (line.ends_with('\n')) return "\n";
    if (line.ends_with('\r')) return "\r";
    return {};
}

// The next line of `text`, with its end (CR, LF or CRLF, wherever it stands), taken off the front.
std::string_view take_line(std::string_view& text) {
    const auto end = text.find_first_of("\r\n");
    std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    if (end != std::string_view::npos && text[end] == '\r' && length < text.size() && text[length] == '\n')
        ++length;
    const std::string_view line = text.substr(0, length);
    text.remove_prefix(length);
    return line;
}

// The end most of the text's lines have; on a tie, the one met first. LF for a text of one
// line without an end.
std::string_view usual_ending(std::string_view text) {
    constexpr std::string_view kEndings[] = {"\n", "\r\n", "\r"};
    int count[3] = {};
    int first_seen[3] = {-1, -1, -1};
    for (int line = 0; !text.empty(); ++line) {
        const std::string_view end = ending_of(take_line(text));
        for (int i = 0; i < 3; ++i) {
            if (end != kEndings[i]) continue;
            ++count[i];
            if (first_seen[i] < 0) first_seen[i] = line;
        }
    }
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (count[i] > count[best] ||
            (count[i] == count[best] && count[i] > 0 && first_seen[i] < first_seen[best]))
            best = i;
    return kEndings[best];
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::size_t letters_at_start(std::string_view s) {
    std::size_t n = 0;
    while (n < s.size() && ((s[n] >= 'a' && s[n] <= 'z') || (s[n] >= 'A' && s[n] <= 'Z'))) ++n;
    return n;
}

// A line as a reason quotes it: its first 24 bytes, never cut inside a letter.
std::string quote(std::string_view line) {
    constexpr std::size_t kShown = 24;
    if (line.size() <= kShown) return '"' + std::string(line) + '"';
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    return '"' + std::string(line.substr(0, cut)) + "...\"";
}

std::string file_name(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or code points past
// U+10FFFF.
bool is_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (s.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto byte = static_cast<unsigned char>(s[i + k]);
            if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF)) return false;
        }
        i += extra + 1;
    }
    return true;
}

// Why these bytes are no text the store may keep and write back; empty when they are.
std::string_view not_text(std::string_view text) {
    constexpr std::string_view kUtf16 = "UTF-16 text, not UTF-8";
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return kUtf16;
    if (text.find('\0') != std::string_view::npos) {
        // UTF-16 of plain letters has a NUL beside each, always on the same side.
        std::size_t even = 0, odd = 0;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\0') ++(i % 2 == 0 ? even : odd);
        if ((even == 0) != (odd == 0) && 4 * (even + odd) >= text.size()) return kUtf16;
        return "it holds NUL bytes";
    }
    if (!is_utf8(text)) return "not UTF-8 text";
    return {};
}

}  // namespace

void IniStore::load(Schema schema) {
    lines_.clear();
    sections_.clear();
    byte_order_mark_ = false;
    newline_ = "\n";
    schema_ = std::move(schema);
    dirty_ = false;
    unsaved_keys_.clear();
    problem_ = refusal_;
    writable_ = refusal_.empty();
    const FileRead file = files_.read(path_);
    if (file.status == FileRead::Status::missing) return;
    if (file.status == FileRead::Status::unreadable) return reject(file.reason);
    if (const std::string_view why = not_text(file.text); !why.empty()) return reject(why);
    std::string_view body = file.text;
    if (body.starts_with(kByteOrderMark)) body.remove_prefix(kByteOrderMark.size());
    if (const std::string why = check_schema(body); !why.empty()) return reject(why);
    parse(file.text);
    if (schema_.keys.empty() || trim(body).empty()) return;
    const bool own = std::any_of(schema_.keys.begin(), schema_.keys.end(), [&](const KeyName& k) {
        return sections_.count(std::string(k.section)) > 0;
    });
    if (!own) return reject("not a save file");
    if (schema_.values)
        if (const std::string why = schema_.values(*this); !why.empty()) return reject(why);
}

void IniStore::reject(std::string_view why) {
    lines_.clear();
    sections_.clear();
    byte_order_mark_ = false;
    newline_ = "\n";
    writable_ = false;
    problem_ = "cannot read " + file_name(path_) + " (" + std::string(why) + ")";
    if (!refusal_.empty()) problem_ = refusal_;  // the reason nothing could be written anyway
}

void IniStore::refuse_writes(std::string reason) {
    refusal_ = std::move(reason);
    writable_ = false;
    problem_ = refusal_;
}

void IniStore::watch() {
    if (!writable_) return;
    if (const std::string why = files_.keep_guard(); !why.empty())
        problem_ = "cannot write " + file_name(path_) + " (" + why + ")";
}

void IniStore::add_verbatim(std::string_view line) {
    if (!lines_.empty() && lines_.back().kind == Kind::verbatim)
        lines_.back().text += line;
    else
        lines_.push_back({Kind::verbatim, std::string(line)});
}

// A line that would read as nothing, or as missing where the owner keeps its figures: the
// file is the owner's, damaged or edited by hand, and playing on it would zero or shadow them.
std::string IniStore::check_schema(std::string_view text) const {
    if (schema_.keys.empty()) return {};
    // The owner's names are lower case.
    auto same_letters = [](std::string_view name, std::string_view own) {
        return name.size() == own.size() && std::equal(name.begin(), name.end(), own.begin(),
                                                       [](char a, char b) { return lower(a) == b; });
    };
    std::string_view section;  // the owner's section the line is in, if any
    for (int number = 1; !text.empty(); ++number) {
        const std::string_view line = trim(take_line(text));
        auto at_line = [&](std::string_view what) {
            return "line " + std::to_string(number) + " " + std::string(what) + ": " + quote(line);
        };
        if (line.starts_with('[')) {
            const std::string_view inside = line.substr(1, line.size() - 1 - line.ends_with(']'));
            if (!line.ends_with(']') || inside.find_first_of("[]") != std::string_view::npos)
                return at_line("is a broken header");
            const std::string_view name = trim(inside);
            section = {};
            for (const KeyName& k : schema_.keys) {
                if (name == k.section) section = k.section;
                if (name != k.section && same_letters(name, k.section))
                    return at_line("misspells [" + std::string(k.section) + "]");
            }
            continue;
        }
        if (section.empty() || line.empty() || line.front() == ';' || line.front() == '#') continue;
        // With its '=' the key as written; without one, the word it begins with ("credit: 5").
        const auto equals = line.find('=');
        const std::string_view name = equals != std::string_view::npos
                                          ? trim(line.substr(0, equals))
                                          : line.substr(0, letters_at_start(line));
        for (const KeyName& k : schema_.keys) {
            if (k.section != section) continue;
            const bool near = equals != std::string_view::npos ? name != k.key && same_letters(name, k.key)
                                                               : same_letters(name, k.key);
            if (near) return at_line("misspells " + std::string(k.key));
        }
    }
    return {};
}

void IniStore::parse(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        byte_order_mark_ = true;
        text.remove_prefix(kByteOrderMark.size());
    }
    newline_ = usual_ending(text);
    Section* current = nullptr;
    while (!text.empty()) {
        std::string raw(take_line(text));
        if (ending_of(raw).empty()) raw += newline_;  // the last line gets its end
        const std::string_view line = trim(raw);
        if (!line.empty() && line.front() == '[') {
            const auto close = line.find(']');
            if (close == std::string_view::npos) {
                // A broken header: its keys belong to no section we could name.
                current = nullptr;
                add_verbatim(raw);
                continue;
            }
            const std::string name(trim(line.substr(1, close - 1)));
            const LineRef at = lines_.insert(lines_.end(), {Kind::header, std::move(raw)});
            const auto [it, added] = sections_.try_emplace(name);
            current = &it->second;
            if (added || current->last->kind == Kind::header) current->last = at;
            continue;
        }
        const bool comment = !line.empty() && (line.front() == ';' || line.front() == '#');
        if (!current || comment || line.find('=') == std::string_view::npos || key_of(line).empty()) {
            add_verbatim(raw);
            continue;
        }
        const std::string key(key_of(line));
        const LineRef at = lines_.insert(lines_.end(), {Kind::key, std::move(raw)});
        current->keys.insert_or_assign(key, at);  // the last one counts
        current->last = at;
    }
}

IniStore::Value IniStore::value(std::string_view section, std::string_view key) const {
    const auto s = sections_.find(std::string(section));
    if (s == sections_.end()) return {};
    const auto k = s->second.keys.find(std::string(key));
    if (k == s->second.keys.end()) return {};
    std::string_view text = value_of(k->second->text);
    // One plus sign is allowed ahead of the digits; from_chars takes none, and would take "+-5".
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return {Value::Status::not_a_number, 0};
    }
    double number = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc{} || ptr != text.data() + text.size() || !std::isfinite(number))
        return {Value::Status::not_a_number, 0};
    return {Value::Status::number, number};
}

double IniStore::read(std::string_view section, std::string_view key, double fallback) const {
    const Value found = value(section, key);
    return found.status == Value::Status::number ? found.number : fallback;
}

void IniStore::write(std::string_view section, std::string_view key, double value) {
    if (!std::isfinite(value)) return;
    dirty_ = true;
    if (std::find(unsaved_keys_.begin(), unsaved_keys_.end(), key) == unsaved_keys_.end())
        unsaved_keys_.emplace_back(key);
    std::string line = std::string(key) + '=' + number_text(value);
    auto [s, added] = sections_.try_emplace(std::string(section));
    if (added)
        s->second.last =
            lines_.insert(lines_.end(), {Kind::header, ('[' + std::string(section) + ']').append(newline_)});
    Section& target = s->second;
    if (const auto k = target.keys.find(std::string(key)); k != target.keys.end()) {
        line += ending_of(k->second->text);  // a rewritten line keeps its own end
        k->second->text = std::move(line);
        return;
    }
    const LineRef next = std::next(target.last);
    // A lone CR before a blank LF line would read back as one CRLF, and the blank line be lost.
    const bool lf_next = next != lines_.end() && next->text.starts_with('\n');
    target.last =
        lines_.insert(next, {Kind::key, line.append(newline_ == "\r" && lf_next ? "\r\n" : newline_)});
    target.keys.emplace(std::string(key), target.last);
}

std::string IniStore::number_text(double value) {
    if (value == 0) value = 0;  // no "-0" in the file
    char buffer[64];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, ptr) : std::string("0");
}

std::string IniStore::text() const {
    std::string out(byte_order_mark_ ? kByteOrderMark : std::string_view{});
    const Line* previous = nullptr;
    for (const Line& line : lines_) {
        // A blank line sets each section apart from the keys or header before it, ended as that
        // line is: after a lone CR, an LF would join it into one CRLF.
        if (line.kind == Kind::header && previous && previous->kind != Kind::verbatim)
            out += ending_of(previous->text);
        out += line.text;
        previous = &line;
    }
    return out;
}

bool IniStore::commit() {
    if (!dirty_) return true;
    if (!writable_) return false;
    const std::string contents = text();
    // The reader refuses a larger file, or values it cannot take: writing one would lose the
    // whole save at the next start.
    FileWrite written;
    if (contents.size() > kMaxFileSize)
        written = {false, "it would be larger than 1 MiB"};
    else if (std::string why = schema_.values ? schema_.values(*this) : std::string(); !why.empty())
        written = {false, std::move(why)};
    else
        written = files_.write_atomic(path_, contents);
    if (!written.ok) {
        // Everything stays pending: the next commit tries again with all of it.
        problem_ = "cannot write " + file_name(path_) + " (" + written.reason + ")";
        return false;
    }
    dirty_ = false;
    unsaved_keys_.clear();
    problem_.clear();
    return true;
}

}  // namespace platform
