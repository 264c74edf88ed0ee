// The picture start as the random numbers decide it (texture, view, constant
// and colours, in their order from the tick-count seed), the places of the
// shape tiles, and the pattern width of monitor sizes no dialog offers.
#include <algorithm>
#include "savers/stereogram/depthweave.h"
#include "tests/vorn/vorn_test.h"

using namespace vorntest;

namespace {

// The saver's generator, seeded as at window creation: the 16-bit tick count.
struct Generator {
    uint32_t state;
    int rand15() {
        state = state * 22695477u + 1u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
    int below(int n) { return n * rand15() / 32768; }
};

struct Preset {
    double real, imaginary;
    bool hasView;
    float view[4];
};

// The sixteen constants and the views they take when seen inverted.
const Preset Presets[16] = {
    {0.27334, -0.00742, true, {-7, 5.25f, 7, -5.25f}},
    {0.31, 0.04, true, {-5, -4, 5, 4}},
    {-0.481762, 0.531657, true, {-4, -3, 4, 3}},
    {-0.11031, -0.67037, true, {-3.5f, -2.5f, 3.5f, 2.5f}},
    {-0.194, -0.6557, false, {}},
    {0, -1, false, {}},
    {-1.25, 0, false, {}},
    {-0.74543, 0.11301, false, {}},
    {-0.39054, -0.58679, false, {}},
    {-0.11031, -0.67037, true, {-3.5f, -2.5f, 3.5f, 2.5f}},
    {-0.12, 0.74, true, {-3.5f, -2.7f, 3.5f, 2.7f}},
    {0.43, 0.33, false, {}},
    {-1.3, -0.2, false, {}},
    {0.308104, 0.460004, false, {}},
    {0.238498, 0.519198, true, {-9, 8, 9, -8}},
    {0.138341, 0.649857, true, {-15, 10, 15, -10}},
};

COLORREF Channels(int m, int d, int v) {
    if (m == 1)
        return RGB(v, d * v, 15);
    if (m == 2)
        return RGB(15, v, d * v);
    return RGB(d * v, 15, v);
}

struct DrawCase {
    uint32_t ticks;
    int fractalView;   // "List1"
};

class FractalStart : public ::testing::TestWithParam<DrawCase> {};

// Texture name, texture negative, (view when random), constant, channel rule
// and its second channel: one draw each, in this order.
TEST_P(FractalStart, TakesItsChoicesFromTheDrawsInOrder) {
    const DrawCase& c = GetParam();
    harness::Config config = Screen(640, 480);
    config.startTicks = c.ticks;
    harness::Session s(config);
    StartSaver(s, {"radio=1", "List1=" + std::to_string(c.fractalView)});
    ASSERT_TRUE(s.running());

    Generator g{c.ticks & 0xFFFFu};
    g.below(15);
    g.below(2);
    const int inverted = c.fractalView == 2 ? g.below(2) : c.fractalView;
    const Preset& preset = Presets[g.below(16)];
    const int m = g.below(3) + 1;
    const int d = g.below(2);

    const DepthweaveState& st = Depthweave;
    EXPECT_EQ(st.InvertedView, inverted);
    EXPECT_EQ(st.CReal, preset.real);
    EXPECT_EQ(st.CImag, preset.imaginary);
    const float normal[4] = {-2, 1.5f, 2, -1.5f};
    const float invertedDefault[4] = {-6, -5, 6, 5};
    const float* view = inverted ? (preset.hasView ? preset.view : invertedDefault) : normal;
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(st.HiddenView[i], view[i]) << "view " << i;

    const int second = m == 3 ? 1 : m + 1;
    const int third = second == 3 ? 1 : second + 1;
    EXPECT_EQ(st.ColourTable[1], Channels(m, d, 15));
    EXPECT_EQ(st.ColourTable[17], Channels(m, d, 255));
    EXPECT_EQ(st.ColourTable[18], Channels(second, d, 255));
    EXPECT_EQ(st.ColourTable[69], Channels(second, d, 0));
    EXPECT_EQ(st.ColourTable[70], Channels(third, d, 70));
    EXPECT_EQ(st.ColourTable[254], Channels(third, d, 254));
    EXPECT_EQ(st.ColourTable[255], RGB(0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Seeds, FractalStart,
                         ::testing::Values(DrawCase{1000, 2}, DrawCase{4321, 2}, DrawCase{77777, 2},
                                           DrawCase{1000, 1}, DrawCase{31415, 1}, DrawCase{27182, 0}));

struct TileCase {
    int monitorSize;   // "Slide2"
    int layout;        // "List2"
    RECT squares[4];   // where the shapes may lie
    int count;
};

class ShapeTiles : public ::testing::TestWithParam<TileCase> {};

// Every shape lies in its square and shows something there; the rest of the
// screen stays black.
TEST_P(ShapeTiles, LieInTheirSquares) {
    const TileCase& c = GetParam();
    const int w = 640, h = 480;
    harness::Session s(Screen(w, h));
    StartSaver(s, {"Slide2=" + std::to_string(c.monitorSize), "List2=" + std::to_string(c.layout), "radio=2"});
    ASSERT_TRUE(s.running());
    std::vector<bool> shown(c.count, false);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            if (s.pixel(x, y) == RGB(0, 0, 0))
                continue;
            bool inside = false;
            for (int t = 0; t < c.count; t++) {
                const RECT& r = c.squares[t];
                if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
                    inside = true;
                    shown[t] = true;
                }
            }
            ASSERT_TRUE(inside) << "pixel " << x << "," << y;
        }
    for (int t = 0; t < c.count; t++)
        EXPECT_TRUE(shown[t]) << "square " << t;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ShapeTiles,
    ::testing::Values(
        // Full screen: the 480-pixel square at x = 80.
        TileCase{7, 0, {{80, 0, 560, 480}}, 1},
        // 14 inches, pattern width 108: 212-pixel tiles at x = 108 and 320, y = 14 and 254.
        TileCase{7, 1, {{108, 14, 320, 226}, {320, 14, 532, 226}, {108, 254, 320, 466}, {320, 254, 532, 466}}, 4},
        // 40 inches, pattern width 38: the side is held to H/2, 240-pixel tiles at y = 0 and 240.
        TileCase{33, 1, {{38, 0, 278, 240}, {320, 0, 560, 240}, {38, 240, 278, 480}, {320, 240, 560, 480}}, 4}));

// A negative diagonal gives a negative width, held to the narrowest tile of 2
// pixels: the far plane repeats every 2 columns.
TEST(HandEditedMonitorSize, NegativeDiagonalGivesTheNarrowestTile) {
    for (int monitorSize : {-8, -100}) {
        const int w = 640;
        harness::Session s(Screen(w, 480));
        StartSaver(s, {"Slide2=" + std::to_string(monitorSize), "List2=3", "radio=2"});
        ASSERT_TRUE(s.running());
        s.idle(1);
        EXPECT_TRUE(RepeatsEvery(Row(s, 0, w), 2, 1, w - 3)) << "Slide2=" << monitorSize;
    }
}

}  // namespace
