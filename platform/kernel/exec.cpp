// WinExec: starts a program as a process of its own and returns at once. The
// command line is the program's DOS path, one blank, and the command tail,
// which reaches the new program verbatim as its single argument.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>
#include "platform/kernel/room.h"

extern char** environ;

namespace {

// The era's WinExec results for a host error.
UINT exec_error(int error) {
    switch (error) {
    case ENOENT:
        return 2;
    case ENOTDIR:
        return 3;
    case EACCES:
    case ENOEXEC:
    case EISDIR:
    case EPERM:
        return 11;
    default:
        return 8;
    }
}

UINT start_process(const std::string& commandLine) {
    size_t blank = commandLine.find(' ');
    std::string program = commandLine.substr(0, blank);
    bool hasTail = blank != std::string::npos;
    std::string tail = hasTail ? commandLine.substr(blank + 1) : "";

    std::string path = tavik::map_dos_path(program.c_str());
    if (path.empty())
        return program.find_first_of("\\/") == std::string::npos ? 2 : 3;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return exec_error(errno);
    if (!S_ISREG(st.st_mode) || ::access(path.c_str(), X_OK) != 0)
        return 11;

    std::vector<std::string> env;
    std::string windir = "TAVIK_WINDIR=" + tavik::host_windows_dir();
    for (char** e = environ; e != nullptr && *e != nullptr; ++e)
        if (std::strncmp(*e, "TAVIK_WINDIR=", 13) != 0)
            env.push_back(*e);
    env.push_back(windir);
    std::vector<char*> envp;
    for (std::string& s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<char*> argv{path.data()};
    if (hasTail)
        argv.push_back(tail.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    int error = ::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), envp.data());
    if (error != 0)
        return exec_error(error);
    // Reap this child, and only this one, so no zombie is left and no other
    // wait of the process is disturbed.
    std::thread([pid] {
        int status;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return 33;
}

}  // namespace

UINT WinExec(LPCSTR commandLine, UINT show) {
    std::string line = commandLine ? commandLine : "";
    tavik::Records& r = tavik::records();
    UINT result;
    if (r.winExec)
        result = r.winExec(line, show);
    else
        result = line.empty() ? 2 : start_process(line);
    r.execCalls.push_back(tavik::WinExecCall{line, show, result});
    return result;
}
