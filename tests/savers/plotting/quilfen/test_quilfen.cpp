// quilfen.scr full screen: the first picture for a fixed clock, the length of
// its pictures, the colours that stay with each map, and the first steps of
// each polygon in each colour mode.
#include "tests/savers/plotting/common/one_slider_test.h"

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

class QuilfenPolygons : public ::testing::TestWithParam<FirstPicture> {};

// Each row of the polygon table (scales, bands, view) and each colour mode
// shows in the points set: one wrong coefficient, band or draw moves them.
TEST_P(QuilfenPolygons, FirstStepsOfThePicture) {
    const FirstPicture c = GetParam();
    harness::Config config = Screen();
    config.startSeconds = static_cast<int32_t>(c.seed);
    harness::Session s(config);
    s.start(QuilfenProgram, "s");
    ASSERT_EQ(Quilfen.MapCount, c.shape);
    ASSERT_EQ(Quilfen.ColourMode, c.colourMode);
    s.idle(5);
    ExpectScreen(s, c);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, QuilfenPolygons,
    ::testing::Values(
        // m = 2: the centre map has scale 1; mode 3 paints all in MapColours[3].
        FirstPicture{1000021, 5, 3, 427,
                     {{582, 120, RGB(0xB1, 0xDB, 0x5F)}, {272, 225, RGB(0xB1, 0xDB, 0x5F)},
                      {616, 232, RGB(0xB1, 0xDB, 0x5F)}}},
        FirstPicture{1000015, 7, 1, 745,
                     {{213, 476, RGB(0xF9, 0x11, 0x96)}, {373, 299, RGB(0x91, 0x8A, 0xE1)},
                      {186, 446, RGB(0xFD, 0x45, 0xB8)}}},
        FirstPicture{1000030, 9, 2, 577,
                     {{200, 359, RGB(0x3E, 0xEB, 0xC8)}, {400, 45, RGB(0xB9, 0xD8, 0x57)},
                      {519, 185, RGB(0xDC, 0xB0, 0x96)}}},
        FirstPicture{1000024, 11, 0, 880,
                     {{107, 124, RGB(0x9F, 0x46, 0xBD)}, {320, 97, RGB(0xD7, 0xAC, 0x17)},
                      {384, 178, RGB(0x84, 0x9F, 0xE4)}}},
        FirstPicture{1000018, 13, 2, 545,
                     {{503, 224, RGB(0xA0, 0x76, 0xE2)}, {607, 30, RGB(0x63, 0xFC, 0x8C)},
                      {608, 475, RGB(0x91, 0x4F, 0xE1)}}},
        FirstPicture{1000014, 15, 1, 748,
                     {{172, 239, RGB(0x3B, 0xCF, 0x9F)}, {491, 78, RGB(0x7C, 0x41, 0xEA)},
                      {603, 427, RGB(0xE0, 0xBC, 0xE4)}}},
        // m = 8: the centre band is 2000.
        FirstPicture{1000010, 17, 3, 636,
                     {{93, 70, RGB(0xE9, 0x78, 0xD8)}, {386, 430, RGB(0xE9, 0x78, 0xD8)},
                      {43, 139, RGB(0xE9, 0x78, 0xD8)}}}));

}  // namespace
