// koru.scr's settings dialog (resource 2000): the Detail, Index, Inversion and
// Palette radio buttons, the fractal list, the Delay scroll bar, and the
// saving of the saver's keys.
#include "savers/fractalset/dynamic.h"

namespace {

// These repeat the ids in the dialog template. The command handler tests each section as a range
// from its lowest to its highest id, so a section's ids must stay consecutive and free of other
// controls.
enum : int {
    IDC_HIGH = 201,
    IDC_MEDIUM = 202,
    IDC_LOW = 203,
    IDC_INDEX_INDEX = 501,
    IDC_INDEX_INFIMUM = 502,
    IDC_INDEX_RANDOM = 503,
    IDC_INDEX_NONE = 504,
    IDC_INVERT_INVERT = 602,
    IDC_INVERT_RANDOM = 603,
    IDC_INVERT_NONE = 604,
    IDC_PALETTE_RANDOM = 403,
    IDC_PALETTE_BLUE = 408,
    IDC_FRACTAL_LIST = 301,
    IDC_DELAY = 801,
};

// An entry's position is the stored Fractal value and also the index into ListedTypes in
// dynamic.cpp: "Mandel" is entry 7 and ListedTypes[7] is TypeMandel. Reorder both together.
const char* const FractalList[11] = {
    "All Fractals randomly selected", "Basic Korua set", "Cos(z)", "Exp(z)", "Sin(z)", "Newtexp(z)",
    "Jul_m_mg", "Mandel", "3h_four", "Cells", "Magmag",
};

// The radio button of each value, by value.
const int DetailRadios[3] = {IDC_LOW, IDC_MEDIUM, IDC_HIGH};                          // Detail 1 .. 3
// The ids do not follow the order of the values, so a click is turned back into a value by
// searching this table, not by subtraction.
const int InvertRadios[3] = {IDC_INVERT_NONE, IDC_INVERT_INVERT, IDC_INVERT_RANDOM};  // Invert 0 .. 2
// Value 3 is the random choice: StartDynamicPicture then draws 0, 1 or 2 anew for each picture.
const int IndexRadios[4] = {IDC_INDEX_NONE, IDC_INDEX_INFIMUM, IDC_INDEX_INDEX, IDC_INDEX_RANDOM};  // Index 0 .. 3

// A value outside the section's range checks nothing.
void CheckRadio(HWND dialog, const int* radios, int count, int index) {
    // The test also guards the table read: a stored Detail of 0 arrives here as index -1.
    // BM_SETCHECK marks one button without clearing its group, which lets all four sections show a
    // check at once.
    if (index >= 0 && index < count)
        SendDlgItemMessage(dialog, radios[index], BM_SETCHECK, 1, 0);
}

void InitSettingsDialog(HWND dialog) {
    const DynamicState& s = Dynamic;
    // Must come before the controls are filled, since they all show what is in Dynamic; s is a
    // reference and so sees the loaded values.
    LoadDynamicSettings();
    CheckDetailRadio(dialog);
    CheckInvertRadio(dialog);
    CheckPaletteRadio(dialog);
    CheckIndexRadio(dialog);

    for (const char* entry : FractalList)
        SendDlgItemMessage(dialog, IDC_FRACTAL_LIST, LB_ADDSTRING, 0, PtrToLParam(entry));
    // A value outside the list selects nothing.
    const WPARAM selection = s.Fractal >= 0 && s.Fractal <= 10 ? static_cast<WPARAM>(s.Fractal) : static_cast<WPARAM>(-1);
    SendDlgItemMessage(dialog, IDC_FRACTAL_LIST, LB_SETCURSEL, selection, 0);

    HWND delay = GetDlgItem(dialog, IDC_DELAY);
    // The range goes first because SetScrollPos limits the position to the range in force.
    SetScrollRange(delay, SB_CTL, 0, 100, FALSE);
    SetScrollPos(delay, SB_CTL, s.Delay, TRUE);

    InitPasswordControls(dialog);
}

// Delay counts seconds (WaitingAtDetail multiplies it by 1000), so the bar spans 0 to 100 seconds.
// It is read back only when ScrollSettingsBar returns true.
void ScrollDelay(HWND dialog, WPARAM code, LPARAM lParam) {
    HWND bar = GetDlgItem(dialog, IDC_DELAY);
    // The scroll bar keeps the position within 0 .. 100.
    if (ScrollSettingsBar(bar, code, lParam, 10)) Dynamic.Delay = static_cast<int16_t>(GetScrollPos(bar, SB_CTL));
}

}  // namespace

// Detail counts from 1 and the table from 0: Detail 2 becomes index 1, Medium.
void CheckDetailRadio(HWND dialog) {
    CheckRadio(dialog, DetailRadios, 3, Dynamic.Detail - 1);
}

void CheckInvertRadio(HWND dialog) {
    CheckRadio(dialog, InvertRadios, 3, Dynamic.Invert);
}

void CheckIndexRadio(HWND dialog) {
    CheckRadio(dialog, IndexRadios, 4, Dynamic.Index);
}

// The palette ids run in the order of the values, so no table is needed: 4 gives 403 + 4 = 407,
// Green.
void CheckPaletteRadio(HWND dialog) {
    const int palette = Dynamic.Palette;
    if (palette >= 0 && palette <= 5)
        SendDlgItemMessage(dialog, IDC_PALETTE_RANDOM + palette, BM_SETCHECK, 1, 0);
}

// The dialog handle is unused because the handlers have already put each choice into Dynamic.
// Values are written as they stand, even one no control could show.
void SaveDynamicSettings(HWND) {
    const DynamicState& s = Dynamic;
    WriteSettingsInt("Detail", s.Detail);
    WriteSettingsInt("Index", s.Index);
    WriteSettingsInt("Fractal", s.Fractal);
    WriteSettingsInt("Invert", s.Invert);
    WriteSettingsInt("Palette", s.Palette);
    WriteSettingsInt("Delay", s.Delay);
    WritePasswordKeys();
}

// Clicks and scrolling change Dynamic at once, but the settings keys are written only through
// SaveDynamicSettings. TRUE marks a message as handled.
BOOL DynamicSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DynamicState& s = Dynamic;
    switch (message) {
    case WM_INITDIALOG:
        InitSettingsDialog(dialog);
        return TRUE;

    case WM_HSCROLL:
        ScrollDelay(dialog, wParam, lParam);
        return TRUE;

    case WM_COMMAND: {
        // The whole of wParam is taken as the id, so the notification code is not looked at.
        const int id = static_cast<int>(wParam);
        // The radio buttons of the four sections are one group: a click
        // clears the others, so the other sections' choices are checked again.
        if (id >= IDC_HIGH && id <= IDC_LOW) {
            // Detail rises as the id falls: 203 gives 1 and 201 gives 3.
            s.Detail = static_cast<int16_t>(IDC_LOW - id + 1);
            CheckInvertRadio(dialog);
            CheckPaletteRadio(dialog);
            CheckIndexRadio(dialog);
            return TRUE;
        }
        if (id >= IDC_INDEX_INDEX && id <= IDC_INDEX_NONE) {
            // Id 502, for instance, is found at position 1, so Index becomes 1.
            for (int16_t value = 0; value < 4; value++)
                if (IndexRadios[value] == id)
                    s.Index = value;
            CheckDetailRadio(dialog);
            CheckInvertRadio(dialog);
            CheckPaletteRadio(dialog);
            return TRUE;
        }
        if (id >= IDC_INVERT_INVERT && id <= IDC_INVERT_NONE) {
            for (int16_t value = 0; value < 3; value++)
                if (InvertRadios[value] == id)
                    s.Invert = value;
            CheckDetailRadio(dialog);
            CheckPaletteRadio(dialog);
            CheckIndexRadio(dialog);
            return TRUE;
        }
        if (id >= IDC_PALETTE_RANDOM && id <= IDC_PALETTE_BLUE) {
            s.Palette = static_cast<int16_t>(id - IDC_PALETTE_RANDOM);
            CheckDetailRadio(dialog);
            CheckInvertRadio(dialog);
            CheckIndexRadio(dialog);
            return TRUE;
        }
        if (id == IDC_FRACTAL_LIST) {
            // With nothing selected LB_GETCURSEL gives -1, which ChooseFractalType treats as a
            // value outside the list.
            s.Fractal = static_cast<int16_t>(SendDlgItemMessage(dialog, IDC_FRACTAL_LIST, LB_GETCURSEL, 0, 0));
            return TRUE;
        }
        if (id == IDC_SETTINGS_DEFAULT) {
            // The password and "Password Enable" stay as they stand.
            s.Delay = 0;
            SetScrollPos(GetDlgItem(dialog, IDC_DELAY), SB_CTL, 0, TRUE);
            // These match the defaults LoadDynamicSettings passes to ReadSettingsInt; keep the two
            // in step.
            s.Detail = 1;
            s.Invert = 0;
            s.Fractal = 0;
            s.Index = 0;
            s.Palette = 0;
            return SaveAndEndSettings(dialog);
        }
        // Ids not claimed above, such as OK, CANCEL and the password controls, go to the shell's
        // handler.
        return HandleShellCommand(dialog, wParam);
    }
    }
    return FALSE;
}
