/*
 * Turns a variant number into an index into two parallel name tables, null for other numbers, and
 * runs the overlay those names stand for from its rise to its closing press.
 */
#include "screens/paytable_overlay.h"

namespace payline {

namespace {

constexpr const char* kKinds[] = {"JOBPayouts", "DDBPPayouts", "TDBPPayouts"};
constexpr const char* kPictures[] = {"sJOBPayouts", "sDDBPPayouts", "sTDBPPayouts"};

int variant_index(double pokertype) {
    return pokertype == 1 ? 0 : pokertype == 2 ? 1 : pokertype == 3 ? 2 : -1;
}

}  // namespace

const char* paytable_overlay_kind(double pokertype) {
    const int i = variant_index(pokertype);
    return i < 0 ? nullptr : kKinds[i];
}

const char* paytable_picture(double pokertype) {
    const int i = variant_index(pokertype);
    return i < 0 ? nullptr : kPictures[i];
}

void PaytableOverlay::on_create() {
    depth = 1000;
    frame = gs().bpl - 1;  // fixed now: a bet change during the rise does not reach it
}

void PaytableOverlay::on_step() {
    // A rise of 60 pixels a frame can take y from 20 to -40, so it is set back to 0; that also
    // makes the branch below run once.
    if (y >= 0) return;
    speed = 0;
    x = 0;
    y = 0;
    runtime().freeze_all_but(*this);
}

void PaytableOverlay::on_press() {
    destroy();
    runtime().wake_all();
}

}  // namespace payline
