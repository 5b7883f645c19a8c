#pragma once

#include "platform/pictures.h"

namespace payline {

// The pictures of the game by what they belong to; add_pictures registers them all.
void add_menu_pictures(platform::PictureCatalog& catalog);
void add_table_pictures(platform::PictureCatalog& catalog);
void add_card_pictures(platform::PictureCatalog& catalog);
void add_button_pictures(platform::PictureCatalog& catalog);
void add_win_pictures(platform::PictureCatalog& catalog);
void add_bet_pictures(platform::PictureCatalog& catalog);
void add_marker_pictures(platform::PictureCatalog& catalog);
void add_table_button_pictures(platform::PictureCatalog& catalog);
void add_paytable_pictures(platform::PictureCatalog& catalog);
void add_session_pictures(platform::PictureCatalog& catalog);
void add_bonus_pictures(platform::PictureCatalog& catalog);

}  // namespace payline
