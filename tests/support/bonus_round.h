#pragma once

#include <vector>

#include "support/harness.h"

namespace testing_support {

// Nine lines of five coins with the bonus bet, taken by the table in one frame.
inline void bet_the_bonus(TestGame& game) {
    payline::GlobalState& g = game.gs();
    g.lines = 9;
    g.bpl = 5;
    g.bonusbet = 1;
    game.frames(1);
}

// The next deal brings `cards` and its bonus triggers; `draw` 0 to 5 picks the multiplier 10, 2,
// 3, 4, 5 or 8.
inline void script_triggered_deal(TestGame& game, const std::vector<int>& cards, int draw) {
    game.random.script(14, {0});
    game.random.script(5, {draw});
    game.random.script_cards(cards);
}

}  // namespace testing_support
