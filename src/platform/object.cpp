/*
 * Keeps an object's timer bits for the runtime's frame loop, marks it dead for removal at the
 * frame's end, and takes its default touch box and drawing from its picture.
 */
#include "platform/object.h"

#include <cassert>
#include <cmath>

#include "platform/runtime.h"

namespace platform {

void Object::set_timer(int n, int frames) {
    assert(n >= 0 && n < kTimerCount && frames >= 1);
    timers_[static_cast<std::size_t>(n)] = frames;
    counting_ = static_cast<std::uint16_t>(counting_ | 1u << n);
    // A firing already due but not yet delivered is cancelled, so only the new count fires.
    due_ = static_cast<std::uint16_t>(due_ & ~(1u << n));
}

void Object::destroy() {
    if (alive_ && runtime_) runtime_->any_destroyed_ = true;
    alive_ = false;
}

int Object::timer_left(int n) const { return timers_[static_cast<std::size_t>(n)]; }

std::optional<Rect> Object::bounds() const {
    const PictureDef* def = picture.empty() ? nullptr : runtime().pictures().find(picture);
    if (!def) return std::nullopt;
    // Floored, not truncated: x = -0.5 gives -1, where a bare cast would give 0.
    return Rect{static_cast<int>(std::floor(x)) - def->origin_x,
                static_cast<int>(std::floor(y)) - def->origin_y, def->width, def->height};
}

void Object::on_draw(Renderer& renderer) {
    if (picture.empty()) return;
    renderer.picture(picture, static_cast<int>(std::floor(frame)), static_cast<float>(x),
                     static_cast<float>(y));
}

}  // namespace platform
