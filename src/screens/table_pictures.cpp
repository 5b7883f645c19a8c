// The table: its felt, the title plaque, the denomination badge, the grid panel and the meters.

#include <array>

#include "screens/paint.h"
#include "screens/picture_sets.h"
#include "shared/layout.h"

namespace payline {

using namespace paint;

namespace {
constexpr Font kMeterLabelFont{"fMeterLabel", 11};

struct Meter {
    layout::Box box;
    const char* label;
};

constexpr std::array<Meter, 6> kMeters = {{
    {layout::kCreditBox, "CREDIT"},
    {layout::kBetBox, "BET"},
    {layout::kLinesBox, "LINES"},
    {layout::kCoinsBox, "COINS/LINE"},
    {layout::kBonusBox, "BONUS"},
    {layout::kWinBox, "WIN"},
}};

// A gold-framed meter with its label strip on top; the figure is drawn over the dark part below.
void paint_meter(Canvas& canvas, const Meter& m) {
    const double x = m.box.x, y = m.box.y, w = m.box.w, h = m.box.h;
    fill(canvas, rounded(x, y, w, h, 8), gold_gradient(y, y + h));
    const double strip = layout::kMeterLabelY + kMeterLabelFont.size + 5 - y;
    fill(canvas, rounded(x + 2, y + 2, w - 4, h - 4, 6),
         ramp({{y + 2, rgb(70, 52, 22)},
               {y + strip, rgb(40, 30, 14)},
               {y + strip + 1, rgb(26, 26, 28)},
               {y + h - 2, rgb(4, 4, 6)}}));
    lettering_frame(canvas, x + 2, y + 2, w - 4, strip - 2, 6);
    canvas.text(kMeterLabelFont.name, static_cast<float>(x + w / 2), layout::kMeterLabelY, m.label,
                kGoldLight, Align::center);
}

// The badge the denomination label is drawn on: a gold chip with a deep red centre.
void paint_denomination_badge(Canvas& canvas) {
    const double cx = layout::kDenomLabelX, cy = layout::kDenomLabelY + 0.565 * kDenominationFont.size;
    constexpr double r = 38;
    fill(canvas, disc(cx + 1, cy + 3, r), kShadow);
    fill(canvas, disc(cx, cy, r), gold_gradient(cy - r, cy + r));
    paint_edge_inlays(canvas, cx, cy, r - 6, r, 8, 0.16, rgb(130, 18, 32));
    fill(canvas, disc(cx, cy, r - 7), kGoldDark);
    fill(canvas, disc(cx, cy, r - 8.5), gradient(cy - r, cy + r, {rgb(140, 24, 40), rgb(58, 6, 14)}));
    fill(canvas, ellipse(cx, cy - 15, 20, 8), rgb(255, 255, 255, 30));
}

void paint_grid_panel(Canvas& canvas) {
    using layout::kCellHeight;
    using layout::kCellWidth;
    const double left = layout::kColumnLeft[0], right = layout::kColumnLeft[4] + kCellWidth;
    const double top = layout::kGridTop - 6, bottom = layout::kGridBottom + 4;
    fill(canvas, rounded(left, top, right - left, bottom - top, 10),
         gradient(top, bottom, {rgb(5, 38, 22), rgb(2, 22, 13)}));
    fill(canvas, ring(left, top, right - left, bottom - top, 10, 2),
         gradient(top, bottom, {kGold, kGoldDark}));

    // A fine gold rule down the middle of each gap between the reels.
    for (int col = 0; col + 1 < 5; ++col) {
        const double mid = (layout::kColumnLeft[col] + kCellWidth + layout::kColumnLeft[col + 1]) / 2.0;
        fill(canvas, rounded(mid - 1, top + 10, 2, bottom - top - 20, 1), faded(kGold, 0.3));
    }
    // Sunken wells under the card cells, shaded at the top where the rim overhangs.
    for (int row : layout::kRowTop) {
        for (int col : layout::kColumnLeft) {
            const double x = col + 3, y = row + 3, w = kCellWidth - 6, h = kCellHeight - 6;
            fill(canvas, rounded(x, y, w, h, 10), rgb(0, 10, 5, 150));
            fill(canvas, intersected(rounded(x, y, w, h, 10), rounded(x, y, w, 12, 0)),
                 gradient(y, y + 12, {rgb(0, 0, 0, 120), rgb(0, 0, 0, 0)}));
            fill(canvas, ring(x, y, w, h, 10, 1), rgb(120, 200, 150, 28));
        }
    }
}

void paint_table_background(Canvas& canvas) {
    paint_felt(canvas, rgb(16, 96, 54), rgb(10, 72, 40), rgb(6, 46, 26));

    // The title plaque, the denomination badge and the bar the hold prompt appears in.
    paint_plaque(canvas, 220, 4, 520, 40, 14, rgb(124, 18, 34), rgb(54, 4, 12));
    paint_denomination_badge(canvas);
    fill(canvas, rounded(16, 84, 928, 36, 12), rgb(0, 0, 0, 80));
    fill(canvas, ring(16, 84, 928, 36, 12, 1), faded(kGold, 0.35));

    paint_grid_panel(canvas);

    // The console along the bottom that carries the meters and the buttons.
    constexpr double deck_top = layout::kGridBottom + 5;
    fill(canvas, rounded(0, deck_top, kScreenW, kScreenH - deck_top, 0),
         gradient(deck_top, kScreenH, {rgb(34, 30, 24), rgb(16, 14, 12), rgb(6, 6, 6)}));
    fill(canvas, rounded(0, deck_top, kScreenW, 1.5, 0), kGold);
    for (const Meter& m : kMeters) paint_meter(canvas, m);
}

}  // namespace

void add_table_pictures(platform::PictureCatalog& catalog) {
    add_font(catalog, kMeterLabelFont);
    add(catalog, "sTableBackground", kScreenW, kScreenH, 1,
        [](Canvas& c, int) { paint_table_background(c); });
}

}  // namespace payline
