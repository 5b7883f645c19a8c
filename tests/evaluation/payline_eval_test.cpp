/*
 * Drives PayoutLine against a hand-built GlobalState and checks what it leaves there. A test fills
 * the fifteen cells with cards, lays a chosen hand along a payline and calls PayoutLine, which
 * stores the hand's category in that line's drawwin field and sets or clears four bonus flags
 * shared by all lines.
 */
#include "evaluation/payline_eval.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>

#include "shared/hand_category.h"
#include "shared/payline.h"

namespace payline {
namespace {

using Hand = std::array<CardCode, 5>;

// Rank codes run one below the printed number: a two is 1, a ten is 9.
constexpr int kTwo = 1, kThree = 2, kSeven = 6, kNine = 8, kTen = 9;

constexpr Hand kRoyal = {card(2, kTen), card(2, kRankJack), card(2, kRankQueen), card(2, kRankKing),
                         card(2, kRankAce)};
constexpr Hand kFourAcesAndTwo = {card(0, kRankAce), card(1, kRankAce), card(2, kRankAce), card(3, kRankAce),
                                  card(0, kTwo)};
constexpr Hand kFlushOfClubs = {card(0, kThree), card(0, kSeven), card(0, kNine), card(0, kRankJack),
                                card(0, kRankKing)};
// Five cards that make nothing together: the filling of every cell that no hand is put on.
constexpr Hand kNothing = {card(1, 3), card(2, 4), card(3, 5), card(1, 8), card(3, 12)};

// The filler repeats per column: cell 7 gets index (7 - 1) % 5 = 1, the same card as cells 2 and
// 12. A line that takes one cell from each column therefore reads exactly kNothing.
GlobalState table(int pokertype) {
    GlobalState gs;
    gs.pokertype = pokertype;
    for (int cell = 1; cell <= 15; ++cell) gs.z[cell] = kNothing[static_cast<std::size_t>((cell - 1) % 5)];
    return gs;
}

void put_on_line(GlobalState& gs, int line, const Hand& cards) {
    for (std::size_t column = 0; column < 5; ++column) gs.z[payline(line).cells[column]] = cards[column];
}

const char* const kFlags[] = {"aces234", "aces", "twos234", "twos"};

// The table is rebuilt for each line, so a category stored in a neighbour's field can only come
// from this one call.
TEST(PayoutLine, values_the_cells_of_its_own_line_into_its_own_field) {
    for (int line = 1; line <= kLineCount; ++line) {
        GlobalState gs = table(1);
        put_on_line(gs, line, kRoyal);
        PayoutLine(gs, line);
        for (int n = 1; n <= kLineCount; ++n)
            EXPECT_EQ(gs.drawwin_of(n), n == line ? kRoyalFlush : kNoWin)
                << "line " << line << ", field " << n;
    }
}

// The stale two pair stands for an earlier game: PayoutLine has to overwrite the field even when
// it finds nothing.
TEST(PayoutLine, a_line_without_a_win_stores_0_over_an_older_category) {
    GlobalState gs = table(2);
    gs.drawwin4 = kTwoPair;
    PayoutLine(gs, 4);
    EXPECT_EQ(gs.drawwin4, kNoWin);
}

// The fifth card decides the flag: four aces with a two give aces234, with a king aces. Four
// threes count under the twos flags, four sevens under none, and variant 1 sets no flag at all.
TEST(PayoutLine, sets_the_flag_of_the_bonus_kind_only_in_the_bonus_variants) {
    const struct {
        int pokertype;
        Hand cards;
        const char* flag;  // null for none
    } cases[] = {
        {1, kFourAcesAndTwo, nullptr},
        {2, kFourAcesAndTwo, "aces234"},
        {3, kFourAcesAndTwo, "aces234"},
        {2,
         {card(0, kRankAce), card(1, kRankAce), card(2, kRankAce), card(3, kRankAce), card(0, kRankKing)},
         "aces"},
        {3, {card(0, kTwo), card(1, kTwo), card(2, kTwo), card(3, kTwo), card(0, kRankAce)}, "twos234"},
        {2, {card(0, kThree), card(1, kThree), card(2, kThree), card(3, kThree), card(0, kNine)}, "twos"},
        {3, {card(0, kSeven), card(1, kSeven), card(2, kSeven), card(3, kSeven), card(0, kTwo)}, nullptr},
    };
    for (const auto& c : cases) {
        GlobalState gs = table(c.pokertype);
        put_on_line(gs, 5, c.cards);
        PayoutLine(gs, 5);
        EXPECT_EQ(gs.drawwin5, kFourOfAKind);
        for (const char* flag : kFlags)
            EXPECT_EQ(*gs.field(flag), c.flag != nullptr && std::string(c.flag) == flag ? 1 : 0)
                << "variant " << c.pokertype << ", flag " << flag;
    }
}

TEST(PayoutLine, the_flags_describe_only_the_line_valued_last) {
    GlobalState gs = table(2);
    put_on_line(gs, 1, kFourAcesAndTwo);
    put_on_line(gs, 2, kFlushOfClubs);

    PayoutLine(gs, 1);
    EXPECT_EQ(gs.drawwin1, kFourOfAKind);
    EXPECT_EQ(gs.aces234, 1);

    PayoutLine(gs, 2);
    EXPECT_EQ(gs.drawwin2, kFlush);
    EXPECT_EQ(gs.drawwin1, kFourOfAKind);
    for (const char* flag : kFlags) EXPECT_EQ(*gs.field(flag), 0) << flag;
}

// Cells 3, 8 and 13 hold the same card, and so on for each column, so the path a line takes makes
// no difference.
TEST(PayoutLine, with_every_column_held_every_line_holds_the_dealt_hand) {
    const Hand two_pair = {card(0, kNine), card(1, kNine), card(2, kRankQueen), card(3, kRankQueen),
                           card(0, kTwo)};
    GlobalState gs = table(3);
    for (int column = 1; column <= 5; ++column)
        for (int cell : {column, column + 5, column + 10})
            gs.z[cell] = two_pair[static_cast<std::size_t>(column - 1)];
    for (int line = 1; line <= kLineCount; ++line) {
        PayoutLine(gs, line);
        EXPECT_EQ(gs.drawwin_of(line), kTwoPair) << "line " << line;
    }
}

}  // namespace
}  // namespace payline
