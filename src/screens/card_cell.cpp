#include "screens/card_cell.h"

#include "round/bonus_reveal.h"
#include "screens/pictures.h"

namespace payline {

CardCell::CardCell(GridRow row, int column) : row_(row), column_(column) { picture = kCardPicture; }

// Each rule below may override the one before it within the frame; what a cell shows persists
// until a rule changes it.
void CardCell::on_step() {
    if (row_ == GridRow::middle) {
        step_middle();
    } else {
        step_outer();
    }
}

void CardCell::step_outer() {
    const GlobalState& g = gs();
    const int k = (row_ == GridRow::top ? 5 : 10) + column_;
    frame = g.z[k];
    if (g.spin == 2 && g.stopped < 11 && g.z[k] == 0) visible = false;
    if (g.stopped > 6 + column_) {
        visible = true;
        frame = g.z[k];
    }
}

void CardCell::step_middle() {
    const GlobalState& g = gs();
    const int c = column_;
    frame = 0;
    if (g.spin == 1) visible = false;
    if (g.stopped > c - 1) {
        visible = true;
        frame = g.z[c];
    }
    // During the draw a column that is not held hides until its stop; a held one carries its
    // dealt card in the top cell too, so it stays.
    if (g.spin == 2 && g.z[c] != g.z[5 + c]) visible = false;
    if (g.stopped > 6 + c) {
        visible = true;
        frame = g.z[c];
    }
}

// Runs before any step of the frame, so the column's top and bottom cells pick up the new hold
// in their own step and draw it in this very frame.
void CardCell::on_held() {
    GlobalState& g = gs();
    if (g.stopped != 6 || bonus_covers_up(runtime())) return;
    double& latch = g.swiping_of(column_);
    if (latch == 1) return;
    latch = 1;
    cue("PickedCard");
    runtime().destroy_all("WinRed1");  // the dealt-hand box
    const int c = column_;
    if (g.z[5 + c] == g.z[c] || g.z[10 + c] == g.z[c]) {
        g.z[5 + c] = 0;
        g.z[10 + c] = 0;
    } else {
        g.z[5 + c] = g.z[c];
        g.z[10 + c] = g.z[c];
    }
}

}  // namespace payline
