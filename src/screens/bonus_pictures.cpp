// The bonus pictures: the covers over the middle row, the scroller and the last game's multiplier,
// the arrows of a running bonus, and the marks of the bonus bet.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "screens/paint.h"
#include "screens/picture_sets.h"
#include "shared/layout.h"

namespace payline {

using namespace paint;

namespace {
constexpr double kPi = std::numbers::pi;

constexpr Font kCoverNumberFont{"fBonusCoverNumber", 50};
constexpr Font kCoverRollFont{"fBonusCoverRoll", 34};
constexpr Font kCoverLabelFont{"fBonusCoverLabel", 13};
constexpr Font kScrollerFont{"fBonusScroller", 24};
constexpr Font kScrollerRollFont{"fBonusScrollerRoll", 18};
constexpr Font kScrollerLabelFont{"fBonusScrollerLabel", 15};
constexpr Font kLastPaidFont{"fBonusLastPaid", 18};
constexpr Font kLabelFont{"fBonusLabel", 11};
constexpr Font kMarkFont{"fBonusMark", 12};
constexpr Font kHintFont{"fBonusHint", 15};

// The bonus's own colours: royal purple under gold.
constexpr Color kPurpleLight = rgb(120, 48, 178);
constexpr Color kPurple = rgb(74, 20, 120);
constexpr Color kPurpleDark = rgb(30, 6, 56);
constexpr Color kWindow = rgb(10, 2, 20);
constexpr Color kLit = rgb(255, 246, 190);

// Frames 0 to 10 of the multiplier pictures: frame k shows "kX" for each multiplier k; the frames
// between show the roll from one multiplier to the next, so a running picture reads as a reel.
constexpr int kMultiplierFrames = 11;
constexpr std::array<int, 6> kMultipliers = {2, 3, 4, 5, 8, 10};

std::string multiplier_text(int k) { return std::to_string(k) + "X"; }

// How a multiplier picture letters its figures: settled, and smaller and dimmer while rolling.
struct Roll {
    Font settled, rolling;
    Pt pitch;  // from one figure to the next while rolling
};

// Letters the multiplier of `frame` centred on (cx, cy), or the two it rolls between, the one
// leaving by the pitch against its direction and the next coming in along it; the caller masks
// what spills out of its window, and keeps the pitch short enough to stay inside the picture.
void paint_rolled(Canvas& canvas, const Roll& roll, double cx, double cy, int frame, Color face, Color drop) {
    if (std::find(kMultipliers.begin(), kMultipliers.end(), frame) != kMultipliers.end()) {
        raised_caption(canvas, roll.settled, cx, cy, multiplier_text(frame), face, drop);
        return;
    }
    const Pt pitch = roll.pitch;
    const Color blur = faded(face, 0.7);
    // The neighbours on the cycle 2, 3, 4, 5, 8, 10, 2, ... with frames 0 and 1 after 10.
    int from = kMultipliers.back() - kMultiplierFrames, to = kMultipliers.front();
    for (int k : kMultipliers) {
        if (k < frame) from = k;
        if (k > frame) {
            to = k;
            break;
        }
    }
    const double t = static_cast<double>(frame - from) / (to - from);
    const int leaving = from < 0 ? from + kMultiplierFrames : from;
    raised_caption(canvas, roll.rolling, cx - t * pitch.x, cy - t * pitch.y, multiplier_text(leaving), blur,
                   drop, 2, Reading::rolling);
    raised_caption(canvas, roll.rolling, cx + (1 - t) * pitch.x, cy + (1 - t) * pitch.y, multiplier_text(to),
                   blur, drop, 2, Reading::rolling);
}

// A chevron pointing right (dir 1) or left (dir -1) with its tip at (tip_x, cy).
Shape chevron(double tip_x, double cy, double half_height, double depth, double thickness, int dir) {
    const double back = tip_x - dir * depth;
    return united({
        convex({{back, cy - half_height},
                {back + dir * thickness, cy - half_height},
                {tip_x + dir * thickness, cy},
                {tip_x, cy}}),
        convex({{tip_x, cy},
                {tip_x + dir * thickness, cy},
                {back + dir * thickness, cy + half_height},
                {back, cy + half_height}}),
    });
}

// ---- Covers ----

constexpr double kCoverW = layout::kCellWidth, kCoverH = layout::kCellHeight, kCoverR = 12;

// The cover's card: opaque over the whole cell so nothing of the card beneath shows, a gold rim
// and a purple body with a gleam across its top.
void paint_cover_body(Canvas& canvas, const Shape& body) {
    fill(canvas, body, gradient(0, kCoverH, {kPurpleLight, kPurple, kPurpleDark}));
    fill(canvas, ring(0, 0, kCoverW, kCoverH, kCoverR, 4), gold_gradient(0, kCoverH));
    fill(canvas, ring(7, 7, kCoverW - 14, kCoverH - 14, kCoverR - 5, 1), faded(kGold, 0.6));
    lettering_frame(canvas, 8, 8, kCoverW - 16, kCoverH - 16, kCoverR - 6);
}

// Two chevrons pointing to the middle of the row, and the bonus's name under them.
void paint_side_cover(Canvas& canvas, int dir) {
    paint_cover_body(canvas, rounded(0, 0, kCoverW, kCoverH, kCoverR));
    fill(canvas, ellipse(kCoverW / 2, 22, 56, 12), rgb(255, 255, 255, 26));
    const double cy = 48;
    for (int i = 0; i < 2; ++i) {
        const double tip = kCoverW / 2 + dir * (14 + 26 * i) - dir * 6;
        fill(canvas, chevron(tip, cy + 2, 22, 22, 10, dir), rgb(0, 0, 0, 110));
        fill(canvas, chevron(tip, cy, 22, 22, 10, dir), gold_gradient(cy - 22, cy + 22));
    }
    raised_caption(canvas, kCoverLabelFont, kCoverW / 2, 88, "SUPER X", kGoldLight, rgb(0, 0, 0, 170));
}

// The middle cover: a dark window in which the multiplier rolls until it is drawn.
void paint_centre_cover(Canvas& canvas, int frame) {
    constexpr double wx = 12, wy = 27, ww = kCoverW - 24, wh = 58, wr = 8;
    fill(canvas, rounded(wx, wy, ww, wh, wr), gradient(wy, wy + wh, {kWindow, rgb(40, 12, 64), kWindow}));
    lettering_frame(canvas, wx, wy, ww, wh, wr);
    constexpr Roll kRoll{kCoverNumberFont, kCoverRollFont, {0, 54}};
    paint_rolled(canvas, kRoll, kCoverW / 2, wy + wh / 2, frame, kLit, kGoldDark);
    // The body goes on last, round the window, so the rolling figures never spill out of it.
    paint_cover_body(canvas, minus(rounded(0, 0, kCoverW, kCoverH, kCoverR), rounded(wx, wy, ww, wh, wr)));
    fill(canvas, ring(wx - 2, wy - 2, ww + 4, wh + 4, wr + 2, 2), gold_gradient(wy, wy + wh));
    fill(canvas, rounded(wx + 4, wy + 2, ww - 8, 10, 5), rgb(255, 255, 255, 22));
    raised_caption(canvas, kCoverLabelFont, kCoverW / 2, 15, "MULTIPLIER", kGoldLight, rgb(0, 0, 0, 170), 1);
    raised_caption(canvas, kCoverLabelFont, kCoverW / 2, 96, "SUPER X", kGoldLight, rgb(0, 0, 0, 170), 1);
}

// ---- The scroller and the last game's multiplier ----

// A gold-framed panel whose right part is a window the multipliers scroll through, right to left.
void paint_top_scroller(Canvas& canvas, int frame) {
    const auto& box = layout::kTopScrollerBox;
    const double w = box.w, h = box.h;
    constexpr double wx = 104, wy = 4, wr = 5;
    const double ww = w - wx - 4, wh = h - 8;
    fill(canvas, rounded(wx, wy, ww, wh, wr), gradient(wy, wy + wh, {kWindow, rgb(48, 14, 74), kWindow}));
    constexpr Roll kRoll{kScrollerFont, kScrollerRollFont, {56, 0}};
    paint_rolled(canvas, kRoll, wx + ww / 2, wy + wh / 2, frame, kLit, kGoldDark);
    fill(canvas, minus(rounded(0, 0, w, h, 9), rounded(wx, wy, ww, wh, wr)), gold_gradient(0, h));
    fill(canvas, rounded(4, 4, wx - 8, h - 8, 6), gradient(4, h - 4, {kPurpleLight, kPurple, kPurpleDark}));
    lettering_frame(canvas, 4, 4, wx - 8, h - 8, 6);
    lettering_frame(canvas, wx, wy, ww, wh, wr);
    raised_caption(canvas, kScrollerLabelFont, (wx) / 2, h / 2, "SUPER X", kGoldLight, rgb(0, 0, 0, 180), 1);
    fill(canvas, rounded(wx + 3, wy + 1, ww - 6, 7, 3.5), rgb(255, 255, 255, 24));
}

// "LAST GAME PAID" beside the multiplier of the round before: frame k shows "kX" (only the six
// multipliers are ever shown).
void paint_last_game_paid(Canvas& canvas, int frame) {
    const auto& box = layout::kLastGamePaidBox;
    const double w = box.w, h = box.h;
    paint_badge(canvas, 0, 0, w, h - 3, 8, kPurple, kPurpleDark);
    caption(canvas, kLabelFont, 41, 10.5, "LAST GAME", kGoldLight);
    caption(canvas, kLabelFont, 41, 22, "PAID", kGoldLight);
    fill(canvas, rounded(80, 6, 1, h - 15, 0.5), faded(kGold, 0.6));
    raised_caption(canvas, kLastPaidFont, 104, (h - 3) / 2 - 1, multiplier_text(frame), kLit, kGoldDark, 1);
}

// ---- The running bonus's arrows ----

// Chevrons on both sides of the scroller, pointing at it; one in every four is lit and the light
// runs inwards, one step a frame.
constexpr int kArrowFrames = 4;

void paint_arrows(Canvas& canvas, int frame) {
    const auto& box = layout::kBonusArrowsBox;
    const double h = box.h, cy = h / 2;
    const double hollow_left = layout::kTopScrollerBox.x - box.x;  // where the scroller begins
    const double hollow_right = hollow_left + layout::kTopScrollerBox.w;
    constexpr int kCount = 7;
    constexpr double kPitch = 20;
    for (int side = 0; side < 2; ++side) {
        const int dir = side == 0 ? 1 : -1;
        for (int i = 0; i < kCount; ++i) {
            // i counts outwards from the scroller; the lit one moves one step inwards per frame.
            const double tip = side == 0 ? hollow_left - 10 - kPitch * i : hollow_right + 10 + kPitch * i;
            const bool lit = (i + frame) % kArrowFrames == 0;
            const double fade = 1 - 0.09 * i;
            const Color c = lit ? kLit : faded(kGold, 0.45 * fade);
            if (lit) fill(canvas, chevron(tip, cy, 13, 11, 6, dir), rgb(0, 0, 0, 120));
            fill(canvas, chevron(tip, cy - (lit ? 1 : 0), 12, 10, 5, dir), c);
        }
    }
}

// ---- The bonus bet's marks ----

// The hint to place the bonus bet, blinking between a bright and a deeper red; its lettering reads
// in both.
void paint_place_bet(Canvas& canvas, int frame) {
    const auto& box = layout::kBonusBetMarkBox;
    const double w = box.w, h = box.h;
    const bool lit = frame == 0;
    paint_badge(canvas, 0, 0, w, h - 3, 8, lit ? rgb(176, 24, 44) : rgb(96, 12, 28),
                lit ? rgb(104, 8, 24) : rgb(48, 4, 14));
    caption(canvas, kLabelFont, w / 2, 10.5, "PLACE BONUS BET", lit ? kLit : kWhite);
    caption(canvas, kLabelFont, w / 2, 22, "WIN UP TO 10X", kGoldLight);
}

// The bonus bet at work: coins running along under its name, one coin's pitch per cycle.
constexpr int kMoneyFrames = 8;

void paint_money_move(Canvas& canvas, int frame) {
    const auto& box = layout::kBonusBetMarkBox;
    const double w = box.w, h = box.h;
    paint_badge(canvas, 0, 0, w, h - 3, 8, rgb(20, 110, 52), rgb(6, 58, 26));
    caption(canvas, kMarkFont, w / 2, 10, "BONUS BET ON", kLit);
    constexpr double kPitch = 18, kR = 4.5, cy = 24;
    const double shift = kPitch * frame / kMoneyFrames;
    const Shape lane = rounded(8, cy - kR - 1, w - 16, 2 * kR + 2, kR + 1);
    fill(canvas, lane, rgb(0, 0, 0, 90));
    for (double x = 8 + kR - kPitch + shift; x < w - 8; x += kPitch) {
        fill(canvas, intersected(lane, disc(x, cy, kR)), gold_gradient(cy - kR, cy + kR));
        fill(canvas, intersected(lane, disc(x, cy, kR - 1.8)), kGold);
        fill(canvas, intersected(lane, disc(x - 1.2, cy - 1.2, 1.4)), rgb(255, 255, 255, 150));
    }
}

// The plus between the coins per line and the bonus meter.
void paint_plus(Canvas& canvas) {
    const auto& box = layout::kPlusSymbolBox;
    const double cx = box.w / 2.0, cy = box.h / 2.0;
    fill(canvas, disc(cx, cy, 8), rgb(80, 255, 130, 60));
    const Shape plus = united({rounded(cx - 6.5, cy - 2, 13, 4, 2), rounded(cx - 2, cy - 6.5, 4, 13, 2)});
    fill(canvas, plus, gradient(cy - 6.5, cy + 6.5, {rgb(200, 255, 210), rgb(60, 210, 100)}));
}

// The hint, between rounds of one line without the bonus bet, that a bigger bet plays the bonus.
void paint_place_large(Canvas& canvas) {
    const auto& box = layout::kPlaceLargeBox;
    const double w = box.w, h = box.h;
    fill(canvas, rounded(40, 4, w - 80, h - 8, (h - 8) / 2), rgb(0, 0, 0, 120));
    fill(canvas, ring(40, 4, w - 80, h - 8, (h - 8) / 2, 1), faded(kGold, 0.7));
    lettering_frame(canvas, 41, 5, w - 82, h - 10, (h - 10) / 2);
    for (int dir : {1, -1}) {
        const double tip = dir > 0 ? 30 : w - 30;
        fill(canvas, chevron(tip, h / 2, 8, 7, 4, dir), faded(kGold, 0.8));
    }
    raised_caption(canvas, kHintFont, w / 2, h / 2, "PLAY MORE LINES  \u2022  BONUS BET PAYS UP TO 10X",
                   kGoldLight, rgb(0, 0, 0, 200), 1);
}

}  // namespace

void add_bonus_pictures(platform::PictureCatalog& catalog) {
    for (const Font& f :
         {kCoverNumberFont, kCoverRollFont, kCoverLabelFont, kScrollerFont, kScrollerRollFont,
          kScrollerLabelFont, kLastPaidFont, kMarkFont, kLabelFont, kHintFont})
        add_font(catalog, f);
    namespace L = layout;
    add(catalog, "sBlocker_Left", L::kCellWidth, L::kCellHeight, 1,
        [](Canvas& c, int) { paint_side_cover(c, 1); });
    add(catalog, "sBlocker_Right", L::kCellWidth, L::kCellHeight, 1,
        [](Canvas& c, int) { paint_side_cover(c, -1); });
    add(catalog, "sBlocker_Center", L::kCellWidth, L::kCellHeight, kMultiplierFrames, paint_centre_cover);
    add(catalog, "sTopScroller", L::kTopScrollerBox.w, L::kTopScrollerBox.h, kMultiplierFrames,
        paint_top_scroller);
    add(catalog, "sLastGamePaid", L::kLastGamePaidBox.w, L::kLastGamePaidBox.h, kMultiplierFrames,
        paint_last_game_paid);
    add(catalog, "sArrows_Left", L::kBonusArrowsBox.w, L::kBonusArrowsBox.h, kArrowFrames, paint_arrows);
    add(catalog, "sPlaceBet_Blink", L::kBonusBetMarkBox.w, L::kBonusBetMarkBox.h, 2, paint_place_bet);
    add(catalog, "sMoneyMove", L::kBonusBetMarkBox.w, L::kBonusBetMarkBox.h, kMoneyFrames, paint_money_move);
    add(catalog, "sPlusSymbol", L::kPlusSymbolBox.w, L::kPlusSymbolBox.h, 1,
        [](Canvas& c, int) { paint_plus(c); });
    add(catalog, "sPlaceLarge", L::kPlaceLargeBox.w, L::kPlaceLargeBox.h, 1,
        [](Canvas& c, int) { paint_place_large(c); });
}

}  // namespace payline
