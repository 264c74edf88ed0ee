// Helpers of the two-slider savers' tests: settings files, starting a saver
// full screen on a fixed clock, and reading what the screen shows.
#pragma once
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "tests/harness/harness.h"

namespace plottest {

// A 640 x 480 screen; true colour, so that plain colour values show as drawn.
inline harness::Config Screen(bool truecolour = true, uint32_t ticks = 1000, int32_t seconds = 1000000) {
    harness::Config config;
    config.truecolour = truecolour;
    config.startTicks = ticks;
    config.startSeconds = seconds;
    return config;
}

// FRACTAL.INI holding `section` with these "key=value" lines.
inline void WriteSettings(harness::Session& s, const std::string& section, const std::vector<std::string>& keys) {
    std::string text = "[" + section + "]\r\n";
    for (const std::string& key : keys)
        text += key + "\r\n";
    s.writeFile("FRACTAL.INI", text);
}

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

using Ini = std::map<std::string, std::string>;

// The keys of `section` in FRACTAL.INI.
inline Ini ReadSettings(const harness::Session& s, const std::string& section) {
    Ini keys;
    std::string text = s.readFile("FRACTAL.INI");
    std::string header = "[" + section + "]";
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

}  // namespace plottest
