/*
 * Checks what the fifteen card cells draw and how touches hold or release columns, by driving a
 * Grid one frame at a time. The tests write the round fields and the board z directly; phase() and
 * deal() only set state, and nothing is drawn until frames(), touch() or lift() runs a frame.
 * Assertions then read the last frame, the board and the recorded sounds. A finger put down by
 * touch() stays down in later frames until lift(), so the order of these calls is part of each
 * case.
 */
#include <gtest/gtest.h>

#include <functional>

#include "grid_fixture.h"

namespace payline {
namespace {

using grid_testing::Grid;
using grid_testing::kBottom;
using grid_testing::kMiddle;
using grid_testing::kTop;

// An empty cell is still drawn, as frame 0, so hidden needs a value that no frame number can take.
constexpr int H = -1;  // hidden
using Rows = std::array<std::array<int, 5>, 3>;

// What the fifteen cells drew in the last frame, -1 for a hidden cell.
Rows drawn_grid(const Grid& grid) {
    Rows rows{};
    for (int row = 0; row < 3; ++row)
        for (int column = 1; column <= 5; ++column)
            rows[row][column - 1] = grid.drawn_card(row, column).value_or(H);
    return rows;
}

// Flattens the grid so that a failed comparison prints all three rows: {10, H, H, H, H} becomes
// "10 - - - - / ".
std::string text(const Rows& rows) {
    std::string s;
    for (const auto& row : rows) {
        for (int v : row) s += (v == H ? std::string("-") : std::to_string(v)) + " ";
        s += "/ ";
    }
    return s;
}

// Column c is dealt 10 * c, so a card that turns up in the wrong column is recognised by its
// value.
constexpr std::array<int, 5> kDealt = {10, 20, 30, 40, 50};

TEST(CardCells, follow_the_round_phase_by_phase_with_columns_2_and_4_held) {
    Grid grid;
    // The board counts middle cells as 1 to 5, top as 6 to 10 and bottom as 11 to 15, while the
    // cell kinds count from the top row down.
    Board& z = grid.gs().z;
    struct Step {
        const char* what;
        std::function<void()> act;
        Rows expected;
    };
    // The steps share one grid and each builds on the state the last one left, so they cannot be
    // reordered or run alone.
    const Step steps[] = {
        {"table started", [&] { grid.phase(0, 0); }, {{{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}}},
        {"Deal pressed", [&] { grid.phase(1, 0); }, {{{0, 0, 0, 0, 0}, {H, H, H, H, H}, {0, 0, 0, 0, 0}}}},
        {"cards dealt, nothing stopped",
         [&] {
             for (int c = 1; c <= 5; ++c) z[c] = kDealt[c - 1];
         },
         {{{0, 0, 0, 0, 0}, {H, H, H, H, H}, {0, 0, 0, 0, 0}}}},
        {"middle stop 1", [&] { grid.phase(1, 1); }, {{{0, 0, 0, 0, 0}, {10, H, H, H, H}, {0, 0, 0, 0, 0}}}},
        {"middle stop 3",
         [&] { grid.phase(1, 3); },
         {{{0, 0, 0, 0, 0}, {10, 20, 30, H, H}, {0, 0, 0, 0, 0}}}},
        {"middle stop 5",
         [&] { grid.phase(1, 5); },
         {{{0, 0, 0, 0, 0}, {10, 20, 30, 40, 50}, {0, 0, 0, 0, 0}}}},
        {"hold phase, columns 2 and 4 touched",
         [&] {
             // The phase is set first because a touch is tried in the very frame that touch()
             // runs. One column is touched in the middle row and one in the bottom row, yet both
             // must fill their top and bottom cells.
             grid.phase(1, 6);
             grid.touch(kMiddle, 2);
             grid.lift();
             grid.touch(kBottom, 4);
             grid.lift();
         },
         {{{0, 20, 0, 40, 0}, {10, 20, 30, 40, 50}, {0, 20, 0, 40, 0}}}},
        {"Draw pressed",
         [&] { grid.phase(2, 7); },
         {{{H, 20, H, 40, H}, {H, 20, H, 40, H}, {H, 20, H, 40, H}}}},
        // Emptied middle cells equal their empty top cells; the draw images cover them.
        {"dealt cards set aside",
         [&] {
             // The copy must come before the clearing: for column 1, z[16] takes 10 and then z[1]
             // becomes 0. Columns 2 and 4 are held and keep their cards.
             for (int c : {1, 3, 5}) z[15 + c] = z[c], z[c] = 0;
         },
         {{{H, 20, H, 40, H}, {0, 20, 0, 40, 0}, {H, 20, H, 40, H}}}},
        {"new middle cards",
         [&] { z[1] = 11, z[3] = 31, z[5] = 51; },
         {{{H, 20, H, 40, H}, {H, 20, H, 40, H}, {H, 20, H, 40, H}}}},
        {"new top and bottom cards",
         [&] { z[6] = 12, z[8] = 32, z[10] = 47, z[11] = 13, z[13] = 33, z[15] = 49; },
         {{{H, 20, H, 40, H}, {H, 20, H, 40, H}, {H, 20, H, 40, H}}}},
        {"column 1 stops",
         [&] { grid.phase(2, 8); },
         {{{12, 20, H, 40, H}, {11, 20, H, 40, H}, {13, 20, H, 40, H}}}},
        {"column 2 stops",
         [&] { grid.phase(2, 9); },
         {{{12, 20, H, 40, H}, {11, 20, H, 40, H}, {13, 20, H, 40, H}}}},
        {"column 3 stops",
         [&] { grid.phase(2, 10); },
         {{{12, 20, 32, 40, H}, {11, 20, 31, 40, H}, {13, 20, 33, 40, H}}}},
        {"column 4 stops",
         [&] { grid.phase(2, 11); },
         {{{12, 20, 32, 40, H}, {11, 20, 31, 40, H}, {13, 20, 33, 40, H}}}},
        {"column 5 stops",
         [&] { grid.phase(2, 12); },
         {{{12, 20, 32, 40, 47}, {11, 20, 31, 40, 51}, {13, 20, 33, 40, 49}}}},
        {"round over",
         [&] { grid.phase(0, 12); },
         {{{12, 20, 32, 40, 47}, {11, 20, 31, 40, 51}, {13, 20, 33, 40, 49}}}},
        {"next Deal press",
         [&] {
             // Setting the phase alone would leave the last round's cards in z, and the top and
             // bottom rows are expected empty.
             z.clear();
             grid.phase(1, 0);
         },
         {{{0, 0, 0, 0, 0}, {H, H, H, H, H}, {0, 0, 0, 0, 0}}}},
    };
    for (const Step& step : steps) {
        step.act();
        // Three frames per step show that the picture is right in the first frame and stays so,
        // without a late change or a flicker.
        for (int frame = 0; frame < 3; ++frame) {
            grid.frames();
            EXPECT_EQ(text(drawn_grid(grid)), text(step.expected)) << step.what << ", frame " << frame;
        }
    }
}

TEST(CardCells, with_every_column_held_none_hides_and_all_show_the_dealt_hand_at_the_end) {
    Grid grid;
    grid.deal(kDealt);
    grid.frames();
    for (int c = 1; c <= 5; ++c) {
        grid.touch(kTop, c);
        grid.lift();
    }
    const Rows dealt_everywhere = {{kDealt, kDealt, kDealt}};
    // At 7 no column has stopped yet and at 12 all five have, as column c stops at 7 + c.
    for (double stopped : {7, 12}) {
        grid.phase(2, stopped);
        grid.frames();
        EXPECT_EQ(text(drawn_grid(grid)), text(dealt_everywhere)) << "stopped " << stopped;
    }
}

TEST(HoldInput, a_finger_resting_or_moving_within_a_column_toggles_it_once) {
    Grid grid;
    grid.deal(kDealt);
    // Twenty resting frames and four moves make 24 touched frames. Toggling in each would end with
    // the column released; the sound count also catches an odd number of extra toggles.
    for (int frame = 0; frame < 20; ++frame) grid.touch(kMiddle, 3);
    for (int row : {kTop, kBottom, kMiddle, kTop}) grid.touch(row, 3);
    EXPECT_TRUE(grid.held(3));
    EXPECT_EQ(grid.gs().z[8], 30);
    EXPECT_EQ(grid.audio.plays("PickedCard"), 1);
    for (int c : {1, 2, 4, 5}) EXPECT_FALSE(grid.held(c)) << c;
}

TEST(HoldInput, a_slide_toggles_each_column_it_passes_once_also_when_it_comes_back) {
    Grid grid;
    grid.deal(kDealt);
    // Five touches give three toggles: coming back over columns 2 and 1 must not release them
    // while the finger is still down.
    for (int c : {1, 2, 3, 2, 1}) grid.touch(kMiddle, c);
    EXPECT_TRUE(grid.held(1) && grid.held(2) && grid.held(3));
    EXPECT_FALSE(grid.held(4) || grid.held(5));
    EXPECT_EQ(grid.audio.plays("PickedCard"), 3);

    // Lifting frees the latches, so the next slide can toggle columns 2 and 3 again, bringing the
    // sounds from 3 to 5.
    grid.lift();
    for (int c : {2, 3}) grid.touch(kBottom, c);  // a new touch releases what it slides over
    EXPECT_TRUE(grid.held(1));
    EXPECT_FALSE(grid.held(2) || grid.held(3));
    EXPECT_EQ(grid.audio.plays("PickedCard"), 5);
}

TEST(HoldInput, an_accepted_toggle_shows_at_once_and_removes_the_dealt_hand_box_for_good) {
    Grid grid;
    grid.deal(kDealt);
    // drawwin is nonzero only while the box is created. The assertion below shows that the box
    // outlasts the reset, so its later removal is due to the toggle.
    grid.gs().drawwin = 8;
    grid.runtime.create("WinRed1", 552, 310);
    grid.gs().drawwin = 0;
    grid.frames();
    ASSERT_EQ(grid.drawn("sWinRed1"), 1);

    grid.touch(kMiddle, 4);  // hold
    EXPECT_EQ(grid.drawn("sWinRed1"), 0);
    EXPECT_FALSE(grid.runtime.exists("WinRed1"));
    EXPECT_EQ(grid.drawn_card(kTop, 4), 40);
    EXPECT_EQ(grid.drawn_card(kBottom, 4), 40);

    grid.lift();
    grid.touch(kTop, 4);  // release
    EXPECT_EQ(grid.drawn_card(kTop, 4), 0);
    EXPECT_EQ(grid.drawn_card(kBottom, 4), 0);
    EXPECT_FALSE(grid.held(4));
    grid.lift();
    grid.frames(5);
    EXPECT_EQ(grid.drawn("sWinRed1"), 0);
    EXPECT_EQ(grid.audio.plays("PickedCard"), 2);
}

TEST(HoldInput, a_finger_resting_when_the_hold_phase_begins_toggles_in_its_first_frame) {
    Grid grid;
    grid.deal(kDealt);
    // deal() has already opened the hold phase, so it is moved back before any frame runs.
    grid.phase(1, 5);
    for (int frame = 0; frame < 10; ++frame) grid.touch(kTop, 5);
    // Ten refused frames must leave nothing latched, or the resting finger could not toggle once
    // the phase opens.
    EXPECT_EQ(grid.gs().swiping10, 0);
    EXPECT_FALSE(grid.held(5));

    grid.phase(1, 6);
    // No new touch is made: the frame reuses the finger left down on column 5.
    grid.frames();
    EXPECT_EQ(grid.drawn_card(kTop, 5), 50);
    EXPECT_EQ(grid.drawn_card(kBottom, 5), 50);
    EXPECT_EQ(grid.audio.plays("PickedCard"), 1);

    // The dealt-hand check comes a frame later; its box outlives the resting finger.
    grid.gs().drawwin = 9;
    grid.runtime.create("WinRed1", 552, 310);
    grid.frames(10);
    EXPECT_EQ(grid.drawn("sWinRed1"), 1);
    EXPECT_TRUE(grid.held(5));
}

TEST(HoldInput, touches_outside_the_hold_phase_change_nothing_and_play_nothing) {
    const struct {
        double spin, stopped;
    } phases[] = {{0, 0}, {1, 0}, {1, 1}, {1, 5}, {2, 7}, {2, 8}, {2, 11}, {2, 12}, {0, 12}};
    for (const auto& p : phases) {
        // A new grid for each phase keeps latches, sounds and boxes from carrying over.
        Grid grid;
        grid.deal(kDealt);
        grid.phase(p.spin, p.stopped);
        grid.gs().showing1 = 1;  // a line-1 box of the show, which a toggle would remove
        grid.gs().showboxes = 1;
        grid.gs().drawwin1 = 3;
        grid.runtime.create("WinRed1", 552, 185);
        // This is a copy, so the touches below cannot alter what the board is compared with.
        const Board before = grid.gs().z;
        for (int c : {1, 2, 3, 4, 5, 3}) grid.touch(kMiddle, c);
        grid.lift();
        grid.touch(kTop, 2);
        SCOPED_TRACE(testing::Message() << "spin " << p.spin << ", stopped " << p.stopped);
        EXPECT_EQ(grid.gs().z.cells, before.cells);
        for (int c = 1; c <= 5; ++c) EXPECT_EQ(grid.gs().swiping_of(c), 0);
        EXPECT_TRUE(grid.audio.events.empty());
        EXPECT_EQ(grid.drawn("sWinRed1"), 1);
    }
}

TEST(HoldInput, with_the_sound_off_a_toggle_is_silent_and_otherwise_the_same) {
    Grid grid;
    // The fixture starts with music at 1, under which toggles are heard.
    grid.gs().music = 2;
    grid.deal(kDealt);
    grid.touch(kMiddle, 1);
    EXPECT_TRUE(grid.held(1));
    EXPECT_TRUE(grid.audio.events.empty());
}

}  // namespace
}  // namespace payline
