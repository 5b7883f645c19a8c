#pragma once

#include "platform/runtime.h"
#include "shared/global_state.h"

namespace payline {

// Draws the round's multiplier, 2, 3, 4, 5, 8 or 10 with a chance of 1 in 6 each: timer 10 of
// GameController, 2.5 seconds into the hold phase of a deal whose bonus triggered.
void draw_multiplier(GlobalState& g, platform::Random& random);

// True from the sixth stop of a deal whose bonus triggered until the dealt-hand check that
// follows its reveal has run. Meanwhile the hold touches and the Draw press are refused, so the
// multiplier is drawn and counted before the round can be valued.
bool bonus_reveal_running(const platform::Runtime& runtime);

}  // namespace payline
