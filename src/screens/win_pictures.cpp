// The winning-line show: a win box naming the hand and a halo round each cell, in the line's colour.

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "screens/paint.h"
#include "screens/picture_sets.h"
#include "shared/layout.h"
#include "shared/payline.h"

namespace payline {

using namespace paint;

namespace {
constexpr double kPi = std::numbers::pi;
constexpr Font kWinBoxFont{"fWinBoxLabel", 15};

constexpr std::array<const char*, 10> kCategoryText = {
    "",      "ROYAL FLUSH", "STRAIGHT FLUSH",  "FOUR OF A KIND", "FULL HOUSE",
    "FLUSH", "STRAIGHT",    "THREE OF A KIND", "TWO PAIR",       "JACKS OR BETTER",
};
constexpr int kHaloFrames = 6;

// A banner in the line's colour naming the hand; frame 0 is never shown and stays empty.
void paint_win_box(Canvas& canvas, Color line, int frame) {
    if (frame == 0) return;
    constexpr double w = layout::kWinBoxWidth, h = layout::kWinBoxHeight - 2;  // its shadow below
    const Color body = darker(line, 0.4);
    fill(canvas, rounded(1, 2, w - 2, h, 8), rgb(0, 0, 0, 130));
    fill(canvas, rounded(0, 0, w, h, 8), rgb(16, 16, 20, 240));
    fill(canvas, rounded(1, 1, w - 2, h - 2, 7), gradient(1, h - 1, {kWhite, rgb(200, 200, 206)}));
    fill(canvas, rounded(3, 3, w - 6, h - 6, 5),
         gradient(3, h - 3, {lighter(body, 0.15), body, darker(body, 0.35)}));
    fill(canvas, rounded(7, 4, w - 14, 6, 3),
         gradient(4, 10, {rgb(255, 255, 255, 60), rgb(255, 255, 255, 8)}));
    lettering_frame(canvas, 3, 3, w - 6, h - 6, 5);
    raised_caption(canvas, kWinBoxFont, w / 2, h / 2 - 2, kCategoryText[frame], kWhite, rgb(0, 0, 0, 190), 1);
}

// A glowing rim round a card cell, hollow in the middle: a neon tube along the edge whose glow
// swells inwards and brightens, then settles. It is painted as one-pixel rings, the straight runs
// as single rectangles and the rounded corners pixel by pixel.
void paint_halo(Canvas& canvas, Color line, int frame) {
    constexpr int w = layout::kCellWidth, h = layout::kCellHeight, r = 13;
    const double pulse = 0.5 - 0.5 * std::cos(2 * kPi * frame / kHaloFrames);
    const double thickness = 6 + 4 * pulse;
    const int rings = static_cast<int>(std::ceil(thickness));
    const Color tube = lighter(line, 0.5 + 0.3 * pulse);
    auto ring_colour = [&](int k) {
        if (k == 1 || k == 2) return tube;
        if (k > 3) return faded(lighter(line, 0.1), 1 - (k - 3) / (thickness - 3));
        return lighter(line, 0.1);
    };
    for (int k = 0; k < rings; ++k) {
        const Color c = ring_colour(k);
        canvas.fill_rect({r, k, w - 2 * r, 1}, c);
        canvas.fill_rect({r, h - 1 - k, w - 2 * r, 1}, c);
        canvas.fill_rect({k, r, 1, h - 2 * r}, c);
        canvas.fill_rect({w - 1 - k, r, 1, h - 2 * r}, c);
    }
    // In a corner a pixel's ring is how far it lies inside the arc; the outermost is smoothed.
    std::array<Color, r> row{};
    for (int corner = 0; corner < 4; ++corner) {
        const bool right = (corner & 1) != 0, bottom = (corner & 2) != 0;
        for (int j = 0; j < r; ++j) {
            for (int i = 0; i < r; ++i) {
                const double inset = r - std::hypot(r - (i + 0.5), r - (j + 0.5));
                const int k = static_cast<int>(std::floor(std::max(inset, 0.0)));
                row[i] = kClear;
                if (inset <= -0.5 || k >= rings) continue;
                const Color c = ring_colour(k);
                row[i] = inset < 0.5 ? faded(c, inset + 0.5) : c;
            }
            const int y = bottom ? h - 1 - j : j;
            for (int i0 = 0; i0 < r;) {
                int i1 = i0 + 1;
                while (i1 < r && row[i1] == row[i0]) ++i1;
                if (row[i0].a > 0) {
                    canvas.fill_rect({right ? w - i1 : i0, y, i1 - i0, 1}, row[i0]);
                }
                i0 = i1;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------

}  // namespace

void add_win_pictures(platform::PictureCatalog& catalog) {
    add_font(catalog, kWinBoxFont);
    for (int line = 1; line <= kLineCount; ++line) {
        const Color colour = payline(line).colour;
        add(
            catalog, std::string("s") + payline(line).box_kind, layout::kWinBoxWidth, layout::kWinBoxHeight,
            10, [colour](Canvas& c, int frame) { paint_win_box(c, colour, frame); }, layout::kWinBoxOriginX,
            layout::kWinBoxOriginY);
        add(catalog, std::string("s") + payline(line).halo_kind, layout::kCellWidth, layout::kCellHeight,
            kHaloFrames, [colour](Canvas& c, int frame) { paint_halo(c, colour, frame); });
    }
}

}  // namespace payline
