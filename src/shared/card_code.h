#pragma once

#include <array>

namespace payline {

// A card as 13 x suit block + rank index: 1-13, 14-26, 27-39, 40-52 are the four suits, and the
// rank index 1-13 runs 2, 3, ..., 10, jack, queen, king, ace. 0 is an empty cell. The code is
// also the frame of the card picture.
using CardCode = int;

inline constexpr int kRankAce = 13;
inline constexpr int kRankKing = 12;
inline constexpr int kRankQueen = 11;
inline constexpr int kRankJack = 10;

constexpr int rank_of(CardCode c) { return (c - 1) % 13 + 1; }
constexpr int suit_of(CardCode c) { return (c - 1) / 13; }
constexpr CardCode card(int suit, int rank) { return 13 * suit + rank; }

// The twenty cells of the table, numbered 1 to 20 (index 0 carries nothing): 1-5 the middle row
// (the dealt hand), 6-10 the top row, 11-15 the bottom row, 16-20 the dealt card set aside for
// each redrawn column.
struct Board {
    std::array<CardCode, 21> cells{};

    CardCode& operator[](int cell) { return cells[static_cast<std::size_t>(cell)]; }
    CardCode operator[](int cell) const { return cells[static_cast<std::size_t>(cell)]; }
    void clear() { cells.fill(0); }
};

}  // namespace payline
