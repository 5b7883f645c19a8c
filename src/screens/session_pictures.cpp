// The session summary before an advert: the cover with its plaque, the Continue button and the
// waiting picture.

#include <cmath>
#include <numbers>

#include "screens/paint.h"
#include "screens/picture_sets.h"
#include "shared/layout.h"

namespace payline {

using namespace paint;

namespace {
constexpr double kPi = std::numbers::pi;
constexpr Font kContinueFont{"fContinue", 24};
constexpr int kSpinnerFrames = 12;

// The table shows dimly through the cover; the figures are drawn on the plaque in its middle.
void paint_cover(Canvas& canvas) {
    canvas.fill_rect({0, 0, kScreenW, kScreenH}, rgb(0, 0, 0, 170));
    const layout::Box& p = layout::kSessionPlaque;
    paint_plaque(canvas, p.x, p.y, p.w, p.h, 22, rgb(20, 44, 30), rgb(4, 16, 10));
    // Gold rules under the heading and under the figures.
    for (double y : {layout::kSessionHeadingY + 32.0, layout::kSessionPercentY + 40.0})
        fill(canvas, rounded(p.x + 70, y, p.w - 140, 1.5, 0.75), faded(kGold, 0.8));
}

void paint_continue(Canvas& canvas) {
    const layout::Box& b = layout::kContinueButton;
    paint_glossy(canvas, 2, 2, b.w - 4, b.h - 8, 18, rgb(14, 116, 44), 4);
    raised_caption(canvas, kContinueFont, b.w / 2.0, (b.h - 6) / 2.0, "CONTINUE", kWhite, rgb(0, 0, 0, 160));
}

// A ring of lamps with one bright lamp running round it and a fading trail behind.
void paint_spinner(Canvas& canvas, int frame) {
    const double c = layout::kSpinnerSize / 2.0;
    fill(canvas, disc(c, c, c - 2), rgb(0, 0, 0, 120));
    fill(canvas, annulus(c, c, c - 4, c - 7), faded(kGold, 0.6));
    for (int i = 0; i < kSpinnerFrames; ++i) {
        const double a = 2 * kPi * i / kSpinnerFrames - kPi / 2;
        const int behind = (frame - i + kSpinnerFrames) % kSpinnerFrames;
        const double level = behind < 5 ? 1.0 - behind * 0.2 : 0.0;
        const double x = c + std::cos(a) * (c - 20), y = c + std::sin(a) * (c - 20);
        if (level > 0.5) fill(canvas, disc(x, y, 9), rgb(255, 230, 140, 60 * level));
        fill(canvas, disc(x, y, 5.5), mix(rgb(90, 70, 30), rgb(255, 246, 200), level));
    }
}

}  // namespace

void add_session_pictures(platform::PictureCatalog& catalog) {
    add_font(catalog, kContinueFont);
    add(catalog, "sAdTransparent", kScreenW, kScreenH, 1, [](Canvas& c, int) { paint_cover(c); });
    add(catalog, "sAdContinue", layout::kContinueButton.w, layout::kContinueButton.h, 1,
        [](Canvas& c, int) { paint_continue(c); });
    const int half = layout::kSpinnerSize / 2;
    add(catalog, "sAdSpinner", layout::kSpinnerSize, layout::kSpinnerSize, kSpinnerFrames, paint_spinner,
        half, half);
}

}  // namespace payline
