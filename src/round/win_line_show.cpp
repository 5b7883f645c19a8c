// The winning-line show: one winning payline at a time with its win box and five halos, moving
// on every three seconds and wrapping after the last.

#include "round/deal_spin.h"
#include "shared/payline.h"

namespace payline {

namespace {
constexpr int kShowFrames = 3 * kFrameRate;
}

void DealSpin::show_next_line() {
    GlobalState& g = gs();
    if (g.newboxes == 0) return;
    g.showboxes += 1;
    if (g.showboxes > 9) g.showboxes = 1;
    for (int n = 1; n <= 9; ++n) {
        if (g.showboxes == n && g.drawwin_of(n) == 0) g.showboxes += 1;  // skip a line that lost
        if (g.drawwin_of(n) > 0 && g.showboxes == n) {
            for (int other = 1; other <= 9; ++other) g.showing_of(other) = other == n ? 1 : 0;
            const Payline& line = payline(n);
            const platform::Object& anchor = *runtime().find(card_cell_kind(line.box_anchor_cell));
            runtime().create(line.box_kind, anchor.x + 72, anchor.y + 57);
            for (int cell : line.cells) {
                const platform::Object& at = *runtime().find(card_cell_kind(cell));
                runtime().create(line.halo_kind, at.x, at.y);
            }
            if (g.lineswon != 1) set_timer(11, kShowFrames);
            return;
        }
    }
    set_timer(11, 1);  // passed line 9 without a line: the next frame wraps to the first
}

}  // namespace payline
