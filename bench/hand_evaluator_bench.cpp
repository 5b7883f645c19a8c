#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "evaluation/hand_evaluator.h"

namespace payline {
namespace {

using Hand = std::array<CardCode, 5>;

// All 2,598,960 hands of five different cards, each in ascending codes, the last card fastest.
std::vector<Hand> hands_in_order() {
    std::vector<Hand> hands;
    hands.reserve(2598960);
    Hand h{};
    for (h[0] = 1; h[0] <= 48; ++h[0])
        for (h[1] = h[0] + 1; h[1] <= 49; ++h[1])
            for (h[2] = h[1] + 1; h[2] <= 50; ++h[2])
                for (h[3] = h[2] + 1; h[3] <= 51; ++h[3])
                    for (h[4] = h[3] + 1; h[4] <= 52; ++h[4]) hands.push_back(h);
    return hands;
}

// The same hands in a fixed random order, and the cards of each hand too.
std::vector<Hand> hands_shuffled() {
    std::vector<Hand> hands = hands_in_order();
    std::mt19937_64 random(20240611);
    std::shuffle(hands.begin(), hands.end(), random);
    for (Hand& h : hands) std::shuffle(h.begin(), h.end(), random);
    return hands;
}

void value_all(benchmark::State& state, const std::vector<Hand>& hands) {
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (const Hand& h : hands) {
            const HandValue v = HandEvaluator::value(h, true);
            sum += static_cast<std::uint64_t>(v.category) + static_cast<std::uint64_t>(v.kind);
        }
        benchmark::DoNotOptimize(sum);
    }
    // Shown as seconds per hand, e.g. "2.4n" for 2.4 ns.
    state.counters["per_hand"] =
        benchmark::Counter(static_cast<double>(hands.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_HandEvaluatorInOrder(benchmark::State& state) { value_all(state, hands_in_order()); }
void BM_HandEvaluatorShuffled(benchmark::State& state) { value_all(state, hands_shuffled()); }

BENCHMARK(BM_HandEvaluatorInOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandEvaluatorShuffled)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace payline
