// Helpers of the threshold savers' tests (vyr.scr, turmite.scr): desktop
// pictures to start from, the settings file, and the screen's colours.
#pragma once
#include <gtest/gtest.h>
#include <png.h>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "tests/harness/harness.h"

namespace evolvetest {

// A desktop picture: the colour of each pixel.
using Painter = std::function<COLORREF(int x, int y)>;

// Writes the picture as an 8-bit RGB PNG in `dir`; returns its path.
inline std::string WriteDesktop(const std::string& dir, const std::string& name, int width, int height,
                                const Painter& paint) {
    const std::string path = dir + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return "";
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // A libpng error in any later call jumps back here with a nonzero result. The file and both
    // structs are set before this point and not reassigned, so they can be released here; the
    // caller gets "", as when the file can't be opened.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return "";
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Three bytes per pixel without padding: 640 pixels take 1920 bytes, and pixel 2 starts at
    // byte 6. The one buffer is refilled for each row.
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const COLORREF c = paint(x, y);
            // COLORREF holds red in its lowest byte, so the channels are taken out one by one to
            // give the PNG's red, green, blue order.
            row[static_cast<size_t>(x) * 3] = GetRValue(c);
            row[static_cast<size_t>(x) * 3 + 1] = GetGValue(c);
            row[static_cast<size_t>(x) * 3 + 2] = GetBValue(c);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return path;
}

// A 640 x 480 screen showing the painted desktop; a fixture directory per test.
inline harness::Config ScreenWithDesktop(const Painter& paint, bool truecolour, int width = 640, int height = 480) {
    harness::Config config;
    config.width = width;
    config.height = height;
    config.truecolour = truecolour;
    const char* out = std::getenv("TAVIK_TEST_OUTPUT");
    std::string dir = out != nullptr ? out : "/tmp";
    std::string cmd = "mkdir -p '" + dir + "'";
    if (std::system(cmd.c_str()) != 0)
        dir = "/tmp";
    // This is null outside a running test, so the function must be called from within one.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name() + ".png";
    // Parameterised tests have slashes in their names, which would read as directories:
    // "Seeds/Start.Runs/0.png" becomes "Seeds_Start.Runs_0.png".
    for (char& ch : name)
        if (ch == '/')
            ch = '_';
    // The name depends on the test alone, so a second call in the same test overwrites the first
    // picture.
    config.desktopPng = WriteDesktop(dir, name, width, height, paint);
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
        // A last line without a newline is still read; pos then passes the end of the text and the
        // loop stops.
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        // The carriage return must go before the header comparison, or "[name]\r" would never
        // equal the header.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.empty())
            continue;
        // The match is exact, including case, and any other header ends the section.
        if (line.front() == '[') {
            inSection = line == header;
            continue;
        }
        // The first '=' splits the line, so "a=b=c" gives key "a" with value "b=c". Lines without
        // one are skipped, and a repeated key keeps its last value.
        const size_t eq = line.find('=');
        if (inSection && eq != std::string::npos)
            keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

// How many pixels of each colour the screen shows.
inline std::map<COLORREF, int> ColourCounts(const harness::Session& s, int width = 640, int height = 480) {
    std::map<COLORREF, int> counts;
    // A colour's count starts at 0 on first sight, so the counts add up to width * height, 307200
    // by default.
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            counts[s.pixel(x, y)]++;
    return counts;
}

// The distinct colours alone, ordered by COLORREF value; each call scans the whole area again.
inline std::set<COLORREF> Colours(const harness::Session& s, int width = 640, int height = 480) {
    std::set<COLORREF> colours;
    for (const auto& entry : ColourCounts(s, width, height))
        colours.insert(entry.first);
    return colours;
}

}  // namespace evolvetest
