// The dialog manager driven as a user drives a dialog: keys that move the
// focus, Enter and Escape, the default button, nested modal dialogs, a
// modeless dialog fed through IsDialogMessage, and the item helpers.
#include <gtest/gtest.h>

#include "tests/platform_dialogs/sample_program.h"

using namespace sample;

namespace {

// Names the focused control by its id, so a case can compare it with the sample's constants. The
// callers mostly run s.idle() first, so that keys already sent have taken effect.
int focused_id(harness::Session& s) { return GetDlgCtrlID(s.focusWindow()); }

// Feeds a press and a release straight to the input layer with shift set on both, so the key
// counts as shifted from start to end. The caller runs s.idle() before looking at the focus.
void shift_key(int vk) {
    tavik::Event down{tavik::EventType::KeyDown};
    down.vk = vk;
    down.shift = true;
    tavik::input_event(down);
    tavik::Event up{tavik::EventType::KeyUp};
    up.vk = vk;
    up.shift = true;
    tavik::input_event(up);
}

}  // namespace

TEST(DialogManager, FocusStartsOnFirstTabStopAndTabWalksTheTabStops) {
    harness::Session s;
    HWND dlg = start_sample(s);
    ASSERT_TRUE(dlg);
    EXPECT_EQ(focused_id(s), IdEdit);
    // The plain list box has no tab stop; the disabled check box is passed over.
    EnableWindow(GetDlgItem(dlg, IdAuto), FALSE);
    // IdAuto is missing because it is disabled. The radio group appears only as IdRed, since its
    // other buttons are reached with the arrow keys. The closing IdEdit proves that Tab wraps from
    // the last stop to the first.
    const int forward[] = {IdPlain, IdRed, IdList, IdBar, IDOK, IDCANCEL, IdMore, IdEdit};
    for (int id : forward) {
        s.key(VK_TAB);
        s.idle();
        EXPECT_EQ(focused_id(s), id);
    }
    // The walk starts on IdEdit, the first stop, so the first Shift+Tab has to wrap to IdMore
    // before the rest run in reverse.
    const int backward[] = {IdMore, IDCANCEL, IDOK, IdBar};
    for (int id : backward) {
        shift_key(VK_TAB);
        s.idle();
        EXPECT_EQ(focused_id(s), id);
    }
}

// One key press and its outcome. expectedResult is compared with the program's exit code,
// expectedCommand with the id of the last command recorded.
struct KeyCase {
    const char* name;
    int tabs;        // Tab presses before the key
    int vk;
    int expectedResult;
    int expectedCommand;
};

// GoogleTest finds this overload through the argument's type and prints the case name in a
// failure, where it would otherwise dump the bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class EnterEscape : public ::testing::TestWithParam<KeyCase> {};

TEST_P(EnterEscape, EndsTheDialogWithTheRightCommand) {
    const KeyCase& c = GetParam();
    harness::Session s;
    HWND dlg = start_sample(s);
    ASSERT_TRUE(dlg);
    // IdAuto stays enabled here and counts as a stop, so Cancel is seven Tabs away; with IdAuto
    // disabled, as in the case above, it would be six.
    for (int i = 0; i < c.tabs; ++i) s.key(VK_TAB);
    s.key(c.vk);
    ASSERT_TRUE(s.runUntilExit(50));
    EXPECT_EQ(s.exitCode(), c.expectedResult);
    auto cmds = commands();
    // back() on an empty vector is undefined, so an empty record has to stop the case here. Only
    // the last command matters, as earlier ones may come from controls passed on the way.
    ASSERT_FALSE(cmds.empty());
    EXPECT_EQ(cmds.back().first, c.expectedCommand);
}

// Tab stops from the edit: 1 Plain, 2 Auto, 3 Red, 4 list, 5 bar, 6 OK, 7 Cancel.
INSTANTIATE_TEST_SUITE_P(Keys, EnterEscape,
                         ::testing::Values(KeyCase{"EnterInEdit", 0, VK_RETURN, 1, IDOK},
                                           KeyCase{"EscapeInEdit", 0, VK_ESCAPE, 2, IDCANCEL},
                                           KeyCase{"EnterOnCancel", 7, VK_RETURN, 2, IDCANCEL},
                                           KeyCase{"EnterOnCheckBox", 1, VK_RETURN, 1, IDOK},
                                           KeyCase{"SpaceOnCancel", 7, VK_SPACE, 2, IDCANCEL}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DialogManager, DefaultButtonFollowsTheFocusAmongPushButtons) {
    harness::Session s;
    HWND dlg = start_sample(s);
    // The kind of a button sits in the low four bits of its style. The mask drops the other style
    // bits, which would make a plain comparison fail.
    auto isDefault = [&](int id) { return (GetWindowLong(GetDlgItem(dlg, id), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON; };
    EXPECT_TRUE(isDefault(IDOK));
    for (int i = 0; i < 7; ++i) s.key(VK_TAB);   // to Cancel
    s.idle();
    EXPECT_TRUE(isDefault(IDCANCEL));
    EXPECT_FALSE(isDefault(IDOK));
    // Two stops remain: Cancel to IdMore, then IdMore round to the edit. The edit is no push
    // button, so the default returns to IDOK instead of staying with the last button that had the
    // focus.
    s.key(VK_TAB);
    s.key(VK_TAB);   // back round to the edit
    s.idle();
    EXPECT_EQ(focused_id(s), IdEdit);
    EXPECT_TRUE(isDefault(IDOK));
    EXPECT_FALSE(isDefault(IDCANCEL));
}

TEST(DialogManager, EnterOnDisabledDefaultButtonDoesNothing) {
    harness::Session s;
    HWND dlg = start_sample(s);
    EnableWindow(GetDlgItem(dlg, IDOK), FALSE);
    // The focus is in the edit, so Enter is meant for the default button. As that is disabled, no
    // command may be recorded and the dialog must stay open.
    s.key(VK_RETURN);
    s.idle(3);
    EXPECT_TRUE(s.running());
    EXPECT_TRUE(commands().empty());
}

TEST(DialogManager, CloseFromTheFrameIsCancel) {
    harness::Session s;
    start_sample(s);
    s.closeRequest();
    ASSERT_TRUE(s.runUntilExit(50));
    EXPECT_EQ(s.exitCode(), 2);
    // Exactly one command: closing the frame must not report IDCANCEL a second time while the
    // dialog goes down. The result 2 is the same as for Escape.
    ASSERT_EQ(commands().size(), 1u);
    EXPECT_EQ(commands()[0].first, IDCANCEL);
}

TEST(DialogManager, MnemonicsActOnTheControlTheyUnderline) {
    harness::Session s;
    HWND dlg = start_sample(s);
    ASSERT_EQ(focused_id(s), IdEdit);
    // A is also the mnemonic of IdAuto, which must stay unchecked here because the letter comes
    // without Alt and the edit wants characters.
    s.type("a");   // the edit takes the letter itself
    s.idle();
    char text[16];
    GetDlgItemText(dlg, IdEdit, text, sizeof text);
    EXPECT_STREQ(text, "a");
    EXPECT_EQ(IsDlgButtonChecked(dlg, IdAuto), 0u);

    struct Step {
        const char* what;
        int vk;
        bool alt;
        int focus;
    };
    // The steps build on each other, so their order matters. P works without Alt only because the
    // step before left the focus on a check box, which takes no letters. Z expects IdRed merely
    // because C put the focus there.
    const Step steps[] = {
        {"Alt+A checks the automatic check box", 'A', true, IdAuto},
        {"a plain letter where the focus takes none", 'P', false, IdPlain},
        {"Alt+G chooses the radio button", 'G', true, IdGreen},
        {"a label hands the focus to its control", 'N', true, IdEdit},
        {"so does a group box", 'C', true, IdRed},
        {"a letter no control has", 'Z', true, IdRed},
    };
    for (const Step& st : steps) {
        s.key(st.vk, st.alt);
        s.idle(2);
        EXPECT_EQ(focused_id(s), st.focus) << st.what;
    }
    EXPECT_EQ(IsDlgButtonChecked(dlg, IdAuto), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IdPlain), 0u) << "a plain check box is its owner's to mark";
    EXPECT_EQ(IsDlgButtonChecked(dlg, IdGreen), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IdRed), 0u) << "the group box only moved the focus";
    auto cmds = commands();
    // The order is checked too. N and C add nothing, since they only move the focus, and Z finds
    // no control. EN_CHANGE comes from the letter typed at the start.
    std::vector<std::pair<int, int>> want = {
        {IdEdit, EN_CHANGE}, {IdAuto, BN_CLICKED}, {IdPlain, BN_CLICKED}, {IdGreen, BN_CLICKED}};
    EXPECT_EQ(cmds, want);

    // IdAuto is checked at this point, so a mnemonic that still worked would toggle it to 0.
    EnableWindow(GetDlgItem(dlg, IdAuto), FALSE);
    s.key('A', true);
    s.idle(2);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IdAuto), 1u) << "a disabled control does not answer";
    // C again, from after the group box: Cancel, pressed.
    s.key('C', true);
    // The focus is on IdRed, past the group box, so the search meets Cancel first. A push button
    // is pressed by its mnemonic, which ends the dialog with 2.
    ASSERT_TRUE(s.runUntilExit(50));
    EXPECT_EQ(s.exitCode(), 2);
}

TEST(DialogManager, ArrowKeysMoveAndCheckWithinTheRadioGroup) {
    harness::Session s;
    HWND dlg = start_sample(s);
    // Edit to IdPlain, IdAuto, then IdRed: three Tabs, as IdAuto is enabled.
    for (int i = 0; i < 3; ++i) s.key(VK_TAB);
    s.idle();
    ASSERT_EQ(focused_id(s), IdRed);
    s.key(VK_DOWN);
    s.idle();
    EXPECT_EQ(focused_id(s), IdGreen);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IdGreen), 1u);
    // From IdGreen the first press goes to IdBlue and the second round to IdRed. Each arrow moves
    // the check mark along with the focus, so just one button of the group is left checked.
    s.key(VK_DOWN);
    s.key(VK_DOWN);   // wraps round inside the group
    s.idle();
    EXPECT_EQ(focused_id(s), IdRed);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IdRed), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IdGreen), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IdBlue), 0u);
    s.key(VK_UP);
    s.idle();
    EXPECT_EQ(focused_id(s), IdBlue);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IdBlue), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IdRed), 0u);
}

TEST(DialogManager, NextDlgCtlMovesTheFocusAndIgnoresANullControl) {
    harness::Session s;
    HWND dlg = start_sample(s);
    ASSERT_EQ(focused_id(s), IdEdit);
    // The last argument says how to read the one before it. Nonzero means a window handle, here
    // null; zero means a direction, where 0 is the next tab stop and 1 the previous one.
    SendMessage(dlg, WM_NEXTDLGCTL, 0, 1);   // a null control: nothing happens
    EXPECT_EQ(focused_id(s), IdEdit);
    SendMessage(dlg, WM_NEXTDLGCTL, 0, 0);
    EXPECT_EQ(focused_id(s), IdPlain);
    SendMessage(dlg, WM_NEXTDLGCTL, 1, 0);
    EXPECT_EQ(focused_id(s), IdEdit);
    SendMessage(dlg, WM_NEXTDLGCTL, GetDlgItem(dlg, IdBar), 1);
    EXPECT_EQ(focused_id(s), IdBar);
    SendMessage(dlg, WM_NEXTDLGCTL, 0x7777, 1);   // not a window of the dialog
    EXPECT_EQ(focused_id(s), IdBar);
}

TEST(DialogManager, ModalDialogFromAModalDialog) {
    harness::Session s;
    HWND outer = start_sample(s);
    s.clickControl(outer, IdMore);
    s.idle();
    auto inner = s.findWindow("Inner Dialog");
    ASSERT_TRUE(inner.has_value());
    EXPECT_EQ(s.activeWindow(), inner->hwnd);
    // A modal dialog disables its owner while it is open. The checks after Enter confirm the
    // reverse: the outer dialog is enabled and active again and still takes keys.
    EXPECT_FALSE(IsWindowEnabled(outer));
    // Clicks on the disabled outer dialog reach none of its controls.
    s.clickControl(outer, IDCANCEL);
    s.idle();
    EXPECT_TRUE(IsWindow(inner->hwnd));
    s.key(VK_RETURN);
    s.idle(2);
    EXPECT_FALSE(IsWindow(inner->hwnd));
    EXPECT_EQ(state().innerResult, 11);
    EXPECT_TRUE(IsWindowEnabled(outer));
    EXPECT_EQ(s.activeWindow(), outer);
    EXPECT_TRUE(s.running());
    s.key(VK_ESCAPE);
    ASSERT_TRUE(s.runUntilExit(50));
    EXPECT_EQ(s.exitCode(), 2);
}

TEST(DialogManager, ModelessPromptThroughIsDialogMessage) {
    harness::Session s;
    // The run is chosen before the start, so the program finds it set when it begins.
    set_run(Run::Prompt);
    s.start(program(), "");
    auto prompt = s.findWindow("Prompt");
    ASSERT_TRUE(prompt.has_value());
    EXPECT_EQ(GetDlgCtrlID(s.focusWindow()), IdPassword);
    EXPECT_EQ(s.activeWindow(), prompt->hwnd);
    s.type("abcdefghijklmnopqrstuvwxyz");
    s.key(VK_ESCAPE);   // the prompt hears IDCANCEL and ignores it
    s.idle(3);
    EXPECT_TRUE(s.running());
    s.key(VK_RETURN);
    ASSERT_TRUE(s.runUntilExit(50));
    EXPECT_EQ(state().promptClosedBy, IdPromptOk);
    EXPECT_EQ(state().promptText, "abcdefghijklmnopqrstuv");   // 22 of 26
    EXPECT_FALSE(state().nullDialogTookMessage);
    std::vector<std::pair<int, int>> cmds;
    // The password field reports its own changes while letters are typed. Leaving those out
    // reduces the record to the two button commands, in order: Escape's, then Enter's.
    for (auto& c : commands())
        if (c.first != IdPassword) cmds.push_back(c);
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].first, IDCANCEL);
    EXPECT_EQ(cmds[1].first, IdPromptOk);
}

TEST(DialogManager, TabInModelessPromptReachesTheButtons) {
    harness::Session s;
    set_run(Run::Prompt);
    s.start(program(), "");
    s.type("x");
    s.key(VK_TAB);
    s.key(VK_TAB);
    s.idle();
    EXPECT_EQ(GetDlgCtrlID(s.focusWindow()), IdPromptCancel);
    // Enter presses the button that has the focus, not the default one; in the case above, with
    // the focus in the field, it gave IdPromptOk.
    s.key(VK_RETURN);
    ASSERT_TRUE(s.runUntilExit(50));
    EXPECT_EQ(state().promptClosedBy, IdPromptCancel);
    EXPECT_EQ(state().promptText, "x");
}

TEST(DialogManager, MissingTemplatesAndTheCreateDialogFault) {
    harness::Session s;
    set_run(Run::MissingTemplates);
    s.start(program(), "");
    ASSERT_TRUE(s.runUntilExit(50));
    EXPECT_EQ(s.exitCode(), 7);
}

TEST(DialogItems, TextIntCheckAndStaleHandles) {
    harness::Session s;
    HWND dlg = start_sample(s);
    SetDlgItemText(dlg, IdEdit, "Hello world");
    char buf[32];
    // The size counts the terminating null: 6 leaves room for five letters, and the result, 5,
    // leaves the null out. With size 1 just the null fits, so the result is 0 and the text empty.
    EXPECT_EQ(GetDlgItemText(dlg, IdEdit, buf, 6), 5);
    EXPECT_STREQ(buf, "Hello");
    EXPECT_EQ(GetDlgItemText(dlg, IdEdit, buf, 1), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(GetDlgItemText(dlg, 4242, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");

    BOOL ok = FALSE;
    SetDlgItemInt(dlg, IdEdit, static_cast<UINT>(-42), TRUE);
    // The result is unsigned, and -42 sits in its low 16 bits as 0xFFD6. The cast brings the sign
    // back whatever the width of UINT.
    EXPECT_EQ(static_cast<int16_t>(GetDlgItemInt(dlg, IdEdit, &ok, TRUE)), -42);
    EXPECT_TRUE(ok);
    SetDlgItemText(dlg, IdEdit, "12x");
    GetDlgItemInt(dlg, IdEdit, &ok, FALSE);
    EXPECT_FALSE(ok);
    // All digits, yet above 65535, the largest unsigned 16-bit value, so the conversion must
    // report failure instead of a wrapped number.
    SetDlgItemText(dlg, IdEdit, "70000");
    GetDlgItemInt(dlg, IdEdit, &ok, FALSE);
    EXPECT_FALSE(ok);

    CheckRadioButton(dlg, IdRed, IdBlue, IdGreen);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IdGreen), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IdRed), 0u);
    // Sets the mark directly. A click on IdPlain only notifies its owner and leaves the mark
    // alone.
    CheckDlgButton(dlg, IdPlain, 1);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IdPlain), 1u);

    EXPECT_EQ(GetDlgItem(dlg, -1) != 0, true);   // the group box has id -1
    EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dlg, -1)), -1);
    EXPECT_EQ(GetDlgItem(0, IdEdit), 0);
    EXPECT_EQ(SendDlgItemMessage(dlg, 4242, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(GetNextDlgTabItem(0, 0, FALSE), 0);
    EndDialog(0x5555, 1);   // a handle that is no dialog: nothing happens
    EXPECT_TRUE(s.running());
}

TEST(DialogItems, DialogUnitsFollowTheFont) {
    harness::Session s;
    HWND dlg = start_sample(s);
    // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the
    // base height, so 4 by 8 units map to one average character cell in pixels.
    RECT r{0, 0, 4, 8};
    MapDialogRect(dlg, &r);
    EXPECT_GT(r.right, 2);
    EXPECT_GT(r.bottom, 8);
    DWORD units = GetDialogBaseUnits();
    EXPECT_GT(LOWORD(units), 3);
    EXPECT_GT(HIWORD(units), 8);
    // The edit sits 50 dialog units right of the client origin.
    RECT er;
    GetWindowRect(GetDlgItem(dlg, IdEdit), &er);
    POINT origin{0, 0};
    // GetWindowRect answers in screen coordinates, so the client corner is converted to them
    // before the two are subtracted.
    ClientToScreen(dlg, &origin);
    // With a character width of 8 pixels, for example, this gives 50 * 8 / 4 = 100.
    EXPECT_EQ(er.left - origin.x, 50 * r.right / 4);
}
