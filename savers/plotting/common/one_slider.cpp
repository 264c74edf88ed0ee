// The one-slider settings: loading, saving and the dialog with scroll bar 300.
#include "savers/plotting/common/one_slider.h"
#include "shell/shell.h"

OneSliderState OneSlider;

namespace {

void InitOneSliderDialog(const OneSliderValues& values, HWND dialog) {
    LoadOneSliderSettings();
    HWND bar = GetDlgItem(dialog, IDC_ITERATIONS);
    SetScrollRange(bar, SB_CTL, values.Minimum, values.Maximum, FALSE);
    // The scroll bar shows a value outside its range at the nearer end.
    SetScrollPos(bar, SB_CTL, OneSlider.Slide1, TRUE);
    InitPasswordControls(dialog);
}

void ScrollIterations(const OneSliderValues& values, WPARAM code, LPARAM lParam) {
    ScrollSettingsBar(static_cast<HWND>(HIWORD(lParam)), code, lParam, values.PageStep);
}

}  // namespace

void LoadOneSliderSettings() {
    const OneSliderValues& values = *OneSlider.Values;
    OneSlider.Slide1 = values.KeepUsable(ReadSettingsInt("Slide1", values.DefaultValue));
    ReadPasswordKeys();
}

void SaveOneSliderSettings(HWND dialog) {
    WriteSettingsInt("Slide1", GetScrollPos(GetDlgItem(dialog, IDC_ITERATIONS), SB_CTL));
    WritePasswordKeys();
}

BOOL OneSliderDialogMessage(const OneSliderValues& values, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        InitOneSliderDialog(values, dialog);
        return TRUE;

    case WM_HSCROLL:
        ScrollIterations(values, wParam, lParam);
        return FALSE;

    case WM_COMMAND:
        if (wParam == IDC_SETTINGS_DEFAULT) {
            // PassOn and the password stay as they stand.
            OneSlider.Slide1 = values.DefaultValue;
            SetScrollPos(GetDlgItem(dialog, IDC_ITERATIONS), SB_CTL, values.DefaultValue, TRUE);
            return SaveAndEndSettings(dialog);
        }
        return HandleShellCommand(dialog, wParam);
    }
    return FALSE;
}
