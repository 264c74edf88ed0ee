// The layer's Program Manager: the "PROGMAN" service and topic. It keeps its
// program groups in one file of the Windows directory (read and rewritten as a
// whole under a lock, replaced atomically, so two setup programs at once
// cannot corrupt it), and mirrors every group as a submenu of the desktop's
// application menu by the freedesktop menu conventions.
//
// Commands are parsed strictly, one per transaction: anything after the
// closing bracket, a stray quote or bracket, a control character or a wrong
// argument count refuses the whole command, so a quoted name can never carry
// a second command in with it.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include "platform/dde/room.h"

namespace fs = std::filesystem;

namespace {

const char* kGroupsFile = "progman.grp";
const char* kLockFile = "progman.lck";

struct Item {
    std::string name, commandLine, iconPath;
    int iconIndex = 0, x = -1, y = -1;
    std::string directory, hotKey;
    int minimize = 0;
};

struct Group {
    std::string name;
    std::vector<Item> items;
};

struct Groups {
    std::string active;              // the active group's name, "" when none
    std::vector<Group> groups;
};

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

bool same(const std::string& a, const std::string& b) {
    return upper(a) == upper(b);
}

Group* find_group(Groups& g, const std::string& name) {
    for (Group& gr : g.groups)
        if (same(gr.name, name))
            return &gr;
    return nullptr;
}

// ---- the groups file ----

std::vector<std::string> split_tabs(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return out;
        start = tab + 1;
    }
}

int to_int(const std::string& s) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (end == s.c_str() || v < -32768 || v > 32767)
        return 0;
    return int(v);
}

// Lines "active=", "group=" and "item=" with tab-separated fields; anything
// else (a hand edit, a cut-off line) is passed over.
Groups parse_groups(const std::string& text) {
    Groups g;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("active=", 0) == 0) {
            g.active = line.substr(7);
        } else if (line.rfind("group=", 0) == 0 && line.size() > 6) {
            if (!find_group(g, line.substr(6)))
                g.groups.push_back(Group{line.substr(6), {}});
        } else if (line.rfind("item=", 0) == 0 && !g.groups.empty()) {
            std::vector<std::string> f = split_tabs(line.substr(5));
            if (f.size() != 9 || f[0].empty() || f[1].empty())
                continue;
            Item it{f[0], f[1], f[2], to_int(f[3]), to_int(f[4]), to_int(f[5]), f[6], f[7], to_int(f[8])};
            g.groups.back().items.push_back(it);
        }
    }
    if (!g.active.empty() && !find_group(g, g.active))
        g.active.clear();
    return g;
}

std::string format_groups(const Groups& g) {
    std::ostringstream out;
    out << "; Program groups of the desktop's Program Manager. Rewritten as a whole.\n";
    out << "active=" << g.active << "\n";
    for (const Group& gr : g.groups) {
        out << "group=" << gr.name << "\n";
        for (const Item& it : gr.items)
            out << "item=" << it.name << '\t' << it.commandLine << '\t' << it.iconPath << '\t' << it.iconIndex
                << '\t' << it.x << '\t' << it.y << '\t' << it.directory << '\t' << it.hotKey << '\t'
                << it.minimize << "\n";
    }
    return out.str();
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// `durable`: on the disk before the new file replaces the old (the groups
// file); the menu files are made again from it and need not wait.
bool write_atomically(const std::string& path, const std::string& content, bool durable = false) {
    std::string temp = path + "." + std::to_string(::getpid()) + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n <= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += size_t(n);
    }
    bool ok = !durable || ::fdatasync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// Holds the lock file of the groups for the length of one command.
class GroupsLock {
public:
    GroupsLock() {
        std::string path = tavik::host_windows_dir() + "/" + kLockFile;
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~GroupsLock() {
        if (fd_ >= 0) {
            ::flock(fd_, LOCK_UN);
            ::close(fd_);
        }
    }
    bool held() const { return fd_ >= 0; }
    GroupsLock(const GroupsLock&) = delete;
    GroupsLock& operator=(const GroupsLock&) = delete;

private:
    int fd_ = -1;
};

// ---- the desktop menu mirror ----

std::string hex_hash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", h);
    return buf;
}

// The Windows directory as one name, whatever way it was written.
std::string windows_dir_key() {
    std::error_code ec;
    fs::path dir = fs::weakly_canonical(fs::absolute(tavik::host_windows_dir(), ec), ec);
    return dir.lexically_normal().string();
}

// A file-name-safe id of a group of this Windows directory: the group's
// letters and digits, and a hash of the directory and the exact name, so that
// each Windows directory keeps menus of its own and groups differing only in
// other characters stay apart.
std::string group_slug(const std::string& name) {
    std::string s;
    for (char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            s += c;
        else if (c >= 'A' && c <= 'Z')
            s += char(c - 'A' + 'a');
        else if (!s.empty() && s.back() != '-')
            s += '-';
    }
    return "tavik-" + s + (s.empty() || s.back() == '-' ? "" : "-") + hex_hash(windows_dir_key() + "\n" + upper(name));
}

// A string value of a desktop entry.
std::string entry_value(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

// One argument of an Exec line: quoted when it holds anything but plain characters.
std::string exec_arg(const std::string& a) {
    bool plain = !a.empty();
    for (char c : a)
        if (!(std::isalnum((unsigned char)c) || std::strchr("/._-+=:,@", c)))
            plain = false;
    std::string out;
    if (plain) {
        out = a;
    } else {
        out = "\"";
        for (char c : a) {
            if (c == '"' || c == '`' || c == '$' || c == '\\')
                out += '\\';
            out += c;
        }
        out += "\"";
    }
    std::string escaped;
    for (char c : out)
        escaped += c == '%' ? std::string("%%") : std::string(1, c);
    return escaped;
}

tavik::MenuDirs menu_dirs() {
    tavik::MenuDirs d = tavik::progman_menu_dirs();
    if (!d.data.empty() && !d.config.empty())
        return d;
    if (const char* env = std::getenv("TAVIK_MENU_DIR"); env && *env) {
        d.data = std::string(env) + "/data";
        d.config = std::string(env) + "/config";
    } else if (tavik::clock_is_virtual() || !tavik::backend_has_desktop_menu()) {
        // Test and headless runs never touch the user's menu.
        d.data = tavik::host_windows_dir() + "/.menus/data";
        d.config = tavik::host_windows_dir() + "/.menus/config";
    } else {
        const char* home = std::getenv("HOME");
        std::string h = home ? home : "/tmp";
        const char* xdgData = std::getenv("XDG_DATA_HOME");
        const char* xdgConfig = std::getenv("XDG_CONFIG_HOME");
        d.data = xdgData && *xdgData ? xdgData : h + "/.local/share";
        d.config = xdgConfig && *xdgConfig ? xdgConfig : h + "/.config";
    }
    return d;
}

void remove_group_menu(const tavik::MenuDirs& d, const std::string& slug) {
    std::error_code ec;
    fs::remove(d.data + "/desktop-directories/" + slug + ".directory", ec);
    fs::remove(d.config + "/menus/applications-merged/" + slug + ".menu", ec);
    std::string apps = d.data + "/applications";
    if (!fs::is_directory(apps, ec))
        return;
    std::vector<fs::path> old;
    for (const auto& e : fs::directory_iterator(apps, ec)) {
        std::string n = e.path().filename().string();
        if (n.rfind(slug + "-", 0) == 0 && n.size() > 8 && n.substr(n.size() - 8) == ".desktop")
            old.push_back(e.path());
    }
    for (const fs::path& p : old)
        fs::remove(p, ec);
}

std::string item_exec(const Item& it) {
    size_t blank = it.commandLine.find(' ');
    std::string program = it.commandLine.substr(0, blank);
    std::string tail = blank == std::string::npos ? "" : it.commandLine.substr(blank + 1);
    std::string host = tavik::map_dos_path(program.c_str());
    if (host.empty())
        host = program;
    std::string exec = "env " + exec_arg("TAVIK_WINDIR=" + tavik::host_windows_dir()) + " " + exec_arg(host);
    if (!tail.empty())
        exec += " " + exec_arg(tail);
    return exec;
}

// The directory an item starts in: the one it names, else that of its
// program file, as Program Manager does.
std::string item_directory(const Item& it) {
    if (!it.directory.empty())
        return tavik::map_dos_path(it.directory.c_str());
    std::string host = tavik::map_dos_path(it.commandLine.substr(0, it.commandLine.find(' ')).c_str());
    return host.empty() ? "" : fs::path(host).parent_path().string();
}

void write_group_menu(const tavik::MenuDirs& d, const Group& g) {
    std::string slug = group_slug(g.name);
    remove_group_menu(d, slug);
    std::error_code ec;
    fs::create_directories(d.data + "/applications", ec);
    fs::create_directories(d.data + "/desktop-directories", ec);
    fs::create_directories(d.config + "/menus/applications-merged", ec);
    std::string category = "X-" + slug;
    write_atomically(d.data + "/desktop-directories/" + slug + ".directory",
                     "[Desktop Entry]\nType=Directory\nName=" + entry_value(g.name) + "\nComment=" +
                         entry_value(tavik::host_windows_dir()) + "\n");
    // The menu's own name is the slug: the groups of two Windows directories
    // stay two menus, not one that holds both.
    write_atomically(d.config + "/menus/applications-merged/" + slug + ".menu",
                     "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                     " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
                     "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>" + slug +
                     "</Name>\n    <Directory>" + slug + ".directory</Directory>\n"
                     "    <Include><Category>" + category + "</Category></Include>\n  </Menu>\n</Menu>\n");
    // One entry per item name, the item added last: a group that holds a
    // name twice (an install run again) shows it once.
    std::map<std::string, const Item*> byName;
    for (const Item& it : g.items)
        byName[upper(it.name)] = &it;
    for (const auto& [key, it] : byName) {
        std::string entry = "[Desktop Entry]\nType=Application\nName=" + entry_value(it->name) +
                            "\nExec=" + entry_value(item_exec(*it)) + "\nTerminal=false\nCategories=" +
                            category + ";\n";
        std::string dir = item_directory(*it);
        if (!dir.empty())
            entry += "Path=" + entry_value(dir) + "\n";
        write_atomically(d.data + "/applications/" + slug + "-" + hex_hash(key) + ".desktop", entry);
    }
}

// ---- commands ----

struct Command {
    std::string name;
    std::vector<std::string> args;
    std::vector<bool> quoted;
};

bool is_blank(char c) {
    return c == ' ';
}

// "[Name(arg, "arg", ...)]" and nothing else. Quoted arguments hold no quote;
// unquoted ones hold no quote, comma, bracket or parenthesis.
std::optional<Command> parse_command(const std::string& text) {
    for (unsigned char c : text)
        if (c < 32 || c == 127)
            return std::nullopt;
    size_t i = 0, n = text.size();
    auto skip = [&] {
        while (i < n && is_blank(text[i]))
            ++i;
    };
    skip();
    if (i >= n || text[i] != '[')
        return std::nullopt;
    ++i;
    skip();
    Command cmd;
    while (i < n && std::isalpha((unsigned char)text[i]))
        cmd.name += text[i++];
    if (cmd.name.empty())
        return std::nullopt;
    skip();
    if (i < n && text[i] == '(') {
        ++i;
        skip();
        if (i < n && text[i] == ')') {
            ++i;
        } else {
            for (;;) {
                skip();
                std::string arg;
                bool quoted = false;
                if (i < n && text[i] == '"') {
                    quoted = true;
                    size_t close = text.find('"', i + 1);
                    if (close == std::string::npos)
                        return std::nullopt;
                    arg = text.substr(i + 1, close - i - 1);
                    i = close + 1;
                } else {
                    while (i < n && !std::strchr("\",()[]", text[i]))
                        arg += text[i++];
                    while (!arg.empty() && is_blank(arg.back()))
                        arg.pop_back();
                }
                cmd.args.push_back(arg);
                cmd.quoted.push_back(quoted);
                skip();
                if (i < n && text[i] == ',') {
                    ++i;
                    continue;
                }
                if (i < n && text[i] == ')') {
                    ++i;
                    break;
                }
                return std::nullopt;
            }
        }
    }
    skip();
    if (i >= n || text[i] != ']')
        return std::nullopt;
    ++i;
    skip();
    if (i != n)
        return std::nullopt;   // one command per transaction
    return cmd;
}

bool parse_number(const std::string& s, int lo, int hi, int& out) {
    if (s.empty())
        return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size())
        return false;
    long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9' || v > 100000)
            return false;
        v = v * 10 + (s[i] - '0');
    }
    if (s[0] == '-')
        v = -v;
    if (v < lo || v > hi)
        return false;
    out = int(v);
    return true;
}

// A name the desktop can show and the groups file can hold.
bool good_name(const std::string& s) {
    return !s.empty() && s.size() <= 80 && s.find('\t') == std::string::npos;
}

// The item name AddItem makes up when none is given: the program's file name
// without its extension.
std::string default_item_name(const std::string& commandLine) {
    std::string program = commandLine.substr(0, commandLine.find(' '));
    size_t slash = program.find_last_of("\\/:");
    std::string base = slash == std::string::npos ? program : program.substr(slash + 1);
    size_t dot = base.find('.');
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

class Progman : public tavik::DdeServer {
public:
    bool accepts(const std::string& topic) override { return same(topic, "PROGMAN"); }

    tavik::DdeAnswer execute(const std::string&, const std::string& text) override {
        tavik::DdeAnswer no{DMLERR_NOTPROCESSED, ""};
        std::optional<Command> cmd = parse_command(text);
        if (!cmd)
            return no;
        GroupsLock lock;
        if (!lock.held())
            return no;
        std::string path = tavik::progman_groups_file();
        Groups g = parse_groups(read_file(path));
        std::string changed, removed;   // groups whose menus change
        if (!apply(*cmd, g, changed, removed))
            return no;
        if (!write_atomically(path, format_groups(g), true))
            return no;
        tavik::MenuDirs dirs = menu_dirs();
        if (!removed.empty())
            remove_group_menu(dirs, group_slug(removed));
        if (!changed.empty())
            if (Group* gr = find_group(g, changed))
                write_group_menu(dirs, *gr);
        return {};
    }

    tavik::DdeAnswer request(const std::string&, const std::string& item, UINT format) override {
        tavik::DdeAnswer no{DMLERR_NOTPROCESSED, ""};
        if (format != CF_TEXT)
            return no;
        Groups g;
        {
            GroupsLock lock;
            g = parse_groups(read_file(tavik::progman_groups_file()));
        }
        tavik::DdeAnswer a;
        if (same(item, "Groups")) {
            for (const Group& gr : g.groups)
                a.data += gr.name + "\r\n";
        } else if (Group* gr = find_group(g, item)) {
            a.data = "\"" + gr->name + "\"," + "C:\\WINDOWS\\PROGMAN.GRP," + std::to_string(gr->items.size()) +
                     "\r\n";
            for (const Item& it : gr->items)
                a.data += "\"" + it.name + "\",\"" + it.commandLine + "\"," + it.directory + "," + it.iconPath +
                          "," + std::to_string(it.x) + "," + std::to_string(it.y) + "," +
                          std::to_string(it.iconIndex) + "," + it.hotKey + "," + std::to_string(it.minimize) +
                          "\r\n";
        } else {
            return no;
        }
        a.data.push_back('\0');   // CF_TEXT travels with its terminating zero
        return a;
    }

private:
    int replaceAt_ = -1;   // where ReplaceItem left room for the next AddItem

    bool apply(const Command& c, Groups& g, std::string& changed, std::string& removed) {
        const std::vector<std::string>& a = c.args;
        size_t n = a.size();
        if (same(c.name, "CreateGroup")) {
            if ((n != 1 && n != 2) || !good_name(a[0]))
                return false;
            if (!find_group(g, a[0]))
                g.groups.push_back(Group{a[0], {}});
            g.active = find_group(g, a[0])->name;
            changed = g.active;
            replaceAt_ = -1;
            return true;
        }
        if (same(c.name, "ShowGroup")) {
            int show;
            if (n != 2 || !find_group(g, a[0]) || !parse_number(a[1], 1, 8, show))
                return false;
            g.active = find_group(g, a[0])->name;
            replaceAt_ = -1;
            return true;
        }
        if (same(c.name, "DeleteGroup")) {
            if (n != 1 || !find_group(g, a[0]))
                return false;
            for (size_t i = 0; i < g.groups.size(); ++i) {
                if (same(g.groups[i].name, a[0])) {
                    removed = g.groups[i].name;
                    g.groups.erase(g.groups.begin() + long(i));
                    break;
                }
            }
            if (same(g.active, removed))
                g.active.clear();
            return true;
        }
        if (same(c.name, "Reload")) {
            // The groups are always as the file holds them: nothing to reload.
            return n == 0 || (n == 1 && find_group(g, a[0]));
        }
        if (same(c.name, "ExitProgman")) {
            int save;
            return n == 1 && parse_number(a[0], 0, 1, save);
        }
        Group* active = g.active.empty() ? nullptr : find_group(g, g.active);
        if (same(c.name, "AddItem")) {
            if (active == nullptr || n < 1 || n > 9 || n == 5 || a[0].empty() || a[0].size() > 255)
                return false;
            Item it;
            it.commandLine = a[0];
            it.name = n >= 2 && !a[1].empty() ? a[1] : default_item_name(a[0]);
            if (!good_name(it.name))
                return false;
            if (n >= 3)
                it.iconPath = a[2];
            if (n >= 4 && !a[3].empty() && !parse_number(a[3], 0, 32767, it.iconIndex))
                return false;
            if (n >= 6 && (!parse_number(a[4], -32768, 32767, it.x) || !parse_number(a[5], -32768, 32767, it.y)))
                return false;
            if (n >= 7)
                it.directory = a[6];
            if (n >= 8)
                it.hotKey = a[7];
            if (n >= 9 && !parse_number(a[8], 0, 1, it.minimize))
                return false;
            for (const std::string& s : a)
                if (s.find('\t') != std::string::npos)
                    return false;
            if (replaceAt_ >= 0 && size_t(replaceAt_) <= active->items.size())
                active->items.insert(active->items.begin() + replaceAt_, it);
            else
                active->items.push_back(it);
            replaceAt_ = -1;
            changed = active->name;
            return true;
        }
        if (same(c.name, "DeleteItem") || same(c.name, "ReplaceItem")) {
            if (active == nullptr || n != 1)
                return false;
            for (size_t i = 0; i < active->items.size(); ++i) {
                if (same(active->items[i].name, a[0])) {
                    active->items.erase(active->items.begin() + long(i));
                    replaceAt_ = same(c.name, "ReplaceItem") ? int(i) : -1;
                    changed = active->name;
                    return true;
                }
            }
            return false;
        }
        return false;
    }
};

}  // namespace

namespace tavik {

MenuDirs& progman_menu_dirs() {
    static MenuDirs d;
    return d;
}

std::string progman_groups_file() {
    return host_windows_dir() + "/" + kGroupsFile;
}

namespace dde {

std::shared_ptr<DdeServer> make_progman_server() {
    return std::make_shared<Progman>();
}

}  // namespace dde
}  // namespace tavik
