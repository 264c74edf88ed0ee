// Helpers of the setup programs' tests: a session whose current directory is
// a copy of the distribution disk, the Program Manager stand-in's groups read
// back through the programs' own DDE client, and the File menu worked by keys.
#pragma once
#include <gtest/gtest.h>
#include <dirent.h>
#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "setup/ddeprogman.h"
#include "setup/setup.h"
#include "tests/harness/harness.h"

namespace setuptest {

inline std::string ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteHostFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// Disk name -> the build's file it was made from.
inline std::map<std::string, std::string> DiskManifest() {
    std::map<std::string, std::string> m;
    std::ifstream in(TAVIK_DISK_MANIFEST);
    std::string disk, source;
    while (in >> disk >> source)
        m[disk] = source;
    return m;
}

// What each product file holds once installed from the disk in use.
inline std::map<std::string, std::string>& Expected() {
    static std::map<std::string, std::string> e;
    return e;
}

// Copies the build's distribution disk and notes what each product file
// must hold once installed: the build's own file it was made from.
inline void CopyDisk(const std::string& to) {
    DIR* d = opendir(TAVIK_DISK_DIR);
    ASSERT_NE(d, nullptr) << "no distribution disk at " TAVIK_DISK_DIR;
    auto manifest = DiskManifest();
    Expected().clear();
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        if (manifest.count(name))
            Expected()[name] = ReadHostFile(manifest[name]);
        WriteHostFile(to + "/" + name, ReadHostFile(std::string(TAVIK_DISK_DIR) + "/" + name));
    }
    closedir(d);
}

inline std::vector<std::string> DirNames(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(d);
    }
    return names;
}

class SetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        tavik::dde_reset();
        tavik::progman_menu_dirs() = {};   // the menus inside the Windows directory
        tavik::records().messageBoxes.clear();
        CopyDisk(s.cwd());
    }

    bool HasBox(const std::string& text) const {
        for (const auto& b : s.messageBoxes())
            if (b.text == text)
                return true;
        return false;
    }

    // Runs install.exe until its result box has been answered. A start
    // forgets the boxes of the program before.
    void Install() {
        s.start(InstallProgram, "");
        ASSERT_TRUE(s.idleUntil([&] {
            for (size_t i = 0; i < s.messageBoxes().size(); i++) {
                const std::string& t = s.messageBoxes()[i].text;
                if (t == "Installation complete." || t == "Installation incomplete.")
                    return true;
            }
            return false;
        }, 1000)) << "running " << s.running() << ", boxes " << s.messageBoxes().size() << ": "
                     << (s.messageBoxes().empty() ? "" : s.messageBoxes().back().text);
        s.idle(3);
    }

    HWND MainWindow(const char* title) const {
        auto w = s.findWindow(title);
        return w ? w->hwnd : 0;
    }

    // Alt, the File menu's mnemonic, then the item's.
    void FileMenu(char item) {
        s.key(VK_MENU);
        s.key('F');
        s.key(item);
        s.idle(5);
    }

    // The items of a group in Program Manager, or "<none>" when it has none.
    static std::string GroupItems(const char* group) {
        DDEProgManager pm;
        if (!pm.ListGroupItems(group))
            return "<none>";
        return pm.Data();
    }

    // The desktop menu's entries that the Program Manager stand-in keeps for
    // the program groups: the text of each, in file name order.
    std::vector<std::string> MenuEntries() const {
        std::string data = tavik::progman_menu_dirs().data;
        std::string dir = (data.empty() ? s.windir() + "/.menus/data" : data) + "/applications";
        std::vector<std::string> names = DirNames(dir), entries;
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            entries.push_back(ReadHostFile(dir + "/" + name));
        return entries;
    }

    // How many of those entries show this name.
    int EntriesNamed(const std::string& name) const {
        int n = 0;
        for (const std::string& e : MenuEntries())
            n += e.find("\nName=" + name + "\n") != std::string::npos;
        return n;
    }

    harness::Session s;
};

}  // namespace setuptest
