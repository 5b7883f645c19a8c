#include "evaluation/hand_evaluator.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <vector>

namespace payline::hand_evaluator_detail {

namespace {

// Rank 2 up to ace. The smallest keys, taken greedily, whose sums over five cards (at most four of
// a rank) differ for every multiset of ranks.
constexpr std::array<std::uint32_t, 13> kRankKey = {0,    1,    5,     22,    94,    312,  992,
                                                    2422, 5624, 12522, 19998, 43258, 79415};

constexpr std::uint64_t kSuitOne = 1ULL << 32;
constexpr std::uint64_t kFlushBias = 0x3333ULL << 32;
constexpr std::size_t kColumns = std::size_t{1} << kColumnBits;

constexpr std::uint8_t pack(HandCategory category, BonusQuadKind kind = BonusQuadKind::none) {
    return static_cast<std::uint8_t>(category | static_cast<int>(kind) << 4);
}

// The value of a hand from its rank counts (index 0 the 2s, 12 the aces) and whether its cards are
// all of one suit, with the kind of a four of a kind as the bonus kinds give it. The tests run in
// the game's order; the counts alone decide each of them.
std::uint8_t value_of(const std::array<int, 13>& counts, bool one_suit) {
    constexpr int kAce = kRankAce - 1;
    int quad = -1, trips = -1, pairs = 0, single = -1;
    bool high_pair = false;
    unsigned ranks = 0;
    for (int r = 0; r < 13; ++r) {
        const int n = counts[static_cast<std::size_t>(r)];
        if (n == 4) quad = r;
        if (n == 3) trips = r;
        if (n == 2) {
            ++pairs;
            high_pair = high_pair || r >= kRankJack - 1;
        }
        if (n == 1) single = r;
        if (n > 0) ranks |= 1U << r;
    }
    bool run = false;  // five ranks in a row, 2-6 up to 10-A
    for (int low = 0; low <= 8; ++low) run = run || ranks == 0x1FU << low;
    const bool broadway = ranks == 0x1F00U;
    const bool wheel = ranks == (1U << kAce | 0xFU);

    if (one_suit && broadway) return pack(kRoyalFlush);
    if (one_suit && run) return pack(kStraightFlush);
    if (quad == kAce) return pack(kFourOfAKind, single <= 2 ? BonusQuadKind::aces234 : BonusQuadKind::aces);
    if (quad >= 0 && quad <= 2) {
        const bool low_kicker = single <= 2 || single == kAce;
        return pack(kFourOfAKind, low_kicker ? BonusQuadKind::twos234 : BonusQuadKind::twos);
    }
    if (quad >= 0) return pack(kFourOfAKind);
    if (trips >= 0 && pairs == 1) return pack(kFullHouse);
    if (one_suit) return pack(kFlush);
    if (run || wheel) return pack(kStraight);
    if (trips >= 0) return pack(kThreeOfAKind);
    if (pairs == 2) return pack(kTwoPair);
    if (high_pair) return pack(kJacksOrBetter);
    return pack(kNoWin);
}

struct Entry {
    std::uint32_t key;
    std::uint8_t packed;
};

// The rows of entries, [flush][key >> kColumnBits]: every multiset of five ranks (at most four
// alike) without a flush, and every set of five different ranks once more with one.
std::array<std::vector<std::vector<Entry>>, 2> rows_of_entries() {
    std::array<std::vector<std::vector<Entry>>, 2> rows;
    for (auto& r : rows) r.resize(kRowCount);
    for (int a = 0; a < 13; ++a)
        for (int b = a; b < 13; ++b)
            for (int c = b; c < 13; ++c)
                for (int d = c; d < 13; ++d)
                    for (int e = d; e < 13; ++e) {
                        if (a == e) continue;
                        std::array<int, 13> counts{};
                        std::uint32_t key = 0;
                        for (int r : {a, b, c, d, e}) {
                            ++counts[static_cast<std::size_t>(r)];
                            key += kRankKey[static_cast<std::size_t>(r)];
                        }
                        const std::size_t row = key >> kColumnBits;
                        if (row >= kRowCount) throw std::logic_error("rank key beyond the rows");
                        rows[0][row].push_back({key, value_of(counts, false)});
                        if (a < b && b < c && c < d && d < e)
                            rows[1][row].push_back({key, value_of(counts, true)});
                    }
    return rows;
}

// Slots as bits, 64 to a word: bit s of the set of a value stays on while slot s is empty or holds
// that value.
constexpr std::size_t kWords = kSlotCount / 64;
constexpr std::size_t kValues = 1U << 7;  // category | kind << 4
using SlotBits = std::array<std::uint64_t, kWords>;

// The lowest start at which each entry of the row finds a slot that takes its value.
std::size_t lowest_start(const std::vector<Entry>& row, const std::vector<SlotBits>& takes) {
    for (std::size_t word = 0; word < kWords; ++word) {
        std::uint64_t starts = ~std::uint64_t{0};
        for (const Entry& e : row) {
            const SlotBits& bits = takes[e.packed];
            const std::size_t column = e.key % kColumns, at = word + column / 64, shift = column % 64;
            std::uint64_t shifted = at < kWords ? bits[at] >> shift : 0;
            if (shift != 0 && at + 1 < kWords) shifted |= bits[at + 1] << (64 - shift);
            starts &= shifted;
        }
        if (starts != 0) return word * 64 + static_cast<std::size_t>(std::countr_zero(starts));
    }
    throw std::logic_error("slots too few");
}

// Row displacement: each row of kColumns is laid over the slots at the lowest start where each of
// its entries finds an empty slot or one holding the same value. With only fourteen values, rows
// overlap densely; the fullest rows go first, while the most room is left.
Tables build_tables() {
    Tables t{};
    for (CardCode c = 1; c <= 52; ++c) {
        const auto i = static_cast<std::size_t>(c);
        t.card[i] = kRankKey[static_cast<std::size_t>(rank_of(c) - 1)] + (kSuitOne << (4 * suit_of(c)));
        t.first_card[i] = t.card[i] + kFlushBias;
    }

    const auto rows = rows_of_entries();
    struct RowRef {
        std::size_t flush, row;
    };
    std::vector<RowRef> order;
    for (std::size_t f = 0; f < 2; ++f)
        for (std::size_t r = 0; r < kRowCount; ++r)
            if (!rows[f][r].empty()) order.push_back({f, r});
    std::stable_sort(order.begin(), order.end(), [&](const RowRef& x, const RowRef& y) {
        return rows[x.flush][x.row].size() > rows[y.flush][y.row].size();
    });

    std::array<bool, kSlotCount> used{};
    SlotBits all_slots;
    all_slots.fill(~std::uint64_t{0});
    std::vector<SlotBits> takes(kValues, all_slots);
    for (const RowRef& ref : order) {
        const std::vector<Entry>& row = rows[ref.flush][ref.row];
        const std::size_t start = lowest_start(row, takes);
        for (const Entry& e : row) {
            const std::size_t s = start + e.key % kColumns;
            if (used[s] && t.slot[s] == e.packed) continue;
            // Every slot took its entry's value before this row was laid: the clash is inside it.
            if (used[s]) throw std::logic_error("rank keys collide");
            used[s] = true;
            t.slot[s] = e.packed;
            for (std::size_t v = 0; v < kValues; ++v)
                if (v != e.packed) takes[v][s / 64] &= ~(std::uint64_t{1} << s % 64);
        }
        t.row_offset[ref.flush][ref.row] =
            static_cast<std::uint32_t>(start) - static_cast<std::uint32_t>(ref.row << kColumnBits);
    }
    return t;
}

}  // namespace

const Tables kTables = build_tables();

}  // namespace payline::hand_evaluator_detail
