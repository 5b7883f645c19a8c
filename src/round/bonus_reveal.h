#pragma once

#include "platform/runtime.h"
#include "shared/global_state.h"

namespace payline {

// Draws the round's multiplier, 2, 3, 4, 5, 8 or 10 with a chance of 1 in 6 each: timer 10 of
// GameController, 2.5 seconds into the hold phase of a deal whose bonus triggered.
void draw_multiplier(GlobalState& g, platform::Random& random);

// True from the sixth stop of a deal whose bonus triggered until the dealt-hand check that
// follows its reveal has run. Meanwhile the Draw press is refused, so the multiplier is drawn and
// counted before the round can be valued, and the table neither prompts for holds nor shows the
// Draw button lit.
bool bonus_reveal_running(const platform::Runtime& runtime);
// True from that sixth stop until the covers lift, one frame before the check: the hold touches
// are refused until then, so a hold taken as the covers lift comes before the check and its
// dealt-hand box, as in a plain deal.
bool bonus_covers_up(const platform::Runtime& runtime);

}  // namespace payline
