/*
 * Draws whole numbers from a 64-bit Mersenne Twister that restarts from its pinned seed, when it
 * has one, instead of the clock.
 */
#include "platform/std_random.h"

#include <chrono>

namespace platform {

int StdRandom::uniform(int n) {
    // A reversed range is undefined for the distribution, so a negative n yields 0 and leaves the
    // engine where it was.
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int>(0, n)(engine_);
}

void StdRandom::seed_from_clock() {
    if (pinned_) {
        engine_.seed(*pinned_);
        return;
    }
    engine_.seed(
        static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

}  // namespace platform
