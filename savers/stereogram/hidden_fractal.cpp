// vorn.scr's hidden fractal: an escape-time picture of z -> z^2 + c for one of
// sixteen constants, drawn by the progressive renderer; its brightness becomes
// the depth of the stereogram.
#include "savers/stereogram/depthweave.h"

namespace {

struct HiddenFractalPreset {
    double real, imaginary;
    bool hasView;          // its own view when seen inverted
    float view[4];         // left, top, right, bottom
};

const HiddenFractalPreset HiddenFractalPresets[16] = {
    {0.27334, -0.00742, true, {-7.0f, 5.25f, 7.0f, -5.25f}},
    {0.31, 0.04, true, {-5.0f, -4.0f, 5.0f, 4.0f}},
    {-0.481762, 0.531657, true, {-4.0f, -3.0f, 4.0f, 3.0f}},
    {-0.11031, -0.67037, true, {-3.5f, -2.5f, 3.5f, 2.5f}},
    {-0.194, -0.6557, false, {}},
    {0.0, -1.0, false, {}},
    {-1.25, 0.0, false, {}},
    {-0.74543, 0.11301, false, {}},
    {-0.39054, -0.58679, false, {}},
    {-0.11031, -0.67037, true, {-3.5f, -2.5f, 3.5f, 2.5f}},
    {-0.12, 0.74, true, {-3.5f, -2.7f, 3.5f, 2.7f}},
    {0.43, 0.33, false, {}},
    {-1.3, -0.2, false, {}},
    {0.308104, 0.460004, false, {}},
    {0.238498, 0.519198, true, {-9.0f, 8.0f, 9.0f, -8.0f}},
    {0.138341, 0.649857, true, {-15.0f, 10.0f, 15.0f, -10.0f}},
};

const float NormalDefaultView[4] = {-2.0f, 1.5f, 2.0f, -1.5f};
const float InvertedDefaultView[4] = {-6.0f, -5.0f, 6.0f, 5.0f};

const int NeverEscapes = 400;

COLORREF ChannelColour(int m, int d, int v) {
    switch (m) {
    case 1:
        return RGB(v, d * v, 15);
    case 2:
        return RGB(15, v, d * v);
    default:
        return RGB(d * v, 15, v);
    }
}

int NextChannelRule(int m) {
    return m == 3 ? 1 : m + 1;
}

COLORREF PaletteRelative(COLORREF colour) {
    return 0x02000000u | (colour & 0x00FFFFFFu);
}

// Replaces each entry by the colour the display really shows for it, so that a
// screen pixel can be compared with the table. A pixel the display cannot
// show to us (a window covers it) keeps the computed colour.
void LearnShownColours(HDC dc, bool paletteRelative) {
    for (COLORREF& entry : Depthweave.ColourTable) {
        SetPixel(dc, 0, 0, paletteRelative ? PaletteRelative(entry) : entry);
        COLORREF shown = GetPixel(dc, 0, 0);
        if (shown != CLR_INVALID)
            entry = shown;
    }
}

bool HiddenFractalColour(double x, double y, COLORREF* colour) {
    IterateFractal(x, y);
    const int n = Depthweave.IterationCount;
    *colour = n == NeverEscapes || n > 255 ? Depthweave.ColourTable[0] : Depthweave.ColourTable[n];
    return true;
}

}  // namespace

int StartFractal() {
    DepthweaveState& s = Depthweave;
    ProgressiveRenderer& r = s.Renderer;
    const int w = Shell.ScreenWidth, h = Shell.ScreenHeight;

    if (s.FractalView == 0)
        s.InvertedView = 0;
    else if (s.FractalView == 1)
        s.InvertedView = 1;
    else if (s.FractalView == 2)
        s.InvertedView = RandBelow(2);

    const float* view = s.InvertedView == 1 ? InvertedDefaultView : NormalDefaultView;
    const HiddenFractalPreset& preset = HiddenFractalPresets[RandBelow(16)];
    s.CReal = preset.real;
    s.CImag = preset.imaginary;
    if (s.InvertedView == 1 && preset.hasView)
        view = preset.view;
    for (int i = 0; i < 4; i++)
        s.HiddenView[i] = view[i];

    r.Width = static_cast<int16_t>(w);
    r.Height = static_cast<int16_t>(h);
    // Half the screen, rounded up: on an odd height the middle row has no
    // mirror and must be drawn itself.
    r.SweepEndRow = static_cast<int16_t>(h - h / 2);
    r.FirstRow = static_cast<int16_t>(h == 600 ? -4 : 0);
    r.RefineStartRow = r.FirstRow;
    r.SmallestBlock = 2;
    r.ColumnsIncludeWidth = false;
    r.Mirror = MirrorKind::PointBlock;
    r.Inversion = s.InvertedView == 1 ? InversionKind::HalfPlane : InversionKind::None;
    r.NoSkip = false;
    r.Left = s.HiddenView[0];
    r.Top = s.HiddenView[1];
    r.StepX = (static_cast<double>(s.HiddenView[2]) - s.HiddenView[0]) / (w - 1);
    r.StepY = (static_cast<double>(s.HiddenView[3]) - s.HiddenView[1]) / (h - 1);

    BuildPalette();
    StartSweeps(r);
    return 1;
}

void BuildPalette() {
    DepthweaveState& s = Depthweave;
    const HWND window = Shell.SaverWindow;

    int m = RandBelow(3) + 1;
    const int d = RandBelow(2);
    s.ColourTable[0] = RGB(0, 0, 0);
    for (int i = 1; i <= 17; i++)
        s.ColourTable[i] = ChannelColour(m, d, 15 * i);
    m = NextChannelRule(m);
    for (int i = 18; i <= 69; i++)
        s.ColourTable[i] = ChannelColour(m, d, 255 - 5 * (i - 18));
    m = NextChannelRule(m);
    for (int i = 70; i <= 254; i++)
        s.ColourTable[i] = ChannelColour(m, d, i);
    s.ColourTable[255] = RGB(0, 0, 0);

    if (s.FractalPalette != 0) {
        DeleteObject(s.FractalPalette);
        s.FractalPalette = 0;
    }

    HDC dc = GetDC(window);
    if (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) {
        HGLOBAL block = GlobalAlloc(GHND, sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
        LOGPALETTE* logical = static_cast<LOGPALETTE*>(GlobalLock(block));
        if (logical != nullptr) {
            logical->palVersion = 0x300;
            logical->palNumEntries = 256;
            for (int i = 0; i < 256; i++) {
                logical->palPalEntry[i].peRed = GetRValue(s.ColourTable[i]);
                logical->palPalEntry[i].peGreen = GetGValue(s.ColourTable[i]);
                logical->palPalEntry[i].peBlue = GetBValue(s.ColourTable[i]);
                logical->palPalEntry[i].peFlags = 0;
            }
            s.FractalPalette = CreatePalette(logical);
            GlobalUnlock(block);
        }
        // The shown colours are learned at the first row, through the realised palette.
        s.DrawPhase = 2;
        GlobalFree(block);
        if (s.FractalPalette != 0) {
            HPALETTE previous = SelectPalette(dc, s.FractalPalette, FALSE);
            RealizePalette(dc);
            SelectPalette(dc, previous, FALSE);
        }
    } else {
        LearnShownColours(dc, false);
        s.DrawPhase = 1;
    }
    ReleaseDC(window, dc);
}

void DrawFractalRow() {
    DepthweaveState& s = Depthweave;
    ProgressiveRenderer& r = s.Renderer;
    const HWND window = Shell.SaverWindow;

    // Without a context the row waits for the next pass.
    HDC dc = GetDC(window);
    if (dc == 0)
        return;

    NextSweepRow(r);
    if (!BeginSweepRow(r)) {
        // The hidden image is complete: the stereogram follows.
        s.DrawPhase = 0;
        ReleaseDC(window, dc);
        return;
    }

    HPALETTE previous = 0;
    if (s.FractalPalette != 0)
        previous = SelectPalette(dc, s.FractalPalette, FALSE);
    if (s.DrawPhase == 2) {
        s.DrawPhase = 1;
        LearnShownColours(dc, true);
    }

    DrawSweepRow(r, dc, HiddenFractalColour);

    if (s.FractalPalette != 0)
        SelectPalette(dc, previous, FALSE);
    ReleaseDC(window, dc);
}

void IterateFractal(double x, double y) {
    const DepthweaveState& s = Depthweave;
    int n = 0;
    for (;;) {
        const double nextY = 2.0 * x * y + s.CImag;
        const double nextX = x * x - y * y + s.CReal;
        x = nextX;
        y = nextY;
        if (x * x + y * y > 8.0)
            break;
        n++;
        if (n == NeverEscapes)
            break;
    }
    Depthweave.IterationCount = static_cast<int16_t>(n);
}
