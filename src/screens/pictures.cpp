#include "screens/pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/card_code.h"
#include "shared/layout.h"
#include "shared/payline.h"

namespace payline {
namespace {

using platform::Align;
using platform::Canvas;
using platform::Color;
using platform::Rect;

constexpr double kPi = std::numbers::pi;

// ---------------------------------------------------------------------------------------------
// Colours

constexpr std::uint8_t channel(double v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0) + 0.5);
}

constexpr Color rgb(double r, double g, double b, double a = 255) {
    return {channel(r), channel(g), channel(b), channel(a)};
}

Color mix(Color a, Color b, double t) {
    auto m = [t](std::uint8_t x, std::uint8_t y) { return channel(x + (y - x) * t); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}
Color lighter(Color c, double t) { return mix(c, {255, 255, 255, c.a}, t); }
Color darker(Color c, double t) { return mix(c, {0, 0, 0, c.a}, t); }
Color faded(Color c, double opacity) { return {c.r, c.g, c.b, channel(c.a * opacity)}; }

constexpr Color kWhite = rgb(255, 255, 255);
constexpr Color kClear = rgb(0, 0, 0, 0);
constexpr Color kShadow = rgb(0, 0, 0, 110);
constexpr Color kGoldLight = rgb(255, 238, 168);
constexpr Color kGold = rgb(224, 178, 74);
constexpr Color kGoldDark = rgb(126, 84, 22);
constexpr Color kSuitRed = rgb(204, 20, 30);
constexpr Color kSuitBlack = rgb(22, 22, 28);

// Colours along y, as (y, colour) stops with straight blends between them, held beyond the ends.
using ColourAt = std::function<Color(double y)>;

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

struct Span {
    double x0, x1;
};
// The few spans that one line of a shape covers, kept without allocating; no shape here comes
// near the capacity, and spans beyond it would be dropped.
class Spans {
public:
    void push_back(Span s) {
        if (count_ < items_.size()) items_[count_++] = s;
    }
    void clear() { count_ = 0; }
    void resize(std::size_t n) { count_ = n; }
    std::size_t size() const { return count_; }
    Span& operator[](std::size_t i) { return items_[i]; }
    Span* begin() { return items_.data(); }
    Span* end() { return items_.data() + count_; }
    const Span* begin() const { return items_.data(); }
    const Span* end() const { return items_.data() + count_; }

private:
    std::array<Span, 16> items_{};
    std::size_t count_ = 0;
};

// An area described by the spans it covers along each horizontal line, sorted and disjoint.
struct Shape {
    double top = 0, bottom = 0;
    std::function<void(double y, Spans& out)> spans;
};

struct Pt {
    double x, y;
};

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

// Hard edges sample each row once and snap to whole pixels, for faint washes where smoothing
// would not show and would only cost rectangles.
enum class Edges { smooth, hard };

// Paints a shape with smooth edges: each row is sampled on a few sub-rows and a pixel's coverage
// becomes its opacity, so curves look clean on a canvas that only fills rectangles. Runs of equal
// opacity go out as one rectangle.
void fill(Canvas& canvas, const Shape& shape, const ColourAt& colour, Edges edges = Edges::smooth) {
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

void fill(Canvas& canvas, const Shape& shape, Color c, Edges edges = Edges::smooth) {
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

struct Font {
    const char* name;
    int size;
};

constexpr Font kTextFont{"fText", 18};
constexpr Font kDenominationFont{"fDenomination", 26};
constexpr Font kTitleFont{"fTitle", 24};
// Fonts the pictures are lettered in.
constexpr Font kLogoFont{"fLogo", 46};
constexpr Font kButtonFont{"fButtonLabel", 23};
constexpr Font kHeadingFont{"fHeading", 13};
constexpr Font kChipFont{"fChipValue", 18};
constexpr Font kMeterLabelFont{"fMeterLabel", 11};
constexpr Font kDealFont{"fDealLabel", 30};
constexpr Font kRankFont{"fCardRank", 60};
constexpr Font kRankTenFont{"fCardRankTen", 52};
constexpr Font kWinBoxFont{"fWinBoxLabel", 16};

constexpr std::array kFonts = {kTextFont,   kDenominationFont, kTitleFont,   kLogoFont,
                               kButtonFont, kHeadingFont,      kChipFont,    kMeterLabelFont,
                               kDealFont,   kRankFont,         kRankTenFont, kWinBoxFont};

// Letters centred on (cx, cy) by their capitals; DejaVu Sans capitals sit from 0.2 to 0.93 of
// the size below the line's top.
void caption(Canvas& canvas, const Font& font, double cx, double cy, std::string_view s, Color colour) {
    const double top = cy - 0.565 * font.size;
    canvas.text(font.name, static_cast<float>(std::round(cx)), static_cast<float>(std::round(top)), s, colour,
                Align::center);
}

// Lettering lifted off its ground by a dark drop below it.
void raised_caption(Canvas& canvas, const Font& font, double cx, double cy, std::string_view s, Color face,
                    Color drop, int depth = 2) {
    caption(canvas, font, cx, cy + depth, s, drop);
    caption(canvas, font, cx, cy, s, face);
}

// ---------------------------------------------------------------------------------------------
// Shared pieces

constexpr int kScreenW = layout::kScreenWidth;
constexpr int kScreenH = layout::kScreenHeight;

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

// A gold-rimmed plaque with a dark body and a fine gold line inside the rim.
void paint_plaque(Canvas& canvas, double x, double y, double w, double h, double r, Color body_top,
                  Color body_bottom) {
    fill(canvas, rounded(x, y + 3, w, h, r), kShadow);
    fill(canvas, rounded(x, y, w, h, r), gold_gradient(y, y + h));
    fill(canvas, rounded(x + 3, y + 3, w - 6, h - 6, r - 3),
         gradient(y + 3, y + h - 3, {body_top, body_bottom}));
    fill(canvas, ring(x + 6, y + 6, w - 12, h - 12, r - 5, 1), faded(kGold, 0.75));
}

// A raised, glossy button with a gold rim, `rim` thick; the caller letters it.
void paint_glossy(Canvas& canvas, double x, double y, double w, double h, double r, Color body,
                  double rim = 3) {
    fill(canvas, rounded(x, y + 3, w, h, r), kShadow);
    fill(canvas, rounded(x, y, w, h, r), gold_gradient(y, y + h));
    const double bx = x + rim, by = y + rim, bw = w - 2 * rim, bh = h - 2 * rim, br = r - rim;
    fill(canvas, rounded(bx, by, bw, bh, br), body_gradient(by, by + bh, body));
    const double gloss_h = bh * 0.46;
    fill(canvas, rounded(bx + 4, by + 2, bw - 8, gloss_h, br - 2),
         gradient(by + 2, by + 2 + gloss_h, {rgb(255, 255, 255, 125), rgb(255, 255, 255, 22)}));
    fill(canvas, rounded(bx + br, by + bh - 6, bw - 2 * br, 2.5, 1.25), faded(lighter(body, 0.6), 0.3));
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

// The suit blocks of a CardCode, in order.
enum Suit : int { kClubs = 0, kDiamonds = 1, kHearts = 2, kSpades = 3 };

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

// ---------------------------------------------------------------------------------------------
// Menu

void paint_menu_background(Canvas& canvas) {
    paint_felt(canvas, rgb(14, 88, 52), rgb(10, 66, 38), rgb(5, 36, 21));
    paint_light(canvas, layout::kCentreX, 120);

    // The name of the game on a gold-framed plaque between two suits.
    paint_plaque(canvas, 196, 20, 568, 75, 20, rgb(124, 18, 34), rgb(54, 4, 12));
    raised_caption(canvas, kLogoFont, 480, 58, "PAYLINE POKER", kGoldLight, rgb(40, 0, 6, 230), 3);
    fill(canvas, suit_symbol(kSpades, 238, 57, 32), kGold);
    fill(canvas, suit_symbol(kHearts, 722, 57, 30), kGold);

    // The heading over the coin chips, between two gold hairlines, and the lane they lie in.
    constexpr int kHeadingTop = 315;
    canvas.text(kHeadingFont.name, layout::kCentreX, kHeadingTop, "COIN VALUE", kGoldLight, Align::center);
    const double rule_y = kHeadingTop + 0.565 * kHeadingFont.size;
    fill(canvas, rounded(300, rule_y - 0.75, 120, 1.5, 0), faded(kGold, 0.7));
    fill(canvas, rounded(540, rule_y - 0.75, 120, 1.5, 0), faded(kGold, 0.7));
    fill(canvas, rounded(126, 331, 708, 92, 46), rgb(0, 0, 0, 60));

    // A quiet dark panel behind the statistics, split between their two blocks.
    fill(canvas, rounded(40, 440, 880, 185, 18), rgb(0, 0, 0, 125));
    fill(canvas, ring(40, 440, 880, 185, 18, 1.5), faded(kGold, 0.5));
    const double split_y = (layout::kStatsLineY[2] + kTextFont.size + 4 + layout::kStatsLineY[3]) / 2.0;
    fill(canvas, rounded(200, split_y - 0.75, 560, 1.5, 0), faded(kGold, 0.35));
}

struct VariantButton {
    const char* picture;
    const char* title;
    Color body;
};

constexpr std::array<VariantButton, 3> kVariantButtons = {{
    {"sJOB", "JACKS OR BETTER", rgb(28, 92, 200)},
    {"sDDBP", "DOUBLE DOUBLE BONUS POKER", rgb(190, 24, 44)},
    {"sTDBP", "TRIPLE DOUBLE BONUS POKER", rgb(118, 40, 186)},
}};

void paint_variant_button(Canvas& canvas, const VariantButton& b) {
    constexpr double w = layout::kVariantButtonWidth, h = layout::kVariantButtonHeight;
    paint_glossy(canvas, 3, 1, w - 6, h - 6, 18, b.body);
    raised_caption(canvas, kButtonFont, w / 2, (h - 6) / 2 + 1, b.title, kWhite, rgb(0, 0, 0, 150));
}

struct Chip {
    const char* picture;
    const char* label;
    Color body;
    Color inlay;
    Color ink;
};

constexpr std::array<Chip, 7> kChips = {{
    {"sDe1", "1\u00A2", rgb(236, 236, 230), rgb(40, 92, 206), rgb(30, 64, 160)},
    {"sDe2", "2\u00A2", rgb(238, 196, 34), rgb(255, 255, 255), rgb(130, 86, 0)},
    {"sDe5", "5\u00A2", rgb(202, 30, 38), rgb(255, 255, 255), rgb(160, 20, 28)},
    {"sDe10", "10\u00A2", rgb(32, 84, 204), rgb(255, 255, 255), rgb(22, 58, 156)},
    {"sDe25", "25\u00A2", rgb(26, 150, 62), rgb(255, 255, 255), rgb(14, 104, 40)},
    {"sDe50", "50\u00A2", rgb(238, 122, 26), rgb(255, 255, 255), rgb(172, 80, 10)},
    {"sDe100", "$1", rgb(36, 36, 42), kGold, rgb(24, 24, 28)},
}};

// Frame 0 is the chosen chip, lit and ringed with a glow; frame 1 the same chip dimmed.
void paint_chip(Canvas& canvas, const Chip& chip, int frame) {
    const bool lit = frame == 0;
    const double c = layout::kDenomButtonSize / 2.0, r = 35;
    auto tone = [lit](Color col) { return lit ? col : mix(col, rgb(46, 52, 50), 0.55); };

    if (lit) {
        for (int i = 0; i < 6; ++i) fill(canvas, disc(c, c, r + 6.5 - i), rgb(255, 214, 96, 60));
    }
    fill(canvas, disc(c + 1, c + 2.5, r), rgb(0, 0, 0, 100));
    fill(canvas, disc(c, c, r), body_gradient(c - r, c + r, tone(chip.body)));
    paint_edge_inlays(canvas, c, c, r - 9, r, 8, 0.15, tone(chip.inlay));
    fill(canvas, annulus(c, c, r - 10, r - 11.5), faded(tone(chip.inlay), 0.7));
    fill(canvas, disc(c, c, r - 13), tone(darker(chip.body, 0.3)));
    fill(canvas, disc(c, c, r - 14.5),
         gradient(c - 21, c + 21, {tone(rgb(255, 253, 244)), tone(rgb(226, 220, 204))}));
    fill(canvas, ellipse(c, c - 19, 22, 9), rgb(255, 255, 255, lit ? 60 : 18));
    caption(canvas, kChipFont, c, c, chip.label, tone(chip.ink));
    if (lit) fill(canvas, annulus(c, c, r + 1.5, r - 0.5), faded(kGoldLight, 0.9));
}

// ---------------------------------------------------------------------------------------------
// Table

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

// ---------------------------------------------------------------------------------------------
// Cards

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
    if (court) fill(canvas, ring(kCardX + 6, kCardY + 6, kCardW - 12, kCardH - 12, 6, 1.5), kGold);

    const double mid_y = kCardY + kCardH / 2;
    if (rank == kRankJack - 1) {
        // The two digits set closer than the font spaces them, so "10" stands as large as the rest.
        caption(canvas, kRankTenFont, 22, mid_y, "1", ink);
        caption(canvas, kRankTenFont, 54, mid_y, "0", ink);
    } else {
        caption(canvas, kRankFont, 44, mid_y, kRankText[rank], ink);
    }
    fill(canvas, suit_symbol(suit, 104, mid_y, 56), ink);
    fill(canvas, suit_symbol(suit, kCardX + 15, kCardY + 15, 13), ink);
    fill(canvas, suit_symbol(suit, kCardX + kCardW - 15, kCardY + kCardH - 14, 13), ink);
}

// ---------------------------------------------------------------------------------------------
// The Deal/Draw button

// Between rounds the button breathes slowly and a shine passes over it; frame 1, its standing look
// during a round, is the calm one. In the hold phase its rim lights chase round it.
struct DealLook {
    const char* picture;
    const char* word;
    Color body;
    bool chase;
};

constexpr std::array<DealLook, 2> kDealLooks = {{
    {"sDealSpin", "DEAL", rgb(196, 18, 36), false},
    {"sDrawSpin", "DRAW", rgb(22, 150, 60), true},
}};
constexpr int kDealFrames = 8;

void paint_deal_button(Canvas& canvas, const DealLook& look, int frame) {
    constexpr double x = 5, y = 4, w = layout::kDealSpinWidth - 10, h = layout::kDealSpinHeight - 12, r = 16;
    const double phase = 2 * kPi * frame / kDealFrames;
    const double glow =
        look.chase ? 0.6 + 0.4 * std::cos(2 * phase) : 0.5 - 0.5 * std::cos(phase - 2 * kPi / kDealFrames);

    for (int i = 0; i < 4; ++i) {
        fill(canvas, rounded(x - 4 + i, y - 4 + i, w + 8 - 2 * i, h + 8 - 2 * i, r + 4 - i),
             faded(lighter(look.body, 0.4), 0.16 * glow));
    }
    paint_glossy(canvas, x, y, w, h, r, look.body, 5);

    // The shine, a slanted band of light, crosses the body on neither frame 0 nor frame 1: those are
    // the looks the button may stand still on.
    const double shine = look.chase ? (frame - 1.5) / 6.0 : (frame - 3) / 3.0;
    if (shine > 0 && shine < 1) {
        const double sx = x + 8 + shine * (w - 16);
        fill(canvas,
             intersected(rounded(x + 5, y + 5, w - 10, h - 10, r - 5),
                         convex({{sx - 4, y}, {sx + 14, y}, {sx + 4, y + h}, {sx - 14, y + h}})),
             rgb(255, 255, 255, 70));
    }

    // Bulbs round the rim.
    const auto bulbs = along_outline(x + 2.5, y + 2.5, w - 5, h - 5, r - 2.5, 24);
    for (std::size_t i = 0; i < bulbs.size(); ++i) {
        const bool bright = look.chase ? (static_cast<int>(i) + kDealFrames - frame) % 4 == 0 : glow > 0.6;
        const double level = bright ? 1.0 : (look.chase ? 0.25 : 0.25 + 0.4 * glow);
        if (bright) fill(canvas, disc(bulbs[i].x, bulbs[i].y, 3.5), rgb(255, 250, 200, 90));
        fill(canvas, disc(bulbs[i].x, bulbs[i].y, 1.8), mix(rgb(150, 110, 40), rgb(255, 255, 230), level));
    }
    raised_caption(canvas, kDealFont, x + w / 2, y + h / 2, look.word, kWhite, rgb(0, 0, 0, 160));
}

// ---------------------------------------------------------------------------------------------
// Win boxes and halos

constexpr std::array<const char*, 10> kCategoryText = {
    "",      "ROYAL FLUSH", "STRAIGHT FLUSH",  "FOUR OF A KIND", "FULL HOUSE",
    "FLUSH", "STRAIGHT",    "THREE OF A KIND", "TWO PAIR",       "JACKS OR BETTER",
};
constexpr int kHaloFrames = 6;

// A plaque in the line's colour naming the hand; frame 0 is never shown and stays empty.
void paint_win_box(Canvas& canvas, Color line, int frame) {
    if (frame == 0) return;
    constexpr double w = layout::kWinBoxWidth, h = layout::kWinBoxHeight;
    fill(canvas, rounded(3, 5, w - 6, h - 6, 13), rgb(0, 0, 0, 130));
    fill(canvas, rounded(2, 2, w - 4, h - 6, 13), rgb(16, 16, 20, 240));
    fill(canvas, rounded(3, 3, w - 6, h - 8, 12), gradient(3, h - 5, {kWhite, rgb(200, 200, 206)}));
    fill(canvas, rounded(5.5, 5.5, w - 11, h - 13, 9.5), body_gradient(5.5, h - 7.5, darker(line, 0.1)));
    fill(canvas, rounded(9, 7, w - 18, 11, 5.5),
         gradient(7, 18, {rgb(255, 255, 255, 100), rgb(255, 255, 255, 16)}));
    raised_caption(canvas, kWinBoxFont, w / 2, (h - 4) / 2, kCategoryText[frame], kWhite, rgb(0, 0, 0, 190),
                   1);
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

using Painter = std::function<void(Canvas&, int frame)>;

void add(platform::PictureCatalog& catalog, std::string name, int w, int h, int frames, Painter paint,
         int origin_x = 0, int origin_y = 0) {
    catalog.add({std::move(name), w, h, frames, origin_x, origin_y, std::move(paint)});
}

}  // namespace

void add_pictures(platform::PictureCatalog& catalog) {
    for (const Font& f : kFonts) catalog.add_font({f.name, "DejaVu Sans", true, f.size});

    add(catalog, "sMenuBackground", kScreenW, kScreenH, 1, [](Canvas& c, int) { paint_menu_background(c); });
    for (const VariantButton& b : kVariantButtons) {
        add(catalog, b.picture, layout::kVariantButtonWidth, layout::kVariantButtonHeight, 1,
            [&b](Canvas& c, int) { paint_variant_button(c, b); });
    }
    for (const Chip& chip : kChips) {
        add(catalog, chip.picture, layout::kDenomButtonSize, layout::kDenomButtonSize, 2,
            [&chip](Canvas& c, int frame) { paint_chip(c, chip, frame); });
    }

    add(catalog, "sTableBackground", kScreenW, kScreenH, 1,
        [](Canvas& c, int) { paint_table_background(c); });
    add(catalog, kCardPicture, layout::kCellWidth, layout::kCellHeight, 53, [](Canvas& c, int frame) {
        if (frame == 0) {
            paint_card_back(c);
        } else {
            paint_card_face(c, frame);
        }
    });
    for (const DealLook& look : kDealLooks) {
        add(catalog, look.picture, layout::kDealSpinWidth, layout::kDealSpinHeight, kDealFrames,
            [&look](Canvas& c, int frame) { paint_deal_button(c, look, frame); });
    }
    for (int line = 1; line <= kLineCount; ++line) {
        const Color colour = payline(line).colour;
        add(
            catalog, std::string("s") + payline(line).box_kind, layout::kWinBoxWidth, layout::kWinBoxHeight,
            10, [colour](Canvas& c, int frame) { paint_win_box(c, colour, frame); }, layout::kWinBoxWidth / 2,
            layout::kWinBoxHeight / 2);
        add(catalog, std::string("s") + payline(line).halo_kind, layout::kCellWidth, layout::kCellHeight,
            kHaloFrames, [colour](Canvas& c, int frame) { paint_halo(c, colour, frame); });
    }
}

}  // namespace payline
