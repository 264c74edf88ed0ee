// chaos.scr (Chaos): orbits of x' = y - sin(x) |a x - b|^p, y' = c - x, drawn
// point by point on the black screen, one bright colour per orbit.
#pragma once
#include <cstdint>
#include "platform/program.h"
#include "platform/win.h"
#include "savers/plotting/common/two_slider.h"
#include "shell/shell.h"

struct ChaosState {
    int16_t Density, Spatiation;   // "Slide1" and "Slide2" as loaded
    HBRUSH BlackBrush;
    float x, y;
    float a, b, c;
    float p;
    float ViewLeft, ViewTop, ViewRight, ViewBottom;
    float ViewWidth, ViewHeight;
    COLORREF OrbitColour;
    int16_t StepCounter;
    int16_t StepsPerPicture;
    int16_t EscapeBound;
    int16_t RestartCounter;
};

extern ChaosState Chaos;
extern const SaverDescriptor ChaosDescriptor;
extern const TwoSliderValues ChaosSliders;
extern const tavik::ProgramInfo ChaosProgram;
extern const tavik::ResourceTable ChaosResources;

int ChaosEntry(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand);
LRESULT ChaosWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void ChaosNewPicture(HDC dc);
void ChaosStep(HWND window);
