#pragma once

#include "platform/runtime.h"

namespace payline {

// The grid's objects: the card cells AllCards1-15, the reel images ReelSpinner1-10 and
// ReelSpinner6S-10S, the win boxes WinRed1 .. WinYellow9 and the halos Halo1-9.
void register_grid_kinds(platform::Runtime& runtime);

}  // namespace payline
