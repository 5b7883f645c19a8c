/*
 * Handles presses on the table's controls by changing the shared GlobalState, switching screen or
 * creating an overlay. The switches hold no state of their own: a press writes a field, and
 * on_step derives the picture frame from it, so a change made elsewhere shows too. A refused press
 * returns before any cue sounds or any field changes.
 */
#include "screens/table_buttons.h"

#include "round/save_file.h"
#include "screens/paytable_overlay.h"
#include "shared/layout.h"

namespace payline {

namespace {

constexpr int kButtonDepth = 60;

bool session_overlay_up(const platform::Runtime& runtime) { return runtime.exists("AdTransparent"); }

}  // namespace

void HomeMenu::on_create() {
    picture = "sHomeMenu";
    depth = kButtonDepth;
}

void HomeMenu::on_press() {
    if (session_overlay_up(runtime())) return;
    // The same four cues as the back key; a short win cue plays on over the menu.
    for (const char* name : {"WinningLittle", "WinningLongSong", "FirstSpin", "WinningMedium"})
        stop_cue(name);
    cue("MenuSelect");
    runtime().goto_screen("MainMenu");
}

void SoundOnOff::on_create() {
    picture = "sSoundOnOff";
    depth = kButtonDepth;
}

// Frame 0 is the sound-on look; any music value but 1, such as the 2 that on_press writes, gives
// frame 1.
void SoundOnOff::on_step() { frame = gs().music == 1 ? 0 : 1; }

void SoundOnOff::on_press() {
    if (session_overlay_up(runtime())) return;
    GlobalState& g = gs();
    if (g.music == 1) {
        g.music = 2;
    } else {
        services().audio.play("MenuSelect");  // the click that confirms the sound is back
        g.music = 1;
    }
    save_sound(game());
}

void Turbo::on_create() {
    picture = "sTurbo";
    depth = kButtonDepth;
}

void Turbo::on_step() { frame = gs().turbo == 0 ? 0 : 1; }

void Turbo::on_press() {
    GlobalState& g = gs();
    if (g.ispicking == 1) return;
    cue("MenuSelect");
    g.turbo = g.turbo == 0 ? 1 : 0;
}

void Paytable::on_create() {
    picture = "sPaytable";
    depth = kButtonDepth;
}

void Paytable::on_step() { frame = gs().ispicking == 0 ? 0 : 1; }

void Paytable::on_press() {
    const GlobalState& g = gs();
    if (g.ispicking == 1) return;
    const char* kind = paytable_overlay_kind(g.pokertype);
    // Checked before the click, so a variant with no overlay kind leaves the press silent and
    // creates nothing.
    if (kind == nullptr) return;
    cue("MenuSelect");
    platform::Object* overlay = runtime().create(kind, 0, layout::kPaytableStartY);
    overlay->speed = kPaytableRiseSpeed;
    overlay->direction = 90;
}

// No picture is set for this actor, so its press area comes from the credit meter's layout box and
// moves with it.
std::optional<platform::Rect> BlankCredit::bounds() const {
    const layout::Box& box = layout::kCreditBox;
    return platform::Rect{box.x, box.y, box.w, box.h};
}

void BlankCredit::on_press() {
    GlobalState& g = gs();
    if (g.ispicking != 0) return;
    cue("MenuSelect");
    g.showcredits = g.showcredits == 0 ? 1 : 0;
}

}  // namespace payline
