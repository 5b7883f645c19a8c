// The table's own buttons: back to the menu, the sound switch, the turbo switch and the paytable.

#include <cmath>

#include "screens/paint.h"
#include "screens/picture_sets.h"
#include "shared/layout.h"

namespace payline {

using namespace paint;

namespace {
constexpr Font kLabelFont{"fTableButtonLabel", 11};
constexpr Font kWordFont{"fTableButtonWord", 17};
constexpr Font kLampFont{"fTableButtonLamp", 11};

constexpr Color kIconWhite = rgb(255, 252, 240);
constexpr Color kDrop = rgb(0, 0, 0, 150);

// A bar of thickness `t` from a to b.
Shape bar(Pt a, Pt b, double t) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const double nx = -(b.y - a.y) / len * t / 2, ny = (b.x - a.x) / len * t / 2;
    return convex({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
}

void paint_button_body(Canvas& canvas, const layout::Box& box, Color body) {
    paint_glossy(canvas, 2, 2, box.w - 4, box.h - 8, 14, body, 3);
}

// Where the label under an icon is centred, clear of the glint along the body's foot.
double label_y(const layout::Box& box) { return box.h - 26; }

// A house over the word MENU.
void paint_home(Canvas& canvas) {
    const layout::Box& box = layout::kHomeMenuButton;
    paint_button_body(canvas, box, rgb(150, 20, 36));
    const double cx = box.w / 2.0;
    auto house = [cx](double top) {
        const Shape outline = united({convex({{cx, top}, {cx + 19, top + 15}, {cx - 19, top + 15}}),
                                      rounded(cx - 13, top + 14, 26, 16, 1)});
        return minus(outline, rounded(cx - 4, top + 20, 8, 10, 1));
    };
    fill(canvas, house(11.5), kDrop);
    fill(canvas, house(10), kIconWhite);
    raised_caption(canvas, kLabelFont, cx, label_y(box), "MENU", kIconWhite, kDrop, 1);
}

// A speaker with sound waves, or silenced with a cross; the body greys when the sound is off.
void paint_sound(Canvas& canvas, int frame) {
    const layout::Box& box = layout::kSoundButton;
    const bool on = frame == 0;
    paint_button_body(canvas, box, on ? rgb(24, 92, 170) : rgb(74, 74, 82));
    const double cx = box.w / 2.0 - 10, cy = 25;
    const Shape speaker =
        united({rounded(cx - 12, cy - 6, 9, 12, 1),
                convex({{cx - 4, cy - 6}, {cx + 6, cy - 14}, {cx + 6, cy + 14}, {cx - 4, cy + 6}})});
    fill(canvas, speaker, on ? kIconWhite : rgb(200, 200, 206));
    if (on) {
        const Shape wedge = convex({{cx + 8, cy}, {cx + 40, cy - 26}, {cx + 40, cy + 26}});
        for (double r : {13.0, 21.0})
            fill(canvas, intersected(annulus(cx + 6, cy, r + 2.5, r - 0.5), wedge), kIconWhite);
    } else {
        const Color red = rgb(255, 96, 90);
        fill(canvas, bar({cx + 13, cy - 8}, {cx + 29, cy + 8}, 4), red);
        fill(canvas, bar({cx + 13, cy + 8}, {cx + 29, cy - 8}, 4), red);
    }
    raised_caption(canvas, kLabelFont, box.w / 2.0, label_y(box), on ? "SOUND ON" : "SOUND OFF", kIconWhite,
                   kDrop, 1);
}

// A switch, never refused-looking: off, a steel-blue body with the bolt and the lamp unlit; on, an
// amber body with the bolt and the lamp lit and a glow round it.
void paint_turbo(Canvas& canvas, int frame) {
    const layout::Box& box = layout::kTurboButton;
    const bool on = frame == 1;
    const double w = box.w, h = box.h;
    if (on)
        for (int i = 0; i < 4; ++i)
            fill(canvas, rounded(i, i, w - 2 * i, h - 6 - 2 * i, 16 - i), rgb(255, 190, 60, 40));
    paint_button_body(canvas, box, on ? rgb(140, 56, 0) : rgb(34, 62, 104));
    const double bx = 22, by = 30;
    const Shape bolt =
        united({convex({{bx + 4, by - 16}, {bx + 12, by - 16}, {bx + 6, by - 1}, {bx - 4, by - 1}}),
                convex({{bx - 2, by - 3}, {bx + 11, by - 3}, {bx + 1, by + 17}})});
    fill(canvas, bolt, on ? rgb(255, 250, 190) : rgb(120, 146, 184));
    raised_caption(canvas, kLabelFont, 68, 21, "TURBO", kWhite, kDrop, 1);
    // The lamp beneath the word says which way the switch stands.
    const double lx = 68, ly = 41;
    fill(canvas, rounded(lx - 24, ly - 10, 48, 20, 10), rgb(0, 0, 0, 150));
    fill(canvas, rounded(lx - 22, ly - 8, 44, 16, 8), on ? rgb(120, 236, 120) : rgb(18, 22, 30));
    lettering_frame(canvas, lx - 22, ly - 8, 44, 16, 8);
    caption(canvas, kLampFont, lx, ly, on ? "ON" : "OFF", on ? rgb(8, 40, 12) : rgb(206, 214, 228));
}

// A glossy PAY TABLE button; frame 1, during a round, is the same button dimmed.
void paint_paytable(Canvas& canvas, int frame) {
    const layout::Box& box = layout::kPaytableButton;
    const bool dim = frame == 1;
    paint_button_body(canvas, box, dim ? rgb(60, 50, 76) : rgb(92, 40, 160));
    const Color face = dim ? rgb(150, 142, 160) : kGoldLight;
    const Reading reading = dim ? Reading::dimmed : Reading::read;
    raised_caption(canvas, kWordFont, box.w / 2.0, 21, "PAY", face, kDrop, 1, reading);
    raised_caption(canvas, kWordFont, box.w / 2.0, 40, "TABLE", face, kDrop, 1, reading);
    if (dim) fill(canvas, rounded(2, 2, box.w - 4, box.h - 8, 14), rgb(0, 0, 0, 90));
}

}  // namespace

void add_table_button_pictures(platform::PictureCatalog& catalog) {
    add_font(catalog, kLabelFont);
    add_font(catalog, kWordFont);
    add_font(catalog, kLampFont);
    using layout::kHomeMenuButton, layout::kSoundButton, layout::kTurboButton, layout::kPaytableButton;
    add(catalog, "sHomeMenu", kHomeMenuButton.w, kHomeMenuButton.h, 1, [](Canvas& c, int) { paint_home(c); });
    add(catalog, "sSoundOnOff", kSoundButton.w, kSoundButton.h, 2, paint_sound);
    add(catalog, "sTurbo", kTurboButton.w, kTurboButton.h, 2, paint_turbo);
    add(catalog, "sPaytable", kPaytableButton.w, kPaytableButton.h, 2, paint_paytable);
}

}  // namespace payline
