// The progressive renderer: sweeps of 8-, 4-, 2- (and 1-) pixel blocks, one
// row of blocks per call, with the neighbour skip, the plane inversion and the
// mirror blocks.
#include "savers/common/progressive_renderer.h"
#include <cmath>

void StartSweeps(ProgressiveRenderer& r) {
    r.BlockSize = 8;
    r.RefinePass = 0;
    // The first pass adds the block size before it draws.
    r.SweepRow = static_cast<int16_t>(r.FirstRow - 8);
}

void NextSweepRow(ProgressiveRenderer& r) {
    r.SweepRow = static_cast<int16_t>(r.SweepRow + r.BlockSize);
}

bool BeginSweepRow(ProgressiveRenderer& r) {
    // "Reaches or passes": the rows of a sweep step by the block size from the
    // start row and meet the end row exactly only on some screen heights.
    if (r.SweepRow >= r.SweepEndRow) {
        r.SweepRow = r.RefineStartRow;
        r.RefinePass = 1;
        r.BlockSize = static_cast<int16_t>(r.BlockSize / 2);
    }
    return r.BlockSize >= r.SmallestBlock;
}

// Carries the point through z -> 1/z (or -1/z on the left half-plane, which
// the quadratic iteration cannot tell apart). Where x is exactly 0 the angle
// has no value, and the last one is used again.
static void PlaneInversion(ProgressiveRenderer& r, double* x, double* y) {
    if (*x != 0.0) {
        r.Angle = r.Inversion == InversionKind::HalfPlane ? -std::atan(*y / *x) : -std::atan2(*y, *x);
        r.Modulus = 1.0 / std::sqrt(*x * *x + *y * *y);
    }
    *x = r.Modulus * std::cos(r.Angle);
    *y = r.Modulus * std::sin(r.Angle);
}

// The pixel right of a block, read for its neighbour test, is the next
// block's own first pixel. Nothing but the renderer draws during a row, so
// while no block is painted that reading is what GetPixel would answer
// there again; a painted block drops it.
struct KeptReading {
    int column;   // -1: none
    COLORREF colour;
};

// A block inside a uniform area of the last sweep keeps its colour: its
// pixel, the one right of it and those a block above and below all show the
// colour painted last. A pixel outside the screen reads as no colour and
// matches nothing.
static bool NeighbourSkip(HDC dc, int column, int row, int b, COLORREF lastPainted, KeptReading& kept) {
    const COLORREF p = kept.column == column ? kept.colour : GetPixel(dc, column, row);
    if (p != lastPainted)
        return false;
    const COLORREF right = GetPixel(dc, column + b, row);
    kept = {column + b, right};
    return right == p && GetPixel(dc, column, row - b) == p && GetPixel(dc, column, row + b) == p;
}

// The plane point of a column and a row.
static double ColumnX(const ProgressiveRenderer& r, int column) {
    return r.Left + column * r.StepX;
}
static double RowY(const ProgressiveRenderer& r, int row) {
    return r.Top + row * r.StepY;
}

void DrawSweepRow(ProgressiveRenderer& r, HDC dc, PointColourProc pointColour) {
    const int b = r.BlockSize, row = r.SweepRow;
    if (b < 1)
        return;
    const int lastColumn = r.ColumnsIncludeWidth ? r.Width : r.Width - 1;
    const bool inverted = r.Inversion != InversionKind::None;
    // The neighbour test is on for the whole row or off for it: off in the
    // first sweep, when the saver turns it off, and in a row above the
    // screen, which is always computed.
    const bool skipping = r.RefinePass == 1 && !r.NoSkip && row >= 0;
    KeptReading kept = {-1, 0};
    for (int column = 0; column <= lastColumn; column += b) {
        // The test first, so that no point is held across its reads.
        const bool skip = skipping && NeighbourSkip(dc, column, row, b, r.LastPaintedColour, kept);
        // Every column's point goes through the inversion, skipped or not: a
        // point at x = 0 takes the angle of the one before.
        double x = ColumnX(r, column), y = RowY(r, row);
        if (inverted)
            PlaneInversion(r, &x, &y);
        if (skip)
            continue;
        kept.column = -1;
        COLORREF colour;
        if (pointColour(x, y, &colour))
            PaintBlock(r, dc, column, colour);
    }
}

// A b x b area from (left, top): large blocks filled with the brush of the
// colour, small ones set pixel by pixel, which needs no brush.
static void PaintArea(HDC dc, int left, int top, int b, HBRUSH brush, COLORREF colour) {
    if (brush != 0) {
        const RECT area = {left, top, left + b, top + b};
        FillRect(dc, &area, brush);
        return;
    }
    for (int y = top; y < top + b; y++)
        for (int x = left; x < left + b; x++)
            SetPixel(dc, x, y, colour);
}

void PaintBlock(ProgressiveRenderer& r, HDC dc, int column, COLORREF colour) {
    r.LastPaintedColour = colour;
    const int b = r.BlockSize;
    const int w = r.Width, h = r.Height, row = r.SweepRow;
    // The mirror block's top left corner.
    int mirrorLeft = 0;
    switch (r.Mirror) {
    case MirrorKind::PointBlock:
        mirrorLeft = w - column - b;
        break;
    case MirrorKind::PointColumn:
        mirrorLeft = w - column;
        break;
    case MirrorKind::Row:
    case MirrorKind::None:
        mirrorLeft = column;
        break;
    }
    const int mirrorTop = h - row - b;
    // The palette-relative form picks the entry of the saver's own palette.
    const COLORREF paint = 0x02000000u | (colour & 0x00FFFFFFu);
    HBRUSH brush = 0;
    HGDIOBJ previous = 0;
    if (b >= 4) {
        brush = CreateSolidBrush(paint);
        previous = SelectObject(dc, brush);
    }
    PaintArea(dc, column, row, b, brush, paint);
    if (r.Mirror != MirrorKind::None)
        PaintArea(dc, mirrorLeft, mirrorTop, b, brush, paint);
    if (brush != 0) {
        SelectObject(dc, previous);
        DeleteObject(brush);
    }
}
