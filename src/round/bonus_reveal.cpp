// The bonus reveal of a triggered deal: covers close over the middle row as it stops, the
// multiplier is drawn 2.5 seconds into the hold phase, and 5 seconds in the covers go, the trigger
// is counted and saved and the dealt hand is checked.

#include "round/bonus_reveal.h"

#include <string>

#include "round/deal_spin.h"
#include "round/save_file.h"

namespace payline {

namespace {

constexpr int kDrawAfter = kFrameRate * 5 / 2;  // 2.5 seconds
constexpr int kRevealLength = kFrameRate * 5;

constexpr const char* kCovers[] = {"Blocker_Left", "Blocker_Right", "Blocker_Center"};

}  // namespace

void draw_multiplier(GlobalState& g, platform::Random& random) {
    constexpr double kByDraw[] = {10, 2, 3, 4, 5, 8};  // drawn 1 to 6
    g.multiplier = kByDraw[random.uniform(5)];
}

namespace {
const DealSpin* deal_spin_of(const platform::Runtime& runtime) {
    return dynamic_cast<const DealSpin*>(runtime.find("DealSpin"));
}
}  // namespace

bool bonus_reveal_running(const platform::Runtime& runtime) {
    const DealSpin* deal_spin = deal_spin_of(runtime);
    return deal_spin && deal_spin->revealing();
}

bool bonus_covers_up(const platform::Runtime& runtime) {
    const DealSpin* deal_spin = deal_spin_of(runtime);
    return deal_spin && deal_spin->covers_up();
}

bool DealSpin::bonus_stop() {
    GlobalState& g = gs();
    auto cover = [&](int column, const char* kind) {
        const platform::Object& middle = cell(5 + column);
        runtime().create(kind, middle.x, middle.y);
    };
    switch (static_cast<int>(g.stopped)) {
        case 1:
            cue("BonusLaunching");
            cover(1, "Blocker_Left");
            cover(5, "Blocker_Right");
            return false;
        case 2:
            cover(2, "Blocker_Left");
            cover(4, "Blocker_Right");
            return false;
        case 3:
            cover(3, "Blocker_Center");
            g.bonusnowactive = 1;
            return false;
        case 6:
            revealing_ = true;
            covers_up_ = true;
            set_timer(4, kRevealLength);
            runtime().find("GameController")->set_timer(10, kDrawAfter);
            return true;
        default: return false;
    }
}

void DealSpin::end_reveal() {
    GlobalState& g = gs();
    for (const char* kind : kCovers) runtime().destroy_all(kind);
    covers_up_ = false;  // holds from this frame; the Draw press waits for the check
    g.totalbonusbetswon += 1;
    g.totalmultipliers += g.multiplier;
    save_bonus_trigger(game());
    set_timer(3, 1);
}

}  // namespace payline
