// chaos.scr's frame: the descriptor and entry, the window procedure, the
// picture start that draws the map's coefficients; the draw step is the
// one shared with the other sine-power saver, with this saver's power term.
#include "savers/plotting/chaos/chaos.h"
#include <cmath>

SinePowerState Chaos;

namespace {

constexpr int BrightSum = 400;

// The escape bound is Spatiation * 1000 + 100.
void KeepChaosSliders(int16_t* density, int16_t* spatiation) {
    KeepSinePowerSliders(density, spatiation, 1000, 100);
}

// chaos.scr's power term |a x - b|^p, with the constant exponent p; a fresh
// orbit starts in 0 .. 4.99984 on both axes.
double ChaosPower(const SinePowerState& s, double oldX, double) {
    return std::pow(std::fabs(s.a * oldX - s.b), double(s.p));
}

const SinePowerMap ChaosMap = {ChaosPower, 6400.0};

}  // namespace

const TwoSliderValues ChaosSliders = {
    .Default1 = 0, .Default2 = 5, .Minimum1 = 0, .Maximum1 = 10, .KeepUsable = KeepChaosSliders,
};

const SaverDescriptor ChaosDescriptor = {
    .ClassName = "Quorvane Screen Saver.Chaos",
    .DialogCaption = "Chaos Screen Saver",
    .SettingsDialogId = IDD_SETTINGS,
    .PasswordEnableId = IDC_PASSWORD_ENABLE,
    .ChangeId = IDC_CHANGE_PASSWORD,
    .WndProc = ChaosWndProc,
    .SettingsDlgProc = TwoSliderSettingsDlgProc,
    .DrawStep = ChaosStep,
    .LoadSettings = LoadTwoSliderSettings,
    .SaveSettings = SaveTwoSliderSettings,
    .Background = SaverBackground::Black,
    .Threshold = nullptr,
    .LoadBeforeRegister = false,
    .ReleaseObjects = nullptr,
};

const tavik::ProgramInfo ChaosProgram = {
    "chaos.scr", "CARDEL", "SCRNSAVE:Tavik Chaos", ChaosEntry, &ChaosResources,
};

int ChaosEntry(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand) {
    Chaos = {};
    TwoSlider = {.Values = &ChaosSliders, .Slide1 = 0, .Slide2 = 0};
    return SaverMain(ChaosDescriptor, instance, previousInstance, commandTail, showCommand);
}

LRESULT ChaosWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        StartSaverWindow(window, SaverSeed::ClockSeconds);
        SetUpSinePowerWindow(Chaos);
        break;
    case WM_USER:
        StartPictureOnWindow(window, ChaosNewPicture);
        break;
    }
    return SaverBaseWndProc(window, message, wParam, lParam);
}

void ChaosNewPicture(HDC dc) {
    SinePowerState& s = Chaos;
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

    CentreSinePowerView(s);
}

void ChaosStep(HWND window) {
    SinePowerStep(window, Chaos, ChaosMap);
}
