// twist.scr (Twist): orbits of x' = y - sin(x) |a y - b|^(y - b), y' = c - x,
// drawn point by point on the black screen, one bright colour per orbit.
#pragma once
#include <cstdint>
#include "platform/program.h"
#include "platform/win.h"
#include "savers/plotting/common/sine_power.h"
#include "savers/plotting/common/two_slider.h"
#include "shell/shell.h"

extern SinePowerState Twist;
extern const SaverDescriptor TwistDescriptor;
extern const TwoSliderValues TwistSliders;
extern const tavik::ProgramInfo TwistProgram;
extern const tavik::ResourceTable TwistResources;

int TwistEntry(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand);
LRESULT TwistWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void TwistNewPicture(HDC dc);
void TwistStep(HWND window);
