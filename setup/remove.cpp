// tavin.exe's commands and the remove sequence: the product files deleted from
// the Windows directory, then the group.
#include "setup/ddeprogman.h"
#include "setup/setup.h"

namespace {

const char GroupName[] = "TAVIK";

// The two items and the group. DeleteItem works on the active group, so
// the group is made active first, and nothing is sent when there is no such
// group: a user's own "Tavik" elsewhere stays.
void RemoveGroup() {
    DDEProgManager progman;
    if (!progman.RequestGroup(GroupName))
        return;
    if (progman.ShowGroup(GroupName, SW_SHOWNORMAL)) {
        progman.DeleteItem("Tavik");
        progman.DeleteItem("Readme/Uninstall");
    }
    progman.DeleteGroup(GroupName);
}

}  // namespace

void UninstallerOnCommand(HWND window, WPARAM id) {
    switch (id) {
    case IDM_START:
        LoadTextFile(window);
        SetupSetScrollRange(window);
        SetupShowMenu(window);
        break;
    case IDM_UNINSTALL:
        if (FindWindowsDir(window)) {
            RemoveFiles(window);
        } else {
            // Nothing is deleted when the directory is not known.
            MessageBox(window, "Uninstall incomplete.", "Error", MB_ICONSTOP);
        }
        break;
    default:
        SetupCommonCommand(window, id);
        break;
    }
}

int16_t RemoveFiles(HWND window) {
    EnableWindow(window, FALSE);
    ProgressBox box;
    OpenProgressBox(box, window);
    int16_t incomplete = 0;
    char status[30], path[PathSize];
    OFSTRUCT of;
    for (int i = 0; i < ProductFileCount; i++) {
        wsprintf(status, "Removing %s", ProductFiles[i]);
        ShowStatus(box, 15, 10, status);
        wsprintf(path, "%s%s", Setup.WindowsDir, ProductFiles[i]);
        OpenFile(path, &of, OF_DELETE);
        // A file that was not there is no failure; one that is still there is.
        if (OpenFile(path, &of, OF_EXIST) != HFILE_ERROR)
            incomplete = 1;
    }
    ShowStatus(box, 15, 10, "Removing Program Group");
    RemoveGroup();
    CloseProgressBox(box);
    EnableWindow(window, TRUE);
    if (incomplete)
        MessageBox(window, "Uninstall incomplete.", "Error", MB_ICONSTOP);
    else
        MessageBox(window, "Uninstall complete.", "Uninstall", MB_ICONINFORMATION);
    PostMessage(Setup.SetupWindow, WM_COMMAND, IDM_EXIT, 0);
    return 1;
}
