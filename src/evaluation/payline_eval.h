#pragma once

#include "shared/global_state.h"

namespace payline {

// PayoutLine1 to PayoutLine9 as one operation: values payline `line` (1 to 9) of the board into
// drawwin<line>. The flags aces234, aces, twos234 and twos are cleared first and then name the
// bonus kind of this line's four of a kind (only when pokertype is not 1), so they describe the
// line valued last and must be read before the next line is valued.
void PayoutLine(GlobalState& gs, int line);

}  // namespace payline
