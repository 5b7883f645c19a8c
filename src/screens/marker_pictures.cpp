// The payline markers: an arrow in the line's colour pointing into the grid, with a dark window on
// the grid side for the coin number that the marker draws over it.

#include <string>
#include <vector>

#include "screens/paint.h"
#include "screens/picture_sets.h"
#include "shared/layout.h"
#include "shared/payline.h"

namespace payline {

using namespace paint;

namespace {

// Painted as a right-hand marker (tip on the left, towards the grid); a left-hand marker is its
// mirror image.
void paint_marker(Canvas& canvas, Color line, bool mirrored) {
    constexpr double w = layout::kMarkerWidth, cy = layout::kMarkerHeight / 2.0;
    constexpr double number_x = layout::kRightMarkerNumberX;
    auto mx = [&](double px) { return mirrored ? w - px : px; };
    auto arrow = [&](double inset, double dy) {
        const double tip = 0.5 + inset * 1.6, shoulder = 15, tail = w - 1 - inset, half = cy - 2.5 - inset;
        return convex({{mx(tip), cy + dy},
                       {mx(shoulder), cy - half + dy},
                       {mx(tail - 5), cy - half + dy},
                       {mx(tail), cy - half + 5 + dy},
                       {mx(tail), cy + half - 5 + dy},
                       {mx(tail - 5), cy + half + dy},
                       {mx(shoulder), cy + half + dy}});
    };
    fill(canvas, arrow(0, 1.5), kShadow);
    fill(canvas, arrow(0, 0), gold_gradient(1, layout::kMarkerHeight - 1));
    fill(canvas, arrow(2, 0), body_gradient(3, layout::kMarkerHeight - 3, line));
    // A gloss along the upper half of the tail.
    fill(canvas, intersected(arrow(3, 0), rounded(0, 3, w, cy - 4, 0)),
         gradient(3, cy, {rgb(255, 255, 255, 110), rgb(255, 255, 255, 18)}));

    // A chevron on the tail, pointing the way the path runs.
    const double cx = number_x + 17;
    fill(canvas,
         convex({{mx(cx), cy},
                 {mx(cx + 6), cy - 7},
                 {mx(cx + 9), cy - 7},
                 {mx(cx + 3), cy},
                 {mx(cx + 9), cy + 7},
                 {mx(cx + 6), cy + 7}}),
         rgb(255, 255, 255, 170));

    // The number's window: a dark disc in a gold ring.
    const double nx = mx(number_x);
    fill(canvas, disc(nx, cy, 11.5), gold_gradient(cy - 11.5, cy + 11.5));
    fill(canvas, disc(nx, cy, 10), gradient(cy - 10, cy + 10, {rgb(8, 8, 12), rgb(40, 40, 48)}));
}

}  // namespace

void add_marker_pictures(platform::PictureCatalog& catalog) {
    namespace L = layout;
    for (int line = 1; line <= kLineCount; ++line) {
        const Color colour = payline(line).colour;
        const std::string n = std::to_string(line);
        add(
            catalog, "sArrowLeft" + n, L::kMarkerWidth, L::kMarkerHeight, 1,
            [colour](Canvas& c, int) { paint_marker(c, colour, true); }, L::kLeftMarkerX,
            L::kMarkerPictureAbove);
        add(
            catalog, "sArrow" + n, L::kMarkerWidth, L::kMarkerHeight, 1,
            [colour](Canvas& c, int) { paint_marker(c, colour, false); }, 0, L::kMarkerPictureAbove);
    }
}

}  // namespace payline
