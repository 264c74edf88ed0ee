// moire.scr full screen on a fixed clock: the colour table and offsets, whole
// passes compared with the ring formula (the inward pass too), what WM_USER
// renews, the palette on a palette display, and hand-edited settings.
#include <algorithm>
#include <cstdlib>
#include "savers/plotting/moire/moire.h"
#include "tests/savers/plotting/common/plot_test.h"

using namespace plottest;

namespace {

const char Section[] = "Quorvane Screen Saver.MOIRE";
constexpr int Width = 640, Height = 480;
constexpr int CentreX = Width / 2, CentreY = Height / 2;

// The colour of screen pixel (x, y) after the first (outward) pass, with
// increment d: the pixel belongs to the frame r = the smaller of its distances
// from the centre, at place j = the larger one; A = d (r + 1) and
// B = (A << D) + d (j - r), all modulo 2^32. q = A*A + B*B read as signed, then
// shifted right by P; the band keeps the sign of q; the index is a byte.
// The pass paints frames 0 to 239, so row 0 stays black where it belongs to
// frame 240.
COLORREF Expected(int x, int y, int p, int dShift, int16_t offset, int32_t d = 1) {
    const int dx = std::abs(x - CentreX), dy = std::abs(y - CentreY);
    const uint32_t r = std::min(dx, dy), j = std::max(dx, dy);
    if (r >= CentreY)
        return RGB(0, 0, 0);
    const uint32_t a = static_cast<uint32_t>(d) * (r + 1);
    const uint32_t b = (a << dShift) + static_cast<uint32_t>(d) * (j - r);
    const int32_t q = static_cast<int32_t>(a * a + b * b) >> p;
    return Moire.MoireColourTable[static_cast<uint8_t>(q % 32 + offset)];
}

bool NegativeSum(int x, int y, int dShift) {
    const int dx = std::abs(x - CentreX), dy = std::abs(y - CentreY);
    const uint32_t r = std::min(dx, dy), j = std::max(dx, dy);
    const uint32_t a = r + 1, b = (a << dShift) + (j - r);
    return static_cast<int32_t>(a * a + b * b) < 0;
}

// The clock reads 1000000 s: the seed is 16960.
TEST(MoireColours, OffsetAndTableFromTheClockSeed) {
    harness::Session s(Screen());
    s.start(MoireProgram, "s");
    EXPECT_EQ(Moire.ColourOffset, 16);
    EXPECT_EQ(Moire.P, 10);
    EXPECT_EQ(Moire.D, 0);
    for (int i = 0; i < 31; i++) {
        const int v = 100 + 5 * i;
        EXPECT_EQ(Moire.MoireColourTable[i], RGB(v, 0, 0));
        EXPECT_EQ(Moire.MoireColourTable[32 + i], RGB(0, v, 0));
        EXPECT_EQ(Moire.MoireColourTable[64 + i], RGB(0, 0, v));
        EXPECT_EQ(Moire.MoireColourTable[96 + i], RGB(v, v, 0));
        EXPECT_EQ(Moire.MoireColourTable[128 + i], RGB(0, v, v));
        EXPECT_EQ(Moire.MoireColourTable[160 + i], RGB(v, 0, v));
        EXPECT_EQ(Moire.MoireColourTable[192 + i], RGB(v, v, v));
    }
    EXPECT_EQ(Moire.MoireColourTable[224], RGB(207, 189, 202));
    for (int k = 0; k < 8; k++)
        EXPECT_EQ(Moire.MoireColourTable[32 * k + 31], RGB(0, 0, 0)) << k;
    EXPECT_EQ(Moire.MoirePalette, HPALETTE(0));  // a true-colour display has none
    EXPECT_TRUE(AllBlack(s));
}

// The defaults on 640 x 480: a pass is 240 steps, frames 0 to 239 outward,
// then 240 down to 1 inward with the increment 2 and a new offset.
TEST(MoirePass, FirstPassPaintsTheRingsOfTheFormula) {
    harness::Session s(Screen());
    s.start(MoireProgram, "s");
    s.idle(239);
    EXPECT_EQ(Moire.MoireRow, 238);
    EXPECT_EQ(Moire.ColourOffset, 16);
    s.idle(1);
    EXPECT_EQ(Moire.ColourOffset, 0);  // drawn at the pass end
    EXPECT_EQ(Moire.MoireIncrement, 2);
    EXPECT_EQ(Moire.MoireDirection, 0);
    EXPECT_EQ(Moire.MoireRow, 241);
    EXPECT_EQ(Moire.MoireA, 0);
    EXPECT_EQ(Moire.MoirePassSteps, 0);

    EXPECT_EQ(s.pixel(320, 240), RGB(180, 0, 0));
    EXPECT_EQ(s.pixel(400, 300), RGB(230, 0, 0));
    EXPECT_EQ(s.pixel(0, 1), RGB(0, 160, 0));
    EXPECT_EQ(s.pixel(639, 479), RGB(0, 160, 0));
    int wrong = 0;
    for (int y = 0; y < Height; y++)
        for (int x = 0; x < Width; x++)
            wrong += s.pixel(x, y) != Expected(x, y, 10, 0, 16);
    EXPECT_EQ(wrong, 0);

    // The inward pass starts at frame 240 with A = d = 2.
    s.idle(1);
    EXPECT_EQ(Moire.MoireRow, 240);
    EXPECT_EQ(Moire.MoireA, 2);
}

// P 1 and D 10: A*A + B*B wraps past 2^31 for the outer frames, so bands go
// negative and indices fall below the offset, as bytes.
TEST(MoirePass, WrappedSumsGiveNegativeBands) {
    harness::Session s(Screen());
    WriteSettings(s, Section, {"Slide1=1", "Slide2=10"});
    s.start(MoireProgram, "s");
    ASSERT_EQ(Moire.ColourOffset, 16);
    s.idle(240);
    int wrong = 0, negative = 0;
    for (int y = 0; y < Height; y++)
        for (int x = 0; x < Width; x++) {
            wrong += s.pixel(x, y) != Expected(x, y, 1, 10, 16);
            negative += NegativeSum(x, y, 10);
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(negative, 1000);  // the wrap really is on the screen
}

// WM_USER (the password prompt posts it) clears the screen and renews the
// colours; the pass goes on where it was, painting only its remaining frames.
TEST(MoirePass, WmUserClearsAndRenewsColoursOnly) {
    harness::Session s(Screen());
    s.start(MoireProgram, "s");
    s.idle(100);
    const MoireState before = Moire;
    PostMessage(Shell.SaverWindow, WM_USER, 0, 0);
    s.idle(1);
    EXPECT_TRUE(AllBlack(s));
    EXPECT_EQ(Moire.MoireRow, before.MoireRow);
    EXPECT_EQ(Moire.MoirePassSteps, before.MoirePassSteps);
    EXPECT_EQ(Moire.MoireA, before.MoireA);
    EXPECT_EQ(Moire.MoireIncrement, before.MoireIncrement);
    EXPECT_EQ(Moire.MoireDirection, before.MoireDirection);
    EXPECT_EQ(Moire.ColourOffset, before.ColourOffset);
    for (int n = 0; n < 224; n++)
        EXPECT_EQ(Moire.MoireColourTable[n], before.MoireColourTable[n]) << n;
    int renewed = 0;
    for (int n = 224; n < 255; n++)
        renewed += Moire.MoireColourTable[n] != before.MoireColourTable[n];
    EXPECT_GT(renewed, 25);
    EXPECT_EQ(Moire.MoireColourTable[255], RGB(0, 0, 0));

    s.idle(140);  // the rest of the first pass: frames 100 to 239
    EXPECT_EQ(Moire.MoireDirection, 0);
    int wrong = 0, inside = 0, blackInside = 0;
    for (int y = 0; y < Height; y++)
        for (int x = 0; x < Width; x++) {
            const int r = std::min(std::abs(x - CentreX), std::abs(y - CentreY));
            const COLORREF shown = s.pixel(x, y);
            if (r < 100) {
                inside += 1;
                blackInside += shown == RGB(0, 0, 0);
            }
            else
                wrong += shown != Expected(x, y, 10, 0, 16);
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(blackInside, inside);  // the frames done before stay black
}

// On a palette display the 256 table colours become a logical palette, and
// the screen shows them exactly.
TEST(MoireColours, PaletteDisplayShowsTheTableColours) {
    harness::Session s(Screen(false));
    s.start(MoireProgram, "s");
    ASSERT_NE(Moire.MoirePalette, HPALETTE(0));
    PALETTEENTRY entries[256] = {};
    ASSERT_EQ(GetPaletteEntries(Moire.MoirePalette, 0, 256, entries), 256u);
    for (int n = 0; n < 256; n++)
        EXPECT_EQ(RGB(entries[n].peRed, entries[n].peGreen, entries[n].peBlue), Moire.MoireColourTable[n]) << n;
    s.idle(240);
    EXPECT_EQ(s.pixel(400, 300), RGB(230, 0, 0));
    EXPECT_EQ(s.pixel(0, 1), RGB(0, 160, 0));
    int wrong = 0;
    for (int y = 0; y < Height; y += 7)
        for (int x = 0; x < Width; x += 3)
            wrong += s.pixel(x, y) != Expected(x, y, 10, 0, 16);
    EXPECT_EQ(wrong, 0);

    // WM_USER makes a new palette for the renewed colours.
    PostMessage(Shell.SaverWindow, WM_USER, 0, 0);
    s.idle(1);
    ASSERT_NE(Moire.MoirePalette, HPALETTE(0));
    ASSERT_EQ(GetPaletteEntries(Moire.MoirePalette, 224, 1, entries), 1u);
    EXPECT_EQ(RGB(entries[0].peRed, entries[0].peGreen, entries[0].peBlue), Moire.MoireColourTable[224]);
}

struct Shifts {
    const char* key;
    int p, d;
};

// Hand-edited values outside the sliders' ranges would be shift counts
// outside 0..31; they are brought into the ranges. Run in the sanitizer
// build, a wrong shift count stops the test.
void PrintTo(const Shifts& shifts, std::ostream* out) {
    *out << shifts.key;
}

class MoireHandEdited : public ::testing::TestWithParam<Shifts> {};

TEST_P(MoireHandEdited, ShiftsStayInTheSliderRanges) {
    harness::Session s(Screen());
    WriteSettings(s, Section, {GetParam().key});
    s.start(MoireProgram, "s");
    EXPECT_EQ(Moire.P, GetParam().p);
    EXPECT_EQ(Moire.D, GetParam().d);
    s.idle(240);
    EXPECT_EQ(Moire.MoireIncrement, 2);
    int wrong = 0;
    for (int y = 0; y < Height; y += 5)
        for (int x = 0; x < Width; x += 3)
            wrong += s.pixel(x, y) != Expected(x, y, GetParam().p, GetParam().d, 16);
    EXPECT_EQ(wrong, 0);
    s.idle(240);  // and the inward pass
    EXPECT_EQ(Moire.MoireIncrement, 3);
}

INSTANTIATE_TEST_SUITE_P(Keys, MoireHandEdited,
                         ::testing::Values(Shifts{"Slide1=1", 1, 0}, Shifts{"Slide2=10", 10, 10},
                                           Shifts{"Slide1=0", 1, 0}, Shifts{"Slide1=-1", 1, 0},
                                           Shifts{"Slide1=40", 10, 0}, Shifts{"Slide2=-1", 10, 0},
                                           Shifts{"Slide2=32", 10, 10}, Shifts{"Slide2=-32768", 10, 0},
                                           Shifts{"Slide1=junk", 1, 0}));

TEST(MoirePass, EndsOnAKey) {
    harness::Session s(Screen());
    s.start(MoireProgram, "s");
    s.idle(3);
    s.key(VK_SPACE);
    ASSERT_TRUE(s.runUntilExit());
    EXPECT_EQ(s.exitCode(), 0);
}

// moire.scr's second pass runs inward with d = 2 and the offset drawn at the
// end of the first (0 for the clock seed 16960). Its k-th step paints frame
// r = 241 - k with A = 2k and B = A + 2 (320 - j) from j = 320 down; frame 0
// keeps the colours of the first pass (A = r + 1, B = j + 1, offset 16).
TEST(MoireInwardPass, PaintsFrames240DownTo1) {
    constexpr int CentreX = 320, CentreY = 240;
    harness::Session s(Screen());
    s.start(MoireProgram, "s");
    s.idle(240);
    ASSERT_EQ(Moire.MoireDirection, 0);
    ASSERT_EQ(Moire.ColourOffset, 0);
    s.idle(240);
    EXPECT_EQ(Moire.MoireDirection, 1);
    EXPECT_EQ(Moire.MoireRow, -1);
    EXPECT_EQ(Moire.MoireIncrement, 3);

    auto colour = [](uint32_t a, uint32_t b, int offset) {
        const int32_t q = static_cast<int32_t>(a * a + b * b) >> 10;
        return Moire.MoireColourTable[static_cast<uint8_t>(q % 32 + offset)];
    };
    int wrong = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            const int dx = std::abs(x - CentreX), dy = std::abs(y - CentreY);
            const uint32_t r = std::min(dx, dy), j = std::max(dx, dy);
            const COLORREF expected = r == 0 ? colour(r + 1, j + 1, 16)
                                             : colour(2 * (CentreY + 1 - r), 2 * (CentreY + 1 - r + CentreX - j), 0);
            wrong += s.pixel(x, y) != expected;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(s.pixel(0, 0), colour(2, 2, 0));  // frame 240, the first of the pass, on row 0
}

// After the pass with d = 32000 the increment starts again at 1.
TEST(MoireInwardPass, IncrementReturnsToOneAfter32000) {
    harness::Session s(Screen());
    s.start(MoireProgram, "s");
    Moire.MoireIncrement = 31999;
    s.idle(240);
    EXPECT_EQ(Moire.MoireIncrement, 32000);
    s.idle(239);
    EXPECT_EQ(Moire.MoireA, 239 * 32000);
    s.idle(1);
    EXPECT_EQ(Moire.MoireIncrement, 1);
    EXPECT_EQ(Moire.MoireA, 0);
    s.idle(1);
    EXPECT_EQ(Moire.MoireA, 1);
}

}  // namespace
