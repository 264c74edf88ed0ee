// Colour matching in both display modes: static colours, logical palettes,
// palette-relative and palette-index colours, GetNearestColor.
#include <vector>
#include "tests/platform/gdi/gdi_test.h"

namespace {

std::vector<BYTE> palette_block(int n) {
    std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * size_t(n));
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = WORD(n);
    return block;
}

// n entries of a ramp no static colour equals: (i, 255 - i, 17).
HPALETTE ramp_palette(int n, int offset = 0) {
    auto block = palette_block(n);
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    for (int i = 0; i < n; ++i) lp->palPalEntry[i] = PALETTEENTRY{BYTE(i + offset), BYTE(255 - i), 17, 0};
    return CreatePalette(lp);
}

}  // namespace

TEST_F(GdiTest, StaticColoursSitAtBothEndsAsComplements) {
    PALETTEENTRY sys[256];
    HDC dc = GetDC(0);
    ASSERT_EQ(GetSystemPaletteEntries(dc, 0, 256, sys), 256u);
    auto rgb = [&](int i) { return RGB(sys[i].peRed, sys[i].peGreen, sys[i].peBlue); };
    EXPECT_EQ(rgb(0), RGB(0, 0, 0));
    EXPECT_EQ(rgb(255), RGB(255, 255, 255));
    EXPECT_EQ(rgb(7), RGB(192, 192, 192));
    EXPECT_EQ(rgb(248), RGB(128, 128, 128));
    // Index i and 255 - i: each primary against its dark complement.
    EXPECT_EQ(rgb(249), RGB(255, 0, 0));
    EXPECT_EQ(rgb(6), RGB(0, 128, 128));
    EXPECT_EQ(rgb(252), RGB(0, 0, 255));
    EXPECT_EQ(rgb(3), RGB(128, 128, 0));
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), 20);
    EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), 256);
    EXPECT_EQ(GetDeviceCaps(dc, NUMRESERVED), 20);
    EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 8);
    ReleaseDC(0, dc);
}

TEST_F(GdiTest, TrueColourCaps) {
    use(false);
    HDC dc = GetDC(0);
    EXPECT_FALSE(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE);
    EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_STRETCHBLT);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 24);
    EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), 0);
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), -1);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 64);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 48);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    ReleaseDC(0, dc);
}

TEST_F(GdiTest, PlainColoursOnAPaletteDisplayTakeTheNearestStaticColour) {
    HDC dc = GetDC(0);
    struct Case { COLORREF in, shows; } cases[] = {
        {RGB(250, 10, 10), RGB(255, 0, 0)},
        {RGB(100, 100, 100), RGB(128, 128, 128)},
        {RGB(0, 0, 0), RGB(0, 0, 0)},
        {RGB(10, 200, 240), RGB(0, 255, 255)},
        {RGB(120, 0, 110), RGB(128, 0, 128)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetPixel(dc, 3, 4, c.in), c.shows);
        EXPECT_EQ(GetPixel(dc, 3, 4), c.shows);
        EXPECT_EQ(GetNearestColor(dc, c.in), c.shows);
    }
    ReleaseDC(0, dc);
}

TEST_P(GdiModeTest, GetNearestColorIsWhatSetPixelShows) {
    HDC dc = GetDC(0);
    HPALETTE pal = ramp_palette(64);
    SelectPalette(dc, pal, FALSE);
    RealizePalette(dc);
    COLORREF colours[] = {RGB(1, 2, 3), RGB(200, 100, 50), PALETTERGB(30, 220, 17), PALETTERGB(5, 5, 200),
                          PALETTEINDEX(10), PALETTEINDEX(63), RGB(255, 255, 255)};
    for (COLORREF c : colours) {
        COLORREF near = GetNearestColor(dc, c);
        SetPixel(dc, 0, 0, c);
        EXPECT_EQ(GetPixel(dc, 0, 0), near) << std::hex << c;
    }
    ReleaseDC(0, dc);
}

TEST_P(GdiModeTest, PaletteIndexTakesTheSelectedPalettesEntry) {
    HDC dc = GetDC(0);
    HPALETTE pal = ramp_palette(32);
    SelectPalette(dc, pal, FALSE);
    RealizePalette(dc);
    SetPixel(dc, 1, 1, PALETTEINDEX(5));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(5, 250, 17));
    ReleaseDC(0, dc);
}

TEST_P(GdiModeTest, PaletteRelativeColoursAreExactThroughARealisedPalette) {
    HDC dc = GetDC(0);
    HPALETTE pal = ramp_palette(200);
    ASSERT_NE(pal, 0);
    SelectPalette(dc, pal, FALSE);
    RealizePalette(dc);
    for (int i : {0, 1, 99, 199}) {
        COLORREF want = RGB(i, 255 - i, 17);
        SetPixel(dc, i % 60, 2, 0x02000000u | want);
        EXPECT_EQ(GetPixel(dc, i % 60, 2), want);
    }
    // A colour between entries takes the nearest entry.
    SetPixel(dc, 0, 3, PALETTERGB(50, 200, 20));
    EXPECT_EQ(GetPixel(dc, 0, 3), palette() ? RGB(52, 203, 17) : RGB(50, 200, 20));
    ReleaseDC(0, dc);
}

// Matches are kept per palette: a changed entry, or another palette in the
// DC, gives another answer for the same colour.
TEST_P(GdiModeTest, PaletteRelativeColoursFollowTheEntriesAndThePaletteSelected) {
    HDC dc = GetDC(0);
    HPALETTE pal = ramp_palette(200), shifted = ramp_palette(200, 10);
    const COLORREF between = PALETTERGB(50, 200, 20);
    auto painted = [&](HPALETTE p) {
        SelectPalette(dc, p, FALSE);
        RealizePalette(dc);
        SetPixel(dc, 0, 0, between);
        return GetPixel(dc, 0, 0);
    };
    const COLORREF exact = RGB(50, 200, 20);
    EXPECT_EQ(painted(pal), palette() ? RGB(52, 203, 17) : exact);
    EXPECT_EQ(GetNearestPaletteIndex(pal, between), 52u);

    // Entries 52 and 53 turn black: the tie between 51 and 54 goes to 51.
    const PALETTEENTRY black[2] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
    ASSERT_EQ(SetPaletteEntries(pal, 52, 2, black), 2u);
    EXPECT_EQ(GetNearestPaletteIndex(pal, between), 51u);
    EXPECT_EQ(painted(pal), palette() ? RGB(51, 204, 17) : exact);

    EXPECT_EQ(painted(shifted), palette() ? RGB(57, 208, 17) : exact);
    EXPECT_EQ(painted(pal), palette() ? RGB(51, 204, 17) : exact);
    SelectPalette(dc, (HPALETTE)GetStockObject(DEFAULT_PALETTE), FALSE);
    ReleaseDC(0, dc);
}

TEST_F(GdiTest, UnrealisedPaletteShowsThroughStaticColours) {
    HDC dc = GetDC(0);
    HPALETTE pal = ramp_palette(8);
    SelectPalette(dc, pal, FALSE);
    SetPixel(dc, 0, 0, PALETTEINDEX(0));   // (0, 255, 17): nearest static green
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 255, 0));
    ReleaseDC(0, dc);
}

TEST_F(GdiTest, ForegroundPaletteTakesAllFreeEntriesAndTheRestMatchNearest) {
    HDC dc = GetDC(0);
    HPALETTE pal = ramp_palette(256);
    SelectPalette(dc, pal, FALSE);
    EXPECT_EQ(RealizePalette(dc), 236u);
    // All 256 are distinct and none static, so 20 share the nearest entry.
    for (int i = 0; i < 256; ++i) {
        SetPixel(dc, 0, 0, PALETTEINDEX(i));
        COLORREF c = GetPixel(dc, 0, 0);
        int d = std::abs(int(GetRValue(c)) - i) + std::abs(int(GetGValue(c)) - (255 - i)) + std::abs(int(GetBValue(c)) - 17);
        EXPECT_LE(d, 40) << i;
    }
    // Realising it again changes nothing.
    EXPECT_EQ(RealizePalette(dc), 0u);
    ReleaseDC(0, dc);
}

TEST_F(GdiTest, ScreenPixelsChangeWithTheSystemEntriesTheyUse) {
    HDC dc = GetDC(0);
    HPALETTE a = ramp_palette(100);
    SelectPalette(dc, a, FALSE);
    RealizePalette(dc);
    SetPixel(dc, 5, 5, PALETTEINDEX(0));
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 255, 17));
    // Another palette in the foreground takes the same free entries.
    HPALETTE b = ramp_palette(100, 100);
    SelectPalette(dc, b, FALSE);
    RealizePalette(dc);
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(100, 255, 17));
    ReleaseDC(0, dc);
    EXPECT_TRUE(DeleteObject(a));
    EXPECT_TRUE(DeleteObject(b));
}

TEST_F(GdiTest, EveryChangeOfTheSystemPaletteBumpsTheFrame) {
    // Through a window DC and through a memory DC alike: the screen's pixels
    // change colour with the entries, so the display must be presented again.
    HDC screen = GetDC(0);
    HDC mem = CreateCompatibleDC(screen);
    HPALETTE a = ramp_palette(50), b = ramp_palette(50, 100);
    struct Step {
        HDC dc;
        HPALETTE pal;
    };
    for (const Step& step : {Step{screen, a}, Step{mem, b}, Step{screen, a}}) {
        SelectPalette(step.dc, step.pal, FALSE);
        uint64_t before = tavik::display().frame;
        EXPECT_GT(RealizePalette(step.dc), 0u);
        EXPECT_GT(tavik::display().frame, before);
    }
    uint64_t before = tavik::display().frame;
    tavik::gdi_reset();   // back to the static colours alone
    EXPECT_GT(tavik::display().frame, before);
    DeleteDC(mem);
    ReleaseDC(0, screen);
}

TEST_F(GdiTest, InvertingPaletteIndicesGivesTheComplement) {
    HDC dc = GetDC(0);
    RECT r{0, 0, 4, 4};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &r, red);
    SetPixel(dc, 1, 1, RGB(255, 255, 255));
    SetPixel(dc, 2, 2, RGB(0, 0, 255));
    PatBlt(dc, 0, 0, 4, 4, DSTINVERT);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 128, 128));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 2, 2), RGB(128, 128, 0));
    ReleaseDC(0, dc);
    DeleteObject(red);
}

TEST_F(GdiTest, CreatePaletteFailsWhenTheFaultIsSet) {
    tavik::fault_set(tavik::Fault::CreatePalette, 1);
    EXPECT_EQ(ramp_palette(4), 0);
    EXPECT_NE(ramp_palette(4), 0);
}

TEST_F(GdiTest, NearestPaletteIndex) {
    HPALETTE pal = ramp_palette(16);
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(7, 248, 17)), 7u);
    PALETTEENTRY e[2];
    EXPECT_EQ(GetPaletteEntries(pal, 14, 5, e), 2u);
    EXPECT_EQ(e[1].peRed, 15);
}

INSTANTIATE_TEST_SUITE_P(Modes, GdiModeTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Palette" : "TrueColour"; });

// A DC remembers the colour it resolved last: whatever changes what that
// colour becomes or shows reaches the next call with the same colour.
TEST_F(GdiTest, TheColourADcResolvedLastFollowsItsPaletteAndTheSystemEntries) {
    HDC dc = GetDC(0), other = GetDC(0);
    HPALETTE a = ramp_palette(100), b = ramp_palette(100, 100);
    const COLORREF first = PALETTEINDEX(0);
    SelectPalette(dc, a, FALSE);
    RealizePalette(dc);
    SelectPalette(other, b, FALSE);
    SetPixel(dc, 0, 1, first);
    EXPECT_EQ(SetPixel(dc, 1, 1, first), RGB(0, 255, 17));   // the colour now remembered

    // Another DC realises its palette into the same free system entries: a's
    // entry now shows b's colour, on the screen and for the next pixel.
    RealizePalette(other);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(100, 255, 17));
    EXPECT_EQ(SetPixel(dc, 2, 1, first), RGB(100, 255, 17));

    // The entry itself changes: unrealised, it shows through the statics.
    const PALETTEENTRY grey{128, 128, 128, 0};
    ASSERT_EQ(SetPaletteEntries(a, 0, 1, &grey), 1u);
    EXPECT_EQ(SetPixel(dc, 3, 1, first), RGB(128, 128, 128));

    // Another palette selected: its entry, through pixels and fills alike.
    SelectPalette(dc, b, FALSE);
    EXPECT_EQ(SetPixel(dc, 4, 1, first), RGB(100, 255, 17));
    HBRUSH brush = CreateSolidBrush(first);
    SelectPalette(dc, a, FALSE);
    const RECT r{5, 1, 7, 3};
    EXPECT_EQ(FillRect(dc, &r, brush), 1);
    EXPECT_EQ(GetPixel(dc, 6, 2), RGB(128, 128, 128));

    SelectPalette(dc, (HPALETTE)GetStockObject(DEFAULT_PALETTE), FALSE);
    SelectPalette(other, (HPALETTE)GetStockObject(DEFAULT_PALETTE), FALSE);
    ReleaseDC(0, dc);
    ReleaseDC(0, other);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(a));
    EXPECT_TRUE(DeleteObject(b));
}
