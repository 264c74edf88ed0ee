// The resources and the program description of install.exe, or of tavin.exe
// when built with SETUP_UNINSTALL: the menu "Menu", the dialogs "About" and
// "Box", and the icon.
#include "setup/setup.h"
#include "tools/bitmaps.h"

using tavik::DialogTemplate;
using tavik::MenuItemTemplate;
using tavik::MenuTemplate;

namespace {

#if SETUP_UNINSTALL
const char ClassName[] = "Kestrine Screen Saver UnInstall Utility";
const char AboutCaption[] = "About UnInstall";
const char AboutText[] = "Kestrine Screen Saver UnInstall";
const int AboutTextX = 3, AboutTextWidth = 157;
const SetupBuild Build = {ClassName, UninstallerOnCommand};
#else
const char ClassName[] = "Kestrine Screen Saver Install Utility";
const char AboutCaption[] = "About Install";
const char AboutText[] = "Kestrine Screen Saver Install";
const int AboutTextX = 11, AboutTextWidth = 140;
const SetupBuild Build = {ClassName, InstallerOnCommand};
#endif

const MenuTemplate Menu = {
    {"Menu", 0},
    {
        {"&File", 0, MF_POPUP, {
            {"Load Read&me.txt", IDM_LOADREADME, 0, {}},
            {"&Print", IDM_PRINT, 0, {}},
            {nullptr, 0, MF_SEPARATOR, {}},
#if SETUP_UNINSTALL
            {"&Uninstall", IDM_UNINSTALL, 0, {}},
            {nullptr, 0, MF_SEPARATOR, {}},
#endif
            {"E&xit", IDM_EXIT, 0, {}},
        }},
        {"&About", IDM_ABOUT, 0, {}},
    },
};

const DialogTemplate AboutDialog = {
    {"About", 0},
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    AboutCaption,
    50, 50, 163, 60,
    nullptr, 0,
    {
        {"BUTTON", "Ok", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 15, 40, 132, 12},
        {"STATIC", AboutText, -1, SS_CENTER | WS_GROUP | WS_CHILD | WS_VISIBLE, AboutTextX, 9, AboutTextWidth, 8},
    },
};

const DialogTemplate ProgressDialog = {
    {"Box", 0},
    WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME,
    "Message",
    50, 50, 110, 30,
    nullptr, 0,
    {},
};

tavik::ResourceTable MakeResources() {
    tavik::ResourceTable table;
    table.dialogs = {&AboutDialog, &ProgressDialog};
    table.menus = {&Menu};
    table.icons = SetupIcons();
    return table;
}

const tavik::ResourceTable Resources = MakeResources();

int Entry(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand) {
    return SetupEntry(Build, instance, previousInstance, commandLine, showCommand);
}

}  // namespace

#if SETUP_UNINSTALL
const tavik::ProgramInfo UninstallProgram = {
    "tavin.exe", "UnInstall", "TAVIK UnInstall program", Entry, &Resources,
};
#else
const tavik::ProgramInfo InstallProgram = {
    "install.exe", "INSTALL", "TAVIK Install program", Entry, &Resources,
};
#endif
