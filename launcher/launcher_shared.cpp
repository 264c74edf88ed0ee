// The main-window creation hook and the OK/Cancel box procedure shared by the
// launcher and the setup programs.
#include "launcher/launcher_shared.h"

int16_t OnCreate(HWND, const CREATESTRUCT*) { return 1; }

BOOL ABOUTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL) {
            EndDialog(dialog, wParam);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
