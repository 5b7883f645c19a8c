#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace platform {

void fill_polygon(Canvas& canvas, const Point* points, int count, Color c) {
    for (int i = 1; i + 1 < count; ++i) canvas.fill_triangle(points[0], points[i], points[i + 1], c);
}

void fill_circle(Canvas& canvas, float cx, float cy, float radius, Color c) {
    const int segments = std::clamp(static_cast<int>(radius * 1.5f), 12, 96);
    std::vector<Point> ring(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const double a = 2.0 * std::numbers::pi * i / segments;
        ring[static_cast<std::size_t>(i)] = {cx + radius * static_cast<float>(std::cos(a)),
                                             cy + radius * static_cast<float>(std::sin(a))};
    }
    fill_polygon(canvas, ring.data(), segments, c);
}

void fill_rounded_rect(Canvas& canvas, Rect r, float radius, Color c) {
    const int rad = std::min({static_cast<int>(radius), r.w / 2, r.h / 2});
    if (rad <= 0) {
        canvas.fill_rect(r, c);
        return;
    }
    canvas.fill_rect({r.x + rad, r.y, r.w - 2 * rad, r.h}, c);
    canvas.fill_rect({r.x, r.y + rad, rad, r.h - 2 * rad}, c);
    canvas.fill_rect({r.x + r.w - rad, r.y + rad, rad, r.h - 2 * rad}, c);
    const float fr = static_cast<float>(rad);
    fill_circle(canvas, r.x + fr, r.y + fr, fr, c);
    fill_circle(canvas, r.x + r.w - fr, r.y + fr, fr, c);
    fill_circle(canvas, r.x + fr, r.y + r.h - fr, fr, c);
    fill_circle(canvas, r.x + r.w - fr, r.y + r.h - fr, fr, c);
}

void frame_rect(Canvas& canvas, Rect r, int t, Color c) {
    canvas.fill_rect({r.x, r.y, r.w, t}, c);
    canvas.fill_rect({r.x, r.y + r.h - t, r.w, t}, c);
    canvas.fill_rect({r.x, r.y + t, t, r.h - 2 * t}, c);
    canvas.fill_rect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

}  // namespace platform
