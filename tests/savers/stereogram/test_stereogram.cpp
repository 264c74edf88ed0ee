// The stereogram rows as a viewer sees them: the repeat distance of the
// texture on the far plane (the pattern width of the monitor size), on a near
// plane, and for monitor sizes no dialog offers.
#include "tests/savers/stereogram/vorn_test.h"

using namespace vorntest;

namespace {

struct WidthCase {
    int width, height;
    int monitorSize;      // "Slide2"
    bool truecolour;
    int patternWidth;     // the repeat distance expected on a black screen
};

class FarPlane : public ::testing::TestWithParam<WidthCase> {};

// A black depth image (nothing drawn: layout 3) is the texture repeated every
// pattern width, across the whole row but column 0.
TEST_P(FarPlane, RepeatsTheTextureEveryPatternWidth) {
    const WidthCase& c = GetParam();
    harness::Session s(Screen(c.width, c.height, c.truecolour));
    StartSaver(s, {"Slide2=" + std::to_string(c.monitorSize), "List2=3", "radio=2"});
    ASSERT_TRUE(s.running());
    EXPECT_TRUE(AllOf(Row(s, 0, c.width), 0, c.width - 1, RGB(0, 0, 0)));
    s.idle(3);
    for (int y = 0; y < 3; y++) {
        std::vector<COLORREF> row = Row(s, y, c.width);
        const int last = c.width - 1 - c.patternWidth;
        EXPECT_TRUE(RepeatsEvery(row, c.patternWidth, 1, last)) << "row " << y;
        // A tile of a few pixels may repeat sooner by chance.
        if (c.patternWidth > 8) {
            EXPECT_EQ(SmallestPeriod(row, 1, last, c.patternWidth), c.patternWidth) << "row " << y;
        }
    }
    // The rows below are not converted yet.
    EXPECT_TRUE(AllOf(Row(s, 3, c.width), 0, c.width - 1, RGB(0, 0, 0)));
}

INSTANTIATE_TEST_SUITE_P(
    MonitorSizes, FarPlane,
    ::testing::Values(WidthCase{640, 480, 7, true, 108},     // 14 inches
                      WidthCase{640, 480, 7, false, 108},    // the same on the palette display
                      WidthCase{640, 480, 0, true, 217},     // 7 inches
                      WidthCase{640, 480, 33, true, 38},     // 40 inches
                      WidthCase{800, 600, 7, true, 135},
                      WidthCase{1024, 768, 0, true, 327},    // capped: 347 before the cap
                      // Hand-edited sizes keep the tile within 2 .. min(327, W/2).
                      WidthCase{640, 480, -7, true, 320},    // a diagonal of 0 inches
                      WidthCase{640, 480, -3, true, 320},    // 4 inches: 380 before the bound
                      WidthCase{1024, 768, -7, true, 327},
                      WidthCase{640, 480, 30000, true, 2}),
    [](const ::testing::TestParamInfo<WidthCase>& info) {
        const WidthCase& c = info.param;
        return std::to_string(c.width) + "x" + std::to_string(c.height) + "_Slide2_" +
               (c.monitorSize < 0 ? "minus" + std::to_string(-c.monitorSize) : std::to_string(c.monitorSize)) +
               (c.truecolour ? "_truecolour" : "_palette");
    });

// A row of uniform depth 255 at pattern width 108 repeats every 82 columns:
// 13 columns at each end come from the plain texture.
TEST(NearPlane, RepeatsEvery82ColumnsAtPatternWidth108) {
    const int w = 640;
    harness::Session s(Screen(w, 480));
    StartSaver(s, {"Slide2=7", "List2=3", "radio=2"});
    PaintScreen(0, 0, w, 480, RGB(255, 255, 255));
    s.idle(1);
    std::vector<COLORREF> row = Row(s, 0, w);
    EXPECT_TRUE(RepeatsEvery(row, 82, 13, w - 13 - 82));
    EXPECT_FALSE(RepeatsEvery(row, 108, 13, w - 13 - 108));
    // The depth is read from the row just before it is rewritten.
    EXPECT_TRUE(AllOf(Row(s, 1, w), 0, w - 1, RGB(255, 255, 255)));
}

// A near square on the far plane: the repeat distance follows the depth under
// each pair of columns, and the far plane keeps its own on both sides.
TEST(DepthStep, NearSquareShortensTheRepeatOnlyWhereItLies) {
    const int w = 640;
    harness::Session s(Screen(w, 480));
    StartSaver(s, {"Slide2=7", "List2=3", "radio=2"});
    PaintScreen(270, 0, 370, 480, RGB(255, 255, 255));
    s.idle(1);
    std::vector<COLORREF> row = Row(s, 0, w);
    // Far left and far right of the square: pairs 108 apart.
    EXPECT_TRUE(RepeatsEvery(row, 108, 1, 150));
    EXPECT_TRUE(RepeatsEvery(row, 108, 380, w - 1 - 108));
    // Pairs centred in the square, 82 apart.
    EXPECT_TRUE(RepeatsEvery(row, 82, 280 - 41, 360 - 41));
}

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
