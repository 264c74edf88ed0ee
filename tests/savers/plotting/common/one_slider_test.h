// Helpers of the chaos-game savers' tests (quilfen.scr, m_dolvek.scr): the
// settings file, the screen as a user would look at it, counting draw steps
// to the next clear, and the first steps of a picture from a fixed seed.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include "savers/plotting/m_dolvek/crystals.h"
#include "savers/plotting/quilfen/quilfen.h"
#include "tests/common/saver_test.h"
#include "tests/harness/harness.h"

namespace onetest {

inline const char* const QuilfenSection = "Quorvane Screen Saver.QUILFEN";
inline const char* const CrystalsSection = "Quorvane Screen Saver.M_dolvek";

// 640 x 480 in true colour: colours read back exactly as drawn.
inline harness::Config Screen() {
    return savertest::Screen(640, 480, true);
}

using savertest::Ini;
using savertest::ReadSettings;
using savertest::WriteSettings;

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

// How many draw steps the pictures of a Slide1 value last.
struct PictureLength {
    int slide1;
    int firstPicture;   // draw steps until the screen clears for the second picture
    int laterPicture;
};

// Runs the saver full-screen with this Slide1 and expects the clears of the
// first two pictures where `p` says.
inline void ExpectPictureLengths(const tavik::ProgramInfo& program, const char* section, const PictureLength& p) {
    harness::Session s(Screen());
    WriteSettings(s, section, {"Slide1=" + std::to_string(p.slide1)});
    s.start(program, "s");
    ExpectClearAfter(s, p.firstPicture);
    ExpectClearAfter(s, p.laterPicture);
    EXPECT_TRUE(s.running());
}

// A screen pixel and the colour it shows.
struct Pixel {
    int x, y;
    COLORREF colour;
};

// A fixed seed, the picture it draws, and what the screen shows after five
// draw steps: the number of lit pixels and the first three pixels set (in
// the colour they show then).
struct FirstPicture {
    uint32_t seed;        // clock seconds for quilfen.scr, tick count for m_dolvek.scr
    int shape;            // quilfen.scr: MapCount n; m_dolvek.scr: GridSize k
    int colourMode;
    int lit;
    Pixel first[3];
};

inline void PrintTo(const FirstPicture& c, std::ostream* out) {
    *out << "seed " << c.seed << " shape " << c.shape << " mode " << c.colourMode;
}

inline void ExpectScreen(const harness::Session& s, const FirstPicture& c) {
    EXPECT_EQ(LitPixels(s), c.lit);
    for (const Pixel& p : c.first)
        EXPECT_EQ(s.pixel(p.x, p.y), p.colour) << "pixel " << p.x << ", " << p.y;
}

}  // namespace onetest
