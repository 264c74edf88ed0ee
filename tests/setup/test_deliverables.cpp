// The build's one list of deliverables against what it made: each lies in the
// Windows tree, each but install.exe is on the disk under its disk name, and
// install.exe's product file table installs each of those from that name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sstream>
#include <string>
#include <vector>
#include "setup/setup.h"

namespace {

struct Deliverable {
    std::string target, file, diskName;
};

std::vector<Deliverable> Deliverables() {
    std::vector<Deliverable> list;
    std::istringstream in(TAVIK_DELIVERABLES_LIST);
    Deliverable d;
    while (in >> d.target >> d.file >> d.diskName)
        list.push_back(d);
    return list;
}

bool IsFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int ProductIndex(const std::string& file) {
    for (int i = 0; i < InstallPairCount; i++)
        if (file == ProductFiles[i])
            return i;
    return -1;
}

}  // namespace

TEST(Deliverables, EachIsInTheWindowsTreeAndOnTheDisk) {
    auto list = Deliverables();
    ASSERT_EQ(list.size(), 15u);
    for (const auto& d : list) {
        EXPECT_TRUE(IsFile(std::string(TAVIK_WINDOWS_DIR) + "/" + d.file)) << d.file << " is not in the Windows tree";
        EXPECT_TRUE(IsFile(std::string(TAVIK_DISK_DIR) + "/" + d.diskName)) << d.diskName << " is not on the disk";
    }
}

TEST(Deliverables, TheInstallerInstallsEachButItselfFromItsDiskName) {
    for (const auto& d : Deliverables()) {
        int i = ProductIndex(d.file);
        if (d.file == "install.exe") {
            EXPECT_LT(i, 0) << "install.exe stays on the disk";
            continue;
        }
        ASSERT_GE(i, 0) << d.file << " is not in the product file table";
        EXPECT_EQ(InstallSources[i], d.diskName) << d.file;
    }
}
