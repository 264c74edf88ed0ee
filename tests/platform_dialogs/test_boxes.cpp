// Message boxes and help: recorded calls, answers given by the test, real
// boxes answered with the keys, and a snapshot of a sample dialog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

#include "tests/platform_dialogs/sample_program.h"

using namespace sample;

struct BoxCase {
    // Also becomes the end of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    UINT type;
    int answer;   // what the test answers, 0: leave the box to its default
    int expected;
};

// GoogleTest finds this by argument type and prints the name; without it a failing case would be
// shown as raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class HeadlessBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(HeadlessBoxes, RecordedWithTheirAnswer) {
    const BoxCase& c = GetParam();
    harness::Session s;
    // No button has the id 0, so 0 can mean that no handler is set and the box falls back on its
    // default button.
    if (c.answer) s.answerMessageBoxes([&c](const tavik::MessageBoxCall&) { return c.answer; });
    set_run(Run::MessageBoxOverMain);
    set_box("Replace the file?", "Question", c.type);
    // The program reads the run and the box settings as soon as it starts, so both are set above
    // this line.
    s.start(program(), "");
    ASSERT_TRUE(s.runUntilExit(50));
    // SampleMain returns what MessageBox gave it, so this checks the answer as the program saw it,
    // and the recorded call below checks the same answer from the session's side.
    EXPECT_EQ(s.exitCode(), c.expected);
    ASSERT_EQ(s.messageBoxes().size(), 1u);
    const tavik::MessageBoxCall& call = s.messageBoxes()[0];
    EXPECT_EQ(call.text, "Replace the file?");
    EXPECT_EQ(call.caption, "Question");
    EXPECT_EQ(call.type, c.type);
    EXPECT_EQ(call.answer, c.expected);
    EXPECT_EQ(call.owner, state().mainWindow);
}

// MB_DEFBUTTON2 makes No the default of Yes, No, Cancel. MB_DEFBUTTON3 on a box with two buttons
// ends at the last, Cancel. The last case answers No where the default would be Yes, so the result
// can't come from the default.
INSTANTIATE_TEST_SUITE_P(Types, HeadlessBoxes,
                         ::testing::Values(BoxCase{"Ok", MB_OK, 0, IDOK},
                                           BoxCase{"YesNoDefaultsToYes", MB_YESNO | MB_ICONQUESTION, 0, IDYES},
                                           BoxCase{"SecondDefault", MB_YESNOCANCEL | MB_DEFBUTTON2, 0, IDNO},
                                           BoxCase{"ThirdDefault", MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, 0, IDIGNORE},
                                           BoxCase{"DefaultPastTheButtons", MB_OKCANCEL | MB_DEFBUTTON3, 0, IDCANCEL},
                                           BoxCase{"AnsweredByTheTest", MB_YESNO, IDNO, IDNO}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShownCase {
    const char* name;
    UINT type;
    int vk;
    int expected;
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class ShownBoxes : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownBoxes, AnsweredWithTheKeys) {
    const ShownCase& c = GetParam();
    harness::Session s;
    // Must be set before start, because the program opens its box straight away and would
    // otherwise have it answered headless.
    s.showMessageBoxes(true);
    set_run(Run::MessageBoxOverMain);
    set_box("The drive is not ready.", "Drive", c.type);
    s.start(program(), "");
    auto box = s.findWindow("Drive");
    ASSERT_TRUE(box.has_value());
    // A shown box behaves modally: it has the activation, and its owner is disabled until it
    // closes.
    EXPECT_EQ(s.activeWindow(), box->hwnd);
    EXPECT_FALSE(IsWindowEnabled(state().mainWindow));
    s.key(c.vk);
    s.idle(2);
    ASSERT_TRUE(s.runUntilExit(50));
    EXPECT_EQ(s.exitCode(), c.expected);
    ASSERT_EQ(s.messageBoxes().size(), 1u);
    EXPECT_EQ(s.messageBoxes()[0].answer, c.expected);
}

// Escape gives Cancel where there is such a button and OK in a box with OK alone. Enter takes the
// default button, which is the first unless the type names another.
INSTANTIATE_TEST_SUITE_P(Keys, ShownBoxes,
                         ::testing::Values(ShownCase{"EnterIsTheDefault", MB_RETRYCANCEL | MB_ICONHAND, VK_RETURN, IDRETRY},
                                           ShownCase{"EscapeIsCancel", MB_OKCANCEL | MB_ICONEXCLAMATION, VK_ESCAPE, IDCANCEL},
                                           ShownCase{"EscapeInOkBoxIsOk", MB_OK | MB_ICONASTERISK, VK_ESCAPE, IDOK},
                                           ShownCase{"DefaultSecond", MB_YESNO | MB_DEFBUTTON2, VK_RETURN, IDNO}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShownBox, EscapeInYesNoBoxDoesNothingAndTheOwnerComesBack) {
    harness::Session s;
    s.showMessageBoxes(true);
    set_run(Run::MessageBoxOverMain);
    set_box("Save changes?", "Sample", MB_YESNO | MB_ICONQUESTION);
    s.start(program(), "");
    auto box = s.findWindow("Sample");
    ASSERT_TRUE(box.has_value());
    // A Yes/No box has no Cancel for Escape to stand for, so the program must still be running
    // inside MessageBox afterwards.
    s.key(VK_ESCAPE);
    s.idle(3);
    EXPECT_TRUE(s.running());
    // Looks up the No button first, so that a missing one stops the test here and not in the
    // click.
    auto yes = s.control(box->hwnd, IDNO);
    ASSERT_TRUE(yes.has_value());
    s.clickControl(box->hwnd, IDNO);
    s.idle();
    // The owner is enabled and active again once the box has gone.
    EXPECT_TRUE(IsWindowEnabled(state().mainWindow));
    EXPECT_EQ(s.activeWindow(), state().mainWindow);
    ASSERT_TRUE(s.runUntilExit(50));
    EXPECT_EQ(s.exitCode(), IDNO);
}

TEST(Help, RecordedAndAnsweredTrue) {
    harness::Session s;
    HWND dlg = start_sample(s);
    // Called by the test itself with the dialog as owner; the sample program never asks for help.
    // The call succeeds even though there is no help file to open, and the user is told by a
    // message box instead.
    EXPECT_TRUE(WinHelp(dlg, "cardel.hlp", HELP_FORCEFILE, 0));
    ASSERT_EQ(s.helpCalls().size(), 1u);
    EXPECT_EQ(s.helpCalls()[0].file, "cardel.hlp");
    EXPECT_EQ(s.helpCalls()[0].command, HELP_FORCEFILE);
    EXPECT_EQ(s.helpCalls()[0].hwnd, dlg);
    // No help engine: the box says so, headless as on a desktop.
    ASSERT_EQ(s.messageBoxes().size(), 1u);
    EXPECT_EQ(s.messageBoxes()[0].text, "Help is not available: cardel.hlp is not installed.");
    EXPECT_EQ(s.messageBoxes()[0].owner, dlg);
    EXPECT_TRUE(WinHelp(dlg, "cardel.hlp", HELP_QUIT, 0));
    EXPECT_EQ(s.messageBoxes().size(), 1u) << "closing help shows nothing";
}

TEST(Snapshot, SampleDialogLooksLikeADialog) {
    harness::Session s;
    HWND dlg = start_sample(s);
    SetDlgItemText(dlg, IdEdit, "Some text");
    CheckDlgButton(dlg, IdPlain, 1);
    CheckDlgButton(dlg, IdGreen, 1);
    for (const char* t : {"First", "Second", "Third", "Fourth", "Fifth"})
        SendDlgItemMessage(dlg, IdList, LB_ADDSTRING, 0, PtrToLParam(t));
    // Index 1 is the second string, so the picture shows a selected row between unselected ones.
    SendDlgItemMessage(dlg, IdList, LB_SETCURSEL, 1, 0);
    s.idle(2);
    // A push button is a grey face in a black border; the edit is white inside.
    auto ok = s.control(dlg, IDOK);
    ASSERT_TRUE(ok.has_value());
    // Four pixels in from the corner is past the border, on the face. The next check stays on the
    // top row, five pixels along, so it meets the border away from its corner.
    EXPECT_EQ(s.pixel(ok->rect.left + 4, ok->rect.top + 4), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(s.pixel(ok->rect.left + 5, ok->rect.top), RGB(0, 0, 0));
    auto edit = s.control(dlg, IdEdit);
    ASSERT_TRUE(edit.has_value());
    // Taken near the right end, because the text starts at the left and could put a black pixel
    // under the probe.
    EXPECT_EQ(s.pixel(edit->rect.right - 4, edit->rect.top + 3), RGB(255, 255, 255));
    // The picture is written just when the variable is set and not empty, so an ordinary run
    // leaves no files behind.
    if (const char* out = std::getenv("TAVIK_TEST_OUTPUT"); out && *out) {
        // The result is ignored because the folder may already exist; if it could not be made, the
        // snapshot below fails instead. One level is created, so the parent folder has to be
        // there.
        mkdir(out, 0777);
        EXPECT_TRUE(s.snapshot(std::string(out) + "/dialogs-sample.png"));
    }
}
