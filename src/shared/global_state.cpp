/*
 * Reaches GlobalState's numbered and named fields through tables of pointers to members, so other
 * code can pick a field by line, column or name at run time. The tables hold no values themselves:
 * each lookup applies the stored pointer to the record it is called on and hands back a reference,
 * pointer or copy. Number lookups index an array directly, while name lookups scan a list. A
 * renamed or added field needs its table entry kept in step by hand.
 */
#include "shared/global_state.h"

#include <array>
#include <utility>

namespace payline {

namespace {

using Member = double GlobalState::*;

// Slot 0 is a null member pointer, so line n sits at index n with no subtraction. Entries must
// stay in line order, because the index is the sole link between a line and its field.
constexpr std::array<Member, 10> kDrawwin = {nullptr,
                                             &GlobalState::drawwin1,
                                             &GlobalState::drawwin2,
                                             &GlobalState::drawwin3,
                                             &GlobalState::drawwin4,
                                             &GlobalState::drawwin5,
                                             &GlobalState::drawwin6,
                                             &GlobalState::drawwin7,
                                             &GlobalState::drawwin8,
                                             &GlobalState::drawwin9};
// Laid out like kDrawwin, so one line number picks a line's category in that table and its showing
// flag here.
constexpr std::array<Member, 10> kShowing = {nullptr,
                                             &GlobalState::showing1,
                                             &GlobalState::showing2,
                                             &GlobalState::showing3,
                                             &GlobalState::showing4,
                                             &GlobalState::showing5,
                                             &GlobalState::showing6,
                                             &GlobalState::showing7,
                                             &GlobalState::showing8,
                                             &GlobalState::showing9};
// Indexed by column, not by the number in the field name: column 1 gives swiping6 and column 5
// gives swiping10, an offset of five.
constexpr std::array<Member, 6> kSwiping = {nullptr,
                                            &GlobalState::swiping6,
                                            &GlobalState::swiping7,
                                            &GlobalState::swiping8,
                                            &GlobalState::swiping9,
                                            &GlobalState::swiping10};

// Each string must spell its member's name exactly, as nothing ties the two together at compile
// time. The Member type admits double fields alone, which leaves out the string pokergame and the
// board z. A double added to GlobalState stays unknown to field() until it gets a row here.
const std::pair<std::string_view, Member> kFields[] = {
    {"denom", &GlobalState::denom},
    {"music", &GlobalState::music},
    {"theme", &GlobalState::theme},
    {"firstlaunch", &GlobalState::firstlaunch},
    {"credit", &GlobalState::credit},
    {"overall", &GlobalState::overall},
    {"wins", &GlobalState::wins},
    {"spins", &GlobalState::spins},
    {"royals", &GlobalState::royals},
    {"fourofakinds", &GlobalState::fourofakinds},
    {"gooseeggs", &GlobalState::gooseeggs},
    {"bestwin", &GlobalState::bestwin},
    {"totalbonusbetspins", &GlobalState::totalbonusbetspins},
    {"totalbonusbetswon", &GlobalState::totalbonusbetswon},
    {"totalmultipliers", &GlobalState::totalmultipliers},
    {"jacksorbetter", &GlobalState::jacksorbetter},
    {"doubledoublebonus", &GlobalState::doubledoublebonus},
    {"tripledoublebonus", &GlobalState::tripledoublebonus},
    {"avgspins", &GlobalState::avgspins},
    {"avgmultipliers", &GlobalState::avgmultipliers},
    {"gooseeggspercent", &GlobalState::gooseeggspercent},
    {"sessionwagered", &GlobalState::sessionwagered},
    {"sessionmoney", &GlobalState::sessionmoney},
    {"sessionpercent", &GlobalState::sessionpercent},
    {"pokertype", &GlobalState::pokertype},
    {"denom2", &GlobalState::denom2},
    {"credits", &GlobalState::credits},
    {"showcredits", &GlobalState::showcredits},
    {"lines", &GlobalState::lines},
    {"bpl", &GlobalState::bpl},
    {"bonusbet", &GlobalState::bonusbet},
    {"bet", &GlobalState::bet},
    {"turbo", &GlobalState::turbo},
    {"stopped", &GlobalState::stopped},
    {"spin", &GlobalState::spin},
    {"ispicking", &GlobalState::ispicking},
    {"gameover", &GlobalState::gameover},
    {"cardpicked", &GlobalState::cardpicked},
    {"alreadypicked", &GlobalState::alreadypicked},
    {"same", &GlobalState::same},
    {"drawwin", &GlobalState::drawwin},
    {"drawwin1", &GlobalState::drawwin1},
    {"drawwin2", &GlobalState::drawwin2},
    {"drawwin3", &GlobalState::drawwin3},
    {"drawwin4", &GlobalState::drawwin4},
    {"drawwin5", &GlobalState::drawwin5},
    {"drawwin6", &GlobalState::drawwin6},
    {"drawwin7", &GlobalState::drawwin7},
    {"drawwin8", &GlobalState::drawwin8},
    {"drawwin9", &GlobalState::drawwin9},
    {"aces234", &GlobalState::aces234},
    {"aces", &GlobalState::aces},
    {"twos234", &GlobalState::twos234},
    {"twos", &GlobalState::twos},
    {"tempwin", &GlobalState::tempwin},
    {"win", &GlobalState::win},
    {"lineswon", &GlobalState::lineswon},
    {"newboxes", &GlobalState::newboxes},
    {"showboxes", &GlobalState::showboxes},
    {"showing1", &GlobalState::showing1},
    {"showing2", &GlobalState::showing2},
    {"showing3", &GlobalState::showing3},
    {"showing4", &GlobalState::showing4},
    {"showing5", &GlobalState::showing5},
    {"showing6", &GlobalState::showing6},
    {"showing7", &GlobalState::showing7},
    {"showing8", &GlobalState::showing8},
    {"showing9", &GlobalState::showing9},
    {"nowbonus", &GlobalState::nowbonus},
    {"bonusnowactive", &GlobalState::bonusnowactive},
    {"multiplier", &GlobalState::multiplier},
    {"lastbonus", &GlobalState::lastbonus},
    {"adcount", &GlobalState::adcount},
    {"adisready", &GlobalState::adisready},
    {"swiping6", &GlobalState::swiping6},
    {"swiping7", &GlobalState::swiping7},
    {"swiping8", &GlobalState::swiping8},
    {"swiping9", &GlobalState::swiping9},
    {"swiping10", &GlobalState::swiping10}};

}  // namespace

// Callers must pass 1 to 9. With 10 or more, at() throws std::out_of_range, and so does a negative
// number, which the cast turns into a huge index. Index 0 passes that check but holds the null
// pointer, so it must not be asked for.
double& GlobalState::drawwin_of(int line) { return this->*kDrawwin.at(static_cast<std::size_t>(line)); }
double GlobalState::drawwin_of(int line) const { return this->*kDrawwin.at(static_cast<std::size_t>(line)); }
// Returns a reference into this record, so assigning to the result changes the showing field
// itself; the const overload below returns a copy.
double& GlobalState::showing_of(int line) { return this->*kShowing.at(static_cast<std::size_t>(line)); }
double GlobalState::showing_of(int line) const { return this->*kShowing.at(static_cast<std::size_t>(line)); }
// Takes a column from 1 to 5, so swiping_of(3) is swiping8; passing the 8 from the field name
// would throw.
double& GlobalState::swiping_of(int column) { return this->*kSwiping.at(static_cast<std::size_t>(column)); }
double GlobalState::swiping_of(int column) const {
    return this->*kSwiping.at(static_cast<std::size_t>(column));
}

// Resets what is kept per line and per bonus kind, but leaves drawwin, tempwin, win, lineswon and
// the box counters as they are; a caller that wants those cleared must do it separately.
void GlobalState::clear_line_results() {
    for (int n = 1; n <= 9; ++n) drawwin_of(n) = showing_of(n) = 0;
    aces234 = aces = twos234 = twos = 0;
}

// The pointer leads into this record, so adding to its target updates the running figure directly.
// A fresh record has pokertype 0 and gets null, so callers must test the result before using it.
double* GlobalState::variant_figure() {
    if (pokertype == 1) return &jacksorbetter;
    if (pokertype == 2) return &doubledoublebonus;
    if (pokertype == 3) return &tripledoublebonus;
    return nullptr;
}

// Compares whole names, case included, so "drawwin" never matches "drawwin1". The scan is linear
// over the table, and a match gives a writable pointer that stays good as long as this record
// does.
double* GlobalState::field(std::string_view name) {
    for (const auto& [field_name, member] : kFields)
        if (field_name == name) return &(this->*member);
    return nullptr;
}

}  // namespace payline
