// Helpers of the two-slider savers' tests: settings files, starting a saver
// full screen on a fixed clock, and reading what the screen shows.
#pragma once
#include <gtest/gtest.h>
#include <vector>
#include "tests/common/saver_test.h"
#include "tests/harness/harness.h"

namespace plottest {

// A 640 x 480 screen; true colour, so that plain colour values show as drawn.
inline harness::Config Screen(bool truecolour = true, uint32_t ticks = 1000, int32_t seconds = 1000000) {
    harness::Config config = savertest::Screen(640, 480, truecolour);
    config.startTicks = ticks;
    config.startSeconds = seconds;
    return config;
}

using savertest::WriteSettings;

struct Lit {
    int x, y;
    COLORREF colour;
    bool operator==(const Lit&) const = default;
};

// Every pixel that is not black, row by row.
inline std::vector<Lit> LitPixels(const harness::Session& s, int width = 640, int height = 480) {
    std::vector<Lit> lit;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            COLORREF c = s.pixel(x, y);
            if (c != RGB(0, 0, 0))
                lit.push_back({x, y, c});
        }
    return lit;
}

inline bool AllBlack(const harness::Session& s) {
    return LitPixels(s).empty();
}

using savertest::Ini;
using savertest::ReadSettings;

}  // namespace plottest
