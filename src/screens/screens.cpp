#include "screens/screens.h"

#include <string>

#include "screens/backdrop.h"
#include "screens/bet_buttons.h"
#include "screens/grid_kinds.h"
#include "screens/menu_buttons.h"
#include "screens/payline_markers.h"
#include "shared/layout.h"

namespace payline {

namespace {

struct Variant {
    const char* kind;
    int pokertype;
    const char* title;
};
constexpr Variant kVariants[] = {
    {"JOB", 1, "JACKS OR BETTER"},
    {"DDBP", 2, "DOUBLE DOUBLE BONUS POKER"},
    {"TDBP", 3, "TRIPLE DOUBLE BONUS POKER"},
};
constexpr int kDenominations[] = {1, 2, 5, 10, 25, 50, 100};

}  // namespace

void register_screen_kinds(platform::Runtime& runtime) {
    register_grid_kinds(runtime);
    register_bet_button_kinds(runtime);
    register_marker_kinds(runtime);
    runtime.register_kind("MenuBackdrop", [] { return std::make_unique<Backdrop>("sMenuBackground"); });
    runtime.register_kind("TableBackdrop", [] { return std::make_unique<Backdrop>("sTableBackground"); });
    for (const Variant& v : kVariants)
        runtime.register_kind(v.kind, [v] {
            auto button = std::make_unique<VariantButton>(v.pokertype, v.title);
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
    for (int i = 0; i < 3; ++i)
        menu.push_back({kVariants[i].kind, L::kVariantButtonX, double(L::kVariantButtonY[i])});
    for (int i = 0; i < 7; ++i)
        menu.push_back(
            {"De" + std::to_string(kDenominations[i]), double(L::kDenomButtonX[i]), L::kDenomButtonY});
    runtime.add_screen("MainMenu", std::move(menu));

    std::vector<platform::Placement> table = {{"GameController", 0, 0}, {"TableBackdrop", 0, 0}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 5; ++column)
            table.push_back({"AllCards" + std::to_string(row * 5 + column + 1),
                             double(L::kColumnLeft[column]), double(L::kRowTop[row])});
    table.push_back({"DealSpin", L::kDealSpinX, L::kDealSpinY});
    place_bet_buttons(table);
    place_payline_markers(table);
    runtime.add_screen("GameRoom", std::move(table));
}

}  // namespace payline
