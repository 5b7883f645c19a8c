#pragma once

#include "platform/pictures.h"

namespace payline {

// Registers the game's fonts and paints every picture of the menu and the table.
void add_pictures(platform::PictureCatalog& catalog);

// Frame 0 is the blank card, frames 1 to 52 the faces in CardCode order.
inline constexpr const char* kCardPicture = "sCards";

}  // namespace payline
