#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/canvas.h"

namespace platform {

class Runtime;

inline constexpr int kTimerCount = 12;
static_assert(kTimerCount <= 16, "timer bits are kept in 16 bits");

// A live thing on a screen. The runtime calls its handlers in the order of the frame (see
// Runtime::run_frame); everything else it does, it does through its fields and the runtime.
class Object {
public:
    virtual ~Object() = default;
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& kind() const { return kind_; }
    Runtime& runtime() const { return *runtime_; }

    // Pixels from the top-left, y down; direction in degrees, 90 = up, 270 = down.
    double x = 0, y = 0;
    double speed = 0, direction = 0;
    std::string picture;
    double frame = 0;       // picture frame, wrapping over the picture's frames
    double anim_speed = 0;  // picture frames per game frame
    bool visible = true;
    int depth = 0;  // drawn in ascending depth, ties in creation order

    // Timer n fires `frames` frames from the frame it is set in, never in that frame itself.
    // Setting a counting timer replaces its count.
    void set_timer(int n, int frames);
    // Frames left on timer n, 0 when it is not counting.
    int timer_left(int n) const;

    void destroy();
    bool alive() const { return alive_; }
    bool frozen() const { return frozen_; }

    // The area a press or a held finger finds this object by; by default its picture's box.
    virtual std::optional<Rect> bounds() const;

    virtual void on_create() {}
    virtual void on_timer(int /*n*/) {}
    virtual void on_back() {}
    virtual void on_press() {}
    virtual void on_held() {}
    virtual void on_release() {}  // the finger lifted anywhere
    virtual void on_step() {}
    virtual void on_draw(Renderer& renderer);
    // Its screen is ending (a screen change or the game quitting): the last word it gets. Frozen
    // objects get it too; a debt of the screen is owed whatever froze it.
    virtual void on_screen_end() {}

private:
    friend class Runtime;
    std::string kind_;
    Runtime* runtime_ = nullptr;
    std::array<int, kTimerCount> timers_{};  // 0 idle; otherwise frames left to count
    // One bit per timer, so the frame loop passes over idle objects at a glance.
    std::uint16_t counting_ = 0;
    std::uint16_t due_ = 0;        // reached zero this frame, not fired yet
    std::string counted_picture_;  // the picture whose frame count picture_frames_ holds
    int picture_frames_ = 0;
    bool alive_ = true;
    bool frozen_ = false;
    std::uint64_t woken_in_frame_ = 0;  // a touch that woke it is not also its own
};

}  // namespace platform
