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

// The contexts of one row's conversion: the row is built in a one-row bitmap
// and then shown whole, so the screen never shows a half-built row.
struct RowContext {
    HDC line;      // holds the row's bitmap
    HDC pattern;   // holds StretchedPattern; 0 when there is none
    int pw;
};

// What a row's conversion holds while it runs, to be given back after it.
struct RowBuffers {
    HDC patternDC;
    HDC lineDC;
    HBITMAP lineBitmap;
    HGDIOBJ previousPattern;
    HGDIOBJ previousLine;
};

// One half of the row, walked outward from the centre strip: to the right
// (step +1), where column x repeats the column one separation to its left, or
// to the left (step -1), the same in mirror image. "Beyond" means further
// along the walk.
struct HalfWalk {
    int step;
    int startSample;   // the sample at the centre strip whose column is taken as written
    int lastSample;    // the last sample walked
    int sourceLimit;   // sources before this column (against the walk) are never hidden: the far screen edge
    int edge;          // the screen's last column in the walk's direction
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

bool Beyond(int a, int b, int step) {
    return step > 0 ? a > b : a < b;
}

// The column that sample i at depth `level` writes: walking right a pattern
// width to its right, less the depth's shift; walking left the shift to its right.
int PairColumn(const HalfWalk& walk, int i, int level, int pw) {
    const int shift = PairShift(level, pw);
    return walk.step > 0 ? i + pw - shift : i + shift;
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

// The contexts and the row's bitmap, with the pattern selected when there is
// one. False when one of them could not be had: nothing is left held, and the
// row is tried again at the next pass.
bool OpenRowBuffers(HDC dc, int w, RowBuffers* b) {
    const DepthweaveState& s = Depthweave;
    b->patternDC = CreateCompatibleDC(dc);
    b->lineDC = CreateCompatibleDC(dc);
    b->lineBitmap = CreateCompatibleBitmap(dc, w, 1);
    if (b->patternDC == 0 || b->lineDC == 0 || b->lineBitmap == 0) {
        if (b->lineBitmap != 0)
            DeleteObject(b->lineBitmap);
        if (b->lineDC != 0)
            DeleteDC(b->lineDC);
        if (b->patternDC != 0)
            DeleteDC(b->patternDC);
        return false;
    }
    b->previousPattern = s.StretchedPattern != 0 ? SelectObject(b->patternDC, s.StretchedPattern) : 0;
    b->previousLine = SelectObject(b->lineDC, b->lineBitmap);
    return true;
}

void CloseRowBuffers(const RowBuffers& b) {
    SelectObject(b.lineDC, b.previousLine);
    if (b.previousPattern != 0)
        SelectObject(b.patternDC, b.previousPattern);
    DeleteDC(b.lineDC);
    DeleteDC(b.patternDC);
    DeleteObject(b.lineBitmap);
}

// The depth image under the row: the brightness of each sample column, which
// starts half a pattern width in.
void ReadDepthSamples(HDC dc, int y) {
    DepthweaveState& s = Depthweave;
    if (!s.DepthRow)
        return;
    const int pw = s.PatternWidth;
    for (int i = 0; i < s.SamplesPerRow; i++) {
        COLORREF c = GetPixel(dc, pw / 2 + i, y);
        s.DepthRow[i] = static_cast<int16_t>((GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3);
    }
}

// The centre strip comes from the texture itself.
void DrawCentreStrip(const RowContext& row, int c0, int patternRow) {
    if (row.pattern != 0)
        BitBlt(row.line, c0 + 1, 0, row.pw, 1, row.pattern, 0, patternRow, SRCCOPY);
    else
        PatBlt(row.line, c0 + 1, 0, row.pw, 1, BLACKNESS);
}

// Gaps and hidden sources take the texture's mirrored row; past the last
// sample the texture runs on in its own row to the screen's edge.
void WalkHalf(const RowContext& row, const HalfWalk& walk, int patternRow, int mirroredRow) {
    const int step = walk.step, pw = row.pw;
    int lastWritten = PairColumn(walk, walk.startSample, DepthLevel(walk.startSample), pw);
    int sourceLimit = walk.sourceLimit;
    int x = lastWritten;
    for (int i = walk.startSample + step; !Beyond(i, walk.lastSample, step); i += step) {
        const int level = DepthLevel(i);
        x = PairColumn(walk, i, level, pw);
        const int source = x - step * PairSeparation(level, pw);
        if (Beyond(x, lastWritten + step, step)) {
            // A farther depth opened a gap: fresh texture.
            for (int q = lastWritten + step; !Beyond(q, x, step); q += step)
                PutPatternPixel(row, q, mirroredRow);
        } else if (Beyond(sourceLimit, source, step)) {
            // The source lies behind a nearer surface.
            PutPatternPixel(row, x, mirroredRow);
        } else {
            CopyLinePixel(row, x, source);
            if (Beyond(source, sourceLimit + step, step))
                sourceLimit = source;
        }
        if (Beyond(x, lastWritten, step))
            lastWritten = x;
    }
    for (int q = x + step; !Beyond(q, walk.edge, step); q += step)
        PutPatternPixel(row, q, patternRow);
}

// After the last row the picture stays for Delay seconds, then the next starts.
void HoldFinishedPicture() {
    DepthweaveState& s = Depthweave;
    const uint32_t wait = s.Delay > 0 ? static_cast<uint32_t>(s.Delay) * 1000u : 0u;
    if (GetTickCount() - s.PictureDoneTick > wait) {
        s.CurrentRow = 0;
        PostMessage(Shell.SaverWindow, WM_USER, 0, 0);
    }
}

}  // namespace

void DrawStereoRow() {
    DepthweaveState& s = Depthweave;
    const HWND window = Shell.SaverWindow;
    const int w = Shell.ScreenWidth, h = Shell.ScreenHeight;
    const int y = s.CurrentRow;

    if (y >= h) {
        HoldFinishedPicture();
        return;
    }

    // No picture has been started yet.
    if (s.PatternWidth <= 0)
        return;
    HDC dc = GetDC(window);
    if (dc == 0)
        return;
    RowBuffers buffers;
    if (!OpenRowBuffers(dc, w, &buffers)) {
        ReleaseDC(window, dc);
        return;
    }

    const int pw = s.PatternWidth;
    const int samples = s.SamplesPerRow;
    const int c0 = s.StartColumn;
    const RowContext row = {buffers.lineDC, s.StretchedPattern != 0 ? buffers.patternDC : static_cast<HDC>(0), pw};
    const int r = y % pw;
    const int rBottom = pw - 1 - r;

    ReadDepthSamples(dc, y);
    DrawCentreStrip(row, c0, r);
    WalkHalf(row, {.step = 1, .startSample = c0, .lastSample = samples - 1, .sourceLimit = 0, .edge = w - 1}, r,
             rBottom);
    WalkHalf(row, {.step = -1, .startSample = c0 + 4, .lastSample = 1, .sourceLimit = w, .edge = 0}, r, rBottom);
    BitBlt(dc, 0, y, w, 1, buffers.lineDC, 0, 0, SRCCOPY);

    CloseRowBuffers(buffers);
    ReleaseDC(window, dc);

    s.CurrentRow = static_cast<int16_t>(y + 1);
    if (s.CurrentRow == h)
        s.PictureDoneTick = GetTickCount();
}
