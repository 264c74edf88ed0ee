// The real-window backend's present of a full palette frame (conversion through
// the system palette and upload), against a plain copy of the same frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/internal/layer.h"

namespace {

const int Width = 1920, Height = 1080;

void PaletteFrame(tavik::Display& d) {
    d.width = Width;
    d.height = Height;
    d.palette = true;
    d.indices.resize(size_t(Width) * Height);
    for (size_t i = 0; i < d.indices.size(); ++i) d.indices[i] = uint8_t(i * 7 + i / Width);
    for (int i = 0; i < 256; ++i) d.system[i] = PALETTEENTRY{BYTE(i), BYTE(255 - i), BYTE(i * 3), 0};
}

void BM_PresentPaletteFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto backend = tavik::make_sdl_backend();
    int w = Width, h = Height;
    std::string error;
    if (!backend->open(w, h, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    tavik::Display d;
    PaletteFrame(d);
    for (auto _ : state) {
        ++d.frame;
        backend->present(d);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(Width) * Height);
}
BENCHMARK(BM_PresentPaletteFrame)->Unit(benchmark::kMillisecond);

void BM_MemcpyFrame(benchmark::State& state) {
    std::vector<uint32_t> from(size_t(Width) * Height, 0x123456), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(Width) * Height);
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
