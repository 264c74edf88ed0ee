// twist.scr's resources: the shell's dialogs and the settings dialog 2500.
#include "savers/plotting/twist/twist.h"

using tavik::DialogTemplate;

namespace {

// Describes the settings dialog and joins it to the dialogs from ShellDialogs in one table, which
// TwistProgram refers to. Scroll bar 300 belongs to the Density label and 400 to Spatiation; both
// ids are plain numbers here, so the code that handles these bars has to use the same ones. CHANGE
// starts out disabled, unlike the other buttons.
const DialogTemplate SettingsDialog = {
    {nullptr, IDD_SETTINGS},
    WS_POPUP | WS_CAPTION | DS_MODALFRAME,
    "Tavik Twist",
    73, 67, 170, 150,
    "HELV", 8,
    {
        {"STATIC", "", -1, SS_GRAYRECT, 1, 1, 168, 53},
        {"STATIC", "", -1, SS_GRAYRECT, 1, 121, 168, 27},
        {"STATIC", "", -1, SS_BLACKFRAME, 1, 1, 168, 132},
        {"STATIC", "", -1, SS_BLACKFRAME, 1, 54, 168, 52},
        {"STATIC", "", -1, SS_BLACKFRAME, 27, 18, 115, 23},
        {"STATIC", "Twist - 1996", -1, SS_CENTER, 27, 19, 115, 12},
        {"STATIC", "Low                           High", -1, SS_LEFT, 65, 57, 96, 12},
        {"STATIC", "Density", -1, SS_LEFT, 10, 67, 50, 10},
        {"STATIC", "Spatiation", -1, SS_LEFT, 10, 87, 50, 10},
        {"SCROLLBAR", "", 300, SBS_HORZ | WS_TABSTOP, 66, 67, 90, 10},
        {"SCROLLBAR", "", 400, SBS_HORZ | WS_TABSTOP, 66, 87, 90, 10},
        {"BUTTON", "Password Enable", IDC_PASSWORD_ENABLE_700, BS_CHECKBOX | WS_TABSTOP, 25, 110, 65, 9},
        {"BUTTON", "CHANGE", IDC_CHANGE_PASSWORD_700, BS_PUSHBUTTON | WS_DISABLED | WS_TABSTOP, 103, 109, 40, 10},
        {"BUTTON", "OK", 1, BS_PUSHBUTTON | WS_TABSTOP, 2, 125, 40, 20},
        {"BUTTON", "CANCEL", 2, BS_PUSHBUTTON | WS_TABSTOP, 44, 125, 40, 20},
        {"BUTTON", "DEFAULT", 200, BS_PUSHBUTTON | WS_TABSTOP, 86, 125, 40, 20},
        {"BUTTON", "HELP", 600, BS_PUSHBUTTON | WS_TABSTOP, 128, 125, 40, 20},
    },
};

tavik::ResourceTable MakeResources() {
    tavik::ResourceTable table;
    table.dialogs = ShellDialogs("Twist Screen Saver");
    // Appended after the shell's dialogs; the address of a local template would leave the table
    // pointing at a dead object.
    table.dialogs.push_back(&SettingsDialog);
    return table;
}

}  // namespace

// Filled at run time, before main, since it calls a function; static initialisers in other units
// cannot count on finding it ready.
const tavik::ResourceTable TwistResources = MakeResources();
