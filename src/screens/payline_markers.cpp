#include "screens/payline_markers.h"

#include <array>
#include <memory>
#include <string>

#include "shared/layout.h"
#include "shared/payline.h"

namespace payline {

namespace {

// Over the cells, reels, covers, halos and win boxes, so a player sees the whole path.
constexpr int kMarkerDepth = 40;

struct Band {
    int x0, x1, y;  // both x included; rows y to y + 2
};
struct Corner {
    int x, y;
};

// A straight path is its left band alone. The others run from the left band through the corners
// by slanted pieces into the right band.
struct LinePath {
    Band left;
    int corner_count = 0;
    std::array<Corner, 4> corners{};
    Band right{};
};

constexpr std::array<LinePath, kLineCount> kPaths = {{
    {{80, 879, 309}},
    {{80, 879, 184}},
    {{80, 879, 434}},
    {{80, 120, 144}, 3, {{{120, 144}, {480, 424}, {840, 144}}}, {839, 879, 144}},
    {{80, 120, 474}, 3, {{{120, 474}, {480, 194}, {840, 474}}}, {839, 879, 474}},
    {{80, 360, 224}, 2, {{{360, 224}, {599, 394}}}, {599, 879, 394}},
    {{80, 360, 394}, 2, {{{360, 394}, {599, 224}}}, {599, 879, 224}},
    {{80, 120, 349}, 4, {{{120, 349}, {315, 199}, {625, 419}, {840, 269}}}, {839, 879, 269}},
    {{80, 120, 269}, 4, {{{120, 269}, {315, 419}, {625, 199}, {840, 349}}}, {839, 879, 349}},
}};

const LinePath& path_of(int line) { return kPaths[static_cast<std::size_t>(line - 1)]; }

void band(platform::Canvas& canvas, const Band& b, platform::Color c) {
    canvas.fill_rect({b.x0, b.y, b.x1 - b.x0 + 1, 3}, c);
}

// Line N's path in its colour, 3 px thick, at fixed screen positions.
void draw_payline_path(platform::Canvas& canvas, int line) {
    const LinePath& p = path_of(line);
    const platform::Color colour = payline(line).colour;
    band(canvas, p.left, colour);
    if (p.corner_count == 0) return;
    for (int i = 0; i + 1 < p.corner_count; ++i) {
        const Corner a = p.corners[static_cast<std::size_t>(i)];
        const Corner b = p.corners[static_cast<std::size_t>(i + 1)];
        for (int drop = 0; drop < 3; ++drop)
            canvas.line(float(a.x), float(a.y + drop), float(b.x), float(b.y + drop), colour);
    }
    band(canvas, p.right, colour);
}

// The band's height where a line's path meets the grid's left or right edge.
int path_end_y(int line, MarkerSide side) {
    const LinePath& p = path_of(line);
    return side == MarkerSide::right && p.corner_count > 0 ? p.right.y : p.left.y;
}

}  // namespace

PaylineMarker::PaylineMarker(int line, MarkerSide side) : line_(line), side_(side) {
    depth = kMarkerDepth;
    picture = (side == MarkerSide::left ? "sArrowLeft" : "sArrow") + std::to_string(line);
}

void PaylineMarker::on_draw(platform::Renderer& renderer) {
    Actor::on_draw(renderer);
    const GlobalState& g = gs();
    if (g.lines < line_) return;
    namespace L = layout;
    const bool right = side_ == MarkerSide::right;
    const int number_x = right ? L::kRightMarkerNumberX : L::kLeftMarkerNumberX;
    renderer.text("fText", static_cast<float>(x + number_x), static_cast<float>(y + L::kMarkerNumberTop),
                  std::to_string(static_cast<int>(g.bpl)), {255, 255, 255, 255}, platform::Align::center);
    if (right && g.ispicking == 0 && g.gameover == 0) draw_payline_path(renderer, line_);
}

void register_marker_kinds(platform::Runtime& runtime) {
    for (int line = 1; line <= kLineCount; ++line) {
        const std::string n = std::to_string(line);
        runtime.register_kind("ArrowLeft" + n,
                              [line] { return std::make_unique<PaylineMarker>(line, MarkerSide::left); });
        runtime.register_kind("Arrow" + n,
                              [line] { return std::make_unique<PaylineMarker>(line, MarkerSide::right); });
    }
}

void place_payline_markers(std::vector<platform::Placement>& screen) {
    namespace L = layout;
    for (int line = 1; line <= kLineCount; ++line) {
        const std::string n = std::to_string(line);
        screen.push_back({"ArrowLeft" + n, L::kLeftMarkerX,
                          double(path_end_y(line, MarkerSide::left) - L::kMarkerAboveBand)});
        screen.push_back({"Arrow" + n, L::kRightMarkerX,
                          double(path_end_y(line, MarkerSide::right) - L::kMarkerAboveBand)});
    }
}

}  // namespace payline
