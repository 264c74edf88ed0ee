// SETCOLOURS: the 256 colours of every palette mode, and how they are made
// shown: a realised logical palette on a palette display, the display's own
// colours on a true-colour one.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include "tests/engine/records.h"

using namespace enginetest;

namespace {

// A clock second whose first two draws give e = RandBelow(4) + 1 and d = RandBelow(2).
int32_t SecondsFor(int e, int d) {
    // Draws keeps only the low 16 bits of the second, so these 65536 values cover every possible
    // seed.
    for (int32_t s = 0; s < 65536; s++) {
        Draws draws(s);
        // The order matters: e comes from the first draw after the reseed and d from the second.
        // Swapping the two calls would pair the wrong numbers.
        int de = draws.below(4) + 1;
        int dd = draws.below(2);
        if (de == e && dd == d)
            return s;
    }
    return -1;
}

// Fills a zeroed record at a fixed second. The clock must be set before SETCOLOURS, whose draws
// follow from it. Each call also checks that the mode is left as given and that entry 0 is black.
PaletteRecord Colours(int16_t mode, int32_t seconds) {
    PaletteRecord palette{};
    palette.palette_mode = mode;
    SetClockSeconds(seconds);
    SETCOLOURS(0, &palette);
    EXPECT_EQ(palette.palette_mode, mode);
    uint32_t first = palette.colours[0];
    EXPECT_EQ(first, RGB(0, 0, 0));
    return palette;
}

// One expected colour: the palette index, then its red, green and blue.
struct Entry {
    int i;
    int r, g, b;
};

void ExpectEntries(const PaletteRecord& palette, std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) {
        uint32_t colour = palette.colours[e.i];  // a copy: the field is not aligned
        EXPECT_EQ(colour, RGB(e.r, e.g, e.b)) << "entry " << e.i;
    }
}

}  // namespace

// The samples sit at the ends of the ramps, where an off-by-one shows. They fit 15 * i up to entry
// 17 (15 * 17 = 255), a fall of 5 per entry from 165 at 18 to 0 at 51, again from 251 at 52 to 166
// at 69, the index itself from 70 to 155, and 2 * (i - 156) from there on (2 * 99 = 198).
TEST(Palette, Grey) {
    PaletteRecord p = Colours(PaletteGrey, 100);
    ExpectEntries(p, {{1, 15, 15, 15},     {17, 255, 255, 255}, {18, 165, 165, 165}, {51, 0, 0, 0},
                      {52, 251, 251, 251}, {69, 166, 166, 166}, {70, 70, 70, 70},    {155, 155, 155, 155},
                      {156, 0, 0, 0},      {255, 198, 198, 198}});
}

TEST(Palette, StaticFollowsD) {
    PaletteRecord d0 = Colours(PaletteStatic, SecondsFor(1, 0));
    // Entry 255 tells the two values of d apart: its green is 0 here and 198 with d = 1. Entry 156
    // cannot, because its ramp starts at 0 either way.
    ExpectEntries(d0, {{17, 255, 255, 255}, {18, 15, 165, 15}, {70, 15, 15, 70}, {156, 0, 0, 15}, {255, 198, 0, 15}});
    PaletteRecord d1 = Colours(PaletteStatic, SecondsFor(2, 1));
    ExpectEntries(d1, {{156, 0, 0, 15}, {255, 198, 198, 15}, {52, 15, 251, 15}});
}

// The intensities are those of the grey palette, kept in one channel with the other two at 0;
// entry 200, for example, gives 2 * (200 - 156) = 88.
TEST(Palette, SingleChannels) {
    ExpectEntries(Colours(PaletteRed, 7), {{17, 255, 0, 0}, {52, 251, 0, 0}, {100, 100, 0, 0}, {200, 88, 0, 0}});
    ExpectEntries(Colours(PaletteGreen, 7), {{17, 0, 255, 0}, {52, 0, 251, 0}, {100, 0, 100, 0}, {200, 0, 88, 0}});
    ExpectEntries(Colours(PaletteBlue, 7), {{17, 0, 0, 255}, {52, 0, 0, 251}, {100, 0, 0, 100}, {200, 0, 0, 88}});
}

TEST(Palette, BandedPatternsRotateWithE) {
    // All five modes must give the same colours for the same e and d. Band b takes pattern (e + b
    // - 2) % 4 + 1: with e = 2, band IV gets (2 + 4 - 2) % 4 + 1 = 1.
    for (int16_t mode : {int16_t(6), int16_t(12), int16_t(18), int16_t(24), int16_t(30)}) {
        SCOPED_TRACE(mode);
        // e = 1, d = 1: bands I..IV take patterns 1, 2, 3, 4.
        ExpectEntries(Colours(mode, SecondsFor(1, 1)),
                      {{1, 15, 15, 15}, {18, 15, 165, 165}, {70, 70, 15, 70}, {255, 198, 198, 198}});
        // e = 3, d = 1 (f = 0): band II takes pattern 4.
        ExpectEntries(Colours(mode, SecondsFor(3, 1)), {{18, 0, 165, 255}, {52, 0, 251, 255}});
        // e = 2, d = 0: band I..IV take patterns 2, 3, 4, 1.
        ExpectEntries(Colours(mode, SecondsFor(2, 0)),
                      {{70, 0, 0, 0}, {71, 3, 3, 3}, {155, 255, 255, 255}, {1, 15, 15, 0}, {156, 0, 0, 15}});
        // e = 4, d = 0 (f = 1): band I takes pattern 4, band IV pattern 3.
        ExpectEntries(Colours(mode, SecondsFor(4, 0)), {{17, 255, 255, 255}, {200, 0, 15, 88}});
    }
}

TEST(Palette, RandomIsBandedFiveTimesInSixElseAllRandom) {
    int allRandom = 0, banded = 0;
    for (int32_t s = 0; s < 300; s++) {
        PaletteRecord random = Colours(PaletteRandom, s);
        Draws d(s);
        // These two results are dropped, but the draws must be made: e and d are taken before the
        // mode, and skipping them would shift every later prediction.
        d.below(4);
        d.below(2);
        // Gives 0, 6, 12, 18, 24 or 30; 0 stands for the all-random case.
        int m = 6 * d.below(6);
        if (m == 0) {
            allRandom++;
            // Red, green and blue must be drawn in this order. The sum runs from 40 to 572 before
            // wrapping, so a draw of 300 gives 340 % 256 = 84.
            int r = (d.below(533) + 40) % 256;
            int g = (d.below(533) + 40) % 256;
            int b = (d.below(533) + 40) % 256;
            uint32_t colour = random.colours[1];
            EXPECT_EQ(colour, RGB(r, g, b));
        } else {
            banded++;
            // The same second gives the same e and d, so asking for the drawn mode directly must
            // reproduce all the colours.
            PaletteRecord same = Colours(static_cast<int16_t>(m), s);
            EXPECT_EQ(std::memcmp(random.colours, same.colours, sizeof same.colours), 0);
        }
    }
    // Even odds over 300 seconds would give about 50 and 250; the bounds leave room for chance.
    EXPECT_GT(allRandom, 20);
    EXPECT_GT(banded, 200);
}

TEST(Palette, AllRandomChannelsWrap) {
    long count[256] = {};
    for (int32_t s = 0; s < 400; s++) {
        // The largest second is 399 * 97 = 38703, below 65536, so the 400 seeds are all different.
        PaletteRecord p = Colours(AllRandom, s * 97);
        // Entry 0 is left out because it is black in every palette and would inflate the count of
        // 0.
        for (int i = 1; i < 256; i++) {
            count[GetRValue(p.colours[i])]++;
            count[GetGValue(p.colours[i])]++;
            count[GetBValue(p.colours[i])]++;
        }
    }
    // 40 .. 60 come out 3 times in 533, every other value twice.
    double wrapped = 0, plain = 0;
    for (int v = 0; v < 256; v++) {
        EXPECT_GT(count[v], 0) << v;
        (v >= 40 && v <= 60 ? wrapped : plain) += count[v];
    }
    // Averages per value, since 21 values lie in 40 .. 60 and 235 outside; 3 against 2 chances
    // gives 1.5.
    double ratio = (wrapped / 21) / (plain / 235);
    EXPECT_NEAR(ratio, 1.5, 0.1);
}

TEST(Palette, UnknownModeOnlyBlackensEntryZero) {
    for (int16_t mode : {int16_t(7), int16_t(13), int16_t(98), int16_t(-1), int16_t(32767)}) {
        PaletteRecord p{};
        p.palette_mode = mode;
        // Entry 0 starts as (0, 255, 7), so its blackening is visible, and the other entries all
        // differ, so any overwrite shows.
        for (int i = 0; i < 256; i++)
            p.colours[i] = RGB(i, 255 - i, 7);
        SetClockSeconds(11);
        SETCOLOURS(0, &p);
        for (int i = 0; i < 256; i++) {
            uint32_t colour = p.colours[i];
            ASSERT_EQ(colour, i == 0 ? RGB(0, 0, 0) : RGB(i, 255 - i, 7)) << mode << " " << i;
        }
        EXPECT_EQ(p.palette_mode, mode);
    }
}

TEST(Palette, SameSecondRepeatsTheColours) {
    PaletteRecord a = Colours(AllRandom, 5000);
    PaletteRecord b = Colours(AllRandom, 5000);
    EXPECT_EQ(std::memcmp(a.colours, b.colours, sizeof a.colours), 0);
    PaletteRecord c = Colours(AllRandom, 5001);
    EXPECT_NE(std::memcmp(a.colours, c.colours, sizeof a.colours), 0);
}

TEST(PaletteDisplay, PaletteDisplayGetsARealisedLogicalPalette) {
    // The last argument selects a palette display; with false, no logical palette is expected.
    tavik::display_init(640, 480, true);
    PaletteRecord p = Colours(PaletteRed, 3);
    ASSERT_NE(p.hpalette, 0);
    PALETTEENTRY entries[256];
    ASSERT_EQ(GetPaletteEntries(p.hpalette, 0, 256, entries), 256);
    for (int i = 0; i < 256; i++)
        EXPECT_EQ(RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue), uint32_t(p.colours[i])) << i;
    // Realised: the display's system palette now holds the reds.
    const auto& system = tavik::display().system;
    // The reds of entries 17, 18, 100 and 255. They are looked for anywhere in the system palette,
    // so their positions there do not matter.
    for (int shade : {255, 165, 100, 198}) {
        bool present = std::any_of(system.begin(), system.end(), [&](const PALETTEENTRY& e) {
            return e.peRed == shade && e.peGreen == 0 && e.peBlue == 0;
        });
        EXPECT_TRUE(present) << shade;
    }
    // The next picture's palette replaces this one, which is deleted.
    HPALETTE first = p.hpalette;
    // The old handle is kept in `first` because this call replaces the one in the record.
    // GetPaletteEntries returns 0 for a handle that no longer exists.
    SetClockSeconds(4);
    SETCOLOURS(0, &p);
    EXPECT_NE(p.hpalette, 0);
    EXPECT_EQ(GetPaletteEntries(first, 0, 1, entries), 0);
}

TEST(PaletteDisplay, FailedPaletteLeavesNoHandle) {
    tavik::display_init(640, 480, true);
    // Set before Colours so that the failure falls on the palette made inside SETCOLOURS; the
    // colours must still be filled in.
    tavik::fault_set(tavik::Fault::CreatePalette, 1);
    PaletteRecord p = Colours(PaletteGrey, 3);
    EXPECT_EQ(p.hpalette, 0);
    ExpectEntries(p, {{17, 255, 255, 255}});
}

TEST(PaletteDisplay, TrueColourDisplayShowsThePlainColours) {
    tavik::display_init(640, 480, false);
    PaletteRecord p = Colours(PaletteGrey, 3);
    EXPECT_EQ(p.hpalette, 0);
    ExpectEntries(p, {{17, 255, 255, 255}, {18, 165, 165, 165}, {255, 198, 198, 198}});
    EXPECT_EQ(tavik::display_rgb(0, 0), 0u);  // pixel (0, 0) is left black
    // Runs again on a copy that is already filled, at the same second, to show that earlier
    // contents do not affect the result.
    PaletteRecord again = p;
    SetClockSeconds(3);
    SETCOLOURS(0, &again);
    EXPECT_EQ(again.hpalette, 0);
    EXPECT_EQ(std::memcmp(again.colours, p.colours, sizeof p.colours), 0);
}
