// koru.scr's resources: the shell's dialogs and the settings dialog 2000.
#include "savers/fractalset/dynamic.h"

using tavik::DialogTemplate;

namespace {

// The auto style has Windows check the clicked button and clear the rest of its group. No item
// below adds WS_GROUP, so the radios of all four sections form one group, and the dialog procedure
// has to restore the checks a click takes away.
const DWORD Radio = BS_AUTORADIOBUTTON;

// The ids must match the enum in settings_dialog.cpp, which tests them as ranges; the group boxes
// 204, 402, 505 and 601 lie just outside those ranges. High and Medium start disabled, so a click
// can choose only Low, though a stored Detail of 2 or 3 still shows its mark. The list box needs
// LBS_NOTIFY to report a new selection through WM_COMMAND, and has no LBS_SORT, which would part
// an entry's index from its Fractal value.
const DialogTemplate SettingsDialog = {
    {nullptr, IDD_DYNAMIC_SETTINGS},
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "Tavik Dynamic",
    50, 15, 170, 280,
    "HELV", 8,
    {
        {"STATIC", "", -1, SS_GRAYRECT, 1, 1, 168, 44},
        {"STATIC", "", -1, SS_BLACKFRAME, 26, 17, 119, 24},
        {"STATIC", "Dynamic - 1996", -1, SS_CENTER, 26, 17, 119, 11},
        {"BUTTON", "Speed", -1, BS_GROUPBOX, 8, 47, 154, 68},
        {"STATIC", "", -1, SS_GRAYRECT, 22, 67, 3, 29},
        {"STATIC", "Slow", -1, SS_LEFT, 15, 63, 20, 10},
        {"STATIC", "Fast", -1, SS_LEFT, 15, 98, 20, 10},
        {"BUTTON", "Detail", 204, BS_GROUPBOX, 41, 63, 51, 48},
        {"BUTTON", "High", 201, Radio | WS_DISABLED, 45, 73, 30, 12},
        {"BUTTON", "Medium", 202, Radio | WS_DISABLED, 45, 85, 35, 12},
        {"BUTTON", "Low", 203, Radio, 45, 97, 35, 12},
        {"BUTTON", "Index", 505, BS_GROUPBOX, 101, 53, 51, 58},
        {"BUTTON", "Random", 503, Radio, 105, 61, 35, 12},
        {"BUTTON", "Index", 501, Radio, 105, 73, 35, 12},
        {"BUTTON", "Infimum", 502, Radio, 105, 85, 35, 12},
        {"BUTTON", "None", 504, Radio, 105, 97, 35, 12},
        {"BUTTON", "Inversion", 601, BS_GROUPBOX, 8, 116, 51, 50},
        {"BUTTON", "Random", 603, Radio, 12, 125, 35, 12},
        {"BUTTON", "Invert", 602, Radio, 12, 137, 35, 12},
        {"BUTTON", "None", 604, Radio, 12, 149, 35, 12},
        {"BUTTON", "Select Palette", 402, BS_GROUPBOX, 67, 116, 95, 50},
        {"BUTTON", "Grey", 405, Radio, 71, 125, 35, 12},
        {"BUTTON", "Static", 404, Radio, 71, 137, 35, 12},
        {"BUTTON", "Random", 403, Radio, 71, 149, 35, 12},
        {"BUTTON", "Red", 406, Radio, 120, 125, 35, 12},
        {"BUTTON", "Blue", 408, Radio, 120, 137, 35, 12},
        {"BUTTON", "Green", 407, Radio, 120, 149, 35, 12},
        {"BUTTON", "Select Fractal", 302, BS_GROUPBOX, 4, 167, 164, 38},
        {"LISTBOX", "", 301, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 8, 177, 156, 36},
        {"BUTTON", "Set Delay", -1, BS_GROUPBOX, 4, 205, 162, 26},
        {"STATIC", "Short                             Long", -1, SS_LEFT, 50, 209, 100, 10},
        {"STATIC", "Delay", -1, SS_LEFT, 15, 219, 20, 10},
        {"SCROLLBAR", "", 801, SBS_HORZ | WS_TABSTOP, 50, 219, 100, 10},
        {"STATIC", "", -1, SS_GRAYFRAME, 4, 234, 162, 16},
        {"BUTTON", "Password Enable", IDC_PASSWORD_ENABLE_700, BS_CHECKBOX | WS_TABSTOP, 25, 238, 65, 9},
        {"BUTTON", "CHANGE", IDC_CHANGE_PASSWORD_700, BS_PUSHBUTTON | WS_DISABLED | WS_TABSTOP, 103, 238, 40, 10},
        {"STATIC", "", -1, SS_GRAYRECT, 1, 253, 168, 27},
        {"BUTTON", "OK", 1, BS_PUSHBUTTON | WS_TABSTOP, 2, 257, 40, 20},
        {"BUTTON", "CANCEL", 2, BS_PUSHBUTTON | WS_TABSTOP, 44, 257, 40, 20},
        {"BUTTON", "DEFAULT", 200, BS_PUSHBUTTON | WS_TABSTOP, 86, 257, 40, 20},
        {"BUTTON", "HELP", 600, BS_PUSHBUTTON | WS_TABSTOP, 128, 257, 40, 20},
    },
};

// Starts from the dialogs the shell supplies under this saver's caption and appends the saver's
// own.
tavik::ResourceTable MakeResources() {
    tavik::ResourceTable table;
    table.dialogs = ShellDialogs("Dynamic Screen Saver");
    // The table keeps a pointer, so the template must live as long as the table does; as a
    // namespace constant it lasts for the whole run.
    table.dialogs.push_back(&SettingsDialog);
    return table;
}

}  // namespace

// DynamicProgram takes only the address of this table, so the order in which the two source files'
// globals are set up does not matter to it.
const tavik::ResourceTable DynamicResources = MakeResources();
