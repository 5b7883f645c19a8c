// libFuzzer target for the save file. Any bytes, as the game reads them at its start: a file it
// rejects is never written; one it takes is written so that the next start takes it too, with
// the same figures and no second grant; a money figure it would refuse to read is never written.
// As any INI file: read, written into and read again, it keeps every line, reads back the same
// values and never gives or writes a number that is not finite; bytes that are no UTF-8 text are
// never written.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_store.h"
#include "platform/services.h"
#include "round/main_controller.h"
#include "round/save_file.h"
#include "shared/game.h"
#include "shared/global_state.h"
#include "shared/number_text.h"

namespace {

class OneFile final : public platform::FileSystem {
public:
    platform::FileRead read(const std::string&) override {
        return {platform::FileRead::Status::ok, text, {}};
    }
    platform::FileWrite write_atomic(const std::string&, std::string_view contents) override {
        ++attempts;
        if (contents.size() > platform::kMaxFileSize) std::abort();  // it could not be read back
        text = std::string(contents);
        return {};
    }
    std::string text;
    int attempts = 0;
};

// The game start asks these, and nothing it does with them reaches the save file.
class NoAudio final : public platform::Audio {
public:
    void add_cue(const std::string&, std::vector<std::int16_t>) override {}
    void play(const std::string&) override {}
    void stop(const std::string&) override {}
    bool playing(const std::string&) const override { return false; }
};

class NoRandom final : public platform::Random {
public:
    int uniform(int) override { return 0; }
    void seed_from_clock() override {}
};

class NoAdverts final : public platform::Adverts {
public:
    void initialise(std::string_view) override {}
    void load() override {}
    std::string status() override { return {}; }
    void show() override {}
    bool showing() const override { return false; }
};

class NoWindow final : public platform::Window {
public:
    void minimise() override {}
};

// Never inlined, so that a failed check's report names the line that made it.
[[gnu::noinline]] void check(bool ok) {
    if (!ok) std::abort();
}

// The lines of a text without its byte-order mark and without their ends; CR, LF and CRLF each
// end a line, and the last line needs no end.
std::vector<std::string_view> lines_of(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find_first_of("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
    return lines;
}

// Every line of `before`, in order, somewhere in `after`.
bool keeps_every_line(std::string_view before, std::string_view after) {
    const auto new_lines = lines_of(after);
    std::size_t at = 0;
    for (const std::string_view line : lines_of(before)) {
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

// The figures the save file holds, as the game start leaves them.
using payline::GlobalState;
constexpr double GlobalState::*kSaved[] = {
    &GlobalState::denom,
    &GlobalState::music,
    &GlobalState::theme,
    &GlobalState::firstlaunch,
    &GlobalState::credit,
    &GlobalState::overall,
    &GlobalState::wins,
    &GlobalState::spins,
    &GlobalState::royals,
    &GlobalState::fourofakinds,
    &GlobalState::gooseeggs,
    &GlobalState::bestwin,
    &GlobalState::totalbonusbetspins,
    &GlobalState::totalbonusbetswon,
    &GlobalState::totalmultipliers,
    &GlobalState::jacksorbetter,
    &GlobalState::doubledoublebonus,
    &GlobalState::tripledoublebonus,
};
constexpr double GlobalState::*kMoney[] = {&GlobalState::credit, &GlobalState::overall,
                                           &GlobalState::jacksorbetter, &GlobalState::doubledoublebonus,
                                           &GlobalState::tripledoublebonus};

std::vector<double> saved_figures(const GlobalState& gs) {
    std::vector<double> got;
    for (const auto field : kSaved) got.push_back(gs.*field);
    return got;
}

struct Start {
    NoAudio audio;
    NoRandom random;
    NoAdverts adverts;
    NoWindow window;
    payline::Game game;
    platform::Services services;

    explicit Start(OneFile& files)
        : game(files, "savedata.ini", "fuzz-unit"), services{audio, random, adverts, window, files} {
        payline::run_game_start(game, services);
    }
};

// As the game starts on the file and commits what its start wrote.
void check_as_the_game_starts(const std::string& input) {
    OneFile files;
    files.text = input;
    Start first(files);
    platform::IniStore& save = first.game.save;
    if (!save.problem().empty()) {
        check(!save.commit());
        check(files.attempts == 0 && files.text == input);
        return;
    }
    const std::string written = save.text();
    if (written.size() > platform::kMaxFileSize) {
        check(!save.commit());
        check(files.attempts == 0 && files.text == input);
        return;
    }
    check(save.commit());
    check(files.attempts == 1 && files.text == written);

    // The next start takes what this one wrote, with the same figures and no second grant.
    const std::vector<double> figures = saved_figures(first.game.gs);
    {
        Start next(files);
        check(next.game.save.problem().empty());
        check(saved_figures(next.game.gs) == figures);
    }

    // A money figure past exact cents is held back, whichever of them it is.
    const int attempts = files.attempts;
    const std::string before = files.text;
    first.game.gs.*kMoney[input.size() % std::size(kMoney)] =
        (input.size() % 2 == 0 ? -1 : 1) * (input.size() % 3 == 0 ? payline::kCentsExact : 1e17);
    payline::save_stake(first.game);
    check(!save.commit());
    check(files.attempts == attempts && files.text == before);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    check_as_the_game_starts(input);

    OneFile files;
    files.text = input;
    platform::IniStore store(files, "savedata.ini");
    store.load();
    if (!store.problem().empty()) {  // no UTF-8 text
        store.write("fakemoney", "credit", 1);
        check(!store.commit());
        check(files.attempts == 0 && files.text == input);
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
