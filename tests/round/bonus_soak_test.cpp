#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>

#include "round/bonus_reveal.h"
#include "shared/number_text.h"
#include "support/harness.h"

namespace payline {
namespace {

// The sanitizers slow every frame down several times over; a fifth of the rounds still takes
// every path of the round many times.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kRounds = 700;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kRounds = 700;
#else
constexpr int kRounds = 3500;
#endif
#else
constexpr int kRounds = 3500;
#endif

// What a run of rounds saw of the bonus, for the statistics at the end.
struct BonusTally {
    int bonus_rounds = 0;
    int triggers = 0;
    std::map<double, int> multipliers;
};

// The cards of a finished round: every one distinct, except a held column's dealt card down its
// three rows; an unheld column keeps its dealt card set aside in cells 16 to 20.
void expect_board_sound(const Board& z, const std::array<bool, 5>& held) {
    std::set<int> seen;
    int cards = 0;
    auto take = [&](int cell) {
        EXPECT_TRUE(z[cell] >= 1 && z[cell] <= 52) << "cell " << cell;
        seen.insert(z[cell]);
        ++cards;
    };
    for (int c = 1; c <= 5; ++c) {
        take(c);
        if (held[c - 1]) {
            EXPECT_EQ(z[5 + c], z[c]);
            EXPECT_EQ(z[10 + c], z[c]);
            EXPECT_EQ(z[15 + c], 0);
        } else {
            take(5 + c);
            take(10 + c);
            take(15 + c);
        }
    }
    EXPECT_EQ(static_cast<int>(seen.size()), cards) << "a card stands twice";
}

// Plays `rounds` rounds of one variant at random stakes (two in three with the bonus bet) and
// random holds, checking money, cards and the bonus statistics after each.
void soak(int pokertype, int denom, int rounds, std::uint64_t seed, BonusTally& tally) {
    const std::string save =
        "[prefs]\nfirstlaunch=1\nmusic=2\ndenom=" + std::to_string(denom) + "\n[fakemoney]\ncredit=300\n";
    testing_support::TestGame game(save.c_str(), seed);
    game.open_table(pokertype);
    game.frames(1);
    GlobalState& g = game.gs();
    std::mt19937_64 player(seed ^ 0x9e3779b97f4a7c15ULL);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(player); };

    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("variant " + std::to_string(pokertype) + " round " + std::to_string(round));
        const bool bonus = pick(0, 2) != 0;
        g.lines = pick(1, 9);
        g.bpl = bonus ? 5 : pick(1, 5);
        g.bonusbet = bonus ? 1 : 0;
        game.frames(1);  // the table takes the bet

        const double credit = g.credit, top_up = g.credit < 100 ? 500 : 0;
        const double stake = g.bet * g.denom2;
        const double won_before = g.totalbonusbetswon, sum_before = g.totalmultipliers;
        const double spins_before = g.totalbonusbetspins;

        game.tap("DealSpin");
        game.run_until([&] { return g.stopped == 6 && !bonus_reveal_running(game.runtime()); });
        std::array<bool, 5> held{};
        for (int c = 0; c < 5; ++c) {
            held[static_cast<std::size_t>(c)] = pick(0, 2) == 0;
            if (held[static_cast<std::size_t>(c)]) game.tap("AllCards" + std::to_string(6 + c));
        }
        game.tap("DealSpin");
        game.run_until([&] { return g.ispicking == 0; });
        ASSERT_EQ(g.gameover, 1);

        const double won = g.lineswon > 0 ? g.tempwin * g.denom2 : 0;
        ASSERT_NEAR(g.credit, credit + top_up - stake + won, 1e-6);
        EXPECT_EQ(g.win, g.tempwin);
        expect_board_sound(g.z, held);

        const bool triggered = g.lastbonus > 1;
        EXPECT_TRUE(!triggered || bonus);
        EXPECT_EQ(g.totalbonusbetspins - spins_before, bonus ? 1 : 0);
        ASSERT_EQ(g.totalbonusbetswon - won_before, triggered ? 1 : 0);
        ASSERT_EQ(g.totalmultipliers - sum_before, triggered ? g.lastbonus : 0);
        tally.bonus_rounds += bonus;
        if (triggered) {
            ++tally.triggers;
            ++tally.multipliers[g.lastbonus];
        }
    }

    // The menu's bonus line from what was counted.
    game.back();
    game.frames(2);
    const std::string line =
        "AVG SUPER X MULTIPLIERS: 1 in " +
        number_text(std::round(g.totalbonusbetspins / g.totalbonusbetswon)) +
        " SPINS | AVG MULTIPLIER: " + number_text(g.totalmultipliers / g.totalbonusbetswon) + "X";
    EXPECT_NE(game.renderer.find_text(line), nullptr) << line;
}

struct SoakRun {
    int pokertype, denom;
    std::uint64_t seed;
};

void PrintTo(const SoakRun& r, std::ostream* os) {
    *os << "variant " << r.pokertype << " at " << r.denom << " cents, seed " << r.seed;
}

class BonusSoak : public ::testing::TestWithParam<SoakRun> {};

// Seeded rounds of one variant at one coin value, in shards that run side by side: money, cards and
// statistics hold after every round, and the bonus triggers 1 in 15 with its six multipliers equally likely.
// The seeds are fixed, so the chi-square figures are too; the bounds lie beyond what chance gives once in ten
// thousand runs, and far below what a wrong chance or a wrong table gives.
TEST_P(BonusSoak, rounds_keep_money_cards_and_bonus_statistics_exact) {
    BonusTally tally;
    soak(GetParam().pokertype, GetParam().denom, kRounds, GetParam().seed, tally);

    const double n = tally.bonus_rounds, expected = n / 15;
    const double trigger_chi2 = std::pow(tally.triggers - expected, 2) / expected +
                                std::pow((n - tally.triggers) - (n - expected), 2) / (n - expected);
    EXPECT_LT(trigger_chi2, 15.1) << tally.triggers << " triggers in " << n << " bonus rounds";

    double multiplier_chi2 = 0;
    const double per_value = tally.triggers / 6.0;
    for (double m : {2, 3, 4, 5, 8, 10})
        multiplier_chi2 += std::pow(tally.multipliers[m] - per_value, 2) / per_value;
    EXPECT_EQ(tally.multipliers.size(), 6u) << "only 2, 3, 4, 5, 8 and 10 are drawn";
    EXPECT_LT(multiplier_chi2, 25.7);
    EXPECT_GT(tally.triggers, kRounds / 35);  // about one round in 22 triggers
}

INSTANTIATE_TEST_SUITE_P(AllVariants, BonusSoak,
                         ::testing::Values(SoakRun{1, 1, 11}, SoakRun{1, 100, 12}, SoakRun{2, 5, 21},
                                           SoakRun{2, 25, 22}, SoakRun{3, 10, 31}, SoakRun{3, 100, 32}),
                         [](const auto& info) {
                             return "variant_" + std::to_string(info.param.pokertype) + "_at_" +
                                    std::to_string(info.param.denom) + "_cents";
                         });

}  // namespace
}  // namespace payline
