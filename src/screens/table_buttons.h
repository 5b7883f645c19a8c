#pragma once

#include <optional>

#include "shared/game.h"

namespace payline {

// Back to the menu, in any phase of a round, unless the session overlay is up.
class HomeMenu final : public Actor {
public:
    void on_create() override;
    void on_press() override;
};

// Switches the sound and saves it; turning it on clicks even though the sound was off.
class SoundOnOff final : public Actor {
public:
    void on_create() override;
    void on_step() override;
    void on_press() override;
};

// A switch with two looks between rounds; nothing else reads it.
class Turbo final : public Actor {
public:
    void on_create() override;
    void on_step() override;
    void on_press() override;
};

// Raises the pay table of the variant being played; dimmed during a round.
class Paytable final : public Actor {
public:
    void on_create() override;
    void on_step() override;
    void on_press() override;
};

// A press area over the credit meter that switches it between coins and dollars.
class BlankCredit final : public Actor {
public:
    std::optional<platform::Rect> bounds() const override;
    void on_press() override;
};

}  // namespace payline
