// twist.scr's frame: the descriptor and entry, the window procedure, the
// picture start that draws the map's coefficients; the draw step is the
// one shared with the other sine-power saver, with this saver's power term.
#include "savers/plotting/twist/twist.h"
#include <cmath>

SinePowerState Twist;

namespace {

constexpr int BrightSum = 400;

// The escape bound is Spatiation * 100 + 15.
void KeepTwistSliders(int16_t* density, int16_t* spatiation) {
    KeepSinePowerSliders(density, spatiation, 100, 15);
}

// twist.scr's power term |a y - b|^(y - b), whose exponent moves with the
// point; a fresh orbit starts in 0 .. 7.99975 on both axes.
double TwistPower(const SinePowerState& s, double, double oldY) {
    return std::pow(std::fabs(s.a * oldY - s.b), oldY - s.b);
}

const SinePowerMap TwistMap = {TwistPower, 4000.0};

}  // namespace

const TwoSliderValues TwistSliders = {
    .Default1 = 0, .Default2 = 5, .Minimum1 = 0, .Maximum1 = 10, .KeepUsable = KeepTwistSliders,
};

const SaverDescriptor TwistDescriptor = {
    .ClassName = "Quorvane Screen Saver.Twist",
    .DialogCaption = "Twist Screen Saver",
    .SettingsDialogId = IDD_SETTINGS,
    .PasswordEnableId = IDC_PASSWORD_ENABLE_700,
    .ChangeId = IDC_CHANGE_PASSWORD_700,
    .WndProc = TwistWndProc,
    .SettingsDlgProc = TwoSliderSettingsDlgProc,
    .DrawStep = TwistStep,
    .LoadSettings = LoadTwoSliderSettings,
    .SaveSettings = SaveTwoSliderSettings,
    .Background = SaverBackground::Black,
    .Threshold = nullptr,
    .LoadBeforeRegister = false,
    .ReleaseObjects = nullptr,
};

const tavik::ProgramInfo TwistProgram = {
    "twist.scr", "CARDEL", "SCRNSAVE:Tavik Twist", TwistEntry, &TwistResources,
};

int TwistEntry(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand) {
    Twist = {};
    TwoSlider = {.Values = &TwistSliders, .Slide1 = 0, .Slide2 = 0};
    return SaverMain(TwistDescriptor, instance, previousInstance, commandTail, showCommand);
}

LRESULT TwistWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // Seeded once, from the tick count, for the whole run.
        StartSaverWindow(window, SaverSeed::TickCount);
        SetUpSinePowerWindow(Twist);
        break;
    case WM_USER:
        StartPictureOnWindow(window, TwistNewPicture);
        break;
    }
    return SaverBaseWndProc(window, message, wParam, lParam);
}

void TwistNewPicture(HDC dc) {
    SinePowerState& s = Twist;
    FillRect(dc, &Shell.ScreenRect, s.BlackBrush);
    s.StepCounter = 0;
    DrawSinePowerRestart(s, TwistMap);
    s.OrbitColour = BrightRandomColour(BrightSum);

    s.EscapeBound = static_cast<int16_t>(s.Spatiation * 100 + 15);
    s.StepsPerPicture = static_cast<int16_t>(s.Density * 150 + 300);

    const float e = static_cast<float>((RandBelow(7000) + 3000) / 1000.0);
    s.ViewLeft = s.ViewTop = -e;
    s.ViewRight = s.ViewBottom = e;

    s.c = static_cast<float>(RandBelow(18000) / 9000.0);
    s.a = static_cast<float>((RandBelow(1800) + 1) / 6000.0);
    s.b = static_cast<float>((RandBelow(18000) + 1) / 9000.0 + 1);

    CentreSinePowerView(s);
}

void TwistStep(HWND window) {
    SinePowerStep(window, Twist, TwistMap);
}
