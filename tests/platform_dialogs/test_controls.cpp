// The controls as a user works them: check boxes and radio buttons by mouse
// and Space, the edit's keys and limit, the password edit, the list box by
// keys, mouse and double click, and the scroll bar through every code and
// held down.
#include <gtest/gtest.h>

#include "tests/common/held_repeat.h"
#include "tests/platform_dialogs/sample_program.h"

using namespace sample;

namespace {

// Returns an empty ControlInfo when the control is missing: the failure is recorded with the id,
// and the test goes on without reading an empty optional.
harness::ControlInfo info(harness::Session& s, HWND dlg, int id) {
    auto c = s.control(dlg, id);
    EXPECT_TRUE(c.has_value()) << id;
    return c ? *c : harness::ControlInfo{};
}

std::string edit_text(HWND dlg) {
    char buf[64];
    // The size passed includes the terminator, so up to 63 characters come back and longer text is
    // cut.
    GetDlgItemText(dlg, IdEdit, buf, sizeof buf);
    return buf;
}

// Sends the press and the release straight to the platform, both marked as shifted, because the
// tests need Shift held during the key.
void shift_key(int vk) {
    for (auto type : {tavik::EventType::KeyDown, tavik::EventType::KeyUp}) {
        tavik::Event e{type};
        e.vk = vk;
        e.shift = true;
        tavik::input_event(e);
    }
}

}  // namespace

TEST(Buttons, PlainCheckBoxLeavesTheMarkToItsOwnerAutoCheckBoxSetsIt) {
    harness::Session s;
    HWND dlg = start_sample(s);
    // The click is reported to the parent, but a BS_CHECKBOX never changes its own mark and
    // SampleProc doesn't set it, so it stays clear.
    s.clickControl(dlg, IdPlain);
    s.idle();
    EXPECT_EQ(IsDlgButtonChecked(dlg, IdPlain), 0u);
    s.clickControl(dlg, IdAuto);
    s.idle();
    EXPECT_EQ(IsDlgButtonChecked(dlg, IdAuto), 1u);
    EXPECT_EQ(GetDlgCtrlID(s.focusWindow()), IdAuto);
    // Space goes to the control with the focus, which the click has just given to the auto check
    // box; the second toggle clears it again.
    s.key(VK_SPACE);
    s.idle();
    EXPECT_EQ(IsDlgButtonChecked(dlg, IdAuto), 0u);
    auto cmds = commands();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0], std::make_pair(static_cast<int>(IdPlain), BN_CLICKED));
    EXPECT_EQ(cmds[1], std::make_pair(static_cast<int>(IdAuto), BN_CLICKED));
    EXPECT_EQ(cmds[2], std::make_pair(static_cast<int>(IdAuto), BN_CLICKED));
}

TEST(Buttons, ReleaseOutsideTheButtonIsNoClick) {
    harness::Session s;
    HWND dlg = start_sample(s);
    auto c = info(s, dlg, IdAuto);
    POINT p = centre(c);
    s.buttonDown(p.x, p.y);
    // The button went down inside the control, and the pointer leaves it by 30 pixels before the
    // release. Neither a mark nor a command may result.
    s.mouseMove(p.x, c.rect.bottom + 30);
    s.buttonUp(p.x, c.rect.bottom + 30);
    s.idle();
    EXPECT_EQ(IsDlgButtonChecked(dlg, IdAuto), 0u);
    EXPECT_TRUE(commands().empty());
}

TEST(Buttons, DisabledButtonTakesNoClick) {
    harness::Session s;
    HWND dlg = start_sample(s);
    EnableWindow(GetDlgItem(dlg, IdAuto), FALSE);
    s.clickControl(dlg, IdAuto);
    s.idle();
    EXPECT_EQ(IsDlgButtonChecked(dlg, IdAuto), 0u);
    EXPECT_TRUE(commands().empty());
}

TEST(Buttons, AutoRadioClickClearsTheOthersOfItsGroupOnly) {
    harness::Session s;
    HWND dlg = start_sample(s);
    // Red is in the group and Auto outside it, so one click on Blue can show both that the group
    // is cleared and that the clearing stops at its edge.
    CheckDlgButton(dlg, IdRed, 1);
    CheckDlgButton(dlg, IdAuto, 1);
    s.clickControl(dlg, IdBlue);
    s.idle();
    EXPECT_EQ(IsDlgButtonChecked(dlg, IdBlue), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IdRed), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IdAuto), 1u);
    // One command for the click on Blue; Red loses its mark without telling the parent.
    ASSERT_EQ(commands().size(), 1u);
    EXPECT_EQ(commands()[0].first, IdBlue);
    // The low two bits of the state hold the check mark. The mask drops the others, such as the
    // focus bit the click has set.
    EXPECT_EQ(SendDlgItemMessage(dlg, IdBlue, BM_GETSTATE, 0, 0) & 3, 1);
}

TEST(Edit, KeysMoveTheCaretSelectAndDelete) {
    harness::Session s;
    HWND dlg = start_sample(s);
    // No click is needed first: the edit is the first tab stop and has the focus when the dialog
    // opens.
    s.type("hello");
    s.idle();
    EXPECT_EQ(edit_text(dlg), "hello");
    // Home and Delete remove the h, End and Backspace remove the o, which leaves "ell" with the
    // caret at 3.
    s.key(VK_HOME);
    s.key(VK_DELETE);
    s.key(VK_END);
    s.key(VK_BACK);
    s.idle();
    EXPECT_EQ(edit_text(dlg), "ell");
    s.key(VK_LEFT);
    // Left has put the caret at 2, and Shift+Left stretches the selection back to 1. EM_GETSEL
    // packs the start in the low word and the end in the high word.
    shift_key(VK_LEFT);
    s.idle();
    LRESULT sel = SendDlgItemMessage(dlg, IdEdit, EM_GETSEL, 0, 0);
    EXPECT_EQ(LOWORD(sel), 1);
    EXPECT_EQ(HIWORD(sel), 2);
    s.type("XY");   // replaces the selection
    s.idle();
    EXPECT_EQ(edit_text(dlg), "eXYl");
    // Tabbing into the edit selects all its text.
    s.key(VK_TAB);
    // Tab leaves the edit and Shift+Tab returns to it, so the selection of 0 to 4 comes from
    // regaining the focus and not from the earlier keys.
    shift_key(VK_TAB);
    s.idle();
    sel = SendDlgItemMessage(dlg, IdEdit, EM_GETSEL, 0, 0);
    EXPECT_EQ(LOWORD(sel), 0);
    EXPECT_EQ(HIWORD(sel), 4);
    // Each change told the parent.
    int changes = 0;
    for (auto& c : commands())
        if (c.first == IdEdit && c.second == EN_CHANGE) ++changes;
    // Five letters typed, two deleted and two typed again. The X that replaces the selection
    // counts as a single change, although it removes a character and adds one.
    EXPECT_EQ(changes, 5 + 2 + 2);
}

TEST(Edit, LimitRefusesTheCharacterPastIt) {
    harness::Session s;
    HWND dlg = start_sample(s);
    SendDlgItemMessage(dlg, IdEdit, EM_LIMITTEXT, 3, 0);
    // The first three letters fit. The d is refused, and the parent hears of it through
    // EN_MAXTEXT.
    s.type("abcd");
    s.idle();
    EXPECT_EQ(edit_text(dlg), "abc");
    bool maxText = false;
    for (auto& c : commands()) maxText |= c.first == IdEdit && c.second == EN_MAXTEXT;
    EXPECT_TRUE(maxText);
    // A selection can still be typed over.
    SendDlgItemMessage(dlg, IdEdit, EM_SETSEL, 1, 2);
    // The text is at its limit of 3, but replacing the one selected character keeps the length at
    // 3, so Z is accepted.
    s.type("Z");
    s.idle();
    EXPECT_EQ(edit_text(dlg), "aZc");
}

TEST(Edit, PasswordEditShowsStarsAndGivesTheTextToTheProgram) {
    harness::Session s;
    set_run(Run::Prompt);
    s.start(program(), "");
    auto prompt = s.findWindow("Prompt");
    ASSERT_TRUE(prompt.has_value());
    s.type("secret");
    s.idle();
    HWND edit = GetDlgItem(prompt->hwnd, IdPassword);
    char buf[24];
    // The program gets the real text and its length; the masking affects drawing alone.
    EXPECT_EQ(GetWindowText(edit, buf, sizeof buf), 6);
    EXPECT_STREQ(buf, "secret");
    // The screen shows the same as an edit holding six stars.
    RECT r;
    GetWindowRect(edit, &r);
    std::vector<COLORREF> secret;
    // Collects each pixel of the edit while it is masked, row by row, to compare with the same
    // rectangle after the text has been replaced.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) secret.push_back(s.pixel(x, y));
    // Masking is switched off before the six stars are set, so this time they are drawn as plain
    // text and give an independent picture to compare with.
    SendMessage(edit, EM_SETPASSWORDCHAR, 0, 0);
    SetWindowText(edit, "******");
    // Puts the caret after the sixth character, where typing left it before, so that it can't make
    // the two pictures differ.
    SendMessage(edit, EM_SETSEL, 6, 6);
    s.idle();
    std::vector<COLORREF> stars;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) stars.push_back(s.pixel(x, y));
    EXPECT_EQ(secret, stars);
}

TEST(ListBox, EmptyListHasNoSelection) {
    harness::Session s;
    HWND dlg = start_sample(s);
    EXPECT_EQ(SendDlgItemMessage(dlg, IdList, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendDlgItemMessage(dlg, IdList, LB_GETCOUNT, 0, 0), 0);
    // Even index 0 is out of range in an empty list, so selecting, measuring and deleting it are
    // all refused.
    EXPECT_EQ(SendDlgItemMessage(dlg, IdList, LB_SETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendDlgItemMessage(dlg, IdList, LB_GETTEXTLEN, 0, 0), LB_ERR);
    EXPECT_EQ(SendDlgItemMessage(dlg, IdList, LB_DELETESTRING, 0, 0), LB_ERR);
    // Keys on an empty list do nothing.
    SetFocus(GetDlgItem(dlg, IdList));
    s.key(VK_DOWN);
    s.idle();
    EXPECT_EQ(SendDlgItemMessage(dlg, IdList, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST(ListBox, StringsSortingFindingAndDeleting) {
    harness::Session s;
    HWND dlg = start_sample(s);
    // Added out of order and in mixed case: the list sorts them without regard to case, so Apple
    // comes before banana.
    for (const char* t : {"pear", "Apple", "fig", "banana"})
        SendDlgItemMessage(dlg, IdPlainList, LB_ADDSTRING, 0, PtrToLParam(t));
    // LB_GETTEXT is told no size, so the buffer has to be long enough for the longest string, here
    // "banana" with its terminator.
    char buf[16];
    const char* sorted[] = {"Apple", "banana", "fig", "pear"};
    for (int i = 0; i < 4; ++i) {
        SendDlgItemMessage(dlg, IdPlainList, LB_GETTEXT, static_cast<WPARAM>(i), PtrToLParam(buf));
        EXPECT_STREQ(buf, sorted[i]);
    }
    // A start of -1 searches from the top. LB_FINDSTRING matches a beginning in any case, so BAN
    // finds banana at 1, whereas the exact search refuses "ban" and still accepts FIG for fig.
    EXPECT_EQ(SendDlgItemMessage(dlg, IdPlainList, LB_FINDSTRING, static_cast<WPARAM>(-1), PtrToLParam("BAN")), 1);
    EXPECT_EQ(SendDlgItemMessage(dlg, IdPlainList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), PtrToLParam("ban")), LB_ERR);
    EXPECT_EQ(SendDlgItemMessage(dlg, IdPlainList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), PtrToLParam("FIG")), 2);
    EXPECT_EQ(SendDlgItemMessage(dlg, IdPlainList, LB_SELECTSTRING, static_cast<WPARAM>(-1), PtrToLParam("p")), 3);
    EXPECT_EQ(SendDlgItemMessage(dlg, IdPlainList, LB_GETCURSEL, 0, 0), 3);
    // Returns the number of strings left, 3, not an index. The deleted string was the selected
    // one, so no selection remains.
    EXPECT_EQ(SendDlgItemMessage(dlg, IdPlainList, LB_DELETESTRING, 3, 0), 3);
    EXPECT_EQ(SendDlgItemMessage(dlg, IdPlainList, LB_GETCURSEL, 0, 0), LB_ERR);
    // The unsorted list keeps the order it is given; an index past the end is refused.
    SendDlgItemMessage(dlg, IdList, LB_ADDSTRING, 0, PtrToLParam("b"));
    SendDlgItemMessage(dlg, IdList, LB_ADDSTRING, 0, PtrToLParam("a"));
    // Returns the index used, 0, and pushes the others down: the list is now c, b, a, which is why
    // index 2 reads "a" further on.
    EXPECT_EQ(SendDlgItemMessage(dlg, IdList, LB_INSERTSTRING, 0, PtrToLParam("c")), 0);
    EXPECT_EQ(SendDlgItemMessage(dlg, IdList, LB_INSERTSTRING, 9, PtrToLParam("z")), LB_ERR);
    SendDlgItemMessage(dlg, IdList, LB_GETTEXT, 2, PtrToLParam(buf));
    EXPECT_STREQ(buf, "a");
    SendDlgItemMessage(dlg, IdList, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendDlgItemMessage(dlg, IdList, LB_GETCOUNT, 0, 0), 0);
    EXPECT_TRUE(commands().empty());   // nothing the program did was told back to it
}

// Starts each test with the sample dialog, twelve strings in the notifying list and the first one
// selected. That selection is made by message and sends no LBN_SELCHANGE, so selChanges counts
// from zero.
class ListBoxUser : public ::testing::Test {
protected:
    void SetUp() override {
        dlg = start_sample(s);
        for (int i = 0; i < 12; ++i) {
            std::string t = "Item " + std::to_string(i);
            SendDlgItemMessage(dlg, IdList, LB_ADDSTRING, 0, PtrToLParam(t.c_str()));
        }
        SendDlgItemMessage(dlg, IdList, LB_SETCURSEL, 0, 0);
        s.idle();
    }
    int cur() { return SendDlgItemMessage(dlg, IdList, LB_GETCURSEL, 0, 0); }
    int selChanges() {
        int n = 0;
        for (auto& c : commands()) n += c.first == IdList && c.second == LBN_SELCHANGE;
        return n;
    }
    harness::Session s;
    HWND dlg = 0;
};

TEST_F(ListBoxUser, KeysMoveTheSelection) {
    SetFocus(GetDlgItem(dlg, IdList));
    s.key(VK_DOWN);
    s.key(VK_DOWN);
    s.idle();
    EXPECT_EQ(cur(), 2);
    s.key(VK_END);
    s.idle();
    EXPECT_EQ(cur(), 11);
    // Twelve strings don't fit in the list, so reaching the last one has to scroll the first out
    // of view.
    EXPECT_GT(SendDlgItemMessage(dlg, IdList, LB_GETTOPINDEX, 0, 0), 0);   // scrolled to show it
    s.key(VK_DOWN);   // at the end: no change, no notification
    s.key(VK_HOME);
    s.idle();
    EXPECT_EQ(cur(), 0);
    EXPECT_EQ(SendDlgItemMessage(dlg, IdList, LB_GETTOPINDEX, 0, 0), 0);
    s.key(VK_NEXT);
    s.idle();
    EXPECT_GT(cur(), 0);
    // Two Downs, End, Home and Page Down changed the selection; the Down pressed on the last
    // string did not.
    EXPECT_EQ(selChanges(), 5);
}

TEST_F(ListBoxUser, ClickAndDoubleClickSelect) {
    auto c = info(s, dlg, IdList);
    RECT client;
    GetClientRect(GetDlgItem(dlg, IdList), &client);
    POINT origin{0, 0};
    ClientToScreen(GetDlgItem(dlg, IdList), &origin);
    int rowHeight = 0;
    {
        // Row height from where item 1 starts: the first row is the first item's.
        rowHeight = client.bottom / std::max(1, client.bottom / 13);
    }
    (void)c;
    // One and a half rows down is the middle of the second row, item 1.
    s.click(origin.x + 5, origin.y + rowHeight + rowHeight / 2);
    s.idle();
    EXPECT_EQ(cur(), 1);
    EXPECT_EQ(GetDlgCtrlID(s.focusWindow()), IdList);
    // Lets time pass so that the click above can't pair with the first press of the double click.
    s.advanceMs(1000);
    s.doubleClick(origin.x + 5, origin.y + rowHeight / 2);
    s.idle();
    EXPECT_EQ(cur(), 0);
    auto cmds = commands();
    ASSERT_FALSE(cmds.empty());
    EXPECT_EQ(cmds.back(), std::make_pair(static_cast<int>(IdList), LBN_DBLCLK));
    // One change from 0 to 1 by the click and one back to 0 by the first press of the double
    // click. The second press finds the row already selected and reports LBN_DBLCLK instead.
    EXPECT_EQ(selChanges(), 2);
}

TEST_F(ListBoxUser, ListWithoutNotifyTellsNothing) {
    SendDlgItemMessage(dlg, IdPlainList, LB_ADDSTRING, 0, PtrToLParam("one"));
    SendDlgItemMessage(dlg, IdPlainList, LB_ADDSTRING, 0, PtrToLParam("two"));
    s.idle();
    auto c = info(s, dlg, IdPlainList);
    // The click selects the first string and gives the list the focus; Down then moves to the
    // second. The list is thus seen to work, and its silence is down to the missing LBS_NOTIFY.
    s.click(c.rect.left + 5, c.rect.top + 5);
    s.key(VK_DOWN);
    s.idle();
    EXPECT_EQ(SendDlgItemMessage(dlg, IdPlainList, LB_GETCURSEL, 0, 0), 1);
    for (auto& cmd : commands()) EXPECT_NE(cmd.first, IdPlainList);
}

// Keeps the bar's screen rectangle and its handle for all the tests below. SampleProc never moves
// the thumb, so each starts and ends at 5 of 0 to 10 unless the test sets a position itself.
class ScrollBarUser : public ::testing::Test {
protected:
    void SetUp() override {
        dlg = start_sample(s);
        bar = GetDlgItem(dlg, IdBar);
        c = info(s, dlg, IdBar);
    }
    harness::Session s;
    HWND dlg = 0, bar = 0;
    harness::ControlInfo c{};
};

TEST_F(ScrollBarUser, ClicksOnArrowsAndShaftSendTheirCodes) {
    // The arrows are as long as the bar is thick, so h measures both: the first h pixels are the
    // left arrow and the last h the right one.
    int h = c.rect.bottom - c.rect.top;
    int y = (c.rect.top + c.rect.bottom) / 2;
    s.click(c.rect.left + h / 2, y);             // left arrow
    s.click(c.rect.right - h / 2 - 1, y);        // right arrow
    s.click(c.rect.left + h + 3, y);             // shaft left of the thumb (at 5 of 0..10)
    s.click(c.rect.right - h - 4, y);            // shaft right of it
    s.idle();
    using P = std::pair<int, int>;
    // Each click gives its own code and then SB_ENDSCROLL, with position 0, since a position is
    // sent just for the thumb.
    std::vector<P> want = {P{SB_LINEUP, 0}, P{SB_ENDSCROLL, 0}, P{SB_LINEDOWN, 0}, P{SB_ENDSCROLL, 0},
                           P{SB_PAGEUP, 0}, P{SB_ENDSCROLL, 0}, P{SB_PAGEDOWN, 0}, P{SB_ENDSCROLL, 0}};
    EXPECT_EQ(scrolls(), want);
    // The bar names itself in the high word, and moves only when the parent says so.
    for (auto& h2 : state().heard) {
        if (h2.msg == WM_HSCROLL) {
            EXPECT_EQ(HIWORD(h2.lParam), bar);
        }
    }
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 5);
}

TEST_F(ScrollBarUser, HeldArrowRepeatsAfterADelayWhileThePointerStaysOnIt) {
    int h = c.rect.bottom - c.rect.top;
    int y = (c.rect.top + c.rect.bottom) / 2;
    // The held point is the middle of the right arrow. Time passes through idle, which lets the
    // sample program run, and the count reads SB_LINEDOWN from what its dialog heard.
    heldtest::Held held{.session = s,
                        .pass = [this] { s.idle(); },
                        .count =
                            [] {
                                int n = 0;
                                for (auto& p : scrolls()) n += p.first == SB_LINEDOWN;
                                return n;
                            },
                        .on = POINT{c.rect.right - h / 2 - 1, y},
                        .off = POINT{c.rect.left + h / 2, y}};   // the other arrow, still held
    heldtest::ExpectRepeatsWhileHeld(held);
    ASSERT_FALSE(scrolls().empty());
    EXPECT_EQ(scrolls().back().first, SB_ENDSCROLL);
    for (auto& p : scrolls()) EXPECT_NE(p.first, SB_LINEUP) << "the other arrow never acts";
}

TEST_F(ScrollBarUser, DraggingTheThumbTracksAndEndsWithItsPosition) {
    int len = c.rect.right - c.rect.left, h = c.rect.bottom - c.rect.top;
    int y = (c.rect.top + c.rect.bottom) / 2;
    int shaft = len - 2 * h;
    // The thumb is as long as an arrow, so it travels shaft - h, and at 5 of 10 it has gone half
    // of that. With a length of 200 and h of 20, the shaft is 160 and the centre lies 20 + 70 + 10
    // = 100 from the left, the middle of the bar.
    int thumbCentre = c.rect.left + h + (shaft - h) / 2 + h / 2;   // at 5 of 0..10
    s.buttonDown(thumbCentre, y);
    s.mouseMove(c.rect.right - h, y);   // past the end: the last position
    // Lets the program hear this move before the next one, so that each shows up as a track
    // message of its own.
    s.idle();
    s.mouseMove(c.rect.left, y);        // past the start: the first
    s.idle();
    s.buttonUp(c.rect.left, y);
    s.idle();
    auto got = scrolls();
    ASSERT_GE(got.size(), 4u);
    EXPECT_EQ(got[0], std::make_pair(SB_THUMBTRACK, 10));
    EXPECT_EQ(got[1], std::make_pair(SB_THUMBTRACK, 0));
    EXPECT_EQ(got[2], std::make_pair(SB_THUMBPOSITION, 0));
    EXPECT_EQ(got[3], std::make_pair(SB_ENDSCROLL, 0));
    // The drag ended at 0, yet the bar keeps its old position: tracking informs the parent, which
    // here never sets a new one.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 5);
}

TEST_F(ScrollBarUser, KeysSendTheirCodes) {
    SetFocus(bar);
    // Left and Up both mean a line back, Right and Down a line forward, although the bar is
    // horizontal.
    for (int vk : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME, VK_END}) s.key(vk);
    s.idle();
    std::vector<int> codes;
    for (auto& p : scrolls())
        if (p.first != SB_ENDSCROLL) codes.push_back(p.first);
    std::vector<int> want = {SB_LINEUP, SB_LINEDOWN, SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_TOP, SB_BOTTOM};
    EXPECT_EQ(codes, want);
    EXPECT_EQ(scrolls().size(), 16u);   // each key ends with SB_ENDSCROLL
}

TEST_F(ScrollBarUser, RangeAndPositionStayInside) {
    SetScrollRange(bar, SB_CTL, 1, 21, FALSE);
    // SetScrollPos returns the position before the call, still 5 because the new range contains
    // it. The 99 is then cut to the upper end, 21, as -3 is later raised to 1.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 99, TRUE), 5);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 21);
    SetScrollPos(bar, SB_CTL, -3, TRUE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 1);
    int lo = 0, hi = 0;
    GetScrollRange(bar, SB_CTL, &lo, &hi);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 21);
}

// Checks the geometry alone, with no session or window. On a bar of 100 by 10 the arrows take 0 to
// 10 and 90 to 100, and the thumb of 10 travels 70 pixels: at position 5 it covers 45 to 55, so x
// 50 hits it while 15 and 85 fall on the shaft to either side.
TEST(ScrollBarShape, HitTestingAndThumbPositions) {
    RECT r{0, 0, 100, 10};
    auto hit = [&](int x, int pos) { return tavik::scroll_bar_hit(r, false, 0, 10, pos, POINT{x, 5}); };
    EXPECT_EQ(hit(2, 5), SB_LINEUP);
    EXPECT_EQ(hit(97, 5), SB_LINEDOWN);
    EXPECT_EQ(hit(50, 5), SB_THUMBTRACK);
    EXPECT_EQ(hit(15, 5), SB_PAGEUP);
    EXPECT_EQ(hit(85, 5), SB_PAGEDOWN);
    EXPECT_EQ(hit(150, 5), -1);
    EXPECT_EQ(tavik::scroll_bar_hit(r, false, 3, 3, 3, POINT{50, 5}), -1);   // an empty range has no thumb
    // Points beyond the thumb's travel give the ends of the range. At 50 the thumb's centre has
    // gone 50 - 10 - 5 = 35 of 70 pixels, which is 5 of 10.
    EXPECT_EQ(tavik::scroll_bar_thumb_pos(r, false, 0, 10, POINT{0, 5}), 0);
    EXPECT_EQ(tavik::scroll_bar_thumb_pos(r, false, 0, 10, POINT{99, 5}), 10);
    EXPECT_EQ(tavik::scroll_bar_thumb_pos(r, false, 0, 10, POINT{50, 5}), 5);
    RECT v{0, 0, 16, 200};
    // Upright, the arrows and the thumb are 16 long, so at position 0 the thumb covers 16 to 32: y
    // 20 is on it and y 100 on the shaft below.
    EXPECT_EQ(tavik::scroll_bar_hit(v, true, 0, 100, 0, POINT{8, 20}), SB_THUMBTRACK);
    EXPECT_EQ(tavik::scroll_bar_hit(v, true, 0, 100, 0, POINT{8, 100}), SB_PAGEDOWN);
}
