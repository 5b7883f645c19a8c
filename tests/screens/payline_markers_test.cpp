#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/capture.h"
#include "platform/sdl/sdl_handles.h"
#include "round/round_fixture.h"
#include "shared/payline.h"
#include "support/temp_folder.h"

namespace payline {
namespace {

using Lines = std::set<int>;

struct Pt {
    double x, y;
};
// Each path's top row from x 80 to 879, through its corners; it is 3 px thick below that row.
const std::array<std::vector<Pt>, 9> kPathPoints = {{
    {{80, 309}, {879, 309}},
    {{80, 184}, {879, 184}},
    {{80, 434}, {879, 434}},
    {{80, 144}, {120, 144}, {480, 424}, {840, 144}, {879, 144}},
    {{80, 474}, {120, 474}, {480, 194}, {840, 474}, {879, 474}},
    {{80, 224}, {360, 224}, {599, 394}, {879, 394}},
    {{80, 394}, {360, 394}, {599, 224}, {879, 224}},
    {{80, 349}, {120, 349}, {315, 199}, {625, 419}, {840, 269}, {879, 269}},
    {{80, 269}, {120, 269}, {315, 419}, {625, 199}, {840, 349}, {879, 349}},
}};

double top_row(int line, double x) {
    const auto& p = kPathPoints[static_cast<std::size_t>(line - 1)];
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        if (x <= p[i + 1].x) return p[i].y + (x - p[i].x) * (p[i + 1].y - p[i].y) / (p[i + 1].x - p[i].x);
    return p.back().y;
}
bool near_a_corner(int line, int x) {
    for (const Pt& c : kPathPoints[static_cast<std::size_t>(line - 1)])
        if (std::abs(x - c.x) <= 2) return true;
    return false;
}
// Whether another path comes within reach of this column's pixels of `line`, near column x.
bool crossed(int line, int x) {
    for (int other = 1; other <= kLineCount; ++other)
        for (int dx = -3; other != line && dx <= 3; ++dx)
            if (std::abs(top_row(other, x + dx) - top_row(line, x)) < 8) return true;
    return false;
}

std::string left_marker(int line) { return "ArrowLeft" + std::to_string(line); }
std::string right_marker(int line) { return "Arrow" + std::to_string(line); }

// The lines whose paths the last frame drew: 3-px bands in a line's own colour.
Lines paths_drawn(const testing_support::RecordingRenderer& r) {
    Lines drawn;
    for (const auto& band : r.rects)
        for (int line = 1; line <= kLineCount; ++line)
            if (band.rect.h == 3 && band.colour == payline(line).colour) drawn.insert(line);
    return drawn;
}

// The number a marker drew last frame, "" for none.
std::string number_on(const testing_support::TestGame& game, const std::string& marker, float dx) {
    const platform::Object& m = *const_cast<testing_support::TestGame&>(game).runtime().find(marker);
    for (const auto& t : game.renderer.texts)
        if (t.font == "fText" && t.x == float(m.x) + dx && t.y == float(m.y) + 2) return t.text;
    return "";
}

class PaylineMarkers : public RoundTest {
protected:
    // The lines whose two markers both show `number`; every other marker must show none.
    Lines numbered(const std::string& number) {
        Lines lines;
        for (int line = 1; line <= kLineCount; ++line) {
            const std::string left = number_on(game, left_marker(line), 39);
            const std::string right = number_on(game, right_marker(line), 19);
            EXPECT_EQ(left, right) << line;
            if (left == number)
                lines.insert(line);
            else
                EXPECT_EQ(left, "") << line;
        }
        return lines;
    }
    void play_round_to_its_end() {
        game.tap("DealSpin");
        game.run_until([&] { return gs().stopped == 6; });
        game.tap("DealSpin");
        game.run_until([&] { return gs().ispicking == 0; });
        ASSERT_EQ(gs().gameover, 1);
    }
};

TEST_F(PaylineMarkers, stand_beside_the_grid_centred_on_their_path_ends_in_order) {
    // From top to bottom, as the paths meet the grid's left and right edges.
    const std::array<int, 9> left_order = {4, 2, 6, 9, 1, 8, 7, 3, 5};
    const std::array<int, 9> right_order = {4, 2, 7, 8, 1, 9, 6, 3, 5};
    for (const bool right : {false, true}) {
        std::vector<std::pair<int, int>> by_height;
        for (int line = 1; line <= kLineCount; ++line) {
            const auto box = *game.runtime().find(right ? right_marker(line) : left_marker(line))->bounds();
            EXPECT_EQ(box.x, right ? 912 : 0);
            EXPECT_EQ(box.x + box.w, right ? 960 : 48);
            EXPECT_GE(box.h, 30);
            const int band = static_cast<int>(top_row(line, right ? 879 : 80));
            EXPECT_EQ(box.y + box.h / 2, band + 1) << line;
            by_height.push_back({box.y, line});
        }
        std::sort(by_height.begin(), by_height.end());
        for (std::size_t i = 0; i < 9; ++i) {
            EXPECT_EQ(by_height[i].second, (right ? right_order : left_order)[i]) << i;
            if (i > 0) {
                EXPECT_GE(by_height[i].first - by_height[i - 1].first, 37);  // no two overlap
            }
        }
    }
}

TEST_F(PaylineMarkers, show_the_coins_per_line_on_the_played_lines_only) {
    gs().bpl = 3;
    for (int lines = 1; lines <= 9; ++lines) {
        SCOPED_TRACE(lines);
        gs().lines = lines;
        game.frames(1);
        Lines played;
        for (int line = 1; line <= lines; ++line) played.insert(line);
        EXPECT_EQ(numbered("3"), played);
    }
    game.tap("BetMax");  // the bonus bet adds nothing to the number
    EXPECT_EQ(numbered("5"), (Lines{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(PaylineMarkers, paths_show_only_while_the_bet_is_being_set) {
    const Lines all = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(paths_drawn(game.renderer), Lines{1});  // the table has just started
    game.tap("SelectLines");
    game.tap("SelectLines");
    EXPECT_EQ(paths_drawn(game.renderer), (Lines{1, 2, 3}));
    for (int i = 0; i < 4; ++i) game.tap("BetPerLine");
    ASSERT_EQ(gs().bpl, 5);

    game.tap("DealSpin");
    EXPECT_EQ(paths_drawn(game.renderer), Lines{});
    game.run_until([&] { return gs().stopped == 6; });
    game.frames(1);
    EXPECT_EQ(paths_drawn(game.renderer), Lines{});  // the hold phase: numbers, no paths
    EXPECT_EQ(numbered("5"), (Lines{1, 2, 3}));
    game.tap("DealSpin");
    game.run_until([&] { return gs().ispicking == 0; });
    game.frames(1);
    EXPECT_EQ(paths_drawn(game.renderer), Lines{});  // the round has ended

    game.tap("BetPerLine");  // into the bonus bet: the round's end still stands
    ASSERT_EQ(gs().bonusbet, 1);
    EXPECT_EQ(paths_drawn(game.renderer), Lines{});
    game.tap("BetPerLine");  // back to 1 coin
    EXPECT_EQ(paths_drawn(game.renderer), (Lines{1, 2, 3}));
    game.tap("BetMax");
    EXPECT_EQ(paths_drawn(game.renderer), all);

    play_round_to_its_end();
    game.tap("BetMax");  // refused at the largest stake
    EXPECT_EQ(paths_drawn(game.renderer), Lines{});
    game.down_on("SelectLines");  // 9 lines back to 1, from the frame of the press
    EXPECT_EQ(paths_drawn(game.renderer), Lines{1});
    EXPECT_EQ(numbered("5"), Lines{1});
}

// ---- The paths as the real front end draws them ----

class PathPixels : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    // Runs a capture script ending in a screenshot and reads its pixels back.
    platform::SurfacePtr shot(const std::string& script) {
        const std::string file = (dir_ / "shot.png").string();
        std::istringstream in(script + "shot " + file + "\n");
        std::ostringstream out, err;
        EXPECT_EQ(run_capture({(dir_ / "save").string(), 5}, in, out, err), 0) << err.str();
        platform::SurfacePtr png(IMG_Load(file.c_str()));
        if (!png) return nullptr;
        return platform::SurfacePtr(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGB24, 0));
    }
    static platform::Color at(const SDL_Surface& s, int x, int y) {
        const auto* p = static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch + 3 * x;
        return {p[0], p[1], p[2], 255};
    }

    testing_support::TempFolder folder_{"payline-paths"};
    const std::filesystem::path& dir_ = folder_.path();
};

TEST_F(PathPixels, every_path_is_three_exact_pixels_thick_over_the_cards) {
    const platform::SurfacePtr image = shot("tap JOB\nwait 2\ntap BetMax\n");
    ASSERT_TRUE(image);
    for (int line = 1; line <= kLineCount; ++line) {
        SCOPED_TRACE(line);
        const platform::Color colour = payline(line).colour;
        int checked = 0, failures = 0;
        for (int x = 80; x <= 879 && failures < 5; ++x) {
            if (near_a_corner(line, x) || crossed(line, x)) continue;
            const double ideal = top_row(line, x);
            const int from = static_cast<int>(std::floor(ideal)) - 3, to = from + 9;
            std::vector<int> rows;
            for (int y = from; y <= to; ++y)
                if (at(*image, x, y) == colour) rows.push_back(y);
            // A band or a piece 1 px wide drawn three times: three rows on, those just beside off.
            const bool exact = rows.size() == 3 && rows[2] - rows[0] == 2 && std::abs(rows[0] - ideal) < 1;
            if (!exact) {
                ++failures;
                ADD_FAILURE() << "column " << x << ": " << rows.size() << " rows in the line's colour from "
                              << (rows.empty() ? -1 : rows[0]) << ", expected 3 from " << ideal;
            }
            ++checked;
        }
        EXPECT_GT(checked, 300);
        // Just outside its ends the path stops.
        const int end_left = static_cast<int>(top_row(line, 80)),
                  end_right = static_cast<int>(top_row(line, 879));
        EXPECT_NE(at(*image, 79, end_left + 1), colour);
        EXPECT_NE(at(*image, 880, end_right + 1), colour);
    }
}

TEST_F(PathPixels, the_hold_phase_draws_no_path) {
    const platform::SurfacePtr image = shot("tap JOB\nwait 2\ntap BetMax\ntap DealSpin\nwait 80\n");
    ASSERT_TRUE(image);
    for (int line = 1; line <= kLineCount; ++line) {
        int coloured = 0;
        for (int x = 80; x <= 879; ++x)
            for (int dy = 0; dy < 3; ++dy)
                coloured += at(*image, x, static_cast<int>(std::round(top_row(line, x))) + dy) ==
                            payline(line).colour;
        EXPECT_LT(coloured, 20) << line;
    }
}

}  // namespace
}  // namespace payline
