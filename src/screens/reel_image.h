#pragma once

#include "shared/game.h"

namespace payline {

// deal: ReelSpinner1-5 over the middle cells; draw: ReelSpinner6-10 running down a redrawn
// column; still: ReelSpinner6S-10S standing on its top and bottom cells.
enum class ReelGroup { deal, draw, still };

// A card picture that flickers through random faces over a spinning column and removes itself
// in the frame its column stops. Its creator sets its speed and direction.
class ReelImage final : public Actor {
public:
    ReelImage(ReelGroup group, int column);  // column 1 .. 5 from the left

    void on_step() override;
    void on_draw(platform::Renderer& renderer) override;

private:
    ReelGroup group_;
    int column_;
};

}  // namespace payline
