// Helpers of the threshold savers' tests (vyr.scr, turmite.scr): desktop
// pictures to start from, the settings file, and the screen's colours.
#pragma once
#include <gtest/gtest.h>
#include <map>
#include <set>
#include "tests/common/desktop_png.h"
#include "tests/common/saver_test.h"
#include "tests/harness/harness.h"

namespace evolvetest {

using savertest::Painter;
using savertest::ScreenWithDesktop;
using savertest::WriteDesktop;
using savertest::Ini;
using savertest::ReadSettings;
using savertest::WriteSettings;

// How many pixels of each colour the screen shows.
inline std::map<COLORREF, int> ColourCounts(const harness::Session& s, int width = 640, int height = 480) {
    std::map<COLORREF, int> counts;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            counts[s.pixel(x, y)]++;
    return counts;
}

inline std::set<COLORREF> Colours(const harness::Session& s, int width = 640, int height = 480) {
    std::set<COLORREF> colours;
    for (const auto& entry : ColourCounts(s, width, height))
        colours.insert(entry.first);
    return colours;
}

}  // namespace evolvetest
