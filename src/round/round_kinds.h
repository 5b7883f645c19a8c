#pragma once

#include "platform/runtime.h"

namespace payline {

// The round engine's objects: the two controllers and the Deal/Draw button.
void register_round_kinds(platform::Runtime& runtime);

}  // namespace payline
