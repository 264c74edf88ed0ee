// chaos.scr (Chaos): orbits of x' = y - sin(x) |a x - b|^p, y' = c - x, drawn
// point by point on the black screen, one bright colour per orbit.
#pragma once
#include <cstdint>
#include "platform/program.h"
#include "platform/win.h"
#include "savers/plotting/common/sine_power.h"
#include "savers/plotting/common/two_slider.h"
#include "shell/shell.h"

extern SinePowerState Chaos;
extern const SaverDescriptor ChaosDescriptor;
extern const TwoSliderValues ChaosSliders;
extern const tavik::ProgramInfo ChaosProgram;
extern const tavik::ResourceTable ChaosResources;

int ChaosEntry(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand);
LRESULT ChaosWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void ChaosNewPicture(HDC dc);
void ChaosStep(HWND window);
