// tavik.exe: a green main window that owns the modal "DLG_PLAY", from which the
// user starts a saver full screen or in its settings dialog, opens the savers'
// help file, and reads the help and about boxes.
#include "launcher/launcher.h"

#include <cstring>

#include "launcher/launcher_shared.h"

// Runs the launcher from start to exit around one global state. LauncherMain clears that state,
// registers the class, creates the main window and then blocks in the modal play dialog, which
// that window owns. PlayDialogProc keeps the Windows directory and the selected row in the state,
// and StartSaver joins them into a command line. When the dialog has ended, the message loop runs
// until the quit message arrives.
LauncherState Launcher;

// Row i here, row i of SaverFileTable and row i of the list box are the same saver, so the tables
// must change together and the list must stay unsorted.
const char* const SaverTitles[SaverCount] = {
    "Chaos", "Sellwisp", "Quibbetrun", "Dynamic", "Moire", "Parity",
    "Depthweave", "Quilfen", "Crystals", "Turmite", "Twist",
};

// Each name starts with a backslash because StartSaver appends it directly to the Windows
// directory. Row 3, "Dynamic" in the list, starts KORU.SCR.
const char* const SaverFileTable[SaverCount] = {
    "\\CHAOS.SCR", "\\VYR.SCR", "\\CARDEL.SCR", "\\KORU.SCR", "\\MOIRE.SCR", "\\PARITY.SCR",
    "\\VORN.SCR", "\\QUILFEN.SCR", "\\M_DOLVEK.SCR", "\\TURMITE.SCR", "\\TWIST.SCR",
};

static const char ClassName[] = "TAVIK for Windows";

namespace launcher {

LRESULT WNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // A zero from OnCreate becomes -1, which makes CreateWindow fail and return no window.
        return OnCreate(window, static_cast<const CREATESTRUCT*>(LParamToPtr(lParam))) ? 0 : -1;
    case WM_DESTROY:
        LauncherOnDestroy(window);
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

// The help box is the about box's procedure under a second name.
BOOL HELPITDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return ABOUTDLGPROC(dialog, message, wParam, lParam);
}

}  // namespace launcher

// The brush is kept in the state so that LauncherMain can delete it at exit. When registration is
// skipped, the handle stays 0 and nothing is deleted.
int16_t RegisterLauncherClass(HINSTANCE instance) {
    Launcher.BackgroundBrush = CreateSolidBrush(RGB(0, 128, 0));
    WNDCLASS wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = launcher::WNDPROC;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, "Icon");
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = Launcher.BackgroundBrush;
    wc.lpszClassName = ClassName;
    return RegisterClass(&wc) != 0 ? 1 : 0;
}

// Instance is stored first because RunBox needs it later. The window is created without
// WS_VISIBLE, so ShowWindow is what brings it up. MainWindow is set only after creation, so
// messages sent during CreateWindow still find it 0.
HWND CreateLauncherWindow(HINSTANCE instance, int showCommand) {
    Launcher.Instance = instance;
    HWND window = CreateWindow(ClassName, ClassName, WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT, 640,
                               480, 0, 0, instance, nullptr);
    if (window) {
        ShowWindow(window, showCommand);
        UpdateWindow(window);
    }
    Launcher.MainWindow = window;
    return window;
}

void LauncherOnDestroy(HWND) { PostQuitMessage(0); }

// Windows directory, the saver's file name and, to run it, " s". The whole line
// must fit its 144 bytes; a directory too long for that starts nothing.
static void StartSaver(HWND dialog, bool run) {
    const char* file = SaverFileTable[Launcher.SelectedSaver];
    // The 2 counts the " s" that a run appends. "C:\WINDOWS" with "\CHAOS.SCR" and " s" makes 22
    // characters; 143 is the longest line accepted, as the terminating zero takes the last byte.
    size_t length = std::strlen(Launcher.WindowsDir) + std::strlen(file) + (run ? 2 : 0);
    if (length >= sizeof Launcher.CommandLine) {
        MessageBox(dialog, "The Windows directory is too long to start the screen saver.", "Error", MB_ICONHAND);
        return;
    }
    lstrcpy(Launcher.CommandLine, Launcher.WindowsDir);
    lstrcat(Launcher.CommandLine, file);
    if (run) lstrcat(Launcher.CommandLine, " s");
    UINT result = WinExec(Launcher.CommandLine, SW_SHOW);
    // WinExec reports failure with a value below 32, so the code has at most two digits and the
    // message fits well within its 64 bytes.
    if (result < 32) {
        char text[64];
        wsprintf(text, "File not Found; error code = %d", result);
        MessageBox(dialog, text, "Error", MB_ICONHAND);
    }
}

// DialogBox returns only when the box has closed, so the procedure's instance can be freed right
// after it and not before.
static void RunBox(HWND owner, const char* name, DLGPROC proc) {
    FARPROC instance = MakeProcInstance(AsFarProc(proc), Launcher.Instance);
    if (!instance) return;
    DialogBox(Launcher.Instance, name, owner, FromFarProc<DLGPROC>(instance));
    FreeProcInstance(instance);
}

BOOL PlayDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        for (int i = 0; i < SaverCount; ++i)
            SendDlgItemMessage(dialog, IDC_SAVER_LIST, LB_ADDSTRING, 0, PtrToLParam(SaverTitles[i]));
        // The state was cleared at start, so the first saver is selected when the dialog opens.
        SendDlgItemMessage(dialog, IDC_SAVER_LIST, LB_SETCURSEL, Launcher.SelectedSaver, 0);
        UINT length = GetWindowsDirectory(Launcher.WindowsDir, sizeof Launcher.WindowsDir);
        // Zero means the call failed; a length above the buffer's size is the size it would have
        // needed. Either way the directory is emptied, and StartSaver then builds a path that
        // begins at the backslash.
        if (length == 0) {
            MessageBox(dialog, "function failed", "GetWindowsDirectory", MB_ICONEXCLAMATION);
            Launcher.WindowsDir[0] = 0;
        } else if (length > sizeof Launcher.WindowsDir) {
            MessageBox(dialog, "buffer is too small", "GetWindowsDirectory", MB_ICONEXCLAMATION);
            Launcher.WindowsDir[0] = 0;
        }
        return TRUE;
    }
    case WM_COMMAND:
        switch (wParam) {
        // The notification code is not looked at, so the selection is read again on every message
        // from the list, not only when it changes.
        case IDC_SAVER_LIST: {
            // Nothing selected (LB_ERR) keeps the last valid choice.
            LRESULT selected = SendDlgItemMessage(dialog, IDC_SAVER_LIST, LB_GETCURSEL, 0, 0);
            if (selected >= 0 && selected < SaverCount) Launcher.SelectedSaver = static_cast<int16_t>(selected);
            return TRUE;
        }
        case IDC_TEST:
            StartSaver(dialog, true);
            return TRUE;
        case IDC_SETUP:
            StartSaver(dialog, false);
            return TRUE;
        case IDC_SAVER_HELP:
            WinHelp(dialog, "cardel.hlp", HELP_FORCEFILE, 0);
            return FALSE;
        case IDC_HELP:
            RunBox(dialog, "HELPIT", launcher::HELPITDLGPROC);
            return FALSE;
        case IDC_ABOUT:
            RunBox(dialog, "ABOUT", ABOUTDLGPROC);
            return FALSE;
        case IDC_QUIT:
            // EndDialog lets DialogBox return to LauncherMain, and the quit message then ends the
            // loop that follows. Without it the main window would stay open with no dialog.
            EndDialog(dialog, 1);
            PostQuitMessage(0);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

int LauncherMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR, int showCommand) {
    Launcher = {};
    // Every process registers its own classes here, so a later instance finds
    // the class only if it really exists; otherwise it registers it too.
    WNDCLASS existing;
    // With no previous instance the class is registered without asking; the lookup runs only when
    // there is one.
    if (previousInstance == 0 || !GetClassInfo(instance, ClassName, &existing)) {
        if (!RegisterLauncherClass(instance)) return 0;
    }
    if (!CreateLauncherWindow(instance, showCommand)) return 0;

    FARPROC play = MakeProcInstance(AsFarProc(PlayDialogProc), instance);
    // If no procedure instance can be made, the dialog is skipped and the main window runs alone
    // until it is closed.
    if (play) {
        DialogBox(instance, "DLG_PLAY", Launcher.MainWindow, FromFarProc<DLGPROC>(play));
        FreeProcInstance(play);
    }

    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (Launcher.BackgroundBrush) DeleteObject(Launcher.BackgroundBrush);
    // The quit message carries the value given to PostQuitMessage, which is 0 in both places that
    // post it.
    return msg.wParam;
}
