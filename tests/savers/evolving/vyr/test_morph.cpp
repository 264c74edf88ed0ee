// vyr.scr full screen on a 640 x 480 screen with the tick count fixed: the
// start rectangle and the first preset, the first sweep, the input pass of a
// threshold, the presets' order, and the colours read back under a window.
#include <algorithm>
#include "savers/evolving/vyr/sellwisp.h"
#include "tests/savers/evolving/common/evolving_test.h"

using namespace evolvetest;

namespace {

const char* const Section = "Quorvane Screen Saver.Sellwisp";

// The tick count 1000 seeds the generator. Its first draw, 18625, picks
// preset 5 (9 * 18625 / 32768 = 5); the next draws make MorphColours 4..11,
// each red, green, blue with a sum of at least 410. No draw is refused before
// entry 12, so these are the first 24 draws.
const COLORREF Colour4 = RGB(0x79, 0xD5, 0xFA);
const COLORREF Colour8 = RGB(0xDD, 0x99, 0x34);
const COLORREF Colour9 = RGB(0xE1, 0x8D, 0x94);
const COLORREF Colour10 = RGB(0xF6, 0x25, 0x88);

COLORREF Black(int, int) {
    return RGB(0, 0, 0);
}

class FirstPicture : public ::testing::TestWithParam<bool> {};

// Threshold 0: a black screen with the rectangle (W/3, H/3) .. (2(W/3), 2(H/3))
// in OldColours 0, which is MorphColours 4.
TEST_P(FirstPicture, StartRectangleAndPreset) {
    harness::Config config;
    config.truecolour = GetParam();
    harness::Session s(config);
    s.start(SellwispProgram, "s");
    ASSERT_TRUE(s.running());
    EXPECT_EQ(Sellwisp.LastPreset, 5);
    EXPECT_EQ(Sellwisp.IfsMapCount, 3);
    EXPECT_FLOAT_EQ(Sellwisp.XMin, -7.0f);
    EXPECT_FLOAT_EQ(Sellwisp.PixelScaleX, 640.0f / 14.0f);
    EXPECT_EQ(Sellwisp.StableLimit, 204);
    EXPECT_EQ(Sellwisp.PaletteCursor, 11);
    EXPECT_EQ(Sellwisp.OldColours[0], Colour4);
    EXPECT_EQ(Sellwisp.NewColours[0], Colour8);
    EXPECT_EQ(Sellwisp.MorphColours[0], RGB(100, 0, 0));
    EXPECT_EQ(Sellwisp.MorphColours[3], RGB(150, 0, 150));
    EXPECT_EQ(Sellwisp.MorphColours[255], RGB(0, 0, 0));
    EXPECT_EQ(Sellwisp.MorphPalette != 0, !GetParam());

    std::map<COLORREF, int> counts = ColourCounts(s);
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[Colour4], 213 * 160);
    EXPECT_EQ(s.pixel(213, 160), Colour4);
    EXPECT_EQ(s.pixel(425, 319), Colour4);
    EXPECT_EQ(s.pixel(212, 160), RGB(0, 0, 0));
    EXPECT_EQ(s.pixel(426, 160), RGB(0, 0, 0));
    EXPECT_EQ(s.pixel(213, 320), RGB(0, 0, 0));
    EXPECT_EQ(Sellwisp.SweepColumn, 0);
}

// Preset 5 halves the rectangle twice side by side (maps 0 and 1) and turns a
// half-size copy above them (map 2): each image in its map's colour, the old
// rectangle gone. The next pass sweeps the images' bounding box.
TEST_P(FirstPicture, TagsAfterOneSweep) {
    harness::Config config;
    config.truecolour = GetParam();
    harness::Session s(config);
    s.start(SellwispProgram, "s");
    s.idle(639);
    EXPECT_EQ(Sellwisp.SweepColumn, 639);
    EXPECT_EQ(Sellwisp.PassCount, 0);
    s.idle(1);
    EXPECT_EQ(Sellwisp.PassCount, 1);
    EXPECT_EQ(Sellwisp.PreviousCount, 213 * 160);
    EXPECT_EQ(Sellwisp.SweepColumn, 149);
    EXPECT_EQ(Sellwisp.SweepRight, 483);
    EXPECT_EQ(Sellwisp.SweepTop, 112);
    EXPECT_EQ(Sellwisp.SweepBottom, 365);
    EXPECT_EQ(Sellwisp.OldColours[0], Colour8);
    EXPECT_EQ(Sellwisp.PaletteCursor, 15);

    std::map<COLORREF, int> counts = ColourCounts(s);
    EXPECT_EQ(Colours(s), (std::set<COLORREF>{RGB(0, 0, 0), Colour8, Colour9, Colour10}));
    for (COLORREF c : {Colour8, Colour9, Colour10})
        EXPECT_GT(counts[c], 8000);
    EXPECT_EQ(s.pixel(200, 325), Colour8);    // map 0: x 149..255, y 285..365
    EXPECT_EQ(s.pixel(400, 325), Colour9);    // map 1: x 240..483, the same rows
    EXPECT_EQ(s.pixel(430, 150), Colour10);   // map 2: x 375..481, y 112..192
    EXPECT_EQ(s.pixel(320, 240), RGB(0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Display, FirstPicture, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "TrueColour" : "Palette";
                         });

// The tick count 65536 seeds 0, whose first draw is 0: preset 0 is the first
// choice, not refused as a repeat of a preset never chosen.
TEST(Presets, FirstChoiceIsFree) {
    harness::Config config;
    config.startTicks = 65536;
    harness::Session s(config);
    s.start(SellwispProgram, "s");
    EXPECT_EQ(Sellwisp.LastPreset, 0);
    EXPECT_FLOAT_EQ(Sellwisp.XMin, -2.5f);
    EXPECT_FLOAT_EQ(Sellwisp.YMax, 5.5f);
    EXPECT_EQ(Sellwisp.IfsMapCount, 4);
}

// A threshold over a black desktop leaves nothing to map: after the input pass
// and one empty mapping pass every step ends a pass, and the preset changes
// every 8 steps, never to the one before.
TEST(Presets, NeverTheSameTwiceAndAllNineOccur) {
    harness::Session s(ScreenWithDesktop(Black, true));
    WriteSettings(s, Section, {"Slide1=200"});
    s.start(SellwispProgram, "s");
    s.idle(1280);
    EXPECT_EQ(Sellwisp.PassCount, 2);
    std::vector<int> chosen = {Sellwisp.LastPreset};
    for (int i = 0; i < 8 * 80; i++) {
        s.idle(1);
        if (Sellwisp.LastPreset != chosen.back())
            chosen.push_back(Sellwisp.LastPreset);
        if (i == 5) {
            EXPECT_EQ(chosen.size(), 1u);     // passes 3..8 keep the preset
        }
        if (i == 6) {
            EXPECT_EQ(chosen.size(), 2u);     // the end of pass 9 changes it
        }
    }
    EXPECT_EQ(chosen.size(), 81u);
    EXPECT_EQ(std::set<int>(chosen.begin(), chosen.end()).size(), 9u);
    EXPECT_EQ(ColourCounts(s)[RGB(0, 0, 0)], 640 * 480);
}

// The input pass with a threshold: left half (200, 40, 90), right half
// (30, 220, 160). A pixel passes when its scan-colour byte exceeds
// 255 - Threshold; it becomes OldColours 0 of the first mapping pass.
struct InputCase {
    const char* name;
    std::vector<std::string> keys;
    bool leftLit, rightLit;
    bool unchanged;        // the input pass leaves the desktop as it is
};

COLORREF Halves(int x, int) {
    return x < 320 ? RGB(200, 40, 90) : RGB(30, 220, 160);
}

class InputPass : public ::testing::TestWithParam<InputCase> {};

TEST_P(InputPass, ThresholdsTheDesktop) {
    const InputCase& c = GetParam();
    harness::Session s(ScreenWithDesktop(Halves, true));
    WriteSettings(s, Section, c.keys);
    s.start(SellwispProgram, "s");
    // The desktop stays for the input pass; only the read-back pixel is black.
    EXPECT_EQ(s.pixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(s.pixel(1, 0), RGB(200, 40, 90));
    EXPECT_EQ(s.pixel(639, 479), RGB(30, 220, 160));
    EXPECT_EQ(Sellwisp.InputPass, 1);

    s.idle(640);
    EXPECT_EQ(Sellwisp.InputPass, 0);
    EXPECT_EQ(Sellwisp.PassCount, 1);
    EXPECT_EQ(Sellwisp.SweepColumn, 0);
    EXPECT_EQ(Sellwisp.SweepRight, 639);
    EXPECT_EQ(Sellwisp.SweepBottom, 479);
    EXPECT_EQ(Sellwisp.PreviousCount, 0);    // the input pass counts nothing
    EXPECT_EQ(Sellwisp.OldColours[0], Colour8);
    const COLORREF left = c.unchanged ? RGB(200, 40, 90) : c.leftLit ? Colour8 : RGB(0, 0, 0);
    const COLORREF right = c.unchanged ? RGB(30, 220, 160) : c.rightLit ? Colour8 : RGB(0, 0, 0);
    std::map<COLORREF, int> expected;
    expected[RGB(0, 0, 0)] += 1;
    expected[left] += 320 * 480 - 1;
    expected[right] += 320 * 480;
    EXPECT_EQ(ColourCounts(s), expected);
    EXPECT_EQ(s.pixel(1, 0), left);
    EXPECT_EQ(s.pixel(319, 479), left);
    EXPECT_EQ(s.pixel(320, 0), right);
    EXPECT_EQ(s.pixel(639, 479), right);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, InputPass,
    ::testing::Values(InputCase{"Red100", {"Slide1=100", "Radio1=1"}, true, false, false},
                      InputCase{"Green100", {"Slide1=100", "Radio1=2"}, false, true, false},
                      InputCase{"Blue100", {"Slide1=100", "Radio1=3"}, false, true, false},
                      InputCase{"Blue50", {"Slide1=50", "Radio1=3"}, false, false, false},
                      InputCase{"Red255", {"Slide1=255"}, true, true, false},
                      InputCase{"Red300", {"Slide1=300"}, false, false, false},
                      InputCase{"RedMinus5", {"Slide1=-5"}, false, false, false},
                      InputCase{"Radio4", {"Slide1=100", "Radio1=4"}, false, false, true},
                      InputCase{"Radio0", {"Slide1=255", "Radio1=0"}, false, false, true},
                      InputCase{"RadioHuge", {"Slide1=255", "Radio1=40000"}, false, false, true}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

// After the input pass the thresholded picture is the first generation: the
// next pass maps it (preset 5 halves it) and counts its pixels.
TEST(InputPass, FirstMappingPassMapsTheThresholdedPicture) {
    harness::Session s(ScreenWithDesktop(Halves, true));
    WriteSettings(s, Section, {"Slide1=100", "Radio1=1"});
    s.start(SellwispProgram, "s");
    s.idle(1280);
    EXPECT_EQ(Sellwisp.PassCount, 2);
    EXPECT_EQ(Sellwisp.PreviousCount, 320 * 480 - 1);
    std::set<COLORREF> colours = Colours(s);
    EXPECT_EQ(colours.count(Colour8), 0u);
    EXPECT_EQ(colours.count(RGB(0, 0, 0)), 1u);
    EXPECT_GE(colours.size(), 3u);
}

// A palette display shows the desktop in its static colours; a pure red left
// half passes a red threshold, a pure blue right half does not.
TEST(InputPass, OnAPaletteDisplay) {
    harness::Session s(ScreenWithDesktop([](int x, int) { return x < 320 ? RGB(255, 0, 0) : RGB(0, 0, 255); },
                                         false));
    WriteSettings(s, Section, {"Slide1=10", "Radio1=1"});
    s.start(SellwispProgram, "s");
    EXPECT_EQ(s.pixel(5, 5), RGB(255, 0, 0));
    s.idle(640);
    EXPECT_EQ(s.pixel(5, 5), Sellwisp.OldColours[0]);
    EXPECT_EQ(s.pixel(600, 5), RGB(0, 0, 0));
    EXPECT_EQ(Colours(s), (std::set<COLORREF>{RGB(0, 0, 0), Sellwisp.OldColours[0]}));
}

// A restart while the password prompt covers the pixel the colours are read
// back at: the tags keep their own values, so the generations stay apart.
TEST(ReadBack, UnderACoveringWindowTheTagsStayDistinct) {
    harness::Config config;
    config.truecolour = true;
    harness::Session s(config);
    WriteSettings(s, Section, {"PassOn=1"});
    s.start(SellwispProgram, "s");
    s.idle(3);
    s.key(VK_SPACE);
    s.idle(2);
    HWND prompt = Shell.PromptDialog;
    ASSERT_NE(prompt, static_cast<HWND>(0));
    RECT r = {};
    GetWindowRect(prompt, &r);
    MoveWindow(prompt, 0, 0, r.right - r.left, r.bottom - r.top, TRUE);   // moving it restarts the morph
    s.idle(2);
    ASSERT_NE(Shell.PromptDialog, static_cast<HWND>(0));
    EXPECT_EQ(Sellwisp.MorphColours[0], RGB(100, 0, 0));
    EXPECT_EQ(Sellwisp.MorphColours[1], RGB(0, 100, 0));
    EXPECT_EQ(Sellwisp.MorphColours[2], RGB(0, 0, 100));
    EXPECT_EQ(Sellwisp.MorphColours[3], RGB(150, 0, 150));
    EXPECT_EQ(Sellwisp.MorphColours[255], RGB(0, 0, 0));
    for (int i = 0; i < 256; i++)
        EXPECT_NE(Sellwisp.MorphColours[i], CLR_INVALID) << "entry " << i;
    std::set<COLORREF> distinct(Sellwisp.MorphColours, Sellwisp.MorphColours + 256);
    EXPECT_GT(distinct.size(), 250u);
}

}  // namespace
