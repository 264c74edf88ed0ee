// The two-slider settings: loading, saving and the dialog with scroll bars 300 and 400.
#include "savers/plotting/common/two_slider.h"
#include "shell/shell.h"

// Holds the slider values of the running saver and moves them between the settings, this state and
// the dialog. The saver's entry must set Values before anything here runs, since loading and the
// dialog both read through it. Loading fills the state, but saving reads the scroll bars, so a new
// value has to reach the bars to be stored.
TwoSliderState TwoSlider;

namespace {

void InitTwoSliderDialog(HWND dialog) {
    const TwoSliderValues& values = *TwoSlider.Values;
    LoadTwoSliderSettings();
    HWND first = GetDlgItem(dialog, IDC_SLIDE1);
    // The range is set before the position because SetScrollPos limits the position to the current
    // range. A loaded 50 on a bar of 0..10 shows as 10, and saving then writes 10.
    SetScrollRange(first, SB_CTL, values.Minimum1, values.Maximum1, FALSE);
    SetScrollPos(first, SB_CTL, TwoSlider.Slide1, TRUE);
    HWND second = GetDlgItem(dialog, IDC_SLIDE2);
    SetScrollRange(second, SB_CTL, Slide2Minimum, Slide2Maximum, FALSE);
    SetScrollPos(second, SB_CTL, TwoSlider.Slide2, TRUE);
    InitPasswordControls(dialog);
}

// Moves the scroll bar that sent WM_HSCROLL; the saver's values stay as they are.
void ScrollSlider(WPARAM code, LPARAM lParam) {
    // The message arrives in its 16-bit form, with the bar's handle in the high word of lParam.
    ScrollSettingsBar(static_cast<HWND>(HIWORD(lParam)), code, lParam, TwoSliderPageStep);
}

}  // namespace

int16_t ClampToSlider(int16_t value, int16_t minimum, int16_t maximum) {
    if (value < minimum)
        return minimum;
    if (value > maximum)
        return maximum;
    return value;
}

void LoadTwoSliderSettings() {
    const TwoSliderValues& values = *TwoSlider.Values;
    TwoSlider.Slide1 = ReadSettingsInt("Slide1", values.Default1);
    TwoSlider.Slide2 = ReadSettingsInt("Slide2", values.Default2);
    // Runs after both reads, as the rule takes the two values together and changes them in place;
    // the stored settings are not touched.
    values.KeepUsable(&TwoSlider.Slide1, &TwoSlider.Slide2);
    ReadPasswordKeys();
}

void SaveTwoSliderSettings(HWND dialog) {
    WriteSettingsInt("Slide1", GetScrollPos(GetDlgItem(dialog, IDC_SLIDE1), SB_CTL));
    WriteSettingsInt("Slide2", GetScrollPos(GetDlgItem(dialog, IDC_SLIDE2), SB_CTL));
    WritePasswordKeys();
}

BOOL TwoSliderSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        InitTwoSliderDialog(dialog);
        return TRUE;

    case WM_HSCROLL:
        ScrollSlider(wParam, lParam);
        return FALSE;

    case WM_COMMAND:
        if (wParam == IDC_SETTINGS_DEFAULT) {
            // PassOn and the password stay as they stand.
            const TwoSliderValues& values = *TwoSlider.Values;
            TwoSlider.Slide1 = values.Default1;
            TwoSlider.Slide2 = values.Default2;
            // The bars move before the save, because SaveTwoSliderSettings takes its values from
            // them.
            SetScrollPos(GetDlgItem(dialog, IDC_SLIDE1), SB_CTL, values.Default1, TRUE);
            SetScrollPos(GetDlgItem(dialog, IDC_SLIDE2), SB_CTL, values.Default2, TRUE);
            return SaveAndEndSettings(dialog);
        }
        return HandleShellCommand(dialog, wParam);
    }
    return FALSE;
}
