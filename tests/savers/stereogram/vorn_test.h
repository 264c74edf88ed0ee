// Helpers of vorn.scr's tests: starting the saver with a settings file, and
// reading rows of the screen as a user's eye would compare them.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "savers/stereogram/depthweave_program.h"
#include "tests/common/saver_test.h"
#include "tests/harness/harness.h"

namespace vorntest {

inline const char* const Section = "Quorvane Screen Saver.Depthweave";

using savertest::Screen;

// FRACTAL.INI holding the saver's section with these "key=value" lines.
inline void WriteSettings(harness::Session& s, const std::vector<std::string>& keys) {
    savertest::WriteSettings(s, Section, keys);
}

// Runs the saver full-screen; returns at the first idle pass, the first
// picture started and no row converted yet.
inline void StartSaver(harness::Session& s, const std::vector<std::string>& keys) {
    WriteSettings(s, keys);
    s.start(DepthweaveProgram, "s");
}

inline std::vector<COLORREF> Row(const harness::Session& s, int y, int width) {
    std::vector<COLORREF> row(width);
    for (int x = 0; x < width; x++)
        row[x] = s.pixel(x, y);
    return row;
}

// True when row[q] == row[q + period] for every q in first .. last.
inline bool RepeatsEvery(const std::vector<COLORREF>& row, int period, int first, int last) {
    for (int q = first; q <= last; q++)
        if (row[q] != row[q + period])
            return false;
    return true;
}

// The smallest period with which the columns first .. last + period repeat.
inline int SmallestPeriod(const std::vector<COLORREF>& row, int first, int last, int longest) {
    for (int p = 1; p <= longest; p++)
        if (last + p < static_cast<int>(row.size()) && RepeatsEvery(row, p, first, last))
            return p;
    return 0;
}

inline bool AllOf(const std::vector<COLORREF>& row, int first, int last, COLORREF colour) {
    for (int q = first; q <= last; q++)
        if (row[q] != colour)
            return false;
    return true;
}

using savertest::PaintScreen;

using savertest::Ini;

// The keys of the saver's section in FRACTAL.INI.
inline Ini ReadSettings(const harness::Session& s) {
    return savertest::ReadSettings(s, Section);
}

}  // namespace vorntest
