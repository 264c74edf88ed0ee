// A saver for the shell's tests: an empty draw step that only counts, one
// setting of its own ("Level", edit 300 of its settings dialog) and counters
// of what reached its window.
#pragma once
#include "platform/program.h"
#include "shell/shell.h"

namespace shelltest {

// What the test asks of the saver before it starts it.
struct Options {
    int messageBoxAtStep = 0;  // > 0: the draw step with this number shows an error box over the saver
    bool mouseMoveAtCreate = false;  // WM_CREATE sends its window a WM_MOUSEMOVE before any activation
    bool failCreate = false;         // WM_CREATE answers -1: the window cannot be created
};

// What the saver saw; reset at every start.
struct State {
    int drawSteps = 0;
    int userMessages = 0;     // WM_USER: picture restarts
    int closeMessages = 0;    // WM_CLOSE reaching the window procedure
    int destroyed = 0;
    int releaseCalls = 0;
    int level = 0;
    POINT cursorAtCreate = {};
    int messageBoxResult = 0;
    int loads = 0;            // LoadSettings calls
};

extern Options TestOptions;
extern State TestState;
extern const SaverDescriptor TestDescriptor;
extern const tavik::ProgramInfo TestSaverInfo;
// The same saver with the background that follows its threshold ("Level" here),
// its settings loaded before the class is registered.
extern const tavik::ProgramInfo ThresholdSaverInfo;

constexpr const char* ClassName = "Quorvane Screen Saver.ShellTest";
constexpr const char* Caption = "ShellTest Screen Saver";
constexpr const char* SettingsCaption = "ShellTest Settings";
constexpr int LevelEdit = 300;
constexpr int PasswordEnableId = 1030;
constexpr int ChangeId = 1100;
constexpr int DefaultLevel = 3;

}  // namespace shelltest
