// Helpers of the chaos-game savers' tests (quilfen.scr, m_dolvek.scr): the
// settings file, the screen as a user would look at it, and counting draw
// steps to the next clear.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "savers/plotting/m_dolvek/crystals.h"
#include "savers/plotting/quilfen/quilfen.h"
#include "tests/harness/harness.h"

namespace onetest {

inline const char* const QuilfenSection = "Quorvane Screen Saver.QUILFEN";
inline const char* const CrystalsSection = "Quorvane Screen Saver.M_dolvek";

inline harness::Config Screen() {
    harness::Config config;
    config.width = 640;
    config.height = 480;
    config.truecolour = true;   // colours read back exactly as drawn
    return config;
}

// FRACTAL.INI holding one section with these "key=value" lines.
inline void WriteSettings(harness::Session& s, const char* section, const std::vector<std::string>& keys) {
    std::string text = std::string("[") + section + "]\r\n";
    for (const std::string& key : keys)
        text += key + "\r\n";
    s.writeFile("FRACTAL.INI", text);
}

using Ini = std::map<std::string, std::string>;

// The keys of one section of FRACTAL.INI.
inline Ini ReadSettings(const harness::Session& s, const char* section) {
    Ini keys;
    const std::string text = s.readFile("FRACTAL.INI");
    const std::string header = std::string("[") + section + "]";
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
        const size_t eq = line.find('=');
        if (inSection && eq != std::string::npos)
            keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

inline int LitPixels(const harness::Session& s, int width = 640, int height = 480) {
    int lit = 0;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            if (s.pixel(x, y) != RGB(0, 0, 0))
                lit++;
    return lit;
}

// Runs `steps` draw steps and expects the screen to be cleared by the last of
// them (a new picture starts) and not by the one before.
inline void ExpectClearAfter(harness::Session& s, int steps) {
    s.idle(steps - 1);
    EXPECT_GT(LitPixels(s), 0) << "cleared before step " << steps;
    s.idle(1);
    EXPECT_EQ(LitPixels(s), 0) << "not cleared by step " << steps;
}

}  // namespace onetest
