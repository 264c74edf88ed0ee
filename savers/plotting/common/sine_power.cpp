// The draw step and view of the sine-power orbit savers, chaos.scr and
// twist.scr, whose maps differ only in their power term.
#include "savers/plotting/common/sine_power.h"
#include <cmath>
#include "savers/plotting/common/plotting_common.h"
#include "savers/plotting/common/two_slider.h"
#include "shell/shell.h"

namespace {

// Iterates a sine-power map and plots its points, a fixed number per step. SetUpSinePowerWindow
// copies the loaded sliders into the state, the saver's picture start then sets coefficients,
// bounds and view edges and calls CentreSinePowerView, and SinePowerStep relies on all of these.
// The orbit's position lives in the state, so it carries on from one step to the next.
constexpr int PointsPerStep = 200;
constexpr int16_t StepsPerOrbit = 5;
constexpr uint32_t StepMs = 20;
constexpr int BrightSum = 400;

}  // namespace

// With density 217 the count is 32850, too large for int16_t, so it becomes 10; 216 gives 32700
// and is kept.
void KeepSinePowerSliders(int16_t* density, int16_t* spatiation, int boundPerSpatiation, int boundBase) {
    int32_t steps = *density * 150 + 300;
    if (steps <= 0 || steps > INT16_MAX)
        *density = ClampToSlider(*density, 0, 10);
    int32_t bound = *spatiation * boundPerSpatiation + boundBase;
    if (bound < 0 || bound > INT16_MAX)
        *spatiation = ClampToSlider(*spatiation, 0, 10);
}

void SetUpSinePowerWindow(SinePowerState& s) {
    s.BlackBrush = CreateBlackBrush();
    s.Density = TwoSlider.Slide1;
    s.Spatiation = TwoSlider.Slide2;
}

void DrawSinePowerRestart(SinePowerState& s, const SinePowerMap& map) {
    s.x = static_cast<float>(RandBelow(32000) / map.RestartDivisor);
    s.y = static_cast<float>(RandBelow(32000) / map.RestartDivisor);
}

// Without the sine term the map is a quarter turn about (c/2, c/2), hence this centre. The shift
// adds to the edges, so they must be set afresh before each call.
void CentreSinePowerView(SinePowerState& s) {
    const double shift = s.c / 2.0;
    s.ViewLeft = static_cast<float>(s.ViewLeft + shift);
    s.ViewBottom = static_cast<float>(s.ViewBottom + shift);
    s.ViewRight = static_cast<float>(s.ViewRight + shift);
    s.ViewTop = static_cast<float>(s.ViewTop + shift);
    s.ViewWidth = static_cast<float>(static_cast<double>(s.ViewRight) - s.ViewLeft);
    s.ViewHeight = static_cast<float>(static_cast<double>(s.ViewBottom) - s.ViewTop);
}

void SinePowerStep(HWND window, SinePowerState& s, const SinePowerMap& map) {
    HDC dc = GetDC(window);
    s.StepCounter += 1;
    s.RestartCounter += 1;
    // The restart opens the fifth step, so counting from 0 the first orbit gets four steps and
    // later ones five.
    if (s.RestartCounter == StepsPerOrbit) {
        DrawSinePowerRestart(s, map);
        s.OrbitColour = BrightRandomColour(BrightSum);
        s.RestartCounter = 0;
    }

    const uint32_t t0 = GetTickCount();
    const double width = Shell.ScreenWidth, height = Shell.ScreenHeight;
    int kept = 0;
    while (kept < PointsPerStep) {
        const double oldX = s.x, oldY = s.y;
        s.x = static_cast<float>(oldY - std::sin(oldX) * map.Power(s, oldX, oldY));
        s.y = static_cast<float>(s.c - oldX);
        // This is the squared distance from the origin: a bound of 5100 lets points out to about
        // 71.
        const float r2 = static_cast<float>(double(s.x) * s.x + double(s.y) * s.y);
        // A value that is not a finite number fails the test too.
        if (!(r2 <= s.EscapeBound)) {
            DrawSinePowerRestart(s, map);
            continue;
        }
        const float sx = static_cast<float>((s.x - double(s.ViewLeft)) / s.ViewWidth * width);
        const float sy = static_cast<float>((s.y - double(s.ViewTop)) / s.ViewHeight * height);
        // Points outside the view are not drawn but still count as kept, so an orbit off the
        // screen cannot hold up the step.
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
