/*
 * Checks the marks of a winning line, one box and five halos, for nine lines. Most tests set
 * fields of a Grid's GlobalState, create the marks and read what the renderer recorded for the
 * last frame. They show that a box keeps the picture frame it took at creation and that marks
 * remove themselves when the state no longer calls for them. The last test paints the real
 * pictures through SDL offscreen and compares pixels with and without a box.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "grid_fixture.h"
#include "platform/sdl/sdl_front_end.h"
#include "screens/pictures.h"
#include "shared/card_code.h"
#include "shared/payline.h"

namespace payline {
namespace {

using grid_testing::cell_rect;
using grid_testing::Drawn;
using grid_testing::Grid;
using grid_testing::kMiddle;
using grid_testing::kTop;

std::string box_picture(int line) { return std::string("s") + payline(line).box_kind; }
std::string halo_picture(int line) { return std::string("s") + payline(line).halo_kind; }

// Gives the first match, or null if the picture was not drawn. The pointer leads into the
// renderer's own list, so look it up again after running more frames.
const Drawn* drawn(const Grid& grid, const std::string& name) {
    for (const Drawn& d : grid.renderer.drawn)
        if (d.name == name) return &d;
    return nullptr;
}

// What the winning-line show does for line N: its flag alone set, then its box and five halos.
void show_line(Grid& grid, int line) {
    GlobalState& g = grid.gs();
    // Exactly one flag is left at 1, so the marks of a line shown earlier lose theirs.
    for (int n = 1; n <= 9; ++n) g.showing_of(n) = n == line ? 1 : 0;
    g.showboxes = line;
    const Payline& p = payline(line);
    grid.runtime.create(p.box_kind, 552, 185);
    for (int cell : p.cells) {
        // A halo takes the place of its cell's card object, which must already exist in the grid.
        const platform::Object& at = *grid.runtime.find(card_cell_kind(cell));
        grid.runtime.create(p.halo_kind, at.x, at.y);
    }
}

// A line shown in full counts 6, one box and five halos.
int marks_drawn(const Grid& grid, int line) {
    return grid.drawn(box_picture(line)) + grid.drawn(halo_picture(line));
}

TEST(WinBoxes, take_their_frame_at_creation_and_keep_it) {
    const struct {
        int line;
        double stopped;
        int expected;
    } cases[] = {
        {1, 6, 4},   // the dealt-hand box: drawwin
        {1, 12, 7},  // line 1 of the show: drawwin1
        {1, 0, 7},   // after the table start
        {2, 6, 2},   // only WinRed1 reads drawwin
        {5, 12, 5}, {7, 12, 7}, {9, 12, 9},
    };
    for (const auto& c : cases) {
        Grid grid;
        GlobalState& g = grid.gs();
        g.stopped = c.stopped;
        g.drawwin = 4;
        g.drawwin1 = 7;
        for (int n = 2; n <= 9; ++n) g.drawwin_of(n) = n;
        g.showing_of(c.line) = 1;
        g.showboxes = c.line;
        grid.runtime.create(payline(c.line).box_kind, 552, 185);
        // The sources now hold 0 or 1, which no case expects, so a box that read them again later
        // would fail.
        g.drawwin = 0;
        for (int n = 1; n <= 9; ++n) g.drawwin_of(n) = 1;
        for (int frame = 0; frame < 30; ++frame) {
            grid.frames();
            const Drawn* box = drawn(grid, box_picture(c.line));
            ASSERT_NE(box, nullptr) << "line " << c.line << ", stopped " << c.stopped;
            EXPECT_EQ(box->frame, c.expected) << "line " << c.line << ", stopped " << c.stopped;
        }
    }
}

TEST(WinBoxes, the_dealt_hand_box_stays_through_the_hold_phase_with_no_line_shown) {
    Grid grid;
    grid.deal({10, 20, 30, 40, 50});
    grid.gs().drawwin = 8;
    grid.runtime.create("WinRed1", 552, 310);
    // Cleared after creation; the box must still show frame 8 and stay, although no line flag was
    // set.
    grid.gs().drawwin = 0;
    grid.frames(200);
    ASSERT_EQ(grid.drawn("sWinRed1"), 1);
    EXPECT_EQ(drawn(grid, "sWinRed1")->frame, 8);

    grid.gs().stopped = 7;  // left to itself once the hold phase is over, it is line 1's box
    grid.frames();
    EXPECT_EQ(grid.drawn("sWinRed1"), 0);
    EXPECT_FALSE(grid.runtime.exists("WinRed1"));
}

// Every line's box and halos, in the show and in the hold phase, against each field that ends it.
TEST(WinMarks, go_in_the_frame_their_line_flag_or_showboxes_turns_0) {
    const struct {
        const char* what;
        // Lambdas without captures convert to plain function pointers, which lets this table hold
        // them.
        void (*clear)(GlobalState&, int line);
    } endings[] = {
        {"showing flag 0", [](GlobalState& g, int line) { g.showing_of(line) = 0; }},
        {"showboxes 0", [](GlobalState& g, int) { g.showboxes = 0; }},
    };
    // Two endings, two values of stopped and nine lines, less the two skipped passes, make 34
    // cases, each on a fresh grid.
    for (const auto& ending : endings)
        for (double stopped : {12.0, 6.0})
            for (int line = 1; line <= 9; ++line) {
                if (line == 1 && stopped == 6) continue;  // the dealt-hand box, above
                SCOPED_TRACE(testing::Message()
                             << ending.what << ", line " << line << ", stopped " << stopped);
                Grid grid;
                grid.gs().stopped = stopped;
                for (int n = 1; n <= 9; ++n) grid.gs().drawwin_of(n) = 3;
                show_line(grid, line);
                // Lets the marks live for a while first, so that their end can only come from the
                // field cleared below.
                grid.frames(10);
                ASSERT_EQ(grid.drawn(box_picture(line)), 1);
                ASSERT_EQ(grid.drawn(halo_picture(line)), 5);

                for (int other = 1; other <= 9; ++other) {  // nobody else's flag matters
                    if (other != line) grid.gs().showing_of(other) = 0;
                }
                grid.frames();
                EXPECT_EQ(marks_drawn(grid, line), 6);

                ending.clear(grid.gs(), line);
                // Just one frame is allowed: the marks must be gone from that very drawing, and
                // the objects destroyed rather than merely hidden.
                grid.frames();
                EXPECT_EQ(marks_drawn(grid, line), 0);
                EXPECT_FALSE(grid.runtime.exists(payline(line).box_kind));
                EXPECT_FALSE(grid.runtime.exists(payline(line).halo_kind));
            }
}

TEST(WinMarks, the_show_moving_on_leaves_only_the_next_lines_marks_in_that_frame) {
    Grid grid;
    grid.phase(0, 12);
    for (int n = 1; n <= 9; ++n) grid.gs().drawwin_of(n) = 9;
    const int lines[] = {2, 7, 9, 1, 2};
    for (int line : lines) {
        // Nothing here destroys the old marks. Only their flag is cleared, so they have to go by
        // themselves before the frame is drawn.
        show_line(grid, line);
        for (int frame = 0; frame < 3; ++frame) {
            grid.frames();
            for (int n = 1; n <= 9; ++n)
                EXPECT_EQ(marks_drawn(grid, n), n == line ? 6 : 0) << line << " " << n;
        }
    }
}

TEST(WinMarks, are_drawn_over_the_cells_and_reels_with_their_own_pictures) {
    for (int line = 1; line <= 9; ++line) {
        Grid grid;
        grid.phase(0, 12);
        grid.gs().drawwin_of(line) = 2;
        show_line(grid, line);
        const platform::Rect middle = cell_rect(kMiddle, 3);
        // Created after the marks, so drawing in order of creation would put it on top of them.
        platform::Object* reel = grid.runtime.create("ReelSpinner8", middle.x, middle.y);  // made last
        reel->speed = 0;
        grid.frames();
        // Runs of the same name are folded into one entry. The reel draws from sCards too and so
        // merges with the fifteen cells before it; its clip tells it apart below.
        std::vector<std::string> order;
        for (const Drawn& d : grid.renderer.drawn)
            if (order.empty() || order.back() != d.name) order.push_back(d.name);
        EXPECT_EQ(order, (std::vector<std::string>{"sCards", halo_picture(line), box_picture(line)})) << line;
        EXPECT_EQ(grid.renderer.drawn[15].clip.has_value(), true);  // the reel, right after the cells
    }
}

TEST(Halos, start_at_their_first_frame_and_move_on_one_frame_every_ten) {
    Grid grid;
    grid.phase(0, 12);
    grid.gs().drawwin2 = 8;
    show_line(grid, 2);
    // Frame counts are totals from the start, and the loop runs only the difference. They fall in
    // the middle of each ten, away from the change itself. The halo has six frames, so after 60 it
    // is back at 0.
    const struct {
        int frames_run, expected;
    } checks[] = {{1, 0}, {5, 0}, {15, 1}, {25, 2}, {55, 5}, {65, 0}};
    int run = 0;
    for (const auto& check : checks) {
        grid.frames(check.frames_run - run);
        run = check.frames_run;
        for (const Drawn& d : grid.renderer.drawn) {
            if (d.name == "sHalo2") {
                EXPECT_EQ(d.frame, check.expected) << "after " << run << " frames";
            }
        }
    }
    // The box stands still on its frame while the halos move.
    EXPECT_EQ(drawn(grid, "sWinBlue2")->frame, 8);
}


// The real box pictures drawn by the SDL front end offscreen over a grid of real cards.
class WinBoxOverCards : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment. Both variables must
        // be set before the front end is created.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        platform::FrontEndOptions options;
        options.window = {"Payline Poker test", layout::kScreenWidth, layout::kScreenHeight, false};
        front_end_ = std::make_unique<platform::SdlFrontEnd>(options);
        add_pictures(catalog_);
        front_end_->load(catalog_);
    }

    // Turns the cell number, counted from 1, into a row from 0 and a column from 1: card cell 8
    // gives n = 7, so row 1 and column 3.
    static platform::Rect board_cell_rect(int board_cell) {
        const int n = card_cell_of(board_cell) - 1;
        return cell_rect(n / 5, n % 5 + 1);
    }

    // Faces of every kind, the wide "10" and court cards among them, in all fifteen cells.
    platform::FrameImage draw(const std::string& box = "", int frame = 0, int anchor_cell = 0) {
        platform::Renderer& r = front_end_->begin_frame();
        for (int cell = 1; cell <= 15; ++cell) {
            const platform::Rect at = board_cell_rect(cell);
            // Steps of 5 modulo 13 give cells 1 to 13 thirteen different ranks. Cells 14 and 15
            // repeat the ranks of 1 and 2 with another suit, so no card appears twice.
            r.picture(kCardPicture, card(cell % 4, (cell * 5) % 13 + 1), float(at.x), float(at.y));
        }
        if (!box.empty()) {
            const platform::Rect at = board_cell_rect(anchor_cell);
            r.picture(box, frame, float(at.x + 72), float(at.y + 57));  // where the round engine puts it
        }
        front_end_->end_frame();
        front_end_->present();
        return front_end_->read_frame();
    }

    // Members are destroyed in reverse order, so the catalogue outlives the front end that was
    // loaded from it.
    platform::PictureCatalog catalog_;
    std::unique_ptr<platform::SdlFrontEnd> front_end_;
};

TEST_F(WinBoxOverCards, leave_the_middle_half_of_every_card_as_it_was) {
    // Drawn once without a box, as the picture that all 90 boxed ones, ten boxes in nine frames,
    // are compared with.
    const platform::FrameImage bare = draw();
    struct Case {
        std::string box;
        int anchor_cell;
    };
    std::vector<Case> cases = {{"sWinRed1", 3}};  // the dealt-hand box, on the middle card of column 3
    for (int line = 1; line <= 9; ++line) cases.push_back({box_picture(line), payline(line).box_anchor_cell});
    // Rank and suit stand from a quarter to three quarters of the card's height.
    const int band_top = layout::kCellHeight / 4, band_bottom = (3 * layout::kCellHeight + 3) / 4;
    for (const Case& c : cases) {
        for (int frame = 1; frame <= 9; ++frame) {
            SCOPED_TRACE(testing::Message() << c.box << " frame " << frame << " on cell " << c.anchor_cell);
            const platform::FrameImage boxed = draw(c.box, frame, c.anchor_cell);
            int changed = 0, in_band = 0;
            for (std::size_t i = 0; i < bare.pixels.size(); ++i) changed += bare.pixels[i] != boxed.pixels[i];
            for (int cell = 1; cell <= 15; ++cell) {
                const platform::Rect at = board_cell_rect(cell);
                // The top of the band was rounded down and its bottom up, so a partial row counts
                // as inside: a height of 110 would give rows 27 to 82.
                for (int y = at.y + band_top; y < at.y + band_bottom; ++y)
                    for (int x = at.x; x < at.x + at.w; ++x) in_band += bare.at(x, y) != boxed.at(x, y);
            }
            // Without this a box that was not drawn at all would pass the check below.
            EXPECT_GT(changed, 2000) << "the box shows";
            EXPECT_EQ(in_band, 0) << "pixels changed in the middle half of a card";
        }
    }
}

}  // namespace
}  // namespace payline
