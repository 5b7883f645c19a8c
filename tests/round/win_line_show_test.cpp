#include <gtest/gtest.h>

#include "round_fixture.h"
#include "shared/hand_category.h"
#include "shared/payline.h"

namespace payline {
namespace {

// Starts the show as a winning round's evaluation does, with the given lines winning.
void start_show(testing_support::TestGame& game, std::vector<int> winning) {
    GlobalState& g = game.gs();
    for (int n = 1; n <= 9; ++n) g.drawwin_of(n) = 0;
    for (int n : winning) g.drawwin_of(n) = kJacksOrBetter;
    g.lineswon = static_cast<double>(winning.size());
    g.stopped = 12;
    g.showboxes = 0;
    g.newboxes = 1;
    game.runtime().find("DealSpin")->set_timer(11, 1);
}

// Which line's marks stand after each frame, as a list of (frame offset, line) changes.
std::vector<std::pair<int, int>> shown_lines(testing_support::TestGame& game, int frames) {
    std::vector<std::pair<int, int>> changes;
    int last = -1;
    for (int i = 1; i <= frames; ++i) {
        game.frames(1);
        int line = 0;
        for (int n = 1; n <= 9; ++n)
            if (game.runtime().exists(payline(n).box_kind)) line = line ? -1 : n;  // -1: two at once
        if (line != last) changes.push_back({i, line});
        last = line;
    }
    return changes;
}

TEST_F(RoundTest, the_show_cycles_the_winning_lines_every_three_seconds) {
    const struct {
        const char* name;
        std::vector<int> lines;
        std::vector<std::pair<int, int>> expected;
    } cases[] = {
        // After line 7, one step finds nothing and the next frame wraps to line 2.
        {"lines 2 and 7", {2, 7}, {{1, 2}, {181, 7}, {362, 2}, {542, 7}}},
        // Line 9 wraps within its own step.
        {"lines 1 and 9", {1, 9}, {{1, 1}, {181, 9}, {361, 1}, {541, 9}}},
        {"only line 5", {5}, {{1, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start_show(game, c.lines);
        EXPECT_EQ(shown_lines(game, 600), c.expected);
        gs().showboxes = 0;
        gs().newboxes = 0;
        game.frames(200);  // let a pending step run out
    }
}

TEST_F(RoundTest, a_shown_line_has_its_box_beside_column_three_and_a_halo_on_each_cell) {
    start_show(game, {5});
    game.frames(1);
    const platform::Object* box = game.runtime().find("WinPurple5");
    ASSERT_NE(box, nullptr);
    const platform::Object* anchor = game.runtime().find("AllCards13");
    EXPECT_EQ(box->x, anchor->x + 72);
    EXPECT_EQ(box->y, anchor->y + 57);
    const auto halos = game.runtime().find_all("Halo5");
    ASSERT_EQ(halos.size(), 5u);
    const char* cells[] = {"AllCards11", "AllCards7", "AllCards3", "AllCards9", "AllCards15"};
    for (int i = 0; i < 5; ++i) {
        const platform::Object* cell = game.runtime().find(cells[i]);
        EXPECT_EQ(halos[i]->x, cell->x);
        EXPECT_EQ(halos[i]->y, cell->y);
    }
    EXPECT_EQ(game.runtime().find("DealSpin")->timer_left(11), 0);  // a single line stays
}

TEST_F(RoundTest, a_deal_press_ends_the_show) {
    start_show(game, {2, 7});
    game.frames(10);
    ASSERT_TRUE(game.runtime().exists("WinBlue2"));
    gs().ispicking = 0;
    gs().spin = 0;
    game.random.script_cards(losing_deal());
    press("DealSpin");
    EXPECT_FALSE(game.runtime().exists("WinBlue2"));
    EXPECT_FALSE(game.runtime().exists("Halo2"));
    game.frames(200);
    EXPECT_EQ(game.runtime().count("WinChartruese7"), 0);
}

}  // namespace
}  // namespace payline
