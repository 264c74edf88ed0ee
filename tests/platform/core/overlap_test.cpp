// Overlapping children and freshly shown windows: where a click lands among
// panels and the controls inside them, the order siblings paint in, the
// frame and background drawn at once on showing, and focus set before a
// window shows.
#include <gtest/gtest.h>

#include "tests/harness/harness.h"
#include "tests/platform/core/recorder.h"

namespace {

class Overlap : public ::testing::Test {
protected:
    void SetUp() override {
        recorder::register_class();
        recorder::log().clear();
    }
    void drain() {
        MSG m;
        for (int i = 0; i < 200 && PeekMessage(&m, 0, 0, 0, PM_REMOVE); ++i)
            if (m.message != WM_QUIT) DispatchMessage(&m);
    }
    HWND child(const char* cls, HWND parent, int id, RECT r, DWORD style = 0) {
        return CreateWindow(cls, "", WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                            parent, static_cast<HMENU>(id), 1, nullptr);
    }
    harness::Session session;
};

TEST_F(Overlap, ClicksGoThroughPanelsToTheControlsBeneath) {
    HWND parent = recorder::popup(0, 0, 300, 200);
    // As in a dialog template: the panel first (top of the z-order), then the control inside it.
    HWND panel = child("STATIC", parent, 1, RECT{10, 10, 290, 190}, SS_GRAYRECT);
    HWND inside = child("Recorder", parent, 2, RECT{100, 100, 180, 130});
    ASSERT_NE(panel, 0);
    ASSERT_EQ(GetWindow(parent, GW_CHILD), panel);
    drain();
    recorder::log().clear();

    session.click(120, 110);
    drain();
    EXPECT_EQ(recorder::count(inside, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(recorder::count(inside, WM_LBUTTONUP), 1);
    EXPECT_EQ(WindowFromPoint(POINT{120, 110}), inside);
    // Beside the control the panel lets the click through to the parent.
    session.click(50, 50);
    drain();
    EXPECT_EQ(recorder::count(parent, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}), parent);
}

TEST_F(Overlap, AnOpaqueChildOnTopStillTakesTheClick) {
    HWND parent = recorder::popup(0, 0, 300, 200);
    HWND upper = child("Recorder", parent, 1, RECT{10, 10, 200, 150});
    HWND lower = child("Recorder", parent, 2, RECT{100, 100, 180, 130});
    drain();
    recorder::log().clear();
    session.click(120, 110);
    drain();
    EXPECT_EQ(recorder::count(upper, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(recorder::count(lower, WM_LBUTTONDOWN), 0);
}

// Children that paint their whole client area in a colour of their id.
COLORREF ColourOf(int id) { return id == 1 ? RGB(255, 0, 0) : id == 2 ? RGB(0, 0, 255) : RGB(0, 255, 0); }

LRESULT SolidChild(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PAINT) return recorder::Proc(hwnd, msg, wParam, lParam);
    recorder::log().push_back(recorder::Seen{hwnd, msg, wParam, lParam});
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH b = CreateSolidBrush(ColourOf(GetWindowWord(hwnd, GWW_ID)));
    FillRect(dc, &r, b);
    DeleteObject(b);
    EndPaint(hwnd, &ps);
    return 0;
}

TEST_F(Overlap, LaterSiblingsPaintOverEarlierOnesAndEarlierOnesTakeTheClicks) {
    WNDCLASS wc{};
    wc.lpfnWndProc = SolidChild;
    wc.hInstance = 1;
    wc.lpszClassName = "Solid";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND parent = recorder::popup(0, 0, 300, 200, false);
    HWND panel = child("Solid", parent, 1, RECT{0, 0, 200, 200});
    HWND control = child("Solid", parent, 2, RECT{50, 50, 100, 100});
    ShowWindow(parent, SW_SHOW);
    drain();
    // Both painted, the panel before the control inside it.
    std::vector<HWND> order;
    for (const recorder::Seen& s : recorder::log())
        if (s.message == WM_PAINT && (s.hwnd == panel || s.hwnd == control)) order.push_back(s.hwnd);
    EXPECT_EQ(order, (std::vector<HWND>{panel, control}));
    EXPECT_EQ(session.pixel(75, 75), ColourOf(2));
    EXPECT_EQ(session.pixel(10, 10), ColourOf(1));
    // The hit test asks from the top of the z-order, the panel first.
    EXPECT_EQ(GetWindow(parent, GW_CHILD), panel);
    EXPECT_EQ(WindowFromPoint(POINT{75, 75}), panel);
}

// A window in the manner of the savers: WM_CREATE posts a message whose
// handler draws, and WM_PAINT only validates.
LRESULT DrawsOnItsOwnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        PostMessage(hwnd, WM_USER, 0, 0);
        break;
    case WM_USER: {
        HDC dc = GetDC(hwnd);
        RECT r{10, 10, 30, 30};
        HBRUSH b = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &r, b);
        DeleteObject(b);
        ReleaseDC(hwnd, dc);
        break;
    }
    case WM_PAINT: {
        recorder::log().push_back(recorder::Seen{hwnd, msg, wParam, lParam});
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        recorder::log().push_back(recorder::Seen{hwnd, WM_USER + 1, static_cast<WPARAM>(ps.fErase), 0});
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        break;
    }
    return recorder::Proc(hwnd, msg, wParam, lParam);
}

TEST_F(Overlap, ShowingDrawsTheFrameAndErasesAtOnceAndPaintingLater) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DrawsOnItsOwnMessage;
    wc.hInstance = 1;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "Drawer";
    ASSERT_NE(RegisterClass(&wc), 0);
    for (bool createdVisible : {true, false}) {
        SCOPED_TRACE(createdVisible ? "created visible" : "ShowWindow");
        recorder::log().clear();
        DWORD style = WS_POPUP | WS_BORDER | (createdVisible ? WS_VISIBLE : 0);
        HWND w = CreateWindow("Drawer", "", style, 0, 0, 100, 100, 0, 0, 1, nullptr);
        ASSERT_NE(w, 0);
        HWND kid = child("Recorder", w, 7, RECT{60, 60, 90, 90}, WS_BORDER);
        if (!createdVisible) {
            EXPECT_EQ(recorder::count(w, WM_ERASEBKGND), 0);
            ShowWindow(w, SW_SHOW);
        }
        // During the show: the frame and the background, the child's too; no paint yet.
        EXPECT_EQ(recorder::count(w, WM_NCPAINT), 1);
        EXPECT_EQ(recorder::count(w, WM_ERASEBKGND), 1);
        EXPECT_EQ(recorder::count(kid, WM_NCPAINT), 1);
        EXPECT_EQ(recorder::count(kid, WM_ERASEBKGND), 1);
        EXPECT_EQ(recorder::count(w, WM_PAINT), 0);
        EXPECT_EQ(session.pixel(50, 50), RGB(0, 0, 0));
        drain();
        // The picture drawn after the show survives the paint, which erases nothing.
        EXPECT_EQ(session.pixel(20, 20), RGB(255, 0, 0));
        EXPECT_EQ(recorder::count(w, WM_ERASEBKGND), 1);
        ASSERT_EQ(recorder::count(w, WM_PAINT), 1);
        ASSERT_EQ(recorder::count(w, WM_USER + 1), 1);
        EXPECT_EQ(recorder::of(w, WM_USER + 1)[0].wParam, static_cast<WPARAM>(FALSE));
        DestroyWindow(w);
        drain();
    }
}

TEST_F(Overlap, AWindowThatDoesNotEraseIsAskedAgainWhenItPaints) {
    // No class brush: DefWindowProc erases nothing and says so.
    HWND w = recorder::popup(0, 0, 100, 100);
    EXPECT_EQ(recorder::count(w, WM_ERASEBKGND), 1);
    drain();
    EXPECT_EQ(recorder::count(w, WM_ERASEBKGND), 2);
}

TEST_F(Overlap, FocusCanGoToAControlOfAWindowNotShownYet) {
    HWND other = recorder::popup(200, 0, 50, 50);
    ASSERT_EQ(GetActiveWindow(), other);
    HWND dialog = recorder::popup(0, 0, 100, 100, false);
    HWND edit = child("Recorder", dialog, 3, RECT{10, 10, 60, 30});
    EXPECT_EQ(SetFocus(edit), other);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(recorder::count(edit, WM_SETFOCUS), 1);
    EXPECT_EQ(GetActiveWindow(), other);
    // Shown, the window becomes active and the control keeps the focus.
    ShowWindow(dialog, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(recorder::count(edit, WM_SETFOCUS), 1);
    // A disabled window that is not shown still takes no focus.
    HWND off = recorder::popup(0, 0, 10, 10, false);
    EnableWindow(off, FALSE);
    EXPECT_EQ(SetFocus(off), 0);
    EXPECT_EQ(GetFocus(), edit);
}

}  // namespace
