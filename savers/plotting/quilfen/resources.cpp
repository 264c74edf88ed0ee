// quilfen.scr's resources: the shell's dialogs and the settings dialog 2500
// with its "Iterations" scroll bar.
#include "savers/plotting/quilfen/quilfen.h"

using tavik::DialogTemplate;

namespace {

// Supplies the dialog table that QuilfenProgram points to. The dialogs from ShellDialogs come
// first and the settings template follows as the last entry. Its scale texts are fixed while the
// slider's range stands in QuilfenSlider, so a change of range has to be made in both places. The
// table is filled before main starts.
const DialogTemplate SettingsDialog = {
    {nullptr, IDD_SETTINGS},
    WS_POPUP | WS_CAPTION | DS_MODALFRAME,
    "Tavik Quilfen",
    73, 67, 170, 134,
    "HELV", 8,
    {
        {"STATIC", "", -1, SS_GRAYRECT | WS_BORDER, 1, 1, 168, 53},
        {"STATIC", "", -1, SS_GRAYRECT, 1, 106, 168, 27},
        {"STATIC", "", -1, SS_BLACKFRAME, 1, 1, 168, 132},
        {"STATIC", "", -1, SS_BLACKFRAME, 1, 54, 168, 52},
        {"STATIC", "", -1, SS_BLACKFRAME, 27, 18, 115, 23},
        {"STATIC", "Quilfen - 1996", -1, SS_CENTER, 27, 19, 115, 12},
        {"STATIC", "  x1                            x10", -1, SS_LEFT, 66, 60, 90, 12},
        {"STATIC", "Iterations", -1, SS_LEFT, 10, 70, 50, 10},
        {"SCROLLBAR", "", IDC_ITERATIONS, SBS_HORZ | WS_TABSTOP, 66, 70, 90, 10},
        {"BUTTON", "Password Enable", IDC_PASSWORD_ENABLE_700, BS_CHECKBOX | WS_TABSTOP, 25, 92, 65, 9},
        {"BUTTON", "CHANGE", IDC_CHANGE_PASSWORD_700, BS_PUSHBUTTON | WS_DISABLED | WS_TABSTOP, 103, 91, 40, 10},
        {"BUTTON", "OK", 1, BS_PUSHBUTTON | WS_TABSTOP, 2, 110, 40, 20},
        {"BUTTON", "CANCEL", 2, BS_PUSHBUTTON | WS_TABSTOP, 44, 110, 40, 20},
        {"BUTTON", "DEFAULT", 200, BS_PUSHBUTTON | WS_TABSTOP, 86, 110, 40, 20},
        {"BUTTON", "HELP", 600, BS_PUSHBUTTON | WS_TABSTOP, 128, 110, 40, 20},
    },
};

tavik::ResourceTable MakeResources() {
    tavik::ResourceTable table;
    table.dialogs = ShellDialogs("Quilfen Screen Saver");
    // The table keeps a pointer, which stays valid because the template has static storage
    // duration.
    table.dialogs.push_back(&SettingsDialog);
    return table;
}

}  // namespace

// QuilfenProgram takes just the address, so it does not matter which of the two units is
// initialised first.
const tavik::ResourceTable QuilfenResources = MakeResources();
