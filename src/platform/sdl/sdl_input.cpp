/*
 * Turns mouse and back-key events into one input per frame, in the frame's own coordinates. Button
 * changes wait in a queue and leave one per take, while motion only updates the latest state.
 * Positions are converted as events arrive, so the view must be set before them.
 */
#include "platform/sdl/sdl_input.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

Rect letterbox(int out_w, int out_h, int frame_w, int frame_h) {
    if (out_w <= 0 || out_h <= 0 || frame_w <= 0 || frame_h <= 0) return {0, 0, 0, 0};
    // Compare out_w / out_h with frame_w / frame_h without rounding.
    if (static_cast<long long>(out_w) * frame_h > static_cast<long long>(out_h) * frame_w) {
        // A 960 x 640 frame in a 1920 x 1080 output becomes 1080 * 960 / 640 = 1620 wide, with
        // bars of 150 on either side.
        const int w = static_cast<int>(static_cast<long long>(out_h) * frame_w / frame_h);
        return {(out_w - w) / 2, 0, w, out_h};
    }
    const int h = static_cast<int>(static_cast<long long>(out_w) * frame_h / frame_w);
    return {0, (out_h - h) / 2, out_w, h};
}

void SdlInput::to_frame(int wx, int wy, Finger& f) const {
    const Rect& a = view_.area;
    // Without an area the finger keeps its last position, and nothing is divided by zero.
    if (a.w <= 0 || a.h <= 0) return;
    f.x = (wx * view_.pixels_per_point_x - a.x) * view_.frame_w / a.w;
    f.y = (wy * view_.pixels_per_point_y - a.y) * view_.frame_h / a.h;
}

void SdlInput::queue(const Finger& f) {
    if (queued_.size() == kMaxQueued) queued_.pop_front();
    queued_.push_back(f);
}

void SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return;
            current_.down = event.type == SDL_MOUSEBUTTONDOWN;
            to_frame(event.button.x, event.button.y, current_);
            queue(current_);
            return;
        case SDL_MOUSEMOTION: to_frame(event.motion.x, event.motion.y, current_); return;
        case SDL_KEYDOWN:
            if (event.key.repeat) return;
            if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                event.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                back_ = true;
            return;
        default: return;
    }
}

FrameInput SdlInput::take() {
    Finger f = current_;
    // Queued changes go first; current_ answers once they are used up, so a held button still
    // reads as down.
    if (!queued_.empty()) {
        f = queued_.front();
        queued_.pop_front();
    }
    FrameInput input{back_, f.down, f.x, f.y};
    back_ = false;
    return input;
}

}  // namespace platform
