// The Draw press and the redraw: every column that is not held gets three new cards under
// spinning reels, and the columns stop left to right.

#include <string>

#include "round/card_drawing.h"
#include "round/deal_spin.h"

namespace payline {

void DealSpin::draw_press() {
    GlobalState& g = gs();
    picture = "sDealSpin";
    frame = 1;
    anim_speed = 1;
    g.spin = 2;
    // This takes stopped from 6 to 7, which makes on_press refuse further presses and gives
    // column_stop its starting count.
    g.stopped += 1;
    runtime().destroy_all("WinRed1");
    set_timer(5, 1);
}

void DealSpin::start_draw() {
    GlobalState& g = gs();
    // A middle cell above 0 marks its column as held; the deal itself fills only cells 1 to 5.
    if (g.z[6] > 0 && g.z[7] > 0 && g.z[8] > 0 && g.z[9] > 0 && g.z[10] > 0) {
        // 12 is also the count at which column_stop hands over to the evaluation, so both paths
        // arrive there in the same state.
        g.stopped = 12;  // every column held: nothing to spin
        set_timer(8, 1);
        return;
    }
    cue("FirstSpin");
    for (int c = 1; c <= 5; ++c) {
        if (g.z[5 + c] != 0) {
            g.alreadypicked += 3;
            continue;
        }
        // The dropped card moves to cells 16 to 20, where Pick15Cards still finds it and cannot
        // draw it again. Zeroing the top cell then opens it for a new card.
        g.z[15 + c] = g.z[c];
        g.z[c] = 0;
        const platform::Object& top = cell(c);
        const platform::Object& bottom = cell(10 + c);
        const std::string still = "ReelSpinner" + std::to_string(5 + c) + "S";
        for (const platform::Object* at : {&top, &bottom}) create_falling(still, at->x, at->y, 0.01);
        for (double dy : {-10.0, 50.0, 100.0, 150.0, 200.0})
            create_falling("ReelSpinner" + std::to_string(5 + c), top.x, top.y + dy, 15);
    }
    set_timer(6, 1);
}

void DealSpin::redraw_card() {
    GlobalState& g = gs();
    g.cardpicked += 1;
    // Each held column took 3 off the work. With two held, alreadypicked is 6, so nine cards are
    // stored and the tenth count ends the redraw.
    if (g.cardpicked == 16 - g.alreadypicked) {
        g.cardpicked = 0;
        g.alreadypicked = 0;
        set_timer(7, 1);
        return;
    }
    Pick15Cards(g, random());
    if (g.same == 1) {
        g.same = 0;
        // A duplicate stored nothing, so its count is taken back and the same cell is tried again
        // on the next timer.
        g.cardpicked -= 1;
    }
    set_timer(6, 1);
}

void DealSpin::column_stop() {
    GlobalState& g = gs();
    g.stopped += 1;
    if (g.stopped == 12) {
        set_timer(8, 1);
        return;
    }
    // The first stop raises the count from 7 to 8, which gives column 1; the fifth reaches 12 and
    // has already returned above.
    const int column = static_cast<int>(g.stopped) - 7;
    // Drawn cards all differ, so equal top and middle cells can only mean a hold; such a column
    // gets the shorter wait.
    const bool held = g.z[column] == g.z[column + 5];
    set_timer(7, held ? 5 : 13);
}

}  // namespace payline
