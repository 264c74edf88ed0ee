// The hidden fractal as it appears: sweeps of 8-, 4- and 2-pixel blocks, each
// block with its mirror through the screen centre, covering the whole screen
// and ending on every screen height, then the stereogram begins; and the
// texture, view, constant and colours a picture takes from the draws.
#include <set>
#include <string>
#include "savers/stereogram/depthweave.h"
#include "tests/savers/stereogram/vorn_test.h"

using namespace vorntest;

namespace {

const COLORREF Marker = RGB(255, 0, 255);  // no colour of the fractal has two channels at 255

bool RowMirrorsLastRow(const harness::Session& s, int w, int h) {
    for (int x = 0; x < w; x++)
        if (s.pixel(x, 0) != s.pixel(w - 1 - x, h - 1))
            return false;
    return true;
}

// Rows y0 .. y1 - 1 still showing the marker anywhere.
bool MarkerLeftIn(const harness::Session& s, int w, int y0, int y1) {
    for (int y = y0; y < y1; y++)
        for (int x = 0; x < w; x++)
            if (s.pixel(x, y) == Marker)
                return true;
    return false;
}

// Every aligned block of the top half shows one colour, and the bottom half
// is its point reflection.
bool UniformBlocks(const harness::Session& s, int w, int h, int block) {
    for (int y = 0; y < h / 2; y++)
        for (int x = 0; x < w; x++) {
            COLORREF c = s.pixel(x, y);
            if (c != s.pixel(x - x % block, y - y % block) || c != s.pixel(w - 1 - x, h - 1 - y))
                return false;
        }
    return true;
}

struct SweepCase {
    int width, height;
    int passes;   // idle passes up to and including the conversion of row 0
};

class Sweeps : public ::testing::TestWithParam<SweepCase> {};

TEST_P(Sweeps, CoverTheScreenAndEndBeforeTheStereogram) {
    const SweepCase& c = GetParam();
    harness::Session s(Screen(c.width, c.height));
    StartSaver(s, {"radio=1", "List1=0"});
    // Whatever the blocks and their mirrors leave unpainted keeps the marker.
    PaintScreen(0, 0, c.width, c.height, Marker);
    int passes = 0;
    while (passes < 3000 && RowMirrorsLastRow(s, c.width, c.height)) {
        s.idle(1);
        passes++;
    }
    EXPECT_EQ(passes, c.passes);
    EXPECT_FALSE(MarkerLeftIn(s, c.width, 1, c.height));
    EXPECT_NE(s.pixel(0, 0), Marker);
}

INSTANTIATE_TEST_SUITE_P(
    ScreenHeights, Sweeps,
    ::testing::Values(SweepCase{640, 480, 30 + 60 + 120 + 2},
                      SweepCase{800, 600, 38 + 76 + 152 + 2},   // rows from -4, meeting row 300
                      SweepCase{1024, 768, 48 + 96 + 192 + 2},
                      SweepCase{1280, 1024, 64 + 128 + 256 + 2},
                      SweepCase{1920, 1080, 68 + 135 + 270 + 2}, // 540 is no multiple of 8
                      SweepCase{1366, 768, 48 + 96 + 192 + 2},
                      SweepCase{720, 350, 22 + 44 + 88 + 2},     // 175: odd half
                      SweepCase{640, 481, 31 + 61 + 121 + 2}),   // odd height: the middle row too
    [](const ::testing::TestParamInfo<SweepCase>& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

// On a 640 x 480 screen: 30 rows of 8-pixel blocks, 60 of 4, 120 of 2, then
// one pass that ends the fractal; the pass after it converts row 0.
TEST(Sweeps, RefineFromEightToTwoPixelBlocks) {
    const int w = 640, h = 480;
    harness::Session s(Screen(w, h, false));
    StartSaver(s, {"radio=1", "List1=0"});
    PaintScreen(0, 0, w, h, Marker);

    s.idle(1);
    EXPECT_FALSE(MarkerLeftIn(s, w, 0, 8));
    EXPECT_FALSE(MarkerLeftIn(s, w, h - 8, h));
    EXPECT_TRUE(MarkerLeftIn(s, w, 8, 16));
    s.idle(28);
    EXPECT_FALSE(MarkerLeftIn(s, w, 0, 232));
    EXPECT_TRUE(MarkerLeftIn(s, w, 232, 248));
    s.idle(1);
    EXPECT_FALSE(MarkerLeftIn(s, w, 0, h));
    EXPECT_TRUE(UniformBlocks(s, w, h, 8));

    s.idle(60);
    EXPECT_TRUE(UniformBlocks(s, w, h, 4));
    EXPECT_FALSE(UniformBlocks(s, w, h, 8));

    s.idle(120);
    EXPECT_TRUE(UniformBlocks(s, w, h, 2));
    EXPECT_FALSE(UniformBlocks(s, w, h, 4));

    // No 1-pixel sweep: the closing pass draws nothing, the next converts row 0.
    std::vector<COLORREF> before = Row(s, 0, w);
    s.idle(1);
    EXPECT_EQ(Row(s, 0, w), before);
    EXPECT_TRUE(UniformBlocks(s, w, h, 2));
    s.idle(1);
    EXPECT_NE(Row(s, 0, w), before);
    EXPECT_EQ(Row(s, 1, w), std::vector<COLORREF>(before.begin(), before.end()));
}

// The palette display shows the fractal's own colours (one channel at 15),
// which none of the display's static colours has.
TEST(Colours, PaletteDisplayShowsTheFractalPalette) {
    const int w = 640, h = 480;
    harness::Session s(Screen(w, h, false));
    StartSaver(s, {"radio=1", "List1=0"});
    s.idle(30);
    bool own = false;
    for (int y = 0; y < h && !own; y++)
        for (int x = 0; x < w && !own; x++) {
            COLORREF c = s.pixel(x, y);
            own = GetRValue(c) == 15 || GetGValue(c) == 15 || GetBValue(c) == 15;
        }
    EXPECT_TRUE(own);
}

// A point that escapes at once is black: every corner of the normal view does.
TEST(Colours, EscapeAtTheFirstStepIsBlack) {
    const int w = 640, h = 480;
    harness::Session s(Screen(w, h));
    StartSaver(s, {"radio=1", "List1=0"});
    PaintScreen(0, 0, w, h, Marker);
    s.idle(1);
    EXPECT_EQ(s.pixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(s.pixel(w - 1, h - 1), RGB(0, 0, 0));
}

// Without a logical palette the colours are drawn all the same, and the
// picture goes on to the stereogram.
TEST(Colours, NoLogicalPaletteStillDrawsTheFractal) {
    const int w = 640, h = 480;
    harness::Session s(Screen(w, h, false));
    StartSaver(s, {"Slide1=0", "radio=1", "List1=0"});
    // The second picture goes without: 212 passes to row 0, 480 rows, one to start anew.
    s.idle(211 + 480);
    s.fail(tavik::Fault::CreatePalette, -1);
    s.idle(1);
    PaintScreen(0, 0, w, h, Marker);
    s.idle(211);
    EXPECT_FALSE(MarkerLeftIn(s, w, 0, h));
    EXPECT_TRUE(RowMirrorsLastRow(s, w, h));
    s.idle(1);
    EXPECT_FALSE(RowMirrorsLastRow(s, w, h));
    EXPECT_TRUE(s.running());
}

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

}  // namespace
