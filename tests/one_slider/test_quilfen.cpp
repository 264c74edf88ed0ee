// quilfen.scr full screen: the first picture for a fixed clock, the length of
// its pictures, and the colours that stay with each map.
#include "tests/one_slider/one_slider_test.h"

using namespace onetest;

namespace {

// The clock reads 1000000 s, whose low 16 bits (16960) seed the generator.
// Its draws give n = 7 (a triangle), colour mode 0 and an edge band of 2312,
// so the view is x -1 .. 0.5, y -0.88 .. 0.88; the first colour drawn for map
// 0 is RGB(0x98, 0xB3, 0xE3), for map 1 RGB(0xF6, 0xFC, 0x69).
const COLORREF MapZeroColour = RGB(0x98, 0xB3, 0xE3);
const COLORREF MapOneColour = RGB(0xF6, 0xFC, 0x69);

TEST(Quilfen, FirstPictureForAFixedClock) {
    harness::Session s(Screen());
    s.start(QuilfenProgram, "s");
    ASSERT_TRUE(s.running());
    EXPECT_EQ(LitPixels(s), 0);   // the picture starts on a black screen

    EXPECT_EQ(Quilfen.MapCount, 7);
    EXPECT_EQ(Quilfen.ColourMode, 0);
    EXPECT_EQ(Quilfen.RunsPerPicture, 10);
    EXPECT_EQ(Quilfen.MapColours[0], MapZeroColour);
    EXPECT_EQ(Quilfen.MapColours[1], MapOneColour);
    // Outer band 6688, edge band 2312, centre band 1000: the two outer maps
    // share the stretch up to the lowest edge cut (0.7200), the centre map
    // gets what lies above its cut (0.9413).
    const float expected[7] = {0.1659f, 0.3907f, 0.1634f, 0.0919f, 0.0152f, 0.1142f, 0.0587f};
    float total = 0;
    for (int i = 0; i < 7; i++) {
        EXPECT_NEAR(Quilfen.MapProbability[i], expected[i], 1e-4) << "map " << i;
        total += Quilfen.MapProbability[i];
    }
    EXPECT_NEAR(total, 1.0f, 1e-6);
    EXPECT_FLOAT_EQ(Quilfen.CutPoints[2], 0.72f);
    EXPECT_FLOAT_EQ(Quilfen.ViewHeight, 1.76f);

    // The orbit starts at the origin: three jumps towards the corner (1, 0)
    // stay right of the view and set nothing; the fourth, edge map 5 (a turn
    // by 5pi/3, scale 1/4), lands at (0.46875, -0.81190): pixel (626, 18),
    // coloured by the map chosen two points earlier, map 0.
    s.idle(1);
    EXPECT_EQ(s.pixel(626, 18), MapZeroColour);
    EXPECT_EQ(s.pixel(483, 66), MapZeroColour);
    EXPECT_EQ(s.pixel(529, 427), MapOneColour);
    EXPECT_EQ(s.pixel(60, 457), MapZeroColour);
    EXPECT_EQ(s.pixel(487, 267), MapOneColour);
    EXPECT_EQ(LitPixels(s), 118);   // of the 200 points, those inside the view, some on one pixel
}

TEST(Quilfen, OnlyTheLow16BitsOfTheClockSeed) {
    harness::Config config = Screen();
    config.startSeconds = 1000000 + 65536;
    harness::Session s(config);
    s.start(QuilfenProgram, "s");
    s.idle(1);
    EXPECT_EQ(Quilfen.MapCount, 7);
    EXPECT_EQ(s.pixel(626, 18), MapZeroColour);
    EXPECT_EQ(LitPixels(s), 118);
}

class QuilfenPictures : public ::testing::TestWithParam<PictureLength> {};

// A run is 25 steps of 200 points. The end test meets the last run as it
// begins, and the interrupted run finishes on the next picture's maps, so
// the first picture is (runs - 1) * 25 + 1 steps and every later one runs * 25.
TEST_P(QuilfenPictures, StepsBetweenClears) {
    ExpectPictureLengths(QuilfenProgram, QuilfenSection, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Slider, QuilfenPictures,
                         ::testing::Values(PictureLength{0, 9 * 25 + 1, 10 * 25},
                                           PictureLength{1, 19 * 25 + 1, 20 * 25},
                                           PictureLength{10, 109 * 25 + 1, 110 * 25}));

TEST(Quilfen, MapsKeepTheirColoursAcrossPictures) {
    harness::Session s(Screen());
    s.start(QuilfenProgram, "s");
    std::vector<COLORREF> first(Quilfen.MapColours, Quilfen.MapColours + 20);
    ExpectClearAfter(s, 226);
    // The second picture has new maps (a square, n = 9) and the same colours.
    EXPECT_EQ(Quilfen.MapCount, 9);
    EXPECT_EQ(std::vector<COLORREF>(Quilfen.MapColours, Quilfen.MapColours + 20), first);
}

TEST(Quilfen, EachStepLastsAtLeast20Ms) {
    harness::Session s(Screen());
    s.start(QuilfenProgram, "s");
    for (int i = 0; i < 5; i++) {
        const uint32_t before = s.ticks();
        s.idle(1);
        EXPECT_GE(s.ticks() - before, 20u);
    }
}

TEST(Quilfen, PacingAcrossTheWrapOfTheTickCount) {
    harness::Session s(Screen());
    s.start(QuilfenProgram, "s");
    s.setTicks(0xFFFFFFFFu - 5);
    const uint32_t before = s.ticks();
    s.idle(1);
    const uint32_t spent = s.ticks() - before;
    EXPECT_GE(spent, 20u);
    EXPECT_LT(spent, 1000u);   // a signed or wide difference would wait for ever or not at all
}

TEST(Quilfen, AKeyEndsTheSaver) {
    harness::Session s(Screen());
    s.start(QuilfenProgram, "s");
    s.idle(3);
    s.key(VK_SPACE);
    ASSERT_TRUE(s.runUntilExit());
    EXPECT_EQ(s.exitCode(), 0);
}

}  // namespace
