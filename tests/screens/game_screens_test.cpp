// The menu and the table as the real front end draws them, offscreen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl/sdl_front_end.h"
#include "screens/session.h"
#include "shared/layout.h"
#include "support/doubles.h"

namespace payline {
namespace {

using platform::Color;
using platform::FrameImage;

// A game on the real SDL renderer, with scripted cards and the save file in memory.
class OffscreenGame {
public:
    explicit OffscreenGame(const char* save = nullptr) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        front_end =
            std::make_unique<platform::SdlFrontEnd>(platform::FrontEndOptions{{"test", 960, 640, false}});
        if (save) files.files["/save/savedata.ini"] = save;
        services = std::make_unique<platform::Services>(
            platform::Services{front_end->audio(), random, front_end->adverts(), front_end->window(), files});
        session = std::make_unique<Session>(*services, "/save/savedata.ini", "unit");
        random.attach(&session->runtime());
        front_end->load(session->pictures());
        session->start();
    }

    void frames(int n, platform::FrameInput input = {}) {
        for (int i = 0; i < n; ++i) {
            session->frame(input, front_end->begin_frame());
            front_end->end_frame();
        }
    }
    void tap(const std::string& kind) {
        const auto box = *session->runtime().find(kind)->bounds();
        frames(1, {false, true, box.x + box.w / 2.0, box.y + box.h / 2.0});
        frames(1);
    }
    FrameImage shot() { return front_end->read_frame(); }
    GlobalState& gs() { return session->state(); }

    testing_support::ScriptedRandom random;
    testing_support::MemoryFiles files;
    std::unique_ptr<platform::SdlFrontEnd> front_end;
    std::unique_ptr<platform::Services> services;
    std::unique_ptr<Session> session;
};

// How many pixels of a box satisfy a test.
template <typename Test>
int count_pixels(const FrameImage& image, platform::Rect box, Test test) {
    int n = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) n += test(image.at(x, y)) ? 1 : 0;
    return n;
}

bool greenish(Color c) { return c.g > 150 && c.g > c.r + 60 && c.g > c.b + 40; }
bool reddish(Color c) { return c.r > 150 && c.r > c.g + 80 && c.r > c.b + 80; }
bool whitish(Color c) { return c.r > 225 && c.g > 225 && c.b > 215; }
int difference(const FrameImage& a, const FrameImage& b, platform::Rect box) {
    int n = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            const Color p = a.at(x, y), q = b.at(x, y);
            n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
        }
    return n;
}

platform::Rect stats_line(int i) { return {40, layout::kStatsLineY[i], 880, 22}; }
platform::Rect cell_box(int column, int row) {
    return {layout::kColumnLeft[column - 1], layout::kRowTop[row], layout::kCellWidth, layout::kCellHeight};
}

TEST(MenuScreen, draws_the_lit_chip_and_the_statistics_in_their_colours) {
    OffscreenGame game("[prefs]\nfirstlaunch=1\n[stats]\njacksorbetter=-2.5\n");
    game.frames(2);
    const FrameImage one_cent = game.shot();
    const platform::Rect first_chip{layout::kDenomButtonX[0], layout::kDenomButtonY, 84, 84};
    game.tap("De5");
    const FrameImage five_cents = game.shot();
    EXPECT_GT(difference(one_cent, five_cents, first_chip), 800);  // 1c went from lit to unlit

    EXPECT_GT(count_pixels(one_cent, stats_line(3), reddish), 150);  // jacks or better lost money
    EXPECT_EQ(count_pixels(one_cent, stats_line(3), greenish), 0);
    EXPECT_GT(count_pixels(one_cent, stats_line(4), greenish), 150);
    EXPECT_EQ(count_pixels(one_cent, stats_line(4), reddish), 0);
}

TEST(TableScreen, the_hold_phase_shows_the_dealt_cards_and_held_columns_in_all_three_rows) {
    OffscreenGame game("[prefs]\nfirstlaunch=1\n");
    game.tap("JOB");
    game.random.script_cards({1, 16, 31, 46, 9});
    game.tap("DealSpin");
    game.frames(80);
    ASSERT_EQ(game.gs().stopped, 6);
    game.tap("AllCards7");  // hold column 2
    const FrameImage image = game.shot();
    for (int column = 1; column <= 5; ++column) {
        SCOPED_TRACE(column);
        // A dealt face is mostly white; the card back of an empty cell is not.
        EXPECT_GT(count_pixels(image, cell_box(column, 1), whitish), 6000);
        const bool held = column == 2;
        EXPECT_EQ(count_pixels(image, cell_box(column, 0), whitish) > 6000, held);
        EXPECT_EQ(count_pixels(image, cell_box(column, 2), whitish) > 6000, held);
    }
}

TEST(TableScreen, a_winning_line_shows_its_box_beside_column_three_and_its_halos) {
    OffscreenGame game("[prefs]\nfirstlaunch=1\n");
    game.tap("JOB");
    game.random.script_cards({10, 23, 31, 46, 3});  // a pair of jacks
    game.tap("DealSpin");
    game.frames(80);
    for (int c = 1; c <= 5; ++c) game.tap("AllCards" + std::to_string(5 + c));
    const FrameImage before = game.shot();
    game.tap("DealSpin");
    game.frames(5);
    ASSERT_EQ(game.gs().drawwin1, 9);
    ASSERT_TRUE(game.session->runtime().exists("WinRed1"));
    const FrameImage after = game.shot();

    // Line 1's box stands on the top cell of column 3 (its centre 480, 185), a banner in line 1's red
    // across the cell's lower edge.
    const platform::Rect box_centre{440, 218, 80, 20};
    EXPECT_GT(difference(before, after, box_centre), 600);
    EXPECT_GT(count_pixels(after, {380, 215, 200, 28}, reddish), 500);
    // A halo rings each cell of the middle row; the top and bottom rows' edges are unchanged.
    for (int column = 1; column <= 5; ++column) {
        SCOPED_TRACE(column);
        const platform::Rect left_edge{layout::kColumnLeft[column - 1], layout::kRowTop[1] + 20, 6, 70};
        EXPECT_LT(count_pixels(before, left_edge, reddish), 20);
        EXPECT_GT(count_pixels(after, left_edge, reddish), 150);
        const platform::Rect bottom_edge{layout::kColumnLeft[column - 1], layout::kRowTop[2] + 20, 6, 70};
        EXPECT_EQ(difference(before, after, bottom_edge), 0);
    }
}

}  // namespace
}  // namespace payline
