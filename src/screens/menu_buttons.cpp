/*
 * Applies menu choices to the global state, opening the table or saving the coin value.
 */
#include "screens/menu_buttons.h"

#include "round/save_file.h"

namespace payline {

void VariantButton::on_press() {
    cue("MenuSelect");
    gs().pokertype = pokertype_;
    gs().pokergame = title_;
    runtime().goto_screen("GameRoom");
}

void DenominationButton::on_step() { frame = gs().denom == cents_ ? 0 : 1; }

void DenominationButton::on_press() {
    // Pressing the lit coin plays no cue and saves nothing.
    if (gs().denom == cents_) return;
    cue("MenuSelect");
    gs().denom = cents_;
    save_denomination(game());
}

}  // namespace payline
