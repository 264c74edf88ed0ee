// The dialog templates of the shell that every saver carries in its resources:
// the password prompt, the incorrect-password box and the change-password dialog.
#include <list>
#include <string>
#include "shell/shell.h"

using tavik::DialogItemTemplate;
using tavik::DialogTemplate;

namespace {

const DWORD PasswordEdit = WS_BORDER | ES_PASSWORD | ES_OEMCONVERT | ES_AUTOHSCROLL | WS_TABSTOP;

// One saver's copies, kept for as long as the program runs (its resource table points at them).
struct ShellDialogSet {
    std::string caption;
    DialogTemplate enterPassword;
    DialogTemplate invalidPassword;
    DialogTemplate changePassword;
};

// Owned here: the resource tables only point at them. A list keeps their addresses.
std::list<ShellDialogSet>& AllSets() {
    static std::list<ShellDialogSet> sets;
    return sets;
}

}  // namespace

std::vector<const DialogTemplate*> ShellDialogs(const char* caption) {
    ShellDialogSet* set = &AllSets().emplace_back();
    set->caption = caption;
    const char* title = set->caption.c_str();

    set->enterPassword = DialogTemplate{
        {"DLG_ENTERPASSWORD", 0},
        WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE,
        title,
        200, 175, 170, 78,
        "MS Sans Serif", 8,
        {
            {"STATIC",
             "The screen saver you are using is password protected. You must type the screen saver password to "
             "turn off the screen saver.",
             -1, SS_LEFT, 6, 5, 158, 32},
            {"STATIC", "Password:", -1, SS_LEFT, 6, 41, 36, 9},
            {"EDIT", "", IDC_PROMPT_EDIT, PasswordEdit, 44, 39, 120, 12},
            {"BUTTON", "OK", IDC_PROMPT_OK, BS_DEFPUSHBUTTON | WS_TABSTOP, 30, 58, 40, 14},
            {"BUTTON", "Cancel", IDC_PROMPT_CANCEL, BS_PUSHBUTTON | WS_TABSTOP, 100, 58, 40, 14},
        },
    };

    set->invalidPassword = DialogTemplate{
        {"DLG_INVALIDPASSWORD", 0},
        WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE,
        title,
        // Placed over its owner, the prompt, so it shows beside the text it answers.
        0, 20, 174, 60,
        "MS Sans Serif", 8,
        {
            {"STATIC", "Incorrect password;\n\nCheck your screen saver password, and try again.", -1, SS_LEFT, 8, 4,
             158, 34},
            {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 67, 42, 40, 14},
        },
    };

    set->changePassword = DialogTemplate{
        {"DLG_CHANGEPASSWORD", 0},
        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
        "Change Password",
        100, 100, 160, 66,
        "MS Sans Serif", 10,
        {
            {"STATIC", "&Old Password:", IDC_OLD_LABEL, SS_LEFT, 4, 3, 70, 14},
            {"EDIT", "", IDC_OLD_EDIT, PasswordEdit, 81, 3, 74, 12},
            {"STATIC", "&New Password:", IDC_NEW_LABEL, SS_LEFT, 4, 19, 70, 14},
            {"EDIT", "", IDC_NEW_EDIT, PasswordEdit, 81, 19, 74, 12},
            {"STATIC", "&Retype New Password:", IDC_RETYPE_LABEL, SS_LEFT, 4, 35, 73, 14},
            {"EDIT", "", IDC_RETYPE_EDIT, PasswordEdit, 81, 35, 74, 12},
            {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 50, 40, 14},
            {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 116, 50, 40, 14},
        },
    };

    return {&set->enterPassword, &set->invalidPassword, &set->changePassword};
}
