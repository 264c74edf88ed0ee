// install.exe's commands and the install sequence: the product files expanded
// from the distribution disk into the Windows directory, then the group.
#include <cstring>
#include "setup/ddeprogman.h"
#include "setup/setup.h"

namespace {

const char GroupName[] = "TAVIK";
const char LauncherItem[] = "Tavik";
const char UninstallItem[] = "Readme/Uninstall";
// Each file is expanded under this name beside its target and takes the
// target's name only once it is whole, so a failed copy leaves the old file.
// A read-only target is not replaced: the rename refuses it as OF_CREATE
// would, and the pair counts as failed.
const char TemporaryName[] = "tavik.$$$";

void Join(char* out, const char* dir, const char* name) {
    lstrcpy(out, dir);
    lstrcat(out, name);
}

// Expands one pair; 1 when the target now holds the whole source.
int16_t ExpandPair(HWND window, const char* source, const char* target) {
    OFSTRUCT of;
    HFILE in = LZOpenFile(source, &of, OF_READ);
    if (in < 0) {
        MessageBox(window, source, "Missing file", MB_SYSTEMMODAL | MB_ICONSTOP);
        return 0;
    }
    char temporary[PathSize], path[PathSize];
    Join(temporary, Setup.WindowsDir, TemporaryName);
    Join(path, Setup.WindowsDir, target);
    HFILE out = LZOpenFile(temporary, &of, OF_CREATE);
    if (out < 0) {
        LZClose(in);
        return 0;
    }
    LONG copied = LZCopy(in, out);
    LZClose(in);
    LZClose(out);
    if (copied < 0 || crt_rename(temporary, path) != 0) {
        OpenFile(temporary, &of, OF_DELETE);
        return 0;
    }
    return 1;
}

// True when the group holds an item of this name (the list is CRLF lines).
bool HasItem(const char* list, const char* name) {
    size_t length = std::strlen(name);
    for (const char* p = list; p && *p;) {
        const char* end = std::strstr(p, "\r\n");
        size_t n = end ? static_cast<size_t>(end - p) : std::strlen(p);
        if (n == length && std::strncmp(p, name, n) == 0)
            return true;
        if (!end)
            break;
        p = end + 2;
    }
    return false;
}

// The group and its two items; 1 when Program Manager shows them all. A
// command that Program Manager declines still counts as done by DDE, so the
// group is read back to know.
int16_t MakeGroup(DDEProgManager& progman) {
    // Without the group, the items would land in whatever group is active.
    if (!progman.CreateGroup(GroupName))
        return 0;
    char path[PathSize];
    wsprintf(path, "%stavik.exe", Setup.WindowsDir);
    int16_t ok = progman.AddItem(path, LauncherItem);
    wsprintf(path, "%sTavin.exe", Setup.WindowsDir);
    ok &= progman.AddItem(path, UninstallItem);
    if (!ok || !progman.ListGroupItems(GroupName))
        return 0;
    return HasItem(progman.Data(), LauncherItem) && HasItem(progman.Data(), UninstallItem) ? 1 : 0;
}

}  // namespace

void InstallerOnCommand(HWND window, WPARAM id) {
    switch (id) {
    case IDM_START:
        InstallFiles(window);
        SetupShowMenu(window);
        LoadTextFile(window);
        SetupSetScrollRange(window);
        break;
    default:
        SetupCommonCommand(window, id);
        break;
    }
}

int16_t InstallFiles(HWND window) {
    // Closing the window or starting again mid-way is not possible while the
    // sequence runs (its message boxes and DDE waits let messages through).
    EnableWindow(window, FALSE);
    int16_t incomplete = 0;
    if (!FindWindowsDir(window)) {
        incomplete = 1;
    } else {
        ProgressBox box;
        OpenProgressBox(box, window);
        LZStart();
        char status[30];
        for (int i = 0; i < InstallPairCount; i++) {
            wsprintf(status, "Uncompressing %s", ProductFiles[i]);
            ShowStatus(box, 15, 10, status);
            if (!ExpandPair(window, InstallSources[i], ProductFiles[i]))
                incomplete = 1;
        }
        LZDone();
        ShowStatus(box, 15, 10, "Create Program Group ");
        {
            DDEProgManager progman;
            if (!MakeGroup(progman))
                incomplete = 1;
        }
        CloseProgressBox(box);
    }
    EnableWindow(window, TRUE);
    if (incomplete)
        MessageBox(window, "Installation incomplete.", "Error", MB_SYSTEMMODAL | MB_ICONSTOP);
    else
        MessageBox(window, "Installation complete.", "Install", MB_SYSTEMMODAL | MB_ICONSTOP);
    return 1;
}
