// install.exe and tavin.exe: one window that shows, scrolls and prints the
// readme, and the install and remove sequences that run from it. Both programs
// are built from these sources; the little that differs is a SetupBuild.
#pragma once
#include <cstdint>
#include "platform/program.h"
#include "platform/win.h"

const int MaxTextLines = 175;
const int TextLineSize = 82;   // 81 characters and the terminator
const int WindowsDirSize = 150;
const int PathSize = 166;

// Command ids of the window.
enum : int {
    IDM_ABOUT = 101,
    IDM_START = 201,      // posted by the first paint
    IDM_UNINSTALL = 202,
    IDM_LOADREADME = 300,
    IDM_PRINT = 401,
    IDM_EXIT = 501,
};

// What tells the two programs apart at run time.
struct SetupBuild {
    const char* className;  // also the window title
    void (*onCommand)(HWND window, WPARAM id);
};

struct SetupState {
    char TextLines[MaxTextLines][TextLineSize];
    int16_t LineCount;
    int16_t TopLine;
    int16_t LineHeight;
    int16_t PaintState;
    HINSTANCE SetupInstance;
    HWND SetupWindow;
    HMENU SetupMenu;
    char WindowsDir[WindowsDirSize];
    const SetupBuild* Build;
};
extern SetupState Setup;
const int16_t PageLines = 3;

// The window and the text viewer.
int SetupMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
// A program's entry: sets its build and the starting state, then SetupMain.
int SetupEntry(const SetupBuild& build, HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
               int showCommand);
int16_t RegisterMainClass(HINSTANCE instance);
HWND CreateMainWindow(HINSTANCE instance, int showCommand);
namespace setup {
LRESULT WNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
}
void SetupOnDestroy(HWND window);
void PaintText(HWND window);
void ScrollText(HWND window, WPARAM code, int position);
void KeyToScroll(HWND window, WPARAM virtualKey);
int16_t LoadTextFile(HWND owner);
int16_t PrintTextFile(HWND owner);
void ReportPrintAborted();
// Commands 101, 300, 401 and 501, alike in both programs.
void SetupCommonCommand(HWND window, WPARAM id);
// LoadMenu "Menu" into SetupMenu, PaintState 1, SetMenu.
void SetupShowMenu(HWND window);
// SetScrollRange 0 .. LineCount - 1 without redraw (an empty text hides the bar).
void SetupSetScrollRange(HWND window);

// The progress box "Box" with one status line drawn through its own DC.
struct ProgressBox {
    FARPROC proc;
    HWND box;
    HDC dc;
    char status[30];  // the line now shown
};
void OpenProgressBox(ProgressBox& p, HWND owner);
void ShowStatus(ProgressBox& p, int x, int y, const char* text);
void CloseProgressBox(ProgressBox& p);

// The Windows directory into Setup.WindowsDir, ending in a backslash; 0 with
// an error box owned by window when it cannot be had or does not fit.
int16_t FindWindowsDir(HWND window);

// The product file table.
const int InstallPairCount = 17;
const int ProductFileCount = 19;
extern const char* const InstallSources[InstallPairCount];
extern const char* const ProductFiles[ProductFileCount];

// install.exe
void InstallerOnCommand(HWND window, WPARAM id);
int16_t InstallFiles(HWND window);
// tavin.exe
void UninstallerOnCommand(HWND window, WPARAM id);
int16_t RemoveFiles(HWND window);

extern const tavik::ProgramInfo InstallProgram;
extern const tavik::ProgramInfo UninstallProgram;
