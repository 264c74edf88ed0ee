// The system menu as a user works it: opened from its box or with Alt+Space,
// greyed by the window's style and state, and its commands (every way to
// close, maximise and restore, move and size with the keys and the mouse,
// minimise to the host); and a window scroll bar held down.
#include <gtest/gtest.h>

#include "tests/common/held_repeat.h"
#include "tests/harness/harness.h"
#include "tests/platform_core/recorder.h"

namespace {

// Has the system menu box but no sizing frame and no minimise or maximise box, so of the six
// commands just Move and Close should be enabled.
const DWORD DialogLike = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// Members stay public because the table of closing ways calls them through a plain SystemMenu
// reference, which protected access would refuse even from inside a TEST_F body.
class SystemMenu : public ::testing::Test {
public:
    void SetUp() override {
        recorder::register_class();
        recorder::log().clear();
    }

    // Creates at 40, 30 with size 300 by 200, so an untouched window reads 40, 30, 340, 230; the
    // move and restore tests count from those numbers. The queue is drained before the log is
    // cleared, so messages from creating and showing the window can't be mistaken for the effect
    // of a test's own input.
    HWND make(DWORD style, int show = SW_SHOW) {
        HWND w = CreateWindow("Recorder", "Frame", style, 40, 30, 300, 200, 0, 0, 1, nullptr);
        ShowWindow(w, show);
        pump();
        recorder::log().clear();
        return w;
    }

    // PeekMessage returns at once on an empty queue, so control comes back to the test, where a
    // GetMessage loop would wait.
    void pump() {
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }

    POINT boxCentre(HWND w) const {
        RECT b = session.systemMenuBox(w);
        return POINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    }

    void altSpace() {
        session.key(VK_SPACE, true);
        pump();
    }

    // No pump runs between the keys: the whole sequence is handed over first, as if typed ahead,
    // and the menu or the move it starts has to take the later keys itself.
    void keys(std::initializer_list<int> vks) {
        for (int vk : vks) session.key(vk);
        pump();
    }

    // Enabled state of each item, separators left out.
    std::vector<bool> enabled() const {
        std::vector<bool> out;
        // A separator is an item with empty text. Skipping it leaves six flags that line up with
        // the order in the test's table.
        for (const auto& it : session.openMenu())
            if (!it.text.empty()) out.push_back(it.enabled);
        return out;
    }

    RECT rect(HWND w) const {
        RECT r;
        GetWindowRect(w, &r);
        return r;
    }

    harness::Session session;
};

// Right and bottom are the edges just past the window, left plus width and top plus height. EXPECT
// rather than ASSERT lets one failure report all four edges.
void expect_rect(const RECT& r, int left, int top, int right, int bottom) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

TEST_F(SystemMenu, ListsEveryCommandAndGreysWhatTheWindowRulesOut) {
    struct Case {
        const char* name;
        DWORD style;
        int show;
        std::vector<bool> enabled;   // Restore, Move, Size, Minimize, Maximize, Close
    };
    // A normal window has nothing to restore. A maximised one swaps that round: Restore comes on,
    // while Move, Size and Maximize go grey.
    const Case cases[] = {
        {"overlapped", WS_OVERLAPPEDWINDOW, SW_SHOW, {false, true, true, true, true, true}},
        {"maximised", WS_OVERLAPPEDWINDOW, SW_SHOWMAXIMIZED, {true, false, false, true, false, true}},
        {"dialog frame", DialogLike, SW_SHOW, {false, true, false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND w = make(c.style, c.show);
        POINT box = boxCentre(w);
        session.click(box.x, box.y);
        pump();
        EXPECT_EQ(enabled(), c.enabled) << "opened by a click on the box";
        // The menu must be gone before Alt+Space, or the second check could pass on the popup the
        // click left open.
        keys({VK_ESCAPE});
        EXPECT_TRUE(session.openMenu().empty());
        altSpace();
        EXPECT_EQ(enabled(), c.enabled) << "opened with Alt+Space";
        keys({VK_ESCAPE});
        DestroyWindow(w);
    }
    HWND w = make(WS_OVERLAPPEDWINDOW);
    altSpace();
    std::vector<std::string> texts;
    std::vector<UINT> ids;
    for (const auto& it : session.openMenu()) {
        texts.push_back(it.text);
        ids.push_back(it.id);
    }
    // The texts keep their ampersands, and the letters after them are the keys the other tests
    // press: R, M, S, N, X and C. The separator is the sixth entry, with empty text here and id 0
    // below.
    EXPECT_EQ(texts, (std::vector<std::string>{"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "",
                                               "&Close\tAlt+F4"}));
    EXPECT_EQ(ids, (std::vector<UINT>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE}));
    keys({VK_ESCAPE});
    // Without WS_SYSMENU there is neither a box nor a menu.
    HWND plain = make(WS_POPUP | WS_CAPTION);
    RECT none = session.systemMenuBox(plain);
    EXPECT_EQ(none.right - none.left, 0);
    // The first window is still open and does have a menu, so an empty list also shows that the
    // key did not fall through to it.
    altSpace();
    EXPECT_TRUE(session.openMenu().empty());
    EXPECT_TRUE(IsWindow(w));
}

TEST_F(SystemMenu, EveryWayToCloseSendsScCloseThenWmClose) {
    struct Way {
        const char* name;
        // A plain function pointer, so the lambdas can't capture anything and get the fixture and
        // the window as arguments.
        void (*act)(SystemMenu&, HWND);
    };
    // The ways differ just in how they start; the loop below pumps after each. VK_F1 + 3 is VK_F4,
    // as the function key codes follow one another.
    const Way ways[] = {
        {"Close clicked", [](SystemMenu& t, HWND w) {
             POINT box = t.boxCentre(w);
             t.session.click(box.x, box.y);
             t.pump();
             // #32768 is the class name Windows gives its popup menus, which have no title to
             // search for. A failed ASSERT here leaves the lambda but not the loop, so the checks
             // after it still run.
             auto popup = t.session.findWindow("#32768");
             ASSERT_TRUE(popup.has_value());
             // Close is the last item, at the bottom of the popup.
             t.session.click((popup->rect.left + popup->rect.right) / 2,
                             popup->rect.bottom - 1 - GetSystemMetrics(SM_CYMENU) / 2);
         }},
        {"Alt+Space, C", [](SystemMenu& t, HWND) {
             t.altSpace();
             t.session.key('C');
         }},
        {"Alt+Space, Up, Enter", [](SystemMenu& t, HWND) {
             // With nothing selected yet, Up wraps round to the last item, Close.
             t.altSpace();
             t.session.key(VK_UP);
             t.session.key(VK_RETURN);
         }},
        {"double click on the box", [](SystemMenu& t, HWND w) {
             POINT box = t.boxCentre(w);
             t.session.doubleClick(box.x, box.y);
         }},
        {"Alt+F4", [](SystemMenu& t, HWND) { t.session.key(VK_F1 + 3, true); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        HWND w = make(WS_OVERLAPPEDWINDOW);
        way.act(*this, w);
        pump();
        EXPECT_FALSE(IsWindow(w));
        // Positions in the log of the first matching message, -1 while unseen. If neither arrives,
        // -1 is not greater than -1 and the order check fails as well.
        int command = -1, close = -1, at = 0;
        for (const auto& seen : recorder::log()) {
            if (seen.hwnd == w && seen.message == WM_SYSCOMMAND && seen.wParam == SC_CLOSE && command < 0) command = at;
            if (seen.hwnd == w && seen.message == WM_CLOSE && close < 0) close = at;
            ++at;
        }
        EXPECT_GE(command, 0);
        EXPECT_GT(close, command);
        EXPECT_TRUE(session.openMenu().empty());
        recorder::log().clear();
    }
}

TEST_F(SystemMenu, MaximizeThenRestoreGivesTheWindowItsPlaceBack) {
    HWND w = make(WS_OVERLAPPEDWINDOW);
    altSpace();
    keys({'X'});
    // The frame hangs four pixels over each side of a 640 by 480 area: 640 + 4 = 644 and 480 + 4 =
    // 484.
    expect_rect(rect(w), -4, -4, 644, 484);
    altSpace();
    keys({'X'});   // greyed now: the menu stays open and nothing happens
    EXPECT_FALSE(session.openMenu().empty());
    // Needs no new Alt+Space, because the greyed X left the menu open.
    keys({'R'});
    expect_rect(rect(w), 40, 30, 340, 230);
    EXPECT_TRUE(session.openMenu().empty());
}

TEST_F(SystemMenu, MoveAndSizeFollowTheArrowsAndTheMouse) {
    HWND w = make(WS_OVERLAPPEDWINDOW);
    altSpace();
    // Each arrow moves the window by eight pixels: two Rights take left from 40 to 56, one Down
    // takes top from 30 to 38. Enter keeps the new place.
    keys({'M', VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN});
    expect_rect(rect(w), 56, 38, 356, 238);
    // The keys are the window's again.
    keys({'A'});
    // The log was last cleared in make, so a count of one also proves that the menu letter, the
    // arrows and Enter never reached the window as key presses.
    EXPECT_EQ(recorder::count(w, WM_KEYDOWN), 1);

    altSpace();
    // Escape drops the whole move, so the window returns to where the previous one ended.
    keys({'M', VK_LEFT, VK_UP, VK_ESCAPE});
    expect_rect(rect(w), 56, 38, 356, 238);

    POINT p;
    // The window follows the pointer's travel from where it is when Move starts, so targets are
    // offsets from here: 30 and 20 turn 56, 38 into 86, 58.
    GetCursorPos(&p);
    altSpace();
    keys({'M'});
    session.mouseMove(p.x + 30, p.y + 20);
    pump();
    expect_rect(rect(w), 86, 58, 386, 258);
    // The click ends the move at this spot; the pointer's further travel must then leave the
    // window alone.
    session.click(p.x + 30, p.y + 20);
    session.mouseMove(p.x + 60, p.y + 60);
    pump();
    expect_rect(rect(w), 86, 58, 386, 258);

    altSpace();
    // The first arrow both picks the edge and moves it. Right takes the right edge from 386 to
    // 394, two Downs take the bottom from 258 to 274, and left and top stay.
    keys({'S', VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN});
    expect_rect(rect(w), 86, 58, 394, 274);

    // A dialog frame has no Size, and a maximised window no Move.
    HWND dialog = make(DialogLike);
    RECT before = rect(dialog);
    altSpace();
    // S is grey here and starts nothing, Escape closes the menu, and Right would show up as a
    // changed rectangle if a sizing had begun after all.
    keys({'S', VK_ESCAPE, VK_RIGHT});
    expect_rect(rect(dialog), before.left, before.top, before.right, before.bottom);
}

// A host with no screen and no events, whose one real act is to note which window it was asked to
// minimise. Returning true from minimize reports the request as handled.
class HostWithTaskList : public tavik::Backend {
public:
    bool open(int&, int&, std::string&) override { return true; }
    void present(const tavik::Display&) override {}
    bool wait_event(tavik::Event&, int) override { return false; }
    void set_cursor_visible(bool) override {}
    bool minimize(HWND hwnd) override {
        minimized.push_back(hwnd);
        return true;
    }
    // Static because the backend is handed away in a unique_ptr and the test keeps no pointer to
    // it. It therefore outlives the object and has to be cleared before use.
    static inline std::vector<HWND> minimized;
};

TEST_F(SystemMenu, MinimizeAsksTheHostAndBeepsWhereThereIsNone) {
    HWND w = make(WS_OVERLAPPEDWINDOW);
    altSpace();
    keys({'N'});
    EXPECT_EQ(tavik::records().beeps.size(), 1u) << "headless: no task list";
    EXPECT_TRUE(IsWindowVisible(w));

    HostWithTaskList::minimized.clear();
    tavik::set_backend(std::make_unique<HostWithTaskList>());
    altSpace();
    keys({'N'});
    EXPECT_EQ(HostWithTaskList::minimized, std::vector<HWND>{w});
    // Still the one beep from the headless attempt: a host that takes the request makes none.
    EXPECT_EQ(tavik::records().beeps.size(), 1u);
}

// The vertical bar of a window, held on its lower arrow.
TEST_F(SystemMenu, HeldWindowBarArrowRepeatsAfterADelayWhileThePointerStaysOnIt) {
    HWND w = make(WS_OVERLAPPEDWINDOW | WS_VSCROLL);
    SetScrollRange(w, SB_VERT, 0, 1000, TRUE);
    pump();
    recorder::log().clear();
    RECT bar = session.scrollBar(w, SB_VERT);
    int x = (bar.left + bar.right) / 2;
    // The held point lies five pixels above the bar's bottom, in the lower arrow, and the other
    // five below its top, in the upper one. Counting SB_LINEDOWN alone keeps the closing
    // SB_ENDSCROLL out of the number of repeats.
    heldtest::Held held{.session = session,
                        .pass = [this] { pump(); },
                        .count =
                            [w] {
                                int n = 0;
                                for (const auto& seen : recorder::of(w, WM_VSCROLL)) n += seen.wParam == SB_LINEDOWN;
                                return n;
                            },
                        .on = POINT{x, bar.bottom - 5},
                        .off = POINT{x, bar.top + 5}};
    heldtest::ExpectRepeatsWhileHeld(held);
    auto all = recorder::of(w, WM_VSCROLL);
    // Guards the call to back(), which is undefined on an empty vector.
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back().wParam, SB_ENDSCROLL);
    for (const auto& seen : all) EXPECT_NE(seen.wParam, SB_LINEUP) << "the other arrow never acts";
}

}  // namespace
