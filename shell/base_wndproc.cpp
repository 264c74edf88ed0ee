// The shell's part of every saver window's procedure: end the saver on any
// key, button, movement or loss of activation, or ask for the password.
#include "shell/shell.h"

// True when the window taking the activation is a box the saver itself opened
// over its window (an error message box): that must not end the saver. The
// password prompt is owned by the saver window too, but its opening keeps the
// usual close, which a set password refuses.
static bool ActivationGoesToOwnBox(HWND window, HWND other) {
    if (other == 0 || other == window)
        return false;
    if (Shell.PromptProcInstance != nullptr || Shell.PromptDialog != 0)
        return false;
    return GetWindow(other, GW_OWNER) == window;
}

static void EndOrAskForPassword(HWND window) {
    if (Shell.PassOn == 1)
        OpenPasswordPrompt(window);
    else
        PostMessage(window, WM_CLOSE, 0, 0);
}

static void MovementTest(HWND window, WPARAM wParam, LPARAM lParam) {
    if (Shell.PromptRequested == 1)
        return;
    POINT p = {};
    GetCursorPos(&p);
    if (Shell.ReferenceCursorX == -1 || Shell.ReferenceCursorY == -1) {
        Shell.ReferenceCursorX = (int16_t)p.x;
        Shell.ReferenceCursorY = (int16_t)p.y;
        return;
    }
    if (p.x == Shell.ReferenceCursorX && p.y == Shell.ReferenceCursorY)
        return;
    if (Shell.PassOn == 1) {
        Shell.PromptRequested = 1;
        Shell.ReferenceCursorX = (int16_t)p.x;
        Shell.ReferenceCursorY = (int16_t)p.y;
        // Comes back as a button press, which opens the prompt.
        PostMessage(window, WM_LBUTTONDOWN, wParam, lParam);
    } else {
        PostMessage(window, WM_CLOSE, 0, 0);
    }
}

LRESULT SaverBaseWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        // Only a cursor the idle loop hid is given back.
        if (Shell.CursorHidden)
            SetCursor(Shell.SavedCursor);
        if (Shell.Descriptor != nullptr && Shell.Descriptor->ReleaseObjects != nullptr)
            Shell.Descriptor->ReleaseObjects();
        PostQuitMessage(0);
        return 0;

    case WM_ACTIVATE:
        if (wParam == WA_INACTIVE) {
            if (!ActivationGoesToOwnBox(window, (HWND)LOWORD(lParam)))
                PostMessage(window, WM_CLOSE, 0, 0);
        } else {
            POINT p = {};
            GetCursorPos(&p);
            Shell.ReferenceCursorX = (int16_t)p.x;
            Shell.ReferenceCursorY = (int16_t)p.y;
        }
        break;

    case WM_CLOSE:
        if (Shell.PassOn != 0)
            return 1;
        break;

    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        EndOrAskForPassword(window);
        break;

    case WM_MOUSEMOVE:
        MovementTest(window, wParam, lParam);
        break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
