// tavik.exe's resources: "DLG_PLAY", "HELPIT", "ABOUT" and the icon.
#include "launcher/launcher.h"
#include "tools/bitmaps.h"

using tavik::DialogTemplate;

namespace {

// Describes the launcher's three dialogs as data and gathers them, with its icons, into the table
// that LauncherProgram points to. The dialog names must match the strings launcher.cpp passes to
// DialogBox, and the button ids the cases of PlayDialogProc. The saver list needs LBS_NOTIFY, or
// the dialog would not hear of a new selection, and must not get LBS_SORT, because its row numbers
// index the saver tables.
const DialogTemplate PlayDialog = {
    {"DLG_PLAY", 0},
    WS_POPUP | WS_CAPTION | DS_MODALFRAME,
    "Kestrine Screen Saver Demo Program",
    20, 20, 271, 208,
    "HELV", 8,
    {
        {"STATIC", "", -1, SS_BLACKFRAME, 10, 10, 120, 120},
        {"LISTBOX", "", IDC_SAVER_LIST, WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP, 25, 30, 90, 90},
        {"BUTTON", "Select Screen Saver", 302, BS_GROUPBOX, 15, 15, 110, 110},
        {"STATIC", "", -1, SS_BLACKFRAME, 10, 169, 252, 30},
        {"BUTTON", "QUIT", IDC_QUIT, BS_PUSHBUTTON | WS_TABSTOP, 24, 175, 40, 20},
        {"BUTTON", "HELP", IDC_HELP, BS_PUSHBUTTON | WS_TABSTOP, 74, 175, 40, 20},
        {"BUTTON", "ABOUT", IDC_ABOUT, BS_PUSHBUTTON | WS_TABSTOP, 184, 175, 40, 20},
        {"STATIC", "", -1, SS_BLACKFRAME, 140, 10, 120, 120},
        {"BUTTON", "TEST SCREEN SAVER", IDC_TEST, BS_PUSHBUTTON | WS_TABSTOP, 150, 15, 99, 20},
        {"BUTTON", "SETUP SCREEN SAVER", IDC_SETUP, BS_PUSHBUTTON | WS_TABSTOP, 150, 45, 99, 20},
        {"BUTTON", "HELP ON SCREEN SAVERS", IDC_SAVER_HELP, BS_PUSHBUTTON | WS_TABSTOP, 150, 75, 99, 20},
    },
};

// Each STATIC holds one line of text, so a sentence that wraps continues in a second control,
// indented from 5 to 15. The button must keep the id IDOK, which ABOUTDLGPROC closes the box on.
const DialogTemplate HelpDialog = {
    {"HELPIT", 0},
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "Kestrine Screen Saver Demo Program Help",
    0, 0, 200, 200,
    "HELV", 8,
    {
        {"STATIC", "- 'Select Screen Saver' - Selects the Screen Saver", -1, SS_LEFT, 5, 8, 190, 10},
        {"STATIC", "that you wish to try.  The select bar can be easily ", -1, SS_LEFT, 15, 20, 180, 10},
        {"STATIC", "moved through the list with the mouse or arrow keys.", -1, SS_LEFT, 15, 32, 180, 10},
        {"STATIC", "- 'Quit' - Ends this program", -1, SS_LEFT, 5, 50, 190, 10},
        {"STATIC", "- 'Test Screen Saver' - Pressing this button will run", -1, SS_LEFT, 5, 68, 190, 10},
        {"STATIC", "the currently selected Screen Saver.", -1, SS_LEFT, 15, 80, 180, 10},
        {"STATIC", "- 'Setup Screen Saver' - Pressing this button will run", -1, SS_LEFT, 5, 98, 190, 10},
        {"STATIC", "the currently selected Screen Saver's Setup Dialog.", -1, SS_LEFT, 15, 110, 180, 10},
        {"STATIC", "- 'Help on Screen Savers' - Pressing this button will", -1, SS_LEFT, 5, 128, 190, 10},
        {"STATIC", "bring up the help for the screen savers themselves.", -1, SS_LEFT, 15, 140, 180, 10},
        {"BUTTON", "Ok", IDOK, BS_PUSHBUTTON | WS_TABSTOP, 15, 180, 170, 12},
    },
};

const DialogTemplate AboutDialog = {
    {"ABOUT", 0},
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "Tavik About",
    20, 20, 163, 60,
    "HELV", 8,
    {
        {"STATIC", "Kestrine Screen Saver Demo Program", -1, SS_CENTER, 5, 15, 153, 10},
        {"BUTTON", "Ok", IDOK, BS_PUSHBUTTON | WS_TABSTOP, 15, 40, 132, 12},
    },
};

// The table keeps the addresses of the templates, not copies, so they must live as long as the
// program does.
tavik::ResourceTable MakeResources() {
    tavik::ResourceTable table;
    table.dialogs = {&PlayDialog, &HelpDialog, &AboutDialog};
    table.icons = LauncherIcons();
    return table;
}

}  // namespace

// Built at program start, after the three templates, because objects in one source file are
// initialised in the order they are defined.
const tavik::ResourceTable LauncherResources = MakeResources();

// Ties LauncherMain to the resources for RunProgram, which main calls with this record. The third
// string is the same text that launcher.cpp uses as window class and title.
const tavik::ProgramInfo LauncherProgram = {
    "tavik.exe", "TAVIK", "TAVIK for Windows", LauncherMain, &LauncherResources,
};
