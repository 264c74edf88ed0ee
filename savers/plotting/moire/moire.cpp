// moire.scr's frame: the descriptor and entry, the window procedure, the
// colour table and palette, the frame-by-frame draw step and the pass end.
#include "savers/plotting/moire/moire.h"
#include <vector>
#include "savers/plotting/common/plotting_common.h"

// Paints coloured rings in integer arithmetic: each frame walks along one row of offsets while
// MoireA and MoireB grow by a fixed increment, and the colour comes from the sum of their squares.
// The idle step draws one frame and then lets MoirePassEnd turn the direction when the pass is
// complete, so Moire carries the position from call to call. WM_CREATE has to come first, since it
// sets the centre and the shifts; WM_USER refills the colours without touching the position.
MoireState Moire;

namespace {

constexpr int16_t LargestIncrement = 32000;
constexpr COLORREF PaletteRelative = 0x02000000;

// Outside the sliders' ranges the values would be shift counts of 32 bits or
// more, or negative ones.
void KeepMoireSliders(int16_t* progression, int16_t* deformation) {
    *progression = ClampToSlider(*progression, 1, 10);
    *deformation = ClampToSlider(*deformation, 0, 10);
}

// The drawing pass of the idle loop: one frame, then the check for the pass end.
void MoireIdleStep(HWND window) {
    MoireStep(window);
    MoirePassEnd();
}

// The colour of the pixel at the current A and B, as a table index.
void ComputeColour() {
    Moire.ColourIndex = MoireColourIndex(Moire.MoireA, Moire.MoireB, Moire.P, Moire.ColourOffset);
}

// B = A shifted left by D, modulo 2^32.
int32_t ShiftedA() {
    return static_cast<int32_t>(static_cast<uint32_t>(Moire.MoireA) << Moire.D);
}

// Going through unsigned makes an overflow wrap instead of being undefined: 2147483647 plus 1
// gives -2147483648.
int32_t Add(int32_t value, int32_t d) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(d));
}

}  // namespace

const TwoSliderValues MoireSliders = {
    .Default1 = 10, .Default2 = 0, .Minimum1 = 1, .Maximum1 = 10, .KeepUsable = KeepMoireSliders,
};

const SaverDescriptor MoireDescriptor = {
    .ClassName = "Quorvane Screen Saver.MOIRE",
    .DialogCaption = "Moire Screen Saver",
    .SettingsDialogId = IDD_SETTINGS,
    .PasswordEnableId = IDC_PASSWORD_ENABLE,
    .ChangeId = IDC_CHANGE_PASSWORD,
    .WndProc = MoireWndProc,
    .SettingsDlgProc = TwoSliderSettingsDlgProc,
    .DrawStep = MoireIdleStep,
    .LoadSettings = LoadTwoSliderSettings,
    .SaveSettings = SaveTwoSliderSettings,
    .Background = SaverBackground::Black,
    .Threshold = nullptr,
    .LoadBeforeRegister = false,
    .ReleaseObjects = ReleaseMoireObjects,
};

const tavik::ProgramInfo MoireProgram = {
    "moire.scr", "Moire", "SCRNSAVE:Tavik Moire", MoireMain, &MoireResources,
};

// The state is set up as for the start of an outward pass: row -1 becomes 0 in the first step.
int MoireMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand) {
    Moire = {};
    Moire.MoireDirection = 1;
    Moire.MoireRow = -1;
    Moire.MoireIncrement = 1;
    for (COLORREF& entry : Moire.MoireColourTable)
        entry = RGB(0, 0, 0);
    TwoSlider = {.Values = &MoireSliders, .Slide1 = 0, .Slide2 = 0};
    return SaverMain(MoireDescriptor, instance, previousInstance, commandTail, showCommand);
}

// With a = 300, b = 400 and p = 10 the sum 250000 shifts down to 244, which leaves band 20; offset
// 48 then gives entry 68.
uint8_t MoireColourIndex(int32_t a, int32_t b, int p, int16_t offset) {
    // The sum wraps around in 32 bits by design; read it back as signed.
    const uint32_t ua = static_cast<uint32_t>(a), ub = static_cast<uint32_t>(b);
    int32_t q = static_cast<int32_t>(ua * ua + ub * ub);
    q >>= p;
    const int32_t band = q % 32;
    // A negative sum gives a band from -31 to 0. With offset 0, band -5 becomes byte 251, so the
    // index stays inside the 256 entries.
    return static_cast<uint8_t>(band + offset);
}

void ReleaseMoireObjects() {
    if (Moire.MoirePalette != 0) {
        DeleteObject(Moire.MoirePalette);
        Moire.MoirePalette = 0;
    }
}

LRESULT MoireWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MoireState& s = Moire;
    switch (message) {
    case WM_CREATE:
        StartSaverWindow(window, SaverSeed::ClockSeconds);
        s.BlackBrush = CreateBlackBrush();
        PickColourOffset();
        s.P = TwoSlider.Slide1;
        s.D = TwoSlider.Slide2;
        s.MoireCentreX = static_cast<int16_t>(Shell.ScreenWidth / 2);
        s.MoireCentreY = static_cast<int16_t>(Shell.ScreenHeight / 2);
        break;
    case WM_USER:
        // The pass goes on where it was, on a black screen with new colours.
        MoireSetupColours();
        break;
    }
    // The cases break rather than return, so the base procedure sees these two messages as well.
    return SaverBaseWndProc(window, message, wParam, lParam);
}

// An offset that is an odd multiple of 16 straddles two colour blocks: 16 covers entries 16 to 47,
// which are the upper reds, a black entry and the lower greens.
void PickColourOffset() {
    const int16_t k = RandBelow(8);
    const int16_t m = static_cast<int16_t>(RandBelow(2) * 16 + 16);
    // Block 7 starts one entry early, on the black entry 111 or 223.
    Moire.ColourOffset = static_cast<int16_t>(k == 7 ? 7 * m - 1 : k * m);
}

void MoireSetupColours() {
    MoireState& s = Moire;
    const HWND window = Shell.SaverWindow;
    HDC dc = GetDC(window);
    FillRect(dc, &Shell.ScreenRect, s.BlackBrush);

    // Filling 31 of each 32 entries leaves the last one (31, 63 and so on) at the black set in
    // MoireMain. v runs from 100 to 250.
    for (int i = 0; i < 31; i++) {
        const int v = 100 + 5 * i;
        s.MoireColourTable[i] = RGB(v, 0, 0);
        s.MoireColourTable[32 + i] = RGB(0, v, 0);
        s.MoireColourTable[64 + i] = RGB(0, 0, v);
        s.MoireColourTable[96 + i] = RGB(v, v, 0);
        s.MoireColourTable[128 + i] = RGB(0, v, v);
        s.MoireColourTable[160 + i] = RGB(v, 0, v);
        s.MoireColourTable[192 + i] = RGB(v, v, v);
        const int red = RandBelow(155) + 100;
        const int green = RandBelow(155) + 100;
        const int blue = RandBelow(155) + 100;
        s.MoireColourTable[224 + i] = RGB(red, green, blue);
    }

    ReleaseMoireObjects();
    if (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) {
        // LOGPALETTE already holds one entry, so 255 more make room for 256.
        std::vector<unsigned char> storage(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
        LOGPALETTE* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
        palette->palVersion = 0x300;
        palette->palNumEntries = 256;
        for (int n = 0; n < 256; n++) {
            palette->palPalEntry[n].peRed = GetRValue(s.MoireColourTable[n]);
            palette->palPalEntry[n].peGreen = GetGValue(s.MoireColourTable[n]);
            palette->palPalEntry[n].peBlue = GetBValue(s.MoireColourTable[n]);
            palette->palPalEntry[n].peFlags = 0;
        }
        s.MoirePalette = CreatePalette(palette);
        // A zero handle, after a failure or without palette support, makes MoireStep skip the
        // selection.
        if (s.MoirePalette != 0) {
            SelectPalette(dc, s.MoirePalette, FALSE);
            RealizePalette(dc);
        }
    }
    ReleaseDC(window, dc);
}

// The offsets r and j are swapped and mirrored, so one computed colour serves eight pixels. Where
// j exceeds half the height, some of them lie off the screen and SetPixel draws nothing there.
void MoirePlot8(HDC dc, int16_t j) {
    const MoireState& s = Moire;
    const int cx = s.MoireCentreX, cy = s.MoireCentreY, r = s.MoireRow;
    // The flag asks GDI for the nearest colour in the selected logical palette.
    const COLORREF colour = s.MoireColourTable[s.ColourIndex] | PaletteRelative;
    SetPixel(dc, cx + r, cy + j, colour);
    SetPixel(dc, cx + j, cy + r, colour);
    SetPixel(dc, cx + j, cy - r, colour);
    SetPixel(dc, cx + r, cy - j, colour);
    SetPixel(dc, cx - r, cy - j, colour);
    SetPixel(dc, cx - j, cy - r, colour);
    SetPixel(dc, cx - j, cy + r, colour);
    SetPixel(dc, cx - r, cy + j, colour);
}

void MoireStep(HWND window) {
    MoireState& s = Moire;
    HDC dc = GetDC(window);
    if (s.MoirePalette != 0)
        SelectPalette(dc, s.MoirePalette, FALSE);
    const int32_t d = s.MoireIncrement;
    s.MoirePassSteps += 1;
    s.MoireA = Add(s.MoireA, d);
    s.MoireB = ShiftedA();
    if (s.MoireDirection == 1) {
        s.MoireRow += 1;
        // With D at 0 this makes A = d * (r + 1) and B = d * (j + 1), hence round rings; a larger
        // D starts B further on and distorts them. Offsets below r are left out because the
        // mirroring in earlier frames has covered them.
        for (int16_t j = s.MoireRow; j <= s.MoireCentreX; j++) {
            ComputeColour();
            MoirePlot8(dc, j);
            s.MoireB = Add(s.MoireB, d);
        }
    } else {
        s.MoireRow -= 1;
        for (int16_t j = s.MoireCentreX; j >= s.MoireRow; j--) {
            ComputeColour();
            MoirePlot8(dc, j);
            s.MoireB = Add(s.MoireB, d);
        }
    }
    ReleaseDC(window, dc);
}

void MoirePassEnd() {
    MoireState& s = Moire;
    // A half height of 384 makes a pass of 384 frames: rows 0 to 383 outward, or 384 down to 1
    // inward.
    if (s.MoirePassSteps < s.MoireCentreY)
        return;
    PickColourOffset();
    s.MoirePassSteps = 0;
    s.MoireIncrement += 1;
    if (s.MoireIncrement > LargestIncrement)
        s.MoireIncrement = 1;
    s.MoireA = 0;
    if (s.MoireDirection == 0) {
        s.MoireDirection = 1;
        s.MoireRow = -1;
    } else {
        s.MoireDirection = 0;
        // One beyond the first row to paint, because MoireStep moves the row before it draws.
        s.MoireRow = static_cast<int16_t>(s.MoireCentreY + 1);
    }
}
