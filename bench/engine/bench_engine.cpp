// Points per second of the ten iteration routines over a 640 x 480 view of a
// picture set up from a fixed clock second, beside plain scalar loops of
// z -> z^2 + c with the same limits.
#include <benchmark/benchmark.h>
#include <cmath>
#include "engine/engine.h"
#include "platform/internal/layer.h"

namespace {

// Each benchmark sets up a record with Picture, then SweepView walks its view and calls a
// per-point function, either an engine routine or a plain loop. The returned numbers are summed
// and the sum goes to DoNotOptimize, so the compiler cannot drop the work. Set-up stays outside
// the timed loop, and items are counted as points, 307200 to a sweep, so the rates compare
// directly.
const int Width = 640, Height = 480;
const int32_t FixedSeconds = 1000000;

FractalRecord Picture(int16_t type) {
    // The clock is pinned again on every call, before SETUP_FRACTAL, so a picture does not depend
    // on which benchmarks ran earlier.
    tavik::clock_use_virtual(true);
    tavik::clock_set_seconds(FixedSeconds);
    FractalRecord r{};
    r.fractal_type = type;
    r.screen_height = Height;
    PaletteRecord palette{};
    palette.palette_mode = PaletteStatic;
    SETUP_FRACTAL(&r, &palette);
    return r;
}

// Every point of the view, as the caller steps through it.
template <class PointFn>
long SweepView(const FractalRecord& view, PointFn point) {
    // Columns divide by Width, so the last lies one step short of view_right; rows divide by
    // Height - 1, so the last falls on view_bottom. A view 4 wide steps by 0.00625 and ends at
    // left + 3.99375.
    const double stepX = (static_cast<double>(view.view_right) - view.view_left) / Width;
    const double stepY = (static_cast<double>(view.view_bottom) - view.view_top) / (Height - 1);
    long sum = 0;
    for (int row = 0; row < Height; row++) {
        const double y = view.view_top + row * stepY;
        for (int column = 0; column < Width; column++)
            sum += point(view.view_left + column * stepX, y);
    }
    return sum;
}

void RunRoutine(benchmark::State& state, FractalRoutineProc routine, int16_t type) {
    const FractalRecord start = Picture(type);
    for (auto _ : state) {
        // The routine gets a writable record, so each sweep starts from a fresh copy. Within a
        // sweep that copy passes from point to point with only x and y set anew.
        FractalRecord r = start;
        long sum = SweepView(start, [&](double x, double y) {
            r.x = x;
            r.y = y;
            return routine(&r);
        });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Width * Height);
}

// The parameter plane of z^2 + c with MANDEL's picture limits: z0 = 0,
// escape when |z|^2 > escape_limit, at most max_iter steps.
void PlainParameterPlane(benchmark::State& state) {
    const FractalRecord view = Picture(TypeMandel);
    const float escape = view.escape_limit;
    const int maxIter = view.max_iter;
    for (auto _ : state) {
        long sum = SweepView(view, [&](double cx, double cy) {
            double x = 0, y = 0;
            int n = 0;
            while (n < maxIter) {
                double nx = x * x - y * y + cx;
                y = 2.0 * x * y + cy;
                x = nx;
                // The test precedes n++, so the escaping step is not counted. With a limit of 4
                // and c = 2, z goes to 2 (4 is not above 4, n becomes 1), then to 6, and the
                // result is 1.
                if (static_cast<float>(x * x + y * y) > escape)
                    break;
                n++;
            }
            return n;
        });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Width * Height);
}

// MANDEL's own map written plainly (no record, no orbit test, no guards),
// with its picture's limits: what the routine's frame costs on top of its map.
void PlainMandelMap(benchmark::State& state) {
    const FractalRecord view = Picture(TypeMandel);
    const double p = view.p;
    const float escape = view.escape_limit;
    const double convergence = view.limit;
    const int maxIter = view.max_iter;
    const bool shifted = view.int_param == 1;
    for (auto _ : state) {
        long sum = SweepView(view, [&](double cx, double cy) {
            double k1 = cx - 1.0, k2 = cx - 2.0;
            double kr = k1 * k2 - cy * cy, ki = k1 * cy + cy * k2;
            // z starts at 1 - c/2 when int_param is 1, otherwise at 0; c = 1 + 2i gives 0.5 - i.
            double x = shifted ? 1.0 - cx / 2.0 : 0.0, y = shifted ? -cy / 2.0 : 0.0;
            int n = 0;
            while (n < maxIter) {
                double z2r = x * x - y * y, z2i = 2.0 * x * y;
                double z3r = z2r * x - z2i * y, z3i = z2r * y + z2i * x;
                // N = z^3 + 3(c - 1)z + k and D = 3z^2 + 3(c - 2)z + k + 1, where k = (c - 1)(c -
                // 2) is kr + i ki.
                double nr = z3r + (3.0 * k1 * x - 3.0 * cy * y) + kr;
                double ni = z3i + (3.0 * k1 * y + 3.0 * cy * x) + ki;
                double dr = 3.0 * z2r + (3.0 * k2 * x - 3.0 * cy * y) + kr + 1.0;
                double di = 3.0 * z2i + (3.0 * k2 * y + 3.0 * cy * x) + ki;
                double n2r = nr * nr - ni * ni, n2i = 2.0 * nr * ni;
                double d2r = dr * dr - di * di, d2i = 2.0 * dr * di;
                // q is N^2 / D^2, divided through the conjugate. If D is 0, both parts are 0/0: z
                // turns NaN, every later test is false and the point returns maxIter.
                double m = d2r * d2r + d2i * d2i;
                double qr = (n2r * d2r + n2i * d2i) / m, qi = (n2i * d2r - n2r * d2i) / m;
                x = p * (z2r - cx) + (1.0 - p) * qr;
                y = p * (z2i - cy) + (1.0 - p) * qi;
                float a = static_cast<float>(x * x + y * y);
                // a + 1 - 2x equals |z - 1|^2, so the second test stops a point close to 1: z =
                // 0.9 gives 0.81 + 1 - 1.8 = 0.01. At z = 1 both N and D equal c^2, so 1 is a
                // fixed point of q unless c is 0.
                if (a > escape || convergence > static_cast<double>(a) + 1.0 - x - x)
                    break;
                n++;
            }
            return n;
        });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Width * Height);
}

// z^2 + c with KORUA's picture: its c, limit and max_iter, over its view.
void PlainJulia(benchmark::State& state) {
    const FractalRecord view = Picture(TypeKorua);
    const double cRe = view.c_re, cIm = view.c_im;
    // The escape bound comes from limit here, the field PlainMandelMap uses as its convergence
    // bound.
    const float escape = view.limit;
    const int maxIter = view.max_iter;
    for (auto _ : state) {
        // The grid point is z0 and c stays fixed; x and y are the lambda's own copies, free to be
        // overwritten.
        long sum = SweepView(view, [&](double x, double y) {
            int n = 0;
            while (n < maxIter) {
                double nx = x * x - y * y + cRe;
                y = 2.0 * x * y + cIm;
                x = nx;
                if (static_cast<float>(x * x + y * y) > escape)
                    break;
                n++;
            }
            return n;
        });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Width * Height);
}

}  // namespace

BENCHMARK_CAPTURE(RunRoutine, KORUA, KORUA, TypeKorua)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunRoutine, COSZ, COSZ, TypeCosz)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunRoutine, EXPZ, EXPZ, TypeExpz)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunRoutine, SINZ, SINZ, TypeSinz)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunRoutine, NEWT_EXPZ, NEWT_EXPZ, TypeNewtExpz)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunRoutine, JUL_M_MG, JUL_M_MG, TypeJulMMg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunRoutine, THREE_FOUR, THREE_FOUR, TypeThreeFour)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunRoutine, MANDEL, MANDEL, TypeMandel)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunRoutine, CELLS, CELLS, TypeCells)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunRoutine, MAGMAG, MAGMAG, TypeMagmag)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainParameterPlane)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainMandelMap)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainJulia)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
