// parity.scr's resources: the shell's dialogs, the settings dialog 2500, and
// the generated seed pictures "Shape1".."Shape3".
#include "savers/evolving/parity/parity.h"
#include "tools/bitmaps.h"

using tavik::DialogTemplate;

namespace {

// BS_AUTOCHECKBOX boxes flip their own mark on a click, so the dialog procedure only reads the new
// state. The password box below is a plain BS_CHECKBOX, whose mark changes only when code sets it.
const DWORD LeftCheckBox = BS_AUTOCHECKBOX | BS_LEFTTEXT | WS_TABSTOP;
// Without LBS_NOTIFY a click in a list would send no WM_COMMAND, and Slide2 and Slide3 would not
// follow the selection. LBS_SORT must stay out: the settings store the list index, so entries have
// to keep the order in which they were added.
const DWORD ListBox = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

// Controls with an id of 0 or more are found by number. 201 to 203, 400, 500, 700, 800 and 900
// repeat the enum in settings_dialog.cpp, so change both together. Labels and frames carry -1
// because no code looks them up.
const DialogTemplate SettingsDialog = {
    {nullptr, IDD_SETTINGS},
    WS_POPUP | WS_CAPTION | DS_MODALFRAME,
    "Parity",
    21, 29, 170, 253,
    "HELV", 8,
    {
        {"STATIC", "", -1, SS_GRAYRECT, 1, 1, 168, 53},
        {"STATIC", "Parity - 1996", -1, SS_CENTER, 27, 28, 115, 12},
        {"STATIC", "", -1, SS_BLACKFRAME, 1, 1, 168, 251},
        {"STATIC", "", -1, SS_BLACKFRAME, 27, 18, 115, 23},
        {"STATIC", "", -1, SS_BLACKFRAME, 1, 54, 168, 106},
        {"STATIC", "", -1, SS_BLACKFRAME, 1, 160, 168, 52},
        {"BUTTON", "Input", -1, BS_GROUPBOX, 5, 55, 160, 103},
        {"STATIC", "0                                 255", -1, SS_LEFT, 66, 61, 96, 12},
        {"STATIC", "Threshold:", -1, SS_LEFT, 10, 70, 50, 10},
        {"SCROLLBAR", "", 300, SBS_HORZ | WS_TABSTOP, 66, 70, 90, 10},
        {"BUTTON", "Red", 201, BS_AUTORADIOBUTTON, 20, 95, 30, 12},
        {"BUTTON", "Green", 202, BS_AUTORADIOBUTTON, 70, 95, 30, 12},
        {"BUTTON", "Blue", 203, BS_AUTORADIOBUTTON, 120, 95, 30, 12},
        {"BUTTON", "Scan color", -1, BS_GROUPBOX, 10, 85, 150, 25},
        {"STATIC", "Choose seed image", -1, SS_LEFT, 10, 115, 65, 12},
        {"LISTBOX", "", 500, ListBox, 10, 125, 150, 20},
        {"BUTTON", "Restore saved image:", 700, LeftCheckBox, 10, 145, 81, 10},
        {"BUTTON", "Output", -1, BS_GROUPBOX, 5, 162, 160, 48},
        {"LISTBOX", "", 400, ListBox, 85, 175, 65, 20},
        {"STATIC", "Choose the Brain:", -1, SS_LEFT, 10, 177, 70, 10},
        {"BUTTON", "Save image on exit:", 800, LeftCheckBox, 10, 197, 81, 10},
        {"BUTTON", "Mono:", 900, LeftCheckBox, 123, 197, 35, 10},
        {"BUTTON", "Password Enable", IDC_PASSWORD_ENABLE, BS_CHECKBOX | WS_TABSTOP, 25, 214, 65, 9},
        {"BUTTON", "CHANGE", IDC_CHANGE_PASSWORD, BS_PUSHBUTTON | WS_DISABLED | WS_TABSTOP, 103, 214, 40, 10},
        {"STATIC", "", -1, SS_GRAYRECT | WS_BORDER, 1, 225, 168, 27},
        {"BUTTON", "OK", 1, BS_PUSHBUTTON | WS_TABSTOP, 2, 229, 40, 20},
        {"BUTTON", "CANCEL", 2, BS_PUSHBUTTON | WS_TABSTOP, 44, 229, 40, 20},
        {"BUTTON", "DEFAULT", 200, BS_PUSHBUTTON | WS_TABSTOP, 86, 229, 40, 20},
        {"BUTTON", "HELP", 600, BS_PUSHBUTTON | WS_TABSTOP, 128, 229, 40, 20},
    },
};

tavik::ResourceTable MakeResources() {
    tavik::ResourceTable table;
    table.dialogs = ShellDialogs("Parity Screen Saver");
    // The table keeps the address, not a copy, so the template must live as long as the table
    // does; at namespace scope it does.
    table.dialogs.push_back(&SettingsDialog);
    table.bitmaps = ParityBitmaps();
    return table;
}

}  // namespace

// Built during static initialisation, before main. SettingsDialog stands above it in the same file
// and is therefore constructed first.
const tavik::ResourceTable ParityResources = MakeResources();
