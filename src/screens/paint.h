#pragma once

// The painter's kit shared by every picture of the game: colours, gradients, shapes filled with
// smooth edges, lettering and the pieces (felt, plaques, glossy buttons, suits) that several
// pictures are made of. Pictures are painted once, at start-up, onto a Canvas.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/pictures.h"
#include "shared/layout.h"

namespace payline::paint {

using platform::Align;
using platform::Canvas;
using platform::Color;
using platform::Rect;

// ---- Colours ----

constexpr std::uint8_t channel(double v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0) + 0.5);
}

constexpr Color rgb(double r, double g, double b, double a = 255) {
    return {channel(r), channel(g), channel(b), channel(a)};
}

Color mix(Color a, Color b, double t);
Color lighter(Color c, double t);
Color darker(Color c, double t);
Color faded(Color c, double opacity);

inline constexpr Color kWhite = rgb(255, 255, 255);
inline constexpr Color kClear = rgb(0, 0, 0, 0);
inline constexpr Color kShadow = rgb(0, 0, 0, 110);
inline constexpr Color kGoldLight = rgb(255, 238, 168);
inline constexpr Color kGold = rgb(224, 178, 74);
inline constexpr Color kGoldDark = rgb(126, 84, 22);
inline constexpr Color kSuitRed = rgb(204, 20, 30);
inline constexpr Color kSuitBlack = rgb(22, 22, 28);

// Colours along y, as (y, colour) stops with straight blends between them, held beyond the ends.
using ColourAt = std::function<Color(double y)>;

ColourAt ramp(std::vector<std::pair<double, Color>> stops);
// Evenly spaced stops from y0 to y1.
ColourAt gradient(double y0, double y1, std::initializer_list<Color> colours);
// A glossy body: light at the top, the colour itself, then its shade.
ColourAt body_gradient(double y0, double y1, Color c);
ColourAt gold_gradient(double y0, double y1);

// ---- Shapes, painted row by row with smooth edges ----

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

Shape rounded(double x, double y, double w, double h, double r);
Shape ellipse(double cx, double cy, double rx, double ry);
Shape disc(double cx, double cy, double r);
Shape convex(std::vector<Pt> corners);
Shape united(std::vector<Shape> parts);
Shape minus(Shape a, Shape hole);
Shape intersected(Shape a, Shape b);
// The band of a rounded rectangle's outline, `thickness` wide, inside its edge.
Shape ring(double x, double y, double w, double h, double r, double thickness);
Shape annulus(double cx, double cy, double r_outer, double r_inner);

// Hard edges sample each row once and snap to whole pixels, for faint washes where smoothing
// would not show and would only cost rectangles.
enum class Edges { smooth, hard };

// Paints a shape; smooth edges turn a pixel's coverage into its opacity.
void fill(Canvas& canvas, const Shape& shape, const ColourAt& colour, Edges edges = Edges::smooth);
void fill(Canvas& canvas, const Shape& shape, Color c, Edges edges = Edges::smooth);

// Points evenly spaced along the outline of a rounded rectangle, clockwise from the top-left.
std::vector<Pt> along_outline(double x, double y, double w, double h, double r, int count);

// ---- Fonts and lettering ----

struct Font {
    const char* name;
    int size;
};

// The fonts the objects draw their texts in; pictures register their own lettering fonts.
inline constexpr Font kTextFont{"fText", 18};
inline constexpr Font kDenominationFont{"fDenomination", 26};
inline constexpr Font kTitleFont{"fTitle", 24};
// The title's face, small enough for the hold prompt to keep clear of the indicators at the ends
// of its strip; "WINNER!" takes its place in the same size.
inline constexpr Font kPromptFont{"fPrompt", 22};
// Small enough for the warning that progress is not being saved to fit between the table's meters and
// buttons.
inline constexpr Font kNoticeFont{"fNotice", 11};

// Registers a font once, however many picture sets letter in it.
void add_font(platform::PictureCatalog& catalog, const Font& font);

// What a piece of lettering is for: to be read, the drop under raised lettering, the faint
// lettering of a refused look, or figures rolling through a window whose edge cuts them.
enum class Reading { read, drop, dimmed, rolling };

// A canvas that is also a Survey learns from the kit where pictures frame their lettering and
// what each text is for, so a check can hold captions to their frames; painting is unchanged.
class Survey {
public:
    virtual ~Survey() = default;
    // The inner edge of a frame that lettering stands in: a rounded rectangle.
    virtual void frame(double x, double y, double w, double h, double r) = 0;
    // What the canvas's next text is for; a text not announced is to be read.
    virtual void reading(Reading r) = 0;
};

// Tells a surveying canvas of a frame's inner edge; lettering inside keeps clear of it.
void lettering_frame(Canvas& canvas, double x, double y, double w, double h, double r);

// Letters centred on (cx, cy) by their capitals.
void caption(Canvas& canvas, const Font& font, double cx, double cy, std::string_view s, Color colour,
             Reading reading = Reading::read);
// Lettering lifted off its ground by a dark drop below it.
void raised_caption(Canvas& canvas, const Font& font, double cx, double cy, std::string_view s, Color face,
                    Color drop, int depth = 2, Reading reading = Reading::read);

// ---- Shared pieces ----

inline constexpr int kScreenW = layout::kScreenWidth;
inline constexpr int kScreenH = layout::kScreenHeight;

// The 45-degree line y = x - k (slope 1) or y = k - x (slope -1), clipped to the w x h picture.
void diagonal(Canvas& canvas, int w, int h, int k, int slope, Color c);
// Casino felt over the whole screen: a vertical sweep, a faint weave and darkened edges.
void paint_felt(Canvas& canvas, Color top, Color middle, Color bottom);
// A soft light falling on the felt around (cx, cy).
void paint_light(Canvas& canvas, double cx, double cy);
// A gold-rimmed plaque with a dark body and a fine gold line inside the rim, which frames its
// lettering.
void paint_plaque(Canvas& canvas, double x, double y, double w, double h, double r, Color body_top,
                  Color body_bottom);
// A raised, glossy button with a gold rim, `rim` thick; the caller letters it above the glint
// along the bottom of its body.
void paint_glossy(Canvas& canvas, double x, double y, double w, double h, double r, Color body,
                  double rim = 3);
// A small plaque for a badge: a gold rim round a body of two colours, lettered up to the rim.
void paint_badge(Canvas& canvas, double x, double y, double w, double h, double r, Color body_top,
                 Color body_bottom);
// Rectangular inlays set round a chip's edge between two radii.
void paint_edge_inlays(Canvas& canvas, double cx, double cy, double r_inner, double r_outer, int count,
                       double half_angle, Color c);

// ---- Suits ----

// The suit blocks of a CardCode, in order.
enum Suit : int { kClubs = 0, kDiamonds = 1, kHearts = 2, kSpades = 3 };

// A suit symbol `s` tall, centred on (cx, cy).
Shape suit_symbol(int suit, double cx, double cy, double s);

// ---- The catalogue ----

using Painter = std::function<void(Canvas&, int frame)>;

void add(platform::PictureCatalog& catalog, std::string name, int w, int h, int frames, Painter paint,
         int origin_x = 0, int origin_y = 0);

}  // namespace payline::paint
