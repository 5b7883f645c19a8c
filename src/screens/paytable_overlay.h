#pragma once

#include "shared/game.h"

namespace payline {

inline constexpr double kPaytableRiseSpeed = 60;  // pixels per frame, straight up

// JOBPayouts, DDBPPayouts, TDBPPayouts: the pay table of a variant rising over the table. Once it
// has risen past the top it parks over the whole screen and freezes everything else; a press
// closes it, rising or parked, and wakes the table where it stood.
class PaytableOverlay final : public Actor {
public:
    explicit PaytableOverlay(const char* picture_name) { picture = picture_name; }
    void on_create() override;
    void on_step() override;
    void on_press() override;
};

// The overlay of variant `pokertype`, null outside 1 to 3.
const char* paytable_overlay_kind(double pokertype);
// Its picture: five frames, frame k the pays at k + 1 coins per line.
const char* paytable_picture(double pokertype);

}  // namespace payline
