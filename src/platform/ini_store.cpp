#include "platform/ini_store.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

}  // namespace

void IniStore::open() {
    sections_.clear();
    dirty_ = false;
    if (auto text = files_.read(path_)) parse(*text);
}

void IniStore::parse(std::string_view text) {
    Section* current = nullptr;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            const auto close = line.find(']');
            if (close == std::string_view::npos) continue;
            const std::string name(trim(line.substr(1, close - 1)));
            current = nullptr;
            for (auto& s : sections_)
                if (s.name == name) current = &s;
            if (!current) current = &sections_.emplace_back(Section{name, {}});
            continue;
        }
        const auto eq = line.find('=');
        if (!current || eq == std::string_view::npos) continue;  // junk
        const std::string key(trim(line.substr(0, eq)));
        if (key.empty()) continue;
        std::string value(trim(line.substr(eq + 1)));
        bool replaced = false;
        for (auto& e : current->entries)
            if (e.key == key) {
                e.value = value;
                replaced = true;
            }
        if (!replaced) current->entries.push_back({key, std::move(value)});
    }
}

const IniStore::Entry* IniStore::find(std::string_view section, std::string_view key) const {
    for (const auto& s : sections_) {
        if (s.name != section) continue;
        for (const auto& e : s.entries)
            if (e.key == key) return &e;
    }
    return nullptr;
}

double IniStore::read(std::string_view section, std::string_view key, double fallback) const {
    const Entry* e = find(section, key);
    if (!e) return fallback;
    std::string_view text = e->value;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || ptr != text.data() + text.size() || !std::isfinite(value)) return fallback;
    return value;
}

void IniStore::write(std::string_view section, std::string_view key, double value) {
    dirty_ = true;
    Section* target = nullptr;
    for (auto& s : sections_)
        if (s.name == section) target = &s;
    if (!target) target = &sections_.emplace_back(Section{std::string(section), {}});
    for (auto& e : target->entries)
        if (e.key == key) {
            e.value = number_text(value);
            return;
        }
    target->entries.push_back({std::string(key), number_text(value)});
}

std::string IniStore::number_text(double value) {
    if (value == 0) value = 0;  // no "-0" in the file
    char buffer[64];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, ptr) : std::string("0");
}

std::string IniStore::serialise() const {
    std::string out;
    for (const auto& s : sections_) {
        if (!out.empty()) out += '\n';
        out += '[' + s.name + "]\n";
        for (const auto& e : s.entries) out += e.key + '=' + e.value + '\n';
    }
    return out;
}

bool IniStore::close() {
    if (!dirty_) return true;
    dirty_ = false;
    if (files_.write_atomic(path_, serialise())) return true;
    if (!warned_) {
        std::fprintf(stderr, "warning: could not write %s; progress is not being saved\n", path_.c_str());
        warned_ = true;
    }
    return false;
}

}  // namespace platform
