#pragma once

#include <vector>

#include "platform/runtime.h"
#include "shared/game.h"

namespace payline {

enum class BetControl { SelectLines, BetPerLine, BonusBet, BetMax };

// SelectLines, BetPerLine, BonusBet, BetMax: set the next round's stake between rounds. Frame 0
// is the usable look, frame 1 the dimmed one.
class BetButton final : public Actor {
public:
    explicit BetButton(BetControl control);
    void on_step() override;
    void on_press() override;

private:
    bool refused() const;
    bool dimmed() const;

    BetControl control_;
};

void register_bet_button_kinds(platform::Runtime& runtime);
void place_bet_buttons(std::vector<platform::Placement>& screen);

}  // namespace payline
