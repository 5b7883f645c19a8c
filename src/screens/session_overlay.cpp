/*
 * Covers the table before an advert, shows the session's figures and leads on to the waiting
 * picture. A press on AdContinue creates AdSpinner and sets a timer on the controller; the
 * existence of AdSpinner is the signal on which AdTransparent stops updating and drawing the
 * figures. The percentage is kept in the shared GlobalState, so it outlasts the cover.
 */
#include "screens/session_overlay.h"

#include "shared/layout.h"
#include "shared/number_text.h"

namespace payline {

namespace {

// Multiplied before dividing to keep the half: at 60 frames a second this gives 90 frames, where 3
// / 2 alone would be 1.
constexpr int kAdvertDelay = kFrameRate * 3 / 2;  // from the Continue press to the advert

constexpr platform::Color kHeadingColour{255, 214, 92, 255};
constexpr platform::Color kFigureColour{255, 255, 255, 255};

}  // namespace

std::string session_figures_text(const GlobalState& g) {
    return "WAGERED: $" + number_text(g.sessionwagered) + "     WON: $" + number_text(g.sessionmoney);
}

std::string session_percent_text(const GlobalState& g) {
    return "PAYBACK PERCENTAGE: " + number_text(g.sessionpercent) + "%";
}

void AdTransparent::on_create() {
    picture = "sAdTransparent";
    depth = 900;
}

// Worked out in the step rather than the drawing, which changes nothing; it is the same frame.
void AdTransparent::on_step() {
    if (runtime().exists("AdSpinner")) return;  // the figures are hidden and keep their last value
    GlobalState& g = gs();
    // Winning 19 on 20 wagered gives 95. With nothing wagered the division is skipped and the
    // earlier percentage stays.
    if (g.sessionwagered > 0) g.sessionpercent = g.sessionmoney / g.sessionwagered * 100;
}

void AdTransparent::on_draw(platform::Renderer& r) {
    Actor::on_draw(r);
    if (runtime().exists("AdSpinner")) return;
    const GlobalState& g = gs();
    using platform::Align;
    namespace L = layout;
    r.text("fText", L::kCentreX, L::kSessionHeadingY, "CURRENT SESSION", kHeadingColour, Align::center);
    r.text("fText", L::kCentreX, L::kSessionFiguresY, session_figures_text(g), kFigureColour, Align::center);
    r.text("fText", L::kCentreX, L::kSessionPercentY, session_percent_text(g), kFigureColour, Align::center);
}

void AdContinue::on_create() {
    picture = "sAdContinue";
    depth = 910;
}

void AdContinue::on_press() {
    destroy();
    runtime().create("AdSpinner", layout::kSpinnerX, layout::kSpinnerY);
    if (platform::Object* controller = runtime().find("GameController"))
        controller->set_timer(4, kAdvertDelay);
}

void AdSpinner::on_create() {
    picture = "sAdSpinner";
    depth = 920;
    anim_speed = 0.5;
}

}  // namespace payline
