// turmite.scr full screen with the tick count fixed: its four colours on
// true-colour and palette displays, its first moves, and the screen after
// whole idle passes compared with the rule table walked on a copy of the
// desktop, the wrap at the edges included.
#include "savers/evolving/turmite/termite.h"
#include "tests/savers/evolving/common/evolving_test.h"

using namespace evolvetest;

namespace {

const char* const Section = "Quorvane Screen Saver.TURMITE";

// The tick count 1000 seeds the generator; the first twelve draws are the
// red, green and blue of C0..C3.
const COLORREF TrueColours[4] = {RGB(0x91, 0x6D, 0x2D), RGB(0x76, 0x79, 0xD5), RGB(0xFA, 0x57, 0xC1),
                                 RGB(0x42, 0xD8, 0xC7)};
// On a palette display seven more draws (0, 0, 1, then 1, 1, 0 for C3's red,
// green, blue) pick red, green, magenta and dark yellow from the static colours.
const COLORREF PaletteColours[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 0, 255), RGB(128, 128, 0)};

COLORREF Black(int, int) {
    return RGB(0, 0, 0);
}

TEST(Colours, TrueColourDisplayCalibratesAtTheCentre) {
    harness::Session s(ScreenWithDesktop(Black, true));
    s.start(TermiteProgram, "s");
    ASSERT_TRUE(s.running());
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(Termite.TermiteColours[i], TrueColours[i]) << "C" << i;
    EXPECT_EQ(s.pixel(320, 240), TrueColours[3]);
    EXPECT_EQ(ColourCounts(s)[RGB(0, 0, 0)], 640 * 480 - 1);
    EXPECT_EQ(Termite.Heading, HeadingLeft);
    EXPECT_EQ(Termite.PositionX, 320);
    EXPECT_EQ(Termite.PositionY, 240);
}

TEST(Colours, PaletteDisplayTakesStaticColours) {
    harness::Session s(ScreenWithDesktop(Black, false));
    s.start(TermiteProgram, "s");
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(Termite.TermiteColours[i], PaletteColours[i]) << "C" << i;
    EXPECT_EQ(ColourCounts(s)[RGB(0, 0, 0)], 640 * 480);   // nothing drawn before the first pass
}

// The rule table walked on a copy of the screen.
struct Model {
    int width, height;
    std::vector<COLORREF> grid;
    COLORREF colours[4];
    int x, y, heading = 4;
    int threshold, scan;

    int State(COLORREF c) const {
        int state = 0;
        for (int k = 0; k < 4; k++)
            if (c == colours[k])
                state = k + 1;
        if (state != 0)
            return state;
        int byte = -1;
        if (scan == 1)
            byte = GetRValue(c);
        if (scan == 2)
            byte = GetGValue(c);
        if (scan == 3)
            byte = GetBValue(c);
        if (byte >= 0 && threshold >= 0 && threshold <= 255 && byte > 255 - threshold)
            return scan;
        return 0;
    }
    void Move() {
        if (heading == 0)
            heading = 4;
        if (heading == 5)
            heading = 1;
        if (heading == 1)
            y = (y + height - 1) % height;
        if (heading == 2)
            x = (x + 1) % width;
        if (heading == 3)
            y = (y + 1) % height;
        if (heading == 4)
            x = (x + width - 1) % width;
        COLORREF& pixel = grid[static_cast<size_t>(y) * width + x];
        const int state = State(pixel);
        const COLORREF paints[5] = {colours[0], colours[1], colours[2], colours[3], colours[0]};
        pixel = paints[state];
        heading += state == 1 || state == 2 ? 1 : -1;
    }
};

struct WalkCase {
    const char* name;
    bool truecolour;
    int width, height;
    COLORREF (*desktop)(int, int);
    std::vector<std::string> keys;
    int passes;
};

COLORREF Stripes(int x, int y) {
    switch ((x / 3 + y / 2) % 4) {
    case 0:
        return RGB(200, 40, 90);
    case 1:
        return RGB(30, 220, 160);
    case 2:
        return RGB(0, 0, 0);
    }
    return RGB(90, 90, 250);
}

COLORREF StaticStripes(int x, int) {
    return x % 3 == 0 ? RGB(255, 0, 0) : x % 3 == 1 ? RGB(0, 0, 255) : RGB(0, 0, 0);
}

class Walk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(Walk, MatchesTheRuleTable) {
    const WalkCase& c = GetParam();
    harness::Session s(ScreenWithDesktop(c.desktop, c.truecolour, c.width, c.height));
    if (!c.keys.empty())
        WriteSettings(s, Section, c.keys);
    s.start(TermiteProgram, "s");
    ASSERT_TRUE(s.running());

    Model m;
    m.width = c.width;
    m.height = c.height;
    for (int y = 0; y < c.height; y++)
        for (int x = 0; x < c.width; x++)
            m.grid.push_back(s.pixel(x, y));   // the desktop as shown, the centre in C3 on true colour
    for (int k = 0; k < 4; k++)
        m.colours[k] = Termite.TermiteColours[k];
    m.x = c.width / 2;
    m.y = c.height / 2;
    m.threshold = ThresholdSettings.Threshold;
    m.scan = ThresholdSettings.ScanColour;

    for (int pass = 0; pass < c.passes; pass++) {
        s.idle(1);
        for (int i = 0; i < 200; i++)
            m.Move();
        ASSERT_EQ(Termite.PositionX, m.x) << "pass " << pass;
        ASSERT_EQ(Termite.PositionY, m.y) << "pass " << pass;
    }
    int differ = 0;
    for (int y = 0; y < c.height; y++)
        for (int x = 0; x < c.width; x++)
            if (s.pixel(x, y) != m.grid[static_cast<size_t>(y) * c.width + x])
                differ++;
    EXPECT_EQ(differ, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, Walk,
    ::testing::Values(WalkCase{"BlackTrueColour", true, 640, 480, Black, {}, 3},
                      WalkCase{"BlackPalette", false, 640, 480, Black, {}, 3},
                      WalkCase{"StripesThresholdRed", true, 640, 480, Stripes, {"Slide1=100", "Radio1=1"}, 3},
                      WalkCase{"StripesThresholdGreen255", true, 640, 480, Stripes, {"Slide1=255", "Radio1=2"}, 3},
                      WalkCase{"StripesThresholdBlue", true, 640, 480, Stripes, {"Slide1=120", "Radio1=3"}, 3},
                      WalkCase{"StripesNoChannel", true, 640, 480, Stripes, {"Slide1=255", "Radio1=5"}, 3},
                      WalkCase{"StripesThresholdOutOfRange", true, 640, 480, Stripes, {"Slide1=300"}, 3},
                      WalkCase{"StaticStripesPaletteRed", false, 640, 480, StaticStripes, {"Slide1=30"}, 3},
                      WalkCase{"WrapsOnASmallScreen", true, 16, 12, Stripes, {"Slide1=100", "Radio1=3"}, 20},
                      WalkCase{"WrapsOnASmallPaletteScreen", false, 16, 12, Black, {}, 20}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

// On a black desktop with Threshold 0 the first move, one pixel left of the
// centre, reads no colour: it paints C0 and turns left, heading down; the
// next two moves do the same, the fourth arrives back on the centre (C3 on
// true colour, black on a palette display: C0 and a left turn either way), the
// fifth on the first pixel again, which it paints C1.
TEST(FirstMoves, AroundTheCentre) {
    for (bool truecolour : {true, false}) {
        harness::Session s(ScreenWithDesktop(Black, truecolour));
        s.start(TermiteProgram, "s");
        s.idle(1);
        const COLORREF* c = truecolour ? TrueColours : PaletteColours;
        EXPECT_NE(s.pixel(319, 241), RGB(0, 0, 0));
        EXPECT_NE(s.pixel(320, 241), RGB(0, 0, 0));
        EXPECT_NE(s.pixel(320, 240), RGB(0, 0, 0));
        EXPECT_NE(s.pixel(319, 239), RGB(0, 0, 0));
        std::set<COLORREF> colours = Colours(s);
        colours.erase(RGB(0, 0, 0));
        EXPECT_TRUE(colours.count(c[0]) && colours.count(c[1])) << truecolour;
        for (COLORREF x : colours)
            EXPECT_TRUE(x == c[0] || x == c[1] || x == c[2] || x == c[3]) << std::hex << x;
    }
}

// The shell's WM_USER (posted when the prompt is moved or cancelled) restarts nothing.
TEST(Restart, PromptCancelKeepsTheWalk) {
    harness::Session s(ScreenWithDesktop(Black, true));
    WriteSettings(s, Section, {"PassOn=1"});
    s.start(TermiteProgram, "s");
    s.idle(2);
    const std::map<COLORREF, int> before = ColourCounts(s);
    s.key(VK_SPACE);
    s.idle(2);
    ASSERT_NE(Shell.PromptDialog, static_cast<HWND>(0));
    s.clickControl(Shell.PromptDialog, IDC_PROMPT_CANCEL);
    s.idle(3);
    EXPECT_EQ(Shell.PromptDialog, static_cast<HWND>(0));
    EXPECT_TRUE(s.running());
    std::map<COLORREF, int> after = ColourCounts(s);
    EXPECT_GE(after.size(), before.size());
    EXPECT_LT(after[RGB(0, 0, 0)], before.at(RGB(0, 0, 0)));   // still walking on its own trail
    EXPECT_EQ(Termite.TermiteColours[0], TrueColours[0]);
}

}  // namespace
