// install.exe run from a copy of the distribution disk: the files it expands,
// the group it makes, and what it reports, also when things go wrong.
#include <sys/stat.h>
#include <unistd.h>
#include "tests/setup/setup_test.h"

using setuptest::SetupTest;

namespace {

const char* const ExpectedCommands[] = {
    "[CreateGroup(\"TAVIK\")]",
    "[AddItem(C:\\WINDOWS\\tavik.exe,\"Tavik\")]",
    "[AddItem(C:\\WINDOWS\\Tavin.exe,\"Readme/Uninstall\")]",
};

// The journal can hold entries of other kinds, so only the "execute" ones are kept, in the order
// they were sent.
std::vector<std::string> Executed() {
    std::vector<std::string> out;
    for (const auto& e : tavik::dde_journal())
        if (e.kind == "execute")
            out.push_back(e.text);
    return out;
}

}  // namespace

class InstallTest : public SetupTest {
protected:
    // Pass the installed name as the exception, such as "vyr.scr" and not "vyr.sc_"; null checks
    // every pair. A failing ASSERT leaves only this helper, and the calling test goes on.
    void ExpectInstalledAsBuilt(const char* except = nullptr) {
        auto& expected = setuptest::Expected();
        for (int i = 0; i < InstallPairCount; i++) {
            if (except && std::string(ProductFiles[i]) == except)
                continue;
            // Looked up with count first, because operator[] on the map would quietly add an empty
            // entry for an unknown disk name.
            ASSERT_TRUE(expected.count(InstallSources[i])) << InstallSources[i];
            const std::string& built = expected[InstallSources[i]];
            // An empty reference would match an empty installed file and prove nothing.
            ASSERT_FALSE(built.empty()) << InstallSources[i];
            EXPECT_TRUE(s.fileExists(ProductFiles[i])) << ProductFiles[i];
            EXPECT_EQ(s.readFile(ProductFiles[i]), built) << ProductFiles[i] << " differs from the build's";
        }
    }
};

TEST_F(InstallTest, FullInstallExpandsEveryFileMakesTheGroupAndSaysComplete) {
    // Must be on before Install(), as the status lines are drawn while it runs.
    s.recordTextOut(true);
    Install();
    // Each status line is drawn, then wiped by drawing it again in the
    // window colour when the next one comes; the last stays till the box goes.
    std::vector<std::string> status, expectedStatus;
    // rfind with position 0 tests for a prefix; other text the window draws is left out.
    for (const std::string& t : s.textOut())
        if (t.rfind("Uncompressing ", 0) == 0 || t.rfind("Create Program Group", 0) == 0)
            status.push_back(t);
    for (int i = 0; i < InstallPairCount; i++)
        for (int twice = 0; twice < 2; twice++)
            expectedStatus.push_back(std::string("Uncompressing ") + ProductFiles[i]);
    expectedStatus.push_back("Create Program Group ");
    // Comparing the whole lists also fixes the order: files follow the product table, and the
    // group line comes after the last of them.
    EXPECT_EQ(status, expectedStatus);
    // The readme has the same name on the disk, which is the key here, as in the Windows
    // directory.
    EXPECT_EQ(setuptest::Expected()["t_readme.txt"], setuptest::ReadHostFile(s.windir() + "/t_readme.txt"));
    ASSERT_EQ(s.messageBoxes().size(), 1u) << s.messageBoxes()[0].text;
    const auto& result = s.messageBoxes()[0];
    EXPECT_EQ(result.text, "Installation complete.");
    EXPECT_EQ(result.caption, "Install");
    EXPECT_EQ(result.type, MB_SYSTEMMODAL | MB_ICONSTOP);
    ExpectInstalledAsBuilt();
    // The installer lies on the disk but is not installed itself, and installing creates no
    // settings file.
    EXPECT_FALSE(s.fileExists("install.exe"));
    EXPECT_FALSE(s.fileExists("fractal.ini"));

    EXPECT_EQ(Executed(), std::vector<std::string>(std::begin(ExpectedCommands), std::end(ExpectedCommands)));
    EXPECT_EQ(GroupItems("TAVIK"), "Tavik\r\nReadme/Uninstall\r\n");

    // Afterwards the window is the readme viewer with its menu.
    HWND w = MainWindow("Kestrine Screen Saver Install Utility");
    // MainWindow returns 0 when no window has this title, and the checks below need a real handle.
    ASSERT_NE(w, 0);
    EXPECT_NE(GetMenu(w), 0);
    EXPECT_TRUE(IsWindowEnabled(w));
    EXPECT_EQ(s.pixel(200, 300), RGB(0, 0, 255)) << "the blue background";
}

TEST_F(InstallTest, InstallingTwiceOverwritesAndSendsTheCommandsAgain) {
    Install();
    // Spoils one installed file, so that the second run has to overwrite it to pass; otherwise the
    // first run's copy would match anyway.
    s.writeFile("chaos.scr", "an older chaos.scr");
    // Lets the journal be checked for the second run's three commands alone. The group outlives
    // the reset, which is why its items are listed twice below.
    tavik::dde_reset();
    Install();
    EXPECT_EQ(s.messageBoxes().back().text, "Installation complete.");
    ExpectInstalledAsBuilt();
    EXPECT_EQ(Executed().size(), 3u);
    EXPECT_EQ(GroupItems("TAVIK"), "Tavik\r\nReadme/Uninstall\r\nTavik\r\nReadme/Uninstall\r\n");
    // The desktop's menu shows each item once, started in the Windows directory.
    ASSERT_EQ(MenuEntries().size(), 2u);
    EXPECT_EQ(EntriesNamed("Tavik"), 1);
    EXPECT_EQ(EntriesNamed("Readme/Uninstall"), 1);
    for (const std::string& entry : MenuEntries())
        EXPECT_NE(entry.find("\nPath=" + s.windir() + "\n"), std::string::npos) << entry;
}

TEST_F(InstallTest, MissingSourceIsNamedAndTheRestStillInstalls) {
    // Removes the file from the session's copy only. The expected contents were noted when the
    // disk was copied, so they still include this one.
    unlink((s.cwd() + "/vyr.sc_").c_str());
    Install();
    ASSERT_EQ(s.messageBoxes().size(), 2u);
    // The box names the file as it is called on the disk, not as it would be installed.
    EXPECT_EQ(s.messageBoxes()[0].text, "vyr.sc_");
    EXPECT_EQ(s.messageBoxes()[0].caption, "Missing file");
    EXPECT_EQ(s.messageBoxes()[0].type, MB_SYSTEMMODAL | MB_ICONSTOP);
    EXPECT_EQ(s.messageBoxes()[1].text, "Installation incomplete.");
    EXPECT_EQ(s.messageBoxes()[1].caption, "Error");
    EXPECT_FALSE(s.fileExists("vyr.scr"));
    ExpectInstalledAsBuilt("vyr.scr");
    // A missing file does not stop the later steps: the group is still made with both items.
    EXPECT_EQ(GroupItems("TAVIK"), "Tavik\r\nReadme/Uninstall\r\n");
}

TEST_F(InstallTest, TruncatedSourceLeavesTheInstalledFileIntact) {
    // A first, whole install provides the good koru.scr that the failing run must not damage.
    Install();
    std::string good = s.readFile("koru.scr");
    std::string disk = setuptest::ReadHostFile(s.cwd() + "/koru.sc_");
    // Keeps the first half, so the source is still found and the failure comes from its contents,
    // not from a missing file.
    setuptest::WriteHostFile(s.cwd() + "/koru.sc_", disk.substr(0, disk.size() / 2));
    Install();
    EXPECT_EQ(s.messageBoxes().back().text, "Installation incomplete.");
    EXPECT_EQ(s.messageBoxes().back().caption, "Error");
    EXPECT_EQ(s.readFile("koru.scr"), good);
    // No exception is passed: koru.scr still holds the first run's copy, which equals the build's.
    ExpectInstalledAsBuilt();
    for (const std::string& name : setuptest::DirNames(s.windir()))
        EXPECT_EQ(name.find('$'), std::string::npos) << "left behind: " << name;
}

// A target the user made read-only cannot be created: that pair fails and the
// file stays as it was, with no box of its own; every other pair installs.
TEST_F(InstallTest, ReadOnlyTargetStaysAndTheResultIsIncomplete) {
    Install();
    // Written before the chmod, which would forbid it, and unlike the build's content, so that an
    // overwrite would show.
    s.writeFile("chaos.scr", "the user's own chaos.scr");
    chmod(s.hostPath("chaos.scr").c_str(), 0444);
    Install();
    ASSERT_EQ(s.messageBoxes().size(), 1u) << s.messageBoxes()[0].text;
    EXPECT_EQ(s.messageBoxes()[0].text, "Installation incomplete.");
    EXPECT_EQ(s.messageBoxes()[0].caption, "Error");
    EXPECT_EQ(s.readFile("chaos.scr"), "the user's own chaos.scr");
    ExpectInstalledAsBuilt("chaos.scr");
    for (const std::string& name : setuptest::DirNames(s.windir()))
        EXPECT_EQ(name.find('$'), std::string::npos) << "left behind: " << name;
}

TEST_F(InstallTest, WithoutProgramManagerTheFilesInstallButTheResultIsIncomplete) {
    tavik::dde_faults().serviceAbsent = true;
    Install();
    ASSERT_EQ(s.messageBoxes().size(), 2u);
    EXPECT_EQ(s.messageBoxes()[0].text, "DDE NO CONV");
    EXPECT_EQ(s.messageBoxes()[0].caption, "DDEML Error");
    EXPECT_EQ(s.messageBoxes()[1].text, "Installation incomplete.");
    // The files do not depend on Program Manager; all of them are in place although the
    // conversation failed.
    ExpectInstalledAsBuilt();
}

TEST_F(InstallTest, DeclinedGroupMakesTheResultIncompleteAndAddsNoItems) {
    tavik::dde_faults().decline = 1;  // the CreateGroup command
    Install();
    EXPECT_EQ(s.messageBoxes().back().text, "Installation incomplete.");
    EXPECT_EQ(GroupItems("TAVIK"), "<none>");
}

struct WindowsDirCase {
    const char* name;
    bool fails;            // GetWindowsDirectory returns 0
    size_t length;         // else a directory of this many characters
    const char* box;
};

// WithParamInterface adds only the parameter; TestWithParam would bring a second Test base beside
// the one from InstallTest.
class InstallWindowsDirTest : public InstallTest, public ::testing::WithParamInterface<WindowsDirCase> {};

TEST_P(InstallWindowsDirTest, NothingIsCopiedAndTheResultIsIncomplete) {
    const WindowsDirCase& c = GetParam();
    // Either the call is made to fail, or the directory gets exactly c.length characters: "C:\"
    // takes 3, so 149 adds 146 times W.
    if (c.fails)
        s.fail(tavik::Fault::GetWindowsDirectory, -1);
    else
        tavik::settings().dosWindowsDir = "C:\\" + std::string(c.length - 3, 'W');
    Install();
    ASSERT_EQ(s.messageBoxes().size(), 2u);
    EXPECT_EQ(s.messageBoxes()[0].text, c.box);
    EXPECT_EQ(s.messageBoxes()[0].caption, "GetWindowsDirectory");
    EXPECT_EQ(s.messageBoxes()[1].text, "Installation incomplete.");
    // Without a usable Windows directory Program Manager is not contacted either.
    EXPECT_TRUE(tavik::dde_journal().empty());
    for (int i = 0; i < InstallPairCount; i++)
        EXPECT_FALSE(s.fileExists(ProductFiles[i])) << ProductFiles[i];
}

// The empty first argument leaves the test names without a prefix.
INSTANTIATE_TEST_SUITE_P(, InstallWindowsDirTest,
    ::testing::Values(WindowsDirCase{"Fails", true, 0, "function failed"},
                      WindowsDirCase{"TooLong", false, 160, "buffer is too small"},
                      WindowsDirCase{"NoRoomForTheBackslash", false, 149, "buffer is too small"}),
    [](const auto& info) { return std::string(info.param.name); });

// A Windows directory that already ends in a backslash gets no second one.
TEST_F(InstallTest, WindowsDirEndingInABackslashIsUsedAsItIs) {
    tavik::settings().dosWindowsDir = "C:\\WINDOWS\\";
    Install();
    EXPECT_EQ(s.messageBoxes().back().text, "Installation complete.");
    // The commands must equal those for "C:\WINDOWS"; a doubled backslash before tavik.exe would
    // fail this comparison.
    EXPECT_EQ(Executed(), std::vector<std::string>(std::begin(ExpectedCommands), std::end(ExpectedCommands)));
    ExpectInstalledAsBuilt();
}
