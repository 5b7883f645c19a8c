// After the last column stops: the paylines are valued and paid, a win is credited and saved,
// and the win meter counts it up with the cue of its size.

#include "round/deal_spin.h"
#include "round/game_controller.h"
#include "round/pay_table.h"
#include "round/save_file.h"
#include "shared/number_text.h"

namespace payline {

namespace {

// The count-up's cue by the size of the total, in coins.
const char* count_up_cue(double tempwin) {
    if (tempwin < 25) return "WinningLeast";
    if (tempwin < 40) return "WinningLittle";
    if (tempwin < 66) return "WinningMedium";
    if (tempwin < 250) return "WinningLongest";
    return "WinningLongSong";
}

double win_in_dollars(const GlobalState& g) { return round_cents(g.tempwin * g.denom2); }

}  // namespace

void DealSpin::evaluate() {
    GlobalState& g = gs();
    stop_cue("FirstSpin");
    PayLines(g);

    platform::Object* controller = runtime().find("GameController");
    if (g.adisready == 0) controller->set_timer(2, kFrameRate);  // the advert counter

    bool won = false;
    for (int n = 1; n <= 9; ++n) won = won || g.drawwin_of(n) > 0;
    if (!won) {
        g.gooseeggs += 1;
        save_goose_egg(game());
        if (g.adisready == 1)
            controller->set_timer(3, 1);  // the session overlay ends this round later
        else
            RoundEnd(g);
        return;
    }
    g.tempwin *= g.multiplier;
    g.sessionmoney = round_cents(g.sessionmoney + win_in_dollars(g));
    set_timer(9, 1);
    set_timer(10, 1);
    g.newboxes = 1;
    set_timer(11, 1);
}

void DealSpin::credit_win() {
    GlobalState& g = gs();
    const double won = win_in_dollars(g);
    g.wins += 1;
    if (g.bestwin < won) g.bestwin = won;
    g.credit = round_cents(g.credit + won);
    g.credits = coins_of(g.credit, g.denom2);
    g.overall = round_cents(g.overall + won);
    if (double* figure = g.variant_figure()) *figure = round_cents(*figure + won);
    save_payout(game());
}

void DealSpin::on_screen_end() {
    if (timer_left(9) > 0) credit_win();
}

void DealSpin::count_up() {
    GlobalState& g = gs();
    const char* band_cue = count_up_cue(g.tempwin);
    if (g.music == 1 && !services().audio.playing(band_cue)) services().audio.play(band_cue);
    if (g.tempwin >= 250) g.win = g.tempwin - 1;  // a big win shows at once
    g.win += 1;
    if (g.win == g.tempwin) {
        if (g.tempwin >= 66 && g.tempwin < 250 && g.music == 1) {
            stop_cue("WinningLongest");
            cue("PayoutDone");
        }
        RoundEnd(g);
        return;
    }
    set_timer(10, 1);
}

}  // namespace payline
