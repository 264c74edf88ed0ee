// The shell's test saver: descriptor, window procedure, settings and resources.
#include "tests/shell/test_saver.h"
#include <gtest/gtest.h>

namespace shelltest {

// Builds a small saver around the shell whose callbacks mostly count what reaches them in
// TestState, while TestOptions sets up special situations. A test sets the options and starts one
// of the two program records; the entry function clears the counters and hands a descriptor to
// SaverMain, which works through the callbacks here. The threshold variant is a copy of the plain
// descriptor with other background and loading choices.
Options TestOptions;
State TestState;

namespace {

// What one case asked of the saver, and what the saver saw, must not reach
// the next case when a whole test program runs in one process.
class FreshSaverForEachCase : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        TestOptions = {};
        TestState = {};
    }
};

// Append returns nothing, so the comma expression supplies the true. Initialising this constant
// adds the listener before main runs the tests, and GoogleTest takes ownership of the object.
const bool FreshSaverListenerAdded =
    (::testing::UnitTest::GetInstance()->listeners().Append(new FreshSaverForEachCase), true);

}  // namespace

static void LoadTestSettings() {
    TestState.loads++;
    TestState.level = ReadSettingsInt("Level", DefaultLevel);
    ReadPasswordKeys();
}

static void SaveTestSettings(HWND dialog) {
    // With nullptr for the success flag, text that is not a number cannot be told from 0.
    TestState.level = (int)GetDlgItemInt(dialog, LevelEdit, nullptr, FALSE);
    WriteSettingsInt("Level", TestState.level);
    WritePasswordKeys();
}

static void TestDrawStep(HWND window) {
    TestState.drawSteps++;
    // The count is raised before the comparison, so messageBoxAtStep = 1 shows the box in the
    // first draw step. It matches once per start, as the count only grows.
    if (TestOptions.messageBoxAtStep != 0 && TestState.drawSteps == TestOptions.messageBoxAtStep)
        TestState.messageBoxResult = MessageBox(window, "No shape loaded", Caption, MB_OK | MB_ICONEXCLAMATION);
}

static void TestReleaseObjects() {
    TestState.releaseCalls++;
}

static LRESULT TestWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        if (TestOptions.failCreate)
            return -1;
        StartSaverWindow(window, SaverSeed::TickCount);
        GetCursorPos(&TestState.cursorAtCreate);
        // SendMessage calls this procedure again before WM_CREATE has returned, so the mouse move
        // arrives after StartSaverWindow but while the window is still being created.
        if (TestOptions.mouseMoveAtCreate)
            SendMessage(window, WM_MOUSEMOVE, 0, 0);
        break;
    case WM_USER:
        TestState.userMessages++;
        break;
    case WM_CLOSE:
        TestState.closeMessages++;
        break;
    case WM_DESTROY:
        TestState.destroyed++;
        break;
    }
    return SaverBaseWndProc(window, message, wParam, lParam);
}

static BOOL TestSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        LoadTestSettings();
        SetDlgItemInt(dialog, LevelEdit, (UINT)TestState.level, FALSE);
        InitPasswordControls(dialog);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDC_SETTINGS_DEFAULT) {
            TestState.level = DefaultLevel;
            // SaveTestSettings reads the level from the edit and not from TestState, so the
            // default has to be in the control before the save.
            SetDlgItemInt(dialog, LevelEdit, DefaultLevel, FALSE);
            return SaveAndEndSettings(dialog);
        }
        return HandleShellCommand(dialog, wParam);
    }
    return FALSE;
}

const SaverDescriptor TestDescriptor = {
    .ClassName = ClassName,
    .DialogCaption = Caption,
    .SettingsDialogId = IDD_SETTINGS,
    .PasswordEnableId = PasswordEnableId,
    .ChangeId = ChangeId,
    .WndProc = TestWndProc,
    .SettingsDlgProc = TestSettingsDlgProc,
    .DrawStep = TestDrawStep,
    .LoadSettings = LoadTestSettings,
    .SaveSettings = SaveTestSettings,
    .Background = SaverBackground::Black,
    .Threshold = nullptr,
    .LoadBeforeRegister = false,
    .ReleaseObjects = TestReleaseObjects,
};

static int16_t LoadedLevel() {
    return (int16_t)TestState.level;
}

// The test saver as a threshold saver.
static SaverDescriptor MakeThresholdDescriptor() {
    SaverDescriptor descriptor = TestDescriptor;
    descriptor.Background = SaverBackground::NoneWhenThreshold;
    descriptor.Threshold = LoadedLevel;
    // LoadedLevel returns 0 until LoadTestSettings has run, because the entry function clears
    // TestState; the level must therefore be loaded before the threshold is asked for.
    descriptor.LoadBeforeRegister = true;
    return descriptor;
}

static const SaverDescriptor ThresholdDescriptor = MakeThresholdDescriptor();

static int TestEntry(HINSTANCE instance, HINSTANCE previous, LPSTR tail, int show) {
    // Cleared here as well as between cases, since one case may start the saver several times.
    // TestOptions is left alone: the test has filled it in before the start.
    TestState = {};
    return SaverMain(TestDescriptor, instance, previous, tail, show);
}

static int ThresholdEntry(HINSTANCE instance, HINSTANCE previous, LPSTR tail, int show) {
    TestState = {};
    return SaverMain(ThresholdDescriptor, instance, previous, tail, show);
}

static const tavik::DialogTemplate SettingsDialog = {
    {nullptr, IDD_SETTINGS},
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    SettingsCaption,
    40, 40, 200, 90,
    "MS Sans Serif", 8,
    {
        {"STATIC", "Level", -1, SS_LEFT, 8, 8, 40, 10},
        {"EDIT", "", LevelEdit, WS_BORDER | WS_TABSTOP, 50, 6, 40, 12},
        {"BUTTON", "Password Enable", PasswordEnableId, BS_CHECKBOX | WS_TABSTOP, 8, 30, 65, 9},
        {"BUTTON", "CHANGE", ChangeId, BS_PUSHBUTTON | WS_DISABLED | WS_TABSTOP, 80, 29, 40, 10},
        {"BUTTON", "OK", IDOK, BS_PUSHBUTTON | WS_TABSTOP, 8, 62, 40, 20},
        {"BUTTON", "CANCEL", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 54, 62, 40, 20},
        {"BUTTON", "DEFAULT", IDC_SETTINGS_DEFAULT, BS_PUSHBUTTON | WS_TABSTOP, 100, 62, 40, 20},
        {"BUTTON", "HELP", IDC_SETTINGS_HELP, BS_PUSHBUTTON | WS_TABSTOP, 146, 62, 40, 20},
    },
};

// SettingsDialog is added by address, so it needs static storage to outlive the table built from
// this list.
static std::vector<const tavik::DialogTemplate*> AllDialogs() {
    std::vector<const tavik::DialogTemplate*> dialogs = ShellDialogs(Caption);
    dialogs.push_back(&SettingsDialog);
    return dialogs;
}

static const tavik::ResourceTable Resources = {AllDialogs(), {}, {}, {}};

const tavik::ProgramInfo TestSaverInfo = {"shelltest.scr", "ShellTest", "SCRNSAVE:Tavik Shell Test", TestEntry,
                                          &Resources};
const tavik::ProgramInfo ThresholdSaverInfo = {"shelltest.scr", "ShellTest", "SCRNSAVE:Tavik Shell Test",
                                               ThresholdEntry, &Resources};

}  // namespace shelltest
