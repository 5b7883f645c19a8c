// The menu: its felt and title, the variant buttons and the coin chips.

#include <array>

#include "screens/paint.h"
#include "screens/picture_sets.h"
#include "shared/layout.h"
#include "shared/poker_variant.h"

namespace payline {

using namespace paint;

namespace {
constexpr Font kLogoFont{"fLogo", 46};
constexpr Font kButtonFont{"fButtonLabel", 23};
constexpr Font kHeadingFont{"fHeading", 13};
constexpr Font kChipFont{"fChipValue", 18};

void paint_menu_background(Canvas& canvas) {
    paint_felt(canvas, rgb(14, 88, 52), rgb(10, 66, 38), rgb(5, 36, 21));
    paint_light(canvas, layout::kCentreX, 120);

    // The name of the game on a gold-framed plaque between two suits.
    paint_plaque(canvas, 196, 20, 568, 75, 20, rgb(124, 18, 34), rgb(54, 4, 12));
    raised_caption(canvas, kLogoFont, 480, 58, "PAYLINE POKER", kGoldLight, rgb(40, 0, 6, 230), 3);
    fill(canvas, suit_symbol(kSpades, 238, 57, 32), kGold);
    fill(canvas, suit_symbol(kHearts, 722, 57, 30), kGold);

    // The heading over the coin chips, between two gold hairlines, and the lane they lie in.
    constexpr int kHeadingTop = 315;
    canvas.text(kHeadingFont.name, layout::kCentreX, kHeadingTop, "COIN VALUE", kGoldLight, Align::center);
    // text() takes the line's top, so this finds the middle of the capitals as caption() does: 315
    // + 0.565 * 13 gives about 322.3, which sets both hairlines level with the lettering.
    const double rule_y = kHeadingTop + 0.565 * kHeadingFont.size;
    fill(canvas, rounded(300, rule_y - 0.75, 120, 1.5, 0), faded(kGold, 0.7));
    fill(canvas, rounded(540, rule_y - 0.75, 120, 1.5, 0), faded(kGold, 0.7));
    fill(canvas, rounded(126, 331, 708, 92, 46), rgb(0, 0, 0, 60));

    // A quiet dark panel behind the statistics, split between their two blocks.
    fill(canvas, rounded(40, 440, 880, 185, 18), rgb(0, 0, 0, 125));
    fill(canvas, ring(40, 440, 880, 185, 18, 1.5), faded(kGold, 0.5));
    // Midway between the foot of the third statistics line, taken as the font size plus 4 below
    // its y, and the y of the fourth, so the rule follows when the layout moves them.
    const double split_y = (layout::kStatsLineY[2] + kTextFont.size + 4 + layout::kStatsLineY[3]) / 2.0;
    fill(canvas, rounded(200, split_y - 0.75, 560, 1.5, 0), faded(kGold, 0.35));
}

// Lives in the unnamed namespace, apart from the actor class VariantButton in menu_buttons.h.
// Including that header here would make the name ambiguous in add_menu_pictures.
struct VariantButton {
    const char* picture;
    int pokertype;
    Color body;
};

constexpr std::array<VariantButton, 3> kVariantButtons = {{
    {"sJOB", 1, rgb(28, 92, 200)},
    {"sDDBP", 2, rgb(190, 24, 44)},
    {"sTDBP", 3, rgb(118, 40, 186)},
}};

void paint_variant_button(Canvas& canvas, const VariantButton& b) {
    constexpr double w = layout::kVariantButtonWidth, h = layout::kVariantButtonHeight;
    paint_glossy(canvas, 3, 1, w - 6, h - 6, 18, b.body);
    // The body spans 1 to h - 5, so its middle is (h - 6) / 2 + 1. The title sits 2 above that,
    // because paint_glossy keeps its lettering frame clear of the body's lowest 6 pixels.
    raised_caption(canvas, kButtonFont, w / 2, (h - 6) / 2 - 1, variant_title(b.pokertype), kWhite,
                   rgb(0, 0, 0, 150));
}

struct Chip {
    const char* picture;
    const char* label;
    Color body;
    Color inlay;
    Color ink;
};

constexpr std::array<Chip, 7> kChips = {{
    {"sDe1", "1\u00A2", rgb(236, 236, 230), rgb(40, 92, 206), rgb(30, 64, 160)},
    {"sDe2", "2\u00A2", rgb(238, 196, 34), rgb(255, 255, 255), rgb(130, 86, 0)},
    {"sDe5", "5\u00A2", rgb(202, 30, 38), rgb(255, 255, 255), rgb(160, 20, 28)},
    {"sDe10", "10\u00A2", rgb(32, 84, 204), rgb(255, 255, 255), rgb(22, 58, 156)},
    {"sDe25", "25\u00A2", rgb(26, 150, 62), rgb(255, 255, 255), rgb(14, 104, 40)},
    {"sDe50", "50\u00A2", rgb(238, 122, 26), rgb(255, 255, 255), rgb(172, 80, 10)},
    {"sDe100", "$1", rgb(36, 36, 42), kGold, rgb(24, 24, 28)},
}};

// Frame 0 is the chosen chip, lit and ringed with a glow; frame 1 the same chip dimmed.
void paint_chip(Canvas& canvas, const Chip& chip, int frame) {
    const bool lit = frame == 0;
    const double c = layout::kDenomButtonSize / 2.0, r = 35;
    // An unchosen chip is greyed but its value still reads: its paper and ink grey less.
    auto tone = [lit](Color col, double grey = 0.55) { return lit ? col : mix(col, rgb(46, 52, 50), grey); };

    if (lit) {
        // Six translucent discs with radii from 41.5 down to 36.5 overlap, so the glow is
        // strongest next to the chip and thins outwards.
        for (int i = 0; i < 6; ++i) fill(canvas, disc(c, c, r + 6.5 - i), rgb(255, 214, 96, 60));
    }
    fill(canvas, disc(c + 1, c + 2.5, r), rgb(0, 0, 0, 100));
    fill(canvas, disc(c, c, r), body_gradient(c - r, c + r, tone(chip.body)));
    paint_edge_inlays(canvas, c, c, r - 9, r, 8, 0.15, tone(chip.inlay));
    fill(canvas, annulus(c, c, r - 10, r - 11.5), faded(tone(chip.inlay), 0.7));
    fill(canvas, disc(c, c, r - 13), tone(darker(chip.body, 0.3)));
    fill(canvas, disc(c, c, r - 14.5),
         gradient(c - 21, c + 21, {tone(rgb(255, 253, 244), 0.25), tone(rgb(226, 220, 204), 0.25)}));
    fill(canvas, ellipse(c, c - 19, 22, 9), rgb(255, 255, 255, lit ? 60 : 18));
    // On a dimmed chip the ink is darkened by 0.4 and then greyed by just 0.1, so it stands out on
    // paper greyed by 0.25: the 1 cent ink 30, 64, 160 becomes about 21, 40, 91, while the paper's
    // red at the top stays near 203.
    caption(canvas, kChipFont, c, c, chip.label, tone(darker(chip.ink, lit ? 0 : 0.4), 0.1));
    // Painted last so the gold covers the outer ends of the inlays.
    if (lit) fill(canvas, annulus(c, c, r + 1.5, r - 0.5), faded(kGoldLight, 0.9));
}

}  // namespace

void add_menu_pictures(platform::PictureCatalog& catalog) {
    // add_font skips a name the catalog already holds, so a font of the same name but another size
    // would be dropped silently.
    add_font(catalog, kLogoFont);
    add_font(catalog, kButtonFont);
    add_font(catalog, kHeadingFont);
    add_font(catalog, kChipFont);
    add(catalog, "sMenuBackground", kScreenW, kScreenH, 1, [](Canvas& c, int) { paint_menu_background(c); });
    // The painters keep references, which stay valid after the loop because the tables have static
    // storage; a per-iteration copy would not outlive its turn.
    for (const VariantButton& b : kVariantButtons) {
        add(catalog, b.picture, layout::kVariantButtonWidth, layout::kVariantButtonHeight, 1,
            [&b](Canvas& c, int) { paint_variant_button(c, b); });
    }
    for (const Chip& chip : kChips) {
        // Two frames, numbered as DenominationButton::on_step picks them: 0 chosen, 1 not.
        add(catalog, chip.picture, layout::kDenomButtonSize, layout::kDenomButtonSize, 2,
            [&chip](Canvas& c, int frame) { paint_chip(c, chip, frame); });
    }
}

}  // namespace payline
