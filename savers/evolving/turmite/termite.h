// turmite.scr (Termite): the saver's state and routines. A four-colour
// turmite walks over the desktop picture on a torus of pixels, painting each
// pixel it arrives on with the next colour of its cycle and turning by the
// colour it read.
#pragma once
#include <cstdint>
#include "platform/program.h"
#include "platform/win.h"
#include "savers/evolving/common/threshold.h"
#include "shell/shell.h"

constexpr int16_t MovesPerPass = 200;

enum : int16_t { HeadingUp = 1, HeadingRight = 2, HeadingDown = 3, HeadingLeft = 4 };

struct TermiteState {
    COLORREF TermiteColours[4];   // C0 -> C1 -> C2 -> C3 -> C0
    int16_t PositionX, PositionY; // TermitePosition
    int16_t Heading;              // 1 up, 2 right, 3 down, 4 left; 0 and 5 until the next move
    int16_t MoveCounter;
    int16_t PixelState;           // 0..4: what the pixel under the turmite counts as
};

extern TermiteState Termite;
extern const SaverDescriptor TermiteDescriptor;
extern const tavik::ProgramInfo TermiteProgram;
extern const tavik::ResourceTable TermiteResources;

int TermiteEntry(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand);
LRESULT TermiteWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void InitTermiteColours();
void TermiteStep(HWND window);
void TermiteMove(HDC dc);
