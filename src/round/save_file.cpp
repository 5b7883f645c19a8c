/*
 * Maps fields of GlobalState to named keys in the game's ini store, and back. One table drives
 * both the load, which fills its fields at game start, and the check that decides whether a file's
 * values can be taken. After that, data flows the other way: a caller changes its fields first,
 * then calls the save function for that event, which copies the current values into the store. A
 * field changed without such a call stays in memory only.
 */
#include "round/save_file.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>

#include "shared/layout.h"
#include "shared/number_text.h"

namespace payline {

namespace {

// The member pointer ties a key to its field, so one loop can read or write any of them without a
// case per name.
struct Key {
    const char* section;
    const char* key;
    double GlobalState::*field;
    // Consulted only by value_problem, through kAllKeys; write_group ignores it, so the keys
    // declared for the groups leave it out.
    bool money = false;  // dollars, kept to the cent
};

// In the order the file is read at game start.
constexpr Key kAllKeys[] = {
    {"prefs", "denom", &GlobalState::denom},
    {"prefs", "music", &GlobalState::music},
    {"prefs", "theme", &GlobalState::theme},
    {"prefs", "firstlaunch", &GlobalState::firstlaunch},
    {"fakemoney", "credit", &GlobalState::credit, true},
    {"fakemoney", "overall", &GlobalState::overall, true},
    {"fakemoney", "wins", &GlobalState::wins},
    {"fakemoney", "spins", &GlobalState::spins},
    {"fakemoney", "royals", &GlobalState::royals},
    {"fakemoney", "fourofakinds", &GlobalState::fourofakinds},
    {"fakemoney", "gooseeggs", &GlobalState::gooseeggs},
    {"fakemoney", "bestwin", &GlobalState::bestwin, true},
    {"fakemoney", "totalbonusbetspins", &GlobalState::totalbonusbetspins},
    {"fakemoney", "totalmultipliers", &GlobalState::totalmultipliers},
    {"fakemoney", "totalbonusbetswon", &GlobalState::totalbonusbetswon},
    {"stats", "jacksorbetter", &GlobalState::jacksorbetter, true},
    {"stats", "doubledoublebonus", &GlobalState::doubledoublebonus, true},
    {"stats", "tripledoublebonus", &GlobalState::tripledoublebonus, true},
};

// Derived from kAllKeys at compile time, so a row added there joins the schema and the load
// together.
constexpr auto kKeyNames = [] {
    std::array<platform::IniStore::KeyName, std::size(kAllKeys)> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = {kAllKeys[i].section, kAllKeys[i].key};
    return names;
}();

// A value the game cannot take as it stands would play as 0 and be written over, and a money
// figure beyond exact cents cannot be played on: a file holding one is left alone, and the game
// never writes one.
std::string value_problem(const platform::IniStore& store) {
    // Stops at the first bad key in table order, so a file with several faults reports one.
    for (const Key& k : kAllKeys) {
        const platform::IniStore::Value found = store.value(k.section, k.key);
        if (found.status == platform::IniStore::Value::Status::not_a_number)
            return std::string(k.key) + " is not a number";
        // The size is compared without its sign because overall and the three variant figures can
        // be negative; a figure exactly at the limit is refused too.
        if (k.money && std::fabs(found.number) >= kCentsExact) return std::string(k.key) + " is out of range";
    }
    return {};
}

const platform::IniStore::Schema kSchema{kKeyNames, value_problem};

// A group goes into the store the game holds; the frame's groups reach the file together.
void write_group(Game& game, std::initializer_list<Key> keys) {
    for (const Key& k : keys) game.save.write(k.section, k.key, game.gs.*k.field);
}

// The keys that more than one group writes. Their section and key must match the rows of kAllKeys,
// or the next start would not read back what was written.
constexpr Key kDenom = {"prefs", "denom", &GlobalState::denom};
constexpr Key kMusic = {"prefs", "music", &GlobalState::music};
constexpr Key kCredit = {"fakemoney", "credit", &GlobalState::credit};
constexpr Key kOverall = {"fakemoney", "overall", &GlobalState::overall};
constexpr Key kJacks = {"stats", "jacksorbetter", &GlobalState::jacksorbetter};
constexpr Key kDoubleDouble = {"stats", "doubledoublebonus", &GlobalState::doubledoublebonus};
constexpr Key kTripleDouble = {"stats", "tripledoublebonus", &GlobalState::tripledoublebonus};

}  // namespace

void load_save_file(Game& game) {
    game.save.load(kSchema);
    // A missing key becomes 0, which run_game_start relies on: it turns a 0 denom, music or theme
    // into 1 and takes a 0 firstlaunch as a first start.
    for (const Key& k : kAllKeys) game.gs.*k.field = game.save.read(k.section, k.key, 0);
}

std::string save_file_problem(platform::FileSystem& files, const std::string& path) {
    // Uses a store of its own, so the check leaves a running game's store and fields untouched.
    platform::IniStore store(files, path);
    store.load(kSchema);
    return store.problem();
}

bool save_holds_credit(const Game& game) {
    // Tests presence, not amount: a stored credit of 0 counts as held, so a player who ran out is
    // not given the starting 500 again when firstlaunch is lost.
    return game.save.value("fakemoney", "credit").status != platform::IniStore::Value::Status::missing;
}

void save_settings(Game& game) {
    write_group(game, {kDenom, kMusic, {"prefs", "theme", &GlobalState::theme}});
}

void save_first_launch(Game& game) {
    write_group(game, {{"prefs", "firstlaunch", &GlobalState::firstlaunch}});
}

void save_first_credit(Game& game) { write_group(game, {kCredit}); }

void save_denomination(Game& game) { write_group(game, {kDenom}); }

void save_sound(Game& game) { write_group(game, {kMusic}); }

void save_stake(Game& game) {
    // All three variant figures are written whichever variant is played; those not in play just
    // repeat their value.
    write_group(game, {kCredit,
                       kOverall,
                       {"fakemoney", "spins", &GlobalState::spins},
                       {"fakemoney", "totalbonusbetspins", &GlobalState::totalbonusbetspins},
                       kJacks,
                       kDoubleDouble,
                       kTripleDouble});
}

void save_goose_egg(Game& game) { write_group(game, {{"fakemoney", "gooseeggs", &GlobalState::gooseeggs}}); }

void save_bonus_trigger(Game& game) {
    // The two belong together because the menu divides one by the other: 12 in multipliers over 3
    // bonuses shows an average of 4.
    write_group(game, {{"fakemoney", "totalbonusbetswon", &GlobalState::totalbonusbetswon},
                       {"fakemoney", "totalmultipliers", &GlobalState::totalmultipliers}});
}

void save_payout(Game& game) {
    // PayLines raises royals and fourofakinds earlier in the round, but they reach the store only
    // here, along with the credit of the same win.
    write_group(game, {kCredit,
                       kOverall,
                       {"fakemoney", "bestwin", &GlobalState::bestwin},
                       {"fakemoney", "wins", &GlobalState::wins},
                       {"fakemoney", "royals", &GlobalState::royals},
                       {"fakemoney", "fourofakinds", &GlobalState::fourofakinds},
                       kJacks,
                       kDoubleDouble,
                       kTripleDouble});
}

void draw_save_problem(const Game& game, platform::Renderer& renderer, float y) {
    if (game.save.problem().empty()) return;
    renderer.text("fNotice", layout::kCentreX, y, "Progress is not being saved: " + game.save.problem(),
                  {255, 150, 60, 255}, platform::Align::center);
}

}  // namespace payline
