// chaos.scr's frame: the descriptor and entry, the window procedure, the
// picture start that draws the map's coefficients, and the draw step.
#include "savers/plotting/chaos/chaos.h"
#include <cmath>
#include "savers/plotting/common/plotting_common.h"

ChaosState Chaos;

namespace {

constexpr int PointsPerStep = 200;
constexpr int16_t StepsPerOrbit = 5;
constexpr uint32_t StepMs = 20;
constexpr int BrightSum = 400;

// Hand-edited values whose counts do not fit 16 bits or are not positive:
// an escape bound below 0 rejects every point, so a step never ends, and a
// picture of 0 or fewer steps never ends.
void KeepChaosSliders(int16_t* density, int16_t* spatiation) {
    int32_t steps = *density * 150 + 300;
    if (steps <= 0 || steps > INT16_MAX)
        *density = ClampToSlider(*density, 0, 10);
    int32_t bound = *spatiation * 1000 + 100;
    if (bound < 0 || bound > INT16_MAX)
        *spatiation = ClampToSlider(*spatiation, 0, 10);
}

// A fresh orbit start in 0 .. 4.99984 on both axes.
void DrawRestartPoint() {
    Chaos.x = static_cast<float>(RandBelow(32000) / 6400.0);
    Chaos.y = static_cast<float>(RandBelow(32000) / 6400.0);
}

}  // namespace

const TwoSliderValues ChaosSliders = {0, 5, 0, 10, KeepChaosSliders};

const SaverDescriptor ChaosDescriptor = {
    "Quorvane Screen Saver.Chaos",
    "Chaos Screen Saver",
    2500,
    1030,
    1100,
    ChaosWndProc,
    TwoSliderSettingsDlgProc,
    ChaosStep,
    LoadTwoSliderSettings,
    SaveTwoSliderSettings,
    SaverBackground::Black,
    nullptr,
    false,
    nullptr,
};

const tavik::ProgramInfo ChaosProgram = {
    "chaos.scr", "CARDEL", "SCRNSAVE:Tavik Chaos", ChaosEntry, &ChaosResources,
};

int ChaosEntry(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand) {
    Chaos = {};
    TwoSlider = {};
    TwoSlider.Values = &ChaosSliders;
    return SaverMain(ChaosDescriptor, instance, previousInstance, commandTail, showCommand);
}

LRESULT ChaosWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        ReadScreenSize();
        Chaos.BlackBrush = CreateBlackBrush();
        LoadTwoSliderSettings();
        Chaos.Density = TwoSlider.Slide1;
        Chaos.Spatiation = TwoSlider.Slide2;
        SeedRandom(static_cast<uint16_t>(crt_time(nullptr)));
        PostMessage(window, WM_USER, 0, 0);
        break;
    case WM_USER: {
        HDC dc = GetDC(window);
        ChaosNewPicture(dc);
        ReleaseDC(window, dc);
        break;
    }
    }
    return SaverBaseWndProc(window, message, wParam, lParam);
}

void ChaosNewPicture(HDC dc) {
    ChaosState& s = Chaos;
    FillRect(dc, &Shell.ScreenRect, s.BlackBrush);
    s.StepCounter = 0;
    s.OrbitColour = BrightRandomColour(BrightSum);

    const float e = static_cast<float>((RandBelow(8000) + 1) / 1000.0);
    s.ViewLeft = s.ViewTop = -e;
    s.ViewRight = s.ViewBottom = e;

    s.EscapeBound = static_cast<int16_t>(s.Spatiation * 1000 + 100);
    s.StepsPerPicture = static_cast<int16_t>(s.Density * 150 + 300);

    // The first orbit starts on whole numbers: at (0, 0) when e is below 1.
    const int16_t k = static_cast<int16_t>(e);
    s.x = RandBelow(k);
    s.y = RandBelow(k);

    s.p = static_cast<float>((RandBelow(1000) + 1) / 2000.0);
    if (RandBelow(2) == 0)
        s.p = -s.p;
    s.c = static_cast<float>(RandBelow(18000) / 9000.0);
    s.a = static_cast<float>((RandBelow(18000) + 1) / 9000.0);
    s.b = static_cast<float>((RandBelow(18000) + 1) / 9000.0);

    // The square of side 2e is centred on (c/2, c/2).
    const double shift = s.c / 2.0;
    s.ViewLeft = static_cast<float>(s.ViewLeft + shift);
    s.ViewBottom = static_cast<float>(s.ViewBottom + shift);
    s.ViewRight = static_cast<float>(s.ViewRight + shift);
    s.ViewTop = static_cast<float>(s.ViewTop + shift);
    s.ViewWidth = static_cast<float>(static_cast<double>(s.ViewRight) - s.ViewLeft);
    s.ViewHeight = static_cast<float>(static_cast<double>(s.ViewBottom) - s.ViewTop);
}

void ChaosStep(HWND window) {
    ChaosState& s = Chaos;
    HDC dc = GetDC(window);
    s.StepCounter += 1;
    s.RestartCounter += 1;
    if (s.RestartCounter == StepsPerOrbit) {
        DrawRestartPoint();
        s.OrbitColour = BrightRandomColour(BrightSum);
        s.RestartCounter = 0;
    }

    const uint32_t t0 = GetTickCount();
    const double width = Shell.ScreenWidth, height = Shell.ScreenHeight;
    int kept = 0;
    while (kept < PointsPerStep) {
        const double oldX = s.x, oldY = s.y;
        s.x = static_cast<float>(oldY - std::sin(oldX) * std::pow(std::fabs(s.a * oldX - s.b), double(s.p)));
        s.y = static_cast<float>(s.c - oldX);
        const float r2 = static_cast<float>(double(s.x) * s.x + double(s.y) * s.y);
        // A value that is not a finite number fails the test too.
        if (!(r2 <= s.EscapeBound)) {
            DrawRestartPoint();
            continue;
        }
        const float sx = static_cast<float>((s.x - double(s.ViewLeft)) / s.ViewWidth * width);
        const float sy = static_cast<float>((s.y - double(s.ViewTop)) / s.ViewHeight * height);
        if (0 < sx && sx < width && 0 < sy && sy < height)
            SetPixel(dc, static_cast<int>(sx), static_cast<int>(sy), s.OrbitColour);
        kept += 1;
    }
    WaitForStepEnd(t0, StepMs);
    ReleaseDC(window, dc);

    if (s.StepCounter == s.StepsPerPicture) {
        s.StepCounter = 0;
        PostMessage(window, WM_USER, 0, 0);
    }
}
