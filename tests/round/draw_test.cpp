/*
 * Follows the second half of a round, from the DealSpin press after holding to the evaluation, and
 * checks its frames, cards, images and the end of the hold phase. A test lays out a known hand
 * with deal(), holds columns through the AllCards buttons, scripts the redraw cards and then
 * presses DealSpin. The script must be in place before that press, because the draw takes its
 * cards from it in turn. From there gs().stopped climbs from 7 to 12, and most checks are timed by
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "round_fixture.h"

namespace payline {
namespace {

// Fifteen redraw cards that are not among the losing deal.
std::vector<int> redraw_cards(int count) {
    std::vector<int> cards;
    for (int code : {2, 17, 32, 47, 5, 20, 35, 50, 7, 22, 37, 52, 12, 27, 42})
        if (static_cast<int>(cards.size()) < count) cards.push_back(code);
    return cards;
}

struct DrawCase {
    const char* name;
    std::vector<int> held;   // columns
    std::vector<int> stops;  // frames after D of stopped 8 .. 12
    int evaluation;
};

TEST_F(RoundTest, the_draw_runs_to_the_frame_for_every_way_of_holding) {
    // The stops lie 13 frames apart, except that with column 1 held the second comes 5 frames
    // after the first. The evaluation follows one frame after the last stop, as 70 gives 71, or at
    // frame 2 when no column has to stop.
    const DrawCase cases[] = {
        {"nothing held", {}, {18, 31, 44, 57, 70}, 71},
        {"column 1 held", {1}, {15, 20, 33, 46, 59}, 60},
        {"column 5 held", {5}, {15, 28, 41, 54, 67}, 68},
        {"every column held", {1, 2, 3, 4, 5}, {}, 2},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        deal(losing_deal());
        for (int column : c.held) press("AllCards" + std::to_string(5 + column));
        // An unheld column takes three new cards, so one held column leaves 15 - 3 = 12 to script
        // and five leave none. The cards_left check below shows that the draw used up exactly that
        // many.
        game.random.script_cards(redraw_cards(15 - 3 * static_cast<int>(c.held.size())));
        game.down_on("DealSpin");
        const std::uint64_t d = game.frame_number();
        EXPECT_EQ(gs().stopped, 7);
        game.up();
        auto seen = watch_stops([&] { return gs().stopped == 12; });
        if (c.held.size() < 5) {
            for (int k = 0; k < 5; ++k) EXPECT_EQ(seen[8 + k], d + c.stops[k]) << "stopped " << 8 + k;
        } else {
            EXPECT_FALSE(seen.count(8));
            EXPECT_EQ(game.audio.plays("FirstSpin"), 1);  // the deal's only
        }
        EXPECT_EQ(run_to_evaluation(), d + c.evaluation);
        EXPECT_EQ(game.random.cards_left(), 0u);
        EXPECT_EQ(gs().alreadypicked, 0);
        EXPECT_EQ(gs().cardpicked, 0);
        game.run_until([&] { return gs().ispicking == 0; });
        // The audio record runs on from case to case, so without this the last case would also
        // count the FirstSpin plays of the earlier deals.
        game.audio.clear();
    }
}

TEST_F(RoundTest, a_redraw_sets_the_dealt_cards_aside_and_never_repeats_a_card) {
    deal(losing_deal());
    press("AllCards7");   // hold column 2
    press("AllCards14");  // and column 4, from its bottom cell
    // The redraw offers cards already on the table first: they are refused.
    game.random.script_cards({16, 1, 2, 46, 17, 32, 47, 5, 20, 35, 50, 7});
    press("DealSpin");
    game.run_until([&] { return gs().stopped == 12; });
    const Board& z = gs().z;
    // Cells 16 to 20 keep the dealt card of a redrawn column and hold 0 for a held one.
    EXPECT_EQ(z[16], 1);
    EXPECT_EQ(z[17], 0);
    EXPECT_EQ(z[18], 31);
    EXPECT_EQ(z[19], 0);
    EXPECT_EQ(z[20], 9);
    // Filled in the order 1, 3, 5, 6, 8, 10, 11, 13, 15 with the accepted cards.
    const int order[] = {1, 3, 5, 6, 8, 10, 11, 13, 15};
    // Of the twelve scripted cards, 16 and 46 are held and 1 is set aside, which leaves these
    // nine.
    const int accepted[] = {2, 17, 32, 47, 5, 20, 35, 50, 7};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(z[order[i]], accepted[i]) << "cell " << order[i];
    for (int cell : {2, 7, 12}) EXPECT_EQ(z[cell], 16);
    for (int cell : {4, 9, 14}) EXPECT_EQ(z[cell], 46);
}

TEST_F(RoundTest, draw_images_cover_unheld_columns_and_go_at_their_stop) {
    deal(losing_deal());
    press("AllCards8");  // hold column 3
    game.random.script_cards(redraw_cards(12));
    const std::uint64_t d = press("DealSpin");  // the next frame made the images
    EXPECT_EQ(game.runtime().count("ReelSpinner8"), 0);
    EXPECT_EQ(game.runtime().count("ReelSpinner8S"), 0);
    for (int kind : {6, 7, 9, 10}) {
        EXPECT_EQ(game.runtime().count("ReelSpinner" + std::to_string(kind)), 5);
        EXPECT_EQ(game.runtime().count("ReelSpinner" + std::to_string(kind) + "S"), 2);
    }
    const auto stills = game.runtime().find_all("ReelSpinner6S");
    EXPECT_EQ(stills[0]->y, 128 + 0.01);
    EXPECT_EQ(stills[1]->y, 378 + 0.01);
    // Stopped 8 is the stop of column 1, whose images carry the number 6, so those of column 2
    // must still be there.
    game.run_until([&] { return gs().stopped == 8; });
    EXPECT_EQ(game.frame_number(), d + 15);
    EXPECT_FALSE(game.runtime().exists("ReelSpinner6"));
    EXPECT_FALSE(game.runtime().exists("ReelSpinner6S"));
    EXPECT_TRUE(game.runtime().exists("ReelSpinner7"));
}

TEST_F(RoundTest, the_draw_press_removes_the_dealt_hand_box_and_ends_the_hold_phase) {
    deal({10, 23, 31, 46, 3});
    ASSERT_TRUE(game.runtime().exists("WinRed1"));
    game.random.script_cards(redraw_cards(15));
    press("DealSpin");
    EXPECT_FALSE(game.runtime().exists("WinRed1"));
    press("AllCards6");  // too late to hold
    EXPECT_EQ(gs().z[6], 0);
    EXPECT_EQ(game.audio.plays("PickedCard"), 0);
}

}  // namespace
}  // namespace payline
