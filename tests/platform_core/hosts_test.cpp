// Top-level windows as host windows on a desktop: what the backend is told to
// show (a fake host records it), input from a host window, and the host's
// focus and close requests.
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "tests/harness/harness.h"
#include "tests/platform_core/recorder.h"

namespace {

// FakeHost takes the place of the real backend and keeps a copy of each layout it is given, so the
// tests can compare what the host side was told with what the window calls did. Events go the
// other way: send() hands them to tavik::input_event as if a host window had reported them, and
// drain() dispatches the messages that result. A test calls now() to bring the layout up to date,
// both before it reads the layout and before it sends input that depends on where the hosts stand.
class FakeHost : public tavik::Backend {
public:
    std::vector<tavik::HostLayout> told;
    bool hasWorkArea = false;
    RECT workArea{};

    bool open(int&, int&, std::string&) override { return true; }
    void set_layout(const tavik::HostLayout& layout) override { told.push_back(layout); }
    // With hasWorkArea left false the answer is that there is no work area, whatever the rectangle
    // holds.
    bool work_area(RECT& r) override {
        r = workArea;
        return hasWorkArea;
    }
    void present(const tavik::Display&) override {}
    bool wait_event(tavik::Event&, int) override { return false; }
    void set_cursor_visible(bool) override {}
};

class Hosts : public ::testing::Test {
protected:
    void SetUp() override {
        // Windows that other cases of this program left behind are not ours.
        tavik::platform_reset_program();
        recorder::register_class();
        recorder::log().clear();
        auto fake = std::make_unique<FakeHost>();
        // The plain pointer is taken before ownership moves to the layer, as fake is empty
        // afterwards. It stays good only while this backend is the installed one.
        host = fake.get();
        tavik::set_backend(std::move(fake));
    }
    // The layout as the backend has it now.
    const tavik::HostLayout& now() {
        // A sync that finds nothing changed records nothing, so the last entry is still the
        // current layout. At least one layout must have been recorded before back() is called.
        tavik::sync_host_layout();
        return host->told.back();
    }
    static std::string rect_text(const RECT& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
               std::to_string(r.bottom);
    }
    // For mouse events x and y count from the top left of the host window, not of the screen;
    // HostMoved is the exception and takes screen coordinates.
    void send(tavik::EventType type, HWND from, int x = 0, int y = 0) {
        tavik::Event e{type};
        e.window = from;
        e.x = x;
        e.y = y;
        tavik::input_event(e);
    }
    void drain() {
        MSG m;
        // The bound ends the loop even if a window keeps producing messages, such as a paint that
        // is not validated.
        for (int i = 0; i < 200 && PeekMessage(&m, 0, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
    }
    harness::Session session;
    FakeHost* host = nullptr;
};

TEST_F(Hosts, EachShownTopLevelWindowIsAHostThatFollowsIt) {
    HWND main = CreateWindow("Recorder", "Main", WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 20, 200, 100, 0, 0, 1, nullptr);
    HWND box = recorder::popup(30, 40, 50, 30, true, main);
    CreateWindow("Recorder", "child", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, main, 0, 1, nullptr);
    recorder::popup(300, 300, 10, 10, false);
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> hosts;   // front first: window, screen rectangle, title, owner
    };
    // An unexpected window shows up as "?" in the compared text. The same mark stands for "no
    // owner" at the end of an entry.
    auto name = [&](HWND h) { return h == main ? std::string("main") : h == box ? std::string("box") : std::string("?"); };
    // The steps build on each other: the title set in the second is still expected in the later
    // ones. The child and the hidden popup made above must not appear in any of them. In "half off
    // the screen" the box would reach 700,560, and its host is cut to the 640 by 480 screen,
    // giving 600,460-640,480.
    const Step steps[] = {
        {"shown", [] {}, {"box 30,40-80,70 rec main", "main 10,20-210,120 Main ?"}},
        {"retitled", [&] { SetWindowText(main, "Renamed"); }, {"box 30,40-80,70 rec main", "main 10,20-210,120 Renamed ?"}},
        {"moved and sized", [&] { MoveWindow(main, 5, 6, 300, 200, TRUE); },
         {"box 30,40-80,70 rec main", "main 5,6-305,206 Renamed ?"}},
        {"half off the screen", [&] { MoveWindow(box, 600, 460, 100, 100, TRUE); },
         {"box 600,460-640,480 rec main", "main 5,6-305,206 Renamed ?"}},
        {"hidden", [&] { ShowWindow(box, SW_HIDE); }, {"main 5,6-305,206 Renamed ?"}},
        {"destroyed", [&] { DestroyWindow(main); }, {}},
    };
    for (const Step& step : steps) {
        step.act();
        std::vector<std::string> got;
        for (const tavik::HostWindow& h : now().windows)
            got.push_back(name(h.hwnd) + " " + rect_text(h.rect) + " " + h.title + " " + (h.owner ? name(h.owner) : "?"));
        EXPECT_EQ(got, step.hosts) << step.what;
    }
    // Nothing changed: the backend is not told again.
    size_t times = host->told.size();
    tavik::sync_host_layout();
    EXPECT_EQ(host->told.size(), times);
}

TEST_F(Hosts, SaverPopupIsFullScreenAndAMaximisedWindowTakesTheWorkArea) {
    host->hasWorkArea = true;
    // Shorter than the 480 rows of the screen, so a window that took the whole screen instead is
    // told apart by its bottom edge.
    host->workArea = RECT{0, 0, 640, 440};
    HWND saver = CreateWindow("Recorder", "saver", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, 0, 0, 1, nullptr);
    ASSERT_EQ(now().windows.size(), 1u);
    EXPECT_TRUE(now().windows[0].fullScreen);
    EXPECT_EQ(now().active, saver);
    DestroyWindow(saver);
    HWND setup = CreateWindow("Recorder", "setup", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, 0, 0, 1, nullptr);
    ShowWindow(setup, SW_SHOWMAXIMIZED);
    ASSERT_EQ(now().windows.size(), 1u);
    EXPECT_FALSE(now().windows[0].fullScreen);
    EXPECT_EQ(rect_text(now().windows[0].rect), "0,0-640,440");
    RECT client;
    GetClientRect(setup, &client);
    // The client area has to shrink with the work area too: it is reckoned from 440, not from 480.
    EXPECT_EQ(client.bottom, 440 - GetSystemMetrics(SM_CYCAPTION) + 1);
}

TEST_F(Hosts, MouseInputFromAHostWindowArrivesInScreenCoordinates) {
    HWND a = recorder::popup(100, 50, 80, 60);
    HWND b = recorder::popup(300, 200, 80, 60);
    // The layout is synced so that both hosts have a known place, and the messages of creation are
    // drained so that the log holds only what the move causes.
    now();
    drain();
    recorder::log().clear();
    // The window stands at 300,200, so 5,7 inside it is 305,207 on the screen. The message itself
    // carries 5,7 again, in client coordinates.
    send(tavik::EventType::MouseMove, b, 5, 7);
    drain();
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 305);
    EXPECT_EQ(p.y, 207);
    bool seen = false;
    // Each move overwrites the flag, so the last one recorded decides; a stray later move to
    // another window or place would fail the test.
    for (const recorder::Seen& s : recorder::log())
        if (s.message == WM_MOUSEMOVE) seen = s.hwnd == b && s.lParam == MAKELPARAM(5, 7);
    EXPECT_TRUE(seen);
    // A host that is no longer shown: what it reports lies nowhere.
    ShowWindow(a, SW_HIDE);
    now();
    // Had the event been placed by the old rectangle of the hidden window, the cursor would now be
    // at 101 instead of still at 305.
    send(tavik::EventType::ButtonDown, a, 1, 1);
    drain();
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 305);
}

TEST_F(Hosts, HostFocusActivatesItsWindowOrTheModalDialogInFront) {
    HWND a = recorder::popup(0, 0, 50, 50);
    HWND b = recorder::popup(100, 0, 50, 50);
    ASSERT_EQ(GetActiveWindow(), b);
    send(tavik::EventType::FocusGained, a);
    EXPECT_EQ(GetActiveWindow(), a);
    // The host it left tells of the loss after the fact.
    send(tavik::EventType::FocusLost, b);
    EXPECT_EQ(GetActiveWindow(), a);
    send(tavik::EventType::FocusLost, a);
    EXPECT_EQ(GetActiveWindow(), 0);
    // The dialog is owned by a, and disabling a makes it modal in effect.
    HWND dialog = recorder::popup(10, 10, 20, 20, true, a);
    EnableWindow(a, FALSE);
    // With no window active first, the dialog can only become active again through the focus event
    // for its disabled owner.
    send(tavik::EventType::FocusLost, dialog);
    send(tavik::EventType::FocusGained, a);
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_EQ(now().active, dialog);
}

// The window, and so its host, follows a dragged caption while the button is down.
TEST_F(Hosts, DraggedCaptionMovesTheWindowAsThePointerGoes) {
    HWND w = CreateWindow("Recorder", "Drag", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 200, 100, 0, 0, 1, nullptr);
    now();
    // The press at 50,5 is 150,105 on the screen, inside the caption. The move to 80,25 is
    // 180,125, a shift of 30,20, which takes the window from 100,100 to 130,120. The next move,
    // 60,15 from that new corner, is 190,135, a further 10,10, and the window ends at 140,130.
    send(tavik::EventType::ButtonDown, w, 50, 5);
    drain();
    send(tavik::EventType::MouseMove, w, 80, 25);
    drain();
    EXPECT_EQ(rect_text(now().windows[0].rect), "130,120-330,220");
    // The host moved: its positions are relative to where it stands now.
    send(tavik::EventType::MouseMove, w, 60, 15);
    drain();
    send(tavik::EventType::ButtonUp, w, 60, 15);
    drain();
    EXPECT_EQ(rect_text(now().windows[0].rect), "140,130-340,230");
    // The button is up by now, so this move must leave the window where it was dropped.
    send(tavik::EventType::MouseMove, w, 90, 40);
    drain();
    EXPECT_EQ(rect_text(now().windows[0].rect), "140,130-340,230");
}

// The desktop put a host elsewhere (off its panels): the window follows, and
// so does where its input lands.
TEST_F(Hosts, WindowFollowsItsHostWhereTheDesktopPutIt) {
    HWND w = recorder::popup(100, 100, 80, 60);
    now();
    // The new top left corner in screen coordinates; the size of 80 by 60 is kept.
    send(tavik::EventType::HostMoved, w, 100, 132);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(rect_text(r), "100,132-180,192");
    EXPECT_EQ(rect_text(now().windows[0].rect), "100,132-180,192");
    // 132 + 5 gives row 137; reckoned from the old place it would be 105.
    send(tavik::EventType::MouseMove, w, 5, 5);
    drain();
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p.y, 137);
}

TEST_F(Hosts, CloseRequestIsThatWindowsSystemCloseUnlessItIsDisabled) {
    HWND a = recorder::popup(0, 0, 50, 50);
    HWND b = recorder::popup(100, 0, 50, 50);
    EnableWindow(b, FALSE);
    send(tavik::EventType::CloseRequest, b);
    // Draining first matters: a close that had only been queued would not have destroyed the
    // window yet, and the check would pass for the wrong reason.
    drain();
    EXPECT_TRUE(IsWindow(b));
    EnableWindow(b, TRUE);
    recorder::log().clear();
    send(tavik::EventType::CloseRequest, a);
    drain();
    EXPECT_FALSE(IsWindow(a));
    EXPECT_TRUE(IsWindow(b));
    // It came as the system menu's Close does.
    bool asSystemClose = false;
    // The whole log is searched, because destroying the window records further messages after the
    // system command.
    for (const recorder::Seen& seen : recorder::log())
        asSystemClose = asSystemClose || (seen.hwnd == a && seen.message == WM_SYSCOMMAND && seen.wParam == SC_CLOSE);
    EXPECT_TRUE(asSystemClose);
}

}  // namespace
