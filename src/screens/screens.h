#pragma once

#include "platform/runtime.h"

namespace payline {

// The objects of the menu and the table, and the two screens made of them.
void register_screen_kinds(platform::Runtime& runtime);
void add_screens(platform::Runtime& runtime);

}  // namespace payline
