// The modeless password prompt that a protected saver opens on input, and the
// modeless incorrect-password box it shows over itself.
#include <sodium.h>
#include "shell/shell.h"

// While the first idle pass has not hidden the cursor there is none to show or hide.
static void ShowSavedCursor() {
    // Handing a zero SavedCursor to SetCursor would take the cursor off the screen, so nothing is
    // set before CursorHidden is true.
    if (Shell.CursorHidden)
        SetCursor(Shell.SavedCursor);
}

static void HideCursorAgain() {
    if (Shell.CursorHidden)
        SetCursor(0);
}

// Closes the prompt and an open incorrect-password box and releases their instances.
static void ClosePrompt() {
    // The box is created with the prompt as its owner, and destroying an owner destroys its owned
    // windows too. Going box first means neither handle is already dead when it is used.
    if (Shell.InvalidBox != 0)
        DestroyWindow(Shell.InvalidBox);
    if (Shell.PromptDialog != 0)
        DestroyWindow(Shell.PromptDialog);
    // The instances go only after both windows, because the windows still receive messages through
    // them while they are being destroyed.
    if (Shell.PromptProcInstance != nullptr)
        FreeProcInstance(Shell.PromptProcInstance);
    if (Shell.InvalidBoxProcInstance != nullptr)
        FreeProcInstance(Shell.InvalidBoxProcInstance);
    // OpenPasswordPrompt and OpenInvalidBox take a non-zero handle to mean "already open", so a
    // handle left set here would block every later prompt.
    Shell.PromptProcInstance = nullptr;
    Shell.InvalidBoxProcInstance = nullptr;
    Shell.PromptDialog = 0;
    Shell.InvalidBox = 0;
}

// Opens at most one prompt; a call while one is open returns 0 and changes nothing. Each failure
// path undoes the steps before it, so the state is again that of no prompt.
int16_t OpenPasswordPrompt(HWND owner) {
    if (Shell.PromptDialog != 0)
        return 0;
    Shell.PromptProcInstance = MakeProcInstance(AsFarProc(PasswordPromptProc), Shell.Instance);
    if (Shell.PromptProcInstance == nullptr) {
        // The next input tries again, movement included.
        Shell.PromptRequested = 0;
        return 0;
    }
    ShowSavedCursor();
    HWND prompt = CreateDialog(Shell.Instance, "DLG_ENTERPASSWORD", owner,
                               FromFarProc<DLGPROC>(Shell.PromptProcInstance));
    if (prompt == 0) {
        FreeProcInstance(Shell.PromptProcInstance);
        Shell.PromptProcInstance = nullptr;
        Shell.PromptRequested = 0;
        HideCursorAgain();
        return 0;
    }
    Shell.PromptDialog = prompt;
    Shell.PromptStartTick = GetTickCount();
    // The limit of 22 characters plus the terminator fits the 24 bytes of EnteredPassword, so
    // GetDlgItemText in PromptOk does not cut a typed password short.
    PostMessage(GetDlgItem(prompt, IDC_PROMPT_EDIT), EM_LIMITTEXT, MaxPasswordLength, 0);
    return 1;
}

static void OpenInvalidBox(HWND prompt) {
    if (Shell.InvalidBox != 0)
        return;
    Shell.InvalidBoxProcInstance = MakeProcInstance(AsFarProc(InvalidPasswordBoxProc), Shell.Instance);
    // A box that cannot be opened is not reported; the prompt stays usable and the next wrong
    // password tries again.
    if (Shell.InvalidBoxProcInstance == nullptr)
        return;
    Shell.InvalidBox = CreateDialog(Shell.Instance, "DLG_INVALIDPASSWORD", prompt,
                                    FromFarProc<DLGPROC>(Shell.InvalidBoxProcInstance));
    if (Shell.InvalidBox == 0) {
        FreeProcInstance(Shell.InvalidBoxProcInstance);
        Shell.InvalidBoxProcInstance = nullptr;
    }
}

static void PromptOk(HWND dialog) {
    GetDlgItemText(dialog, IDC_PROMPT_EDIT, Shell.EnteredPassword, sizeof(Shell.EnteredPassword));
    if (PasswordMatches(Shell.EnteredPassword, Shell.StoredPassword)) {
        // The typed text is needed only for the comparison, so it is wiped before the windows and
        // the saver go down.
        sodium_memzero(Shell.EnteredPassword, sizeof(Shell.EnteredPassword));
        // This destroys `dialog` itself, so nothing after it may use that handle; the return below
        // keeps the mismatch steps away from it.
        ClosePrompt();
        // Straight to the default close: the base procedure would refuse it.
        DefWindowProc(Shell.SaverWindow, WM_CLOSE, 0, 0);
        return;
    }
    OpenInvalidBox(dialog);
    Shell.PromptStartTick = GetTickCount();
    SetDlgItemText(dialog, IDC_PROMPT_EDIT, Shell.EnteredPassword);
    sodium_memzero(Shell.EnteredPassword, sizeof(Shell.EnteredPassword));
    Shell.PromptRequested = 0;
}

static void PromptCancel() {
    Shell.PromptRequested = 0;
    ClosePrompt();
    HideCursorAgain();
    // WM_USER starts a new picture, which replaces what the prompt covered. Being posted, it is
    // handled after this procedure has returned and the prompt is gone.
    PostMessage(Shell.SaverWindow, WM_USER, 0, 0);
}

BOOL PasswordPromptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_MOVE:
        // Moving the prompt uncovers part of the picture, so the saver is asked to start a new
        // one.
        PostMessage(Shell.SaverWindow, WM_USER, 0, 0);
        return TRUE;
    case WM_COMMAND:
        // The buttons are numbered 2000 and 2001, not IDOK and IDCANCEL, so a command carrying
        // either standard id falls through to FALSE and leaves the prompt open.
        if (wParam == IDC_PROMPT_OK) {
            PromptOk(dialog);
            return TRUE;
        }
        if (wParam == IDC_PROMPT_CANCEL) {
            PromptCancel();
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

BOOL InvalidPasswordBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_MOVE:
        PostMessage(Shell.SaverWindow, WM_USER, 0, 0);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            // The box is modeless, so DestroyWindow closes it; EndDialog belongs to the modal twin
            // in settings.cpp. Clearing the handle below lets OpenInvalidBox show it again.
            DestroyWindow(dialog);
            if (Shell.InvalidBoxProcInstance != nullptr)
                FreeProcInstance(Shell.InvalidBoxProcInstance);
            Shell.InvalidBoxProcInstance = nullptr;
            Shell.InvalidBox = 0;
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
