#pragma once

#include <string>

namespace payline {

// Dollar figures are kept in whole cents: every change to one goes through this.
double round_cents(double dollars);

// The game's one rule for showing a number: no decimals when whole, two otherwise. The number is
// rounded to cents first, so a drifted 499.9999999 shows as 500 and -0.001 as 0.
std::string number_text(double value);

}  // namespace payline
