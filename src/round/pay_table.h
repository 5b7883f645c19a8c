#pragma once

#include <vector>

#include "shared/global_state.h"
#include "shared/hand_category.h"

namespace payline {

// The coins that a payline with this hand pays in variant `pokertype` (1 Jacks or Better, 2 Double
// Double Bonus, 3 Triple Double Bonus) at `bpl` coins per line: the first row of the variant's
// PayoutTable that the hand meets, or 0. The paytable pictures read their amounts here.
int line_pay(int pokertype, HandCategory category, BonusQuadKind kind, int bpl);

// A hand that a variant pays apart, in the order of its PayoutTable; the royal flush once, though
// its pay has a row below 5 coins and a row at 5.
struct PaidHand {
    HandCategory category;
    BonusQuadKind kind;
};
std::vector<PaidHand> paid_hands(int pokertype);

// CalculateWinnings1 to CalculateWinnings9 as one operation: adds the pay of payline `line`, just
// valued, to tempwin and raises royals or fourofakinds for it.
void CalculateWinnings(GlobalState& gs, int line);

// Values and pays the paylines in ascending order: line 1 always, line N only while lines > N - 1.
// A line whose category is above 0 is paid before the next line is valued and counted in lineswon.
void PayLines(GlobalState& gs);

}  // namespace payline
