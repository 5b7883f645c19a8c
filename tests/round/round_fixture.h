#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/harness.h"

namespace payline {

// A table of Jacks or Better at 1 cent, sound on, 200 dollars of credit, ready to deal.
class RoundTest : public ::testing::Test {
protected:
    explicit RoundTest(
        const char* save = "[prefs]\nfirstlaunch=1\ndenom=1\nmusic=1\n[fakemoney]\ncredit=200\n")
        : game(save) {}
    void SetUp() override {
        game.open_table(1);
        game.frames(1);
    }

    GlobalState& gs() { return game.gs(); }

    // Presses DealSpin (or a cell) and lifts the finger; returns the frame of the press.
    std::uint64_t press(const std::string& kind) {
        game.down_on(kind);
        const std::uint64_t f = game.frame_number();
        game.up();
        return f;
    }

    // The frame in which the round reached each value of `stopped`, from now until `until`
    // holds; the frames watched are those after the last one run.
    template <typename Until>
    std::map<int, std::uint64_t> watch_stops(Until until, int limit = 1000) {
        std::map<int, std::uint64_t> seen;
        for (int i = 0; i < limit && !until(); ++i) {
            game.frames(1);
            seen.try_emplace(static_cast<int>(gs().stopped), game.frame_number());
        }
        return seen;
    }

    // Plays the deal of a scripted hand to the hold phase; returns the frame of the Deal press.
    std::uint64_t deal(std::vector<int> cards) {
        game.random.script_cards(std::move(cards));
        const std::uint64_t f = press("DealSpin");
        game.run_until([&] { return gs().stopped == 6; });
        game.frames(1);  // the dealt-hand check
        return f;
    }

    // Runs until the round's evaluation (when the advert counter is armed); returns its frame.
    std::uint64_t run_to_evaluation() {
        platform::Object* controller = game.runtime().find("GameController");
        game.run_until([&] { return controller->timer_left(2) == 60; });
        return game.frame_number();
    }

    testing_support::TestGame game;
};

// Losing cards: 2, 4, 6, 8, 10 of mixed suits, and fifteen more that pair with nothing.
inline std::vector<int> losing_deal() { return {1, 16, 31, 46, 9}; }

}  // namespace payline
