#pragma once

#include <cstdint>
#include <random>

#include "platform/services.h"

namespace platform {

class StdRandom final : public Random {
public:
    explicit StdRandom(std::uint64_t seed = 1) : engine_(seed) {}
    int uniform(int n) override;
    void seed_from_clock() override;
    void seed(std::uint64_t s) { engine_.seed(s); }

private:
    std::mt19937_64 engine_;
};

}  // namespace platform
