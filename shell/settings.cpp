// The shell's controls in every settings dialog (OK, CANCEL, HELP, "Password
// Enable", "CHANGE") and the change-password dialog with its modal
// incorrect-password box.
#include <sodium.h>
#include <cstring>
#include "shell/shell.h"

static void EnableItem(HWND dialog, int id, BOOL enable) {
    EnableWindow(GetDlgItem(dialog, id), enable);
}

// Only a PassOn of exactly 1 counts as enabled: 2 or -1 shows an unchecked box and a disabled
// "CHANGE". PassOn itself is left as it is until the box is toggled.
void InitPasswordControls(HWND dialog) {
    // The box shows what PassOn says; one flag per dialog, not a running toggle.
    Shell.PassCheckState = Shell.PassOn == 1 ? 1 : 0;
    CheckDlgButton(dialog, Shell.Descriptor->PasswordEnableId, Shell.PassCheckState);
    EnableItem(dialog, Shell.Descriptor->ChangeId, Shell.PassCheckState);
}

// Flips the flag and sets the check mark from it, so box, "CHANGE" button and PassOn agree
// afterwards. PassOn changes in memory at once, and CANCEL does not put it back; writing it is
// left to SaveSettings.
void TogglePasswordEnable(HWND dialog) {
    Shell.PassCheckState = Shell.PassCheckState != 0 ? 0 : 1;
    CheckDlgButton(dialog, Shell.Descriptor->PasswordEnableId, Shell.PassCheckState);
    EnableItem(dialog, Shell.Descriptor->ChangeId, Shell.PassCheckState);
    Shell.PassOn = Shell.PassCheckState != 0 ? 1 : 0;
}

void RunChangePassword(HWND dialog) {
    FARPROC proc = MakeProcInstance(AsFarProc(ChangePasswordProc), Shell.Instance);
    if (proc != nullptr) {
        // NewPasswordStep passes this handle to SaveSettings, so it must be set before the modal
        // dialog runs. DialogBox returns only when that dialog has ended, and then both the handle
        // and the instance can go.
        Shell.SettingsDialog = dialog;
        DialogBox(Shell.Instance, "DLG_CHANGEPASSWORD", dialog, FromFarProc<DLGPROC>(proc));
        Shell.SettingsDialog = 0;
        FreeProcInstance(proc);
    }
    SendMessage(dialog, WM_NEXTDLGCTL, 0, 1);
}

void ShowSaverHelp(HWND dialog) {
    WinHelp(dialog, "cardel.hlp", HELP_FORCEFILE, 0);
}

BOOL SaveAndEndSettings(HWND dialog) {
    // Saving comes before EndDialog because SaveSettings takes its values from this dialog's
    // controls.
    Shell.Descriptor->SaveSettings(dialog);
    EndDialog(dialog, 1);
    return TRUE;
}

BOOL HandleShellCommand(HWND dialog, WPARAM id) {
    const SaverDescriptor& saver = *Shell.Descriptor;
    if (id == IDOK)
        return SaveAndEndSettings(dialog);
    if (id == IDCANCEL) {
        // CANCEL ends with the same result 1 as OK, so the caller of the dialog cannot tell the
        // two apart by it; the difference is that nothing is saved.
        EndDialog(dialog, 1);
        return TRUE;
    }
    // The two password ids differ between savers (1030 or 701 for the check box), so they are
    // compared at run time and cannot be case labels.
    if (id == IDC_SETTINGS_HELP)
        ShowSaverHelp(dialog);
    else if (id == saver.PasswordEnableId)
        TogglePasswordEnable(dialog);
    else if (id == saver.ChangeId)
        RunChangePassword(dialog);
    // HELP, the check box and "CHANGE" also arrive here after doing their work, so FALSE does not
    // mean that the id was unknown.
    return FALSE;
}

BOOL InvalidPasswordDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        // Only OK (and Enter) close it; Escape does not.
        if (wParam == IDOK) {
            EndDialog(dialog, 1);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

int16_t ShowInvalidPassword(HWND owner) {
    FARPROC proc = MakeProcInstance(AsFarProc(InvalidPasswordDlgProc), Shell.Instance);
    if (proc == nullptr)
        return 0;
    DialogBox(Shell.Instance, "DLG_INVALIDPASSWORD", owner, FromFarProc<DLGPROC>(proc));
    FreeProcInstance(proc);
    return 1;
}

// Clears both typing buffers with sodium_memzero, which the compiler may not drop as it could a
// memset whose result is never read.
static void WipeTypedPasswords() {
    sodium_memzero(Shell.PasswordScratch, sizeof(Shell.PasswordScratch));
    sodium_memzero(Shell.EnteredPassword, sizeof(Shell.EnteredPassword));
}

static void OpenChangeDialog(HWND dialog) {
    // ChangeStage 1 waits for the old password, 0 takes the new one. With no password stored there
    // is nothing to ask for, so the dialog starts at 0 with the old edit disabled; otherwise the
    // new edits stay disabled until OldPasswordStep succeeds.
    if (Shell.StoredPassword.text[0] == '\0') {
        EnableItem(dialog, IDC_OLD_LABEL, FALSE);
        EnableItem(dialog, IDC_OLD_EDIT, FALSE);
        Shell.ChangeStage = 0;
    } else {
        EnableItem(dialog, IDC_NEW_LABEL, FALSE);
        EnableItem(dialog, IDC_RETYPE_LABEL, FALSE);
        EnableItem(dialog, IDC_NEW_EDIT, FALSE);
        EnableItem(dialog, IDC_RETYPE_EDIT, FALSE);
        Shell.ChangeStage = 1;
    }
    // The prompt has the same limit, so a password set here can also be typed there, and 22
    // characters plus the terminator fit the 24-byte buffers.
    SendDlgItemMessage(dialog, IDC_OLD_EDIT, EM_LIMITTEXT, MaxPasswordLength, 0);
    SendDlgItemMessage(dialog, IDC_NEW_EDIT, EM_LIMITTEXT, MaxPasswordLength, 0);
    SendDlgItemMessage(dialog, IDC_RETYPE_EDIT, EM_LIMITTEXT, MaxPasswordLength, 0);
}

static void OldPasswordStep(HWND dialog) {
    GetDlgItemText(dialog, IDC_OLD_EDIT, Shell.PasswordScratch, sizeof(Shell.PasswordScratch));
    bool matches = PasswordMatches(Shell.PasswordScratch, Shell.StoredPassword);
    // Wiped before the result is acted on, since ShowInvalidPassword does not return until the
    // user closes its box.
    WipeTypedPasswords();
    if (!matches) {
        ShowInvalidPassword(dialog);
        // ChangeStage stays 1, so the next OK checks the old password again.
        return;
    }
    EnableItem(dialog, IDC_NEW_LABEL, TRUE);
    EnableItem(dialog, IDC_RETYPE_LABEL, TRUE);
    EnableItem(dialog, IDC_NEW_EDIT, TRUE);
    EnableItem(dialog, IDC_RETYPE_EDIT, TRUE);
    // The focus leaves the old edit before it is disabled.
    SetFocus(GetDlgItem(dialog, IDC_NEW_EDIT));
    EnableItem(dialog, IDC_OLD_LABEL, FALSE);
    EnableItem(dialog, IDC_OLD_EDIT, FALSE);
    Shell.ChangeStage = 0;
}

// True when the change was accepted and the dialog ended.
static bool NewPasswordStep(HWND dialog) {
    GetDlgItemText(dialog, IDC_NEW_EDIT, Shell.PasswordScratch, sizeof(Shell.PasswordScratch));
    GetDlgItemText(dialog, IDC_RETYPE_EDIT, Shell.EnteredPassword, sizeof(Shell.EnteredPassword));
    // OK with "abc" in the new edit and nothing retyped is taken as unfinished, not wrong: the
    // focus just moves on. Two empty edits pass this test and the comparison below, and
    // MakeStoredPassword then yields the empty form, which removes the password.
    if (Shell.EnteredPassword[0] == '\0' && Shell.PasswordScratch[0] != '\0') {
        WipeTypedPasswords();
        SetFocus(GetDlgItem(dialog, IDC_RETYPE_EDIT));
        return false;
    }
    if (strcmp(Shell.PasswordScratch, Shell.EnteredPassword) != 0) {
        ShowInvalidPassword(dialog);
        SetDlgItemText(dialog, IDC_RETYPE_EDIT, Shell.EnteredPassword);
        WipeTypedPasswords();
        return false;
    }
    StoredPasswordForm form;
    bool made = MakeStoredPassword(Shell.PasswordScratch, &form);
    WipeTypedPasswords();
    // Without a digest nothing changes; the dialog waits.
    if (!made)
        return false;
    // Must precede SaveSettings, whose last step writes the password keys.
    Shell.StoredPassword = form;
    // SettingsDialog is set while RunChangePassword runs; failing that, the owner is used, which
    // is the window the dialog was opened over.
    HWND settingsDialog = Shell.SettingsDialog != 0 ? Shell.SettingsDialog : GetWindow(dialog, GW_OWNER);
    // This saves the saver's other settings along with the password, so a later CANCEL in the
    // settings dialog does not take them back.
    Shell.Descriptor->SaveSettings(settingsDialog);
    EndDialog(dialog, 1);
    return true;
}

BOOL ChangePasswordProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        OpenChangeDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            // One OK button serves both stages. After the old password the dialog stays open
            // whatever the outcome, so a change takes a second OK.
            if (Shell.ChangeStage == 1) {
                OldPasswordStep(dialog);
                return FALSE;
            }
            return NewPasswordStep(dialog) ? TRUE : FALSE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(dialog, 1);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

bool ScrollSettingsBar(HWND bar, WPARAM code, LPARAM lParam, int pageStep) {
    int position = GetScrollPos(bar, SB_CTL);
    switch (code) {
    case SB_LINEUP:
        position -= 1;
        break;
    case SB_LINEDOWN:
        position += 1;
        break;
    case SB_PAGEUP:
        position -= pageStep;
        break;
    case SB_PAGEDOWN:
        position += pageStep;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The 16-bit scroll messages carry the thumb position in the low word of lParam. The
        // signed cast keeps negative positions: 0xFFFB becomes -5, not 65531.
        position = static_cast<int16_t>(LOWORD(lParam));
        break;
    default:
        return false;
    }
    // The position may lie outside the range here: 3 less a page of 10 gives -7, which a bar
    // starting at 0 sets as 0. A caller should therefore read the result back from the bar.
    SetScrollPos(bar, SB_CTL, position, TRUE);
    return true;
}
