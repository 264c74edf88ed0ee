// Case-insensitive names and small host file-system helpers for the kernel room.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>
#include <cstring>
#include "platform/kernel/room.h"

namespace tavik::kernel {

// Compares and trims names without regard to case, and looks up, creates, marks and locks host
// files for the rest of the kernel code. Names match byte by byte through tolower, and
// find_entry_nocase applies that match to a directory's entries. For a profile write, run_dir
// provides the directory and lock_file then opens and locks a file in it, so the first must
// succeed before the second is called.
std::string lower(std::string s) {
    for (char& c : s)
        c = (char)std::tolower((unsigned char)c);
    return s;
}

std::string upper(std::string s) {
    for (char& c : s)
        c = (char)std::toupper((unsigned char)c);
    return s;
}

bool iequal(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i]))
            return false;
    return true;
}

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (b < e && blank(s[b]))
        ++b;
    while (e > b && blank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

std::string find_entry_nocase(const std::string& dir, const std::string& name) {
    struct stat st;
    // lstat also accepts a symbolic link whose target is missing. Trying the exact spelling first
    // makes it win when entries differ only in case; otherwise the first match readdir returns is
    // taken.
    if (::lstat((dir + "/" + name).c_str(), &st) == 0)
        return name;
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr)
        return "";
    std::string found;
    while (dirent* e = ::readdir(d)) {
        if (iequal(e->d_name, name)) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

bool is_regular_file(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A missing file does not count as read-only, which lets save_profile create a new one. Only the
// owner's write bit is looked at.
bool is_read_only_file(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
}

bool is_directory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void mark_program_file(const std::string& path) {
    static const char* const programEndings[] = {".exe", ".scr", ".com", ".dll"};
    std::string name = lower(path);
    bool program = false;
    for (const char* ending : programEndings) {
        size_t n = std::strlen(ending);
        if (name.size() > n && name.compare(name.size() - n, n, ending) == 0) program = true;
    }
    struct stat st;
    if (!program || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    ::chmod(path.c_str(), st.st_mode | ((st.st_mode & 0444) >> 2));
}

bool make_directories(const std::string& path) {
    if (path.empty())
        return false;
    // Starting at 1 skips the empty part before a leading slash, and going up to size() includes
    // the last part: "/a/b" makes "/a", then "/a/b".
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/')
            continue;
        std::string part = path.substr(0, i);
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    // EEXIST is also what mkdir reports when a plain file has the name, so the end result is
    // checked.
    return is_directory(path);
}

// This would create a missing `dir` as well, so WriteLock checks that the directory exists before
// calling it.
std::string run_dir(const std::string& dir) {
    std::string run = dir + "/.tavik-run";
    return make_directories(run) ? run : "";
}

int lock_file(const std::string& path, bool wait) {
    // A flock lasts while any copy of the descriptor is open; O_CLOEXEC keeps a program started by
    // exec from holding it on.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    int r;
    while ((r = ::flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (r != 0) {
        // close may change errno, and the caller needs the reason flock gave.
        int why = errno;
        ::close(fd);
        errno = why;
        return -1;
    }
    return fd;
}

int resource_number(LPCSTR name) {
    // This test must come first, since a name that is really a number cannot be read as a string.
    if (IS_INTRESOURCE(name))
        return (int)(uintptr_t)name;
    if (name[0] != '#' || name[1] == 0)
        return -1;
    int n = 0;
    for (const char* p = name + 1; *p; ++p) {
        // Checking n before the multiplication keeps it far below int overflow. "#65535" gives
        // 65535, "#12a" gives -1, and "#65536" passes the loop but fails the final range test.
        if (!std::isdigit((unsigned char)*p) || n > 0xFFFF)
            return -1;
        n = n * 10 + (*p - '0');
    }
    return n <= 0xFFFF ? n : -1;
}

}  // namespace tavik::kernel
