/*
 * Gathers a payline's five cards from the board, has HandEvaluator value them and stores the
 * category for that line. The four bonus flags are shared by all lines, so each call overwrites
 * the previous line's.
 */
#include "evaluation/payline_eval.h"

#include <array>
#include <cstddef>

#include "evaluation/hand_evaluator.h"
#include "shared/payline.h"

namespace payline {

namespace {

double* flag_of(GlobalState& gs, BonusQuadKind kind) {
    switch (kind) {
        case BonusQuadKind::aces234: return &gs.aces234;
        case BonusQuadKind::aces: return &gs.aces;
        case BonusQuadKind::twos234: return &gs.twos234;
        case BonusQuadKind::twos: return &gs.twos;
        case BonusQuadKind::none: break;
    }
    return nullptr;
}

}  // namespace

void PayoutLine(GlobalState& gs, int line) {
    gs.aces234 = gs.aces = gs.twos234 = gs.twos = 0;
    std::array<CardCode, 5> cards{};
    const auto& cells = payline(line).cells;
    for (std::size_t column = 0; column < cards.size(); ++column) cards[column] = gs.z[cells[column]];

    // With pokertype 1 the kind is none, flag_of returns null and the flags stay 0.
    const HandValue value = HandEvaluator::value(cards, gs.pokertype != 1);
    gs.drawwin_of(line) = value.category;
    if (double* flag = flag_of(gs, value.kind)) *flag = 1;
}

}  // namespace payline
