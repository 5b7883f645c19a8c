// When adverts are asked for and shown: evaluated rounds are counted one second after their
// evaluation, the service is asked to load at the fifth count and for its status at the seventh;
// once it is ready, the next round without a win ends behind the session overlay and its advert.

#include "round/deal_spin.h"
#include "round/game_controller.h"
#include "shared/layout.h"

namespace payline {

namespace {

constexpr int kLoadAt = 5;
constexpr int kAskAt = 7;

}  // namespace

void GameController::count_for_advert() {
    GlobalState& g = gs();
    g.adcount += 1;
    if (g.adcount == kLoadAt) services().adverts.load();
    if (g.adcount == kAskAt) {
        g.adcount = 0;
        if (services().adverts.status() == "Ready") g.adisready = 1;
    }
}

void GameController::open_session_overlay() {
    gs().adisready = 0;
    runtime().create("AdTransparent", 0, 0);
    runtime().create("AdContinue", layout::kContinueButton.x, layout::kContinueButton.y);
}

void GameController::show_advert() {
    services().adverts.show();
    set_timer(5, kFrameRate / 2);
}

void GameController::end_advert_round() {
    runtime().destroy_all("AdTransparent");
    runtime().destroy_all("AdSpinner");
    RoundEnd(gs());
}

}  // namespace payline
