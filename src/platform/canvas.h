#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const Color&, const Color&) = default;
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(double px, double py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Point {
    float x = 0, y = 0;
};

enum class Align { left, center, right };

// The drawing primitives shared by picture painting at start-up and by the per-frame drawing.
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void fill_rect(Rect r, Color c) = 0;
    // A 1-px line, both end points included.
    virtual void line(float x1, float y1, float x2, float y2, Color c) = 0;
    virtual void fill_triangle(Point a, Point b, Point c, Color col) = 0;
    // Text with its top at y; x is the left edge, centre or right edge by `align`.
    virtual void text(const std::string& font, float x, float y, std::string_view s, Color c,
                      Align align) = 0;
};

// The frame's drawing target.
class Renderer : public Canvas {
public:
    // Draws frame `frame` of a picture with its origin at (x, y).
    virtual void picture(const std::string& name, int frame, float x, float y) = 0;
    // Limits the following drawing to `clip`, or lifts the limit.
    virtual void set_clip(std::optional<Rect> clip) = 0;
};

// A rectangle's outline, `thickness` wide, inside its edge.
void frame_rect(Canvas& canvas, Rect r, int thickness, Color c);

}  // namespace platform
