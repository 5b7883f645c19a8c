#pragma once

#include "shared/game.h"

namespace payline {

// The menu's controller: the game start (once per run), the back key and the statistics.
class MainController final : public Actor {
public:
    void on_create() override;
    void on_back() override;
    void on_step() override;
    void on_draw(platform::Renderer& renderer) override;
};

// The game-start sequence, run once before the menu is first drawn.
void run_game_start(Game& game, platform::Services& services);

}  // namespace payline
