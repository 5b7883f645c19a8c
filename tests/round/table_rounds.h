#pragma once

// Whole rounds played to a chosen point, for the tests of the table's buttons, its overlays and
// the advert schedule.

#include <string>
#include <vector>

#include "round_fixture.h"

namespace payline {

// Four aces and a king: 25 coins per coin in Jacks or Better.
inline std::vector<int> four_aces() { return {13, 26, 39, 52, 12}; }

class TableTest : public RoundTest {
protected:
    platform::Object& controller() { return *game.runtime().find("GameController"); }
    bool exists(const std::string& kind) { return game.runtime().exists(kind); }

    // Deals `cards`, holds every column so the dealt hand is every line's hand, and draws; returns
    // after the frame of the evaluation.
    void play_to_evaluation(std::vector<int> cards) {
        deal(std::move(cards));
        for (int c = 1; c <= 5; ++c) press("AllCards" + std::to_string(5 + c));
        press("DealSpin");
        game.run_until([&] { return gs().stopped == 12; });
        game.frames(1);
    }
    // A round without a win, to its end or to the session overlay.
    void lose_round() {
        play_to_evaluation(losing_deal());
        game.run_until([&] { return gs().ispicking == 0 || exists("AdTransparent"); });
    }
    // A round of 25 coins, counted up to its end.
    void win_round() {
        play_to_evaluation(four_aces());
        game.run_until([&] { return gs().ispicking == 0; });
    }
    // Opens the session overlay as the evaluation of a round without a win does while an advert is
    // ready, standing in the paying phase.
    void open_session_overlay() {
        gs().ispicking = 1;
        gs().spin = 2;
        gs().stopped = 12;
        controller().set_timer(3, 1);
        game.frames(1);
    }
    // The cover's Continue press; returns its frame.
    std::uint64_t press_continue() { return press("AdContinue"); }
};

}  // namespace payline
