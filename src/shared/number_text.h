#pragma once

#include <string>

namespace payline {

// Beyond this many dollars a double no longer holds every cent, and scaling by 100 could
// overflow: such a figure is left as it is, and a save holding one cannot be played on.
inline constexpr double kCentsExact = 9007199254740992.0 / 100.0;  // 2^53 cents

// Dollar figures are kept in whole cents: every change to one goes through this.
double round_cents(double dollars);

// The game's one rule for showing a number: no decimals when whole (within a millionth, so a
// drifted 499.9999999 shows as 500), two otherwise, so 96.996 shows as 97.00, never as 97.
std::string number_text(double value);

}  // namespace payline
