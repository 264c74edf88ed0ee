// Whole koru.scr pictures against the pictures the saver has always drawn:
// every pixel of the finished screen and every engine call, in order, with
// its point and its result. Each case's two fingerprints were taken from the
// saver before its drawing calls were trimmed for speed, so any change that
// paints a pixel differently, or computes a block that used to be skipped (or
// the other way round), shows here.
#include <string>
#include <vector>
#include "tests/common/fingerprint.h"
#include "tests/savers/fractalset/koru_test.h"

using namespace korutest;
using savertest::Fingerprint;
using savertest::ScreenFingerprint;

namespace {

uint64_t CallsFingerprint() {
    Fingerprint f;
    for (const std::string& call : Log.calls)
        f.add(call.c_str(), call.size() + 1);
    for (const PointCall& c : Log.points) {
        f.add(c.row);
        f.add(c.block);
        f.add(c.x);
        f.add(c.y);
        f.add(c.result);
    }
    return f.value;
}

struct WholePictureCase {
    const char* name;
    int width, height;
    bool truecolour;
    std::vector<std::string> keys;
    int promptAfter;         // passes drawn before the password prompt opens over the saver; -1: never
    uint64_t screen, calls;  // the fingerprints of the finished picture
};

void PrintTo(const WholePictureCase& c, std::ostream* os) {
    *os << c.name;
}

class WholePicture : public ::testing::TestWithParam<WholePictureCase> {};

TEST_P(WholePicture, SamePixelsAndEngineCallsAsAlways) {
    const WholePictureCase& c = GetParam();
    const int32_t seconds = 2000000;
    harness::Session s(Screen(c.width, c.height, c.truecolour, seconds));
    std::vector<std::string> keys = c.keys;
    keys.push_back("Detail=3");
    if (c.promptAfter >= 0)
        keys.push_back("PassOn=1");
    StartWatched(s, keys);
    s.setSeconds(seconds);
    NewPicture(s);
    ASSERT_EQ(SetupCalls(), 1);
    // The sweeps run to the end here, so that the finished screen can be read
    // before the next picture clears it.
    for (int pass = 0; pass < 20000 && Dynamic.Renderer.BlockSize != 0; pass++) {
        if (pass == c.promptAfter) {
            s.key(VK_SPACE);
            s.idle(1);
            ASSERT_NE(Shell.PromptDialog, static_cast<HWND>(0));
        }
        DrawDynamicRow(Shell.SaverWindow);
    }
    ASSERT_EQ(Dynamic.Renderer.BlockSize, 0);
    EXPECT_EQ(ScreenFingerprint(s, c.width, c.height), c.screen)
        << std::hex << "screen 0x" << ScreenFingerprint(s, c.width, c.height) << " calls 0x" << CallsFingerprint()
        << std::dec << " symmetry " << Dynamic.Record.symmetry << " points " << Log.points.size();
    EXPECT_EQ(CallsFingerprint(), c.calls) << std::hex << "0x" << CallsFingerprint();
}

INSTANTIATE_TEST_SUITE_P(
    Families, WholePicture,
    ::testing::Values(
        WholePictureCase{"KoruaPalette", 320, 240, false, {"Fractal=1", "Palette=1"}, -1,
                         0x4b7e1ab51f098580, 0x6c4c02904569c3b9},
        WholePictureCase{"KoruaTruecolour", 320, 240, true, {"Fractal=1", "Palette=1"}, -1,
                         0x4b7e1ab51f098580, 0x6c4c02904569c3b9},
        WholePictureCase{"CoszPalette600", 800, 600, false, {"Fractal=2", "Palette=1"}, -1,
                         0xa203654ee56ac54d, 0x2ffd1593ee2b2a0d},
        WholePictureCase{"MandelTruecolourOdd", 321, 203, true, {"Fractal=7", "Palette=1"}, -1,
                         0x414eab28ac1499a9, 0x3de5e3c053a982d2},
        WholePictureCase{"ExpzPalette", 320, 240, false, {"Fractal=3"}, -1,
                         0x25309fec33b26455, 0x77cdb386f308f4cc},
        WholePictureCase{"NewtexpTruecolour", 320, 240, true, {"Fractal=5"}, -1,
                         0x8ea0af4e2711d003, 0x8b9d7eb14248d8ee},
        WholePictureCase{"SinInvertedPalette", 320, 240, false, {"Fractal=4", "Invert=1", "Palette=3"}, -1,
                         0xef2c07aa97b91508, 0x0f1080ea39513514},
        WholePictureCase{"ThreeFourTruecolour", 320, 240, true, {"Fractal=8", "Index=1"}, -1,
                         0xd42b9e2ab30ee707, 0xdac4cb9184029f93},
        // On the palette display some colours of a picture show as their
        // nearest, and the neighbour test compares what the display shows.
        WholePictureCase{"CellsRandomPalette", 320, 240, false, {"Fractal=9", "Palette=0"}, -1,
                         0xd99beea7f2b85779, 0x0dc56dc26a1c3f5d},
        WholePictureCase{"MagmagGreyTruecolour", 320, 240, true, {"Fractal=10", "Palette=2"}, -1,
                         0x39c6d5c781e3bf75, 0x8913a1815540eb0e},
        WholePictureCase{"JulRandomPalette", 320, 240, false, {"Fractal=6", "Palette=0", "Index=2"}, -1,
                         0x576805f98938852d, 0x3a05d1b10620be13},
        // Pixels under the prompt read as no colour, from the start or from
        // the middle of a sweep on.
        WholePictureCase{"KoruaUnderThePrompt", 320, 240, false, {"Fractal=1", "Palette=1"}, 0,
                         0xb64b7a355d43b9e4, 0x8e83737e66b998b2},
        WholePictureCase{"KoruaPromptMidPicture", 320, 240, true, {"Fractal=1", "Palette=1"}, 200,
                         0xb64b7a355d43b9e4, 0xc7caa344d6cdfdcd}),
    [](const ::testing::TestParamInfo<WholePictureCase>& info) { return info.param.name; });

}  // namespace
