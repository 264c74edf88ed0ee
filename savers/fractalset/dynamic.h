// koru.scr (Dynamic): the saver's state and routines, shared by its source
// files. Each picture is one fractal family computed point by point by
// korudll.dll and drawn by the progressive renderer in 8-, 4-, 2- and 1-pixel
// blocks.
#pragma once
#include <cstdint>
#include "engine/fractal_records.h"
#include "platform/win.h"
#include "savers/common/progressive_renderer.h"
#include "shell/shell.h"

// koru.scr's settings dialog has a resource number of its own.
enum : int { IDD_DYNAMIC_SETTINGS = 2000 };

// korudll.dll's exports, bound by ordinal when the program starts.
struct KorudllImports {
    HINSTANCE Module;
    FractalRoutineProc Routines[OrdinalCELLS + 1];  // by ordinal, 2 .. 11
    SetFractalFlagProc SetFractalFlag;
    SetColoursProc SetColours;
    SetupFractalProc SetupFractal;
    KorudllWepProc Wep;
};

struct DynamicState {
    // Settings ("Detail", "Invert", "Fractal", "Index", "Palette", "Delay").
    int16_t Detail;
    int16_t Invert;
    int16_t Fractal;
    int16_t Index;
    int16_t Palette;
    int16_t Delay;

    // The records the engine works on.
    FractalRecord Record;
    PaletteRecord Colours;
    KorudllImports Engine;

    // The sweeps (BlockSize, SweepRow, RefinePass, LastPaintedColour, NoSkip,
    // the inversion's angle and modulus live in the renderer).
    ProgressiveRenderer Renderer;
    int16_t DetailPass;
    int16_t DelayWaiting;
    uint32_t WaitStartTick;
};

extern DynamicState Dynamic;
extern const SaverDescriptor DynamicDescriptor;

// Frame.
int DynamicEntry(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand);
bool BindKorudll(KorudllImports* imports, int* missingOrdinal);
LRESULT DynamicWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void LoadDynamicSettings();
void StartDynamicPicture(HDC dc);
void DrawDynamicRow(HWND window);
bool IteratePoint(double x, double y, COLORREF* colour);
COLORREF PaintCell(int16_t n);

// Settings dialog.
BOOL DynamicSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void SaveDynamicSettings(HWND dialog);
void CheckDetailRadio(HWND dialog);
void CheckInvertRadio(HWND dialog);
void CheckIndexRadio(HWND dialog);
void CheckPaletteRadio(HWND dialog);

// Resources.
extern const tavik::ResourceTable DynamicResources;
