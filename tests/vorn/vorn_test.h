// Helpers of vorn.scr's tests: starting the saver with a settings file, and
// reading rows of the screen as a user's eye would compare them.
#pragma once
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "savers/stereogram/depthweave_program.h"
#include "tests/harness/harness.h"

namespace vorntest {

inline const char* const Section = "Quorvane Screen Saver.Depthweave";

inline harness::Config Screen(int width, int height, bool truecolour = true) {
    harness::Config config;
    config.width = width;
    config.height = height;
    config.truecolour = truecolour;
    return config;
}

// FRACTAL.INI holding the saver's section with these "key=value" lines.
inline void WriteSettings(harness::Session& s, const std::vector<std::string>& keys) {
    std::string text = std::string("[") + Section + "]\r\n";
    for (const std::string& key : keys)
        text += key + "\r\n";
    s.writeFile("FRACTAL.INI", text);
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

// Paints a rectangle of the screen as another program would, over the saver.
inline void PaintScreen(int left, int top, int right, int bottom, COLORREF colour) {
    HDC dc = GetDC(0);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT rect = {left, top, right, bottom};
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    ReleaseDC(0, dc);
}

using Ini = std::map<std::string, std::string>;

// The keys of the saver's section in FRACTAL.INI.
inline Ini ReadSettings(const harness::Session& s) {
    Ini keys;
    std::string text = s.readFile("FRACTAL.INI");
    std::string header = std::string("[") + Section + "]";
    bool inSection = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.empty())
            continue;
        if (line.front() == '[') {
            inSection = line == header;
            continue;
        }
        size_t eq = line.find('=');
        if (inSection && eq != std::string::npos)
            keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

}  // namespace vorntest
