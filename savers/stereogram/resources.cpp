// vorn.scr's resources: the shell's dialogs, the settings dialog 2500, and the
// generated textures and depth images.
#include "savers/stereogram/depthweave.h"
#include "tools/bitmaps.h"

using tavik::DialogTemplate;

namespace {

// The numeric ids 201, 202, 300, 400, 450 and 460 are repeated in the settings dialog's own enum,
// so a change has to be made in both places. WS_GROUP on 201 and again on 450 bounds the radio
// group, which makes Fractals and Shapes exclude each other. List 400 is sorted, so its rows
// follow their text and not the order in which they are added.
const DialogTemplate SettingsDialog = {
    {nullptr, IDD_SETTINGS},
    WS_POPUP | WS_CAPTION | DS_MODALFRAME,
    "Stereo Depthweave",
    73, 67, 170, 198,
    "HELV", 8,
    {
        {"STATIC", "", -1, SS_GRAYRECT | WS_BORDER, 1, 1, 168, 53},
        {"STATIC", "", -1, SS_BLACKFRAME, 27, 18, 115, 23},
        {"STATIC", "3D Stereo Depthweave - 1996", -1, SS_CENTER, 27, 28, 115, 12},
        {"BUTTON", "3D Setup", -1, BS_GROUPBOX, 15, 55, 140, 50},
        {"STATIC", "Short                      Long", -1, SS_LEFT, 60, 60, 96, 12},
        {"STATIC", "Delay", -1, SS_LEFT, 30, 69, 50, 10},
        {"SCROLLBAR", "", 300, SBS_HORZ | WS_TABSTOP, 60, 70, 85, 10},
        {"STATIC", "Monitor Size", -1, SS_LEFT, 30, 88, 50, 10},
        {"LISTBOX", "", 400, LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER, 85, 85, 45, 20},
        {"BUTTON", "Input", -1, BS_GROUPBOX, 15, 105, 140, 50},
        {"BUTTON", "Fractals", 201, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 35, 115, 36, 12},
        {"BUTTON", "Shapes", 202, BS_AUTORADIOBUTTON | WS_TABSTOP, 95, 115, 35, 12},
        {"LISTBOX", "", 450, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_GROUP, 30, 130, 46, 20},
        {"LISTBOX", "", 460, LBS_NOTIFY | WS_VSCROLL | WS_BORDER, 90, 130, 46, 20},
        {"BUTTON", "Password Enable", IDC_PASSWORD_ENABLE, BS_CHECKBOX | WS_TABSTOP, 25, 159, 65, 9},
        {"BUTTON", "CHANGE", IDC_CHANGE_PASSWORD, BS_PUSHBUTTON | WS_DISABLED | WS_TABSTOP, 103, 158, 40, 10},
        {"STATIC", "", -1, SS_GRAYRECT | WS_BORDER, 1, 171, 168, 26},
        {"BUTTON", "OK", 1, BS_PUSHBUTTON | WS_TABSTOP, 2, 174, 40, 20},
        {"BUTTON", "CANCEL", 2, BS_PUSHBUTTON | WS_TABSTOP, 44, 174, 40, 20},
        {"BUTTON", "DEFAULT", 200, BS_PUSHBUTTON | WS_TABSTOP, 86, 174, 40, 20},
        {"BUTTON", "HELP", 600, BS_PUSHBUTTON | WS_TABSTOP, 128, 174, 40, 20},
    },
};

// The table keeps a pointer to SettingsDialog, which is static and so outlives it.
tavik::ResourceTable MakeResources() {
    tavik::ResourceTable table;
    table.dialogs = ShellDialogs("Depthweave Screen Saver");
    table.dialogs.push_back(&SettingsDialog);
    table.bitmaps = DepthweaveBitmaps();
    return table;
}

}  // namespace

// Must stay below SettingsDialog, since objects in one source file are initialised in order.
// ShellDialogs and DepthweaveBitmaps run during static initialisation, so they cannot count on
// other files' dynamically initialised objects being ready.
const tavik::ResourceTable DepthweaveResources = MakeResources();
