// vyr.scr's nine built-in systems and their choice, and the 256 colours the
// morph tags its generations with, each replaced by the value the display
// really shows for it.
#include <cstring>
#include "savers/evolving/vyr/sellwisp.h"

const IfsPreset IfsPresets[IfsPresetCount] = {
    // fern-like leaf
    {-2.5f, 2.5f, -0.5f, 5.5f, 1, 4,
     {{0.0f, 0.0f, 0.0f, 0.16f, 0.0f, 0.0f},
      {0.85f, 0.04f, -0.04f, 0.85f, 0.0f, 0.85f},
      {0.2f, -0.26f, 0.23f, 0.22f, 0.0f, 0.07f},
      {-0.15f, 0.28f, 0.26f, 0.24f, 0.0f, 0.07f}}},
    // tree with a trunk and two crossing branch sets
    {-0.3f, 0.3f, -0.1f, 0.5f, 1, 4,
     {{0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f},
      {0.42f, -0.42f, 0.42f, 0.42f, 0.0f, 0.2f},
      {0.42f, 0.42f, -0.42f, 0.42f, 0.0f, 0.2f},
      {0.1f, 0.0f, 0.0f, 0.1f, 0.0f, 0.2f}}},
    // filled crown: similarities, f unused
    {0.0f, 0.9f, 0.2f, 1.0f, 2, 4,
     {{0.6f, 0.0f, 0.45f, 0.9f, 0.4f, 0.0f},
      {0.6f, 0.0f, 0.45f, 0.3f, 0.4f, 0.0f},
      {0.4f, -0.3f, 0.6f, 0.3f, 0.6f, 0.0f},
      {0.4f, 0.3f, 0.33f, 0.3f, 0.6f, 0.0f}}},
    // right-angled Sierpinski triangle
    {-25.0f, 125.0f, -25.0f, 125.0f, 1, 3,
     {{0.5f, 0.0f, 0.0f, 0.5f, 1.0f, 1.0f},
      {0.5f, 0.0f, 0.0f, 0.5f, 1.0f, 50.0f},
      {0.5f, 0.0f, 0.0f, 0.5f, 50.0f, 50.0f},
      {}}},
    // curled spiral
    {-7.0f, 7.0f, -2.0f, 12.0f, 1, 2,
     {{0.824074f, 0.281482f, -0.212346f, 0.864198f, -1.88229f, -0.110607f},
      {0.088272f, 0.520988f, -0.463889f, -0.377778f, 0.78536f, 8.095795f},
      {},
      {}}},
    // blocky figure of half-size and turned half-size copies
    {-7.0f, 7.0f, -2.0f, 12.0f, 1, 3,
     {{0.5f, 0.0f, 0.0f, 0.5f, -2.563477f, -0.000003f},
      {0.5f, 0.0f, 0.0f, 0.5f, 2.436544f, -0.000003f},
      {0.0f, -0.5f, 0.5f, 0.0f, 4.873085f, 7.563492f},
      {}}},
    // ring of spirals (Y grows downwards)
    {-30.0f, 670.0f, 520.0f, -20.0f, 1, 3,
     {{0.4444f, 0.8148f, -0.6389f, 0.5891f, 47.7442f, 324.0033f},
      {0.1111f, -0.213f, -0.1111f, -0.162f, 149.1626f, 374.1172f},
      {0.1389f, -0.1516f, -0.0556f, -0.2477f, 45.6286f, 256.8433f},
      {}}},
    // figure that fills most of the window
    {-30.0f, 670.0f, 520.0f, -20.0f, 1, 4,
     {{0.7333f, 0.0f, 0.0f, 0.2667f, 160.2637f, 342.5205f},
      {0.0f, 0.3284f, -0.5954f, 0.0f, 447.5847f, 369.744f},
      {-0.7333f, 0.0056f, 0.0f, -0.7062f, 478.4755f, 341.7615f},
      {0.0046f, -0.3284f, 0.2385f, 0.0f, 191.0364f, 323.7182f}}},
    // tree with a straight trunk
    {-30.0f, 670.0f, 520.0f, -20.0f, 1, 3,
     {{0.0f, 0.0f, 0.0f, 0.6f, 321.0175f, 207.0619f},
      {0.3636f, -0.5815f, 0.4545f, 0.4727f, 471.3148f, -43.7212f},
      {-0.3636f, 0.5815f, 0.4545f, 0.4727f, 170.7201f, -43.7217f},
      {}}},
};

namespace {

const COLORREF TagColours[4] = {RGB(100, 0, 0), RGB(0, 100, 0), RGB(0, 0, 100), RGB(150, 0, 150)};
constexpr int MinimumBrightSum = 410;
constexpr DWORD PaletteBlockBytes = 1032;   // the header and 256 entries

// A logical palette of the 256 morph colours, or 0 when none could be made.
HPALETTE CreateMorphPalette() {
    const SellwispState& s = Sellwisp;
    HGLOBAL block = GlobalAlloc(GHND, PaletteBlockBytes);
    if (block == 0)
        return 0;
    LOGPALETTE* logical = static_cast<LOGPALETTE*>(GlobalLock(block));
    HPALETTE palette = 0;
    if (logical != nullptr) {
        logical->palVersion = 0x300;
        logical->palNumEntries = 256;
        PALETTEENTRY* entries = logical->palPalEntry;
        for (int i = 0; i < 256; i++) {
            entries[i].peRed = GetRValue(s.MorphColours[i]);
            entries[i].peGreen = GetGValue(s.MorphColours[i]);
            entries[i].peBlue = GetBValue(s.MorphColours[i]);
            entries[i].peFlags = 0;
        }
        palette = CreatePalette(logical);
        GlobalUnlock(block);
    }
    GlobalFree(block);
    return palette;
}

}  // namespace

void ChooseIfsPreset() {
    SellwispState& s = Sellwisp;
    int16_t p = RandBelow(IfsPresetCount);
    while (p == s.LastPreset)
        p = RandBelow(IfsPresetCount);
    s.LastPreset = p;

    const IfsPreset& preset = IfsPresets[p];
    s.XMin = preset.XMin;
    s.XMax = preset.XMax;
    s.YMin = preset.YMin;
    s.YMax = preset.YMax;
    s.MapForm = preset.Form;
    s.IfsMapCount = preset.MapCount;
    // Form 2 has no f; its row keeps what an earlier preset left.
    const int used = preset.Form == 2 ? 5 : 6;
    for (int i = 0; i < preset.MapCount; i++)
        for (int k = 0; k < used; k++)
            s.MapCoefficients[k][i] = preset.Maps[i][k];

    s.PixelScaleX = static_cast<float>(Shell.ScreenWidth / (static_cast<double>(s.XMax) - s.XMin));
    s.PixelScaleY = static_cast<float>(Shell.ScreenHeight / (static_cast<double>(s.YMax) - s.YMin));
}

void BuildMorphPalette() {
    SellwispState& s = Sellwisp;
    HWND window = Shell.SaverWindow;
    HDC dc = GetDC(window);

    for (int i = 0; i < 4; i++)
        s.MorphColours[i] = TagColours[i];
    s.MorphColours[255] = RGB(0, 0, 0);
    for (int i = 4; i < 255; i++)
        s.MorphColours[i] = BrightRandomColour(MinimumBrightSum);

    if (s.MorphPalette != 0) {
        DeleteObject(s.MorphPalette);
        s.MorphPalette = 0;
    }
    HPALETTE previous = 0;
    bool selected = false;
    if (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) {
        s.MorphPalette = CreateMorphPalette();
        if (s.MorphPalette != 0) {
            previous = SelectPalette(dc, s.MorphPalette, FALSE);
            RealizePalette(dc);
            selected = true;
        }
    }

    // The morph compares pixels with these values exactly, so each must be
    // what GetPixel returns for it. Under a covering window the pixel reads
    // as no colour; the display's match for the colour then stands in, so
    // that the tags stay apart.
    for (int i = 0; i < 256; i++) {
        const COLORREF drawn = PaletteRelative(s.MorphColours[i]);
        SetPixel(dc, 0, 0, drawn);
        COLORREF shown = GetPixel(dc, 0, 0);
        if (shown == CLR_INVALID)
            shown = GetNearestColor(dc, drawn);
        s.MorphColours[i] = shown;
    }
    SetPixel(dc, 0, 0, RGB(0, 0, 0));

    if (selected)
        SelectPalette(dc, previous, FALSE);
    ReleaseDC(window, dc);
}
