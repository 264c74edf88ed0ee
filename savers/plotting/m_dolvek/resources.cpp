// m_dolvek.scr's resources: the shell's dialogs and the settings dialog 2500
// with its "Iterations" scroll bar.
#include "savers/plotting/m_dolvek/crystals.h"

using tavik::DialogTemplate;

namespace {

// Puts together the list of dialogs that the program offers as its resources. The settings
// template stands in static storage, MakeResources appends its address to the dialogs that
// ShellDialogs supplies, and CrystalsResources holds the finished table. The table is built during
// static initialisation, before main runs.
const DialogTemplate SettingsDialog = {
    {nullptr, IDD_SETTINGS},
    WS_POPUP | WS_CAPTION | DS_MODALFRAME,
    "Tavik Crystals",
    73, 67, 170, 147,
    "HELV", 8,
    {
        {"STATIC", "", -1, SS_GRAYRECT | WS_BORDER, 1, 1, 168, 53},
        {"STATIC", "", -1, SS_GRAYRECT | WS_BORDER, 1, 119, 168, 27},
        {"STATIC", "", -1, SS_BLACKFRAME, 1, 1, 168, 145},
        {"STATIC", "", -1, SS_BLACKFRAME, 1, 54, 168, 47},
        {"STATIC", "", -1, SS_BLACKFRAME, 27, 18, 115, 23},
        {"STATIC", "Crystals - 1996", -1, SS_CENTER, 27, 28, 115, 12},
        {"STATIC", "  x1                            x20", -1, SS_LEFT, 65, 65, 90, 12},
        {"STATIC", "Iterations", -1, SS_LEFT, 10, 75, 50, 10},
        {"SCROLLBAR", "", IDC_ITERATIONS, SBS_HORZ | WS_TABSTOP, 66, 75, 90, 10},
        {"BUTTON", "Password Enable", IDC_PASSWORD_ENABLE, BS_CHECKBOX | WS_TABSTOP, 25, 107, 65, 9},
        {"BUTTON", "CHANGE", IDC_CHANGE_PASSWORD, BS_PUSHBUTTON | WS_DISABLED | WS_TABSTOP, 103, 106, 40, 10},
        {"BUTTON", "OK", 1, BS_PUSHBUTTON | WS_TABSTOP, 2, 123, 40, 20},
        {"BUTTON", "CANCEL", 2, BS_PUSHBUTTON | WS_TABSTOP, 44, 123, 40, 20},
        {"BUTTON", "DEFAULT", 200, BS_PUSHBUTTON | WS_TABSTOP, 86, 123, 40, 20},
        {"BUTTON", "HELP", 600, BS_PUSHBUTTON | WS_TABSTOP, 128, 123, 40, 20},
    },
};

tavik::ResourceTable MakeResources() {
    tavik::ResourceTable table;
    table.dialogs = ShellDialogs("Crystals Screen Saver");
    // Just the address goes into the table, so the template has to live as long as the table does.
    table.dialogs.push_back(&SettingsDialog);
    return table;
}

}  // namespace

// The extern declaration in crystals.h gives this const object external linkage; without that
// include it would be private to this unit.
const tavik::ResourceTable CrystalsResources = MakeResources();
