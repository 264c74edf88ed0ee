// A small program with dialogs of every kind of control, run through the
// harness: each test picks what its entry does and reads what the dialog
// procedures heard.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/harness/harness.h"

namespace sample {

// Control ids of the "SAMPLE" dialog.
enum {
    IdLabel = 99, IdEdit = 100, IdPlain = 101, IdAuto = 102, IdRed = 111, IdGreen = 112, IdBlue = 113,
    IdList = 200, IdBar = 300, IdMore = 3, IdPlainList = 201
};
// Ids of the modeless "PROMPT" dialog (a password prompt).
enum { IdPassword = 1070, IdPromptOk = 2000, IdPromptCancel = 2001 };

struct Heard {
    HWND dialog;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

struct State {
    std::vector<Heard> heard;          // WM_COMMAND, WM_HSCROLL, WM_VSCROLL of every dialog
    int result = 0;                    // DialogBox's answer in the entry
    int innerResult = 0;               // the nested dialog's answer
    bool innerOwnerWasDisabled = false;
    std::string promptText;            // what the prompt's OK read
    int promptClosedBy = 0;
    bool nullDialogTookMessage = false;
    int messageBoxAnswer = 0;
    HWND mainWindow = 0;
};
State& state();

// What the program's entry does this time.
enum class Run { SampleModal, Prompt, MessageBoxOverMain, MissingTemplates };
void set_run(Run run);
// The message box the MessageBoxOverMain run shows.
void set_box(const std::string& text, const std::string& caption, UINT type);

const tavik::ProgramInfo& program();

// Commands (id, notification code) heard by the dialog, in order, without
// the focus notes of the edit and the lists.
std::vector<std::pair<int, int>> commands();
// Scroll messages heard: (code, position).
std::vector<std::pair<int, int>> scrolls();

// A started session with the "SAMPLE" dialog up; the dialog's handle.
HWND start_sample(harness::Session& s);
POINT centre(const harness::ControlInfo& c);

}  // namespace sample
