#include "round/main_controller.h"

#include <cmath>
#include <string>

#include "round/save_file.h"
#include "shared/layout.h"
#include "shared/number_text.h"

namespace payline {

namespace {

bool is_denomination(double cents) {
    for (double d : {1, 2, 5, 10, 25, 50, 100})
        if (cents == d) return true;
    return false;
}

constexpr platform::Color kGold{255, 214, 92, 255};
constexpr platform::Color kRed{236, 64, 60, 255};
constexpr platform::Color kGreen{84, 222, 110, 255};

}  // namespace

void run_game_start(Game& game, platform::Services& services) {
    GlobalState& g = game.gs;
    load_save_file(game);

    // Only the game writes denom, and only the seven values; anything else came from outside and
    // would leave the table without a coin value (every bet free), so it is treated as missing.
    if (g.denom == 0 || !is_denomination(g.denom)) g.denom = 1;
    if (g.music == 0) g.music = 1;
    if (g.theme == 0) g.theme = 1;
    save_settings(game);

    g.gooseeggspercent = 0;
    g.adcount = 0;
    g.sessionwagered = 0;
    g.sessionmoney = 0;
    g.sessionpercent = 0;
    g.adisready = 0;
    for (int c = 1; c <= 5; ++c) g.swiping_of(c) = 0;
    g.bonusbet = 0;
    g.nowbonus = 0;
    g.lastbonus = 0;
    g.bonusnowactive = 0;
    g.multiplier = 1;
    g.avgspins = 0;
    g.avgmultipliers = 0;

    services.random.seed_from_clock();

    if (g.firstlaunch == 0) {
        g.firstlaunch = 1;
        save_first_launch(game);
        // A lost or damaged firstlaunch line must not cost the player the credit the file holds.
        if (!save_holds_credit(game)) {
            g.credit = 500;
            save_first_credit(game);
        }
    }

    services.adverts.initialise(game.advert_unit);
}

void MainController::on_create() {
    depth = 50;
    if (game().started) return;
    game().started = true;
    run_game_start(game(), services());
}

void MainController::on_back() { services().window.minimise(); }

void MainController::on_step() {
    GlobalState& g = gs();
    if (g.totalbonusbetspins > 0 && g.totalbonusbetswon > 0)
        g.avgspins = std::round(g.totalbonusbetspins / g.totalbonusbetswon);
    // A hand-edited file can hold a zero divisor; the figure then keeps its value, as above.
    if (g.totalmultipliers > 0 && g.totalbonusbetswon > 0)
        g.avgmultipliers = g.totalmultipliers / g.totalbonusbetswon;
    if (g.gooseeggs > 0 && g.spins > 0) g.gooseeggspercent = g.gooseeggs / g.spins * 100;
}

void MainController::on_draw(platform::Renderer& r) {
    const GlobalState& g = gs();
    const std::string lines[6] = {
        "CREDIT AVAILABLE $" + number_text(g.credit) + " | TOTAL WON/LOSS $" + number_text(g.overall),
        "AVG SUPER X MULTIPLIERS: 1 in " + number_text(g.avgspins) +
            " SPINS | AVG MULTIPLIER: " + number_text(g.avgmultipliers) + "X",
        "BEST JACKPOT $" + number_text(g.bestwin) + " | NO PAYBACK:  " + number_text(g.gooseeggspercent) +
            "%",
        "JACKS OR BETTER WON/LOSS $" + number_text(g.jacksorbetter),
        "DOUBLE DOUBLE BONUS POKER WON/LOSS $" + number_text(g.doubledoublebonus),
        "TRIPLE DOUBLE BONUS POKER WON/LOSS $" + number_text(g.tripledoublebonus),
    };
    const double figures[3] = {g.jacksorbetter, g.doubledoublebonus, g.tripledoublebonus};
    for (int i = 0; i < 6; ++i) {
        // Coloured by the figure as shown, so a drifted -0.001 that reads $0 stays green.
        const platform::Color colour = i < 3 ? kGold : round_cents(figures[i - 3]) < 0 ? kRed : kGreen;
        r.text("fText", layout::kCentreX, layout::kStatsLineY[i], lines[i], colour, platform::Align::center);
    }
    draw_save_problem(game(), r, layout::kSaveProblemMenuY);
}

}  // namespace payline
