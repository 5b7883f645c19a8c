#pragma once

namespace payline {

// The title of each variant, by `pokertype` 1 to 3: what `pokergame` holds at the table and
// what the menu's buttons and the pay tables are lettered with.
inline constexpr const char* kVariantTitles[] = {"JACKS OR BETTER", "DOUBLE DOUBLE BONUS POKER",
                                                 "TRIPLE DOUBLE BONUS POKER"};

inline constexpr const char* variant_title(int pokertype) { return kVariantTitles[pokertype - 1]; }

}  // namespace payline
