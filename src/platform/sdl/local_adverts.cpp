#include "platform/sdl/local_adverts.h"

namespace platform {

void LocalAdverts::show() {
    if (!loaded_) return;  // nothing to show, as with a real network before a load
    loaded_ = false;
    frames_left_ = kShowFrames;
}

}  // namespace platform
