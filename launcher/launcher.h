// tavik.exe: the launcher that lists the eleven savers and starts the chosen one
// full screen or in its settings dialog.
#pragma once
#include <cstdint>
#include "platform/program.h"
#include "platform/win.h"

// Control ids of "DLG_PLAY".
enum : int {
    IDC_SAVER_LIST = 301,
    IDC_QUIT = 200,
    IDC_TEST = 210,
    IDC_HELP = 220,
    IDC_SAVER_HELP = 230,
    IDC_SETUP = 240,
    IDC_ABOUT = 260,
};

const int SaverCount = 11;
extern const char* const SaverTitles[SaverCount];
extern const char* const SaverFileTable[SaverCount];

struct LauncherState {
    HINSTANCE Instance;
    HWND MainWindow;
    HBRUSH BackgroundBrush;
    int16_t SelectedSaver;
    char WindowsDir[144];
    char CommandLine[144];
};
extern LauncherState Launcher;

namespace launcher {
LRESULT WNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL HELPITDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
}  // namespace launcher

int LauncherMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand);
int16_t RegisterLauncherClass(HINSTANCE instance);
HWND CreateLauncherWindow(HINSTANCE instance, int showCommand);
void LauncherOnDestroy(HWND window);
BOOL PlayDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

extern const tavik::ResourceTable LauncherResources;
extern const tavik::ProgramInfo LauncherProgram;
