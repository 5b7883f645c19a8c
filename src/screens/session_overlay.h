#pragma once

#include "shared/game.h"

namespace payline {

// AdTransparent: the cover over the table before an advert, with the session's money figures
// until the waiting picture shows.
class AdTransparent final : public Actor {
public:
    void on_create() override;
    void on_step() override;
    void on_draw(platform::Renderer& renderer) override;
};

// AdContinue: its one press leads to the advert.
class AdContinue final : public Actor {
public:
    void on_create() override;
    void on_press() override;
};

// AdSpinner: the waiting picture while the advert is on its way.
class AdSpinner final : public Actor {
public:
    void on_create() override;
};

// The lines of the session summary, as the cover prints them.
std::string session_figures_text(const GlobalState& g);
std::string session_percent_text(const GlobalState& g);

}  // namespace payline
