// frame_bench.cpp -- what one frame costs, against a plain copy of one page
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "shell/display/display.h"

namespace {

Image noiseBackground() {
    Image img = createImage(PageWidth, PageHeight);
    uint32_t x = 12345;
    for (uint32_t& p : img.pixels) {
        x = x * 1103515245u + 12345u;
        p = (x >> 8) & 0x7F7F7F;                // never the mask colour
    }
    indexSpans(img);
    return img;
}

void PageMemcpy(benchmark::State& state) {
    std::vector<uint32_t> from(size_t(PageWidth) * PageHeight, 1), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

void ClearBackgroundPresent(benchmark::State& state) {
    resetDisplay();
    Image background = noiseBackground();
    for (auto _ : state) {
        clearPage();
        drawImage(background, 0, 0, DrawMode::Transparent);
        presentPage();
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(PageMemcpy)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClearBackgroundPresent)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
