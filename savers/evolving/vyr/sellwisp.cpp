// vyr.scr's frame: the descriptor and entry, the window procedure, the start
// of the morph, and the draw step that maps one screen column of the current
// generation through the maps of the current preset.
#include "savers/evolving/vyr/sellwisp.h"
#include <cstdlib>

SellwispState Sellwisp;

namespace {

constexpr int16_t SellwispPageStep = 5;

// The pixel the truncated plane coordinate v falls on, or false when it lies
// off the range 0..limit - 1 (also for a value too large for an integer).
bool ScreenCoordinate(double v, int limit, int* pixel) {
    if (!(v > -1.0 && v < limit))
        return false;
    *pixel = static_cast<int>(v);
    return true;
}

void SetEmptyHitBox() {
    SellwispState& s = Sellwisp;
    s.HitLeft = Shell.ScreenWidth;
    s.HitRight = 0;
    s.HitTop = Shell.ScreenHeight;
    s.HitBottom = 0;
}

void SetFullSweep() {
    SellwispState& s = Sellwisp;
    s.SweepRight = static_cast<int16_t>(Shell.ScreenWidth - 1);
    s.SweepTop = 0;
    s.SweepBottom = static_cast<int16_t>(Shell.ScreenHeight - 1);
}

// The next four palette colours for the generation to be made; the cursor
// cycles through 4..254, never handing out a tag or black.
void AdvanceNewColours() {
    SellwispState& s = Sellwisp;
    for (int e = 0; e < 4; e++) {
        s.PaletteCursor++;
        if (s.PaletteCursor == 255)
            s.PaletteCursor = 4;
        s.NewColours[e] = s.MorphColours[s.PaletteCursor];
    }
}

// The input pass: the desktop reduced to one colour by the threshold.
void ThresholdPixel(HDC dc, int x, int y, COLORREF c) {
    const SellwispState& s = Sellwisp;
    uint16_t byte = 0;
    if (!ScanChannelByte(c, ThresholdSettings.ScanColour, &byte))
        return;
    if (PassesThreshold(byte, ThresholdSettings.Threshold))
        SetPixel(dc, x, y, PaletteRelative(s.NewColours[0]));
    else
        SetPixel(dc, x, y, PaletteRelative(RGB(0, 0, 0)));
}

// Takes the old pixel at (x, y) out of the current generation: it stays, in
// the new colour of its tag, when an image hit it already, else it is erased.
// False when the pixel is not one of the current generation.
bool TakeOldPixel(HDC dc, int x, int y, COLORREF c) {
    const SellwispState& s = Sellwisp;
    for (int k = 0; k < 4; k++) {
        if (c == s.CurColours[k]) {
            SetPixel(dc, x, y, PaletteRelative(s.NewColours[k]));
            return true;
        }
    }
    for (int j = 0; j < 4; j++) {
        if (c == s.OldColours[j]) {
            SetPixel(dc, x, y, PaletteRelative(RGB(0, 0, 0)));
            return true;
        }
    }
    return false;
}

// Paints the image of the source pixel under map i.
void PaintImage(HDC dc, int16_t i) {
    SellwispState& s = Sellwisp;
    const int width = Shell.ScreenWidth, height = Shell.ScreenHeight;
    int px = 0, py = 0;
    if (!ScreenCoordinate((static_cast<double>(s.ImageX) - s.XMin) * s.PixelScaleX, width, &px))
        return;
    if (!ScreenCoordinate(height - (static_cast<double>(s.ImageY) - s.YMin) * s.PixelScaleY, height, &py))
        return;
    if (px <= s.HitLeft)
        s.HitLeft = static_cast<int16_t>(px);
    if (px >= s.HitRight)
        s.HitRight = static_cast<int16_t>(px);
    if (py <= s.HitTop)
        s.HitTop = static_cast<int16_t>(py);
    if (py >= s.HitBottom)
        s.HitBottom = static_cast<int16_t>(py);

    const COLORREF t = GetPixel(dc, px, py);
    for (int j = 0; j < 4; j++) {
        if (t == s.OldColours[j]) {
            // In the first passes of a preset a survivor shows the map that hit it.
            const int tag = s.PassCount > 1 ? j : i;
            SetPixel(dc, px, py, PaletteRelative(s.CurColours[tag]));
            return;
        }
    }
    if (t == RGB(0, 0, 0))
        SetPixel(dc, px, py, PaletteRelative(s.NewColours[i]));
}

void EndPass() {
    SellwispState& s = Sellwisp;
    s.SweepColumn = s.HitLeft;
    s.SweepRight = s.HitRight;
    s.SweepTop = s.HitTop;
    s.SweepBottom = s.HitBottom;
    SetEmptyHitBox();

    for (int e = 0; e < 4; e++)
        s.OldColours[e] = s.NewColours[e];
    AdvanceNewColours();

    const int32_t change = std::labs(static_cast<long>(s.PixelCount) - s.PreviousCount);
    if ((change < s.StableLimit || s.PassCount > MaxPresetPasses) && s.PassCount > MinPresetPasses) {
        ChooseIfsPreset();
        s.PixelCount = 0;
        s.PassCount = 0;
    }
    s.PassCount++;
    s.PreviousCount = s.PixelCount;
    s.PixelCount = 0;

    if (s.InputPass == 1) {
        // The first mapping pass sweeps the whole screen.
        s.InputPass = 0;
        SetFullSweep();
        s.SweepColumn = 0;
    }
}

}  // namespace

const SaverDescriptor SellwispDescriptor = {
    .ClassName = "Quorvane Screen Saver.Sellwisp",
    .DialogCaption = "Sellwisp Screen Saver",
    .SettingsDialogId = IDD_SETTINGS,
    .PasswordEnableId = IDC_PASSWORD_ENABLE,
    .ChangeId = IDC_CHANGE_PASSWORD,
    .WndProc = SellwispWndProc,
    .SettingsDlgProc = ThresholdSettingsDlgProc,
    .DrawStep = StepColumn,
    .LoadSettings = LoadThresholdSettings,
    .SaveSettings = SaveThresholdSettings,
    .Background = SaverBackground::NoneWhenThreshold,
    .Threshold = LoadedThreshold,
    .LoadBeforeRegister = true,
    .ReleaseObjects = nullptr,
};

const tavik::ProgramInfo SellwispProgram = {
    "vyr.scr", "VYR", "SCRNSAVE:Tavik Sellwisp", SellwispEntry, &SellwispResources,
};

int SellwispEntry(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand) {
    Sellwisp = {};
    // No preset has been chosen yet, so the first choice is free.
    Sellwisp.LastPreset = -1;
    ThresholdSettings = {};
    ThresholdSettings.PageStep = SellwispPageStep;
    return SaverMain(SellwispDescriptor, instance, previousInstance, commandTail, showCommand);
}

LRESULT SellwispWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        StartSaverWindow(window, SaverSeed::TickCount);
        break;
    case WM_USER:
        StartMorph();
        break;
    }
    return SaverBaseWndProc(window, message, wParam, lParam);
}

void StartMorph() {
    SellwispState& s = Sellwisp;
    const int width = Shell.ScreenWidth, height = Shell.ScreenHeight;
    HWND window = Shell.SaverWindow;
    HDC dc = GetDC(window);

    s.StableLimit = static_cast<int32_t>(width) * height / 1500;
    ChooseIfsPreset();
    SetEmptyHitBox();
    SetFullSweep();
    BuildMorphPalette();

    s.PaletteCursor = 7;
    for (int e = 0; e < 4; e++) {
        s.CurColours[e] = s.MorphColours[e];
        s.OldColours[e] = s.MorphColours[4 + e];
    }
    AdvanceNewColours();

    HPALETTE previous = 0;
    if (s.MorphPalette != 0)
        previous = SelectPalette(dc, s.MorphPalette, FALSE);

    if (ThresholdSettings.Threshold != 0) {
        // The picture on the screen is the start image.
        s.InputPass = 1;
    } else {
        HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
        FillRect(dc, &Shell.ScreenRect, black);
        DeleteObject(black);
        RECT start = {width / 3, height / 3, 2 * (width / 3), 2 * (height / 3)};
        HBRUSH first = CreateSolidBrush(PaletteRelative(s.OldColours[0]));
        FillRect(dc, &start, first);
        DeleteObject(first);
    }

    if (s.MorphPalette != 0)
        SelectPalette(dc, previous, FALSE);
    ReleaseDC(window, dc);
    s.SweepColumn = 0;
}

void StepColumn(HWND window) {
    SellwispState& s = Sellwisp;
    const int height = Shell.ScreenHeight;
    const int x = s.SweepColumn;
    HDC dc = GetDC(window);
    HPALETTE previous = 0;
    if (s.MorphPalette != 0)
        previous = SelectPalette(dc, s.MorphPalette, FALSE);

    for (int y = s.SweepTop; y <= s.SweepBottom; y++) {
        const COLORREF c = GetPixel(dc, x, y);
        if (c == RGB(0, 0, 0))
            continue;
        if (s.InputPass == 1) {
            ThresholdPixel(dc, x, y, c);
            continue;
        }
        if (!TakeOldPixel(dc, x, y, c))
            continue;
        s.PixelCount++;
        s.PlaneX = static_cast<float>(x / static_cast<double>(s.PixelScaleX) + s.XMin);
        s.PlaneY = static_cast<float>((height - y) / static_cast<double>(s.PixelScaleY) + s.YMin);
        for (int16_t i = 0; i < s.IfsMapCount; i++) {
            ApplyMap(i);
            PaintImage(dc, i);
        }
    }

    if (x < s.SweepRight)
        s.SweepColumn = static_cast<int16_t>(x + 1);
    else
        EndPass();

    if (s.MorphPalette != 0)
        SelectPalette(dc, previous, FALSE);
    ReleaseDC(window, dc);
}

void ApplyMap(int16_t i) {
    SellwispState& s = Sellwisp;
    const double a = s.MapCoefficients[0][i], b = s.MapCoefficients[1][i], c = s.MapCoefficients[2][i];
    const double d = s.MapCoefficients[3][i], e = s.MapCoefficients[4][i], f = s.MapCoefficients[5][i];
    const double x = s.PlaneX, y = s.PlaneY;
    switch (s.MapForm) {
    case 1:
        s.ImageX = static_cast<float>(a * x + b * y + e);
        s.ImageY = static_cast<float>(c * x + d * y + f);
        break;
    case 2:
        // The similarity by a + ib about the centre (c, d).
        s.ImageX = static_cast<float>(a * x - b * y + e * c + b * d);
        s.ImageY = static_cast<float>(a * y + b * x + e * d - c * b);
        break;
    default:
        break;
    }
}
