// The threshold settings template: loading and saving "Slide1" and "Radio1",
// the settings dialog with its scroll bar and three channel radios, and the
// channel test.
#include "savers/evolving/common/threshold.h"
#include "shell/shell.h"

// Carries two values, the threshold and the tested channel, from the stored settings into the
// dialog's controls and back, and gives drawing code the test that uses them. Loading fills
// ThresholdSettings, and the dialog shows what was loaded. Saving reads the controls and not the
// struct, so a change must reach a control before it can be stored. A drawing caller first picks a
// channel byte with ScanChannelByte and then asks PassesThreshold about it.
ThresholdState ThresholdSettings;

namespace {

// Both the end of the scroll range and the largest channel byte; PassesThreshold subtracts from
// it, so the two uses must stay equal.
constexpr int MaximumThreshold = 255;

// The channel has no effect at threshold 0, so the three radios are switched together with the bar
// leaving or reaching 0.
void EnableScanRadios(HWND dialog, bool enable) {
    EnableWindow(GetDlgItem(dialog, IDC_SCAN_RED), enable);
    EnableWindow(GetDlgItem(dialog, IDC_SCAN_GREEN), enable);
    EnableWindow(GetDlgItem(dialog, IDC_SCAN_BLUE), enable);
}

void InitThresholdDialog(HWND dialog) {
    ThresholdState& s = ThresholdSettings;
    LoadThresholdSettings();
    HWND bar = GetDlgItem(dialog, IDC_THRESHOLD);
    // The range goes in before the position, because SetScrollPos clamps to the current range.
    // Only the second call redraws.
    SetScrollRange(bar, SB_CTL, 0, MaximumThreshold, FALSE);
    SetScrollPos(bar, SB_CTL, s.Threshold, TRUE);
    // The template creates the radios enabled, so only the zero case needs a call here.
    if (s.Threshold == 0)
        EnableScanRadios(dialog, false);
    InitPasswordControls(dialog);
    switch (s.ScanColour) {
    // A stored 0 is shown as red and becomes 1 in the state; the stored value itself changes only
    // on saving.
    case 0:
    case 1:
        s.ScanColour = 1;
        SendDlgItemMessage(dialog, IDC_SCAN_RED, BM_SETCHECK, 1, 0);
        break;
    case 2:
        SendDlgItemMessage(dialog, IDC_SCAN_GREEN, BM_SETCHECK, 1, 0);
        break;
    case 3:
        SendDlgItemMessage(dialog, IDC_SCAN_BLUE, BM_SETCHECK, 1, 0);
        break;
    default:
        // A hand-edited value checks none; OK then saves red.
        break;
    }
}

void ScrollThreshold(HWND dialog, WPARAM code, LPARAM lParam) {
    // WM_HSCROLL carries the bar's handle in the high word of lParam, the 16-bit Windows packing.
    HWND bar = static_cast<HWND>(HIWORD(lParam));
    const int position = ScrollThresholdBar(bar, code, lParam, ThresholdSettings.PageStep);
    EnableScanRadios(dialog, position != 0);
}

}  // namespace

void LoadThresholdSettings() {
    ThresholdSettings.Threshold = ReadSettingsInt("Slide1", 0);
    ThresholdSettings.ScanColour = ReadSettingsInt("Radio1", 1);
    ReadPasswordKeys();
}

// Needs the dialog still open, since every value but the password comes from its controls.
// ThresholdSettings is left as it was.
void SaveThresholdSettings(HWND dialog) {
    WriteSettingsInt("Slide1", GetScrollPos(GetDlgItem(dialog, IDC_THRESHOLD), SB_CTL));
    // Red is the result when neither other radio is checked. Disabled radios keep their check, so
    // the channel survives a save at threshold 0.
    int scanColour = 1;
    if (SendDlgItemMessage(dialog, IDC_SCAN_GREEN, BM_GETCHECK, 0, 0) == 1)
        scanColour = 2;
    if (SendDlgItemMessage(dialog, IDC_SCAN_BLUE, BM_GETCHECK, 0, 0) == 1)
        scanColour = 3;
    WriteSettingsInt("Radio1", scanColour);
    WritePasswordKeys();
}

int ScrollThresholdBar(HWND bar, WPARAM code, LPARAM lParam, int pageStep) {
    // The bar's range is 0..MaximumThreshold, so it keeps the position there.
    ScrollSettingsBar(bar, code, lParam, pageStep);
    // Read back so that the caller gets the clamped value: a page of 10 right from 250 ends at
    // 255, not 260.
    return GetScrollPos(bar, SB_CTL);
}

int16_t LoadedThreshold() {
    return ThresholdSettings.Threshold;
}

BOOL ThresholdSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        InitThresholdDialog(dialog);
        return TRUE;

    case WM_HSCROLL:
        ScrollThreshold(dialog, wParam, lParam);
        return FALSE;

    case WM_COMMAND:
        if (wParam == IDC_SETTINGS_DEFAULT) {
            // The checked channel and the password stay as they stand.
            ThresholdSettings.Threshold = 0;
            // The bar has to move before the save, which reads its position and not the field set
            // above.
            SetScrollPos(GetDlgItem(dialog, IDC_THRESHOLD), SB_CTL, 0, TRUE);
            return SaveAndEndSettings(dialog);
        }
        return HandleShellCommand(dialog, wParam);
    }
    return FALSE;
}

// On false *byte is left untouched, so the caller must test the result before using it.
bool ScanChannelByte(COLORREF colour, int16_t scanColour, uint16_t* byte) {
    switch (scanColour) {
    case 1:
        *byte = GetRValue(colour);
        return true;
    case 2:
        *byte = GetGValue(colour);
        return true;
    case 3:
        *byte = GetBValue(colour);
        return true;
    }
    return false;
}

bool PassesThreshold(uint16_t byte, int16_t threshold) {
    // Threshold 100 gives the limit 155: byte 155 fails and 156 passes. Threshold 300 gives -45,
    // which wraps to 65491, above any byte.
    return byte > static_cast<uint16_t>(MaximumThreshold - threshold);
}

// WS_GROUP on Red and on the group box after Blue encloses the three radios, which makes them
// exclude each other; keep these entries in this order.
tavik::DialogTemplate ThresholdDialog(const char* caption, const char* title, int titleFrameHeight) {
    return tavik::DialogTemplate{
        {nullptr, IDD_SETTINGS},
        WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT,
        caption,
        21, 29, 170, 147,
        "HELV", 8,
        {
            {"STATIC", "", -1, SS_GRAYRECT, 1, 1, 168, 53},
            {"STATIC", "", -1, SS_GRAYRECT | WS_BORDER, 1, 119, 168, 27},
            {"STATIC", "", -1, SS_CENTER, 27, 18, 115, 12},
            {"STATIC", title, -1, SS_CENTER, 27, 28, 115, 12},
            {"STATIC", "0                                 255", -1, SS_LEFT, 65, 81, 96, 12},
            {"STATIC", "Threshold", -1, SS_LEFT | WS_GROUP, 10, 91, 50, 10},
            {"STATIC", "", -1, SS_BLACKFRAME, 1, 1, 168, 145},
            {"STATIC", "", -1, SS_BLACKFRAME, 1, 54, 168, 52},
            {"STATIC", "", -1, SS_BLACKFRAME, 27, 18, 115, titleFrameHeight},
            {"BUTTON", "Input", -1, BS_GROUPBOX, 5, 55, 160, 50},
            {"SCROLLBAR", "", IDC_THRESHOLD, SBS_HORZ | WS_TABSTOP, 66, 91, 90, 10},
            {"BUTTON", "Password Enable", IDC_PASSWORD_ENABLE, BS_CHECKBOX | WS_TABSTOP, 25, 109, 65, 9},
            {"BUTTON", "CHANGE", IDC_CHANGE_PASSWORD, BS_PUSHBUTTON | WS_DISABLED | WS_TABSTOP, 103, 108, 40, 10},
            {"BUTTON", "OK", 1, BS_PUSHBUTTON | WS_TABSTOP, 2, 123, 40, 20},
            {"BUTTON", "CANCEL", 2, BS_PUSHBUTTON | WS_TABSTOP, 44, 123, 40, 20},
            {"BUTTON", "DEFAULT", 200, BS_PUSHBUTTON | WS_TABSTOP, 86, 123, 40, 20},
            {"BUTTON", "HELP", 600, BS_PUSHBUTTON | WS_TABSTOP, 128, 123, 40, 20},
            {"BUTTON", "Red", IDC_SCAN_RED, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 20, 67, 30, 12},
            {"BUTTON", "Green", IDC_SCAN_GREEN, BS_AUTORADIOBUTTON, 70, 67, 30, 12},
            {"BUTTON", "Blue", IDC_SCAN_BLUE, BS_AUTORADIOBUTTON, 120, 67, 30, 12},
            {"BUTTON", "", -1, BS_GROUPBOX | WS_GROUP, 10, 60, 150, 20},
        },
    };
}
