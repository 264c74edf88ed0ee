// vyr.scr (Sellwisp): the saver's state and routines. The picture on the
// screen is one generation of an iterated function system; each pass maps it,
// one column per idle pass, into the next generation in place, the
// generations told apart by their colours as read back from the screen.
#pragma once
#include <cstdint>
#include "platform/program.h"
#include "platform/win.h"
#include "savers/evolving/common/threshold.h"
#include "shell/shell.h"

constexpr int IfsPresetCount = 9;
constexpr int16_t MinPresetPasses = 7;
constexpr int16_t MaxPresetPasses = 28;

// One built-in system: its plane window, the form of its maps and their
// coefficients a..f, one row per map.
struct IfsPreset {
    float XMin, XMax, YMin, YMax;
    int16_t Form;        // 1 affine, 2 similarity about (c, d)
    int16_t MapCount;
    float Maps[4][6];
};

struct SellwispState {
    COLORREF MorphColours[256];   // 0..3 tags, 4..254 bright, 255 black; as the display shows them
    HPALETTE MorphPalette;        // palette displays only
    COLORREF OldColours[4];       // the current generation
    COLORREF NewColours[4];       // the generation being made; entry i is map i's
    COLORREF CurColours[4];       // old pixels already hit by an image of this pass
    int16_t PaletteCursor;

    // The preset in use.
    float XMax, XMin, YMax, YMin;
    float MapCoefficients[6][4];  // rows a..f, one column per map
    int16_t MapForm;
    int16_t IfsMapCount;
    float PixelScaleX, PixelScaleY;
    int16_t LastPreset;           // -1 until the first choice

    float PlaneX, PlaneY;         // PlanePoint
    float ImageX, ImageY;         // ImagePoint

    int16_t SweepColumn;
    int16_t SweepRight, SweepTop, SweepBottom;
    int16_t HitLeft, HitRight, HitTop, HitBottom;
    int32_t PixelCount, PreviousCount;
    int16_t PassCount;
    int32_t StableLimit;
    int16_t InputPass;
};

extern SellwispState Sellwisp;
extern const IfsPreset IfsPresets[IfsPresetCount];
extern const SaverDescriptor SellwispDescriptor;
extern const tavik::ProgramInfo SellwispProgram;
extern const tavik::ResourceTable SellwispResources;

int SellwispEntry(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand);
LRESULT SellwispWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void StartMorph();
void StepColumn(HWND window);
void ApplyMap(int16_t i);
void ChooseIfsPreset();
void BuildMorphPalette();

// A colour value in the palette-relative form the morph draws with.
inline COLORREF PaletteRelative(COLORREF colour) {
    return (colour & 0x00FFFFFFu) | 0x02000000u;
}
