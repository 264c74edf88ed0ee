// The window manager: classes, creation and destruction, moving, activation,
// focus, visible regions, painting, and handles that went stale.
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "tests/harness/harness.h"
#include "tests/platform/core/recorder.h"

namespace {

// Each test runs in a harness session of its own, built as a member before SetUp runs, so the
// Recorder class is registered while a session is live. The message log is one static vector
// shared by the whole process, so SetUp empties it or a test would count its predecessor's
// messages.
class Windows : public ::testing::Test {
protected:
    void SetUp() override {
        recorder::register_class();
        recorder::log().clear();
    }
    harness::Session session;
};

TEST_F(Windows, SecondRegistrationOfAClassFails) {
    WNDCLASS wc{};
    wc.lpfnWndProc = recorder::Proc;
    wc.hInstance = 1;
    // Upper case on purpose: SetUp registered "Recorder" for instance 1, and class names compare
    // without regard to case, so this is a duplicate. The key includes the instance, so the same
    // name succeeds for instance 2.
    wc.lpszClassName = "RECORDER";
    EXPECT_EQ(RegisterClass(&wc), 0);
    wc.hInstance = 2;
    EXPECT_NE(RegisterClass(&wc), 0);
}

// A class registered with hInstance left at 0 counts as a system class and survives the program
// reset. The fixture's Recorder belongs to instance 1 and goes with it, so creating a window of
// that class afterwards gives 0.
TEST_F(Windows, SystemClassesOutliveTheProgramAndItsOwnDoNot) {
    WNDCLASS wc{};
    wc.lpfnWndProc = recorder::Proc;
    wc.lpszClassName = "SharedThing";
    ASSERT_NE(RegisterClass(&wc), 0);
    tavik::platform_reset_program();
    EXPECT_NE(CreateWindow("SharedThing", "", WS_POPUP, 0, 0, 5, 5, 0, 0, 1, nullptr), 0);
    EXPECT_EQ(CreateWindow("Recorder", "", WS_POPUP, 0, 0, 5, 5, 0, 0, 1, nullptr), 0);
}

// Refuses before anything is logged; returning -1 from WM_CREATE makes CreateWindow fail. Other
// messages are recorded as usual.
LRESULT RefuseCreate(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) return -1;
    return recorder::Proc(hwnd, msg, wParam, lParam);
}

TEST_F(Windows, CreationFailsWhenWmCreateRefuses) {
    WNDCLASS wc{};
    wc.lpfnWndProc = RefuseCreate;
    wc.hInstance = 1;
    wc.lpszClassName = "Refuser";
    RegisterClass(&wc);
    EXPECT_EQ(CreateWindow("Refuser", "", WS_POPUP | WS_VISIBLE, 0, 0, 5, 5, 0, 0, 1, nullptr), 0);
    // The half-made window must be gone too, not just unreported. The fixture creates no windows
    // itself, so the list has to be empty.
    EXPECT_TRUE(session.windows().empty());
}

TEST_F(Windows, CreateStructReachesWmCreate) {
    // These are static because the member function of a local struct can't use the enclosing
    // function's automatic variables, and a window procedure has no capture to carry them.
    static std::string seenName;
    static int seenCx;
    struct P {
        static LRESULT proc(HWND h, UINT m, WPARAM w, LPARAM l) {
            if (m == WM_CREATE) {
                auto* cs = static_cast<CREATESTRUCT*>(LParamToPtr(l));
                seenName = cs ? cs->lpszName : "";
                seenCx = cs ? cs->cx : 0;
            }
            return DefWindowProc(h, m, w, l);
        }
    };
    WNDCLASS wc{};
    wc.lpfnWndProc = P::proc;
    wc.hInstance = 1;
    wc.lpszClassName = "Creator";
    RegisterClass(&wc);
    HWND h = CreateWindow("Creator", "Hello", WS_POPUP, 0, 0, 33, 5, 0, 0, 1, nullptr);
    ASSERT_NE(h, 0);
    EXPECT_EQ(seenName, "Hello");
    EXPECT_EQ(seenCx, 33);
    // Four bytes hold three characters and the terminator, so "Hello" is cut to "Hel", and the
    // returned length leaves the terminator out.
    char buf[4];
    EXPECT_EQ(GetWindowText(h, buf, sizeof buf), 3);
    EXPECT_STREQ(buf, "Hel");
}

// An owned window is destroyed completely before its owner hears anything. A child is destroyed
// between its parent's two messages: the parent gets WM_DESTROY first and WM_NCDESTROY last, when
// its children are gone.
TEST_F(Windows, DestroyTellsChildrenAndOwnedWindowsBeforeTheWindowIsGone) {
    HWND main = recorder::popup(0, 0, 100, 100);
    HWND child = CreateWindow("Recorder", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, main, 0, 1, nullptr);
    HWND owned = recorder::popup(10, 10, 30, 30, true, main);
    recorder::log().clear();
    ASSERT_TRUE(DestroyWindow(main));
    std::vector<std::pair<HWND, UINT>> got;
    for (const auto& s : recorder::log())
        if (s.message == WM_DESTROY || s.message == WM_NCDESTROY) got.push_back({s.hwnd, s.message});
    std::vector<std::pair<HWND, UINT>> want{{owned, WM_DESTROY}, {owned, WM_NCDESTROY}, {main, WM_DESTROY},
                                            {child, WM_DESTROY}, {child, WM_NCDESTROY}, {main, WM_NCDESTROY}};
    EXPECT_EQ(got, want);
    EXPECT_FALSE(IsWindow(main));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(owned));
    EXPECT_EQ(GetFocus(), 0);
    EXPECT_EQ(GetActiveWindow(), 0);
}

TEST_F(Windows, WmMoveOnlyWhenThePositionChanges) {
    HWND h = recorder::popup(10, 10, 50, 50);
    recorder::log().clear();
    MoveWindow(h, 10, 10, 50, 50, TRUE);
    EXPECT_EQ(recorder::count(h, WM_MOVE), 0);
    EXPECT_EQ(recorder::count(h, WM_SIZE), 0);
    // Only the width changes, 50 to 60, so WM_SIZE comes alone. The next call shifts x from 10 to
    // 12 at the same size and brings the first WM_MOVE, with x in the low word of lParam.
    MoveWindow(h, 10, 10, 60, 50, TRUE);
    EXPECT_EQ(recorder::count(h, WM_MOVE), 0);
    EXPECT_EQ(recorder::count(h, WM_SIZE), 1);
    MoveWindow(h, 12, 10, 60, 50, TRUE);
    ASSERT_EQ(recorder::count(h, WM_MOVE), 1);
    EXPECT_EQ(LOWORD(recorder::of(h, WM_MOVE)[0].lParam), 12);
    // The two flags make the zero coordinates and sizes count for nothing. If they were used, the
    // window would jump to 0,0 and a second WM_MOVE would be logged.
    SetWindowPos(h, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(recorder::count(h, WM_MOVE), 1);
}

TEST_F(Windows, ActivationNamesTheOtherWindow) {
    HWND a = recorder::popup(0, 0, 100, 100);
    EXPECT_EQ(GetActiveWindow(), a);
    recorder::log().clear();
    HWND b = recorder::popup(10, 10, 50, 50, true, a);
    EXPECT_EQ(GetActiveWindow(), b);
    // The recorder hands back a copy of the matching entries, so it stays valid when the log is
    // cleared further down. The low word of lParam names the other window in the change: b for the
    // one losing activation, a for the one gaining it.
    auto aAct = recorder::of(a, WM_ACTIVATE);
    ASSERT_EQ(aAct.size(), 1u);
    EXPECT_EQ(aAct[0].wParam, WA_INACTIVE);
    EXPECT_EQ(LOWORD(aAct[0].lParam), b);
    auto bAct = recorder::of(b, WM_ACTIVATE);
    ASSERT_EQ(bAct.size(), 1u);
    EXPECT_EQ(bAct[0].wParam, WA_ACTIVE);
    EXPECT_EQ(LOWORD(bAct[0].lParam), a);
    EXPECT_EQ(GetFocus(), b);

    recorder::log().clear();
    DestroyWindow(b);
    // The owner takes the activation back, told which window gave it up.
    aAct = recorder::of(a, WM_ACTIVATE);
    ASSERT_EQ(aAct.size(), 1u);
    EXPECT_EQ(aAct[0].wParam, WA_ACTIVE);
    EXPECT_EQ(LOWORD(aAct[0].lParam), b);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a);
}

TEST_F(Windows, HiddenWindowsAreNotActivatedAndFocusLossDeactivates) {
    HWND a = recorder::popup(0, 0, 100, 100);
    HWND hidden = recorder::popup(0, 0, 10, 10, false);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_FALSE(IsWindowVisible(hidden));
    recorder::log().clear();
    // No window of the program takes over, so the low word of lParam is 0 where another window's
    // handle would stand. WM_ACTIVATEAPP with FALSE tells the window that the whole program lost
    // the activation.
    session.focusLost();
    EXPECT_EQ(GetActiveWindow(), 0);
    auto act = recorder::of(a, WM_ACTIVATE);
    ASSERT_EQ(act.size(), 1u);
    EXPECT_EQ(act[0].wParam, WA_INACTIVE);
    EXPECT_EQ(LOWORD(act[0].lParam), 0);
    ASSERT_EQ(recorder::count(a, WM_ACTIVATEAPP), 1);
    EXPECT_EQ(recorder::of(a, WM_ACTIVATEAPP)[0].wParam, FALSE);
    // The window that was active before the loss gets the activation back, not the hidden one
    // created after it.
    session.focusGained();
    EXPECT_EQ(GetActiveWindow(), a);
}

TEST_F(Windows, ClickOnAnInactiveWindowActivatesIt) {
    HWND a = recorder::popup(0, 0, 100, 100);
    HWND b = recorder::popup(200, 0, 100, 100);
    EXPECT_EQ(GetActiveWindow(), b);
    session.click(50, 50);
    MSG m;
    std::vector<UINT> got;
    // The range takes mouse messages only and leaves paints and the like in the queue. Nothing is
    // dispatched, so the activation of a doesn't depend on its procedure handling the button-down.
    while (PeekMessage(&m, 0, WM_MOUSEMOVE, WM_MBUTTONDBLCLK, PM_REMOVE)) {
        EXPECT_EQ(m.hwnd, a);
        got.push_back(m.message);
    }
    EXPECT_EQ(got, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(GetActiveWindow(), a);
}

TEST_F(Windows, VisibleRegionLeavesOutTheCoveringWindow) {
    HWND below = recorder::popup(0, 0, 200, 200);
    HWND above = recorder::popup(50, 50, 50, 50);
    ASSERT_NE(above, 0);
    POINT origin;
    std::vector<RECT> vis;
    ASSERT_TRUE(tavik::wm_dc_geometry(below, true, &origin, &vis));
    long area = 0;
    const RECT covered{50, 50, 100, 100};
    for (const RECT& r : vis) {
        area += long(r.right - r.left) * (r.bottom - r.top);
        // Rectangles leave out their right and bottom edges, so strict comparisons let neighbours
        // touch: a piece ending at x = 50 does not overlap one that starts there.
        bool overlaps = r.left < covered.right && covered.left < r.right && r.top < covered.bottom && covered.top < r.bottom;
        EXPECT_FALSE(overlaps);
    }
    // 40000 less 2500 leaves 37500. The area alone could hide a piece in the wrong place; the
    // overlap check in the loop rules out one under the upper window.
    EXPECT_EQ(area, 200L * 200 - 50L * 50);

    HDC dc = GetDC(below);
    ASSERT_NE(dc, 0);
    // Reading a pixel outside the clipping region gives CLR_INVALID. The point 60,60 lies under
    // the upper window, 10,10 does not.
    EXPECT_EQ(GetPixel(dc, 60, 60), CLR_INVALID);
    EXPECT_NE(GetPixel(dc, 10, 10), CLR_INVALID);
    ReleaseDC(below, dc);

    // Hidden, the upper window covers nothing any more.
    ShowWindow(above, SW_HIDE);
    // The vector still holds the first result, so the call has to replace its contents: appending
    // would give 37500 + 40000 and fail the total below.
    ASSERT_TRUE(tavik::wm_dc_geometry(below, true, &origin, &vis));
    area = 0;
    for (const RECT& r : vis) area += long(r.right - r.left) * (r.bottom - r.top);
    EXPECT_EQ(area, 200L * 200);
}

TEST_F(Windows, ErasingWithoutABrushLeavesTheScreenAlone) {
    HWND w = recorder::popup(0, 0, 100, 100);
    HDC dc = GetDC(w);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT r{0, 0, 100, 100};
    FillRect(dc, &r, red);
    ReleaseDC(w, dc);
    DeleteObject(red);
    // Showing the window has already logged one WM_ERASEBKGND, so the count must start afresh
    // here. The request to erase still arrives once, but without a class brush the red stays.
    recorder::log().clear();
    InvalidateRect(w, nullptr, TRUE);
    UpdateWindow(w);
    EXPECT_EQ(session.pixel(50, 50), RGB(255, 0, 0));
    EXPECT_EQ(recorder::count(w, WM_ERASEBKGND), 1);
}

TEST_F(Windows, ErasingWithTheClassBrushAndWithASystemColour) {
    struct Case {
        const char* name;
        HBRUSH brush;
        COLORREF want;
    };
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // A class brush may also be a system colour index plus one. The one is added because index 0
    // is a valid colour, while 0 in this field means no brush.
    for (const Case& c : {Case{"Black", black, RGB(0, 0, 0)},
                          Case{"Window", static_cast<HBRUSH>(COLOR_WINDOW + 1), GetSysColor(COLOR_WINDOW)}}) {
        WNDCLASS wc{};
        wc.lpfnWndProc = recorder::Proc;
        wc.hInstance = 1;
        wc.hbrBackground = c.brush;
        wc.lpszClassName = c.name;
        ASSERT_NE(RegisterClass(&wc), 0);
        HWND w = CreateWindow(c.name, "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 1, nullptr);
        // Paints at once, so the pixel can be read without running a message loop.
        UpdateWindow(w);
        EXPECT_EQ(session.pixel(50, 50), c.want) << c.name;
        DestroyWindow(w);
    }
}

TEST_F(Windows, StaleHandlesFail) {
    HWND w = recorder::popup(0, 0, 10, 10);
    DestroyWindow(w);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_FALSE(DestroyWindow(w));
    EXPECT_EQ(GetWindowLong(w, GWL_STYLE), 0);
    EXPECT_FALSE(ShowWindow(w, SW_SHOW));
    // Setting text through a dead handle has no effect, so the length read next is still 0.
    SetWindowText(w, "x");
    EXPECT_EQ(GetWindowTextLength(w), 0);
    EXPECT_EQ(SetFocus(w), 0);
    // Many windows later the old handle still names nothing.
    for (int i = 0; i < 300; ++i) DestroyWindow(recorder::popup(0, 0, 1, 1, false));
    EXPECT_FALSE(IsWindow(w));
    EXPECT_FALSE(IsWindow(0));
}

TEST_F(Windows, WindowWordsAndExtraBytes) {
    WNDCLASS wc{};
    wc.lpfnWndProc = recorder::Proc;
    wc.hInstance = 1;
    wc.cbWndExtra = 6;
    wc.lpszClassName = "Extra";
    RegisterClass(&wc);
    HWND parent = recorder::popup(0, 0, 50, 50);
    // For a child window the menu argument carries the control's id, here 77.
    HWND w = CreateWindow("Extra", "", WS_CHILD, 0, 0, 5, 5, parent, 77, 1, nullptr);
    EXPECT_EQ(GetWindowWord(w, GWW_ID), 77);
    EXPECT_EQ(GetWindowWord(w, GWW_HWNDPARENT), parent);
    // With six extra bytes, offset 2 is the last where a four-byte value fits, in bytes 2 to 5.
    // The old value returned is 0 because extra bytes start out zeroed. The low word is stored
    // first, so the word at offset 4 is 0x1234.
    EXPECT_EQ(SetWindowLong(w, 2, 0x12345678), 0);
    EXPECT_EQ(GetWindowLong(w, 2), 0x12345678);
    EXPECT_EQ(GetWindowWord(w, 4), 0x1234);
    EXPECT_EQ(GetWindowLong(w, 4), 0);  // out of the six bytes: refused
    EXPECT_EQ(GetWindowLong(w, GWL_STYLE) & WS_CHILD, WS_CHILD);
}

TEST_F(Windows, MaximisedOverlappedWindowCoversTheScreen) {
    HWND w = CreateWindow("Recorder", "Main", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, 0, 0, 1, nullptr);
    ShowWindow(w, SW_SHOWMAXIMIZED);
    RECT c;
    GetClientRect(w, &c);
    POINT p{0, 0};
    ClientToScreen(w, &p);
    // Four pixels of slack on the left, right and bottom allow for the frame. The top isn't
    // checked, since the caption sits above the client area.
    EXPECT_LE(p.x, 4);
    EXPECT_GE(p.x + c.right, GetSystemMetrics(SM_CXSCREEN) - 4);
    EXPECT_GE(p.y + c.bottom, GetSystemMetrics(SM_CYSCREEN) - 4);
}

TEST_F(Windows, CursorCounterAndSetCursor) {
    EXPECT_TRUE(session.cursorVisible());
    HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    EXPECT_NE(arrow, 0);
    // The cursor shows only while a shape is set and the display counter is not below zero. This
    // part takes the shape away and puts it back, each call returning the previous one; ShowCursor
    // then moves the counter from 0 to -1 and back.
    HCURSOR old = SetCursor(0);
    EXPECT_EQ(old, arrow);
    EXPECT_FALSE(session.cursorVisible());
    EXPECT_EQ(SetCursor(old), 0);
    EXPECT_TRUE(session.cursorVisible());
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_FALSE(session.cursorVisible());
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_TRUE(session.cursorVisible());
}

}  // namespace

namespace {

// Dispatches everything queued so that WM_COMMAND reaches the recorder, then gathers the commands
// from the log. It appends to out and returns its whole size, so a caller that uses it twice must
// clear both the log and out in between.
UINT TakeCommands(std::vector<std::pair<WPARAM, LPARAM>>& out) {
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    for (const auto& s : recorder::log())
        if (s.message == WM_COMMAND) out.push_back({s.wParam, s.lParam});
    return static_cast<UINT>(out.size());
}

// Same preparation as the window tests: the log must be empty, because commands are read from it
// and not from the queue.
class Commands : public ::testing::Test {
protected:
    void SetUp() override {
        recorder::register_class();
        recorder::log().clear();
    }
    harness::Session session;
};

TEST_F(Commands, ButtonClickPacksIdHandleAndNotification) {
    HWND w = recorder::popup(0, 0, 300, 200);
    HWND button = CreateWindow("BUTTON", "Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 30, w, 321, 1, nullptr);
    ASSERT_NE(button, 0);
    recorder::log().clear();
    session.clickControl(w, 321);
    std::vector<std::pair<WPARAM, LPARAM>> got;
    ASSERT_EQ(TakeCommands(got), 1u);
    EXPECT_EQ(got[0].first, 321);
    // The id travels in wParam, the button's handle in the low word of lParam and the notification
    // code in the high word.
    EXPECT_EQ(got[0].second, MAKELPARAM(button, BN_CLICKED));
}

TEST_F(Commands, MenuBarItemsSendCommandsWithLParamZero) {
    HWND w = CreateWindow("Recorder", "Menus", WS_OVERLAPPED | WS_CAPTION, 0, 0, 300, 200, 0, 0, 1, nullptr);
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 11, "&Open");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, MF_STRING, 12, "E&xit");
    // With MF_POPUP the id argument holds the popup's handle. The popup then belongs to the bar
    // and is destroyed with it.
    AppendMenu(bar, MF_POPUP, file, "&File");
    AppendMenu(bar, MF_STRING, 20, "&Help");
    ASSERT_TRUE(SetMenu(w, bar));
    ShowWindow(w, SW_SHOW);
    RECT client;
    GetClientRect(w, &client);
    // The client area loses a one-pixel border at top and bottom, the caption less one line, and
    // the menu bar. With a caption of 20 and a menu of 18 that would be 200 - 1 - 19 - 18 - 1 =
    // 161.
    EXPECT_EQ(client.bottom, 200 - 1 - (GetSystemMetrics(SM_CYCAPTION) - 1) - GetSystemMetrics(SM_CYMENU) - 1);

    // Keyboard: Alt+F opens File, Down twice skips the separator, Enter chooses Exit.
    recorder::log().clear();
    session.keyDown('F', true);
    session.keyUp('F', true);
    session.key(VK_DOWN);
    session.key(VK_DOWN);
    session.key(VK_RETURN);
    std::vector<std::pair<WPARAM, LPARAM>> got;
    ASSERT_EQ(TakeCommands(got), 1u);
    EXPECT_EQ(got[0].first, 12);
    EXPECT_EQ(got[0].second, 0);

    // Mouse: a click on the second bar item, which has no popup.
    recorder::log().clear();
    // Without this the Exit command from the keyboard part would be counted again.
    got.clear();
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    // The bar lies directly above the client area, so half its height up from the client's origin
    // is its middle.
    int barY = origin.y - GetSystemMetrics(SM_CYMENU) / 2;
    HDC dc = GetDC(0);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    // Measured without the ampersand, which only marks the underlined letter; 16 is the item's
    // padding. If the text were 24 wide, File would end at 40 and the click at 50 would land in
    // Help.
    int fileWidth = LOWORD(GetTextExtent(dc, "File", 4)) + 16;
    ReleaseDC(0, dc);
    session.click(origin.x + fileWidth + 10, barY);
    ASSERT_EQ(TakeCommands(got), 1u);
    EXPECT_EQ(got[0].first, 20);
    EXPECT_EQ(got[0].second, 0);

    // Destroying the bar also detaches it from the window, and its handle is then stale, so a
    // second attempt fails.
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_EQ(GetMenu(w), 0);
    EXPECT_FALSE(DestroyMenu(bar));
}

}  // namespace
