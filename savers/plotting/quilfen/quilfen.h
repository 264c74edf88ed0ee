// quilfen.scr (New Quilfen): the saver's state and routines. A picture is the
// chaos game on 2m + 1 similarities built on a regular m-gon, plotted point by
// point on the black screen.
#pragma once
#include <cstdint>
#include "platform/program.h"
#include "platform/win.h"
#include "savers/plotting/common/one_slider.h"
#include "shell/shell.h"

// One similarity: (x, y) -> (ScaleX cos AngleX x - ScaleY sin AngleY y + ShiftX,
//                            ScaleX sin AngleX x + ScaleY cos AngleY y + ShiftY).
struct PolygonMap {
    float ScaleX, ScaleY;
    float AngleX, AngleY;
    float ShiftX, ShiftY;
};

struct QuilfenState {
    HBRUSH BlackBrush;
    int16_t PointCounter;        // points of the current run, in steps of 200
    int16_t RunCounter;          // runs begun in the current picture
    int16_t RunsPerPicture;
    int16_t MapCount;            // n = 2m + 1
    float PolygonSides;          // m
    PolygonMap PolygonMaps[25];
    float MapProbability[25];
    float CutPoints[25];
    float ViewLeft, ViewTop, ViewRight, ViewBottom;
    float ViewWidth, ViewHeight;
    float x, y;
    int16_t ColourMode;          // 0..3
    COLORREF MapColours[20];
    bool ColoursDrawn;           // the table is drawn once, at the first picture
    int16_t PrevMap, PrevPrevMap;
};

extern QuilfenState Quilfen;
extern const SaverDescriptor QuilfenDescriptor;
extern const OneSliderValues QuilfenSlider;
extern const tavik::ProgramInfo QuilfenProgram;
extern const tavik::ResourceTable QuilfenResources;

int QuilfenEntry(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand);
LRESULT QuilfenWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void StartPolygonPicture(HDC dc);
void PlotPolygonPoints(HWND window);
int CompareFloats(const void* a, const void* b);
BOOL OneSliderSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
