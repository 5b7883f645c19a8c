#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "shared/card_code.h"
#include "shared/hand_category.h"

namespace payline {

struct HandValue {
    HandCategory category = kNoWin;
    BonusQuadKind kind = BonusQuadKind::none;

    friend bool operator==(const HandValue&, const HandValue&) = default;
};

// The game's one rule for valuing five different cards (codes 1 to 52, in any order) as a poker
// hand. With bonus_kinds on, a four of a kind also names the kind that the bonus variants pay
// apart; otherwise the kind is always none. Keeps nothing between calls.
class HandEvaluator final {
public:
    static HandValue value(const std::array<CardCode, 5>& cards, bool bonus_kinds);
};

// The valuation is inline because a call would cost about a third of it. Its tables are built
// before main starts, in hand_evaluator.cpp; no static initialiser may value a hand.
namespace hand_evaluator_detail {

inline constexpr int kColumnBits = 8;
inline constexpr std::size_t kRowCount = 1410;  // rank keys run below 1410 << kColumnBits
inline constexpr std::size_t kSlotCount = 4096;
inline constexpr std::uint64_t kFlushBits = 0x8888ULL << 32;

// A card adds its rank's key in the low 32 bits, a key whose five-card sums tell every multiset of
// ranks apart, and 1 to its suit's nibble in bits 32-47. The first card also adds 3 to each
// nibble, so that five of one suit, and only that, sets a bit of kFlushBits.
struct Tables {
    std::array<std::uint64_t, 53> first_card;
    std::array<std::uint64_t, 53> card;
    // By key >> kColumnBits, without and with a flush: what takes a key (mod 2^32) to its slot. The
    // rows of slots overlap wherever their values agree.
    std::array<std::array<std::uint32_t, kRowCount>, 2> row_offset;
    std::array<std::uint8_t, kSlotCount> slot;  // category | kind << 4
};

extern const Tables kTables;

}  // namespace hand_evaluator_detail

inline HandValue HandEvaluator::value(const std::array<CardCode, 5>& cards, bool bonus_kinds) {
    using namespace hand_evaluator_detail;
    const Tables& t = kTables;
    // Unsigned, so the codes index without sign extension.
    const auto at = [](CardCode c) { return static_cast<std::size_t>(static_cast<unsigned>(c)); };
    const std::uint64_t sum = t.first_card[at(cards[0])] + t.card[at(cards[1])] + t.card[at(cards[2])] +
                              t.card[at(cards[3])] + t.card[at(cards[4])];
    const auto key = static_cast<std::uint32_t>(sum);
    // A branch, not a select: flushes are rare enough that it is nearly always foreseen.
    std::uint32_t offset = t.row_offset[0][key >> kColumnBits];
    if ((sum & kFlushBits) != 0) [[unlikely]]
        offset = t.row_offset[1][key >> kColumnBits];
    const unsigned packed = t.slot[key + offset];
    return {static_cast<HandCategory>(packed & 15),
            bonus_kinds ? static_cast<BonusQuadKind>(packed >> 4) : BonusQuadKind::none};
}

}  // namespace payline
