#include "round/card_drawing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

#include "platform/std_random.h"
#include "support/doubles.h"

namespace payline {
namespace {

// Answers the listed values in turn.
class ListRandom final : public platform::Random {
public:
    explicit ListRandom(std::vector<int> values) : values_(std::move(values)) {}
    int uniform(int) override { return values_.at(next_++); }
    void seed_from_clock() override {}

private:
    std::vector<int> values_;
    std::size_t next_ = 0;
};

TEST(Pick5Cards, a_card_already_dealt_is_refused_and_nothing_stored) {
    GlobalState g;
    g.z[1] = 20;
    g.cardpicked = 2;
    ListRandom random({19, 20});  // cards 20, then 21
    Pick5Cards(g, random);
    EXPECT_EQ(g.same, 1);
    EXPECT_EQ(g.z[2], 0);
    g.same = 0;
    Pick5Cards(g, random);
    EXPECT_EQ(g.same, 0);
    EXPECT_EQ(g.z[2], 21);
}

TEST(Pick15Cards, refuses_held_and_set_aside_cards_and_fills_the_first_empty_cell) {
    GlobalState g;
    // Columns 2 and 4 held (cards 5 and 9), the other dealt cards set aside.
    g.z[2] = g.z[7] = g.z[12] = 5;
    g.z[4] = g.z[9] = g.z[14] = 9;
    g.z[16] = 1;
    g.z[18] = 3;
    g.z[20] = 52;
    const struct {
        int card;
        bool refused;
    } draws[] = {{5, true}, {52, true}, {1, true}, {30, false}, {31, false}, {30, true}};
    for (const auto& d : draws) {
        ListRandom random({d.card - 1});
        g.same = 0;
        Pick15Cards(g, random);
        EXPECT_EQ(g.same, d.refused ? 1 : 0) << d.card;
    }
    EXPECT_EQ(g.z[1], 30);
    EXPECT_EQ(g.z[3], 31);
    EXPECT_EQ(g.z[5], 0);
}

TEST(Pick15Cards, with_no_empty_cell_stores_nothing_and_leaves_same_alone) {
    GlobalState g;
    for (int cell = 1; cell <= 15; ++cell) g.z[cell] = cell;
    ListRandom random({39});  // card 40, not on the board
    Pick15Cards(g, random);
    EXPECT_EQ(g.same, 0);
    for (int cell = 1; cell <= 20; ++cell) EXPECT_EQ(g.z[cell], cell <= 15 ? cell : 0);
}

// Deals and redraws many rounds the way the round does (retrying refused draws) and checks that
// every card comes up as often as a uniform draw among the free cards would have it.
TEST(CardDrawing, every_card_comes_up_with_the_frequency_of_a_uniform_draw) {
    platform::StdRandom random(20261227);
    std::array<double, 53> dealt{}, redrawn{};
    const int rounds = 20000;
    for (int round = 0; round < rounds; ++round) {
        GlobalState g;
        for (g.cardpicked = 1; g.cardpicked <= 5; g.cardpicked += 1) {
            do {
                g.same = 0;
                Pick5Cards(g, random);
            } while (g.same == 1);
        }
        for (int cell = 1; cell <= 5; ++cell) dealt[static_cast<std::size_t>(g.z[cell])] += 1;
        std::set<int> distinct(g.z.cells.begin() + 1, g.z.cells.begin() + 6);
        ASSERT_EQ(distinct.size(), 5u);
        // Redraw every column.
        for (int c = 1; c <= 5; ++c) {
            g.z[15 + c] = g.z[c];
            g.z[c] = 0;
        }
        for (int n = 0; n < 15; ++n) {
            do {
                g.same = 0;
                Pick15Cards(g, random);
            } while (g.same == 1);
        }
        std::set<int> all(g.z.cells.begin() + 1, g.z.cells.end());
        ASSERT_EQ(all.size(), 20u);
        for (int cell = 1; cell <= 15; ++cell) redrawn[static_cast<std::size_t>(g.z[cell])] += 1;
    }
    // Chi-square over 52 cells (51 degrees of freedom): 110 is far beyond the 0.9999 quantile
    // (about 96), so a fair draw never fails it, while a skewed one (a card twice as likely) does.
    for (const auto* counts : {&dealt, &redrawn}) {
        double total = 0;
        for (int c = 1; c <= 52; ++c) total += (*counts)[static_cast<std::size_t>(c)];
        const double expected = total / 52;
        double chi2 = 0;
        for (int c = 1; c <= 52; ++c) {
            const double d = (*counts)[static_cast<std::size_t>(c)] - expected;
            chi2 += d * d / expected;
        }
        EXPECT_LT(chi2, 110.0);
    }
}

}  // namespace
}  // namespace payline
