// The bet buttons: glossy buttons of the Deal button's family, lettered in two lines.

#include <array>

#include "screens/paint.h"
#include "screens/picture_sets.h"
#include "shared/layout.h"

namespace payline {

using namespace paint;

namespace {
constexpr Font kBetFont{"fBetLabel", 16};

struct BetLook {
    const char* picture;
    const char* upper;
    const char* lower;
    Color body;
};

// The picture names must match what BetButton builds from its kind name, "s" and then the kind.
constexpr std::array<BetLook, 4> kBetLooks = {{
    {"sSelectLines", "SELECT", "LINES", rgb(20, 70, 172)},
    {"sBetPerLine", "BET PER", "LINE", rgb(20, 70, 172)},
    {"sBonusBet", "BONUS", "BET", rgb(132, 34, 170)},
    {"sBetMax", "BET", "MAX", rgb(176, 48, 0)},
}};

// Frame 0 stands ready; frame 1, dimmed while a round runs, is greyed and its lettering faint.
void paint_bet_button(Canvas& canvas, const BetLook& look, int frame) {
    // The body sits inside the picture with 5 units free at each side, 4 above and 8 below.
    constexpr double x = 5, y = 4, w = layout::kBetButtonWidth - 10, h = layout::kBetButtonHeight - 12;
    constexpr double r = 14;
    const bool dimmed = frame == 1;
    const Color body = dimmed ? mix(darker(look.body, 0.45), rgb(60, 60, 64), 0.6) : look.body;
    if (!dimmed) {
        // Three faint shapes reach 3, 2 and 1 units beyond the body, with corner radii 17, 16 and
        // 15. Their overlap makes the glow strongest next to the edge, and they must come before
        // the body, which is painted over them.
        for (int i = 0; i < 3; ++i)
            fill(canvas, rounded(x - 3 + i, y - 3 + i, w + 6 - 2 * i, h + 6 - 2 * i, r + 3 - i),
                 faded(lighter(look.body, 0.4), 0.12));
    }
    paint_glossy(canvas, x, y, w, h, r, body, 4);
    // The veil darkens the gloss along with the body. It comes before the captions, which have
    // their own dimmed colours.
    if (dimmed) fill(canvas, rounded(x, y, w, h, r), rgb(0, 0, 0, 110));

    const Color face = dimmed ? rgb(150, 150, 150) : kWhite;
    const Color drop = rgb(0, 0, 0, dimmed ? 90 : 170);
    const Reading reading = dimmed ? Reading::dimmed : Reading::read;
    raised_caption(canvas, kBetFont, x + w / 2, y + h / 2 - 11, look.upper, face, drop, 2, reading);
    raised_caption(canvas, kBetFont, x + w / 2, y + h / 2 + 7, look.lower, face, drop, 2, reading);
}

}  // namespace

void add_bet_pictures(platform::PictureCatalog& catalog) {
    add_font(catalog, kBetFont);
    for (const BetLook& look : kBetLooks) {
        // The painter keeps a reference to its row, which stays valid because kBetLooks has static
        // storage; a local table would not outlive this function.
        add(catalog, look.picture, layout::kBetButtonWidth, layout::kBetButtonHeight, 2,
            [&look](Canvas& c, int frame) { paint_bet_button(c, look, frame); });
    }
}

}  // namespace payline
