#pragma once

#include <vector>

#include "platform/canvas.h"
#include "platform/runtime.h"
#include "shared/game.h"

namespace payline {

enum class MarkerSide { left, right };

// ArrowLeft1-9 and Arrow1-9: a payline's two markers beside the grid. Each shows the coins bet per
// line while its line is played; the right-hand one also draws the line's path across the grid
// while the bet is being set between rounds.
class PaylineMarker final : public Actor {
public:
    PaylineMarker(int line, MarkerSide side);
    void on_draw(platform::Renderer& renderer) override;

private:
    int line_;
    MarkerSide side_;
};

// Line N's path (1 .. 9) in its colour: 3-px bands and slanted pieces at fixed screen positions.
void draw_payline_path(platform::Canvas& canvas, int line);

// The height of a line's band where its path meets the grid's left or right edge.
int path_end_y(int line, MarkerSide side);

void register_marker_kinds(platform::Runtime& runtime);
void place_payline_markers(std::vector<platform::Placement>& screen);

}  // namespace payline
