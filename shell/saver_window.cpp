// What every saver's window procedure does alike: the start at WM_CREATE
// (seed, screen size, settings, the first WM_USER) and, for the savers whose
// picture start draws, the device context around it at WM_USER.
#include "shell/shell.h"

// ScreenWidth, ScreenHeight and ScreenRect from the system metrics.
static void ReadScreenSize() {
    Shell.ScreenWidth = (int16_t)GetSystemMetrics(SM_CXSCREEN);
    Shell.ScreenHeight = (int16_t)GetSystemMetrics(SM_CYSCREEN);
    Shell.ScreenRect.left = 0;
    Shell.ScreenRect.top = 0;
    Shell.ScreenRect.right = Shell.ScreenWidth;
    Shell.ScreenRect.bottom = Shell.ScreenHeight;
}

void StartSaverWindow(HWND window, SaverSeed seed) {
    SeedRandomFrom(seed);
    ReadScreenSize();
    Shell.Descriptor->LoadSettings();
    // Posted, not sent: the saver's own set-up after this call is done before
    // the first picture starts.
    PostMessage(window, WM_USER, 0, 0);
}

void StartPictureOnWindow(HWND window, void (*newPicture)(HDC dc)) {
    HDC dc = GetDC(window);
    newPicture(dc);
    ReleaseDC(window, dc);
}
