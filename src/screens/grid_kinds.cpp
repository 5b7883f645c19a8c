/*
 * Registers a factory for each object of the grid under its kind name, so the runtime can create
 * it by that name. The loops pair each name with its row, column or payline, and add_kind gives
 * the object the depth of its layer. The objects themselves decide later what they show.
 */
#include "screens/grid_kinds.h"

#include <memory>
#include <string>

#include "screens/card_cell.h"
#include "screens/reel_image.h"
#include "screens/win_marks.h"
#include "shared/payline.h"

namespace payline {

namespace {

// Back to front: reels spin over the cells, halos ring the cells, a win box sits over all.
constexpr int kCellDepth = 0;
constexpr int kReelDepth = 10;
constexpr int kHaloDepth = 20;
constexpr int kBoxDepth = 30;

template <typename T, typename... Args>
void add_kind(platform::Runtime& runtime, const std::string& kind, int depth, Args... args) {
    // Captures depth and args by value, since the factory can run after add_kind has returned.
    runtime.register_kind(kind, [depth, args...] {
        auto object = std::make_unique<T>(args...);
        object->depth = depth;
        return object;
    });
}

}  // namespace

void register_grid_kinds(platform::Runtime& runtime) {
    constexpr GridRow kRows[] = {GridRow::top, GridRow::middle, GridRow::bottom};
    // Names count from the top row down, unlike the indices into z: AllCards1 reads z[6], the
    // middle row's AllCards6 reads z[1].
    for (int row = 0; row < 3; ++row)
        for (int column = 1; column <= 5; ++column)
            add_kind<CardCell>(runtime, "AllCards" + std::to_string(5 * row + column), kCellDepth, kRows[row],
                               column);

    for (int column = 1; column <= 5; ++column) {
        add_kind<ReelImage>(runtime, "ReelSpinner" + std::to_string(column), kReelDepth, ReelGroup::deal,
                            column);
        const std::string draw = "ReelSpinner" + std::to_string(5 + column);
        add_kind<ReelImage>(runtime, draw, kReelDepth, ReelGroup::draw, column);
        add_kind<ReelImage>(runtime, draw + "S", kReelDepth, ReelGroup::still, column);
    }

    for (int line = 1; line <= kLineCount; ++line) {
        add_kind<WinBox>(runtime, payline(line).box_kind, kBoxDepth, line);
        add_kind<Halo>(runtime, payline(line).halo_kind, kHaloDepth, line);
    }
}

}  // namespace payline
