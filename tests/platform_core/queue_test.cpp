// The message queue: order of retrieval, the pending quit, translation of
// keys, timers, and what becomes of messages to windows that are gone.
#include <gtest/gtest.h>

#include "tests/harness/harness.h"
#include "tests/platform_core/recorder.h"

namespace {

// The fixture gives every test one visible window of the recorder class and an empty queue, so
// what a test retrieves comes from its own calls. The session supplies keys, mouse moves and the
// passing of time, while windows, posts and timers go through the ordinary API. take_all() returns
// the message numbers in order of retrieval and dispatches them, and the recorder logs what
// reached a window procedure, so order and delivery can be checked separately.
class Queue : public ::testing::Test {
protected:
    void SetUp() override {
        recorder::register_class();
        window = recorder::popup(0, 0, 200, 100);
        drain();
        recorder::log().clear();
    }
    // Takes everything waiting, paints included, so a test starts from an empty queue.
    void drain() {
        MSG m;
        // Paints are dispatched so that they validate their window; otherwise the same WM_PAINT
        // would be retrieved until the bound is reached.
        for (int i = 0; i < 100 && PeekMessage(&m, 0, 0, 0, PM_REMOVE); ++i) {
            if (m.message == WM_QUIT) continue;
            DispatchMessage(&m);
        }
    }
    std::vector<UINT> take_all() {
        std::vector<UINT> got;
        MSG m;
        for (int i = 0; i < 20 && PeekMessage(&m, 0, 0, 0, PM_REMOVE); ++i) {
            got.push_back(m.message);
            // WM_QUIT belongs to no window, so there is nothing to dispatch it to. It is still
            // listed in its place.
            if (m.message != WM_QUIT) DispatchMessage(&m);
        }
        return got;
    }
    harness::Session session;
    HWND window = 0;
};

TEST_F(Queue, PostedThenQuitThenInputThenPaint) {
    // The key and the invalid area come first and the quit last, so the expected order cannot
    // arise from the order of the calls. Posted messages go before the quit, the quit before
    // input, and the paint last.
    session.keyDown('A');
    InvalidateRect(window, nullptr, FALSE);
    PostMessage(window, WM_USER, 1, 0);
    PostMessage(window, WM_USER + 1, 2, 0);
    PostQuitMessage(3);
    std::vector<UINT> got = take_all();
    std::vector<UINT> want{WM_USER, WM_USER + 1, WM_QUIT, WM_KEYDOWN, WM_PAINT};
    EXPECT_EQ(got, want);
}

TEST_F(Queue, PendingQuitIsNeverNoMessage) {
    PostQuitMessage(9);
    MSG m{};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_NOREMOVE));
        EXPECT_EQ(m.message, WM_QUIT);
    }
    // GetMessage returns FALSE because it took the quit, and this removes it: the peek below finds
    // nothing.
    EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 9);
    EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
}

TEST_F(Queue, NoRemoveLeavesTheMessageAndFiltersSelect) {
    HWND other = recorder::popup(300, 300, 50, 50);
    drain();
    PostMessage(window, WM_USER, 0, 0);
    PostMessage(other, WM_USER + 5, 0, 0);
    MSG m{};
    // The window filter passes over the older message for the first window. As nothing is removed,
    // the next call can find the same message again by its number.
    ASSERT_TRUE(PeekMessage(&m, other, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_USER + 5);
    // The range starts one above WM_USER, so the message posted first is left for the unfiltered
    // call.
    ASSERT_TRUE(PeekMessage(&m, 0, WM_USER + 1, WM_USER + 9, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 5);
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER);
    EXPECT_EQ(m.hwnd, window);
    EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
}

TEST_F(Queue, MouseMovesCoalesceAndTheWindowUnderTheCursorIsTakenAtRetrieval) {
    session.mouseMove(10, 10);
    session.mouseMove(20, 30);
    // Created after the moves, it is under the cursor when they are retrieved.
    HWND top = recorder::popup(15, 25, 40, 40);
    MSG m{};
    int moves = 0;
    // Two moves give one message, with the last position. 20,30 less the corner of the new window
    // at 15,25 is the expected 5,5.
    while (PeekMessage(&m, 0, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
        ++moves;
        EXPECT_EQ(m.hwnd, top);
        EXPECT_EQ(LOWORD(m.lParam), 5);
        EXPECT_EQ(HIWORD(m.lParam), 5);
    }
    EXPECT_EQ(moves, 1);
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 20);
    EXPECT_EQ(p.y, 30);
}

TEST_F(Queue, TranslateMessageMakesCharactersAndSysCharactersWithAlt) {
    session.keyDown('A');
    // True holds Alt, which turns the key and its character into their system forms.
    session.keyDown('X', true);
    MSG m{};
    std::vector<std::pair<UINT, WPARAM>> got;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
        got.push_back({m.message, m.wParam});
        // The character is posted, and posted messages go before input, so WM_CHAR for the A is
        // retrieved ahead of the X key that was already waiting.
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    std::vector<std::pair<UINT, WPARAM>> want{
        {WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}, {WM_SYSKEYDOWN, 'X'}, {WM_SYSCHAR, 'x'}};
    EXPECT_EQ(got, want);
    // The high bit of the result marks a key that is down, which makes it negative. No key was
    // released, so X and Alt both still count as down.
    EXPECT_LT(GetKeyState('X'), 0);
    EXPECT_LT(GetKeyState(VK_MENU), 0);
    EXPECT_EQ(GetKeyState('B'), 0);
}

TEST_F(Queue, MessagesToADestroyedWindowAreDropped) {
    HWND doomed = recorder::popup(50, 50, 20, 20);
    drain();
    PostMessage(doomed, WM_USER, 0, 0);
    PostMessage(window, WM_USER + 1, 0, 0);
    DestroyWindow(doomed);
    // The message posted before the destruction vanishes silently, while one posted afterwards is
    // refused at once.
    EXPECT_FALSE(PostMessage(doomed, WM_USER, 0, 0));
    EXPECT_EQ(SendMessage(doomed, WM_GETTEXTLENGTH, 0, 0), 0);
    std::vector<UINT> got;
    MSG m{};
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
        EXPECT_NE(m.hwnd, doomed);
        // Paints and other system messages may turn up as well; only the posted ones are compared.
        if (m.message >= WM_USER) got.push_back(m.message);
        DispatchMessage(&m);
    }
    EXPECT_EQ(got, std::vector<UINT>{WM_USER + 1});
}

TEST_F(Queue, SendMessageIsSynchronousAndPostedWaits) {
    SendMessage(window, WM_USER + 7, 1, 2);
    ASSERT_EQ(recorder::count(window, WM_USER + 7), 1);
    PostMessage(window, WM_USER + 8, 0, 0);
    EXPECT_EQ(recorder::count(window, WM_USER + 8), 0);
    MSG m;
    ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
    DispatchMessage(&m);
    EXPECT_EQ(recorder::count(window, WM_USER + 8), 1);
}

TEST_F(Queue, PaintIsSynthesisedOnceAndOnlyForInvalidWindows) {
    // Invalidating twice before retrieval only adds to one invalid area, so a single paint and a
    // single erase follow. Dispatching that paint validates the window, and the last check finds
    // nothing more.
    InvalidateRect(window, nullptr, TRUE);
    InvalidateRect(window, nullptr, TRUE);
    std::vector<UINT> got = take_all();
    EXPECT_EQ(std::count(got.begin(), got.end(), WM_PAINT), 1);
    EXPECT_EQ(recorder::count(window, WM_ERASEBKGND), 1);
    EXPECT_TRUE(take_all().empty());
}

TEST_F(Queue, KeysGoToTheFocusWindow) {
    HWND child = CreateWindow("Recorder", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, window, 0, 1, nullptr);
    SetFocus(child);
    session.keyDown(VK_RETURN);
    MSG m{};
    ASSERT_TRUE(PeekMessage(&m, 0, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_EQ(m.hwnd, child);
    DestroyWindow(child);
    // The focus does not pass to the parent by itself. The next key still reaches the parent,
    // although no window has the focus.
    EXPECT_EQ(GetFocus(), 0);
    session.keyDown(VK_SPACE);
    ASSERT_TRUE(PeekMessage(&m, 0, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_EQ(m.hwnd, window);
}

TEST_F(Queue, TimersComeWhenDueAfterEverythingElseOncePerWait) {
    HWND other = recorder::popup(300, 300, 20, 20);
    drain();
    EXPECT_EQ(SetTimer(window, 7, 100, nullptr), 7);
    session.advanceMs(50);
    EXPECT_TRUE(take_all().empty());
    // 50 and 60 make 110 ms, past the 100 ms period. The post and the invalidation come after the
    // timer is due, yet both are retrieved before it.
    session.advanceMs(60);
    PostMessage(window, WM_USER, 0, 0);
    InvalidateRect(window, nullptr, FALSE);
    MSG m{};
    EXPECT_FALSE(PeekMessage(&m, other, WM_TIMER, WM_TIMER, PM_NOREMOVE)) << "another window's filter";
    EXPECT_EQ(take_all(), (std::vector<UINT>{WM_USER, WM_PAINT, WM_TIMER}));
    EXPECT_EQ(recorder::of(window, WM_TIMER).at(0).wParam, 7);
    // A long wait brings one message, not one per period missed.
    session.advanceMs(350);
    EXPECT_EQ(take_all(), std::vector<UINT>{WM_TIMER});
    EXPECT_TRUE(KillTimer(window, 7));
    EXPECT_FALSE(KillTimer(window, 7));
    session.advanceMs(300);
    EXPECT_TRUE(take_all().empty());
}

TEST_F(Queue, TimerWithoutWindowCallsItsProcedureAndAWindowsTimerGoesWithIt) {
    // Static so that the lambda needs no capture; only then does it convert to the plain function
    // pointer that SetTimer takes.
    static std::vector<UINT> called;
    called.clear();
    // With no window the id passed in is not used, and the one returned is needed to stop the
    // timer.
    UINT id = SetTimer(0, 0, 10, [](HWND, UINT msg, UINT timer, DWORD) {
        if (msg == WM_TIMER) called.push_back(timer);
    });
    ASSERT_NE(id, 0);
    session.advanceMs(20);
    EXPECT_EQ(take_all(), std::vector<UINT>{WM_TIMER});
    EXPECT_EQ(called, std::vector<UINT>{id});
    EXPECT_TRUE(KillTimer(0, id));
    SetTimer(window, 1, 10, nullptr);
    // The timer is not killed here: destroying its window must end it, so the 20 ms that follow
    // bring nothing.
    DestroyWindow(window);
    session.advanceMs(20);
    EXPECT_TRUE(take_all().empty());
    EXPECT_EQ(SetTimer(window, 1, 10, nullptr), 0) << "a window that is gone";
}

}  // namespace
