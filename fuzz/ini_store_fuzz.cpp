// libFuzzer target for the INI store: any bytes read, written into and read again keep every
// line, read back the same values and never give or write a number that is not finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/ini_store.h"

namespace {

class OneFile final : public platform::FileSystem {
public:
    platform::FileRead read(const std::string&) override {
        return {platform::FileRead::Status::ok, text, {}};
    }
    platform::FileWrite write_atomic(const std::string&, std::string_view contents) override {
        text = std::string(contents);
        return {};
    }
    std::string text;
};

void check(bool ok) {
    if (!ok) std::abort();
}

// The lines of a text without its byte-order mark; the last line needs no newline.
std::vector<std::string_view> lines_of(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return lines;
}

// Every line of `before`, in order, somewhere in `after`.
bool keeps_every_line(std::string_view before, std::string_view after) {
    const auto old_lines = lines_of(before);
    const auto new_lines = lines_of(after);
    std::size_t at = 0;
    for (std::string_view line : old_lines) {
        while (at < new_lines.size() && new_lines[at] != line) ++at;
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
    std::map<int, double> got;
    for (int i = 0; i < static_cast<int>(std::size(kKeys)); ++i) {
        const double v = store.read(kKeys[i].section, kKeys[i].key, -0.5);
        check(std::isfinite(v));
        got[i] = v;
    }
    return got;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    OneFile files;
    files.text = input;
    platform::IniStore store(files, "savedata.ini");
    store.load();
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
