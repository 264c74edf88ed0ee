// A desktop picture for a saver to start from: painted pixel by pixel,
// written as a PNG into the test's output directory, and shown on the screen
// of the session that the returned configuration starts.
#pragma once
#include <gtest/gtest.h>
#include <png.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include "tests/harness/harness.h"

namespace savertest {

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
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return "";
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const COLORREF c = paint(x, y);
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
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name() + ".png";
    for (char& ch : name)
        if (ch == '/')
            ch = '_';
    config.desktopPng = WriteDesktop(dir, name, width, height, paint);
    return config;
}

}  // namespace savertest
