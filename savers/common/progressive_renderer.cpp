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

// A block inside a uniform area of the last sweep keeps its colour. A pixel
// outside the screen reads as no colour and matches nothing; a row above the
// screen is always computed.
static bool NeighbourSkip(const ProgressiveRenderer& r, HDC dc, int column) {
    if (r.RefinePass != 1 || r.NoSkip || r.SweepRow < 0)
        return false;
    COLORREF p = GetPixel(dc, column, r.SweepRow);
    if (p != r.LastPaintedColour)
        return false;
    return GetPixel(dc, column + r.BlockSize, r.SweepRow) == p &&
           GetPixel(dc, column, r.SweepRow - r.BlockSize) == p &&
           GetPixel(dc, column, r.SweepRow + r.BlockSize) == p;
}

void DrawSweepRow(ProgressiveRenderer& r, HDC dc, PointColourProc pointColour) {
    if (r.BlockSize < 1)
        return;
    const int lastColumn = r.ColumnsIncludeWidth ? r.Width : r.Width - 1;
    const double y0 = r.Top + r.SweepRow * r.StepY;
    for (int column = 0; column <= lastColumn; column += r.BlockSize) {
        double x = r.Left + column * r.StepX;
        double y = y0;
        if (r.Inversion != InversionKind::None)
            PlaneInversion(r, &x, &y);
        if (NeighbourSkip(r, dc, column))
            continue;
        COLORREF colour;
        if (pointColour(x, y, &colour))
            PaintBlock(r, dc, column, colour);
    }
}

// Large blocks are filled, small ones set pixel by pixel.
static void PaintArea(HDC dc, const RECT& area, HBRUSH brush, COLORREF colour, int blockSize) {
    if (blockSize >= 4) {
        FillRect(dc, &area, brush);
        return;
    }
    for (int y = area.top; y < area.bottom; y++)
        for (int x = area.left; x < area.right; x++)
            SetPixel(dc, x, y, colour);
}

void PaintBlock(ProgressiveRenderer& r, HDC dc, int column, COLORREF colour) {
    r.LastPaintedColour = colour;
    const int b = r.BlockSize;
    const int w = r.Width, h = r.Height, row = r.SweepRow;
    const RECT block = {column, row, column + b, row + b};
    RECT mirror = {0, 0, 0, 0};
    switch (r.Mirror) {
    case MirrorKind::PointBlock:
        mirror = {w - column - b, h - row - b, w - column, h - row};
        break;
    case MirrorKind::PointColumn:
        mirror = {w - column, h - row - b, w - column + b, h - row};
        break;
    case MirrorKind::Row:
        mirror = {column, h - row - b, column + b, h - row};
        break;
    case MirrorKind::None:
        break;
    }
    // The palette-relative form picks the entry of the saver's own palette.
    const COLORREF paint = 0x02000000u | (colour & 0x00FFFFFFu);
    HBRUSH brush = CreateSolidBrush(paint);
    HGDIOBJ previous = SelectObject(dc, brush);
    PaintArea(dc, block, brush, paint, b);
    if (r.Mirror != MirrorKind::None)
        PaintArea(dc, mirror, brush, paint, b);
    SelectObject(dc, previous);
    DeleteObject(brush);
}
