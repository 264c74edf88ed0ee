// The two-slider settings template of the orbit and ring savers: "Slide1"
// (scroll bar 300) and "Slide2" (scroll bar 400) with the password keys, their
// loading and saving, and the one settings dialog procedure that shows them.
#pragma once
#include <cstdint>
#include "platform/win.h"

// What one saver's two sliders are: the range of scroll bar 300 (scroll bar
// 400 runs 0..10 in every saver), the DEFAULT values, and the saver's rule for
// hand-edited values it could not run with.
struct TwoSliderValues {
    int16_t Default1, Default2;
    int16_t Minimum1, Maximum1;   // range of scroll bar 300
    // Brings loaded values that would hang a step, make a picture endless or
    // give an undefined result into the sliders' ranges; others stay as read.
    void (*KeepUsable)(int16_t* slide1, int16_t* slide2);
};

struct TwoSliderState {
    const TwoSliderValues* Values;  // set by the saver's entry
    int16_t Slide1, Slide2;
};

extern TwoSliderState TwoSlider;

enum : int {
    IDC_SLIDE1 = 300,
    IDC_SLIDE2 = 400,
    Slide2Minimum = 0,
    Slide2Maximum = 10,
};

// The scroll bars step by 1 on the arrows and by this on the shaft.
constexpr int TwoSliderPageStep = 2;

// The LoadSettings hook: "Slide1" and "Slide2" from the saver's section, then the password keys.
void LoadTwoSliderSettings();
// The SaveSettings hook: both keys from scroll bars 300 and 400 of the dialog, then the password keys.
void SaveTwoSliderSettings(HWND dialog);
// The SettingsDlgProc of every two-slider saver.
BOOL TwoSliderSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// `value` brought into minimum..maximum.
int16_t ClampToSlider(int16_t value, int16_t minimum, int16_t maximum);
