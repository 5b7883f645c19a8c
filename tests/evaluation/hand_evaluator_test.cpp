/*
 * Checks HandEvaluator::value against a slow, plain reckoning of the same rules and against
 * figures and hands written out here. The exhaustive tests walk each five-card set once, comparing
 * every result with reference_value and then tallying categories against known totals. The smaller
 * tests parse lettered hands or build runs from card codes to pin down edge cases such as the
 * ace-low run and the kickers of the bonus fours. Most checks run with the bonus kinds both off
 * and on, since that switch may change the kind but not the category.
 */
#include "evaluation/hand_evaluator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

namespace payline {

// GoogleTest finds this by argument-dependent lookup, so it stands in payline itself and not in
// the unnamed namespace below. Failed comparisons then print both numbers instead of raw bytes.
static void PrintTo(const HandValue& v, std::ostream* os) {
    *os << "category " << v.category << " kind " << static_cast<int>(v.kind);
}

namespace {

using Hand = std::array<CardCode, 5>;
using Kind = BonusQuadKind;

// "Ah Kh Qh Jh Th": ranks 2-9, T, J, Q, K, A; suit letters c, d, h, s stand for the four suit
// blocks in order (the rule treats them alike).
Hand hand(const std::string& text) {
    // A letter's position gives its number: ranks count from 1, hence the + 1 below, and suits
    // from 0. "Th" has T at 8 and h at 2, so it becomes card(2, 9) = 13 * 2 + 9 = 35.
    static const std::string kRanks = "23456789TJQKA", kSuits = "cdhs";
    std::istringstream in(text);
    Hand cards{};
    // The text must hold five tokens of two known characters, rank before suit; nothing here
    // checks for a short or misspelt one.
    for (CardCode& c : cards) {
        std::string token;
        in >> token;
        c = card(static_cast<int>(kSuits.find(token[1])), static_cast<int>(kRanks.find(token[0])) + 1);
    }
    return cards;
}

// The twelve steps as the game gives them, tested in order on the codes themselves: plain, and the
// measure of the table-driven evaluator.
HandValue reference_value(const Hand& cards, bool bonus_kinds) {
    // Two views of the hand: the bits keep suit and rank together for runs within a suit, the
    // counts drop the suit for everything else. Codes reach 52, so the set needs 64 bits.
    std::uint64_t codes = 0;      // bit c for the card of code c
    std::array<int, 14> count{};  // by rank index
    for (CardCode c : cards) {
        codes |= std::uint64_t{1} << c;
        ++count[static_cast<std::size_t>(rank_of(c))];
    }
    const auto has_rank = [&](int rank) { return count[static_cast<std::size_t>(rank)] > 0; };
    // Meant for hands where four cards share `rank`: exactly one other card is then left, so the
    // search always finds it and its answer is unambiguous.
    const auto kicker = [&](int rank) {  // the rank of the one card not of `rank`
        return rank_of(
            *std::find_if(cards.begin(), cards.end(), [&](CardCode c) { return rank_of(c) != rank; }));
    };
    // Five set bits in a row mean five consecutive codes. For low = 35 the test covers codes 35 to
    // 39, the ten to the ace of the third suit.
    const auto run_of_codes = [&](CardCode low) { return (codes >> low & 0x1F) == 0x1F; };
    const auto some_count = [&](int n) {
        return std::find(count.begin() + 1, count.end(), n) != count.end();
    };

    for (int s = 0; s < 4; ++s)  // 1
        if (run_of_codes(13 * s + 9)) return {kRoyalFlush};
    // Stopping at 8, the run from nine to king, leaves the royal run out and keeps the window
    // inside one suit; from 10 it would take in the next suit's two. Ace-low suited cards have
    // codes such as 13, 1, 2, 3, 4, which are not consecutive, so they pass on to the flush step.
    for (int s = 0; s < 4; ++s)  // 2
        for (int k = 1; k <= 8; ++k)
            if (run_of_codes(13 * s + k)) return {kStraightFlush};
    // Rank indexes 1 to 3 are the two, three and four. Four aces with a three have kicker 2 and
    // give aces234; with a five the kicker is 4 and gives aces.
    if (bonus_kinds && count[kRankAce] == 4) {  // 3
        const int k = kicker(kRankAce);
        return {kFourOfAKind, k >= 1 && k <= 3 ? Kind::aces234 : Kind::aces};
    }
    // The kicker can't share the rank of the four, so k <= 3 here means one of the other two low
    // ranks.
    if (bonus_kinds) {  // 4
        for (int rank = 1; rank <= 3; ++rank) {
            if (count[static_cast<std::size_t>(rank)] != 4) continue;
            const int k = kicker(rank);
            return {kFourOfAKind, k <= 3 || k == kRankAce ? Kind::twos234 : Kind::twos};
        }
    }
    // Takes fives to kings in either mode, and with the bonus kinds off also the aces, twos,
    // threes and fours that the two steps above would have claimed.
    if (some_count(4)) return {kFourOfAKind};                 // 5
    // Has to come before step 9, which would otherwise claim the three inside a full house.
    if (some_count(3) && some_count(2)) return {kFullHouse};  // 6
    if (std::all_of(cards.begin(), cards.end(), [&](CardCode c) { return suit_of(c) == suit_of(cards[0]); }))
        return {kFlush};  // 7
    // Covers two to five with either a six or an ace, the one place where the ace counts low. The
    // loop below starts at the three and ends with low = 9, ten to ace, so no run wraps past the
    // ace.
    if (has_rank(1) && has_rank(2) && has_rank(3) && has_rank(4) && (has_rank(5) || has_rank(kRankAce)))
        return {kStraight};  // 8
    for (int low = 2; low <= 9; ++low)
        if (has_rank(low) && has_rank(low + 1) && has_rank(low + 2) && has_rank(low + 3) && has_rank(low + 4))
            return {kStraight};
    if (some_count(3)) return {kThreeOfAKind};  // 9
    int pairs = 0;                              // 10
    for (int r = 1; r <= 13; ++r) pairs += count[static_cast<std::size_t>(r)] == 2;
    if (pairs == 2) return {kTwoPair};
    // Two pairs have already returned, so at most one pair is left, and only jacks or better are
    // looked for; a pair of tens falls through to no win.
    for (int rank : {kRankAce, kRankKing, kRankQueen, kRankJack})  // 11
        for (std::size_t i = 0; i < 5; ++i)
            for (std::size_t j = i + 1; j < 5; ++j)
                if (rank_of(cards[i]) == rank && rank_of(cards[j]) == rank) return {kJacksOrBetter};
    return {kNoWin};  // 12
}

template <typename Visit>
void for_every_hand(Visit visit) {
    // Each card starts one above the card before it, so a set of five turns up once, in ascending
    // order, and no code repeats: 2,598,960 hands in all. The array doubles as the loop counters,
    // so a visitor must not change it.
    Hand h{};
    for (h[0] = 1; h[0] <= 48; ++h[0])
        for (h[1] = h[0] + 1; h[1] <= 49; ++h[1])
            for (h[2] = h[1] + 1; h[2] <= 50; ++h[2])
                for (h[3] = h[2] + 1; h[3] <= 51; ++h[3])
                    for (h[4] = h[3] + 1; h[4] <= 52; ++h[4]) visit(h);
}

std::string text_of(const Hand& h) {
    std::string out;
    for (CardCode c : h) out += std::to_string(c) + " ";
    return out;
}

TEST(HandEvaluator, agrees_with_the_twelve_steps_on_every_hand) {
    for (bool bonus_kinds : {false, true}) {
        int mismatches = 0;
        for_every_hand([&](const Hand& h) {
            const HandValue fast = HandEvaluator::value(h, bonus_kinds);
            const HandValue slow = reference_value(h, bonus_kinds);
            if (fast == slow) return;
            // Counts every mismatch but reports just the first five, so a broad failure doesn't
            // flood the log.
            if (++mismatches <= 5)
                ADD_FAILURE() << text_of(h) << "bonus kinds " << bonus_kinds << ": " << fast.category << "/"
                              << static_cast<int>(fast.kind) << ", the steps give " << slow.category << "/"
                              << static_cast<int>(slow.kind);
        });
        EXPECT_EQ(mismatches, 0) << "bonus kinds " << bonus_kinds;
    }
}

TEST(HandEvaluator, every_hand_counts_as_the_game_expects) {
    // The counts add up to all 2,598,960 hands. Straight flushes number 32, eight per suit,
    // because the four ace-low suited runs are counted among the 5112 flushes.
    const std::map<int, int> expected = {{0, 2062860}, {1, 4},     {2, 32},    {3, 624},    {4, 3744},
                                         {5, 5112},    {6, 10200}, {7, 54912}, {8, 123552}, {9, 337920}};
    // Counts are ranks of four times kicker ranks times four suits. For twos234 that is 3 * 3 * 4
    // = 36, and for twos 3 * 9 * 4 = 108. The nine ranks from five to king take any of 48 kickers,
    // giving 432; together the kinds make the 624 fours.
    const std::map<Kind, int> expected_kinds_on = {
        {Kind::aces234, 12}, {Kind::aces, 36}, {Kind::twos234, 36}, {Kind::twos, 108}, {Kind::none, 432}};
    for (bool bonus_kinds : {false, true}) {
        std::map<int, int> categories;
        std::map<Kind, int> kinds;  // of the fours of a kind
        int kinds_elsewhere = 0;
        for_every_hand([&](const Hand& h) {
            const HandValue v = HandEvaluator::value(h, bonus_kinds);
            ++categories[v.category];
            if (v.category == kFourOfAKind)
                ++kinds[v.kind];
            else
                kinds_elsewhere += v.kind != Kind::none;
        });
        EXPECT_EQ(categories, expected) << "bonus kinds " << bonus_kinds;
        EXPECT_EQ(kinds_elsewhere, 0);
        const std::map<Kind, int> expected_kinds_off = {{Kind::none, 624}};
        EXPECT_EQ(kinds, bonus_kinds ? expected_kinds_on : expected_kinds_off);
    }
}

// Each row is evaluated in both modes. The kind column applies with the bonus kinds on; with them
// off the kind must be none, even for four aces.
TEST(HandEvaluator, named_hands) {
    const struct {
        const char* cards;
        HandCategory off;  // with the bonus kinds off
        HandCategory on;
        Kind kind;  // with them on
    } cases[] = {
        {"Th Jh Qh Kh Ah", kRoyalFlush, kRoyalFlush, Kind::none},
        {"Ac Kc Qc Jc Tc", kRoyalFlush, kRoyalFlush, Kind::none},
        {"9s Ts Js Qs Ks", kStraightFlush, kStraightFlush, Kind::none},
        {"2d 3d 4d 5d 6d", kStraightFlush, kStraightFlush, Kind::none},
        {"Ad 2d 3d 4d 5d", kFlush, kFlush, Kind::none},  // the ace-low run is no straight flush
        {"2h 5h 9h Jh Kh", kFlush, kFlush, Kind::none},
        {"Ac 2d 3h 4s 5c", kStraight, kStraight, Kind::none},
        {"2c 3d 4h 5s 6c", kStraight, kStraight, Kind::none},
        {"Tc Jd Qh Ks Ac", kStraight, kStraight, Kind::none},
        {"Qc Kd Ah 2s 3c", kNoWin, kNoWin, Kind::none},  // no wrap-around
        {"Jc Qd Kh As 2c", kNoWin, kNoWin, Kind::none},
        {"Ac Ad Ah As 3c", kFourOfAKind, kFourOfAKind, Kind::aces234},
        {"Ac Ad Ah As 2c", kFourOfAKind, kFourOfAKind, Kind::aces234},
        {"Ac Ad Ah As 4c", kFourOfAKind, kFourOfAKind, Kind::aces234},
        {"Ac Ad Ah As 5c", kFourOfAKind, kFourOfAKind, Kind::aces},
        {"Ac Ad Ah As Kc", kFourOfAKind, kFourOfAKind, Kind::aces},
        {"3c 3d 3h 3s 2c", kFourOfAKind, kFourOfAKind, Kind::twos234},
        {"4c 4d 4h 4s Ac", kFourOfAKind, kFourOfAKind, Kind::twos234},
        {"2c 2d 2h 2s 4c", kFourOfAKind, kFourOfAKind, Kind::twos234},
        {"4c 4d 4h 4s 3c", kFourOfAKind, kFourOfAKind, Kind::twos234},
        {"2c 2d 2h 2s Kc", kFourOfAKind, kFourOfAKind, Kind::twos},
        {"4c 4d 4h 4s 5c", kFourOfAKind, kFourOfAKind, Kind::twos},
        {"5c 5d 5h 5s Ac", kFourOfAKind, kFourOfAKind, Kind::none},
        {"5c 5d 5h 5s 2c", kFourOfAKind, kFourOfAKind, Kind::none},
        {"Kc Kd Kh Ks Ac", kFourOfAKind, kFourOfAKind, Kind::none},
        {"Ac Ad Ah Kc Kd", kFullHouse, kFullHouse, Kind::none},
        {"2c 2d 2h 3c 3d", kFullHouse, kFullHouse, Kind::none},
        {"7c 7d 7h Kc 2d", kThreeOfAKind, kThreeOfAKind, Kind::none},
        {"2c 2d 3h 3c 9d", kTwoPair, kTwoPair, Kind::none},
        {"Ac Ad Kh Kc 9d", kTwoPair, kTwoPair, Kind::none},
        {"Jc Jd 2h 5c 9d", kJacksOrBetter, kJacksOrBetter, Kind::none},
        {"Ac 9d Ah 5c 2d", kJacksOrBetter, kJacksOrBetter, Kind::none},
        {"Tc Td 2h 5c 9d", kNoWin, kNoWin, Kind::none},
        {"2c 4d 6h 8c Td", kNoWin, kNoWin, Kind::none},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HandEvaluator::value(hand(c.cards), false), (HandValue{c.off, Kind::none})) << c.cards;
        EXPECT_EQ(HandEvaluator::value(hand(c.cards), true), (HandValue{c.on, c.kind})) << c.cards;
    }
}

TEST(HandEvaluator, every_straight_flush_run_is_2_the_ten_to_ace_run_1_and_the_ace_low_run_5) {
    for (int s = 0; s < 4; ++s) {
        // k is the rank index of the lowest card, so k = 9 runs from ten to ace and is the royal
        // one.
        for (int k = 1; k <= 9; ++k) {
            const Hand run = {13 * s + k, 13 * s + k + 1, 13 * s + k + 2, 13 * s + k + 3, 13 * s + k + 4};
            for (bool bonus_kinds : {false, true})
                EXPECT_EQ(HandEvaluator::value(run, bonus_kinds).category,
                          k == 9 ? kRoyalFlush : kStraightFlush)
                    << "suit " << s << " from " << k;
        }
        // The ace is the suit's highest code but plays low here, and the expected result is a
        // plain flush, category 5.
        const Hand ace_low = {13 * s + 13, 13 * s + 1, 13 * s + 2, 13 * s + 3, 13 * s + 4};
        for (bool bonus_kinds : {false, true})
            EXPECT_EQ(HandEvaluator::value(ace_low, bonus_kinds).category, kFlush);
    }
}

TEST(HandEvaluator, the_order_of_the_cards_never_matters) {
    const char* hands[] = {
        "Th Jh Qh Kh Ah", "5s 6s 7s 8s 9s", "Ac Ad Ah As 3c", "Ac Ad Ah As 9c", "3c 3d 3h 3s Ac",
        "2c 2d 2h 2s Kc", "8c 8d 8h 8s 2c", "Ac Ad Ah Kc Kd", "Ad 2d 3d 4d 5d", "Ac 2d 3h 4s 5c",
        "7c 7d 7h Kc 2d", "2c 2d 3h 3c 9d", "Qc 9d Qh 5c 2d", "Tc Td 2h 5c 9d", "Qc Kd Ah 2s 3c",
    };
    for (const char* text : hands) {
        Hand cards = hand(text);
        // next_permutation returns false once it passes the last ordering, so starting from
        // ascending order is what makes the loop cover them all.
        std::sort(cards.begin(), cards.end());
        for (bool bonus_kinds : {false, true}) {
            // The sorted order serves as the yardstick, so this test proves that the value is
            // constant, not that it is right.
            const HandValue first = HandEvaluator::value(cards, bonus_kinds);
            int orders = 0;
            Hand order = cards;
            do {
                ++orders;
                ASSERT_EQ(HandEvaluator::value(order, bonus_kinds), first)
                    << text << " as " << text_of(order);
            } while (std::next_permutation(order.begin(), order.end()));
            // Five different codes have 5! = 120 orders; a hand that named a card twice would give
            // fewer and fail here.
            EXPECT_EQ(orders, 120);
        }
    }
}

}  // namespace
}  // namespace payline
