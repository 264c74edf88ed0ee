// cardel.scr (Quibbet): orbits of the piecewise-linear map
// x' = 1 - a y + b |x|, y' = x, each started on the diagonal and drawn point by
// point on the black screen in a random colour.
#pragma once
#include <cstdint>
#include "platform/program.h"
#include "platform/win.h"
#include "savers/plotting/common/two_slider.h"
#include "shell/shell.h"

// cardel.scr's settings dialog has a resource number of its own.
enum : int { IDD_QUIBBET_SETTINGS = 2000 };

struct QuibbetState {
    int16_t Gravitation, Spatiation;   // "Slide1" and "Slide2" as loaded
    HBRUSH BlackBrush;
    float x, y;
    float a, b;
    float ViewLeft, ViewTop, ViewRight, ViewBottom;
    float ViewWidth, ViewHeight;       // ViewWidth is negative when mirrored
    COLORREF OrbitColour;
    int16_t StepCounter;
    int16_t RestartCounter;
};

extern QuibbetState Quibbet;
extern const SaverDescriptor QuibbetDescriptor;
extern const TwoSliderValues QuibbetSliders;
extern const tavik::ProgramInfo QuibbetProgram;
extern const tavik::ResourceTable QuibbetResources;

int QuibbetEntry(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand);
LRESULT QuibbetWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void QuibbetNewPicture(HDC dc);
void QuibbetStep(HWND window);
