/*
 * Resets the table's shared GlobalState when the controller is created, recomputes the bet on each
 * step and draws the meters and prompts from that state. DealSpin works on the same state: its
 * presses and stops change the credit and `stopped` figures that on_draw reads. The timers lead to
 * the advert steps and to the bonus multiplier draw.
 */
#include "round/game_controller.h"

#include <cmath>
#include <string>

#include "round/bonus_reveal.h"
#include "round/save_file.h"
#include "shared/layout.h"
#include "shared/number_text.h"

namespace payline {

double dollars_per_coin(double cents) {
    // Exact comparison works because whole cents are exact in a double; a value not in the table
    // gives 0, which coins_of turns into 0 coins.
    constexpr struct {
        double cents, dollars;
    } kTable[] = {{1, 0.01}, {2, 0.02}, {5, 0.05}, {10, 0.1}, {25, 0.25}, {50, 0.5}, {100, 1}};
    for (const auto& row : kTable)
        if (row.cents == cents) return row.dollars;
    return 0;
}

// Rounds to the nearest coin, so 12.34 at 0.05 a coin (246.8) shows 247, slightly more than the
// credit covers.
double coins_of(double credit, double denom2) { return denom2 > 0 ? std::round(credit / denom2) : 0; }

std::string denomination_label(double cents) { return cents == 100 ? "$1" : number_text(cents) + "\u00a2"; }

void stop_table_cues(platform::Audio& audio) {
    for (const char* cue : {"WinningLittle", "WinningLongSong", "WinningMedium", "FirstSpin"})
        audio.stop(cue);
}

void GameController::on_create() {
    depth = 50;  // the texts stand over the table
    GlobalState& g = gs();
    g.denom2 = 0;
    g.denom2 = dollars_per_coin(g.denom);
    // Needs denom2 from the line above, as the coin count is derived from it.
    g.credits = coins_of(g.credit, g.denom2);
    g.showcredits = 1;
    g.ispicking = 0;
    g.bet = 0;
    g.win = 0;
    g.lines = 1;
    g.bpl = 1;
    g.turbo = 0;
    g.spin = 0;
    g.same = 0;
    g.stopped = 0;
    g.drawwin = 0;
    g.gameover = 0;
    g.alreadypicked = 0;
    g.tempwin = 0;
    g.showboxes = 0;
    g.lineswon = 0;
    g.newboxes = 0;
    g.bonusbet = 0;
    g.bonusnowactive = 0;
    g.nowbonus = 0;
    g.clear_line_results();
    g.z.clear();
}

void GameController::on_timer(int n) {
    switch (n) {
        case 2: count_for_advert(); break;
        case 3: open_session_overlay(); break;
        case 4: show_advert(); break;
        case 5: end_advert_round(); break;
        // Started by DealSpin::bonus_stop for half the reveal's length, so the multiplier is set
        // before end_reveal adds it to the totals.
        case 10: draw_multiplier(gs(), random()); break;
        default: break;
    }
}

void GameController::on_step() {
    GlobalState& g = gs();
    // The bonus bet costs one extra coin per line: 9 lines at 2 coins make 18, or 27 with it on.
    g.bet = g.lines * g.bpl + (g.bonusbet == 1 ? g.lines : 0);
}

void GameController::on_back() {
    // Back is ignored from the session overlay's opening until end_advert_round removes it.
    if (runtime().exists("AdTransparent")) return;
    stop_table_cues(services().audio);
    runtime().goto_screen("MainMenu");
}

void GameController::on_release() {
    for (int c = 1; c <= 5; ++c) gs().swiping_of(c) = 0;
}

void GameController::on_draw(platform::Renderer& r) {
    using platform::Align;
    namespace L = layout;
    const GlobalState& g = gs();
    const platform::Color white{255, 255, 255, 255};
    const platform::Color gold{255, 214, 92, 255};

    r.text("fDenomination", L::kDenomLabelX, L::kDenomLabelY, denomination_label(g.denom), gold,
           Align::center);

    const auto& credit_box = L::kCreditBox;
    r.text("fText", credit_box.x + credit_box.w - 12, L::kMeterValueY,
           g.showcredits == 1 ? number_text(g.credits) : std::string("$").append(number_text(g.credit)),
           white, Align::right);

    auto meter = [&](const L::Box& box, double value) {
        r.text("fText", box.x + box.w / 2.0f, L::kMeterValueY, number_text(value), white, Align::center);
    };
    meter(L::kBetBox, g.bet);
    meter(L::kWinBox, g.win);
    meter(L::kLinesBox, g.lines);
    meter(L::kCoinsBox, g.bpl);
    meter(L::kBonusBox, g.bonusbet);

    r.text("fTitle", L::kCentreX, L::kTitleY, g.pokergame, gold, Align::center);
    // A triggered deal stays at 6 stops throughout its reveal, so the prompt also waits for
    // check_dealt_hand.
    if (g.stopped == 6 && !bonus_reveal_running(runtime()))
        r.text("fPrompt", L::kCentreX, L::kPromptY, "SELECT REELS TO HOLD THEN PRESS DRAW SPIN", white,
               Align::center);
    if (g.stopped == 12 && g.win > 0)
        r.text("fPrompt", L::kCentreX, L::kPromptY, "WINNER!", gold, Align::center);
    draw_save_problem(game(), r, L::kSaveProblemTableY);
}

}  // namespace payline
