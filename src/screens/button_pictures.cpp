// The table's buttons: the Deal/Draw button.

#include <array>
#include <cmath>
#include <numbers>

#include "screens/paint.h"
#include "screens/picture_sets.h"
#include "shared/layout.h"

namespace payline {

using namespace paint;

namespace {
constexpr double kPi = std::numbers::pi;
constexpr Font kDealFont{"fDealLabel", 30};

// Between rounds the button breathes slowly and a shine passes over it; frame 1, its standing look
// during a round, is the calm one. In the hold phase its rim lights chase round it.
struct DealLook {
    const char* picture;
    const char* word;
    Color body;
    bool chase;
};

constexpr std::array<DealLook, 2> kDealLooks = {{
    {"sDealSpin", "DEAL", rgb(196, 18, 36), false},
    {"sDrawSpin", "DRAW", rgb(14, 116, 44), true},
}};
constexpr int kDealFrames = 8;

void paint_deal_button(Canvas& canvas, const DealLook& look, int frame) {
    constexpr double x = 5, y = 4, w = layout::kDealSpinWidth - 10, h = layout::kDealSpinHeight - 12, r = 16;
    const double phase = 2 * kPi * frame / kDealFrames;
    const double glow =
        look.chase ? 0.6 + 0.4 * std::cos(2 * phase) : 0.5 - 0.5 * std::cos(phase - 2 * kPi / kDealFrames);

    for (int i = 0; i < 4; ++i) {
        fill(canvas, rounded(x - 4 + i, y - 4 + i, w + 8 - 2 * i, h + 8 - 2 * i, r + 4 - i),
             faded(lighter(look.body, 0.4), 0.16 * glow));
    }
    paint_glossy(canvas, x, y, w, h, r, look.body, 5);

    // The shine, a slanted band of light, crosses the body on neither frame 0 nor frame 1: those are
    // the looks the button may stand still on.
    const double shine = look.chase ? (frame - 1.5) / 6.0 : (frame - 3) / 3.0;
    if (shine > 0 && shine < 1) {
        const double sx = x + 8 + shine * (w - 16);
        fill(canvas,
             intersected(rounded(x + 5, y + 5, w - 10, h - 10, r - 5),
                         convex({{sx - 4, y}, {sx + 14, y}, {sx + 4, y + h}, {sx - 14, y + h}})),
             rgb(255, 255, 255, 70));
    }

    // Bulbs round the rim.
    const auto bulbs = along_outline(x + 2.5, y + 2.5, w - 5, h - 5, r - 2.5, 24);
    for (std::size_t i = 0; i < bulbs.size(); ++i) {
        const bool bright = look.chase ? (static_cast<int>(i) + kDealFrames - frame) % 4 == 0 : glow > 0.6;
        const double level = bright ? 1.0 : (look.chase ? 0.25 : 0.25 + 0.4 * glow);
        if (bright) fill(canvas, disc(bulbs[i].x, bulbs[i].y, 3.5), rgb(255, 250, 200, 90));
        fill(canvas, disc(bulbs[i].x, bulbs[i].y, 1.8), mix(rgb(150, 110, 40), rgb(255, 255, 230), level));
    }
    raised_caption(canvas, kDealFont, x + w / 2, y + h / 2, look.word, kWhite, rgb(0, 0, 0, 160));
}

}  // namespace

void add_button_pictures(platform::PictureCatalog& catalog) {
    add_font(catalog, kDealFont);
    for (const DealLook& look : kDealLooks) {
        add(catalog, look.picture, layout::kDealSpinWidth, layout::kDealSpinHeight, kDealFrames,
            [&look](Canvas& c, int frame) { paint_deal_button(c, look, frame); });
    }
}

}  // namespace payline
