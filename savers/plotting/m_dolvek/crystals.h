// m_dolvek.scr (Crystals): the saver's state and routines. A picture is the
// chaos game on a k x k grid of maps that each shrink the square into one
// cell; random, point-symmetric cell probabilities shape the pattern.
#pragma once
#include <cstdint>
#include "platform/program.h"
#include "platform/win.h"
#include "savers/plotting/common/one_slider.h"
#include "shell/shell.h"

struct CrystalsState {
    HBRUSH BlackBrush;
    int16_t PointCounter;        // points of the current run, in steps of 200
    int16_t RunCounter;          // runs begun in the current picture
    int16_t RunsPerPicture;      // 120
    int16_t RunLength;           // Slide1 * 120
    int GridSize;                // k
    int MapCount;                // k * k
    int16_t CellValues[64];
    int16_t ValueCount[8];
    int16_t UsedValues;
    double CutPoints[8];
    double ValueParts[8];
    double ValueProbability[8];
    double MapProbability[64];
    double CellShiftX[64], CellShiftY[64];
    double GridScaleX, GridScaleY;
    double ViewLeft, ViewTop, ViewRight, ViewBottom;
    double ViewWidth, ViewHeight;
    double x, y;
    int16_t ColourMode;          // 0..2
    COLORREF MapColours[64];
    bool ColoursDrawn;           // the table is drawn once, at the first picture
    int16_t PrevMap;
};

extern CrystalsState Crystals;
extern const SaverDescriptor CrystalsDescriptor;
extern const OneSliderValues CrystalsSlider;
extern const tavik::ProgramInfo CrystalsProgram;
extern const tavik::ResourceTable CrystalsResources;

int CrystalsEntry(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand);
LRESULT CrystalsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void StartCrystal(HDC dc);
void PlotGridPoints(HWND window);
int CompareDoubles(const void* a, const void* b);
BOOL CrystalsSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
