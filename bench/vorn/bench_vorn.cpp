// vorn.scr's costs: one stereogram row at 1920 wide through the layer's DC
// calls against the same walk on plain arrays, one hidden fractal drawn by the
// progressive renderer, and one whole picture (hidden fractal and conversion)
// at 1280 x 1024.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdint>
#include <vector>
#include "savers/stereogram/depthweave.h"
#include "savers/stereogram/depthweave_program.h"
#include "tests/harness/harness.h"

namespace {

const uint16_t PictureSeed = 4321;
const char SettingsText[] = "[Quorvane Screen Saver.Depthweave]\r\nSlide1=100\r\nSlide2=7\r\nList1=0\r\nList2=0\r\n";

harness::Config Screen(int width, int height, bool truecolour) {
    harness::Config config;
    config.width = width;
    config.height = height;
    config.truecolour = truecolour;
    return config;
}

// The saver at its first idle pass: a full-screen shape as the depth image.
void StartShapes(harness::Session& s) {
    s.writeFile("FRACTAL.INI", std::string(SettingsText) + "radio=2\r\n");
    s.start(DepthweaveProgram, "s");
}

void RowThroughTheLayer(benchmark::State& state, bool truecolour) {
    harness::Session s(Screen(1920, 1080, truecolour));
    StartShapes(s);
    const int h = Shell.ScreenHeight;
    int y = 0;
    for (auto _ : state) {
        Depthweave.CurrentRow = static_cast<int16_t>(y);
        DrawStereoRow();
        y = (y + 1) % h;
    }
    state.counters["pw"] = Depthweave.PatternWidth;
}

void BM_StereoRow1920_Layer_Truecolour(benchmark::State& state) {
    RowThroughTheLayer(state, true);
}
void BM_StereoRow1920_Layer_Palette(benchmark::State& state) {
    RowThroughTheLayer(state, false);
}

// The same walk on plain arrays: the screen, the tile and the line are
// 0x00RRGGBB words; nothing else is done.
struct PlainRow {
    int w, h, pw, c0;
    std::vector<uint32_t> screen, pattern, line;
    std::vector<int16_t> depth;
};

int Level(const PlainRow& p, int i) {
    if (i < 0 || i >= p.w - p.pw)
        return 0;
    return p.depth[i] * 25 / 256;
}

void PlainStereoRow(PlainRow& p, int y) {
    const int pw = p.pw, w = p.w, samples = w - pw, c0 = p.c0;
    const int r = y % pw, rBottom = pw - 1 - r;
    const uint32_t* screenRow = &p.screen[static_cast<size_t>(y) * w];
    for (int i = 0; i < samples; i++) {
        uint32_t c = screenRow[pw / 2 + i];
        p.depth[i] = static_cast<int16_t>((((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)) / 3);
    }
    uint32_t* line = p.line.data();
    auto texture = [&](int q, int row) { line[q] = p.pattern[static_cast<size_t>(row) * pw + q % pw]; };
    for (int q = 0; q < pw; q++)
        line[c0 + 1 + q] = p.pattern[static_cast<size_t>(r) * pw + q];

    int lastWritten = c0 + pw - Level(p, c0) * pw / 200;
    int sourceLimit = 0;
    int xr = lastWritten;
    for (int i = c0 + 1; i <= samples - 1; i++) {
        const int h = Level(p, i);
        xr = i + pw - h * pw / 200;
        const int xs = xr - (100 - h) * pw / 100;
        if (lastWritten + 1 < xr) {
            for (int q = lastWritten + 1; q <= xr; q++)
                texture(q, rBottom);
        } else if (xs < sourceLimit) {
            texture(xr, rBottom);
        } else {
            line[xr] = line[xs];
            if (sourceLimit + 1 < xs)
                sourceLimit = xs;
        }
        if (xr > lastWritten)
            lastWritten = xr;
    }
    for (int q = xr + 1; q <= w - 1; q++)
        texture(q, r);

    lastWritten = c0 + 4 + Level(p, c0 + 4) * pw / 200;
    sourceLimit = w;
    int xl = lastWritten;
    for (int i = c0 + 3; i >= 1; i--) {
        const int h = Level(p, i);
        xl = i + h * pw / 200;
        const int xs = xl + (100 - h) * pw / 100;
        if (lastWritten - 1 > xl) {
            for (int q = lastWritten - 1; q >= xl; q--)
                texture(q, rBottom);
        } else if (xs > sourceLimit) {
            texture(xl, rBottom);
        } else {
            line[xl] = line[xs];
            if (sourceLimit - 1 > xs)
                sourceLimit = xs;
        }
        if (xl < lastWritten)
            lastWritten = xl;
    }
    for (int q = xl - 1; q >= 0; q--)
        texture(q, r);

    std::copy(p.line.begin(), p.line.end(), p.screen.begin() + static_cast<ptrdiff_t>(y) * w);
}

void BM_StereoRow1920_PlainArray(benchmark::State& state) {
    // The same screen and tile as the saver's, read once through the harness.
    harness::Session s(Screen(1920, 1080, true));
    StartShapes(s);
    PlainRow p;
    p.w = 1920;
    p.h = 1080;
    p.pw = Depthweave.PatternWidth;
    p.c0 = Depthweave.StartColumn;
    p.screen.resize(static_cast<size_t>(p.w) * p.h);
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            COLORREF c = s.pixel(x, y);
            p.screen[static_cast<size_t>(y) * p.w + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    p.pattern.resize(static_cast<size_t>(p.pw) * p.pw);
    for (size_t i = 0; i < p.pattern.size(); i++)
        p.pattern[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    p.line.assign(p.w, 0);
    p.depth.assign(p.w, 0);
    int y = 0;
    for (auto _ : state) {
        PlainStereoRow(p, y);
        benchmark::DoNotOptimize(p.line.data());
        y = (y + 1) % p.h;
    }
    state.counters["pw"] = p.pw;
}

// One picture: the hidden fractal from its start to the end of its last
// sweep, and when whole the stereogram rows after it. The hidden fractal
// alone is the same picture every time, from one seed; a whole picture is a
// new random one each time.
void Picture(benchmark::State& state, bool truecolour, bool whole) {
    harness::Session s(Screen(1280, 1024, truecolour));
    s.writeFile("FRACTAL.INI", std::string(SettingsText) + "radio=1\r\n");
    s.start(DepthweaveProgram, "s");
    long rows = 0;
    for (auto _ : state) {
        if (!whole) {
            state.PauseTiming();
            SeedRandom(PictureSeed);
        }
        StartStereoPicture();
        if (!whole)
            state.ResumeTiming();
        while (Depthweave.DrawPhase != 0) {
            DrawFractalRow();
            rows++;
        }
        while (whole && Depthweave.CurrentRow < Shell.ScreenHeight)
            DrawStereoRow();
    }
    state.counters["fractal passes/picture"] = static_cast<double>(rows) / static_cast<double>(state.iterations());
}

void BM_HiddenFractal1280x1024_Truecolour(benchmark::State& state) {
    Picture(state, true, false);
}
void BM_HiddenFractal1280x1024_Palette(benchmark::State& state) {
    Picture(state, false, false);
}

void BM_WholePicture1280x1024_Truecolour(benchmark::State& state) {
    Picture(state, true, true);
}
void BM_WholePicture1280x1024_Palette(benchmark::State& state) {
    Picture(state, false, true);
}

}  // namespace

BENCHMARK(BM_StereoRow1920_Layer_Truecolour)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StereoRow1920_Layer_Palette)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StereoRow1920_PlainArray)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HiddenFractal1280x1024_Truecolour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HiddenFractal1280x1024_Palette)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholePicture1280x1024_Truecolour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholePicture1280x1024_Palette)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
