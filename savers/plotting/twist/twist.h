// twist.scr (Twist): orbits of x' = y - sin(x) |a y - b|^(y - b), y' = c - x,
// drawn point by point on the black screen, one bright colour per orbit.
#pragma once
#include <cstdint>
#include "platform/program.h"
#include "platform/win.h"
#include "savers/plotting/common/two_slider.h"
#include "shell/shell.h"

struct TwistState {
    int16_t Density, Spatiation;   // "Slide1" and "Slide2" as loaded
    HBRUSH BlackBrush;
    float x, y;
    float a, b, c;
    float ViewLeft, ViewTop, ViewRight, ViewBottom;
    float ViewWidth, ViewHeight;
    COLORREF OrbitColour;
    int16_t StepCounter;
    int16_t StepsPerPicture;
    int16_t EscapeBound;
    int16_t RestartCounter;
};

extern TwistState Twist;
extern const SaverDescriptor TwistDescriptor;
extern const TwoSliderValues TwistSliders;
extern const tavik::ProgramInfo TwistProgram;
extern const tavik::ResourceTable TwistResources;

int TwistEntry(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand);
LRESULT TwistWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void TwistNewPicture(HDC dc);
void TwistStep(HWND window);
