/*
 * Turns presses and timers into the steps of a round. A press starts the deal or the draw,
 * depending on spin; from there the timer steps each do one piece of work and arm the next,
 * passing their progress on through stopped, cardpicked and same in GlobalState.
 */
#include "round/deal_spin.h"

#include <string>

#include "evaluation/hand_evaluator.h"

namespace payline {

// Clearing ispicking lets on_press through whatever stopped holds, and spin at 0 makes that next
// press a deal instead of a draw.
void RoundEnd(GlobalState& g) {
    g.gameover = 1;
    g.lastbonus = g.multiplier;
    g.bonusnowactive = 0;
    g.nowbonus = 0;
    g.ispicking = 0;
    g.spin = 0;
}

void InitialWin(GlobalState& g) {
    const std::array<CardCode, 5> hand = {g.z[1], g.z[2], g.z[3], g.z[4], g.z[5]};
    g.drawwin = HandEvaluator::value(hand, false).category;
}

void DealSpin::on_create() {
    picture = "sDealSpin";
    frame = 0;
}

void DealSpin::on_press() {
    GlobalState& g = gs();
    // During a round a press counts only while stopped is 6, after the deal's last stop.
    // draw_press moves it to 7, so a second press cannot start the draw twice.
    if (g.ispicking != 0 && g.stopped != 6) return;  // refused without a sound
    // A triggered deal also has stopped at 6 while its reveal runs, so the test above would let
    // this press through.
    if (revealing_) return;
    stop_cue("WinningLongSong");
    cue("MenuSelect");
    g.ispicking = 1;
    if (g.spin == 0)
        deal_press();
    else
        draw_press();
}

void DealSpin::on_step() {
    const GlobalState& g = gs();
    if (g.ispicking == 0 || g.gameover == 1) {
        anim_speed = 0.05;
    } else if (g.stopped == 6 && !revealing_) {  // still, as in the deal, while the reveal runs
        picture = "sDrawSpin";
        frame = 0;
        anim_speed = 1;
    } else {
        frame = 1;
        anim_speed = 0;
    }
}

void DealSpin::on_timer(int n) {
    switch (n) {
        case 0: start_deal(); break;
        case 1: deal_card(); break;
        case 2: middle_stop(); break;
        case 3: check_dealt_hand(); break;
        case 4: end_reveal(); break;
        case 5: start_draw(); break;
        case 6: redraw_card(); break;
        case 7: column_stop(); break;
        case 8: evaluate(); break;
        case 9: credit_win(); break;
        case 10: count_up(); break;
        case 11: show_next_line(); break;
        default: break;
    }
}

platform::Object& DealSpin::cell(int card_cell) const {
    return *runtime().find("AllCards" + std::to_string(card_cell));
}

void DealSpin::create_falling(const std::string& kind, double x, double y, double speed) const {
    platform::Object* image = runtime().create(kind, x, y);
    image->speed = speed;
    image->direction = 270;
}

}  // namespace payline
