// The Deal press and the deal: five cards into the middle row under spinning reels, the middle
// cells stopping 13 frames apart, then the check of the dealt hand (after the bonus reveal of a
// triggered deal, bonus_reveal.cpp).

#include <string>

#include "round/card_drawing.h"
#include "round/deal_spin.h"
#include "round/game_controller.h"
#include "round/save_file.h"
#include "shared/number_text.h"

namespace payline {

void DealSpin::deal_press() {
    GlobalState& g = gs();
    g.spin = 1;
    g.multiplier = 1;
    g.stopped = 0;
    g.gameover = 0;
    g.win = 0;
    g.tempwin = 0;
    g.cardpicked = 0;
    g.showboxes = 0;
    g.newboxes = 0;
    g.lineswon = 0;
    g.lastbonus = 0;
    g.clear_line_results();
    g.z.clear();

    if (g.credit < 100) g.credit = round_cents(g.credit + 500);

    const double stake = round_cents(g.bet * g.denom2);
    g.credit = round_cents(g.credit - stake);
    g.credits = coins_of(g.credit, g.denom2);
    g.overall = round_cents(g.overall - stake);
    g.sessionwagered = round_cents(g.sessionwagered + stake);
    g.spins += 1;
    if (g.bonusbet == 1) g.totalbonusbetspins += 1;
    if (double* figure = g.variant_figure()) *figure = round_cents(*figure - stake);
    save_stake(game());

    set_timer(0, 1);
}

void DealSpin::start_deal() {
    GlobalState& g = gs();
    if (g.bonusbet == 1 && random().chance(15)) g.nowbonus = 1;
    if (g.nowbonus == 0) cue("FirstSpin");
    for (int c = 1; c <= 5; ++c) {
        const platform::Object& middle = cell(5 + c);
        for (double above : {120.0, 5.0})
            create_falling("ReelSpinner" + std::to_string(c), middle.x, middle.y - above, 15);
    }
    set_timer(1, 1);
}

void DealSpin::deal_card() {
    GlobalState& g = gs();
    g.cardpicked += 1;
    if (g.cardpicked == 6) {
        g.cardpicked = 0;
        set_timer(2, 1);
        return;
    }
    Pick5Cards(g, random());
    if (g.same == 1) {
        g.same = 0;
        g.cardpicked -= 1;
    }
    set_timer(1, 1);
}

void DealSpin::middle_stop() {
    GlobalState& g = gs();
    g.stopped += 1;
    if (g.nowbonus == 1 && bonus_stop()) return;
    if (g.stopped == 6) {
        set_timer(3, 1);
        return;
    }
    set_timer(2, 13);
}

void DealSpin::check_dealt_hand() {
    GlobalState& g = gs();
    revealing_ = false;  // the Draw press, its look and the hold prompt from this frame
    stop_cue("FirstSpin");
    InitialWin(g);
    if (g.drawwin != 0) {
        cue("InitialDrawWin");
        const platform::Object& centre = cell(8);
        runtime().create("WinRed1", centre.x + 72, centre.y + 57);
        g.drawwin = 0;
    }
}

}  // namespace payline
