#pragma once

#include <vector>

#include "platform/runtime.h"

namespace payline {

// The bonus pictures of the table: PlaceBet_Blink, MoneyMove, PlusSymbol, PlaceLarge, Arrows_Left,
// TopScroller, LastGamePaid and the covers Blocker_Left, Blocker_Right, Blocker_Center. Each
// decides in its step, from the global state alone, whether it is shown and, for the multiplier
// pictures, which frame it stands on; none takes a touch or writes a field.
void register_bonus_kinds(platform::Runtime& runtime);

// The indicators that stand on the table from its start; the round engine brings the covers.
void add_bonus_indicators(std::vector<platform::Placement>& table);

}  // namespace payline
