/*
 * Tries one random card per call and leaves the retry to the caller: a duplicate only raises same,
 * which the DealSpin timer steps clear before trying again.
 */
#include "round/card_drawing.h"

namespace payline {

namespace {

// uniform(51) includes both ends, so codes run from 1 to 52 and 0 stays free to mark an empty
// cell.
CardCode draw_card(platform::Random& random) { return random.uniform(51) + 1; }

bool on_board(const Board& z, CardCode card, int last_cell) {
    for (int cell = 1; cell <= last_cell; ++cell)
        if (z[cell] == card) return true;
    return false;
}

}  // namespace

void Pick5Cards(GlobalState& g, platform::Random& random) {
    const CardCode card = draw_card(random);
    if (on_board(g.z, card, 5)) {
        g.same = 1;
        return;
    }
    g.z[static_cast<int>(g.cardpicked)] = card;
}

void Pick15Cards(GlobalState& g, platform::Random& random) {
    const CardCode card = draw_card(random);
    // Cells 16 to 20 hold the cards the draw discarded, so checking up to 20 keeps them from
    // returning.
    if (on_board(g.z, card, 20)) {
        g.same = 1;
        return;
    }
    for (int cell = 1; cell <= 15; ++cell)
        if (g.z[cell] == 0) {
            g.z[cell] = card;
            return;
        }
}

}  // namespace payline
