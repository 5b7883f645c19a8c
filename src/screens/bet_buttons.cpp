/*
 * Runs the four stake buttons as one class whose BetControl value selects the behaviour. Each step
 * sets the frame from dimmed(), while a press asks refused() and then changes lines, bpl and
 * bonusbet in the shared GlobalState. Each path that turns the bonus bet on also sets bpl to 5.
 * The kKinds table feeds registration, picture names and placement, so its order has to agree with
 * layout::kBetButtonX.
 */
#include "screens/bet_buttons.h"

#include <array>
#include <memory>
#include <string>

#include "shared/layout.h"

namespace payline {

namespace {

constexpr int kButtonDepth = 60;

// The name is both the runtime kind and, with an "s" in front, the picture: BetMax uses sBetMax.
struct Kind {
    const char* name;
    BetControl control;
};
// In their order along the table, left to right.
constexpr std::array<Kind, 4> kKinds = {{
    {"SelectLines", BetControl::SelectLines},
    {"BetPerLine", BetControl::BetPerLine},
    {"BonusBet", BetControl::BonusBet},
    {"BetMax", BetControl::BetMax},
}};

bool largest_stake(const GlobalState& g) { return g.lines == 9 && g.bpl == 5 && g.bonusbet == 1; }

const char* kind_name(BetControl control) {
    for (const Kind& k : kKinds)
        if (k.control == control) return k.name;
    // Reached only by a control without a row in kKinds; the four present values all have one.
    return "";
}

}  // namespace

BetButton::BetButton(BetControl control) : control_(control) {
    depth = kButtonDepth;
    picture = std::string("s") + kind_name(control);
}

bool BetButton::refused() const {
    const GlobalState& g = gs();
    return g.ispicking == 1 || (control_ == BetControl::BetMax && largest_stake(g));
}

bool BetButton::dimmed() const {
    const GlobalState& g = gs();
    switch (control_) {
        case BetControl::SelectLines:
        case BetControl::BetPerLine: return g.ispicking != 0;
        case BetControl::BonusBet: return g.ispicking == 1;
        case BetControl::BetMax: return g.ispicking == 1 || largest_stake(g);
    }
    return false;
}

void BetButton::on_step() { frame = dimmed() ? 1 : 0; }

void BetButton::on_press() {
    if (refused()) return;
    GlobalState& g = gs();
    cue("MenuSelect");
    switch (control_) {
        case BetControl::SelectLines:
            g.lines += 1;
            if (g.lines > 9) g.lines = 1;
            break;
        case BetControl::BetPerLine:
            g.bpl += 1;
            // With bpl 5 and no bonus bet, a press gives 6 and lands here: bpl returns to 5 with
            // the bonus on. The next press gives 6 again, but bonusbet is now 1, so it falls
            // through, wraps to 1 and drops the bonus.
            if (g.bpl == 6 && g.bonusbet == 0) {
                // The step into the bonus bet leaves the last round's show and hidden paths alone.
                cue("BonusBetSound");
                g.bonusbet = 1;
                g.bpl = 5;
                return;
            }
            if (g.bpl > 5) g.bpl = 1;
            g.bonusbet = 0;
            break;
        case BetControl::BonusBet:
            if (g.bonusbet == 0) {
                g.bonusbet = 1;
                g.bpl = 5;
                cue("BonusBetSound");
            } else {
                g.bonusbet = 0;
                cue("MenuSelect");
            }
            break;
        case BetControl::BetMax:
            g.lines = 9;
            g.bpl = 5;
            // Tested before the assignment below, so the cue sounds only when this press turns the
            // bonus bet on.
            if (g.bonusbet == 0) cue("BonusBetSound");
            g.bonusbet = 1;
            break;
    }
    g.showboxes = 0;
    g.newboxes = 0;
    g.gameover = 0;
}

void register_bet_button_kinds(platform::Runtime& runtime) {
    for (const Kind& k : kKinds)
        runtime.register_kind(k.name, [control = k.control] { return std::make_unique<BetButton>(control); });
}

void place_bet_buttons(std::vector<platform::Placement>& screen) {
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        screen.push_back({kKinds[i].name, double(layout::kBetButtonX[i]), layout::kBetButtonY});
}

}  // namespace payline
