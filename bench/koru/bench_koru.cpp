// koru.scr's cost: one whole picture with Detail High, for three families from
// fixed clocks, on three screen sizes and both displays. Besides the time it
// reports the engine calls per screen pixel and the renderer's own share of
// the time: the picture's time less the time of the same engine calls made on
// their own, of the fastest of five runs each.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>
#include "savers/fractalset/dynamic.h"
#include "savers/fractalset/dynamic_program.h"
#include "tests/harness/harness.h"

namespace {

const int32_t PictureSeconds = 3000000;

struct Point {
    double x, y;
};

std::vector<Point> Recorded;
FractalRoutineProc RealRoutine;

int16_t RecordingRoutine(FractalRecord* record) {
    Recorded.push_back({record->x, record->y});
    return RealRoutine(record);
}

// One picture from its start to its end, the saver paused in its idle loop.
void DrawPicture(harness::Session& s) {
    s.setSeconds(PictureSeconds);
    HDC dc = GetDC(Shell.SaverWindow);
    StartDynamicPicture(dc);
    ReleaseDC(Shell.SaverWindow, dc);
    while (Dynamic.Renderer.BlockSize != 0)
        DrawDynamicRow(Shell.SaverWindow);
}

// The screen size comes as the case's two arguments.
void WholePicture(benchmark::State& state, int fractal, bool truecolour) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    harness::Config config;
    config.width = width;
    config.height = height;
    config.startSeconds = PictureSeconds;
    config.truecolour = truecolour;
    harness::Session s(config);
    s.writeFile("FRACTAL.INI", "[Quorvane Screen Saver.Korua]\r\nDetail=3\r\nPalette=1\r\nIndex=0\r\nInvert=0\r\n"
                               "Fractal=" + std::to_string(fractal) + "\r\n");
    s.start(DynamicProgram, "s");
    if (Dynamic.Engine.Module == 0) {
        state.SkipWithError("korudll.dll did not load");
        return;
    }

    // The engine calls of the picture, recorded once; the record as the set-up left it.
    const int ordinal = RoutineOrdinal(Dynamic.Record.fractal_type);
    FractalRoutineProc* bound = &Dynamic.Engine.Routines[ordinal];
    RealRoutine = *bound;
    *bound = RecordingRoutine;
    Recorded.clear();
    DrawPicture(s);
    *bound = RealRoutine;
    s.setSeconds(PictureSeconds);
    HDC dc = GetDC(Shell.SaverWindow);
    StartDynamicPicture(dc);
    ReleaseDC(Shell.SaverWindow, dc);
    const FractalRecord setUp = Dynamic.Record;

    // Other work on the machine only ever adds time, so the fastest picture
    // and the fastest run of its engine calls are the ones compared.
    double fastestPicture = 1e9, fastestEngine = 1e9;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        DrawPicture(s);
        auto t1 = std::chrono::steady_clock::now();
        fastestPicture = std::min(fastestPicture, std::chrono::duration<double>(t1 - t0).count());

        state.PauseTiming();
        FractalRecord record = setUp;
        int16_t sink = 0;
        auto e0 = std::chrono::steady_clock::now();
        for (const Point& p : Recorded) {
            record.x = p.x;
            record.y = p.y;
            sink = static_cast<int16_t>(sink ^ RealRoutine(&record));
        }
        auto e1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(sink);
        fastestEngine = std::min(fastestEngine, std::chrono::duration<double>(e1 - e0).count());
        state.ResumeTiming();
    }
    state.counters["calls_per_pixel"] = static_cast<double>(Recorded.size()) / (static_cast<double>(width) * height);
    state.counters["picture_ms"] = 1000.0 * fastestPicture;
    state.counters["engine_ms"] = 1000.0 * fastestEngine;
    state.counters["renderer_share_pct"] = 100.0 * (fastestPicture - fastestEngine) / fastestPicture;
}

void PictureSizes(benchmark::internal::Benchmark* b) {
    b->Args({640, 480})->Args({1280, 1024})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->Iterations(5);
}

}  // namespace

// The 8-bit palette display (the default), then the true-colour one.
BENCHMARK_CAPTURE(WholePicture, Korua, 1, false)->Apply(PictureSizes);
BENCHMARK_CAPTURE(WholePicture, Cosz, 2, false)->Apply(PictureSizes);
BENCHMARK_CAPTURE(WholePicture, Mandel, 7, false)->Apply(PictureSizes);
BENCHMARK_CAPTURE(WholePicture, Korua_Truecolour, 1, true)->Apply(PictureSizes);
BENCHMARK_CAPTURE(WholePicture, Cosz_Truecolour, 2, true)->Apply(PictureSizes);
BENCHMARK_CAPTURE(WholePicture, Mandel_Truecolour, 7, true)->Apply(PictureSizes);

int main(int argc, char** argv) {
    setenv("TAVIK_WINDOWS_TREE", KORU_WINDOWS_TREE, 0);   // a tree given outside holds
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
