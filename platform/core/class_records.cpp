// Window classes that a program's first instance registered, kept for its
// later instances. Here each instance is a process of its own, so a later
// instance, which registers nothing because it was told of the first one,
// would find none of the classes it asks for. The first instance writes each
// class it registers into the run directory of the Windows directory; a later
// instance of the same program file takes it from there when it asks for a
// class it has not got. The window procedure travels as its offset in the
// program file, so it is only taken by a process running that very file.
#include <dlfcn.h>
#include <strings.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/core.h"

namespace tavik::core {

namespace {

struct Executable {
    std::string identity;   // "" when this process cannot say what it runs
    uintptr_t base = 0;     // where it is loaded
};

// The program file of this process: device, inode, size and modification
// time, and its load address, found through a function of the layer, which
// every program has built in.
const Executable& executable() {
    static const Executable e = [] {
        Executable x;
        struct stat st;
        Dl_info info;
        if (::stat("/proc/self/exe", &st) != 0 || !dladdr(reinterpret_cast<void*>(&class_recalled), &info) ||
            !info.dli_fbase)
            return x;
        x.identity = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) +
                     ":" + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
        x.base = reinterpret_cast<uintptr_t>(info.dli_fbase);
        return x;
    }();
    return e;
}

// True when the address lies in an executable segment of this program file.
bool in_program_code(uintptr_t address) {
    Dl_info info;
    if (!dladdr(reinterpret_cast<void*>(address), &info) ||
        reinterpret_cast<uintptr_t>(info.dli_fbase) != executable().base)
        return false;
    struct Search {
        uintptr_t address;
        bool found;
    } search{address, false};
    dl_iterate_phdr(
        [](dl_phdr_info* object, size_t, void* data) {
            Search* s = static_cast<Search*>(data);
            for (int i = 0; i < object->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = object->dlpi_phdr[i];
                uintptr_t start = object->dlpi_addr + ph.p_vaddr;
                if (ph.p_type == PT_LOAD && (ph.p_flags & PF_X) && s->address >= start &&
                    s->address < start + ph.p_memsz)
                    s->found = true;
            }
            return s->found ? 1 : 0;
        },
        &search);
    return search.found;
}

std::string records_dir() { return host_windows_dir() + "/.tavik-run"; }

std::string records_path(const char* fileName) {
    return records_dir() + "/" + instance_key(fileName) + ".classes";
}

// A standard cursor's IDC_ number, 0 for any other cursor.
int cursor_id(HCURSOR cursor) {
    for (int id = 32512; id <= 32650; ++id)
        if (cursor && LoadCursor(0, MAKEINTRESOURCE(id)) == cursor) return id;
    return 0;
}

// The background brush as the colour it paints: "sys:n" for a system colour
// given as COLOR_x + 1, "rgb:n" for a solid brush, "null" for a hollow one.
std::string brush_text(HBRUSH brush) {
    uintptr_t b = brush;
    if (b == 0) return "";
    if (b <= COLOR_BTNHIGHLIGHT + 1) return "sys:" + std::to_string(b - 1);
    LOGBRUSH lb{};
    if (GetObject(brush, sizeof lb, &lb) != sizeof lb) return "";
    if (lb.lbStyle == BS_NULL) return "null";
    return "rgb:" + std::to_string(lb.lbColor);
}

HBRUSH brush_from(const std::string& text) {
    if (text.rfind("sys:", 0) == 0) {
        long n = std::strtol(text.c_str() + 4, nullptr, 10);
        return n >= 0 && n <= COLOR_BTNHIGHLIGHT ? static_cast<HBRUSH>(n + 1) : 0;
    }
    if (text.rfind("rgb:", 0) == 0) return CreateSolidBrush(static_cast<COLORREF>(std::strtoul(text.c_str() + 4, nullptr, 10)));
    if (text == "null") return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    return 0;
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) out.push_back(field);
    if (!line.empty() && line.back() == '\t') out.push_back("");
    return out;
}

bool plain(const std::string& s) { return s.find_first_of("\t\r\n") == std::string::npos; }

// The lines this process has written, by program file and class name: a
// program's file is rewritten whole, so it holds the classes of this
// instance and none of an older one.
std::map<std::string, std::string>& written(const std::string& path) {
    static std::map<std::string, std::map<std::string, std::string>> lines;
    return lines[path];
}

std::string upper(std::string s) {
    for (char& ch : s)
        if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
    return s;
}

}  // namespace

void class_record(const WindowClass& c) {
    const ProgramInfo* program = instance_program(c.inst);
    const Executable& exe = executable();
    if (!program || exe.identity.empty() || !instance_is_first(program->fileName)) return;
    uintptr_t proc = reinterpret_cast<uintptr_t>(c.proc);
    std::string icon = icon_resource(c.icon);
    if (!in_program_code(proc) || !plain(c.name) || !plain(c.menuName) || !plain(icon)) return;
    std::string menu = c.menuNumber ? "#" + std::to_string(c.menuNumber) : c.menuName;
    std::string line = "class\t" + c.name + "\t" + std::to_string(c.style) + "\t" + std::to_string(proc - exe.base) +
                       "\t" + std::to_string(c.clsExtra) + "\t" + std::to_string(c.wndExtra) + "\t" + icon + "\t" +
                       std::to_string(cursor_id(c.cursor)) + "\t" + brush_text(c.brush) + "\t" + menu;
    std::string path = records_path(program->fileName);
    std::map<std::string, std::string>& lines = written(path);
    lines[upper(c.name)] = line;
    std::string text = "program\t" + exe.identity + "\n";
    for (const auto& [key, l] : lines) text += l + "\n";
    std::string temp = path + "." + std::to_string(::getpid()) + ".tmp";
    ::mkdir(records_dir().c_str(), 0777);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            ::unlink(temp.c_str());
            return;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) ::unlink(temp.c_str());
}

std::shared_ptr<WindowClass> class_recalled(const char* name, HINSTANCE inst) {
    const ProgramInfo* program = instance_program(inst);
    const Executable& exe = executable();
    if (!name || IS_INTRESOURCE(name) || !program || exe.identity.empty() || !instance_is_later(program->fileName))
        return nullptr;
    std::ifstream in(records_path(program->fileName), std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != "program\t" + exe.identity) return nullptr;  // another program file
    while (std::getline(in, line)) {
        std::vector<std::string> f = fields(line);
        if (f.size() != 10 || f[0] != "class" || strcasecmp(f[1].c_str(), name) != 0) continue;
        char* end = nullptr;
        unsigned long long offset = std::strtoull(f[3].c_str(), &end, 10);
        if (*end != 0 || f[3].empty() || !in_program_code(exe.base + offset)) return nullptr;
        auto c = std::make_shared<WindowClass>();
        c->name = f[1];
        c->style = static_cast<UINT>(std::strtoul(f[2].c_str(), nullptr, 10));
        c->proc = reinterpret_cast<WNDPROC>(exe.base + offset);
        c->clsExtra = std::max(0, std::atoi(f[4].c_str()));
        c->wndExtra = std::clamp(std::atoi(f[5].c_str()), 0, 1024);
        c->inst = inst;
        if (!f[6].empty())
            c->icon = f[6][0] == '*' ? LoadIcon(0, MAKEINTRESOURCE(std::atoi(f[6].c_str() + 1))) : LoadIcon(inst, f[6].c_str());
        int cursor = std::atoi(f[7].c_str());
        c->cursor = cursor ? LoadCursor(0, MAKEINTRESOURCE(cursor)) : 0;
        c->brush = brush_from(f[8]);
        if (f[9].size() > 1 && f[9][0] == '#') c->menuNumber = std::atoi(f[9].c_str() + 1);
        else c->menuName = f[9];
        return c;
    }
    return nullptr;
}

}  // namespace tavik::core
