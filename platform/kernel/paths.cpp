// The one mapping from the DOS paths the programs use to host paths, and the
// directories the programs see: C:\WINDOWS is the Windows directory of the
// settings, C:\ its parent, and a relative path lies in the current directory.
#include <unistd.h>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "platform/kernel/room.h"

namespace tavik {

using namespace kernel;

// What the programs are told the Windows directory is: short and without
// blanks, whatever the host path, so it fits their buffers and WinExec's split.
static const char DosWindowsDir[] = "C:\\WINDOWS";

std::string host_windows_dir() {
    Settings& s = settings();
    if (s.windir.empty())
        s.windir = windir_from_env();
    static std::string made;
    if (made != s.windir && make_directories(s.windir))
        made = s.windir;
    return s.windir;
}

static std::string parent_of(const std::string& dir) {
    size_t slash = dir.find_last_of('/');
    if (slash == std::string::npos || slash == 0)
        return "/";
    return dir.substr(0, slash);
}

static std::string current_dir() {
    char buf[PATH_MAX];
    if (::getcwd(buf, sizeof buf) == nullptr)
        return ".";
    return buf;
}

std::string map_dos_path(const char* dosPath) {
    if (dosPath == nullptr || dosPath[0] == 0)
        return "";
    std::string path = dosPath;
    bool absolute = false;
    if (path.size() >= 2 && path[1] == ':') {
        if (std::tolower((unsigned char)path[0]) != 'c')
            return "";  // there is no other drive
        path = path.substr(2);
    }
    if (!path.empty() && (path[0] == '\\' || path[0] == '/'))
        absolute = true;

    std::vector<std::string> parts;
    std::string part;
    for (size_t i = 0; i <= path.size(); ++i) {
        char c = i < path.size() ? path[i] : '\\';
        if (c == '\\' || c == '/') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }

    // The root that ".." may not leave: the drive's root for an absolute path,
    // the current directory for a relative one.
    std::string windir = host_windows_dir();
    std::string root = absolute ? parent_of(windir) : current_dir();
    std::vector<std::string> resolved;  // host names below the root
    bool inWindows = false;             // resolved[0] stands for the Windows directory
    for (const std::string& p : parts) {
        if (p == ".")
            continue;
        if (p == "..") {
            if (resolved.empty())
                return "";
            resolved.pop_back();
            if (resolved.empty())
                inWindows = false;
            continue;
        }
        if (absolute && resolved.empty() && iequal(p, "WINDOWS")) {
            resolved.push_back("");
            inWindows = true;
            continue;
        }
        std::string dir = inWindows ? windir : root;
        for (size_t i = inWindows ? 1 : 0; i < resolved.size(); ++i)
            dir += "/" + resolved[i];
        std::string found = find_entry_nocase(dir, p);
        resolved.push_back(found.empty() ? lower(p) : found);
    }

    std::string host = inWindows ? windir : root;
    for (size_t i = inWindows ? 1 : 0; i < resolved.size(); ++i)
        host += (host == "/" ? "" : "/") + resolved[i];
    return host;
}

std::string host_program_dir() {
    const char* tree = std::getenv("TAVIK_WINDOWS_TREE");
    if (tree != nullptr && tree[0] != 0)
        return tree;
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return host_windows_dir();
    buf[n] = 0;
    return parent_of(buf);
}

}  // namespace tavik

// The platform's rule: the length copied without the terminating zero, or,
// when the buffer is too small, the size it needs with the zero.
static UINT copy_dir(const char* dir, LPSTR buffer, UINT size) {
    UINT len = (UINT)std::strlen(dir);
    if (buffer == nullptr || size <= len)
        return (UINT)(len + 1);
    std::memcpy(buffer, dir, len + 1);
    return len;
}

UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
    if (tavik::fault_hit(tavik::Fault::GetWindowsDirectory))
        return 0;
    tavik::host_windows_dir();
    const std::string& dir = tavik::settings().dosWindowsDir;
    return copy_dir(dir.empty() ? tavik::DosWindowsDir : dir.c_str(), buffer, size);
}

UINT GetSystemDirectory(LPSTR buffer, UINT size) {
    return copy_dir("C:\\WINDOWS\\SYSTEM", buffer, size);
}
