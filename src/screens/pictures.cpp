/*
 * Fills one catalogue in a single pass, the shared text fonts first and then the picture sets, one
 * after another.
 */
#include "screens/pictures.h"

#include "screens/paint.h"
#include "screens/picture_sets.h"

namespace payline {

void add_pictures(platform::PictureCatalog& catalog) {
    // Objects name these fonts when drawing text at run time, as the payline markers do with
    // "fText"; lettering fonts used inside pictures are registered by their own sets.
    for (const paint::Font& f : {paint::kTextFont, paint::kDenominationFont, paint::kTitleFont,
                                 paint::kPromptFont, paint::kNoticeFont})
        paint::add_font(catalog, f);
    add_menu_pictures(catalog);
    add_table_pictures(catalog);
    add_card_pictures(catalog);
    add_button_pictures(catalog);
    add_win_pictures(catalog);
    add_bet_pictures(catalog);
    add_marker_pictures(catalog);
    add_table_button_pictures(catalog);
    add_paytable_pictures(catalog);
    add_session_pictures(catalog);
    add_bonus_pictures(catalog);
}

}  // namespace payline
