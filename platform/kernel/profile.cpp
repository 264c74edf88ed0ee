// Profile files (FRACTAL.INI and the like): sections of key=value lines. Reading
// tolerates hand-edited files (any case, blanks around keys, '=' and values,
// CRLF or LF, stray CRs, no final newline, ';' comments); writing keeps every
// other line and replaces the file in one rename, so a crash leaves the old or
// the new file.
//
// Every program is a process of its own, and several may write one file at
// once (two settings dialogs saved together). So a write holds the file's lock
// from its read to its rename; otherwise the later rename would drop what the
// other wrote meanwhile. Reads take no lock: the rename keeps each file whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>
#include "platform/kernel/room.h"

namespace tavik {

using namespace kernel;

namespace {

struct Line {
    std::string text;  // without its line end
    bool crlf = false;
};

struct ProfileFile {
    std::string path;
    bool exists = false;
    bool endsWithNewline = true;
    std::vector<Line> lines;
};

// A file named without a path lives in the Windows directory.
std::string profile_host_path(LPCSTR file) {
    if (file == nullptr || file[0] == 0)
        return "";
    if (std::strpbrk(file, "\\/:") == nullptr)
        return map_dos_path((std::string("C:\\WINDOWS\\") + file).c_str());
    return map_dos_path(file);
}

ProfileFile read_host_profile(const std::string& path) {
    ProfileFile p;
    p.path = path;
    if (p.path.empty())
        return p;
    FILE* f = std::fopen(p.path.c_str(), "rb");
    if (f == nullptr)
        return p;
    std::string data;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        data.append(buf, n);
    std::fclose(f);
    p.exists = true;
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find('\n', start);
        Line line;
        if (end == std::string::npos) {
            line.text = data.substr(start);
            p.endsWithNewline = false;
            start = data.size();
        } else {
            line.text = data.substr(start, end - start);
            start = end + 1;
        }
        // A CR is a line end only before an LF; any other is a stray blank.
        if (p.endsWithNewline && !line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
            line.crlf = true;
        }
        p.lines.push_back(line);
    }
    return p;
}

ProfileFile read_profile(LPCSTR file) {
    return read_host_profile(profile_host_path(file));
}

// "[name]" gives name; anything else gives false.
bool section_of(const std::string& text, std::string* name) {
    std::string t = trim(text);
    if (t.empty() || t[0] != '[')
        return false;
    size_t close = t.find(']');
    *name = trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return true;
}

bool key_of(const std::string& text, std::string* key, std::string* value) {
    std::string t = trim(text);
    if (t.empty() || t[0] == ';' || t[0] == '[')
        return false;
    size_t eq = t.find('=');
    if (eq == std::string::npos)
        return false;
    *key = trim(t.substr(0, eq));
    if (value != nullptr)
        *value = trim(t.substr(eq + 1));
    return !key->empty();
}

// Lines [begin, end) of the first section of that name, begin at its header;
// false when there is none.
bool find_section(const ProfileFile& p, const std::string& section, size_t* begin, size_t* end) {
    std::string name;
    for (size_t i = 0; i < p.lines.size(); ++i) {
        if (!section_of(p.lines[i].text, &name) || !iequal(name, section))
            continue;
        size_t j = i + 1;
        while (j < p.lines.size() && !section_of(p.lines[j].text, &name))
            ++j;
        *begin = i;
        *end = j;
        return true;
    }
    return false;
}

// The line of the key in the section, or npos.
size_t find_key(const ProfileFile& p, size_t begin, size_t end, const std::string& key, std::string* value) {
    std::string k;
    for (size_t i = begin + 1; i < end; ++i)
        if (key_of(p.lines[i].text, &k, value) && iequal(k, key))
            return i;
    return std::string::npos;
}

bool lookup(LPCSTR section, LPCSTR key, LPCSTR file, std::string* value) {
    if (section == nullptr || key == nullptr)
        return false;
    ProfileFile p = read_profile(file);
    size_t begin, end;
    if (!find_section(p, trim(section), &begin, &end))
        return false;
    return find_key(p, begin, end, trim(key), value) != std::string::npos;
}

// A list of zero-terminated names ended by an extra zero; when it does not fit,
// the last name is cut and the list still ends with two zeros.
int copy_list(const std::vector<std::string>& names, LPSTR out, int size) {
    std::string list;
    for (const std::string& n : names) {
        list += n;
        list += '\0';
    }
    if (size == 1) {
        out[0] = 0;
        return 0;
    }
    if ((int)list.size() + 1 > size) {
        std::memcpy(out, list.data(), (size_t)size - 2);
        out[size - 2] = 0;
        out[size - 1] = 0;
        return size - 2;
    }
    std::memcpy(out, list.data(), list.size());
    out[list.size()] = 0;
    if (list.empty() && size > 1)
        out[1] = 0;
    return (int)list.size();
}

bool write_all(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += (size_t)n;
    }
    return true;
}

// The lock of one profile file, taken before the file is read for a write. It
// lives in the run directory beside the file, keyed by the file's name in any
// case, as the file itself is found.
struct WriteLock {
    std::string run;   // the run directory
    std::string key;   // the file's name in lower case
    int fd = -1;
    explicit WriteLock(const std::string& path) {
        size_t slash = path.find_last_of('/');
        std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
        key = lower(slash == std::string::npos ? path : path.substr(slash + 1));
        if (is_directory(dir))
            run = run_dir(dir);
        if (!run.empty())
            fd = lock_file(run + "/" + key + ".lock", true);
    }
    ~WriteLock() {
        if (fd >= 0)
            ::close(fd);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
};

// Called with the file's lock held. The new contents go to one scratch name in
// the run directory and are renamed over the file; a writer killed part way
// leaves that scratch copy, which the next write simply replaces.
bool save_profile(const ProfileFile& p, const WriteLock& lock) {
    std::string data;
    for (size_t i = 0; i < p.lines.size(); ++i) {
        data += p.lines[i].text;
        bool last = i + 1 == p.lines.size();
        if (last && !p.endsWithNewline)
            break;
        data += p.lines[i].crlf ? "\r\n" : "\n";
    }
    // A settings file the user made read-only stays as it is, as a write open of it would.
    if (is_read_only_file(p.path))
        return false;
    std::string temp = lock.run + "/" + lock.key + ".new";
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct stat st;
    mode_t mode = 0666;
    if (::stat(p.path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    bool ok = ::fchmod(fd, mode) == 0 && write_all(fd, data) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = ::rename(temp.c_str(), p.path.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

bool write_profile(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    if (section == nullptr)
        return key == nullptr && value == nullptr;  // the platform's "flush": nothing is cached
    std::string path = profile_host_path(file);
    if (path.empty())
        return false;
    WriteLock lock(path);
    if (lock.fd < 0)
        return false;
    ProfileFile p = read_host_profile(path);
    std::string sect = trim(section);
    size_t begin, end;
    bool found = find_section(p, sect, &begin, &end);
    bool crlf = !p.lines.empty() && p.lines[0].crlf;

    if (key == nullptr) {
        if (!found)
            return true;
        if (end == p.lines.size())
            p.endsWithNewline = true;
        p.lines.erase(p.lines.begin() + (long)begin, p.lines.begin() + (long)end);
        return save_profile(p, lock);
    }
    std::string k = trim(key);
    if (k.empty())
        return false;
    size_t at = found ? find_key(p, begin, end, k, nullptr) : std::string::npos;
    if (value == nullptr) {
        if (at == std::string::npos)
            return true;
        p.lines.erase(p.lines.begin() + (long)at);
        if (at == p.lines.size())
            p.endsWithNewline = true;
        return save_profile(p, lock);
    }
    std::string v = value;
    // A value is one line; a line break in it would make a key of its own.
    size_t cut = v.find_first_of("\r\n");
    if (cut != std::string::npos)
        v.resize(cut);
    Line line{k + "=" + v, crlf};
    if (at != std::string::npos) {
        // The key keeps the spelling it has in the file.
        std::string existing;
        key_of(p.lines[at].text, &existing, nullptr);
        line.text = existing + "=" + v;
        line.crlf = p.lines[at].crlf;
        p.lines[at] = line;
        return save_profile(p, lock);
    }
    if (!p.endsWithNewline) {
        // The last line gets its line end before anything follows it; a CR
        // it ends in becomes part of that line end.
        p.endsWithNewline = true;
        Line& last = p.lines.back();
        last.crlf = crlf;
        if (!last.text.empty() && last.text.back() == '\r') {
            last.text.pop_back();
            last.crlf = true;
        }
    }
    if (found) {
        // After the section's last non-blank line.
        size_t insert = end;
        while (insert > begin + 1 && trim(p.lines[insert - 1].text).empty())
            --insert;
        p.lines.insert(p.lines.begin() + (long)insert, line);
    } else {
        if (!p.lines.empty() && !trim(p.lines.back().text).empty())
            p.lines.push_back(Line{"", crlf});
        p.lines.push_back(Line{"[" + sect + "]", crlf});
        p.lines.push_back(line);
    }
    return save_profile(p, lock);
}

// Leading decimal digits with an optional minus sign, taken modulo 2^16 as the
// caller's 16-bit field keeps them.
UINT parse_int(const std::string& text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + (uint32_t)(text[i] - '0');
    if (negative)
        value = 0u - value;
    return (UINT)(value & 0xFFFF);
}

}  // namespace
}  // namespace tavik

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file) {
    std::string value;
    if (!tavik::lookup(section, key, file, &value) || value.empty())
        return (UINT)defaultValue;
    return tavik::parse_int(value);
}

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR out, int size, LPCSTR file) {
    using namespace tavik;
    if (out == nullptr || size <= 0)
        return 0;
    if (section == nullptr || key == nullptr) {
        ProfileFile p = read_profile(file);
        std::vector<std::string> names;
        std::string name, value;
        if (section == nullptr) {
            for (const Line& l : p.lines)
                if (section_of(l.text, &name))
                    names.push_back(name);
        } else {
            size_t begin, end;
            if (find_section(p, trim(section), &begin, &end))
                for (size_t i = begin + 1; i < end; ++i)
                    if (key_of(p.lines[i].text, &name, nullptr))
                        names.push_back(name);
        }
        return copy_list(names, out, size);
    }
    std::string value;
    if (!lookup(section, key, file, &value))
        value = defaultValue ? defaultValue : "";
    size_t n = value.size() < (size_t)size - 1 ? value.size() : (size_t)size - 1;
    std::memcpy(out, value.data(), n);
    out[n] = 0;
    return (int)n;
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    return tavik::write_profile(section, key, value, file) ? TRUE : FALSE;
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue) {
    return GetPrivateProfileInt(section, key, defaultValue, "WIN.INI");
}

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR out, int size) {
    return GetPrivateProfileString(section, key, defaultValue, out, size, "WIN.INI");
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
    return WritePrivateProfileString(section, key, value, "WIN.INI");
}
