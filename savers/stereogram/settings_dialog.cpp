// vorn.scr's settings dialog (resource 2500): the Delay scroll bar, the
// Monitor Size list, the Fractals/Shapes choice with its two lists, and the
// saving of the saver's keys.
#include "savers/stereogram/depthweave.h"

namespace {

// The dialog works directly on the shared Depthweave state: opening it loads the saved values, and
// each list pick is written into the state at once. The scroll bar and the radio buttons are
// instead read from their controls when the settings are saved. The values must match the ids in
// the dialog template.
enum : int {
    IDC_DELAY = 300,
    IDC_MONITOR_SIZE = 400,
    IDC_FRACTAL_VIEW = 450,
    IDC_SHAPE_LAYOUT = 460,
    IDC_FRACTALS = 201,
    IDC_SHAPES = 202,
};

// The position is the stored setting: StartFractal takes 0 as normal, 1 as inverted and 2 as a
// random choice, so the order must not change.
const char* const FractalViews[] = {"Normal", "Inverted", "Random"};
const char* const ShapeLayouts[] = {"Full Screen", "Tiled", "Random"};

// A value outside the list selects nothing.
void SelectListEntry(HWND dialog, int id, int value) {
    LRESULT count = SendDlgItemMessage(dialog, id, LB_GETCOUNT, 0, 0);
    // With 34 monitor sizes, 33 selects the last row and 34 becomes -1, which clears the
    // selection.
    WPARAM index = value >= 0 && value < count ? static_cast<WPARAM>(value) : static_cast<WPARAM>(-1);
    SendDlgItemMessage(dialog, id, LB_SETCURSEL, index, 0);
}

void FillList(HWND dialog, int id, const char* const* entries, int count) {
    for (int i = 0; i < count; i++)
        SendDlgItemMessage(dialog, id, LB_ADDSTRING, 0, PtrToLParam(entries[i]));
}

void EnableItem(HWND dialog, int id, BOOL enable) {
    EnableWindow(GetDlgItem(dialog, id), enable);
}

void InitSettingsDialog(HWND dialog) {
    const DepthweaveState& s = Depthweave;
    LoadDepthweaveSettings();

    HWND delay = GetDlgItem(dialog, IDC_DELAY);
    SetScrollRange(delay, SB_CTL, 0, 100, FALSE);
    SetScrollPos(delay, SB_CTL, s.Delay, TRUE);

    // Row 0 is 7 inches, matching the 7 that PatternWidthFor adds to the index.
    for (int inches = 7; inches <= 40; inches++) {
        char text[16];
        // The list sorts by text. The leading space puts 7, 8 and 9 before 10; without it they
        // would follow 40 and the indexes would no longer match the sizes.
        wsprintf(text, inches < 10 ? " %d inches" : "%d inches", inches);
        SendDlgItemMessage(dialog, IDC_MONITOR_SIZE, LB_ADDSTRING, 0, PtrToLParam(text));
    }
    SelectListEntry(dialog, IDC_MONITOR_SIZE, s.MonitorSize);
    FillList(dialog, IDC_FRACTAL_VIEW, FractalViews, 3);
    SelectListEntry(dialog, IDC_FRACTAL_VIEW, s.FractalView);
    FillList(dialog, IDC_SHAPE_LAYOUT, ShapeLayouts, 3);
    SelectListEntry(dialog, IDC_SHAPE_LAYOUT, s.ShapeLayout);

    InitPasswordControls(dialog);

    // CheckDlgButton sends no click, so the list of the other choice is disabled here.
    if (s.HiddenImage == 1) {
        EnableItem(dialog, IDC_SHAPE_LAYOUT, FALSE);
        CheckDlgButton(dialog, IDC_FRACTALS, BST_CHECKED);
    } else if (s.HiddenImage == 2) {
        EnableItem(dialog, IDC_FRACTAL_VIEW, FALSE);
        CheckDlgButton(dialog, IDC_SHAPES, BST_CHECKED);
    }
}

void ScrollDelay(WPARAM code, LPARAM lParam) {
    // The bar's handle comes from the high word of lParam, so handles must fit in 16 bits.
    ScrollSettingsBar(static_cast<HWND>(HIWORD(lParam)), code, lParam, 10);
}

int16_t ListSelection(HWND dialog, int id) {
    // Gives -1 when no row is selected.
    return static_cast<int16_t>(SendDlgItemMessage(dialog, id, LB_GETCURSEL, 0, 0));
}

}  // namespace

void SaveDepthweaveSettings(HWND dialog) {
    DepthweaveState& s = Depthweave;
    // Read from the bar and not from s.Delay, so code that changes the delay must move the bar
    // too.
    WriteSettingsInt("Slide1", GetScrollPos(GetDlgItem(dialog, IDC_DELAY), SB_CTL));
    WriteSettingsInt("Slide2", s.MonitorSize);
    WriteSettingsInt("List1", s.FractalView);
    WriteSettingsInt("List2", s.ShapeLayout);
    // Anything but a checked Shapes button is saved as 1, the fractal.
    s.HiddenImage = IsDlgButtonChecked(dialog, IDC_SHAPES) ? 2 : 1;
    WriteSettingsInt("radio", s.HiddenImage);
    WritePasswordKeys();
}

BOOL DepthweaveSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DepthweaveState& s = Depthweave;
    switch (message) {
    case WM_INITDIALOG:
        InitSettingsDialog(dialog);
        return TRUE;

    case WM_HSCROLL:
        ScrollDelay(wParam, lParam);
        return TRUE;

    case WM_COMMAND:
        // wParam is compared whole, so it must hold the control id alone. Notification codes are
        // not examined, and a list is simply read again at each one.
        switch (wParam) {
        case IDC_SETTINGS_DEFAULT:
            // The monitor size and the hidden-image choice stay as the dialog shows them.
            s.Delay = 15;
            s.FractalView = 2;
            s.ShapeLayout = 2;
            // The save that follows takes the delay from the bar, so the bar is moved first.
            SetScrollPos(GetDlgItem(dialog, IDC_DELAY), SB_CTL, 15, TRUE);
            return SaveAndEndSettings(dialog);
        // The auto radio buttons check themselves; only the lists are switched here, and
        // HiddenImage waits for the save.
        case IDC_FRACTALS:
            EnableItem(dialog, IDC_FRACTAL_VIEW, TRUE);
            EnableItem(dialog, IDC_SHAPE_LAYOUT, FALSE);
            return TRUE;
        case IDC_SHAPES:
            EnableItem(dialog, IDC_SHAPE_LAYOUT, TRUE);
            EnableItem(dialog, IDC_FRACTAL_VIEW, FALSE);
            return TRUE;
        case IDC_MONITOR_SIZE:
            s.MonitorSize = ListSelection(dialog, IDC_MONITOR_SIZE);
            return TRUE;
        case IDC_FRACTAL_VIEW:
            s.FractalView = ListSelection(dialog, IDC_FRACTAL_VIEW);
            return TRUE;
        case IDC_SHAPE_LAYOUT:
            s.ShapeLayout = ListSelection(dialog, IDC_SHAPE_LAYOUT);
            return TRUE;
        default:
            // OK, CANCEL and the password controls have no case above and go to the shell.
            return HandleShellCommand(dialog, wParam);
        }
    }
    return FALSE;
}
