// cardel.scr's resources: the shell's dialogs and the settings dialog 2000.
#include "savers/plotting/cardel/quibbet.h"

using tavik::DialogTemplate;

namespace {

// Builds the table of dialogs for cardel.scr. MakeResources starts from the list ShellDialogs
// returns and appends the settings template, and QuibbetResources keeps the result. Scroll bars
// 300 and 400 carry the ids that two_slider.cpp looks up as IDC_SLIDE1 and IDC_SLIDE2, so the
// numbers have to agree.
const DialogTemplate SettingsDialog = {
    {nullptr, IDD_QUIBBET_SETTINGS},
    WS_POPUP | WS_CAPTION | DS_MODALFRAME,
    "Tavik Quibbetman",
    73, 67, 170, 147,
    "HELV", 8,
    {
        {"STATIC", "", -1, SS_GRAYRECT, 1, 1, 168, 53},
        {"STATIC", "", -1, SS_GRAYRECT | WS_BORDER, 1, 119, 168, 27},
        {"STATIC", "", -1, SS_BLACKFRAME, 1, 1, 168, 145},
        {"STATIC", "", -1, SS_BLACKFRAME, 1, 54, 168, 48},
        {"STATIC", "", -1, SS_BLACKFRAME, 27, 18, 115, 23},
        {"STATIC", "Quibbetman - 1996", -1, SS_CENTER, 27, 28, 115, 12},
        {"STATIC", "Standard               Modified", -1, SS_LEFT, 65, 57, 96, 12},
        {"STATIC", "Gravitation", -1, SS_LEFT, 10, 67, 50, 10},
        {"STATIC", "Spatiation", -1, SS_LEFT, 10, 87, 50, 10},
        {"SCROLLBAR", "", 300, SBS_HORZ | WS_TABSTOP, 66, 67, 90, 10},
        {"SCROLLBAR", "", 400, SBS_HORZ | WS_TABSTOP, 66, 87, 90, 10},
        {"BUTTON", "Password Enable", IDC_PASSWORD_ENABLE, BS_CHECKBOX | WS_TABSTOP, 25, 107, 65, 9},
        {"BUTTON", "CHANGE", IDC_CHANGE_PASSWORD, BS_PUSHBUTTON | WS_DISABLED | WS_TABSTOP, 103, 106, 40, 10},
        {"BUTTON", "OK", 1, BS_PUSHBUTTON | WS_TABSTOP, 3, 123, 40, 20},
        {"BUTTON", "CANCEL", 2, BS_PUSHBUTTON | WS_TABSTOP, 44, 123, 40, 20},
        {"BUTTON", "DEFAULT", 200, BS_PUSHBUTTON | WS_TABSTOP, 85, 123, 40, 20},
        {"BUTTON", "HELP", 600, BS_PUSHBUTTON | WS_TABSTOP, 127, 123, 40, 20},
    },
};

// The table holds the address of SettingsDialog, not a copy, so the template needs static storage;
// a local one would leave a dangling pointer.
tavik::ResourceTable MakeResources() {
    tavik::ResourceTable table;
    table.dialogs = ShellDialogs("Quibbetman Screen Saver");
    table.dialogs.push_back(&SettingsDialog);
    return table;
}

}  // namespace

// Objects in one file are initialised in order of definition, so this stays below SettingsDialog.
const tavik::ResourceTable QuibbetResources = MakeResources();
