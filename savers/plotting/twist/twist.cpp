// twist.scr's frame: the descriptor and entry, the window procedure, the
// picture start that draws the map's coefficients, and the draw step.
#include "savers/plotting/twist/twist.h"
#include <cmath>
#include "savers/plotting/common/plotting_common.h"

TwistState Twist;

namespace {

constexpr int PointsPerStep = 200;
constexpr int16_t StepsPerOrbit = 5;
constexpr uint32_t StepMs = 20;
constexpr int BrightSum = 400;

// Hand-edited values whose counts do not fit 16 bits or are not positive:
// an escape bound below 0 rejects every point, so a step never ends, and a
// picture of 0 or fewer steps never ends.
void KeepTwistSliders(int16_t* density, int16_t* spatiation) {
    int32_t steps = *density * 150 + 300;
    if (steps <= 0 || steps > INT16_MAX)
        *density = ClampToSlider(*density, 0, 10);
    int32_t bound = *spatiation * 100 + 15;
    if (bound < 0 || bound > INT16_MAX)
        *spatiation = ClampToSlider(*spatiation, 0, 10);
}

// A fresh orbit start in 0 .. 7.99975 on both axes.
void DrawRestartPoint() {
    Twist.x = static_cast<float>(RandBelow(32000) / 4000.0);
    Twist.y = static_cast<float>(RandBelow(32000) / 4000.0);
}

}  // namespace

const TwoSliderValues TwistSliders = {0, 5, 0, 10, KeepTwistSliders};

const SaverDescriptor TwistDescriptor = {
    "Quorvane Screen Saver.Twist",
    "Twist Screen Saver",
    2500,
    701,
    702,
    TwistWndProc,
    TwoSliderSettingsDlgProc,
    TwistStep,
    LoadTwoSliderSettings,
    SaveTwoSliderSettings,
    SaverBackground::Black,
    nullptr,
    false,
    nullptr,
};

const tavik::ProgramInfo TwistProgram = {
    "twist.scr", "CARDEL", "SCRNSAVE:Tavik Twist", TwistEntry, &TwistResources,
};

int TwistEntry(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand) {
    Twist = {};
    TwoSlider = {};
    TwoSlider.Values = &TwistSliders;
    return SaverMain(TwistDescriptor, instance, previousInstance, commandTail, showCommand);
}

LRESULT TwistWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // Seeded once, from the tick count, for the whole run.
        SeedRandom(static_cast<uint16_t>(GetCurrentTime()));
        ReadScreenSize();
        Twist.BlackBrush = CreateBlackBrush();
        LoadTwoSliderSettings();
        Twist.Density = TwoSlider.Slide1;
        Twist.Spatiation = TwoSlider.Slide2;
        PostMessage(window, WM_USER, 0, 0);
        break;
    case WM_USER: {
        HDC dc = GetDC(window);
        TwistNewPicture(dc);
        ReleaseDC(window, dc);
        break;
    }
    }
    return SaverBaseWndProc(window, message, wParam, lParam);
}

void TwistNewPicture(HDC dc) {
    TwistState& s = Twist;
    FillRect(dc, &Shell.ScreenRect, s.BlackBrush);
    s.StepCounter = 0;
    DrawRestartPoint();
    s.OrbitColour = BrightRandomColour(BrightSum);

    s.EscapeBound = static_cast<int16_t>(s.Spatiation * 100 + 15);
    s.StepsPerPicture = static_cast<int16_t>(s.Density * 150 + 300);

    const float e = static_cast<float>((RandBelow(7000) + 3000) / 1000.0);
    s.ViewLeft = s.ViewTop = -e;
    s.ViewRight = s.ViewBottom = e;

    s.c = static_cast<float>(RandBelow(18000) / 9000.0);
    s.a = static_cast<float>((RandBelow(1800) + 1) / 6000.0);
    s.b = static_cast<float>((RandBelow(18000) + 1) / 9000.0 + 1);

    // The square of side 2e is centred on (c/2, c/2).
    const double shift = s.c / 2.0;
    s.ViewLeft = static_cast<float>(s.ViewLeft + shift);
    s.ViewBottom = static_cast<float>(s.ViewBottom + shift);
    s.ViewRight = static_cast<float>(s.ViewRight + shift);
    s.ViewTop = static_cast<float>(s.ViewTop + shift);
    s.ViewWidth = static_cast<float>(static_cast<double>(s.ViewRight) - s.ViewLeft);
    s.ViewHeight = static_cast<float>(static_cast<double>(s.ViewBottom) - s.ViewTop);
}

void TwistStep(HWND window) {
    TwistState& s = Twist;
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
        s.x = static_cast<float>(oldY - std::sin(oldX) * std::pow(std::fabs(s.a * oldY - s.b), oldY - s.b));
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
