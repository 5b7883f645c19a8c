#include "platform/ini_store.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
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

std::string file_name(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void IniStore::load() {
    lines_.clear();
    sections_.clear();
    byte_order_mark_ = false;
    dirty_ = false;
    problem_ = refusal_;
    writable_ = refusal_.empty();
    const FileRead file = files_.read(path_);
    if (file.status == FileRead::Status::ok) parse(file.text);
    if (file.status != FileRead::Status::unreadable) return;
    writable_ = false;
    fail("cannot read " + file_name(path_) + " (" + file.reason + ")");
}

void IniStore::refuse_writes(std::string reason) {
    refusal_ = std::move(reason);
    writable_ = false;
    fail(refusal_);
}

void IniStore::fail(std::string problem) {
    std::fprintf(stderr, "warning: %s; progress is not being saved (%s)\n", problem.c_str(), path_.c_str());
    problem_ = std::move(problem);
}

void IniStore::add_verbatim(std::string_view line) {
    if (!lines_.empty() && lines_.back().kind == Kind::verbatim) {
        lines_.back().text += '\n';
        lines_.back().text += line;
    } else {
        lines_.push_back({Kind::verbatim, std::string(line)});
    }
}

void IniStore::parse(std::string_view text) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        byte_order_mark_ = true;
        text.remove_prefix(kByteOrderMark.size());
    }
    Section* current = nullptr;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const std::string_view line = trim(raw);
        if (!line.empty() && line.front() == '[') {
            const auto close = line.find(']');
            if (close == std::string_view::npos) {
                // A broken header: its keys belong to no section we could name.
                current = nullptr;
                add_verbatim(raw);
                continue;
            }
            const LineRef at = lines_.insert(lines_.end(), {Kind::header, std::string(raw)});
            const auto [it, added] = sections_.try_emplace(std::string(trim(line.substr(1, close - 1))));
            current = &it->second;
            if (added || current->last->kind == Kind::header) current->last = at;
            continue;
        }
        const bool comment = !line.empty() && (line.front() == ';' || line.front() == '#');
        if (!current || comment || line.find('=') == std::string_view::npos || key_of(line).empty()) {
            add_verbatim(raw);
            continue;
        }
        const LineRef at = lines_.insert(lines_.end(), {Kind::key, std::string(raw)});
        current->keys.insert_or_assign(std::string(key_of(line)), at);  // the last one counts
        current->last = at;
    }
}

double IniStore::read(std::string_view section, std::string_view key, double fallback) const {
    const auto s = sections_.find(std::string(section));
    if (s == sections_.end()) return fallback;
    const auto k = s->second.keys.find(std::string(key));
    if (k == s->second.keys.end()) return fallback;
    std::string_view text = value_of(k->second->text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || ptr != text.data() + text.size() || !std::isfinite(value)) return fallback;
    return value;
}

void IniStore::write(std::string_view section, std::string_view key, double value) {
    if (!std::isfinite(value)) return;
    dirty_ = true;
    std::string line = std::string(key) + '=' + number_text(value);
    auto [s, added] = sections_.try_emplace(std::string(section));
    if (added) s->second.last = lines_.insert(lines_.end(), {Kind::header, '[' + std::string(section) + ']'});
    Section& target = s->second;
    if (const auto k = target.keys.find(std::string(key)); k != target.keys.end()) {
        if (!k->second->text.empty() && k->second->text.back() == '\r') line += '\r';  // CRLF file
        k->second->text = std::move(line);
        return;
    }
    target.last = lines_.insert(std::next(target.last), {Kind::key, std::move(line)});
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
    Kind previous = Kind::verbatim;
    bool first = true;
    for (const Line& line : lines_) {
        // A blank line sets each section apart from the keys or header before it.
        if (line.kind == Kind::header && !first && previous != Kind::verbatim) out += '\n';
        out += line.text;
        out += '\n';
        previous = line.kind;
        first = false;
    }
    return out;
}

bool IniStore::commit() {
    if (!dirty_) return true;
    dirty_ = false;
    if (!writable_) return false;
    const FileWrite written = files_.write_atomic(path_, text());
    if (written.ok) {
        problem_.clear();
        return true;
    }
    const std::string problem = "cannot write " + file_name(path_) + " (" + written.reason + ")";
    if (problem != problem_) fail(problem);
    return false;
}

}  // namespace platform
