// tavin.exe after an install: what Uninstall deletes, what it leaves, the
// group it removes, and a second Uninstall with nothing left.
#include <sys/stat.h>
#include <unistd.h>
#include "tests/setup/setup_test.h"

using setuptest::SetupTest;

class RemoveTest : public SetupTest {
protected:
    // The window title by which the helpers find tavin.exe.
    const char* Title = "Kestrine Screen Saver UnInstall Utility";

    // Starts tavin.exe from the disk and lets it load the readme.
    void StartUninstaller() {
        s.start(UninstallProgram, "");
        // The window alone is not enough, because the tests go on to choose from its File menu. A
        // failure here leaves only this helper, not the test.
        ASSERT_TRUE(s.idleUntil([&] {
            HWND w = MainWindow(Title);
            return w && GetMenu(w);
        }, 1000));
    }

    // The result of the wait is not checked here. A test that cares looks at running() and
    // exitCode() itself.
    void Uninstall() {
        FileMenu('U');
        s.runUntilExit(1000);
    }
};

TEST_F(RemoveTest, UninstallDeletesTheProductFilesAndTheGroupAndCloses) {
    Install();
    s.writeFile("fractal.ini", "[Kestrine]\r\n");
    s.writeFile("parity.dat", "cells");
    // This file is not the product's, and its content must be the same at the end.
    s.writeFile("win.ini", "[windows]\r\n");
    {
        // A user's own group with an item of the same name as ours.
        DDEProgManager pm;
        ASSERT_TRUE(pm.CreateGroup("MYTAVIK"));
        ASSERT_TRUE(pm.AddItem("C:\\WINDOWS\\notepad.exe", "Tavik"));
    }
    StartUninstaller();
    // Recording starts only after the readme was loaded, and the loop below keeps just the lines
    // that begin with "Removing".
    s.recordTextOut(true);
    Uninstall();
    std::vector<std::string> status, expectedStatus;
    for (const std::string& t : s.textOut())
        if (t.rfind("Removing", 0) == 0)
            status.push_back(t);
    // Each file's status line is drawn twice in a row, in the order of ProductFiles, and the
    // group's line once at the end.
    for (int i = 0; i < ProductFileCount; i++)
        for (int twice = 0; twice < 2; twice++)
            expectedStatus.push_back(std::string("Removing ") + ProductFiles[i]);
    expectedStatus.push_back("Removing Program Group");
    EXPECT_EQ(status, expectedStatus);
    EXPECT_FALSE(s.running()) << "the window closes by itself";
    EXPECT_EQ(s.exitCode(), 0);
    // The final box must be the only one, so no file and no group command may raise an error on
    // the way.
    ASSERT_EQ(s.messageBoxes().size(), 1u);
    EXPECT_EQ(s.messageBoxes().back().text, "Uninstall complete.");
    EXPECT_EQ(s.messageBoxes().back().caption, "Uninstall");
    EXPECT_EQ(s.messageBoxes().back().type, MB_ICONINFORMATION);

    for (int i = 0; i < ProductFileCount; i++)
        EXPECT_FALSE(s.fileExists(ProductFiles[i])) << ProductFiles[i];
    EXPECT_EQ(s.readFile("win.ini"), "[windows]\r\n");
    EXPECT_EQ(GroupItems("TAVIK"), "<none>");
    // The name contains TAVIK and the item is called the same as ours, so a removal by part of the
    // group's name or by the item's name alone would show here.
    EXPECT_EQ(GroupItems("MYTAVIK"), "Tavik\r\n");
}

TEST_F(RemoveTest, DecoyItemInTheActiveGroupSurvives) {
    Install();
    {
        // The user's group is the active one when tavin.exe runs.
        DDEProgManager pm;
        ASSERT_TRUE(pm.CreateGroup("Accessories"));
        // The item has the name of one of ours, so a delete command sent without first turning to
        // the TAVIK group would remove it.
        ASSERT_TRUE(pm.AddItem("C:\\WINDOWS\\notepad.exe", "Tavik"));
    }
    StartUninstaller();
    Uninstall();
    EXPECT_EQ(GroupItems("Accessories"), "Tavik\r\n");
    EXPECT_EQ(GroupItems("TAVIK"), "<none>");
}

TEST_F(RemoveTest, SecondUninstallShowsOnlyTheFinalBox) {
    Install();
    StartUninstaller();
    Uninstall();
    StartUninstaller();
    Uninstall();
    // The install and the first Uninstall showed boxes too, so the count covers only the last
    // start. Files and a group that are already gone must raise none.
    ASSERT_EQ(s.messageBoxes().size(), 1u);
    EXPECT_EQ(s.messageBoxes().back().text, "Uninstall complete.");
}

TEST_F(RemoveTest, WithoutProgramManagerTheFilesGoAndTheBoxSaysSo) {
    Install();
    // Set after the install, which needs the server to make the group, and before tavin.exe
    // starts.
    tavik::dde_faults().serviceAbsent = true;
    StartUninstaller();
    Uninstall();
    // How many group commands fail is left open. Only the first and the last box are fixed.
    ASSERT_GE(s.messageBoxes().size(), 2u);
    EXPECT_EQ(s.messageBoxes()[0].text, "DDE NO CONV");
    EXPECT_EQ(s.messageBoxes().back().text, "Uninstall complete.");
    for (int i = 0; i < ProductFileCount; i++)
        EXPECT_FALSE(s.fileExists(ProductFiles[i])) << ProductFiles[i];
}

TEST_F(RemoveTest, UnknownWindowsDirectoryDeletesNothing) {
    Install();
    s.fail(tavik::Fault::GetWindowsDirectory, -1);
    StartUninstaller();
    // Chosen directly, because Uninstall() would also wait for the program to exit.
    FileMenu('U');
    ASSERT_EQ(s.messageBoxes().size(), 2u);
    EXPECT_EQ(s.messageBoxes()[0].text, "function failed");
    EXPECT_EQ(s.messageBoxes().back().text, "Uninstall incomplete.");
    // The first InstallPairCount entries are the files an install puts on the disk. Checks for
    // absence run over all ProductFileCount entries instead.
    for (int i = 0; i < InstallPairCount; i++)
        EXPECT_TRUE(s.fileExists(ProductFiles[i])) << ProductFiles[i];
    EXPECT_EQ(GroupItems("TAVIK"), "Tavik\r\nReadme/Uninstall\r\n");
}

// Two Windows directories share the desktop's menu: each install adds its own
// entries, and Uninstall in one removes its files and entries only.
TEST_F(RemoveTest, UninstallInOneWindowsDirectoryLeavesTheOthers) {
    // The first directory is remembered before the setting changes. The second has a blank in its
    // name, so paths with blanks are covered as well.
    const std::string first = s.windir(), second = s.cwd() + "/second windows";
    ASSERT_EQ(mkdir(second.c_str(), 0777), 0);
    // Keeps the menu entries inside the session's own directory.
    tavik::progman_menu_dirs() = {s.cwd() + "/menu/data", s.cwd() + "/menu/config"};
    Install();
    tavik::settings().windir = second;
    // The second directory gets two installs on purpose: the repeat must replace its entries, so
    // the total is 2 + 2 = 4 and not 6.
    Install();
    Install();
    // The line ends on both sides of the path make it a whole-line match, so a directory whose
    // path only begins the same is not counted.
    auto countPaths = [&](const std::string& dir) {
        int n = 0;
        for (const std::string& e : MenuEntries())
            n += e.find("\nPath=" + dir + "\n") != std::string::npos;
        return n;
    };
    EXPECT_EQ(MenuEntries().size(), 4u);
    EXPECT_EQ(countPaths(first), 2);
    EXPECT_EQ(countPaths(second), 2);

    StartUninstaller();
    Uninstall();
    EXPECT_EQ(s.messageBoxes().back().text, "Uninstall complete.");
    EXPECT_EQ(MenuEntries().size(), 2u);
    EXPECT_EQ(countPaths(first), 2);
    // Looks at the host path directly, and a result other than 0 means the file is gone. For the
    // first directory, fileExists() is used after windir has been set back.
    for (int i = 0; i < ProductFileCount; i++)
        EXPECT_NE(access((second + "/" + ProductFiles[i]).c_str(), F_OK), 0) << ProductFiles[i];
    tavik::settings().windir = first;
    for (int i = 0; i < InstallPairCount; i++)
        EXPECT_TRUE(s.fileExists(ProductFiles[i])) << ProductFiles[i];
    EXPECT_EQ(GroupItems("TAVIK"), "Tavik\r\nReadme/Uninstall\r\n");
}
