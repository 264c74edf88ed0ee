// m_dolvek.scr full screen: the first picture for a fixed tick count, the
// grid's probabilities (odd grids and grids of one value included), and the
// length of its pictures, and the first steps of each grid size in each
// colour mode.
#include <cmath>
#include "tests/savers/plotting/common/one_slider_test.h"

using namespace onetest;

namespace {

harness::Config ScreenAtTicks(uint32_t ticks) {
    harness::Config config = Screen();
    config.startTicks = ticks;
    return config;
}

// Tick count 1000 seeds the generator: a 7 x 7 grid in colour mode 2, every
// point in the colour of map 3, RGB(0xC4, 0xB8, 0x89). The centre cell (24)
// is drawn like every other cell and holds value 0.
TEST(Crystals, FirstPictureForAFixedTick) {
    harness::Session s(ScreenAtTicks(1000));
    s.start(CrystalsProgram, "s");
    ASSERT_TRUE(s.running());
    EXPECT_EQ(LitPixels(s), 0);
    EXPECT_EQ(Crystals.GridSize, 7);
    EXPECT_EQ(Crystals.ColourMode, 2);
    EXPECT_EQ(Crystals.UsedValues, 7);
    EXPECT_EQ(Crystals.RunLength, 600);
    const int16_t counts[7] = {3, 4, 10, 4, 14, 6, 8};   // 49 cells, the centre once
    for (int v = 0; v < 7; v++)
        EXPECT_EQ(Crystals.ValueCount[v], counts[v]) << "value " << v;
    EXPECT_EQ(Crystals.CellValues[24], 0);
    EXPECT_NEAR(Crystals.MapProbability[24], 0.04975, 1e-12);   // value 0's part 0.14925 over 3 cells

    const COLORREF mapThree = RGB(0xC4, 0xB8, 0x89);
    EXPECT_EQ(Crystals.MapColours[3], mapThree);
    // From the origin, map 28 (row 4, column 0) sends the point to (0, 4):
    // pixel (0, 274); then map 39 (row 5, column 4) to (4, 5 + 4/7): (365, 382).
    s.idle(1);
    EXPECT_EQ(s.pixel(0, 274), mapThree);
    EXPECT_EQ(s.pixel(365, 382), mapThree);
    EXPECT_EQ(s.pixel(235, 54), mapThree);
    EXPECT_EQ(LitPixels(s), 197);
}

// Tick count 1001: a 3 x 3 grid in colour mode 0, where a point takes the
// colour of the map chosen before it, starting from map 0.
TEST(Crystals, ColourModeZeroStartsFromMapZero) {
    harness::Session s(ScreenAtTicks(1001));
    s.start(CrystalsProgram, "s");
    ASSERT_EQ(Crystals.GridSize, 3);
    ASSERT_EQ(Crystals.ColourMode, 0);
    // Cells 1, 4 and 7 hold value 0: the centre counts once.
    EXPECT_EQ(Crystals.ValueCount[0], 3);
    EXPECT_EQ(Crystals.ValueCount[1], 4);
    EXPECT_EQ(Crystals.ValueCount[2], 2);
    s.idle(1);
    // Map 5 (row 1, column 2) first: (2, 1), pixel (426, 160), in map 0's
    // colour; then map 6 (row 2, column 0): pixel (142, 373) in map 5's.
    EXPECT_EQ(s.pixel(426, 160), RGB(0x82, 0x2B, 0xF2));
    EXPECT_EQ(s.pixel(142, 373), RGB(0x1C, 0xF2, 0x97));
}

// Tick count 1022: a 3 x 3 grid whose cells all hold one value. With no cut
// point that value's part is the whole: each map 1/9, the centre included,
// and every cell of the screen fills alike.
TEST(Crystals, OneValueInUseFillsEveryCellAlike) {
    harness::Session s(ScreenAtTicks(1022));
    s.start(CrystalsProgram, "s");
    ASSERT_EQ(Crystals.GridSize, 3);
    EXPECT_EQ(Crystals.UsedValues, 1);
    for (int r = 0; r < 9; r++)
        EXPECT_DOUBLE_EQ(Crystals.MapProbability[r], 1.0 / 9) << "map " << r;
    s.idle(10);   // 2000 points, about 222 a cell
    for (int row = 0; row < 3; row++) {
        for (int column = 0; column < 3; column++) {
            int lit = 0;
            for (int y = row * 160; y < row * 160 + 160; y++)
                for (int x = column * 640 / 3; x < (column + 1) * 640 / 3; x++)
                    if (s.pixel(x, y) != RGB(0, 0, 0))
                        lit++;
            EXPECT_GT(lit, 150) << "cell row " << row << " column " << column;
            EXPECT_LT(lit, 300) << "cell row " << row << " column " << column;
        }
    }
}

// Over many pictures: the cells' counts add up to k * k, mirrored cells share
// their probability, and the probabilities add up to 1.
TEST(Crystals, EveryGridIsPointSymmetricAndComplete) {
    for (uint32_t ticks = 1000; ticks < 1040; ticks++) {
        harness::Session s(ScreenAtTicks(ticks));
        s.start(CrystalsProgram, "s");
        const CrystalsState& c = Crystals;
        const int k = c.GridSize;
        ASSERT_GE(k, 2);
        ASSERT_LE(k, 8);
        int cells = 0, used = 0;
        for (int v = 0; v < k; v++) {
            cells += c.ValueCount[v];
            used += c.ValueCount[v] > 0;
        }
        EXPECT_EQ(cells, k * k) << "ticks " << ticks;
        EXPECT_EQ(c.UsedValues, used) << "ticks " << ticks;
        double total = 0;
        for (int r = 0; r < k * k; r++) {
            EXPECT_EQ(c.CellValues[r], c.CellValues[k * k - 1 - r]) << "ticks " << ticks << " cell " << r;
            EXPECT_EQ(c.MapProbability[r], c.MapProbability[k * k - 1 - r]) << "ticks " << ticks << " cell " << r;
            total += c.MapProbability[r];
        }
        EXPECT_NEAR(total, 1.0, 1e-9) << "ticks " << ticks;
    }
}

class CrystalsPictures : public ::testing::TestWithParam<PictureLength> {};

// A run is floor(Slide1 * 120 / 200) + 1 steps, a picture 120 runs. The last
// run begins as the end test meets it and finishes on the next picture's
// maps: the first picture is 119 runs and a step, each later one 120 runs.
TEST_P(CrystalsPictures, StepsBetweenClears) {
    ExpectPictureLengths(CrystalsProgram, CrystalsSection, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Slider, CrystalsPictures,
                         ::testing::Values(PictureLength{1, 120, 120},
                                           PictureLength{5, 119 * 4 + 1, 120 * 4},
                                           PictureLength{21, 119 * 13 + 1, 120 * 13}));

TEST(Crystals, WithoutASettingsFileRunsAreFourSteps) {
    harness::Session s(Screen());
    s.start(CrystalsProgram, "s");
    ExpectClearAfter(s, 119 * 4 + 1);
}

TEST(Crystals, EachStepLastsAtLeast20Ms) {
    harness::Session s(Screen());
    s.start(CrystalsProgram, "s");
    s.setTicks(0xFFFFFFFFu - 5);   // across the wrap of the tick count as well
    for (int i = 0; i < 3; i++) {
        const uint32_t before = s.ticks();
        s.idle(1);
        EXPECT_GE(s.ticks() - before, 20u);
        EXPECT_LT(s.ticks() - before, 1000u);
    }
}

TEST(Crystals, AMouseButtonEndsTheSaver) {
    harness::Session s(Screen());
    s.start(CrystalsProgram, "s");
    s.idle(2);
    s.buttonDown(10, 10);
    ASSERT_TRUE(s.runUntilExit());
    EXPECT_EQ(s.exitCode(), 0);
}

class CrystalsGrids : public ::testing::TestWithParam<FirstPicture> {};

// Each grid size and colour mode; the default Slide1 5 gives runs of four
// steps, so the fifth step starts again at the origin.
TEST_P(CrystalsGrids, FirstStepsOfThePicture) {
    const FirstPicture c = GetParam();
    harness::Config config = Screen();
    config.startTicks = c.seed;
    harness::Session s(config);
    s.start(CrystalsProgram, "s");
    ASSERT_EQ(Crystals.GridSize, c.shape);
    ASSERT_EQ(Crystals.ColourMode, c.colourMode);
    s.idle(5);
    ExpectScreen(s, c);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, CrystalsGrids,
    ::testing::Values(
        FirstPicture{1007, 2, 0, 999,
                     {{0, 240, RGB(0xB5, 0x93, 0x6B)}, {320, 120, RGB(0x72, 0xA8, 0xAF)},
                      {480, 60, RGB(0xF6, 0xC9, 0x7A)}}},
        FirstPicture{1014, 4, 0, 997,
                     {{480, 240, RGB(0x9A, 0xEE, 0x6E)}, {600, 180, RGB(0xB3, 0x0F, 0xE1)},
                      {150, 45, RGB(0xA5, 0x81, 0xC0)}}},
        FirstPicture{1008, 5, 1, 992,
                     {{512, 192, RGB(0xB5, 0x5A, 0xD0)}, {614, 38, RGB(0x51, 0xC5, 0xCD)},
                      {506, 103, RGB(0xAA, 0xD6, 0x2C)}}},
        FirstPicture{1004, 6, 1, 989,
                     {{0, 400, RGB(0x7B, 0xA4, 0xC3)}, {213, 306, RGB(0x92, 0xE9, 0xBC)},
                      {248, 451, RGB(0xE6, 0x94, 0xE9)}}},
        // k = 8: 64 maps, every one with a colour of its own.
        FirstPicture{1011, 8, 1, 993,
                     {{320, 420, RGB(0xA6, 0xB9, 0xA6)}, {200, 232, RGB(0xB0, 0x11, 0xE3)},
                      {585, 29, RGB(0x4C, 0xD3, 0x86)}}}));

}  // namespace
