// libFuzzer target for the INI store: any bytes read, written into and read again keep every
// line, read back the same values and never give or write a number that is not finite; bytes
// that are no UTF-8 text, or (as the game reads them) no save of the game's, are never written.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_store.h"

namespace {

class OneFile final : public platform::FileSystem {
public:
    platform::FileRead read(const std::string&) override {
        return {platform::FileRead::Status::ok, text, {}};
    }
    platform::FileWrite write_atomic(const std::string&, std::string_view contents) override {
        if (contents.size() > platform::kMaxFileSize) std::abort();  // it could not be read back
        text = std::string(contents);
        ++writes;
        return {};
    }
    std::string text;
    int writes = 0;
};

void check(bool ok) {
    if (!ok) std::abort();
}

// The lines of a text without its byte-order mark; the last line needs no newline. A text
// without a single LF has its lines end with CR.
std::vector<std::string_view> lines_of(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const char line_end = text.find('\n') == std::string_view::npos ? '\r' : '\n';
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find(line_end);
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return lines;
}

// Every line of `before`, in order, somewhere in `after`. A last line without its end gets the
// file's: in a CRLF file its CR comes along.
bool keeps_every_line(std::string_view before, std::string_view after) {
    const auto old_lines = lines_of(before);
    const auto new_lines = lines_of(after);
    const char line_end = before.find('\n') == std::string_view::npos ? '\r' : '\n';
    const bool open_end = !before.empty() && before.back() != line_end;
    std::size_t at = 0;
    for (std::size_t i = 0; i < old_lines.size(); ++i) {
        const std::string_view line = old_lines[i];
        const bool last = i + 1 == old_lines.size();
        auto same = [&](std::string_view got) {
            return got == line || (last && open_end && got.size() == line.size() + 1 &&
                                   got.substr(0, line.size()) == line && got.back() == '\r');
        };
        while (at < new_lines.size() && !same(new_lines[at])) ++at;
        if (at == new_lines.size()) return false;
        ++at;
    }
    return true;
}

struct Key {
    const char* section;
    const char* key;
};
constexpr Key kKeys[] = {{"prefs", "denom"},
                         {"prefs", "firstlaunch"},
                         {"fakemoney", "credit"},
                         {"fakemoney", "overall"},
                         {"stats", "jacksorbetter"},
                         {"a", "x"},
                         {"a", "a"},
                         {"", "x"},
                         {"x", ""}};

std::map<int, double> values(const platform::IniStore& store) {
    using Status = platform::IniStore::Value::Status;
    std::map<int, double> got;
    for (int i = 0; i < static_cast<int>(std::size(kKeys)); ++i) {
        const double v = store.read(kKeys[i].section, kKeys[i].key, -0.5);
        const platform::IniStore::Value found = store.value(kKeys[i].section, kKeys[i].key);
        check(std::isfinite(v));
        check(found.status == Status::number ? v == found.number : v == -0.5);
        got[i] = v;
    }
    return got;
}

constexpr std::initializer_list<std::string_view> kGameSections = {"prefs", "fakemoney", "stats"};

// As the game loads it: a file it rejects is never written; one it takes stays its own once
// written.
void check_as_the_game_reads(const std::string& input) {
    OneFile files;
    files.text = input;
    platform::IniStore store(files, "savedata.ini");
    store.load(kGameSections);
    store.write("prefs", "denom", 5);
    if (!store.problem().empty()) {
        check(!store.commit());
        check(files.writes == 0 && files.text == input);
        return;
    }
    check(store.commit());
    platform::IniStore again(files, "savedata.ini");
    again.load(kGameSections);
    check(again.problem().empty());
    check(again.read("prefs", "denom", 0) == 5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    OneFile files;
    files.text = input;
    check_as_the_game_reads(input);
    platform::IniStore store(files, "savedata.ini");
    store.load();
    if (!store.problem().empty()) {  // no UTF-8 text
        store.write("fakemoney", "credit", 1);
        check(!store.commit());
        check(files.writes == 0 && files.text == input);
        return 0;
    }
    const auto before = values(store);

    // A key no line of the input can hold, so that writing it adds a line and changes none.
    std::string fresh = "k";
    while (input.find(fresh) != std::string::npos) fresh += 'k';
    store.write("fakemoney", fresh, 1.5);
    check(store.commit());
    const std::string first = files.text;
    check(keeps_every_line(input, first));

    platform::IniStore again(files, "savedata.ini");
    again.load();
    check(values(again) == before);
    check(again.read("fakemoney", fresh, 0) == 1.5);
    check(again.text() == first);  // a second rewrite changes nothing

    // Overwriting a key reads back what was written; a value that is not finite is refused.
    double value = 0;
    if (size >= sizeof value) std::memcpy(&value, data, sizeof value);
    again.write("fakemoney", "credit", value);
    again.write("fakemoney", "overall", HUGE_VAL);
    check(again.commit());
    platform::IniStore last(files, "savedata.ini");
    last.load();
    check(last.read("fakemoney", "credit", -0.5) == (std::isfinite(value) ? value : before.at(2)));
    check(last.read("fakemoney", "overall", -0.5) == before.at(3));
    check(files.text.find("inf") == std::string::npos || input.find("inf") != std::string::npos);
    return 0;
}
