// Whole hidden fractals against the ones vorn.scr has always drawn: every
// pixel of the screen when the last sweep is done, before the stereogram
// rewrites it. Each fingerprint was taken from the saver before the
// renderer's drawing calls were trimmed for speed.
#include <string>
#include <vector>
#include "tests/common/fingerprint.h"
#include "savers/stereogram/depthweave.h"
#include "tests/savers/stereogram/vorn_test.h"

using namespace vorntest;

namespace {

struct WholeFractalCase {
    const char* name;
    int width, height;
    bool truecolour;
    const char* view;   // List1: 0 normal, 1 inverted, 2 either
    uint64_t screen;
};

void PrintTo(const WholeFractalCase& c, std::ostream* os) {
    *os << c.name;
}

class WholeFractal : public ::testing::TestWithParam<WholeFractalCase> {};

TEST_P(WholeFractal, SamePixelsAsAlways) {
    const WholeFractalCase& c = GetParam();
    harness::Session s(Screen(c.width, c.height, c.truecolour));
    StartSaver(s, {"radio=1", std::string("List1=") + c.view, "Slide1=100"});
    ASSERT_TRUE(s.idleUntil([] { return Depthweave.DrawPhase == 0; }, 5000));
    const uint64_t screen = savertest::ScreenFingerprint(s, c.width, c.height);
    EXPECT_EQ(screen, c.screen) << std::hex << "0x" << screen;
}

INSTANTIATE_TEST_SUITE_P(Screens, WholeFractal,
                         ::testing::Values(WholeFractalCase{"NormalPalette", 320, 240, false, "0", 0xec46d6f6579fbb15},
                                           WholeFractalCase{"InvertedTruecolour", 320, 240, true, "1", 0x09c6b001aa24f985},
                                           WholeFractalCase{"EitherPalette600", 800, 600, false, "2", 0x385266ad4f2c8335},
                                           WholeFractalCase{"InvertedPaletteOdd", 321, 203, false, "1", 0x4d76af3861e9cfb5},
                                           WholeFractalCase{"NormalTruecolourOdd", 321, 203, true, "0", 0xd27a3b08c381cb85}),
                         [](const ::testing::TestParamInfo<WholeFractalCase>& info) { return info.param.name; });

}  // namespace
