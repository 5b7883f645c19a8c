#include "platform/sdl/frame_driver.h"

#include <SDL.h>

namespace platform {

int FramePacer::take_due(std::uint64_t now) {
    if (now < start_) return 0;
    const std::uint64_t due = (now - start_) * rate_ / ticks_per_second_ + 1;  // frame 0 is due at start
    if (due <= taken_) return 0;
    if (due - taken_ > kMaxCatchUp) {
        start_ = now;
        taken_ = 1;
        return 1;
    }
    const auto n = static_cast<int>(due - taken_);
    taken_ = due;
    return n;
}

std::uint64_t FramePacer::ticks_to_next(std::uint64_t now) const {
    // Frame k is due once (now - start) * rate / ticks_per_second reaches k.
    const std::uint64_t next = start_ + (taken_ * ticks_per_second_ + rate_ - 1) / rate_;
    return next > now ? next - now : 0;
}

void run_paced(SdlFrontEnd& front_end, const FrameFunction& frame) {
    const std::uint64_t ticks_per_second = SDL_GetPerformanceFrequency();
    FramePacer pacer(ticks_per_second, SDL_GetPerformanceCounter(), kFrameRate);
    bool painting = true;
    while (front_end.poll_events()) {
        const std::uint64_t now = SDL_GetPerformanceCounter();
        const int due = pacer.take_due(now);
        if (due == 0) {
            // The time to spare goes on painting pictures ahead of their first use, then on sleep.
            const std::uint64_t left = pacer.ticks_to_next(now);
            const std::uint64_t margin = ticks_per_second / 250;  // 4 ms
            if (painting && left > 2 * margin) {
                painting = front_end.renderer().paint_ahead(now + left - margin);
                continue;
            }
            // Rounded up: waking early would only spin until the frame is due.
            SDL_Delay(static_cast<Uint32>((left * 1000 + ticks_per_second - 1) / ticks_per_second));
            continue;
        }
        for (int i = 0; i < due; ++i) {
            Renderer& renderer = front_end.begin_frame();
            frame(front_end.take_input(), renderer);
            front_end.end_frame();
        }
        front_end.present();
    }
}

}  // namespace platform
