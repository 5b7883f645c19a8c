#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "shared/card_code.h"
#include "support/harness.h"

namespace payline {
namespace {

std::uint64_t fnv1a(std::string_view text, std::uint64_t hash = 1469598103934665603ULL) {
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ULL;
    return hash;
}

// Plays seeded rounds of every variant at nine lines of five coins, holding the high cards, and
// hashes the save file and the last board: any change to how the game plays shows here. When a
// change is meant, run the test and take the new figure.
TEST(Determinism, seeded_rounds_end_in_a_known_state) {
    testing_support::TestGame game("[prefs]\nfirstlaunch=1\ndenom=25\n[fakemoney]\ncredit=1000\n", 20261227);
    GlobalState& g = game.gs();
    for (int variant = 1; variant <= 3; ++variant) {
        game.open_table(variant);
        game.frames(1);
        g.lines = 9;
        g.bpl = 5;
        for (int round = 0; round < 40; ++round) {
            game.tap("DealSpin");
            game.run_until([&] { return g.stopped == 6; });
            game.frames(1);
            for (int c = 1; c <= 5; ++c)
                if (rank_of(g.z[c]) >= kRankJack) game.tap("AllCards" + std::to_string(5 + c));
            game.tap("DealSpin");
            game.run_until([&] { return g.ispicking == 0; }, 20000);
        }
        game.back();
        game.frames(1);
    }
    std::uint64_t hash = fnv1a(game.save_text());
    for (int cell = 1; cell <= 20; ++cell) hash = fnv1a(std::to_string(g.z[cell]), hash);
    EXPECT_EQ(g.spins, 120);
    EXPECT_EQ(hash, 9808009802152595809ULL) << game.save_text();
}

}  // namespace
}  // namespace payline
