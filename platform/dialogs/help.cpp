// WinHelp: recorded for tests, and answered with a box. No help engine is
// built here, so no help file can be shown; the file is never handed to
// another program either, since whatever the desktop would open it with
// cannot read it.
#include <sys/stat.h>

#include "platform/dialogs/room.h"

namespace tavik::dialogs {

namespace {

std::string host_help_path(const char* file) {
    std::string name = file;
    if (name.find('\\') != std::string::npos || name.find(':') != std::string::npos) return map_dos_path(file);
    char windir[260];
    UINT n = GetWindowsDirectory(windir, sizeof windir);
    if (n == 0 || n >= sizeof windir) return host_windows_dir() + "/" + name;
    return map_dos_path((std::string(windir) + "\\" + name).c_str());
}

}  // namespace

}  // namespace tavik::dialogs

using namespace tavik;
using namespace tavik::dialogs;

BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data) {
    records().helpCalls.push_back({hwnd, helpFile ? helpFile : "", command, data});
    if (!helpFile || !helpFile[0] || command == HELP_QUIT) return TRUE;
    std::string path = host_help_path(helpFile);
    struct stat st;
    bool installed = !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    std::string text = std::string("Help is not available: ") + helpFile +
                       (installed ? " cannot be shown on this system." : " is not installed.");
    MessageBox(hwnd, text.c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
    return TRUE;
}
