#include "screens/reel_image.h"

#include <cmath>

#include "screens/pictures.h"
#include "shared/layout.h"

namespace payline {

namespace {

struct Wrap {
    double bound;  // jumps back once y is past this
    double target;
};
constexpr Wrap kDealWrap = {300, 150};
constexpr Wrap kDrawWrap = {370, 110};

}  // namespace

ReelImage::ReelImage(ReelGroup group, int column) : group_(group), column_(column) { picture = kCardPicture; }

void ReelImage::on_step() {
    // The value `stopped` takes at this column's middle stop, or at its column stop after the draw.
    const int stop = group_ == ReelGroup::deal ? column_ : 7 + column_;
    if (gs().stopped == stop) {
        destroy();
        return;
    }
    frame = random().uniform(51) + 1;
    if (group_ == ReelGroup::still) return;
    const Wrap wrap = group_ == ReelGroup::deal ? kDealWrap : kDrawWrap;
    if (y > wrap.bound) y = wrap.target;
}

// Only the part over the cells it spins for shows, so the reel seems to run behind the grid.
void ReelImage::on_draw(platform::Renderer& renderer) {
    namespace L = layout;
    const int left = L::kColumnLeft[column_ - 1];
    const platform::Rect clip =
        group_ == ReelGroup::deal
            ? platform::Rect{left, L::kRowTop[1], L::kCellWidth, L::kCellHeight}
            : platform::Rect{left, L::kGridTop, L::kCellWidth, L::kGridBottom - L::kGridTop};
    renderer.set_clip(clip);
    renderer.picture(picture, static_cast<int>(std::floor(frame)), static_cast<float>(x),
                     static_cast<float>(y));
    renderer.set_clip(std::nullopt);
}

}  // namespace payline
