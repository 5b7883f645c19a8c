#include "screens/win_marks.h"

#include <string>

#include "shared/payline.h"

namespace payline {

namespace {

// A line's marks stay only while the show is on that line.
bool line_shown(const GlobalState& g, int line) { return g.showing_of(line) != 0 && g.showboxes != 0; }

}  // namespace

WinBox::WinBox(int line) : line_(line) { picture = std::string("s") + payline(line).box_kind; }

void WinBox::on_create() {
    const GlobalState& g = gs();
    const bool dealt_hand_box = line_ == 1 && g.stopped == 6;
    frame = dealt_hand_box ? g.drawwin : g.drawwin_of(line_);
}

void WinBox::on_step() {
    const GlobalState& g = gs();
    // The dealt-hand box is not part of the show; a hold touch or the Draw press removes it.
    if (line_ == 1 && g.stopped == 6) return;
    if (!line_shown(g, line_)) destroy();
}

Halo::Halo(int line) : line_(line) { picture = std::string("s") + payline(line).halo_kind; }

void Halo::on_create() { anim_speed = 0.1; }

void Halo::on_step() {
    if (!line_shown(gs(), line_)) destroy();
}

}  // namespace payline
