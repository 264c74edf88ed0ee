// The sine-power orbit savers, chaos.scr and twist.scr: their common state,
// the centring of the view, and the draw step, which the two share but for the
// map's power term and the range of a fresh orbit start.
#pragma once
#include <cstdint>
#include "platform/win.h"

struct SinePowerState {
    int16_t Density, Spatiation;   // "Slide1" and "Slide2" as loaded
    HBRUSH BlackBrush;
    float x, y;
    float a, b, c;
    float p;                       // chaos.scr's exponent; twist.scr leaves it 0
    float ViewLeft, ViewTop, ViewRight, ViewBottom;
    float ViewWidth, ViewHeight;
    COLORREF OrbitColour;
    int16_t StepCounter;
    int16_t StepsPerPicture;
    int16_t EscapeBound;
    int16_t RestartCounter;
};

// What makes one saver's map: x' = y - sin(x) * Power(old point), y' = c - x;
// and the divisor of a fresh orbit start, RandBelow(32000) / RestartDivisor
// on each axis.
struct SinePowerMap {
    double (*Power)(const SinePowerState& s, double oldX, double oldY);
    double RestartDivisor;
};

// Brings hand-edited Density and Spatiation values whose counts do not fit 16
// bits or are not positive into 0..10: an escape bound below 0 rejects every
// point, so a step never ends, and a picture of 0 or fewer steps never ends.
// The escape bound is Spatiation * boundPerSpatiation + boundBase.
void KeepSinePowerSliders(int16_t* density, int16_t* spatiation, int boundPerSpatiation, int boundBase);

// The saver's own part of WM_CREATE: the black brush, and the sliders as
// loaded by the shell's start of the window.
void SetUpSinePowerWindow(SinePowerState& s);

// A fresh orbit start: x, then y, each RandBelow(32000) / the map's divisor.
void DrawSinePowerRestart(SinePowerState& s, const SinePowerMap& map);

// Shifts the view -e .. e by c/2 along both axes, so the square of side 2e is
// centred on (c/2, c/2), and sets ViewWidth and ViewHeight.
void CentreSinePowerView(SinePowerState& s);

// One draw step: 200 kept points of the map, paced to 20 ms; the picture's
// last step posts WM_USER for the next one.
void SinePowerStep(HWND window, SinePowerState& s, const SinePowerMap& map);
