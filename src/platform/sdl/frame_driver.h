#pragma once

#include <cstdint>
#include <functional>

#include "platform/runtime.h"
#include "platform/sdl/sdl_front_end.h"

namespace platform {

// Fixed-step pacing on a tick counter: frame k is due `k / rate` seconds after the start, so
// the rate holds exactly over any stretch of time. After a stall of more than kMaxCatchUp
// frames (a suspended machine, a dragged window) the schedule restarts instead of rushing.
class FramePacer final {
public:
    static constexpr std::uint64_t kMaxCatchUp = 4;

    FramePacer(std::uint64_t ticks_per_second, std::uint64_t start, int rate)
        : ticks_per_second_(ticks_per_second), start_(start), rate_(static_cast<std::uint64_t>(rate)) {}

    // The frames due at `now` and not yet taken; they count as run.
    int take_due(std::uint64_t now);
    // Ticks from `now` until the next frame is due; 0 when it is due.
    std::uint64_t ticks_to_next(std::uint64_t now) const;

private:
    std::uint64_t ticks_per_second_, start_, rate_;
    std::uint64_t taken_ = 0;
};

inline constexpr int kFrameRate = 60;

using FrameFunction = std::function<void(const FrameInput&, Renderer&)>;

// Runs `frame` kFrameRate times a second of wall-clock time, presenting after each batch of
// frames, until the window is closed.
void run_paced(SdlFrontEnd& front_end, const FrameFunction& frame);

}  // namespace platform
