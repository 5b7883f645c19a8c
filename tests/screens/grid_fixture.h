#pragma once

// A table screen holding only the grid's fifteen card cells, on recording doubles, driven frame by
// frame. Tests set the round fields themselves, standing in for the round engine.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "screens/grid_kinds.h"
#include "shared/game.h"
#include "shared/layout.h"
#include "support/doubles.h"

namespace payline::grid_testing {

struct Drawn {
    std::string name;
    int frame;
    float x, y;
    std::optional<platform::Rect> clip;  // in force when it was drawn
};

// Keeps the pictures of the last frame, each with its clip.
class ClipRenderer final : public platform::Renderer {
public:
    void fill_rect(platform::Rect, platform::Color) override {}
    void line(float, float, float, float, platform::Color) override {}
    void fill_triangle(platform::Point, platform::Point, platform::Point, platform::Color) override {}
    void text(const std::string&, float, float, std::string_view, platform::Color, platform::Align) override {
    }
    void picture(const std::string& name, int frame, float x, float y) override {
        drawn.push_back({name, frame, x, y, clip});
    }
    void set_clip(std::optional<platform::Rect> c) override { clip = c; }

    std::vector<Drawn> drawn;
    std::optional<platform::Rect> clip;
};

// The table controller's rule that the hold input leans on: a lifted finger frees every latch.
class LatchRelease final : public Actor {
public:
    void on_release() override {
        for (int c = 1; c <= 5; ++c) gs().swiping_of(c) = 0;
    }
};

enum Row { kTop = 0, kMiddle = 1, kBottom = 2 };

inline platform::Rect cell_rect(int row, int column) {
    return {layout::kColumnLeft[column - 1], layout::kRowTop[row], layout::kCellWidth, layout::kCellHeight};
}

inline std::string cell_kind(int row, int column) { return "AllCards" + std::to_string(5 * row + column); }

class Grid {
public:
    Grid() {
        namespace L = layout;
        pictures.add({"sCards", L::kCellWidth, L::kCellHeight, 53, 0, 0, nullptr});
        for (const char* box : {"sWinRed1", "sWinBlue2", "sWinSky3", "sWinPink4", "sWinPurple5",
                                "sWinOrange6", "sWinChartruese7", "sWinGreen8", "sWinYellow9"})
            pictures.add({box, L::kWinBoxWidth, L::kWinBoxHeight, 10, L::kWinBoxOriginX, L::kWinBoxOriginY,
                          nullptr});
        for (int n = 1; n <= 9; ++n)
            pictures.add({"sHalo" + std::to_string(n), L::kCellWidth, L::kCellHeight, 6, 0, 0, nullptr});

        register_grid_kinds(runtime);
        runtime.register_kind("LatchRelease", [] { return std::make_unique<LatchRelease>(); });
        std::vector<platform::Placement> table = {{"LatchRelease", 0, 0}};
        for (int row = 0; row < 3; ++row)
            for (int column = 1; column <= 5; ++column)
                table.push_back(
                    {cell_kind(row, column), double(L::kColumnLeft[column - 1]), double(L::kRowTop[row])});
        runtime.add_screen("GameRoom", std::move(table));
        random.attach(&runtime);
        runtime.start("GameRoom");
        gs().music = 1;
    }

    GlobalState& gs() { return game.gs; }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            renderer.drawn.clear();
            runtime.run_frame(finger, renderer);
        }
    }
    // One frame with the finger on the centre of a cell; it stays down.
    void touch(int row, int column) {
        const platform::Rect r = cell_rect(row, column);
        finger = {false, true, r.x + r.w / 2.0, r.y + r.h / 2.0};
        frames();
    }
    void lift() {
        finger = {};
        frames();
    }

    void phase(double spin, double stopped) {
        gs().spin = spin;
        gs().stopped = stopped;
    }
    // The round engine's view of the hold phase: the five dealt cards in the middle row.
    void deal(const std::array<int, 5>& cards) {
        gs().z.clear();
        for (int c = 1; c <= 5; ++c) gs().z[c] = cards[static_cast<std::size_t>(c - 1)];
        phase(1, 6);
    }

    // The card drawn on a cell in the last frame, nullopt when none was.
    std::optional<int> drawn_card(int row, int column) const {
        const platform::Rect r = cell_rect(row, column);
        std::optional<int> found;
        for (const Drawn& d : renderer.drawn)
            if (d.name == "sCards" && !d.clip && d.x == r.x && d.y == r.y) found = d.frame;
        return found;
    }
    int drawn(const std::string& name) const {
        int n = 0;
        for (const Drawn& d : renderer.drawn) n += d.name == name;
        return n;
    }
    bool held(int column) const {
        const Board& z = game.gs.z;
        return z[5 + column] == z[column] && z[10 + column] == z[column] && z[column] != 0;
    }

    testing_support::RecordingAudio audio;
    testing_support::ScriptedRandom random;
    testing_support::RecordingAdverts adverts;
    testing_support::RecordingWindow window;
    testing_support::MemoryFiles files;
    platform::Services services{audio, random, adverts, window, files};
    platform::PictureCatalog pictures;
    Game game{files, "/save/savedata.ini", "test-unit"};
    platform::Runtime runtime{services, pictures, game};
    ClipRenderer renderer;
    platform::FrameInput finger;
};

}  // namespace payline::grid_testing
