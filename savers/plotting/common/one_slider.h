// The one-slider settings template of the chaos-game savers: "Slide1" (the
// "Iterations" scroll bar 300) with the password keys, its loading and saving,
// and the settings dialog that shows it.
#pragma once
#include <cstdint>
#include "platform/win.h"

// What one saver's slider is: the dialog's range and steps, the DEFAULT value,
// and the saver's rule for hand-edited values it could not run with.
struct OneSliderValues {
    int16_t DefaultValue;
    int16_t Minimum, Maximum;     // range of scroll bar 300
    int16_t PageStep;             // shaft clicks; the arrows move by 1
    // The loaded value as the saver can use it: values no slider gives that
    // would make a picture endless are brought into the slider's range.
    int16_t (*KeepUsable)(int16_t loaded);
};

struct OneSliderState {
    const OneSliderValues* Values;  // set by the saver's entry
    int16_t Slide1;
};

extern OneSliderState OneSlider;

enum : int { IDC_ITERATIONS = 300 };

// The LoadSettings hook: "Slide1" from the saver's section, then the password keys.
void LoadOneSliderSettings();
// The SaveSettings hook: "Slide1" from scroll bar 300 of the dialog, then the password keys.
void SaveOneSliderSettings(HWND dialog);

// The settings dialog procedure's work, for the saver whose values are given.
BOOL OneSliderDialogMessage(const OneSliderValues& values, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
