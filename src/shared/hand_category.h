#pragma once

namespace payline {

// The category of a five-card hand; the number is also the frame of the win box that shows it.
enum HandCategory : int {
    kNoWin = 0,
    kRoyalFlush = 1,
    kStraightFlush = 2,
    kFourOfAKind = 3,
    kFullHouse = 4,
    kFlush = 5,
    kStraight = 6,
    kThreeOfAKind = 7,
    kTwoPair = 8,
    kJacksOrBetter = 9,
};

// The four of a kind that the bonus variants pay apart.
enum class BonusQuadKind : int { none, aces234, aces, twos234, twos };

}  // namespace payline
