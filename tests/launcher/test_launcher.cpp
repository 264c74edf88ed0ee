// tavik.exe driven as a user would: the list, TEST and SETUP with the command
// lines they start, the error and refusal boxes, help, about, quit, and
// closing with the keys and the system menu.
#include <gtest/gtest.h>

#include <string>

#include "launcher/launcher.h"
#include "tests/harness/harness.h"

namespace {

// This is the modal dialog's title, not the main frame's, so finding it shows that the dialog
// itself is open.
const char PlayCaption[] = "Kestrine Screen Saver Demo Program";

// Starts the launcher for one test, keeps its dialog handle and collects the command lines it
// passes to WinExec. The recorder captures this, so the object must stay where it was built while
// the launcher can still call it.
struct Launched {
    harness::Session session;
    HWND dialog = 0;
    std::vector<std::string> started;
    // WinExec reports success with a value above 31, so 33 means started. A test that wants a
    // failure sets a smaller value before pressing a button.
    UINT execResult = 33;

    // If the dialog is not found, dialog stays 0, which several tests assert on first. With
    // recordExec false no recorder is installed and WinExec gives its own result.
    explicit Launched(bool recordExec = true) {
        session.start(LauncherProgram, "");
        auto play = session.findWindow(PlayCaption);
        if (play) dialog = play->hwnd;
        if (recordExec)
            tavik::records().winExec = [this](const std::string& line, UINT) {
                // The line is recorded even when execResult stands for a failure. The result is
                // read at each call, so changing it after construction takes effect.
                started.push_back(line);
                return execResult;
            };
    }

    HWND list() const { return GetDlgItem(dialog, IDC_SAVER_LIST); }

    // LB_GETTEXT is given no buffer size, so a title must fit in 64 bytes with its terminating
    // zero.
    std::string listText(int index) const {
        char text[64] = "";
        SendMessage(list(), LB_GETTEXT, static_cast<WPARAM>(index), PtrToLParam(text));
        return text;
    }

    // The idle passes let the launcher act on the click, so callers can check its effects straight
    // away.
    void press(int id) {
        session.clickControl(dialog, id);
        session.idle(3);
    }
};

TEST(Launcher, ListsTheElevenSaversInTableOrderWithChaosSelected) {
    Launched l;
    ASSERT_NE(l.dialog, 0);
    // The count is asserted before the loop, so the texts are compared only when there is one row
    // for each title.
    ASSERT_EQ(SendMessage(l.list(), LB_GETCOUNT, 0, 0), SaverCount);
    for (int i = 0; i < SaverCount; ++i) EXPECT_EQ(l.listText(i), SaverTitles[i]) << i;
    EXPECT_EQ(SendMessage(l.list(), LB_GETCURSEL, 0, 0), 0);

    auto main = l.session.findWindow("TAVIK for Windows");
    ASSERT_TRUE(main);
    EXPECT_EQ(main->rect.right - main->rect.left, 640);
    EXPECT_EQ(main->rect.bottom - main->rect.top, 480);
    EXPECT_FALSE(main->enabled);  // owner of the modal dialog
}

// The row is given as a number of Down presses from the first row, and the command line must match
// to the last character.
struct StartCase {
    int downPresses;
    int button;
    const char* commandLine;
};

class StartCommandLines : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartCommandLines, GiveTheWindowsDirectoryAndFileName) {
    const StartCase& c = GetParam();
    Launched l;
    ASSERT_NE(l.dialog, 0);
    // The list has the focus first; arrow keys move the selection.
    for (int i = 0; i < c.downPresses; ++i) l.session.key(VK_DOWN);
    l.session.idle(2);
    l.press(c.button);
    // Asserted rather than expected, because the next line reads element 0.
    ASSERT_EQ(l.started.size(), 1u);
    EXPECT_EQ(l.started[0], c.commandLine);
    EXPECT_TRUE(l.session.messageBoxes().empty());
    EXPECT_TRUE(l.session.running());  // the launcher does not wait
}

// TEST adds " s" to the file name and SETUP adds nothing. The last case presses Down 20 times in a
// list of eleven rows: the selection stops at index 10, so it starts TWIST.SCR just as 10 presses
// do.
INSTANTIATE_TEST_SUITE_P(Savers, StartCommandLines,
                         ::testing::Values(StartCase{0, IDC_TEST, "C:\\WINDOWS\\CHAOS.SCR s"},
                                           StartCase{0, IDC_SETUP, "C:\\WINDOWS\\CHAOS.SCR"},
                                           StartCase{10, IDC_TEST, "C:\\WINDOWS\\TWIST.SCR s"},
                                           StartCase{8, IDC_SETUP, "C:\\WINDOWS\\M_DOLVEK.SCR"},
                                           StartCase{3, IDC_TEST, "C:\\WINDOWS\\KORU.SCR s"},
                                           StartCase{20, IDC_TEST, "C:\\WINDOWS\\TWIST.SCR s"}));

// The started programs do not disable the buttons, and repeating a command is not suppressed:
// three presses give three lines in the order pressed.
TEST(Launcher, EachPressStartsAnotherProgram) {
    Launched l;
    l.press(IDC_TEST);
    l.press(IDC_TEST);
    l.press(IDC_SETUP);
    EXPECT_EQ(l.started, (std::vector<std::string>{"C:\\WINDOWS\\CHAOS.SCR s", "C:\\WINDOWS\\CHAOS.SCR s",
                                                   "C:\\WINDOWS\\CHAOS.SCR"}));
}

TEST(Launcher, DoubleClickOnlySelects) {
    Launched l;
    auto item = l.session.control(l.dialog, IDC_SAVER_LIST);
    ASSERT_TRUE(item);
    // The first rows of the list: a double click on the second row.
    RECT r = item->rect;
    // The point lies 21 pixels below the top of the list. The checks ask only for a row after the
    // first, so they do not depend on the exact row height.
    l.session.doubleClick(r.left + 10, r.top + 3 + 12 + 6);
    l.session.idle(3);
    EXPECT_TRUE(l.started.empty());
    LRESULT selected = SendMessage(l.list(), LB_GETCURSEL, 0, 0);
    EXPECT_GT(selected, 0);
    l.press(IDC_TEST);
    ASSERT_EQ(l.started.size(), 1u);
    // The expected line is built from whichever row was hit. SaverFileTable has the same order as
    // the list, and its entries begin with the backslash, so the directory is joined without one.
    EXPECT_EQ(l.started[0], std::string("C:\\WINDOWS") + SaverFileTable[selected] + " s");
}

TEST(Launcher, MissingSaverShowsTheErrorBoxWithTheCode) {
    Launched l(false);  // the layer's own WinExec: the saver is not in the Windows directory
    l.press(IDC_TEST);
    ASSERT_EQ(l.session.messageBoxes().size(), 1u);
    const tavik::MessageBoxCall& box = l.session.messageBoxes()[0];
    EXPECT_EQ(box.text, "File not Found; error code = 2");
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.type, MB_ICONHAND);
    // The box belongs to the dialog, not to the main frame behind it.
    EXPECT_EQ(box.owner, l.dialog);
    EXPECT_TRUE(l.session.running());
}

TEST(Launcher, EveryFailureCodeGivesTheSameText) {
    Launched l;
    // Any result below 32 is a failure. The wording stays "File not Found" whatever the code, and
    // only the number changes.
    l.execResult = 8;
    l.press(IDC_SETUP);
    ASSERT_EQ(l.session.messageBoxes().size(), 1u);
    EXPECT_EQ(l.session.messageBoxes()[0].text, "File not Found; error code = 8");
}

// The directory has 3 + 126 = 129 characters. "\M_DOLVEK.SCR s" adds 15, making 144, and the
// terminating zero needs a 145th byte. "\CHAOS.SCR" adds only 10, so 139 characters and the zero
// fit. Launched cannot be used here, because its constructor starts the program before the
// directory could be changed.
TEST(Launcher, WindowsDirectoryTooLongForTheCommandLineStartsNothing) {
    harness::Session session;
    // Long enough that "\M_DOLVEK.SCR s" no longer fits the 144-byte line.
    tavik::settings().dosWindowsDir = "C:\\" + std::string(126, 'W');
    // The launcher asks for the Windows directory as it starts, so the long name has to be set
    // before this call.
    session.start(LauncherProgram, "");
    std::vector<std::string> started;
    tavik::records().winExec = [&](const std::string& line, UINT) {
        started.push_back(line);
        return UINT(33);
    };
    auto play = session.findWindow(PlayCaption);
    ASSERT_TRUE(play);
    for (int i = 0; i < 8; ++i) session.key(VK_DOWN);  // Crystals, the longest file name
    session.idle(2);
    session.clickControl(play->hwnd, IDC_TEST);
    session.idle(3);
    // The line must be refused before WinExec is reached, not cut short and passed on.
    EXPECT_TRUE(started.empty());
    ASSERT_EQ(session.messageBoxes().size(), 1u);
    EXPECT_EQ(session.messageBoxes()[0].caption, "Error");
    // The same directory still fits a shorter line: SETUP of Chaos, the first row.
    auto list = session.control(play->hwnd, IDC_SAVER_LIST);
    ASSERT_TRUE(list);
    session.click(list->rect.left + 10, list->rect.top + 6);
    session.idle(2);
    session.clickControl(play->hwnd, IDC_SETUP);
    session.idle(3);
    // One entry in all: the refused TEST added none, and the launcher still works after its error
    // box.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], tavik::settings().dosWindowsDir + "\\CHAOS.SCR");
}

TEST(Launcher, GetWindowsDirectoryFailureIsReportedAndTheDialogGoesOn) {
    harness::Session session;
    // The fault has to be set before the start, since the box is expected before any button is
    // pressed.
    session.fail(tavik::Fault::GetWindowsDirectory, -1);
    session.start(LauncherProgram, "");
    // At least one box is required and only the first is examined, so later ones do not matter.
    ASSERT_GE(session.messageBoxes().size(), 1u);
    EXPECT_EQ(session.messageBoxes()[0].text, "function failed");
    EXPECT_EQ(session.messageBoxes()[0].caption, "GetWindowsDirectory");
    EXPECT_EQ(session.messageBoxes()[0].type, MB_ICONEXCLAMATION);
    EXPECT_TRUE(session.findWindow(PlayCaption));
}

TEST(Launcher, NothingSelectedKeepsTheLastChoice) {
    Launched l;
    for (int i = 0; i < 4; ++i) l.session.key(VK_DOWN);  // Moire
    l.session.idle(2);
    // Index -1 removes the selection. A list box sends no LBN_SELCHANGE when a program changes its
    // selection, so the next line sends that notification by hand.
    SendMessage(l.list(), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // The message is packed the 16-bit way: the control id in wParam, the list's handle in the low
    // word of lParam and the notification code in the high word.
    SendMessage(l.dialog, WM_COMMAND, IDC_SAVER_LIST, MAKELPARAM(l.list(), LBN_SELCHANGE));
    l.press(IDC_TEST);
    ASSERT_EQ(l.started.size(), 1u);
    EXPECT_EQ(l.started[0], "C:\\WINDOWS\\MOIRE.SCR s");
}

// No help engine is built: whether the help file is installed (the shipped
// placeholder) or not, the box says help is not available, and the launcher
// stays.
TEST(Launcher, HelpOnScreenSaversSaysHelpIsNotAvailable) {
    for (bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "installed" : "missing");
        Launched l;
        // The file is written after the launcher has started, so its presence has to be looked up
        // when the button is pressed.
        if (installed) l.session.writeFile("cardel.hlp", "placeholder");
        l.press(IDC_SAVER_HELP);
        ASSERT_EQ(l.session.helpCalls().size(), 1u);
        EXPECT_EQ(l.session.helpCalls()[0].file, "cardel.hlp");
        EXPECT_EQ(l.session.helpCalls()[0].command, HELP_FORCEFILE);
        EXPECT_EQ(l.session.helpCalls()[0].hwnd, l.dialog);
        ASSERT_EQ(l.session.messageBoxes().size(), 1u);
        EXPECT_EQ(l.session.messageBoxes()[0].text, installed
                                                        ? "Help is not available: cardel.hlp cannot be shown on this system."
                                                        : "Help is not available: cardel.hlp is not installed.");
        EXPECT_EQ(l.session.messageBoxes()[0].caption, "Help");
        EXPECT_EQ(l.session.messageBoxes()[0].owner, l.dialog);
        EXPECT_TRUE(l.started.empty());
        EXPECT_TRUE(l.session.running());
    }
}

enum class CloseBy { Ok, Escape, SystemMenu, AltF4 };

// The caption serves both to find the box once it is open and to show that it has gone.
struct BoxCase {
    int button;
    const char* caption;
    CloseBy closeBy;
};

class Boxes : public ::testing::TestWithParam<BoxCase> {};

// While the box is open the launcher's dialog must be disabled, and once it closes enabled again,
// whichever way the user closes it.
TEST_P(Boxes, OpenModalAndClose) {
    const BoxCase& c = GetParam();
    Launched l;
    l.press(c.button);
    auto box = l.session.findWindow(c.caption);
    ASSERT_TRUE(box) << c.caption;
    EXPECT_FALSE(l.session.findWindow(PlayCaption)->enabled);
    switch (c.closeBy) {
    case CloseBy::Ok:
        l.session.clickControl(box->hwnd, IDOK);
        break;
    case CloseBy::Escape:
        l.session.key(VK_ESCAPE);
        break;
    case CloseBy::SystemMenu: {
        // The box's system menu, opened with a click, and its Close.
        RECT sysBox = l.session.systemMenuBox(box->hwnd);
        l.session.click((sysBox.left + sysBox.right) / 2, (sysBox.top + sysBox.bottom) / 2);
        l.session.idle(2);
        // The menu must be open before the letter is typed, because 'C' chooses Close only from an
        // open menu.
        EXPECT_FALSE(l.session.openMenu().empty());
        l.session.key('C');
        break;
    }
    case CloseBy::AltF4:
        // VK_F1 + 3 is VK_F4, and the second argument holds Alt down.
        l.session.key(VK_F1 + 3, true);
        break;
    }
    l.session.idle(3);
    EXPECT_FALSE(l.session.findWindow(c.caption));
    EXPECT_TRUE(l.session.findWindow(PlayCaption)->enabled);
    EXPECT_TRUE(l.session.running()) << "only the box closes";
}

// The about box is closed in all four ways, the help box with OK and the system menu.
INSTANTIATE_TEST_SUITE_P(HelpAndAbout, Boxes,
                         ::testing::Values(BoxCase{IDC_HELP, "Kestrine Screen Saver Demo Program Help", CloseBy::Ok},
                                           BoxCase{IDC_HELP, "Kestrine Screen Saver Demo Program Help",
                                                   CloseBy::SystemMenu},
                                           BoxCase{IDC_ABOUT, "Tavik About", CloseBy::Ok},
                                           BoxCase{IDC_ABOUT, "Tavik About", CloseBy::Escape},
                                           BoxCase{IDC_ABOUT, "Tavik About", CloseBy::SystemMenu},
                                           BoxCase{IDC_ABOUT, "Tavik About", CloseBy::AltF4}));

// The dialog has no Cancel and ignores one; closing it closes the program.
TEST(Launcher, AltF4AndTheFramesCloseEndTheProgram) {
    // Alt+F4 goes to the dialog and closeRequest to the frame, so each path gets a launcher of its
    // own and must end with exit code 0.
    for (bool altF4 : {true, false}) {
        Launched l;
        if (altF4) l.session.key(VK_F1 + 3, true);
        else l.session.closeRequest();
        ASSERT_TRUE(l.session.runUntilExit(100)) << (altF4 ? "Alt+F4" : "the frame's close");
        EXPECT_EQ(l.session.exitCode(), 0);
        EXPECT_TRUE(l.started.empty());
    }
}

TEST(Launcher, QuitEndsTheProgramWithZero) {
    Launched l;
    // The click is made without press, because runUntilExit does the waiting and the program is
    // meant to end.
    l.session.clickControl(l.dialog, IDC_QUIT);
    ASSERT_TRUE(l.session.runUntilExit(1000));
    EXPECT_EQ(l.session.exitCode(), 0);
}

TEST(Launcher, SecondInstanceRunsAsWell) {
    harness::Session session;
    // The instance is held before the start, so the launcher meets it while starting up.
    session.holdInstance("tavik.exe");
    session.start(LauncherProgram, "");
    EXPECT_TRUE(session.running());
    EXPECT_TRUE(session.findWindow(PlayCaption));
}

}  // namespace
