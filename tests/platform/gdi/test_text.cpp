// Text: fonts and their metrics, TextOut in the text colour, DrawText layout.
#include <cstring>
#include <set>
#include "tests/platform/gdi/gdi_test.h"

namespace {

// The default size is the 64 by 48 corner that the tests read back. FillRect leaves out the right
// and bottom edges, and the brush can be deleted at once because no DC has it selected.
void clear(HDC dc, COLORREF c, int w = 64, int h = 48) {
    HBRUSH b = CreateSolidBrush(c);
    RECT r{0, 0, w, h};
    FillRect(dc, &r, b);
    DeleteObject(b);
}

// Reads the display itself rather than a DC, leaving out column x1 and row y1. Values are
// 0xRRGGBB, while a COLORREF keeps red in its low byte: RGB(0, 0, 255) is 0xFF0000 as a COLORREF
// but comes back here as 0x0000FF.
std::set<uint32_t> colours_in(int x0, int y0, int x1, int y1) {
    std::set<uint32_t> s;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) s.insert(tavik::display_rgb(x, y));
    return s;
}

}  // namespace

TEST_F(GdiTest, SystemFontMetrics) {
    HDC dc = GetDC(0);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_NEAR(tm.tmHeight, 16, 1);
    EXPECT_NEAR(tm.tmAveCharWidth, 7, 1);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_GE(tm.tmWeight, FW_BOLD);
    DWORD ext = GetTextExtent(dc, "Hello", 5);
    EXPECT_EQ(HIWORD(ext), tm.tmHeight);
    EXPECT_GT(LOWORD(ext), 20);
    ReleaseDC(0, dc);
}

TEST_F(GdiTest, FixedPitchFontsHaveOneWidth) {
    HDC dc = GetDC(0);
    LOGFONT lf{};
    lf.lfHeight = 12;
    lf.lfPitchAndFamily = FIXED_PITCH;
    HFONT f = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(dc, f);
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "iiii", 4)), LOWORD(GetTextExtent(dc, "WWWW", 4)));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    EXPECT_NEAR(tm.tmHeight, 12, 1);
    // A negative height is the character height, smaller than that cell.
    lf.lfHeight = -12;
    HFONT g = CreateFontIndirect(&lf);
    SelectObject(dc, g);
    TEXTMETRIC tm2{};
    GetTextMetrics(dc, &tm2);
    EXPECT_GT(tm2.tmHeight, tm.tmHeight);
    // With -12 the cell less its internal leading is 12 pixels; with 12 the whole cell was about
    // that high.
    EXPECT_EQ(tm2.tmHeight - tm2.tmInternalLeading, 12);
    // A font must not be deleted while a DC holds it, so the first font goes back in before both
    // are freed.
    SelectObject(dc, old);
    DeleteObject(f);
    DeleteObject(g);
    // A proportional face is not fixed.
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    lf.lfPitchAndFamily = 0;
    HFONT h = CreateFontIndirect(&lf);
    SelectObject(dc, h);
    EXPECT_LT(LOWORD(GetTextExtent(dc, "iiii", 4)), LOWORD(GetTextExtent(dc, "WWWW", 4)));
    SelectObject(dc, old);
    DeleteObject(h);
    ReleaseDC(0, dc);
}

TEST_P(GdiModeTest, TextOutDrawsOnlyInTheTextColour) {
    HDC dc = GetDC(0);
    clear(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 0));
    EXPECT_TRUE(TextOut(dc, 2, 2, "Abg", 3));
    auto seen = colours_in(0, 0, 64, 48);
    // Comparing the whole set also rules out blended pixels at the edges of the letters.
    EXPECT_EQ(seen, (std::set<uint32_t>{0x000000u, 0xFFFF00u}));
    // Opaque: the text cell takes the background colour.
    clear(dc, RGB(0, 0, 0));
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 0, 255));
    TextOut(dc, 2, 2, "Abg", 3);
    DWORD ext = GetTextExtent(dc, "Abg", 3);
    auto cell = colours_in(2, 2, 2 + LOWORD(ext), 2 + HIWORD(ext));
    // Black must be gone from the cell, so the background has to fill the gaps in and between the
    // letters too.
    EXPECT_EQ(cell, (std::set<uint32_t>{0x0000FFu, 0xFFFF00u}));
    // The first column right of the cell keeps the black from clear(), so the fill stops exactly
    // at the text's extent.
    EXPECT_EQ(tavik::display_rgb(2 + LOWORD(ext), 3), 0u);
    ReleaseDC(0, dc);
}

TEST_F(GdiTest, DrawTextAlignsBreaksAndUnderlines) {
    HDC dc = GetDC(0);
    // DT_CALCRECT draws nothing and writes the size into the rectangle. As left is 0, right
    // becomes the text width.
    RECT calc{0, 0, 1000, 0};
    int h = DrawText(dc, "One two three", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    EXPECT_EQ(h, tm.tmHeight);
    EXPECT_EQ(calc.right, LOWORD(GetTextExtent(dc, "One two three", 13)));
    // Word breaking into a narrow box makes several lines.
    RECT narrow{0, 0, 40, 0};
    // DrawText returns the total height, so dividing by the height of one line gives the number of
    // lines.
    int lines = DrawText(dc, "One two three", -1, &narrow, DT_CALCRECT | DT_WORDBREAK) / tm.tmHeight;
    EXPECT_GE(lines, 2);
    // '&' is not drawn and underlines the next character; DT_NOPREFIX keeps it.
    RECT a{0, 0, 1000, 0}, b{0, 0, 1000, 0};
    DrawText(dc, "&File", -1, &a, DT_CALCRECT | DT_SINGLELINE);
    DrawText(dc, "&File", -1, &b, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(a.right, LOWORD(GetTextExtent(dc, "File", 4)));
    EXPECT_GT(b.right, a.right);
    // Centred text lands in the middle of the box, and nothing outside it.
    clear(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    // Ten Ms are wider than this 40-pixel box, so the checks above and to the right of it test
    // clipping as well as centring.
    RECT box{10, 10, 50, 40};
    DrawText(dc, "MMMMMMMMMM", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EXPECT_EQ(colours_in(0, 0, 64, 10), std::set<uint32_t>{0u});
    EXPECT_EQ(colours_in(50, 0, 64, 48), std::set<uint32_t>{0u});
    EXPECT_EQ(colours_in(10, 10, 50, 40).size(), 2u);
    ReleaseDC(0, dc);
}
