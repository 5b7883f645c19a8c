#pragma once

#include "shared/game.h"

namespace payline {

// WinRed1 .. WinYellow9: a payline's win box, showing the line's hand category. WinRed1 is also
// the dealt-hand box while `stopped` is 6.
class WinBox final : public Actor {
public:
    explicit WinBox(int line);  // line 1 .. 9, with the line's own picture

    void on_create() override;
    void on_step() override;

private:
    int line_;
};

// Halo1 .. Halo9: the glow on each of a winning line's five cells.
class Halo final : public Actor {
public:
    explicit Halo(int line);

    void on_create() override;
    void on_step() override;

private:
    int line_;
};

}  // namespace payline
