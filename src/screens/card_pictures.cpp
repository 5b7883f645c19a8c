// The cards: the back, shown in an empty cell and on the reels, and the 52 faces.

#include <array>

#include "screens/paint.h"
#include "screens/picture_sets.h"
#include "screens/pictures.h"
#include "shared/card_code.h"
#include "shared/layout.h"

namespace payline {

using namespace paint;

namespace {
constexpr Font kRankFont{"fCardRank", 60};
constexpr Font kRankTenFont{"fCardRankTen", 52};

constexpr double kCardX = 2, kCardY = 2;
constexpr double kCardW = layout::kCellWidth - 4, kCardH = layout::kCellHeight - 4, kCardR = 10;

// The card's paper: a soft shadow, a grey edge and the face colour.
void paint_card_blank(Canvas& canvas, const ColourAt& paper) {
    fill(canvas,
         minus(rounded(kCardX, kCardY + 1.5, kCardW, kCardH, kCardR),
               rounded(kCardX, kCardY, kCardW, kCardH, kCardR)),
         rgb(0, 0, 0, 70));
    fill(canvas, ring(kCardX, kCardY, kCardW, kCardH, kCardR, 1), rgb(118, 118, 118));
    fill(canvas, rounded(kCardX + 1, kCardY + 1, kCardW - 2, kCardH - 2, kCardR - 1), paper);
}

// The back: a red lattice inside a white border with a gold spade medallion.
void paint_card_back(Canvas& canvas) {
    paint_card_blank(canvas, [](double) { return kWhite; });
    constexpr double x = kCardX + 6, y = kCardY + 6, w = kCardW - 12, h = kCardH - 12;
    fill(canvas, rounded(x, y, w, h, 6), gradient(y, y + h, {rgb(176, 28, 40), rgb(112, 10, 22)}));
    constexpr double step = 12, half = 5;
    for (int row = 0; y + 7 + row * step / 2 + half <= y + h - 2; ++row) {
        const double dy = y + 7 + row * step / 2;
        for (double dx = x + 8 + (row % 2 == 1 ? step / 2 : 0); dx + half <= x + w - 2; dx += step) {
            fill(canvas, convex({{dx, dy - half}, {dx + half, dy}, {dx, dy + half}, {dx - half, dy}}),
                 rgb(224, 84, 92, 110));
        }
    }
    fill(canvas, ring(x + 3, y + 3, w - 6, h - 6, 4, 1), faded(kGoldLight, 0.8));
    const double cx = kCardX + kCardW / 2, cy = kCardY + kCardH / 2;
    fill(canvas, disc(cx, cy + 1.5, 24), rgb(0, 0, 0, 90));
    fill(canvas, disc(cx, cy, 24), gold_gradient(cy - 24, cy + 24));
    fill(canvas, disc(cx, cy, 20.5), gradient(cy - 20, cy + 20, {rgb(150, 20, 34), rgb(80, 6, 16)}));
    fill(canvas, suit_symbol(kSpades, cx, cy, 26), gold_gradient(cy - 13, cy + 13));
}

constexpr std::array<const char*, 14> kRankText = {"",  "2", "3",  "4", "5", "6", "7",
                                                   "8", "9", "10", "J", "Q", "K", "A"};

// A face: the rank large on the left, the suit large on the right and small pips in two corners.
// Court cards sit on warmer paper inside a gold line.
void paint_card_face(Canvas& canvas, CardCode code) {
    const int rank = rank_of(code), suit = suit_of(code);
    const Color ink = suit == kHearts || suit == kDiamonds ? kSuitRed : kSuitBlack;
    const bool court = rank >= kRankJack && rank <= kRankKing;
    constexpr double top = kCardY + 1, bottom = kCardY + kCardH - 1;
    paint_card_blank(canvas, court ? gradient(top, bottom, {rgb(255, 249, 228), rgb(242, 226, 182)})
                                   : gradient(top, bottom, {rgb(255, 255, 255), rgb(236, 233, 224)}));
    if (court) {
        fill(canvas, ring(kCardX + 6, kCardY + 6, kCardW - 12, kCardH - 12, 6, 1.5), kGold);
        lettering_frame(canvas, kCardX + 7.5, kCardY + 7.5, kCardW - 15, kCardH - 15, 4.5);
    } else {
        lettering_frame(canvas, kCardX + 1, kCardY + 1, kCardW - 2, kCardH - 2, kCardR - 1);
    }

    const double mid_y = kCardY + kCardH / 2;
    if (rank == kRankJack - 1) {
        // The two digits set closer than the font spaces them, so "10" stands as large as the rest.
        caption(canvas, kRankTenFont, 26, mid_y, "1", ink);
        caption(canvas, kRankTenFont, 56, mid_y, "0", ink);
    } else {
        caption(canvas, kRankFont, 44, mid_y, kRankText[rank], ink);
    }
    fill(canvas, suit_symbol(suit, 104, mid_y, 56), ink);
    fill(canvas, suit_symbol(suit, kCardX + 15, kCardY + 15, 13), ink);
    fill(canvas, suit_symbol(suit, kCardX + kCardW - 15, kCardY + kCardH - 14, 13), ink);
}

}  // namespace

void add_card_pictures(platform::PictureCatalog& catalog) {
    add_font(catalog, kRankFont);
    add_font(catalog, kRankTenFont);
    add(catalog, kCardPicture, layout::kCellWidth, layout::kCellHeight, 53, [](Canvas& c, int frame) {
        if (frame == 0) {
            paint_card_back(c);
        } else {
            paint_card_face(c, frame);
        }
    });
}

}  // namespace payline
