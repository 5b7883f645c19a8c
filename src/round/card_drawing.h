#pragma once

#include "platform/services.h"
#include "shared/global_state.h"

namespace payline {

// One step of the deal: draws a card into Board cell `cardpicked` (1 to 5), or raises `same`
// when it is already among cells 1 to 5 and stores nothing.
void Pick5Cards(GlobalState& g, platform::Random& random);

// One step of the redraw: draws a card into the first empty cell among 1 to 15, or raises
// `same` when it is anywhere on the Board (cells 1 to 20) and stores nothing.
void Pick15Cards(GlobalState& g, platform::Random& random);

}  // namespace payline
