/*
 * Checks the spinning card images by placing ReelSpinner objects on a Grid by hand, running frames
 * and reading back what the renderer recorded. The tests play the part of the round engine: they
 * write the cards into z and raise `stopped` themselves, always before the frame that has to react
 * to it. Images are told from resting cards by their clip, and from one another by the order in
 * which they were created and drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "grid_fixture.h"

namespace payline {
namespace {

using grid_testing::cell_rect;
using grid_testing::Drawn;
using grid_testing::Grid;
using grid_testing::kBottom;
using grid_testing::kMiddle;
using grid_testing::kTop;

platform::Object* reel(Grid& grid, const std::string& kind, double x, double y, double speed) {
    platform::Object* o = grid.runtime.create(kind, x, y);
    o->speed = speed;
    // 270 points down the screen, where y grows: at speed 15 an image at 248 is next drawn at 263.
    o->direction = 270;
    return o;
}

// The reel pictures of the last frame: card pictures drawn under a clip.
std::vector<Drawn> drawn_reels(const Grid& grid) {
    std::vector<Drawn> reels;
    // Keeps the drawing order, which the face and clip tests match against the order of creation.
    for (const Drawn& d : grid.renderer.drawn)
        if (d.name == "sCards" && d.clip) reels.push_back(d);
    return reels;
}

// A clip starts at its column's left edge whichever rows it covers, so the top cell's x identifies
// deal and redraw images alike.
int reels_in_column(const Grid& grid, int column) {
    int n = 0;
    for (const Drawn& d : drawn_reels(grid)) n += d.clip->x == cell_rect(kTop, column).x;
    return n;
}

// The deal as the round engine runs it: two images per column over the middle cells, the
// middle cells stopping 13 frames apart.
TEST(ReelImages, deal_images_go_in_the_frame_of_their_middle_stop_as_the_cell_shows_its_card) {
    Grid grid;
    grid.phase(1, 0);
    for (int c = 1; c <= 5; ++c) {
        const platform::Rect middle = cell_rect(kMiddle, c);
        for (double above : {120.0, 5.0})
            reel(grid, "ReelSpinner" + std::to_string(c), middle.x, middle.y - above, 15);
        grid.gs().z[c] = 10 * c;
    }
    grid.frames(6);
    for (int stop = 1; stop <= 5; ++stop) {
        // Set before the frame runs, so frame 0 below already has to show the change: no frame may
        // have both image and card, or neither.
        grid.gs().stopped = stop;
        for (int frame = 0; frame < 13; ++frame) {
            grid.frames();
            SCOPED_TRACE(testing::Message() << "stopped " << stop << ", frame " << frame);
            for (int c = 1; c <= 5; ++c) {
                // At stop 2, columns 1 and 2 show cards 10 and 20 while columns 3 to 5 still have
                // two images each.
                const bool spinning = c > stop;
                EXPECT_EQ(grid.runtime.count("ReelSpinner" + std::to_string(c)), spinning ? 2 : 0) << c;
                EXPECT_EQ(reels_in_column(grid, c), spinning ? 2 : 0) << c;
                EXPECT_EQ(grid.drawn_card(kMiddle, c), spinning ? std::nullopt : std::optional<int>(10 * c))
                    << c;
            }
        }
    }
}

// The redraw with columns 2 and 4 held: seven images on each other column, its stops 8 to 12.
TEST(ReelImages, draw_and_still_images_go_in_the_frame_of_their_column_stop_as_its_cells_show) {
    Grid grid;
    grid.deal({10, 20, 30, 40, 50});
    // Touching the middle cell and lifting again holds the column; these two get no images below.
    for (int c : {2, 4}) {
        grid.touch(kMiddle, c);
        grid.lift();
    }
    grid.phase(2, 7);
    grid.frames();
    for (int c : {1, 3, 5}) {
        const platform::Rect top = cell_rect(kTop, c), bottom = cell_rect(kBottom, c);
        const std::string kind = "ReelSpinner" + std::to_string(5 + c);
        reel(grid, kind + "S", top.x, top.y, 0.01);
        reel(grid, kind + "S", bottom.x, bottom.y, 0.01);
        for (double dy : {-10.0, 50.0, 100.0, 150.0, 200.0}) reel(grid, kind, top.x, top.y + dy, 15);
        // z runs middle row first, then top, then bottom: column 5 has its middle card in z[5],
        // top in z[10] and bottom in z[15]. Each card equals its index, so a mixed-up row would
        // show.
        grid.gs().z[c] = c, grid.gs().z[5 + c] = 5 + c, grid.gs().z[10 + c] = 10 + c;
    }
    grid.frames(16);
    for (int stop = 8; stop <= 12; ++stop) {
        grid.gs().stopped = stop;
        for (int frame = 0; frame < 5; ++frame) {
            grid.frames();
            SCOPED_TRACE(testing::Message() << "stopped " << stop << ", frame " << frame);
            for (int c : {1, 3, 5}) {
                // Column c ends at stop 7 + c, so columns 1, 3 and 5 go at 8, 10 and 12. Stops 9
                // and 11 belong to the held columns and must change nothing here.
                const bool spinning = 7 + c > stop;
                const std::string kind = "ReelSpinner" + std::to_string(5 + c);
                EXPECT_EQ(grid.runtime.count(kind), spinning ? 5 : 0) << c;
                EXPECT_EQ(grid.runtime.count(kind + "S"), spinning ? 2 : 0) << c;
                EXPECT_EQ(reels_in_column(grid, c), spinning ? 7 : 0) << c;
                for (int row : {kTop, kMiddle, kBottom})
                    EXPECT_EQ(grid.drawn_card(row, c).has_value(), !spinning) << c << " row " << row;
            }
        }
    }
    EXPECT_EQ(grid.drawn_card(kTop, 5), 10);
    EXPECT_EQ(grid.drawn_card(kMiddle, 5), 5);
    EXPECT_EQ(grid.drawn_card(kBottom, 5), 15);
}

TEST(ReelImages, one_going_draws_no_face_so_the_next_image_gets_the_draw) {
    Grid grid;
    grid.phase(1, 0);
    reel(grid, "ReelSpinner1", 48, 248, 15);
    reel(grid, "ReelSpinner2", 228, 248, 15);
    grid.gs().stopped = 1;
    // The image of column 1 goes in this frame. If it still drew a face it would use up the 9, and
    // column 2 would show frame 20 instead of 10.
    grid.random.script(51, {9, 19});
    grid.frames();
    const auto reels = drawn_reels(grid);
    ASSERT_EQ(reels.size(), 1u);
    EXPECT_EQ(reels[0].frame, 10);
}

// The position before the move decides the wrap. A deal image at 293 moves to 308 and is drawn
// there; only the next frame finds it past 300 and draws it at 165, which equals a jump to 150
// plus one step of 15. Redraw images still move on from 370 but wrap from 373, to 125.
TEST(ReelImages, wrap_on_the_position_of_the_last_move_and_still_images_never_wrap) {
    const struct {
        const char* kind;
        double y, speed;
        std::vector<double> drawn_y;  // frame after frame
    } cases[] = {
        {"ReelSpinner1", 248, 15, {263, 278, 293, 308, 165, 180}},
        {"ReelSpinner3", 285, 15, {300, 315, 165}},  // exactly on the bound does not wrap
        {"ReelSpinner5", 320, 15, {165, 180}},
        {"ReelSpinner6", 328, 15, {343, 358, 373, 125, 140}},
        {"ReelSpinner10", 355, 15, {370, 385, 125}},
        {"ReelSpinner7", 340, 15, {355, 370, 385, 125}},  // past the deal bound, short of its own
        {"ReelSpinner6S", 378, 0.01, {378.01, 378.02, 378.03}},
        {"ReelSpinner9S", 600, 0.01, {600.01, 600.02}},
    };
    for (const auto& c : cases) {
        // A fresh grid for each case keeps its image the only one drawn.
        Grid grid;
        grid.phase(1, 0);
        reel(grid, c.kind, 48, c.y, c.speed);
        for (std::size_t i = 0; i < c.drawn_y.size(); ++i) {
            grid.frames();
            const auto reels = drawn_reels(grid);
            ASSERT_EQ(reels.size(), 1u) << c.kind;
            // The tolerance is finer than the 0.01 step, so a still image that failed to creep
            // would be caught.
            EXPECT_NEAR(reels[0].y, c.drawn_y[i], 1e-3) << c.kind << " frame " << i;
        }
    }
}

TEST(ReelImages, show_a_fresh_face_from_1_to_52_each_frame_drawn_for_each_image) {
    Grid grid;
    grid.phase(1, 0);
    for (const char* kind : {"ReelSpinner1", "ReelSpinner6", "ReelSpinner6S"}) reel(grid, kind, 48, 200, 0);
    // A draw of n from 0 to 51 shows frame n + 1. The three values are handed out in creation
    // order, and the still image takes one as well.
    grid.random.script(51, {0, 51, 25});
    grid.frames();
    std::vector<int> faces;
    for (const Drawn& d : drawn_reels(grid)) faces.push_back(d.frame);
    EXPECT_EQ(faces, (std::vector<int>{1, 52, 26}));

    // Indexed by frame number; slot 0 stays empty, so the count below starts one further on.
    std::array<int, 53> seen{};
    // Three images over 400 frames give 1200 draws, about 23 for each face.
    for (int frame = 0; frame < 400; ++frame) {
        grid.frames();
        for (const Drawn& d : drawn_reels(grid)) {
            ASSERT_GE(d.frame, 1);
            ASSERT_LE(d.frame, 52);
            ++seen[static_cast<std::size_t>(d.frame)];
        }
    }
    EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), 0), 0);  // every face turns up
}

// Deal images may show only over the middle row, y 253 to 367; redraw and still images over all
// three rows, y 128 to 492.
TEST(ReelImages, draw_clipped_to_the_cells_they_spin_over) {
    Grid grid;
    grid.phase(1, 0);
    struct Case {
        std::string kind;
        platform::Rect clip;
    };
    std::vector<Case> cases;
    for (int c = 1; c <= 5; ++c) {
        const int left = layout::kColumnLeft[c - 1];
        cases.push_back({"ReelSpinner" + std::to_string(c), {left, 253, 144, 114}});
        cases.push_back({"ReelSpinner" + std::to_string(5 + c), {left, 128, 144, 364}});
        cases.push_back({"ReelSpinner" + std::to_string(5 + c) + "S", {left, 128, 144, 364}});
    }
    for (const Case& c : cases) reel(grid, c.kind, c.clip.x, 200, 0);
    grid.frames();
    const auto reels = drawn_reels(grid);
    ASSERT_EQ(reels.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(reels[i].clip, cases[i].clip) << cases[i].kind;
    // The clip must be lifted after the last image, or later drawing would be cut to its column.
    EXPECT_EQ(grid.renderer.clip, std::nullopt);
}

}  // namespace
}  // namespace payline
