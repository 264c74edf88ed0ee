// Device contexts: visible areas of window DCs, memory DCs and their
// bitmaps, object lifetimes, clipping, saved states.
#include <functional>
#include <string>
#include <vector>
#include "tests/platform/gdi/gdi_test.h"

namespace {

HWND popup(int x, int y, int w, int h) {
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "GdiTestPopup";
        RegisterClass(&wc);
        registered = true;
    }
    return CreateWindow("GdiTestPopup", "", WS_POPUP | WS_VISIBLE, x, y, w, h, 0, 0, 0, nullptr);
}

int bits_of(HBITMAP bm) {
    BITMAP b{};
    if (GetObject(bm, sizeof b, &b) != int(sizeof b)) return -1;
    return b.bmBitsPixel;
}

}  // namespace

TEST_F(GdiTest, GetPixelIsInvalidOffTheScreen) {
    HDC dc = GetDC(0);
    SetPixel(dc, 0, 0, RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    for (POINT p : {POINT{-1, 0}, POINT{0, -1}, POINT{64, 0}, POINT{0, 48}, POINT{1000, 1000}}) {
        EXPECT_EQ(GetPixel(dc, p.x, p.y), CLR_INVALID) << p.x << "," << p.y;
        EXPECT_EQ(SetPixel(dc, p.x, p.y, RGB(1, 1, 1)), CLR_INVALID);
    }
    ReleaseDC(0, dc);
}

TEST_F(GdiTest, WindowDcSeesOnlyWhatNoOtherWindowCovers) {
    HWND below = popup(0, 0, 40, 40);
    HWND above = popup(20, 20, 30, 20);
    ASSERT_NE(below, 0);
    ASSERT_NE(above, 0);
    HDC dc = GetDC(below);
    ASSERT_NE(dc, 0);
    EXPECT_NE(SetPixel(dc, 5, 5, RGB(255, 0, 0)), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 25, 25), CLR_INVALID);        // under the other window
    EXPECT_EQ(SetPixel(dc, 25, 25, RGB(255, 0, 0)), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, 45, 5), CLR_INVALID);         // outside its own window
    // A fill leaves the covering window alone.
    HDC top = GetDC(above);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    RECT all{0, 0, 30, 20};
    FillRect(top, &all, white);
    RECT mine{0, 0, 40, 40};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dc, &mine, blue);
    EXPECT_EQ(tavik::display_rgb(25, 25), 0xFFFFFFu);
    EXPECT_EQ(tavik::display_rgb(10, 10), 0x0000FFu);
    // Once the window above is gone, the DC sees the whole of its window again.
    DestroyWindow(above);
    EXPECT_NE(GetPixel(dc, 25, 25), CLR_INVALID);

    ReleaseDC(below, dc);
    ReleaseDC(0, top);
    DestroyWindow(below);
}

TEST_F(GdiTest, WindowDcOriginIsTheClientArea) {
    HWND w = popup(10, 12, 20, 20);
    HDC dc = GetDC(w);
    SetPixel(dc, 0, 0, RGB(255, 255, 0));
    EXPECT_EQ(tavik::display_rgb(10, 12), 0xFFFF00u);
    ReleaseDC(w, dc);
    DestroyWindow(w);
}

TEST_F(GdiTest, GetDcFailsOnTheFaultAndForAStaleWindow) {
    tavik::fault_set(tavik::Fault::GetDC, 1);
    EXPECT_EQ(GetDC(0), 0);
    HDC dc = GetDC(0);
    EXPECT_NE(dc, 0);
    EXPECT_EQ(ReleaseDC(0, dc), 1);
    EXPECT_EQ(ReleaseDC(0, dc), 0);   // already released
    EXPECT_EQ(GetDC(0x7777), 0);
}

TEST_P(GdiModeTest, CompatibleBitmapTakesTheFormatOfTheDc) {
    HDC screen = GetDC(0);
    HDC mem = CreateCompatibleDC(screen);
    ASSERT_NE(mem, 0);
    int colour = palette() ? 8 : 24;
    // A memory DC that still holds its default bitmap is monochrome.
    HBITMAP mono = CreateCompatibleBitmap(mem, 8, 8);
    EXPECT_EQ(bits_of(mono), 1);
    HBITMAP fromScreen = CreateCompatibleBitmap(screen, 8, 8);
    EXPECT_EQ(bits_of(fromScreen), colour);
    // Once it holds a colour bitmap, a memory DC gives colour bitmaps.
    SelectObject(mem, fromScreen);
    HBITMAP fromMem = CreateCompatibleBitmap(mem, 4, 4);
    EXPECT_EQ(bits_of(fromMem), colour);
    tavik::fault_set(tavik::Fault::CreateCompatibleBitmap, 1);
    EXPECT_EQ(CreateCompatibleBitmap(screen, 4, 4), 0);
    DeleteDC(mem);
    ReleaseDC(0, screen);
    EXPECT_TRUE(DeleteObject(mono));
    EXPECT_TRUE(DeleteObject(fromScreen));
    EXPECT_TRUE(DeleteObject(fromMem));
}

// A brush or pen that went leaves nothing behind: a new one made right after
// is what it was made as, and the old handle stays dead while new brushes
// come and go.
TEST_F(GdiTest, NewBrushesAndPensOweNothingToDeletedOnes) {
    HDC dc = GetDC(0);
    const RECT ground{0, 0, 30, 30};
    FillRect(dc, &ground, (HBRUSH)GetStockObject(BLACK_BRUSH));
    const RECT r{0, 0, 4, 4};

    LOGBRUSH hollow{BS_NULL, 0, 0};
    HBRUSH gone = CreateBrushIndirect(&hollow);
    ASSERT_TRUE(DeleteObject(gone));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    EXPECT_EQ(FillRect(dc, &r, blue), 1);
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(0, 0, 255));
    LOGBRUSH lb{};
    ASSERT_EQ(GetObject(blue, sizeof lb, &lb), int(sizeof lb));
    EXPECT_EQ(lb.lbStyle, UINT(BS_SOLID));

    HPEN wide = CreatePen(PS_DASH, 3, RGB(255, 0, 0));
    ASSERT_TRUE(DeleteObject(wide));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    MoveTo(dc, 10, 10);
    LineTo(dc, 20, 10);
    EXPECT_EQ(GetPixel(dc, 15, 10), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 15, 11), RGB(0, 0, 0));   // one pixel wide
    SelectObject(dc, oldPen);
    ASSERT_TRUE(DeleteObject(pen));
    ASSERT_TRUE(DeleteObject(blue));

    for (int i = 0; i < 300; ++i) {
        HBRUSH b = CreateSolidBrush(RGB(0, 255, 0));
        HGDIOBJ old = SelectObject(dc, b);
        EXPECT_EQ(FillRect(dc, &r, b), 1);
        SelectObject(dc, old);
        ASSERT_TRUE(DeleteObject(b));
        EXPECT_EQ(FillRect(dc, &r, b), 0);
    }
    for (HGDIOBJ h : {HGDIOBJ(gone), HGDIOBJ(blue), HGDIOBJ(wide), HGDIOBJ(pen)}) {
        EXPECT_EQ(SelectObject(dc, h), 0);
        EXPECT_EQ(GetObject(h, sizeof lb, &lb), 0);
    }
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(0, 255, 0));
    ReleaseDC(0, dc);
}

TEST_F(GdiTest, DeletingASelectedStaleOrStockObjectFails) {
    HDC dc = GetDC(0);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HGDIOBJ old = SelectObject(dc, brush);
    EXPECT_EQ(old, GetStockObject(WHITE_BRUSH));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(SelectObject(dc, old), brush);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));          // already deleted
    EXPECT_EQ(SelectObject(dc, brush), 0);      // a stale handle selects nothing
    EXPECT_FALSE(DeleteObject(GetStockObject(BLACK_BRUSH)));
    EXPECT_FALSE(DeleteObject(0));
    EXPECT_FALSE(DeleteObject(0x1234));
    EXPECT_FALSE(DeleteObject(dc));             // a DC is no object to delete

    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bm = CreateCompatibleBitmap(dc, 4, 4);
    HGDIOBJ defaultBitmap = SelectObject(mem, bm);
    EXPECT_NE(defaultBitmap, 0);
    EXPECT_FALSE(DeleteObject(bm));
    HDC other = CreateCompatibleDC(dc);
    EXPECT_EQ(SelectObject(other, bm), 0);      // a bitmap lives in one DC
    SelectObject(mem, defaultBitmap);
    EXPECT_TRUE(DeleteObject(bm));
    EXPECT_FALSE(DeleteObject(defaultBitmap));  // the DC's own
    DeleteDC(mem);
    DeleteDC(other);
    // A DC that goes gives its objects back.
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
    HDC d2 = GetDC(0);
    SelectObject(d2, pen);
    ReleaseDC(0, d2);
    EXPECT_TRUE(DeleteObject(pen));
    ReleaseDC(0, dc);
}

TEST_F(GdiTest, StaleDcCallsFailSafely) {
    HDC dc = GetDC(0);
    ReleaseDC(0, dc);
    EXPECT_EQ(SetPixel(dc, 0, 0, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    RECT r{0, 0, 1, 1};
    EXPECT_EQ(FillRect(dc, &r, HBRUSH(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, dc, 0, 0, SRCCOPY));
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 0);
    EXPECT_FALSE(TextOut(dc, 0, 0, "x", 1));
    EXPECT_FALSE(DeleteDC(dc));
}

TEST_F(GdiTest, ClipRectsLimitDrawing) {
    HDC dc = GetDC(0);
    RECT all{0, 0, 64, 48};
    FillRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    int saved = SaveDC(dc);
    IntersectClipRect(dc, 10, 10, 20, 20);
    ExcludeClipRect(dc, 12, 12, 14, 14);
    FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(tavik::display_rgb(9, 10), 0u);
    EXPECT_EQ(tavik::display_rgb(10, 10), 0xFFFFFFu);
    EXPECT_EQ(tavik::display_rgb(19, 19), 0xFFFFFFu);
    EXPECT_EQ(tavik::display_rgb(20, 19), 0u);
    EXPECT_EQ(tavik::display_rgb(12, 12), 0u);
    EXPECT_EQ(tavik::display_rgb(14, 12), 0xFFFFFFu);
    EXPECT_EQ(GetPixel(dc, 30, 30), CLR_INVALID);
    RestoreDC(dc, saved);
    EXPECT_NE(GetPixel(dc, 30, 30), CLR_INVALID);
    ReleaseDC(0, dc);
}

TEST_F(GdiTest, SaveDcKeepsColoursAndObjects) {
    HDC dc = GetDC(0);
    HBRUSH b = CreateSolidBrush(RGB(255, 0, 0));
    SetTextColor(dc, RGB(1, 1, 1));
    int s = SaveDC(dc);
    SelectObject(dc, b);
    SetTextColor(dc, RGB(2, 2, 2));
    EXPECT_TRUE(RestoreDC(dc, s));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 1, 1));
    EXPECT_TRUE(DeleteObject(b));   // no longer selected anywhere
    EXPECT_FALSE(RestoreDC(dc, s)); // gone
    ReleaseDC(0, dc);
}

TEST_F(GdiTest, ShapesUseThePenAndBrush) {
    HDC dc = GetDC(0);
    RECT all{0, 0, 64, 48};
    FillRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    Rectangle(dc, 2, 2, 12, 10);
    EXPECT_EQ(tavik::display_rgb(2, 2), 0xFFFF00u);
    EXPECT_EQ(tavik::display_rgb(11, 9), 0xFFFF00u);
    EXPECT_EQ(tavik::display_rgb(5, 5), 0x0000FFu);
    EXPECT_EQ(tavik::display_rgb(12, 5), 0u);       // right edge excluded
    Ellipse(dc, 20, 20, 40, 40);
    EXPECT_EQ(tavik::display_rgb(30, 30), 0x0000FFu);
    EXPECT_EQ(tavik::display_rgb(20, 20), 0u);      // the corner stays outside
    EXPECT_EQ(tavik::display_rgb(30, 20), 0xFFFF00u);
    MoveTo(dc, 0, 45);
    LineTo(dc, 10, 45);
    EXPECT_EQ(tavik::display_rgb(0, 45), 0xFFFF00u);
    EXPECT_EQ(tavik::display_rgb(9, 45), 0xFFFF00u);
    EXPECT_EQ(tavik::display_rgb(10, 45), 0u);      // the end point is not drawn
    ReleaseDC(0, dc);
}

// A DC keeps what it found about its window and surface between calls; each
// of these changes must reach the very next call through the same DC.
TEST_F(GdiTest, AKeptDcFollowsMovesCoveringWindowsAndANewDisplay) {
    HWND w = popup(0, 0, 20, 20);
    HDC dc = GetDC(w);
    ASSERT_NE(SetPixel(dc, 1, 1, RGB(255, 0, 0)), CLR_INVALID);
    EXPECT_EQ(tavik::display_rgb(1, 1), 0xFF0000u);
    MoveWindow(w, 30, 10, 20, 20, FALSE);
    ASSERT_NE(SetPixel(dc, 1, 1, RGB(0, 0, 255)), CLR_INVALID);
    EXPECT_EQ(tavik::display_rgb(31, 11), 0x0000FFu);
    HWND cover = popup(30, 10, 5, 5);
    EXPECT_EQ(GetPixel(dc, 1, 1), CLR_INVALID);
    EXPECT_EQ(SetPixel(dc, 1, 1, RGB(0, 255, 0)), CLR_INVALID);
    DestroyWindow(cover);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 255));

    // The display set up anew, smaller: the DC draws on the new pixels only.
    HDC screen = GetDC(0);
    EXPECT_NE(SetPixel(screen, 60, 40, RGB(255, 255, 255)), CLR_INVALID);
    tavik::display_init(32, 24, true);
    EXPECT_EQ(SetPixel(screen, 60, 40, RGB(255, 255, 255)), CLR_INVALID);
    EXPECT_EQ(GetPixel(screen, 31, 23), RGB(0, 0, 0));
    EXPECT_NE(SetPixel(screen, 31, 23, RGB(255, 255, 255)), CLR_INVALID);
    EXPECT_EQ(GetPixel(screen, 31, 23), RGB(255, 255, 255));
    ReleaseDC(0, screen);
    ReleaseDC(w, dc);
}

TEST_F(GdiTest, AKeptMemoryDcDrawsIntoTheBitmapSelectedNow) {
    HDC screen = GetDC(0);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP big = CreateCompatibleBitmap(screen, 10, 10), small = CreateCompatibleBitmap(screen, 2, 2);
    HGDIOBJ old = SelectObject(mem, big);
    ASSERT_NE(SetPixel(mem, 8, 8, RGB(255, 0, 0)), CLR_INVALID);
    SelectObject(mem, small);
    EXPECT_EQ(SetPixel(mem, 8, 8, RGB(255, 0, 0)), CLR_INVALID);
    EXPECT_EQ(GetPixel(mem, 1, 1), RGB(0, 0, 0));
    SelectObject(mem, big);
    EXPECT_EQ(GetPixel(mem, 8, 8), RGB(255, 0, 0));
    SelectObject(mem, old);
    DeleteObject(big);
    DeleteObject(small);
    // A DC made after others went, in a reused place, is found as itself.
    HDC again = CreateCompatibleDC(screen);
    EXPECT_EQ(GetPixel(again, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(0, 0, 0));
    DeleteDC(mem);
    EXPECT_EQ(GetPixel(mem, 0, 0), CLR_INVALID);
    DeleteDC(again);
    ReleaseDC(0, screen);
}

// Each clip change reaches the very next pixel call through the same DC,
// whichever of SetPixel, GetPixel and FillRect it is.
TEST_F(GdiTest, AKeptDcSeesEachClipChangeAtItsNextPixelCall) {
    HDC dc = GetDC(0), other = GetDC(0);
    struct Step {
        const char* change;
        std::function<void()> prepare, make;   // prepare comes before the DC's last pixel call
        bool inside;                           // whether (5, 5) lies in the clip afterwards
    };
    const std::vector<Step> steps = {
        {"IntersectClipRect", [] {}, [&] { IntersectClipRect(dc, 0, 0, 5, 5); }, false},
        {"ExcludeClipRect", [] {}, [&] { ExcludeClipRect(dc, 5, 5, 6, 6); }, false},
        {"RestoreDC", [&] {
             SaveDC(dc);
             IntersectClipRect(dc, 0, 0, 5, 5);
         }, [&] { RestoreDC(dc, -1); }, true},
        {"a region selected", [] {}, [&] {
             HRGN far = CreateRectRgn(30, 30, 40, 40);
             SelectObject(dc, far);
             DeleteObject(far);
         }, false},
    };
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const RECT block{4, 4, 6, 6};
    enum class Call { Set, Get, Fill };
    for (const Step& step : steps)
        for (Call call : {Call::Set, Call::Get, Call::Fill}) {
            SCOPED_TRACE(std::string(step.change) + " then call " + std::to_string(int(call)));
            const int saved = SaveDC(dc);
            SetPixel(other, 5, 5, RGB(255, 255, 255));
            step.prepare();
            GetPixel(dc, 20, 20);   // the DC's last pixel call before the change
            step.make();
            switch (call) {
            case Call::Set:
                EXPECT_EQ(SetPixel(dc, 5, 5, RGB(255, 0, 0)) != CLR_INVALID, step.inside);
                break;
            case Call::Get:
                EXPECT_EQ(GetPixel(dc, 5, 5) == RGB(255, 255, 255), step.inside);
                break;
            case Call::Fill:
                EXPECT_EQ(FillRect(dc, &block, red), 1);
                break;
            }
            if (call != Call::Get) {
                EXPECT_EQ(tavik::display_rgb(5, 5) == 0xFF0000u, step.inside);
            }
            RestoreDC(dc, saved);
        }
    ReleaseDC(0, dc);
    ReleaseDC(0, other);
    EXPECT_TRUE(DeleteObject(red));
}
