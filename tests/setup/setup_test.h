// Helpers of the setup programs' tests: a session whose current directory is
// a copy of the distribution disk, the Program Manager stand-in's groups read
// back through the programs' own DDE client, and the File menu worked by keys.
#pragma once
#include <gtest/gtest.h>
#include <dirent.h>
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

    harness::Session s;
};

}  // namespace setuptest
