#pragma once

#include <deque>

#include "platform/canvas.h"
#include "platform/runtime.h"

union SDL_Event;

namespace platform {

// Where a frame of frame_w x frame_h lands in an output of out_w x out_h pixels: as large as
// fits with its aspect kept, centred, with bars on the other axis.
Rect letterbox(int out_w, int out_h, int frame_w, int frame_h);

// How window coordinates map onto the frame.
struct View {
    Rect area;                      // the frame's letterbox, in output pixels
    double pixels_per_point_x = 1;  // output pixels per window coordinate (high-DPI windows)
    double pixels_per_point_y = 1;
    int frame_w = 1, frame_h = 1;
};

// Turns the window's events into one FrameInput per frame. Only mouse events count: every touch
// also arrives as mouse events, and a click also arrives as touch events. A press and its release
// that fall between two frames still show the press for a frame.
class SdlInput final {
public:
    void set_view(const View& view) { view_ = view; }
    void handle(const SDL_Event& event);
    FrameInput take();

private:
    struct Finger {
        bool down = false;
        double x = 0, y = 0;
    };
    static constexpr std::size_t kMaxQueued = 16;

    void to_frame(int wx, int wy, Finger& f) const;
    void queue(const Finger& f);

    View view_;
    Finger current_;
    std::deque<Finger> queued_;  // button changes not yet seen by a frame
    bool back_ = false;
};

}  // namespace platform
