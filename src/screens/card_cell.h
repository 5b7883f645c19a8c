#pragma once

#include "shared/game.h"

namespace payline {

enum class GridRow { top, middle, bottom };

// AllCards1 .. AllCards15: one cell of the grid. It shows its Board cell, decides every frame from
// the round phase whether it is shown, and in the hold phase a touch on it holds or releases its
// whole column.
class CardCell final : public Actor {
public:
    CardCell(GridRow row, int column);  // column 1 .. 5 from the left

    void on_held() override;
    void on_step() override;

private:
    void step_middle();
    void step_outer();  // top and bottom cells

    GridRow row_;
    int column_;
};

}  // namespace payline
