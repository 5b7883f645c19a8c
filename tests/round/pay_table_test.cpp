/*
 * Checks how valued hands turn into coins, from the pay of a single hand up to a whole board. The
 * rows of kPays drive both line_pay, which returns the coins, and CalculateWinnings, which adds
 * them to tempwin and raises the royals and fourofakinds counters. PayLines then runs on boards
 * built by drawn(), valuing and paying the active lines in turn. The four-of-a-kind flags in
 * GlobalState are shared by all lines, so a line has to be paid before the next one is valued.
 */
#include "round/pay_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>

#include "shared/hand_category.h"
#include "shared/payline.h"

namespace payline {
namespace {

using Hand = std::array<CardCode, 5>;
using Kind = BonusQuadKind;

// At most one flag ends up set, and Kind::none clears all four.
void set_flag(GlobalState& gs, Kind kind) {
    gs.aces234 = kind == Kind::aces234;
    gs.aces = kind == Kind::aces;
    gs.twos234 = kind == Kind::twos234;
    gs.twos = kind == Kind::twos;
}

// Names the counter that a paid hand raises by one, if it raises one.
enum class Raises { nothing, royals, fourofakinds };

// The coins per coin bet of each hand in Jacks or Better, Double Double Bonus and Triple Double
// Bonus. Jacks or Better never sets a flag, but pays any four of a kind alike whatever they say.
const struct {
    HandCategory category;
    Kind kind;
    // Indexed by pokertype - 1, since the variants count from 1.
    std::array<int, 3> per_coin;
    Raises raises;
} kPays[] = {
    {kRoyalFlush, Kind::none, {250, 250, 250}, Raises::royals},
    {kStraightFlush, Kind::none, {50, 50, 50}, Raises::nothing},
    {kFourOfAKind, Kind::aces234, {25, 400, 800}, Raises::fourofakinds},
    {kFourOfAKind, Kind::aces, {25, 160, 160}, Raises::fourofakinds},
    {kFourOfAKind, Kind::twos234, {25, 160, 400}, Raises::fourofakinds},
    {kFourOfAKind, Kind::twos, {25, 80, 80}, Raises::fourofakinds},
    {kFourOfAKind, Kind::none, {25, 50, 50}, Raises::fourofakinds},
    {kFullHouse, Kind::none, {9, 9, 7}, Raises::nothing},
    {kFlush, Kind::none, {6, 5, 5}, Raises::nothing},
    {kStraight, Kind::none, {4, 4, 4}, Raises::nothing},
    {kThreeOfAKind, Kind::none, {3, 3, 2}, Raises::nothing},
    {kTwoPair, Kind::none, {2, 1, 1}, Raises::nothing},
    {kJacksOrBetter, Kind::none, {1, 1, 1}, Raises::nothing},
};

TEST(PayoutTable, every_row_of_every_variant_at_one_and_five_coins) {
    for (int pokertype = 1; pokertype <= 3; ++pokertype)
        for (const auto& row : kPays)
            for (int bpl : {1, 5}) {
                const int per_coin = row.per_coin[static_cast<std::size_t>(pokertype - 1)];
                // Five coins on a royal flush pay a flat 4000, where 250 x 5 would give 1250. All
                // other rows scale with the coins.
                const int expected = row.category == kRoyalFlush && bpl == 5 ? 4000 : per_coin * bpl;
                GlobalState gs;
                gs.pokertype = pokertype;
                gs.bpl = bpl;
                // Starting from 7 shows that the pay is added to tempwin; an assignment would lose
                // the 7.
                gs.tempwin = 7;
                gs.drawwin3 = row.category;
                set_flag(gs, row.kind);
                CalculateWinnings(gs, 3);
                SCOPED_TRACE(testing::Message()
                             << "variant " << pokertype << ", category " << row.category << ", kind "
                             << static_cast<int>(row.kind) << ", bpl " << bpl);
                EXPECT_EQ(gs.tempwin, 7 + expected);
                EXPECT_EQ(gs.royals, row.raises == Raises::royals ? 1 : 0);
                EXPECT_EQ(gs.fourofakinds, row.raises == Raises::fourofakinds ? 1 : 0);
                EXPECT_EQ(line_pay(pokertype, row.category, row.kind, bpl), expected);
            }
}

TEST(PayoutTable, a_royal_flush_scales_up_to_four_coins_and_is_flat_at_five) {
    for (int pokertype = 1; pokertype <= 3; ++pokertype) {
        EXPECT_EQ(line_pay(pokertype, kRoyalFlush, Kind::none, 4), 1000);
        EXPECT_EQ(line_pay(pokertype, kRoyalFlush, Kind::none, 5), 4000);
    }
    // This 4000 is plain scaling, 800 x 5, and has nothing to do with the flat royal pay. Likewise
    // 400 x 3 gives 1200.
    EXPECT_EQ(line_pay(3, kFourOfAKind, Kind::aces234, 5), 4000);
    EXPECT_EQ(line_pay(3, kFourOfAKind, Kind::twos234, 3), 1200);
}

TEST(PayoutTable, a_line_without_a_category_pays_nothing) {
    GlobalState gs;
    gs.pokertype = 2;
    gs.bpl = 5;
    CalculateWinnings(gs, 1);
    EXPECT_EQ(gs.tempwin, 0);
    EXPECT_EQ(line_pay(2, kNoWin, Kind::none, 5), 0);
}

// Ranks count from 1 for the two, so a card's rank number is one below its face value.
constexpr int kTwo = 1, kThree = 2, kSeven = 6, kNine = 8, kTen = 9;

// The kicker matters: four aces with a 2 pay 400 a coin in variant 2, against 160 for Kind::aces.
Hand four_of(int rank, CardCode kicker) {
    return {card(0, rank), card(1, rank), card(2, rank), card(3, rank), kicker};
}
Hand royal(int suit) {
    return {card(suit, kTen), card(suit, kRankJack), card(suit, kRankQueen), card(suit, kRankKing),
            card(suit, kRankAce)};
}
// The ranks leave gaps, so this is a flush and not a straight flush.
const Hand kFlushOfClubs = {card(0, kThree), card(0, kSeven), card(0, kNine), card(0, kRankJack),
                            card(0, kRankKing)};
// Five different ranks that do not run in sequence, in mixed suits, make no paying hand.
const Hand kNothing = {card(1, 3), card(2, 4), card(3, 5), card(1, 8), card(3, 12)};

// A table after a draw: the middle row (line 1), the top row (line 2) and the bottom row (line 3).
GlobalState drawn(int pokertype, int lines, int bpl, const Hand& middle, const Hand& top = kNothing,
                  const Hand& bottom = kNothing) {
    GlobalState gs;
    gs.pokertype = pokertype;
    gs.lines = lines;
    gs.bpl = bpl;
    // Cells 1 to 5 are the middle row, 6 to 10 the top and 11 to 15 the bottom.
    for (int column = 1; column <= 5; ++column) {
        const auto i = static_cast<std::size_t>(column - 1);
        gs.z[column] = middle[i];
        gs.z[column + 5] = top[i];
        gs.z[column + 10] = bottom[i];
    }
    return gs;
}

TEST(PayLines, with_one_line_only_line_1_is_valued) {
    GlobalState gs = drawn(2, 1, 5, kNothing, royal(1), royal(2));
    PayLines(gs);
    for (int line = 1; line <= kLineCount; ++line) EXPECT_EQ(gs.drawwin_of(line), 0) << "line " << line;
    EXPECT_EQ(gs.tempwin, 0);
    EXPECT_EQ(gs.lineswon, 0);
    EXPECT_EQ(gs.royals, 0);
}

TEST(PayLines, each_line_is_paid_with_its_own_flags_before_the_next_is_valued) {
    GlobalState gs = drawn(2, 2, 1, four_of(kRankAce, card(0, kTwo)), kFlushOfClubs);
    PayLines(gs);
    EXPECT_EQ(gs.drawwin1, kFourOfAKind);
    EXPECT_EQ(gs.drawwin2, kFlush);
    EXPECT_EQ(gs.tempwin, 400 + 5);
    EXPECT_EQ(gs.lineswon, 2);
    EXPECT_EQ(gs.fourofakinds, 1);
    EXPECT_EQ(gs.aces234, 0);  // line 2 was valued last
}

TEST(PayLines, two_royal_lines_raise_royals_by_2) {
    GlobalState gs = drawn(1, 2, 5, royal(0), royal(3));
    PayLines(gs);
    EXPECT_EQ(gs.tempwin, 8000);
    EXPECT_EQ(gs.royals, 2);
    EXPECT_EQ(gs.lineswon, 2);
}

TEST(PayLines, jacks_or_better_pays_four_aces_with_a_2_as_any_four_of_a_kind) {
    GlobalState aces = drawn(1, 1, 3, four_of(kRankAce, card(0, kTwo)));
    GlobalState sevens = drawn(1, 1, 3, four_of(kSeven, card(0, kTwo)));
    PayLines(aces);
    PayLines(sevens);
    EXPECT_EQ(aces.tempwin, 25 * 3);
    EXPECT_EQ(sevens.tempwin, 25 * 3);
    EXPECT_EQ(aces.fourofakinds, 1);
}

TEST(PayLines, with_every_column_held_all_nine_lines_win_alike) {
    const Hand two_pair = {card(0, kNine), card(1, kNine), card(2, kRankQueen), card(3, kRankQueen),
                           card(0, kTwo)};
    // With the same hand in all three rows, a column shows one card whichever row a line crosses.
    // Two pair pays 2 a coin, so 9 lines at 2 coins make 36.
    GlobalState gs = drawn(1, 9, 2, two_pair, two_pair, two_pair);
    PayLines(gs);
    EXPECT_EQ(gs.lineswon, 9);
    EXPECT_EQ(gs.tempwin, 9 * 2 * 2);
}

}  // namespace
}  // namespace payline
