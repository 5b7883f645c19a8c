/*
 * Builds an outline from four filled bars; the side bars stop short of the corners, so translucent
 * colours do not blend twice there.
 */
#include "platform/canvas.h"

namespace platform {

void frame_rect(Canvas& canvas, Rect r, int t, Color c) {
    canvas.fill_rect({r.x, r.y, r.w, t}, c);
    canvas.fill_rect({r.x, r.y + r.h - t, r.w, t}, c);
    canvas.fill_rect({r.x, r.y + t, t, r.h - 2 * t}, c);
    canvas.fill_rect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

}  // namespace platform
