// The entry of every saver program: the command tail picks the full-screen run
// or the settings dialog; the full-screen run makes the window and runs the
// idle loop that draws whenever the queue is empty.
#include "shell/shell.h"

ShellState Shell;

// A forgotten prompt is cancelled once more than this many milliseconds passed.
static const uint32_t PromptTimeoutMs = 120000;

int16_t SettingsHook(HINSTANCE) {
    return 1;
}

void PumpDialogKeys(MSG* message) {
    if (Shell.PromptDialog != 0 && IsDialogMessage(Shell.PromptDialog, message))
        return;
    if (Shell.InvalidBox != 0 && IsDialogMessage(Shell.InvalidBox, message))
        return;
    TranslateMessage(message);
    DispatchMessage(message);
}

static bool TailSelectsRun(const char* tail) {
    if (tail == nullptr)
        return false;
    char c = tail[0];
    if (c == '/' || c == '-')
        c = tail[1];
    return c == 's' || c == 'S';
}

static int SettingsRun(const SaverDescriptor& saver) {
    FARPROC proc = MakeProcInstance(AsFarProc(saver.SettingsDlgProc), Shell.Instance);
    if (proc == nullptr)
        return 0;
    if (SettingsHook(Shell.Instance) != 0)
        DialogBox(Shell.Instance, MAKEINTRESOURCE(saver.SettingsDialogId), 0, FromFarProc<DLGPROC>(proc));
    FreeProcInstance(proc);
    return 0;
}

static HBRUSH ClassBackground(const SaverDescriptor& saver) {
    switch (saver.Background) {
    case SaverBackground::Black:
        return (HBRUSH)GetStockObject(BLACK_BRUSH);
    case SaverBackground::None:
        return 0;
    case SaverBackground::NoneWhenThreshold:
        if (saver.Threshold != nullptr && saver.Threshold() != 0)
            return 0;
        return (HBRUSH)GetStockObject(BLACK_BRUSH);
    }
    return 0;
}

static int IdleLoop(const SaverDescriptor& saver) {
    MSG message;
    for (;;) {
        if (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                return message.wParam;
            if (message.message == WM_KEYDOWN) {
                PumpDialogKeys(&message);
            } else {
                TranslateMessage(&message);
                DispatchMessage(&message);
            }
            continue;
        }
        // Between the window's end and the quit message there is nothing left to draw on.
        if (!IsWindow(Shell.SaverWindow))
            continue;
        saver.DrawStep(Shell.SaverWindow);
        if (!Shell.CursorHidden) {
            Shell.SavedCursor = SetCursor(0);
            Shell.CursorHidden = true;
            // A prompt opened before this first pass keeps its cursor.
            if (Shell.PromptDialog != 0)
                SetCursor(Shell.SavedCursor);
        }
        if (Shell.PromptDialog != 0 && (uint32_t)(GetTickCount() - Shell.PromptStartTick) > PromptTimeoutMs)
            PostMessage(Shell.PromptDialog, WM_COMMAND, IDC_PROMPT_CANCEL, 0);
    }
}

static int FullScreenRun(const SaverDescriptor& saver) {
    if (saver.LoadBeforeRegister && saver.LoadSettings != nullptr)
        saver.LoadSettings();

    WNDCLASS wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = saver.WndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = Shell.Instance;
    wc.hIcon = 0;
    wc.hCursor = 0;
    wc.hbrBackground = ClassBackground(saver);
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = saver.ClassName;
    if (!RegisterClass(&wc))
        return 1;

    Shell.SaverWindow = CreateWindow(saver.ClassName, saver.ClassName, WS_POPUP | WS_VISIBLE, 0, 0,
                                     GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0, 0,
                                     Shell.Instance, nullptr);
    if (Shell.SaverWindow == 0)
        return 1;
    return IdleLoop(saver);
}

int SaverMain(const SaverDescriptor& saver, HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail,
              int) {
    // A fresh state for every start, so one process can run a saver twice.
    Shell = {};
    Shell.ReferenceCursorX = -1;
    Shell.ReferenceCursorY = -1;
    Shell.Descriptor = &saver;
    Shell.Instance = instance;

    if (previousInstance != 0)
        return 1;
    if (TailSelectsRun(commandTail))
        return FullScreenRun(saver);
    return SettingsRun(saver);
}
