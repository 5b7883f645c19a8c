#pragma once

#include <array>
#include <string>

#include "platform/canvas.h"

namespace payline {

inline constexpr int kLineCount = 9;

// One fixed path of five Board cells, one per column, in column order.
struct Payline {
    std::array<int, 5> cells;
    platform::Color colour;
    int box_anchor_cell;  // the column-3 cell beside which its win box stands
    const char* box_kind;
    const char* halo_kind;
};

// Lines 1 to 9 at index 0 to 8.
inline constexpr std::array<Payline, kLineCount> kPaylines = {{
    {{1, 2, 3, 4, 5}, {255, 0, 0, 255}, 8, "WinRed1", "Halo1"},
    {{6, 7, 8, 9, 10}, {0, 0, 255, 255}, 13, "WinBlue2", "Halo2"},
    {{11, 12, 13, 14, 15}, {0, 128, 255, 255}, 8, "WinSky3", "Halo3"},
    {{6, 2, 13, 4, 10}, {255, 47, 151, 255}, 8, "WinPink4", "Halo4"},
    {{11, 2, 8, 4, 15}, {183, 31, 255, 255}, 13, "WinPurple5", "Halo5"},
    {{6, 7, 3, 14, 15}, {255, 128, 0, 255}, 8, "WinOrange6", "Halo6"},
    {{11, 12, 3, 9, 10}, {114, 0, 157, 255}, 8, "WinChartruese7", "Halo7"},
    {{1, 7, 3, 14, 5}, {0, 128, 0, 255}, 8, "WinGreen8", "Halo8"},
    {{1, 12, 3, 9, 5}, {166, 166, 0, 255}, 13, "WinYellow9", "Halo9"},
}};

constexpr const Payline& payline(int line) { return kPaylines[static_cast<std::size_t>(line - 1)]; }

// The card-cell object number (AllCards1 to AllCards15) that shows a Board cell 1 to 15:
// the top row is AllCards1-5, the middle row AllCards6-10, the bottom row AllCards11-15.
constexpr int card_cell_of(int board_cell) {
    if (board_cell <= 5) return board_cell + 5;
    if (board_cell <= 10) return board_cell - 5;
    return board_cell;
}

inline std::string card_cell_kind(int board_cell) {
    return "AllCards" + std::to_string(card_cell_of(board_cell));
}

}  // namespace payline
