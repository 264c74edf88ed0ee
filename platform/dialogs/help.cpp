// WinHelp: recorded for tests; in a user's session the help file is opened
// with the desktop's own viewer when it is installed. No help engine is built.
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Starts the viewer detached: a grandchild that nobody waits for.
void open_detached(const std::string& path) {
    pid_t pid = fork();
    if (pid < 0) return;
    if (pid == 0) {
        setsid();
        if (fork() == 0) {
            int null = open("/dev/null", O_RDWR);
            if (null >= 0) {
                dup2(null, 0);
                dup2(null, 1);
                dup2(null, 2);
            }
            execlp("xdg-open", "xdg-open", path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        _exit(0);
    }
    waitpid(pid, nullptr, 0);
}

}  // namespace

}  // namespace tavik::dialogs

using namespace tavik;
using namespace tavik::dialogs;

BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data) {
    records().helpCalls.push_back({hwnd, helpFile ? helpFile : "", command, data});
    if (!helpFile || !helpFile[0] || command == HELP_QUIT) return TRUE;
    if (!real_session()) return TRUE;
    std::string path = host_help_path(helpFile);
    struct stat st;
    if (!path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        open_detached(path);
        return TRUE;
    }
    std::string text = std::string("Help is not available: ") + helpFile + " is not installed.";
    MessageBox(hwnd, text.c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
    return TRUE;
}
