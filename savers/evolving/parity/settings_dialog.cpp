// parity.scr's settings dialog (resource 2500): the threshold scroll bar, the
// scan colour, the seed-image and brain lists, the three boxes, and the
// saving of the saver's keys.
#include "savers/evolving/common/threshold.h"
#include "savers/evolving/parity/parity.h"

namespace {

// The threshold scroll bar, IDC_THRESHOLD (300), is the one of the threshold
// savers' dialog, with a shaft step of its own.
constexpr int ThresholdPageStep = 25;

enum : int {
    IDC_RED = 201,
    IDC_GREEN = 202,
    IDC_BLUE = 203,
    IDC_BRAIN = 400,
    IDC_SEED_IMAGE = 500,
    IDC_RESTORE = 700,
    IDC_SAVE_ON_EXIT = 800,
    IDC_MONO = 900,
};

const char* const SeedNames[] = {"Random", "Squares", "Oval", "Linsquare"};

void EnableItem(HWND dialog, int id, BOOL enable) {
    EnableWindow(GetDlgItem(dialog, id), enable);
}

void EnableRadios(HWND dialog, BOOL enable) {
    EnableItem(dialog, IDC_RED, enable);
    EnableItem(dialog, IDC_GREEN, enable);
    EnableItem(dialog, IDC_BLUE, enable);
}

// A value outside the list selects nothing.
void FillList(HWND dialog, int id, const char* const* entries, int count, int selected) {
    for (int i = 0; i < count; i++)
        SendDlgItemMessage(dialog, id, LB_ADDSTRING, 0, PtrToLParam(entries[i]));
    WPARAM index = selected >= 0 && selected < count ? static_cast<WPARAM>(selected) : static_cast<WPARAM>(-1);
    SendDlgItemMessage(dialog, id, LB_SETCURSEL, index, 0);
}

int16_t ListSelection(HWND dialog, int id) {
    return static_cast<int16_t>(SendDlgItemMessage(dialog, id, LB_GETCURSEL, 0, 0));
}

void InitSettingsDialog(HWND dialog) {
    ParityState& s = Parity;
    LoadParitySettings();

    HWND bar = GetDlgItem(dialog, IDC_THRESHOLD);
    SetScrollRange(bar, SB_CTL, 0, 255, FALSE);
    SetScrollPos(bar, SB_CTL, s.Slide1, TRUE);

    FillList(dialog, IDC_BRAIN, BrainNames, BrainCount, s.Slide2);
    FillList(dialog, IDC_SEED_IMAGE, SeedNames, 4, s.Slide3);

    CheckDlgButton(dialog, IDC_RESTORE, s.Check1 != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_SAVE_ON_EXIT, s.Check2 != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_MONO, s.Check3 != 0 ? BST_CHECKED : BST_UNCHECKED);

    if (s.Check1 != 0) {
        EnableItem(dialog, IDC_THRESHOLD, FALSE);
        EnableRadios(dialog, FALSE);
    }
    if (s.Slide1 == 0)
        EnableRadios(dialog, FALSE);
    else
        EnableItem(dialog, IDC_SEED_IMAGE, FALSE);

    InitPasswordControls(dialog);

    switch (s.Radio1) {
    case 0:
    case 1:
        CheckDlgButton(dialog, IDC_RED, BST_CHECKED);
        s.Radio1 = 1;
        break;
    case 2:
        CheckDlgButton(dialog, IDC_GREEN, BST_CHECKED);
        break;
    case 3:
        CheckDlgButton(dialog, IDC_BLUE, BST_CHECKED);
        break;
    }
}

// The radios and the seed list follow the threshold while the saved image is
// not restored: a threshold scans the screen, none seeds from a picture.
void FollowThreshold(HWND dialog) {
    const ParityState& s = Parity;
    if (s.Check1 != 0)
        return;
    EnableRadios(dialog, s.Slide1 != 0);
    EnableItem(dialog, IDC_SEED_IMAGE, s.Slide1 == 0);
}

void ScrollThreshold(HWND dialog, WPARAM code, LPARAM lParam) {
    HWND bar = GetDlgItem(dialog, IDC_THRESHOLD);
    Parity.Slide1 = static_cast<int16_t>(ScrollThresholdBar(bar, code, lParam, ThresholdPageStep));
    FollowThreshold(dialog);
}

void RestoreBoxChanged(HWND dialog) {
    ParityState& s = Parity;
    s.Check1 = static_cast<int16_t>(IsDlgButtonChecked(dialog, IDC_RESTORE));
    // The threshold is what the scroll bar shows: a hand-edited value outside
    // 0..255 stands there limited, and that is what OK saves.
    const int threshold = GetScrollPos(GetDlgItem(dialog, IDC_THRESHOLD), SB_CTL);
    EnableItem(dialog, IDC_THRESHOLD, s.Check1 == 0);
    EnableRadios(dialog, s.Check1 == 0 && threshold != 0);
    EnableItem(dialog, IDC_SEED_IMAGE, s.Check1 == 0 && threshold == 0);
}

}  // namespace

void SaveParitySettings(HWND dialog) {
    ParityState& s = Parity;
    WriteSettingsInt("Check1", s.Check1);
    WriteSettingsInt("Check2", s.Check2);
    WriteSettingsInt("Check3", s.Check3);
    WriteSettingsInt("Slide1", GetScrollPos(GetDlgItem(dialog, IDC_THRESHOLD), SB_CTL));
    WriteSettingsInt("Slide2", s.Slide2);
    WriteSettingsInt("Slide3", s.Slide3);
    if (IsDlgButtonChecked(dialog, IDC_BLUE))
        s.Radio1 = 3;
    else if (IsDlgButtonChecked(dialog, IDC_GREEN))
        s.Radio1 = 2;
    else
        s.Radio1 = 1;
    WriteSettingsInt("Radio1", s.Radio1);
    WritePasswordKeys();
}

BOOL ParitySettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    ParityState& s = Parity;
    switch (message) {
    case WM_INITDIALOG:
        InitSettingsDialog(dialog);
        return TRUE;

    case WM_HSCROLL:
        ScrollThreshold(dialog, wParam, lParam);
        return FALSE;

    case WM_COMMAND:
        switch (wParam) {
        case IDC_SETTINGS_DEFAULT:
            // The seed image and the scan colour stay as the dialog shows them.
            s.Slide1 = 0;
            s.Slide2 = 0;
            s.Check1 = 0;
            s.Check2 = 0;
            s.Check3 = 0;
            SetScrollPos(GetDlgItem(dialog, IDC_THRESHOLD), SB_CTL, 0, TRUE);
            return SaveAndEndSettings(dialog);
        case IDC_BRAIN:
            s.Slide2 = ListSelection(dialog, IDC_BRAIN);
            return TRUE;
        case IDC_SEED_IMAGE:
            s.Slide3 = ListSelection(dialog, IDC_SEED_IMAGE);
            return TRUE;
        case IDC_RESTORE:
            RestoreBoxChanged(dialog);
            return TRUE;
        case IDC_SAVE_ON_EXIT:
            s.Check2 = static_cast<int16_t>(IsDlgButtonChecked(dialog, IDC_SAVE_ON_EXIT));
            return TRUE;
        case IDC_MONO:
            s.Check3 = static_cast<int16_t>(IsDlgButtonChecked(dialog, IDC_MONO));
            return TRUE;
        default:
            return HandleShellCommand(dialog, wParam);
        }
    }
    return FALSE;
}
