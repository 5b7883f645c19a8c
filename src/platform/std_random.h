#pragma once

#include <cstdint>
#include <optional>
#include <random>

#include "platform/services.h"

namespace platform {

// Pinned to its seed, the source ignores the clock and restarts from that seed instead, so a
// scripted run gives the same numbers every time.
enum class Seeding { clock, pinned };

class StdRandom final : public Random {
public:
    explicit StdRandom(std::uint64_t seed = 1, Seeding seeding = Seeding::clock)
        : engine_(seed), pinned_(seeding == Seeding::pinned ? std::optional(seed) : std::nullopt) {}
    int uniform(int n) override;
    void seed_from_clock() override;
    void seed(std::uint64_t s) { engine_.seed(s); }

private:
    std::mt19937_64 engine_;
    std::optional<std::uint64_t> pinned_;
};

}  // namespace platform
