#pragma once

#include <vector>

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

void register_marker_kinds(platform::Runtime& runtime);
void place_payline_markers(std::vector<platform::Placement>& screen);

}  // namespace payline
