// vorn.scr (Depthweave): the saver's state and routines, shared by its source
// files. A picture is a hidden depth image (a fractal or shapes) drawn on the
// screen and then rewritten row by row into a random-texture stereogram.
#pragma once
#include <cstdint>
#include <memory>
#include "platform/win.h"
#include "savers/common/progressive_renderer.h"
#include "shell/shell.h"

struct DepthweaveState {
    // Settings ("Slide1", "Slide2", "List1", "List2", "radio").
    int16_t Delay;
    int16_t MonitorSize;
    int16_t FractalView;
    int16_t ShapeLayout;
    int16_t HiddenImage;

    // 0 stereogram rows; 1 hidden-fractal rows; 2 the same, with the colour
    // table still to be learned from the display.
    int16_t DrawPhase;
    int16_t CurrentRow;          // next row to convert; ScreenHeight when the picture is done
    uint32_t PictureDoneTick;

    // Row conversion.
    int16_t PatternWidth;
    int16_t SamplesPerRow;
    int16_t StartColumn;
    std::unique_ptr<int16_t[]> DepthRow;   // room for ScreenWidth samples; null if it could not be had
    HBITMAP StretchedPattern;

    // Hidden fractal.
    ProgressiveRenderer Renderer;
    int16_t InvertedView;
    float HiddenView[4];         // left, top, right, bottom
    double CReal, CImag;
    COLORREF ColourTable[256];
    HPALETTE FractalPalette;
    int16_t IterationCount;
};

extern DepthweaveState Depthweave;
extern const SaverDescriptor DepthweaveDescriptor;

// Frame.
LRESULT DepthweaveWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void DepthweaveDrawStep(HWND window);
int StartStereoPicture();
int DrawShape(int tile);
void LoadDepthweaveSettings();
void ReleaseDepthweaveObjects();
int DepthweaveEntry(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand);

// Row conversion.
int16_t PatternWidthFor(int screenWidth, int monitorSize);
int LoadPattern();
void DrawStereoRow();

// Hidden fractal.
int StartFractal();
void BuildPalette();
void DrawFractalRow();
void IterateFractal(double x, double y);

// Settings dialog.
BOOL DepthweaveSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void SaveDepthweaveSettings(HWND dialog);

// Resources.
extern const tavik::ResourceTable DepthweaveResources;
