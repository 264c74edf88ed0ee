// Helpers of parity.scr's tests: starting the saver with a settings file and
// a cell file, reading the cells, and painting the screen it starts from.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "savers/evolving/parity/parity.h"
#include "savers/evolving/parity/parity_program.h"
#include "tests/common/saver_test.h"
#include "tests/harness/harness.h"

namespace paritytest {

inline const char* const Section = "Quorvane Screen Saver.PARITY";

using savertest::Screen;

// FRACTAL.INI holding the saver's section with these "key=value" lines.
inline void WriteSettings(harness::Session& s, const std::vector<std::string>& keys) {
    savertest::WriteSettings(s, Section, keys);
}

using savertest::Ini;

// The keys of the saver's section in FRACTAL.INI.
inline Ini ReadSettings(const harness::Session& s) {
    return savertest::ReadSettings(s, Section);
}

// Runs the saver full-screen; returns at the first idle pass: the automaton
// has started, no row has been updated yet.
inline void StartSaver(harness::Session& s, const std::vector<std::string>& keys) {
    WriteSettings(s, keys);
    s.start(ParityProgram, "s");
}

// A cell picture: rows of cell bytes.
using Cells = std::vector<std::vector<uint8_t>>;

inline Cells DeadCells(int width, int height) {
    return Cells(height, std::vector<uint8_t>(width, 0));
}

// The file PARITY.DAT would hold for these cells under this header.
inline std::string CellFile(int width, int height, const Cells& cells) {
    std::string bytes;
    bytes += static_cast<char>(width & 0xFF);
    bytes += static_cast<char>((width >> 8) & 0xFF);
    bytes += static_cast<char>(height & 0xFF);
    bytes += static_cast<char>((height >> 8) & 0xFF);
    for (const auto& row : cells)
        bytes.append(row.begin(), row.end());
    return bytes;
}

inline std::string CellFile(const Cells& cells) {
    return CellFile(static_cast<int>(cells[0].size()), static_cast<int>(cells.size()), cells);
}

// The running program's cells.
inline uint8_t Cell(int row, int column) {
    return Parity.CellRows[row][column];
}

inline Cells AllCells() {
    Cells cells = DeadCells(Shell.ScreenWidth, Shell.ScreenHeight);
    for (int r = 0; r < Shell.ScreenHeight; r++)
        for (int c = 0; c < Shell.ScreenWidth; c++)
            cells[r][c] = Cell(r, c);
    return cells;
}

inline int LiveCells() {
    int live = 0;
    for (int r = 0; r < Shell.ScreenHeight; r++)
        for (int c = 0; c < Shell.ScreenWidth; c++)
            live += Cell(r, c) != 0;
    return live;
}

// Paints on the screen as another program would, before the saver starts.
using savertest::PaintScreen;

inline void PaintPixel(int x, int y, COLORREF colour) {
    HDC dc = GetDC(0);
    SetPixel(dc, x, y, colour);
    ReleaseDC(0, dc);
}

inline COLORREF CellColour(int code) {
    const RGBQUAD& q = Parity.CellColours[code];
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

}  // namespace paritytest
