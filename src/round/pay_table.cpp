/*
 * Prices poker hands for three game variants. Each variant has a list of rows tested from the top,
 * and the first row that fits the category, the kind of four of a kind and the coins per line sets
 * the pay. line_pay and CalculateWinnings share this lookup, so a quoted pay and a paid one come
 * from the same row. PayLines values the lines in play, then adds the pay of each winning line to
 * tempwin and counts it in lineswon.
 */
#include "round/pay_table.h"

#include <array>
#include <span>

#include "evaluation/payline_eval.h"
#include "shared/payline.h"

namespace payline {

namespace {

enum class BplTest { any, below_max, max };  // what a row asks of the coins per line
// Names the GlobalState tally that CalculateWinnings raises when the row pays.
enum class Counter { none, royals, fourofakinds };

// The defaults describe a plain row: it fits any bet, asks for no flag, raises no tally and pays
// its coins times the coins per line.
struct PayRow {
    HandCategory category;
    int coins;                                 // per coin bet on the line, or for the whole line when flat
    BonusQuadKind kind = BonusQuadKind::none;  // the flag that must be set; none asks for no flag
    Counter counter = Counter::none;
    BplTest bpl_test = BplTest::any;
    bool flat = false;
};

using Kind = BonusQuadKind;

// PayoutTable: the rows of each variant, in the order they are tested.
constexpr PayRow kJacksOrBetterRows[] = {
    {kRoyalFlush, 250, Kind::none, Counter::royals, BplTest::below_max},
    {kRoyalFlush, 4000, Kind::none, Counter::royals, BplTest::max, true},
    {kStraightFlush, 50},
    {kFourOfAKind, 25, Kind::none, Counter::fourofakinds},
    {kFullHouse, 9},
    {kFlush, 6},
    {kStraight, 4},
    {kThreeOfAKind, 3},
    {kTwoPair, 2},
    {kJacksOrBetter, 1},
};

// The rows with a kind must stand above the plain four of a kind, which accepts every kind: placed
// first, it would pay 50 for aces234 instead of 400.
constexpr PayRow kDoubleDoubleBonusRows[] = {
    {kRoyalFlush, 250, Kind::none, Counter::royals, BplTest::below_max},
    {kRoyalFlush, 4000, Kind::none, Counter::royals, BplTest::max, true},
    {kStraightFlush, 50},
    {kFourOfAKind, 400, Kind::aces234, Counter::fourofakinds},
    {kFourOfAKind, 160, Kind::aces, Counter::fourofakinds},
    {kFourOfAKind, 160, Kind::twos234, Counter::fourofakinds},
    {kFourOfAKind, 80, Kind::twos, Counter::fourofakinds},
    {kFourOfAKind, 50, Kind::none, Counter::fourofakinds},
    {kFullHouse, 9},
    {kFlush, 5},
    {kStraight, 4},
    {kThreeOfAKind, 3},
    {kTwoPair, 1},
    {kJacksOrBetter, 1},
};

constexpr PayRow kTripleDoubleBonusRows[] = {
    {kRoyalFlush, 250, Kind::none, Counter::royals, BplTest::below_max},
    {kRoyalFlush, 4000, Kind::none, Counter::royals, BplTest::max, true},
    {kStraightFlush, 50},
    {kFourOfAKind, 800, Kind::aces234, Counter::fourofakinds},
    {kFourOfAKind, 160, Kind::aces, Counter::fourofakinds},
    {kFourOfAKind, 400, Kind::twos234, Counter::fourofakinds},
    {kFourOfAKind, 80, Kind::twos, Counter::fourofakinds},
    {kFourOfAKind, 50, Kind::none, Counter::fourofakinds},
    {kFullHouse, 7},
    {kFlush, 5},
    {kStraight, 4},
    {kThreeOfAKind, 2},
    {kTwoPair, 1},
    {kJacksOrBetter, 1},
};

// Looked up by pokertype minus 1, so the order here has to follow the numbering 1 to 3.
constexpr std::array<std::span<const PayRow>, 3> kPayoutTable = {kJacksOrBetterRows, kDoubleDoubleBonusRows,
                                                                 kTripleDoubleBonusRows};

// Coins per line must not go above this: at 6 neither royal flush row would fit and the hand would
// pay 0.
constexpr int kMaxBetPerLine = 5;

bool holds(BplTest test, int bpl) {
    switch (test) {
        case BplTest::any: return true;
        case BplTest::below_max: return bpl < kMaxBetPerLine;
        case BplTest::max: return bpl == kMaxBetPerLine;
    }
    return false;
}

const PayRow* row_for(int pokertype, HandCategory category, BonusQuadKind kind, int bpl) {
    // The range is checked before the subtraction, so the index stays within 0 to 2.
    if (pokertype < 1 || pokertype > static_cast<int>(kPayoutTable.size())) return nullptr;
    for (const PayRow& row : kPayoutTable[static_cast<std::size_t>(pokertype - 1)])
        if (row.category == category && (row.kind == Kind::none || row.kind == kind) &&
            holds(row.bpl_test, bpl))
            return &row;
    return nullptr;
}

// At 4 coins a royal flush pays 250 x 4 = 1000; at 5 the flat row pays 4000 as it stands, not
// multiplied again.
int pay_of(const PayRow& row, int bpl) { return row.flat ? row.coins : row.coins * bpl; }

// The flags, tested in the order of the rows that ask for them.
BonusQuadKind kind_of_flags(const GlobalState& gs) {
    // The 234 flags are tested before their plain counterparts, so if both are set the higher
    // paying row is chosen.
    if (gs.aces234 == 1) return Kind::aces234;
    if (gs.aces == 1) return Kind::aces;
    if (gs.twos234 == 1) return Kind::twos234;
    if (gs.twos == 1) return Kind::twos;
    return Kind::none;
}

}  // namespace

// Gives 0 for an unknown variant as well as for a category without a fitting row.
int line_pay(int pokertype, HandCategory category, BonusQuadKind kind, int bpl) {
    const PayRow* row = row_for(pokertype, category, kind, bpl);
    return row != nullptr ? pay_of(*row, bpl) : 0;
}

std::vector<PaidHand> paid_hands(int pokertype) {
    std::vector<PaidHand> hands;
    if (pokertype < 1 || pokertype > static_cast<int>(kPayoutTable.size())) return hands;
    // Only the last hand added is compared, so rows that share category and kind must be
    // neighbours. The two royal flush rows merge into one entry this way, while the kinds of four
    // of a kind stay apart.
    for (const PayRow& row : kPayoutTable[static_cast<std::size_t>(pokertype - 1)])
        if (hands.empty() || hands.back().category != row.category || hands.back().kind != row.kind)
            hands.push_back({row.category, row.kind});
    return hands;
}

void CalculateWinnings(GlobalState& gs, int line) {
    const int bpl = static_cast<int>(gs.bpl);
    const auto category = static_cast<HandCategory>(static_cast<int>(gs.drawwin_of(line)));
    // The flags are not kept per line, so they have to be read before PayLines goes on to value
    // the next line.
    const PayRow* row = row_for(static_cast<int>(gs.pokertype), category, kind_of_flags(gs), bpl);
    if (row == nullptr) return;
    // The sum is in coins and grows over all lines of the round; the Deal press sets it back to 0.
    gs.tempwin += pay_of(*row, bpl);
    if (row->counter == Counter::royals) gs.royals += 1;
    if (row->counter == Counter::fourofakinds) gs.fourofakinds += 1;
}

void PayLines(GlobalState& gs) {
    for (int line = 1; line <= kLineCount; ++line) {
        if (line == 1 || gs.lines > line - 1) PayoutLine(gs, line);
        // Also a line left unvalued is paid if its category is above 0; the Deal press zeroes them.
        if (gs.drawwin_of(line) > 0) {
            // PayoutLine has to run first, since the category and flags used here come from its
            // valuation.
            CalculateWinnings(gs, line);
            gs.lineswon += 1;
        }
    }
}

}  // namespace payline
