// meister_bench.cpp -- MEISTER's CPU time per decision over 1,000 positions: median and worst
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <random>
#include <vector>

#include "game/strategies/strategy.h"

namespace {

// A position as play brings them: a few to ten cards each, sometimes a wish, sometimes draws seen.
StrategyView randomPosition(std::mt19937& rng) {
    // One shuffled deck serves all picks without a duplicate: index 0 is the open card, 1 to 10 at
    // most the own hand, and 31 the card that a seen draw was made on.
    int32_t order[32];
    for (int i = 0; i < 32; i++) order[i] = i;
    std::shuffle(order, order + 32, rng);
    StrategyView v;
    v.ownCount = 1 + int32_t(rng() % 10);
    for (int i = 1; i <= v.ownCount; i++) v.own[i] = cardAt(order[i]);
    v.open = cardAt(order[0]);
    // An open Bube always carries a wish, other cards one time in eight.
    if (v.open.value == Bube || rng() % 8 == 0) v.wishedSuit = 1 + int32_t(rng() % 4);
    v.otherCount = 1 + int32_t(rng() % 10);
    v.stockCount = 31 - v.ownCount - v.otherCount;
    knowNewGame(v.known, 1 + int32_t(rng() % uint32_t(v.otherCount)));
    if (rng() % 2 == 0) knowOtherDrew(v.known, v.otherCount, layableOn(cardAt(order[31]), 0));
    fitKnowledge(v.known, v.otherCount);
    return v;
}

// Counts this thread's CPU time only, so waiting for a busy machine doesn't lengthen a decision.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void MeisterDecision(benchmark::State& state) {
    std::mt19937 rng(2024);
    std::vector<StrategyView> positions;
    // The fixed seed gives the same positions in each run, built before timing starts; the index
    // later serves as decision seed.
    for (int i = 0; i < 1000; i++) positions.push_back(randomPosition(rng));
    const Tuning tuning;
    std::vector<double> times;
    for (auto _ : state) {
        times.clear();
        for (size_t i = 0; i < positions.size(); i++) {
            const double start = cpuMs();
            Choice ch = chooseMeister(positions[i], tuning, i);
            times.push_back(cpuMs() - start);
            benchmark::DoNotOptimize(ch);
        }
    }
    std::sort(times.begin(), times.end());
    // With 1000 sorted times these are entries 500 and 990, counted from 0.
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p99_ms"] = times[times.size() * 99 / 100];
    state.counters["worst_ms"] = times.back();
}

}  // namespace

// One iteration already covers all positions, so the benchmark's own time is their sum; the
// counters hold the times per decision.
BENCHMARK(MeisterDecision)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
