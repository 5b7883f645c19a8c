#include "screens/paint.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace payline::paint {

namespace {
constexpr double kPi = std::numbers::pi;
}  // namespace

// ---------------------------------------------------------------------------------------------
// Colours

Color mix(Color a, Color b, double t) {
    auto m = [t](std::uint8_t x, std::uint8_t y) { return channel(x + (y - x) * t); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}
Color lighter(Color c, double t) { return mix(c, {255, 255, 255, c.a}, t); }
Color darker(Color c, double t) { return mix(c, {0, 0, 0, c.a}, t); }
Color faded(Color c, double opacity) { return {c.r, c.g, c.b, channel(c.a * opacity)}; }

ColourAt ramp(std::vector<std::pair<double, Color>> stops) {
    return [stops = std::move(stops)](double y) {
        if (y <= stops.front().first) return stops.front().second;
        for (std::size_t i = 1; i < stops.size(); ++i) {
            if (y < stops[i].first) {
                const auto& [y0, c0] = stops[i - 1];
                const auto& [y1, c1] = stops[i];
                return mix(c0, c1, (y - y0) / (y1 - y0));
            }
        }
        return stops.back().second;
    };
}

// Evenly spaced stops from y0 to y1.
ColourAt gradient(double y0, double y1, std::initializer_list<Color> colours) {
    std::vector<std::pair<double, Color>> stops;
    const double step = (y1 - y0) / static_cast<double>(colours.size() - 1);
    double y = y0;
    for (Color c : colours) {
        stops.emplace_back(y, c);
        y += step;
    }
    return ramp(std::move(stops));
}

// A glossy body: light at the top, the colour itself, then its shade.
ColourAt body_gradient(double y0, double y1, Color c) {
    return gradient(y0, y1, {lighter(c, 0.35), c, darker(c, 0.45)});
}

ColourAt gold_gradient(double y0, double y1) { return gradient(y0, y1, {kGoldLight, kGold, kGoldDark}); }

// ---------------------------------------------------------------------------------------------
// Shapes, painted row by row with smooth edges

Shape rounded(double x, double y, double w, double h, double r) {
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    return {y, y + h, [=](double sy, Spans& out) {
                if (sy < y || sy >= y + h) return;
                double dy = 0;
                if (sy < y + r) dy = y + r - sy;
                if (sy > y + h - r) dy = sy - (y + h - r);
                const double inset = dy > 0 ? r - std::sqrt(std::max(0.0, r * r - dy * dy)) : 0;
                out.push_back({x + inset, x + w - inset});
            }};
}

Shape ellipse(double cx, double cy, double rx, double ry) {
    return {cy - ry, cy + ry, [=](double sy, Spans& out) {
                const double t = (sy - cy) / ry;
                if (t <= -1 || t >= 1) return;
                const double half = rx * std::sqrt(1 - t * t);
                out.push_back({cx - half, cx + half});
            }};
}

Shape disc(double cx, double cy, double r) { return ellipse(cx, cy, r, r); }

Shape convex(std::vector<Pt> corners) {
    double top = std::numeric_limits<double>::max(), bottom = std::numeric_limits<double>::lowest();
    for (const Pt& p : corners) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return {top, bottom, [corners = std::move(corners)](double sy, Spans& out) {
                double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
                for (std::size_t i = 0; i < corners.size(); ++i) {
                    const Pt& a = corners[i];
                    const Pt& b = corners[(i + 1) % corners.size()];
                    if (sy < std::min(a.y, b.y) || sy >= std::max(a.y, b.y)) continue;
                    const double x = a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y);
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
                if (lo < hi) out.push_back({lo, hi});
            }};
}

namespace {

void sort_and_merge(Spans& spans) {
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.x0 < b.x0; });
    std::size_t kept = 0;
    for (const Span& s : spans) {
        if (kept > 0 && s.x0 <= spans[kept - 1].x1) {
            spans[kept - 1].x1 = std::max(spans[kept - 1].x1, s.x1);
        } else {
            spans[kept++] = s;
        }
    }
    spans.resize(kept);
}
}  // namespace

Shape united(std::vector<Shape> parts) {
    double top = std::numeric_limits<double>::max(), bottom = std::numeric_limits<double>::lowest();
    for (const Shape& p : parts) {
        top = std::min(top, p.top);
        bottom = std::max(bottom, p.bottom);
    }
    return {top, bottom, [parts = std::move(parts)](double sy, Spans& out) {
                Spans all;
                for (const Shape& p : parts) p.spans(sy, all);
                sort_and_merge(all);
                for (const Span& span : all) out.push_back(span);
            }};
}

namespace {

// `keep` is true where the result covers, given whether `a` and `b` cover.
template <typename Keep>
Shape combined(Shape a, Shape b, double top, double bottom, Keep keep) {
    return {top, bottom, [a = std::move(a), b = std::move(b), keep](double sy, Spans& out) {
                Spans sa, sb;
                a.spans(sy, sa);
                b.spans(sy, sb);
                // Walk the edges of both in order, toggling coverage.
                std::array<std::pair<double, int>, 64> edges;
                std::size_t n = 0;
                for (const Span& s : sa) {
                    edges[n++] = {s.x0, 1};
                    edges[n++] = {s.x1, 1};
                }
                for (const Span& s : sb) {
                    edges[n++] = {s.x0, 2};
                    edges[n++] = {s.x1, 2};
                }
                std::sort(edges.begin(), edges.begin() + static_cast<std::ptrdiff_t>(n));
                bool in_a = false, in_b = false;
                double start = 0;
                for (std::size_t i = 0; i < n; ++i) {
                    const auto [x, which] = edges[i];
                    const bool was = keep(in_a, in_b);
                    (which == 1 ? in_a : in_b) = !(which == 1 ? in_a : in_b);
                    const bool now = keep(in_a, in_b);
                    if (!was && now) start = x;
                    if (was && !now && x > start) out.push_back({start, x});
                }
            }};
}
}  // namespace

Shape minus(Shape a, Shape hole) {
    const double top = a.top, bottom = a.bottom;
    return combined(std::move(a), std::move(hole), top, bottom,
                    [](bool in_a, bool in_b) { return in_a && !in_b; });
}

Shape intersected(Shape a, Shape b) {
    const double top = std::max(a.top, b.top), bottom = std::min(a.bottom, b.bottom);
    return combined(std::move(a), std::move(b), top, bottom,
                    [](bool in_a, bool in_b) { return in_a && in_b; });
}

// The band of a rounded rectangle's outline, `thickness` wide, inside its edge.
Shape ring(double x, double y, double w, double h, double r, double thickness) {
    return minus(rounded(x, y, w, h, r),
                 rounded(x + thickness, y + thickness, w - 2 * thickness, h - 2 * thickness, r - thickness));
}

Shape annulus(double cx, double cy, double r_outer, double r_inner) {
    return minus(disc(cx, cy, r_outer), disc(cx, cy, r_inner));
}

namespace {

// Joins rectangles that continue one another from row to row into one taller rectangle, so the
// straight sides of a plain shape cost one rectangle rather than one a row.
class RowMerger {
public:
    explicit RowMerger(Canvas& canvas) : canvas_(canvas) {}

    void add(Rect r, Color c) {
        for (Piece& p : open_) {
            if (!p.grown && p.rect.x == r.x && p.rect.w == r.w && p.rect.y + p.rect.h == r.y &&
                p.colour == c) {
                ++p.rect.h;
                p.grown = true;
                return;
            }
        }
        added_.push_back({r, c, true});
    }
    // Paints the pieces that the row just ended did not continue.
    void end_row() {
        std::erase_if(open_, [this](const Piece& p) {
            if (!p.grown) canvas_.fill_rect(p.rect, p.colour);
            return !p.grown;
        });
        for (Piece& p : open_) p.grown = false;
        for (Piece& p : added_) open_.push_back({p.rect, p.colour, false});
        added_.clear();
    }
    void finish() {
        end_row();
        for (const Piece& p : open_) canvas_.fill_rect(p.rect, p.colour);
        open_.clear();
    }

private:
    struct Piece {
        Rect rect;
        Color colour;
        bool grown;
    };
    Canvas& canvas_;
    std::vector<Piece> open_, added_;
};
}  // namespace

// Paints a shape with smooth edges: each row is sampled on a few sub-rows and a pixel's coverage
// becomes its opacity, so curves look clean on a canvas that only fills rectangles. Runs of equal
// opacity go out as one rectangle.
void fill(Canvas& canvas, const Shape& shape, const ColourAt& colour, Edges edges) {
    const int sub_rows = edges == Edges::smooth ? 4 : 1;
    // Where coverage changes along a row: a pixel's partial cover at a span's end, or a step in
    // the whole cover of the pixels that follow.
    struct Change {
        int x;
        double partial, step;
    };
    std::vector<Change> changes;
    Spans spans;
    RowMerger merger(canvas);
    const int y_end = static_cast<int>(std::ceil(shape.bottom));
    for (int y = static_cast<int>(std::floor(shape.top)); y < y_end; ++y) {
        changes.clear();
        for (int s = 0; s < sub_rows; ++s) {
            spans.clear();
            shape.spans(y + (s + 0.5) / sub_rows, spans);
            for (Span span : spans) {
                if (edges == Edges::hard) span = {std::round(span.x0), std::round(span.x1)};
                if (span.x1 <= span.x0) continue;
                const int ia = static_cast<int>(std::floor(span.x0)),
                          ib = static_cast<int>(std::floor(span.x1));
                if (ia == ib) {
                    changes.push_back({ia, span.x1 - span.x0, 0});
                    continue;
                }
                changes.push_back({ia, ia + 1 - span.x0, 0});
                changes.push_back({ia + 1, 0, 1});
                changes.push_back({ib, span.x1 - ib, -1});
            }
        }
        if (changes.empty()) continue;
        std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.x < b.x; });

        const Color c = colour(y + 0.5);
        auto alpha_of = [&](double cover) {
            return static_cast<int>(c.a * std::min(1.0, cover / sub_rows) + 0.5);
        };
        int run_start = 0, run_end = 0, run_alpha = 0;
        auto flush = [&] {
            if (run_alpha > 0 && run_end > run_start) {
                merger.add({run_start, y, run_end - run_start, 1},
                           {c.r, c.g, c.b, static_cast<std::uint8_t>(run_alpha)});
            }
        };
        auto extend = [&](int x0, int x1, int alpha) {
            if (x1 <= x0) return;
            if (alpha == run_alpha && x0 == run_end) {
                run_end = x1;
                return;
            }
            flush();
            run_start = x0;
            run_end = x1;
            run_alpha = alpha;
        };
        double whole = 0;
        for (std::size_t i = 0; i < changes.size();) {
            const int x = changes[i].x;
            double partial = 0;
            for (; i < changes.size() && changes[i].x == x; ++i) {
                whole += changes[i].step;
                partial += changes[i].partial;
            }
            extend(x, x + 1, alpha_of(whole + partial));
            extend(x + 1, i < changes.size() ? changes[i].x : x + 1, alpha_of(whole));
        }
        flush();
        merger.end_row();
    }
    merger.finish();
}

void fill(Canvas& canvas, const Shape& shape, Color c, Edges edges) {
    fill(
        canvas, shape, [c](double) { return c; }, edges);
}

// Points evenly spaced along the outline of a rounded rectangle, clockwise from the top-left.
std::vector<Pt> along_outline(double x, double y, double w, double h, double r, int count) {
    const double straight_w = w - 2 * r, straight_h = h - 2 * r, arc = kPi * r / 2;
    const double perimeter = 2 * straight_w + 2 * straight_h + 4 * arc;
    // Sides and corners in turn: top, top-right, right, bottom-right, bottom, ...
    const std::array<double, 8> lengths = {straight_w, arc, straight_h, arc,
                                           straight_w, arc, straight_h, arc};
    const std::array<Pt, 4> corner_centres = {
        {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}}};
    const std::array<Pt, 4> side_starts = {{{x + r, y}, {x + w, y + r}, {x + w - r, y + h}, {x, y + h - r}}};
    const std::array<Pt, 4> side_dirs = {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
    std::vector<Pt> points;
    for (int i = 0; i < count; ++i) {
        double d = perimeter * i / count;
        std::size_t k = 0;
        while (k < lengths.size() - 1 && d >= lengths[k]) d -= lengths[k++];
        if (k % 2 == 0) {
            const Pt s = side_starts[k / 2], dir = side_dirs[k / 2];
            points.push_back({s.x + dir.x * d, s.y + dir.y * d});
        } else {
            const Pt c = corner_centres[k / 2];
            const double a = -kPi / 2 + kPi / 2 * static_cast<double>(k / 2) + (r > 0 ? d / r : 0);
            points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
    }
    return points;
}

// ---------------------------------------------------------------------------------------------
// Fonts and lettering

void lettering_frame(Canvas& canvas, double x, double y, double w, double h, double r) {
    if (auto* survey = dynamic_cast<Survey*>(&canvas)) survey->frame(x, y, w, h, r);
}

// Letters centred on (cx, cy) by their capitals; DejaVu Sans capitals sit from 0.2 to 0.93 of
// the size below the line's top.
void caption(Canvas& canvas, const Font& font, double cx, double cy, std::string_view s, Color colour,
             Reading reading) {
    if (auto* survey = dynamic_cast<Survey*>(&canvas)) survey->reading(reading);
    const double top = cy - 0.565 * font.size;
    canvas.text(font.name, static_cast<float>(std::round(cx)), static_cast<float>(std::round(top)), s, colour,
                Align::center);
}

// Lettering lifted off its ground by a dark drop below it.
void raised_caption(Canvas& canvas, const Font& font, double cx, double cy, std::string_view s, Color face,
                    Color drop, int depth, Reading reading) {
    caption(canvas, font, cx, cy + depth, s, drop, reading == Reading::rolling ? reading : Reading::drop);
    caption(canvas, font, cx, cy, s, face, reading);
}

// ---------------------------------------------------------------------------------------------
// Shared pieces

// The 45-degree line y = x - k (slope 1) or y = k - x (slope -1), clipped to the w x h picture.
void diagonal(Canvas& canvas, int w, int h, int k, int slope, Color c) {
    int x0 = 0, x1 = w - 1;
    if (slope > 0) {
        x0 = std::max(x0, k);
        x1 = std::min(x1, k + h - 1);
    } else {
        x0 = std::max(x0, k - (h - 1));
        x1 = std::min(x1, k);
    }
    if (x0 > x1) return;
    auto y_at = [&](int x) { return static_cast<float>(slope > 0 ? x - k : k - x); };
    canvas.line(static_cast<float>(x0), y_at(x0), static_cast<float>(x1), y_at(x1), c);
}

// Casino felt over the whole screen: a vertical sweep, a faint weave and darkened edges.
void paint_felt(Canvas& canvas, Color top, Color middle, Color bottom) {
    fill(canvas, rounded(0, 0, kScreenW, kScreenH, 0), gradient(0, kScreenH, {top, middle, bottom}));
    for (int k = -kScreenH; k < kScreenW + kScreenH; k += 22) {
        diagonal(canvas, kScreenW, kScreenH, k, 1, rgb(0, 0, 0, 14));
        diagonal(canvas, kScreenW, kScreenH, k, -1, rgb(0, 0, 0, 14));
    }
    constexpr int kEdge = 48;
    for (int i = 0; i < kEdge; ++i) {
        const double t = 1.0 - static_cast<double>(i) / kEdge;
        platform::frame_rect(canvas, {i, i, kScreenW - 2 * i, kScreenH - 2 * i}, 1,
                             rgb(0, 0, 0, 150 * t * t));
    }
}

// A soft light falling on the felt around (cx, cy), brightening in nested bands each painted once.
void paint_light(Canvas& canvas, double cx, double cy) {
    constexpr int kBands = 12;
    const Shape screen = rounded(0, 0, kScreenW, kScreenH, 0);
    auto light = [&](int i) { return ellipse(cx, cy, 560 - 36 * i, 300 - 20 * i); };
    for (int i = 0; i < kBands; ++i) {
        const Shape band = i + 1 < kBands ? minus(light(i), light(i + 1)) : light(i);
        fill(canvas, intersected(screen, band), rgb(255, 255, 230, 4 * (i + 1)), Edges::hard);
    }
}

namespace {

// A body of two colours in a gold rim `rim` thick, with a shadow below: plaques and badges alike.
void paint_rimmed(Canvas& canvas, double x, double y, double w, double h, double r, double rim,
                  Color body_top, Color body_bottom) {
    fill(canvas, rounded(x, y + 3, w, h, r), kShadow);
    fill(canvas, rounded(x, y, w, h, r), gold_gradient(y, y + h));
    fill(canvas, rounded(x + rim, y + rim, w - 2 * rim, h - 2 * rim, r - rim),
         gradient(y + rim, y + h - rim, {body_top, body_bottom}));
}

}  // namespace

// A gold-rimmed plaque with a dark body and a fine gold line inside the rim.
void paint_plaque(Canvas& canvas, double x, double y, double w, double h, double r, Color body_top,
                  Color body_bottom) {
    paint_rimmed(canvas, x, y, w, h, r, 3, body_top, body_bottom);
    fill(canvas, ring(x + 6, y + 6, w - 12, h - 12, r - 5, 1), faded(kGold, 0.75));
    lettering_frame(canvas, x + 7, y + 7, w - 14, h - 14, r - 6);
}

// A small plaque for a badge: a gold rim round a body of two colours, lettered up to the rim.
void paint_badge(Canvas& canvas, double x, double y, double w, double h, double r, Color body_top,
                 Color body_bottom) {
    paint_rimmed(canvas, x, y, w, h, r, 2, body_top, body_bottom);
    lettering_frame(canvas, x + 2, y + 2, w - 4, h - 4, r - 2);
}

// A raised, glossy button with a gold rim, `rim` thick; the caller letters it.
void paint_glossy(Canvas& canvas, double x, double y, double w, double h, double r, Color body, double rim) {
    fill(canvas, rounded(x, y + 3, w, h, r), kShadow);
    fill(canvas, rounded(x, y, w, h, r), gold_gradient(y, y + h));
    const double bx = x + rim, by = y + rim, bw = w - 2 * rim, bh = h - 2 * rim, br = r - rim;
    // The light and the gloss stay soft enough for white lettering to read on the upper half too.
    fill(canvas, rounded(bx, by, bw, bh, br),
         gradient(by, by + bh, {lighter(body, 0.15), body, darker(body, 0.45)}));
    const double gloss_h = bh * 0.46;
    fill(canvas, rounded(bx + 4, by + 2, bw - 8, gloss_h, br - 2),
         gradient(by + 2, by + 2 + gloss_h, {rgb(255, 255, 255, 52), rgb(255, 255, 255, 8)}));
    fill(canvas, rounded(bx + br, by + bh - 6, bw - 2 * br, 2.5, 1.25), faded(lighter(body, 0.6), 0.3));
    lettering_frame(canvas, bx, by, bw, bh - 6, br);
}

// Rectangular inlays set round a chip's edge between two radii.
void paint_edge_inlays(Canvas& canvas, double cx, double cy, double r_inner, double r_outer, int count,
                       double half_angle, Color c) {
    for (int k = 0; k < count; ++k) {
        const double a = 2 * kPi * k / count + kPi / count;
        std::vector<Pt> corners;
        for (double t : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
            const double b = a + t * half_angle;
            corners.push_back({cx + r_outer * std::cos(b), cy + r_outer * std::sin(b)});
        }
        for (double t : {1.0, -1.0}) {
            const double b = a + t * half_angle;
            corners.push_back({cx + r_inner * std::cos(b), cy + r_inner * std::sin(b)});
        }
        fill(canvas, intersected(convex(std::move(corners)), disc(cx, cy, r_outer)), c);
    }
}

// ---------------------------------------------------------------------------------------------
// Suits

namespace {

// Where the line from p touches the circle (c, r), on the side away from the symbol's middle.
Pt tangent_point(Pt c, double r, Pt p, double side) {
    const double dx = p.x - c.x, dy = p.y - c.y, d = std::hypot(dx, dy);
    const double a = std::atan2(dy, dx) + side * std::acos(std::min(1.0, r / d));
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// Two lobes and a point: `dir` 1 points down (heart), -1 up (a spade's blade).
Shape heart(double cx, double cy, double s, double dir) {
    const double r = 0.27 * s;
    const Pt left{cx - 0.235 * s, cy - dir * 0.2 * s}, right{cx + 0.235 * s, cy - dir * 0.2 * s};
    const Pt tip{cx, cy + dir * 0.5 * s};
    return united(
        {disc(left.x, left.y, r), disc(right.x, right.y, r),
         convex({left, tangent_point(left, r, tip, dir), tip, tangent_point(right, r, tip, -dir), right})});
}

Shape stem(double cx, double y_top, double y_bottom, double half_top, double half_bottom) {
    return convex({{cx - half_top, y_top},
                   {cx + half_top, y_top},
                   {cx + half_bottom, y_bottom},
                   {cx - half_bottom, y_bottom}});
}
}  // namespace

// A suit symbol `s` tall, centred on (cx, cy).
Shape suit_symbol(int suit, double cx, double cy, double s) {
    switch (suit) {
        case kDiamonds:
            return convex({{cx, cy - 0.5 * s}, {cx + 0.38 * s, cy}, {cx, cy + 0.5 * s}, {cx - 0.38 * s, cy}});
        case kHearts: return heart(cx, cy + 0.02 * s, s, 1);
        case kSpades:
            return united(
                {heart(cx, cy - 0.1 * s, 0.8 * s, -1), stem(cx, cy, cy + 0.5 * s, 0.04 * s, 0.17 * s)});
        default: {
            const double r = 0.22 * s;
            return united({disc(cx, cy - 0.26 * s, r), disc(cx - 0.245 * s, cy + 0.08 * s, r),
                           disc(cx + 0.245 * s, cy + 0.08 * s, r), disc(cx, cy - 0.02 * s, 0.14 * s),
                           stem(cx, cy, cy + 0.5 * s, 0.045 * s, 0.17 * s)});
        }
    }
}

void add_font(platform::PictureCatalog& catalog, const Font& font) {
    for (const platform::FontDef& known : catalog.fonts())
        if (known.name == font.name) return;
    catalog.add_font({font.name, "DejaVu Sans", true, font.size});
}

void add(platform::PictureCatalog& catalog, std::string name, int w, int h, int frames, Painter paint,
         int origin_x, int origin_y) {
    catalog.add({std::move(name), w, h, frames, origin_x, origin_y, std::move(paint)});
}

}  // namespace payline::paint
