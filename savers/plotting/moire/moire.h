// moire.scr (Moire): moire rings in integer arithmetic, painted in passes of
// square frames around the screen centre, outward and inward in turn.
#pragma once
#include <cstdint>
#include "platform/program.h"
#include "platform/win.h"
#include "savers/plotting/common/two_slider.h"
#include "shell/shell.h"

struct MoireState {
    int16_t P, D;                  // "Slide1" and "Slide2" as loaded: the right and left shifts
    HBRUSH BlackBrush;
    int16_t MoireCentreX, MoireCentreY;
    int16_t MoireDirection;        // 1 = outward pass, 0 = inward pass
    int16_t MoireRow;              // r: distance of the current frame from the centre
    int16_t MoirePassSteps;
    int16_t MoireIncrement;        // d: 1 .. 32000
    int32_t MoireA, MoireB;        // wrap around modulo 2^32
    int16_t ColourOffset;
    uint8_t ColourIndex;
    COLORREF MoireColourTable[256];
    HPALETTE MoirePalette;
};

extern MoireState Moire;
extern const SaverDescriptor MoireDescriptor;
extern const TwoSliderValues MoireSliders;
extern const tavik::ProgramInfo MoireProgram;
extern const tavik::ResourceTable MoireResources;

int MoireMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand);
LRESULT MoireWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void MoireSetupColours();
void MoireStep(HWND window);
void MoirePlot8(HDC dc, int16_t j);
void MoirePassEnd();
void PickColourOffset();
void ReleaseMoireObjects();
// The band of a pixel in the table: from A*A + B*B shifted right by P, the
// remainder by 32 (sign of the value) plus the offset, taken as a byte.
uint8_t MoireColourIndex(int32_t a, int32_t b, int p, int16_t offset);
