// vorn.scr's row conversion: the texture of a picture, and the rewriting of
// one screen row per idle pass into the stereogram, its brightness read as depth.
#include <algorithm>
#include "savers/stereogram/depthweave.h"

int16_t PatternWidthFor(int screenWidth, int monitorSize) {
    // Bounds that keep every walk index on the screen and h x pw, (100 - h) x pw
    // within 16 bits, whatever a hand-edited monitor size says.
    const int narrowest = 2;
    const int widest = std::max(narrowest, std::min(327, screenWidth / 2));
    const int inches = monitorSize + 7;
    // 1.9 inches of a 4:3 screen with that diagonal, in pixels. A diagonal of
    // 0 gives an endless width, a negative one a negative width: both bounded.
    const double pw = screenWidth / (inches / 5.0 * 4.0) * 1.9;
    if (pw > widest)
        return static_cast<int16_t>(widest);
    if (!(pw >= narrowest))
        return static_cast<int16_t>(narrowest);
    return static_cast<int16_t>(pw);
}

int LoadPattern() {
    DepthweaveState& s = Depthweave;
    const HWND window = Shell.SaverWindow;
    const int w = Shell.ScreenWidth;

    // The width comes first: the rows are converted even when no texture loads.
    s.PatternWidth = PatternWidthFor(w, s.MonitorSize);
    s.SamplesPerRow = static_cast<int16_t>(w - s.PatternWidth);
    const int pw = s.PatternWidth;

    if (s.StretchedPattern != 0) {
        DeleteObject(s.StretchedPattern);
        s.StretchedPattern = 0;
    }

    char name[16];
    wsprintf(name, "Pat%d", RandBelow(15) + 1);
    HBITMAP texture = LoadBitmap(Shell.Instance, name);
    if (texture == 0) {
        MessageBox(window, name, "No pattern loaded, Screen saver Error!", MB_SYSTEMMODAL);
        return 0;
    }

    HDC dc = GetDC(window);
    HDC source = CreateCompatibleDC(dc);
    HDC destination = CreateCompatibleDC(source);
    HGDIOBJ previousSource = SelectObject(source, texture);
    s.StretchedPattern = CreateCompatibleBitmap(source, pw, pw);
    if (s.StretchedPattern == 0) {
        SelectObject(source, previousSource);
        DeleteDC(destination);
        DeleteDC(source);
        DeleteObject(texture);
        ReleaseDC(window, dc);
        MessageBox(window, "No stretched Pattern", "Screen saver Error!", MB_SYSTEMMODAL);
        return 0;
    }

    HGDIOBJ previousDestination = SelectObject(destination, s.StretchedPattern);
    BITMAP info = {};
    GetObject(texture, sizeof(info), &info);
    DWORD rop = RandBelow(2) == 1 ? NOTSRCCOPY : SRCCOPY;
    StretchBlt(destination, 0, 0, pw, pw, source, 0, 0, info.bmWidth, info.bmHeight, rop);

    SelectObject(destination, previousDestination);
    SelectObject(source, previousSource);
    DeleteDC(destination);
    DeleteDC(source);
    DeleteObject(texture);
    ReleaseDC(window, dc);
    return 1;
}

namespace {

// The contexts of one row's conversion.
struct RowContext {
    HDC line;      // holds LineBitmap
    HDC pattern;   // holds StretchedPattern; 0 when there is none
    int pw;
};

// Depth level 0..24 of sample i; outside the samples, the far plane.
int DepthLevel(int i) {
    const DepthweaveState& s = Depthweave;
    if (!s.DepthRow || i < 0 || i >= s.SamplesPerRow)
        return 0;
    return s.DepthRow[i] * 25 / 256;
}

int PairShift(int h, int pw) {
    return h * pw / 200;
}

int PairSeparation(int h, int pw) {
    return (100 - h) * pw / 100;
}

// L[q] := pattern pixel (q, patternRow); black while no texture is loaded.
void PutPatternPixel(const RowContext& row, int q, int patternRow) {
    if (row.pattern != 0)
        BitBlt(row.line, q, 0, 1, 1, row.pattern, q % row.pw, patternRow, SRCCOPY);
    else
        SetPixel(row.line, q, 0, RGB(0, 0, 0));
}

void CopyLinePixel(const RowContext& row, int to, int from) {
    SetPixel(row.line, to, 0, GetPixel(row.line, from, 0));
}

}  // namespace

void DrawStereoRow() {
    DepthweaveState& s = Depthweave;
    const HWND window = Shell.SaverWindow;
    const int w = Shell.ScreenWidth, h = Shell.ScreenHeight;
    const int y = s.CurrentRow;

    if (y >= h) {
        const uint32_t wait = s.Delay > 0 ? static_cast<uint32_t>(s.Delay) * 1000u : 0u;
        if (GetTickCount() - s.PictureDoneTick > wait) {
            s.CurrentRow = 0;
            PostMessage(window, WM_USER, 0, 0);
        }
        return;
    }

    // No picture has been started yet.
    if (s.PatternWidth <= 0)
        return;
    HDC dc = GetDC(window);
    if (dc == 0)
        return;
    HDC patternDC = CreateCompatibleDC(dc);
    HDC lineDC = CreateCompatibleDC(dc);
    HBITMAP lineBitmap = CreateCompatibleBitmap(dc, w, 1);
    if (patternDC == 0 || lineDC == 0 || lineBitmap == 0) {
        // The row is tried again at the next pass.
        if (lineBitmap != 0)
            DeleteObject(lineBitmap);
        if (lineDC != 0)
            DeleteDC(lineDC);
        if (patternDC != 0)
            DeleteDC(patternDC);
        ReleaseDC(window, dc);
        return;
    }
    HGDIOBJ previousPattern = s.StretchedPattern != 0 ? SelectObject(patternDC, s.StretchedPattern) : 0;
    HGDIOBJ previousLine = SelectObject(lineDC, lineBitmap);

    const int pw = s.PatternWidth;
    const int samples = s.SamplesPerRow;
    const int c0 = s.StartColumn;
    const RowContext row = {lineDC, s.StretchedPattern != 0 ? patternDC : static_cast<HDC>(0), pw};
    const int r = y % pw;
    const int rBottom = pw - 1 - r;

    if (s.DepthRow) {
        for (int i = 0; i < samples; i++) {
            COLORREF c = GetPixel(dc, pw / 2 + i, y);
            s.DepthRow[i] = static_cast<int16_t>((GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3);
        }
    }

    // The centre strip comes from the texture itself.
    if (row.pattern != 0)
        BitBlt(lineDC, c0 + 1, 0, pw, 1, patternDC, 0, r, SRCCOPY);
    else
        PatBlt(lineDC, c0 + 1, 0, pw, 1, BLACKNESS);

    // Right half: column xr repeats column xs, one separation to its left.
    int lastWritten = c0 + pw - PairShift(DepthLevel(c0), pw);
    int sourceLimit = 0;
    int xr = lastWritten;
    for (int i = c0 + 1; i <= samples - 1; i++) {
        const int level = DepthLevel(i);
        xr = i + pw - PairShift(level, pw);
        const int xs = xr - PairSeparation(level, pw);
        if (lastWritten + 1 < xr) {
            // A farther depth opened a gap: fresh texture.
            for (int q = lastWritten + 1; q <= xr; q++)
                PutPatternPixel(row, q, rBottom);
        } else if (xs < sourceLimit) {
            // The source lies behind a nearer surface.
            PutPatternPixel(row, xr, rBottom);
        } else {
            CopyLinePixel(row, xr, xs);
            if (sourceLimit + 1 < xs)
                sourceLimit = xs;
        }
        if (xr > lastWritten)
            lastWritten = xr;
    }
    for (int q = xr + 1; q <= w - 1; q++)
        PutPatternPixel(row, q, r);

    // Left half, in mirror image: column xl repeats column xs to its right.
    lastWritten = c0 + 4 + PairShift(DepthLevel(c0 + 4), pw);
    sourceLimit = w;
    int xl = lastWritten;
    for (int i = c0 + 3; i >= 1; i--) {
        const int level = DepthLevel(i);
        xl = i + PairShift(level, pw);
        const int xs = xl + PairSeparation(level, pw);
        if (lastWritten - 1 > xl) {
            for (int q = lastWritten - 1; q >= xl; q--)
                PutPatternPixel(row, q, rBottom);
        } else if (xs > sourceLimit) {
            PutPatternPixel(row, xl, rBottom);
        } else {
            CopyLinePixel(row, xl, xs);
            if (sourceLimit - 1 > xs)
                sourceLimit = xs;
        }
        if (xl < lastWritten)
            lastWritten = xl;
    }
    for (int q = xl - 1; q >= 0; q--)
        PutPatternPixel(row, q, r);

    // The screen never shows a half-built row.
    BitBlt(dc, 0, y, w, 1, lineDC, 0, 0, SRCCOPY);

    SelectObject(lineDC, previousLine);
    if (previousPattern != 0)
        SelectObject(patternDC, previousPattern);
    DeleteDC(lineDC);
    DeleteDC(patternDC);
    DeleteObject(lineBitmap);
    ReleaseDC(window, dc);

    s.CurrentRow = static_cast<int16_t>(y + 1);
    if (s.CurrentRow == h)
        s.PictureDoneTick = GetTickCount();
}
