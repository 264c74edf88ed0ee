// cardel.scr's frame: the descriptor and entry, the window procedure, the
// picture start that draws the coefficients, and the draw step.
#include "savers/plotting/cardel/quibbet.h"
#include <cmath>
#include "savers/plotting/common/plotting_common.h"

QuibbetState Quibbet;

namespace {

constexpr int PointsPerStep = 200;
constexpr int16_t StepsPerOrbit = 10;
constexpr int16_t StepsPerPicture = 650;
constexpr uint32_t StepMs = 24;

// Outside the sliders' ranges a or b leaves the region where the orbit stays
// bounded, and the orbit runs off to infinity within a few dozen points.
void KeepQuibbetSliders(int16_t* gravitation, int16_t* spatiation) {
    *gravitation = ClampToSlider(*gravitation, 0, 10);
    *spatiation = ClampToSlider(*spatiation, 0, 10);
}

// Each channel is a draw of 0..533 moved up by 40 and taken modulo 256.
COLORREF QuibbetColour() {
    const int red = (RandBelow(534) + 40) % 256;
    const int green = (RandBelow(534) + 40) % 256;
    const int blue = (RandBelow(534) + 40) % 256;
    return RGB(red, green, blue);
}

// An orbit starts on the diagonal at s, -9.999 .. 9.999.
void DrawStartValue() {
    float s = static_cast<float>(RandBelow(10000) / 1000.0);
    if (RandBelow(2) == 0)
        s = -s;
    Quibbet.x = Quibbet.y = s;
}

}  // namespace

const TwoSliderValues QuibbetSliders = {
    .Default1 = 0, .Default2 = 0, .Minimum1 = 0, .Maximum1 = 10, .KeepUsable = KeepQuibbetSliders,
};

const SaverDescriptor QuibbetDescriptor = {
    .ClassName = "Quorvane Screen Saver.Quibbet",
    .DialogCaption = "Quibbetman Screen Saver",
    .SettingsDialogId = IDD_QUIBBET_SETTINGS,
    .PasswordEnableId = IDC_PASSWORD_ENABLE,
    .ChangeId = IDC_CHANGE_PASSWORD,
    .WndProc = QuibbetWndProc,
    .SettingsDlgProc = TwoSliderSettingsDlgProc,
    .DrawStep = QuibbetStep,
    .LoadSettings = LoadTwoSliderSettings,
    .SaveSettings = SaveTwoSliderSettings,
    .Background = SaverBackground::Black,
    .Threshold = nullptr,
    .LoadBeforeRegister = false,
    .ReleaseObjects = nullptr,
};

const tavik::ProgramInfo QuibbetProgram = {
    "cardel.scr", "CARDEL", "SCRNSAVE:Tavik Quibbet", QuibbetEntry, &QuibbetResources,
};

int QuibbetEntry(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand) {
    Quibbet = {};
    TwoSlider = {.Values = &QuibbetSliders, .Slide1 = 0, .Slide2 = 0};
    return SaverMain(QuibbetDescriptor, instance, previousInstance, commandTail, showCommand);
}

LRESULT QuibbetWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        StartSaverWindow(window, SaverSeed::TickCount);
        Quibbet.BlackBrush = CreateBlackBrush();
        Quibbet.Gravitation = TwoSlider.Slide1;
        Quibbet.Spatiation = TwoSlider.Slide2;
        break;
    case WM_USER:
        StartPictureOnWindow(window, QuibbetNewPicture);
        break;
    }
    return SaverBaseWndProc(window, message, wParam, lParam);
}

void QuibbetNewPicture(HDC dc) {
    QuibbetState& s = Quibbet;
    FillRect(dc, &Shell.ScreenRect, s.BlackBrush);
    s.StepCounter = 0;
    DrawStartValue();
    s.OrbitColour = QuibbetColour();

    s.ViewLeft = -13.0f;
    s.ViewTop = -11.0f;
    s.ViewRight = 19.0f;
    s.ViewBottom = 14.5f;
    if (RandBelow(2) == 1) {
        s.ViewLeft = 19.0f;
        s.ViewRight = -13.0f;
    }
    s.ViewWidth = s.ViewRight - s.ViewLeft;
    s.ViewHeight = s.ViewBottom - s.ViewTop;

    // From here on the picture follows from the clock: two pictures started
    // within the same second get the same coefficients.
    SeedRandomFrom(SaverSeed::ClockSeconds);
    const int16_t ra = RandBelow(2001);
    const int16_t rb = RandBelow(401);
    s.a = static_cast<float>(ra / 1000000.0 + 0.998 - s.Gravitation / 200.0);
    s.b = static_cast<float>(rb / 1000.0 + 0.6 - s.Spatiation / 18.0);
    if (RandBelow(10) > s.Gravitation + 4)
        s.a = 1.0f;
    if (RandBelow(10) > s.Spatiation + 4)
        s.b = 1.0f;
}

void QuibbetStep(HWND window) {
    QuibbetState& s = Quibbet;
    HDC dc = GetDC(window);
    s.StepCounter += 1;
    s.RestartCounter += 1;
    if (s.RestartCounter == StepsPerOrbit) {
        DrawStartValue();
        s.OrbitColour = QuibbetColour();
        s.RestartCounter = 0;
    }

    const uint32_t t0 = GetTickCount();
    const double width = Shell.ScreenWidth, height = Shell.ScreenHeight;
    for (int i = 0; i < PointsPerStep; i++) {
        const float t = static_cast<float>(std::fabs(double(s.x)) * s.b + (1 - double(s.a) * s.y));
        s.y = s.x;
        s.x = t;
        const double sx = (s.x - double(s.ViewLeft)) / s.ViewWidth * width;
        const double sy = (s.y - double(s.ViewTop)) / s.ViewHeight * height;
        // The truncated position must lie strictly inside the screen, so
        // column and row 0 stay dark. Tested on the real values, before the
        // truncation, so an orbit far off the screen (or not a number) is never
        // turned into an integer it does not fit.
        if (sx >= 1 && sx < width && sy >= 1 && sy < height)
            SetPixel(dc, static_cast<int>(sx), static_cast<int>(sy), s.OrbitColour);
    }
    WaitForStepEnd(t0, StepMs);
    ReleaseDC(window, dc);

    if (s.StepCounter == StepsPerPicture) {
        s.StepCounter = 0;
        PostMessage(window, WM_USER, 0, 0);
    }
}
