// The progressive renderer: draws a picture of the complex plane one row of
// square blocks per idle pass, in sweeps of ever smaller blocks, skipping
// blocks inside uniform areas once the first sweep is done and painting every
// block a second time at its mirror position. vorn.scr and koru.scr both draw
// with it; where they differ, the saver sets the parameters.
//
// A saver's draw step: NextSweepRow; its own checks on the new SweepRow;
// BeginSweepRow (false: the picture is complete); DrawSweepRow with the
// saver's window DC and its point-colour routine.
#pragma once
#include <cstdint>
#include "platform/win.h"

// Where the second copy of each block goes.
enum class MirrorKind {
    PointBlock,   // point reflection of the block through the screen centre
    PointColumn,  // columns W - column .., rows as RowMirror (columns run 0 .. W)
    Row,          // the same columns, rows reflected about the middle row
    None,
};

// How a point is carried through z -> 1/z before it is coloured.
enum class InversionKind {
    None,
    HalfPlane,  // angle -arctan(y / x): 1/z for x > 0, -1/z for x < 0
    FullAngle,  // angle -atan2(y, x): 1/z everywhere
};

struct ProgressiveRenderer {
    // Set by the saver before StartSweeps.
    int16_t Width, Height;
    int16_t SweepEndRow;        // a sweep ends when its row reaches or passes this row
    int16_t FirstRow;           // first row of the first sweep
    int16_t RefineStartRow;     // first row of every later sweep
    int16_t SmallestBlock;      // the last sweep's block size: 2 or 1
    bool ColumnsIncludeWidth;   // columns run 0 .. W instead of 0 .. W - 1
    MirrorKind Mirror;
    InversionKind Inversion;
    bool NoSkip;                // the saver may turn NeighbourSkip off
    double Left, Top, StepX, StepY;

    // The sweeps.
    int16_t BlockSize;
    int16_t SweepRow;
    int16_t RefinePass;
    COLORREF LastPaintedColour;
    double Angle, Modulus;      // the last PlaneInversion, reused where x is exactly 0
};

// Computes the colour of the point (x, y); false paints nothing.
typedef bool (*PointColourProc)(double x, double y, COLORREF* colour);

// A new picture: block size 8, before the first row of the first sweep.
void StartSweeps(ProgressiveRenderer& r);

// Moves SweepRow on by one row of blocks.
void NextSweepRow(ProgressiveRenderer& r);

// Ends the sweep when SweepRow has reached SweepEndRow and starts the next,
// finer one. False when the last sweep is done: nothing more is drawn.
bool BeginSweepRow(ProgressiveRenderer& r);

// Computes and paints the blocks of row SweepRow on dc.
void DrawSweepRow(ProgressiveRenderer& r, HDC dc, PointColourProc pointColour);

// Paints the block at (column, SweepRow) and its mirror block in colour.
void PaintBlock(ProgressiveRenderer& r, HDC dc, int column, COLORREF colour);
