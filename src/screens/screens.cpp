/*
 * Ties kind names to the code that makes their objects, then lays out the menu and the table as
 * lists of such names with positions. Session calls register_screen_kinds first and add_screens
 * second. The names are the link between the two halves, so a name changed in one must change in
 * the other, and wherever an object is created or found by it. The menu's button names are built
 * from the same two tables in both halves.
 */
#include "screens/screens.h"

#include <string>
#include <utility>

#include "screens/backdrop.h"
#include "screens/bet_buttons.h"
#include "screens/bonus_indicators.h"
#include "screens/grid_kinds.h"
#include "screens/menu_buttons.h"
#include "screens/payline_markers.h"
#include "screens/paytable_overlay.h"
#include "screens/session_overlay.h"
#include "screens/table_buttons.h"
#include "shared/layout.h"
#include "shared/poker_variant.h"

namespace payline {

namespace {

struct Variant {
    const char* kind;
    int pokertype;
};
// The order fixes the place on the menu: entry i goes to kVariantButtonY[i]. The numbers are those
// that paytable_picture and variant_title are called with.
constexpr Variant kVariants[] = {{"JOB", 1}, {"DDBP", 2}, {"TDBP", 3}};
// Entry i goes to kDenomButtonX[i], and the value itself ends the kind and picture names: 25 gives
// De25 and sDe25.
constexpr int kDenominations[] = {1, 2, 5, 10, 25, 50, 100};

template <typename T>
void register_plain(platform::Runtime& runtime, const char* kind) {
    // Serves types built without arguments; kinds that need one, such as a picture or a variant,
    // register their own lambda.
    runtime.register_kind(kind, [] { return std::make_unique<T>(); });
}

void register_table_kinds(platform::Runtime& runtime) {
    register_plain<HomeMenu>(runtime, "HomeMenu");
    register_plain<SoundOnOff>(runtime, "SoundOnOff");
    register_plain<Turbo>(runtime, "Turbo");
    register_plain<Paytable>(runtime, "Paytable");
    register_plain<BlankCredit>(runtime, "BlankCredit");
    for (int pokertype = 1; pokertype <= 3; ++pokertype) {
        const char* picture = paytable_picture(pokertype);
        // Capturing the bare pointer is enough, as paytable_picture returns string literals, which
        // last as long as the program.
        runtime.register_kind(paytable_overlay_kind(pokertype),
                              [picture] { return std::make_unique<PaytableOverlay>(picture); });
    }
    register_plain<AdTransparent>(runtime, "AdTransparent");
    register_plain<AdContinue>(runtime, "AdContinue");
    register_plain<AdSpinner>(runtime, "AdSpinner");
}

}  // namespace

void register_screen_kinds(platform::Runtime& runtime) {
    register_grid_kinds(runtime);
    register_bet_button_kinds(runtime);
    register_marker_kinds(runtime);
    register_table_kinds(runtime);
    register_bonus_kinds(runtime);
    runtime.register_kind("MenuBackdrop", [] { return std::make_unique<Backdrop>("sMenuBackground"); });
    runtime.register_kind("TableBackdrop", [] { return std::make_unique<Backdrop>("sTableBackground"); });
    for (const Variant& v : kVariants)
        runtime.register_kind(v.kind, [v] {
            auto button = std::make_unique<VariantButton>(v.pokertype, variant_title(v.pokertype));
            button->picture = std::string("s") + v.kind;
            return button;
        });
    for (int cents : kDenominations)
        runtime.register_kind("De" + std::to_string(cents), [cents] {
            auto button = std::make_unique<DenominationButton>(cents);
            button->picture = "sDe" + std::to_string(cents);
            return button;
        });
}

void add_screens(platform::Runtime& runtime) {
    namespace L = layout;
    std::vector<platform::Placement> menu = {{"MainController", 0, 0}, {"MenuBackdrop", 0, 0}};
    // This bound and the 7 below are the lengths of kVariants and kDenominations; a new entry
    // needs the bound raised and a position in the layout.
    for (int i = 0; i < 3; ++i)
        menu.push_back({kVariants[i].kind, L::kVariantButtonX, double(L::kVariantButtonY[i])});
    for (int i = 0; i < 7; ++i)
        menu.push_back(
            {"De" + std::to_string(kDenominations[i]), double(L::kDenomButtonX[i]), L::kDenomButtonY});
    runtime.add_screen("MainMenu", std::move(menu));

    std::vector<platform::Placement> table = {{"GameController", 0, 0}, {"TableBackdrop", 0, 0}};
    // Cells are numbered from 1, row by row: row 1, column 2, both counted from 0, is AllCards8,
    // and the last is AllCards15.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 5; ++column)
            table.push_back({"AllCards" + std::to_string(row * 5 + column + 1),
                             double(L::kColumnLeft[column]), double(L::kRowTop[row])});
    table.push_back({"DealSpin", L::kDealSpinX, L::kDealSpinY});
    place_bet_buttons(table);
    place_payline_markers(table);
    // Each name must match one registered in register_table_kinds; only the corner of the box is
    // used here.
    for (const auto& [kind, box] :
         {std::pair{"HomeMenu", L::kHomeMenuButton}, std::pair{"SoundOnOff", L::kSoundButton},
          std::pair{"Turbo", L::kTurboButton}, std::pair{"Paytable", L::kPaytableButton},
          std::pair{"BlankCredit", L::kCreditBox}})
        table.push_back({kind, double(box.x), double(box.y)});
    add_bonus_indicators(table);
    runtime.add_screen("GameRoom", std::move(table));
}

}  // namespace payline
