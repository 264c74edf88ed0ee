// koru.scr's pictures as they appear: the engine calls of a picture start, the
// sweeps of 8-, 4-, 2- and 1-pixel blocks with their mirror blocks, the start
// rows and odd heights, the Detail levels with where each ends and the Delay
// wait, the colours of the indices, and the inversion of the plane.
#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <set>
#include "tests/savers/fractalset/koru_test.h"

using namespace korutest;

namespace {

const COLORREF Marker = RGB(255, 0, 255);

int16_t ColumnIndex(const FractalRecord& record) {
    // Distinct indices 1 .. 200 along a row: each block shows where it came from.
    const ProgressiveRenderer& r = Dynamic.Renderer;
    const int column = static_cast<int>(std::lround((record.x - r.Left) / r.StepX));
    return static_cast<int16_t>(column / r.BlockSize % 200 + 1);
}

int16_t Constant(const FractalRecord&) {
    return 5;
}

bool MarkerIn(const harness::Session& s, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            if (s.pixel(x, y) == Marker)
                return true;
    return false;
}

std::set<int> RowsOfBlock(int block) {
    std::set<int> rows;
    for (const PointCall& c : Log.points)
        if (c.block == block)
            rows.insert(c.row);
    return rows;
}

std::set<int> Steps(int first, int last, int step) {
    std::set<int> rows;
    for (int r = first; r <= last; r += step)
        rows.insert(r);
    return rows;
}

}  // namespace

// --- the picture start ---

struct StartCase {
    const char* fractal;
    std::vector<std::string> calls;
};

class PictureStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(PictureStart, CallsTheEngineInOrder) {
    harness::Session s(Screen(160, 120));
    StartWatched(s, {std::string("Fractal=") + GetParam().fractal});
    const int16_t first = Dynamic.Record.fractal_type;
    EXPECT_NE(RoutineOrdinal(first), 0) << "the first picture has a family";
    NewPicture(s);
    EXPECT_EQ(Log.calls, GetParam().calls);
    EXPECT_NE(RoutineOrdinal(Dynamic.Record.fractal_type), 0);
    if (GetParam().calls.size() == 2 && std::atoi(GetParam().fractal) != 3) {
        EXPECT_EQ(Dynamic.Record.fractal_type, first) << "outside the list the family stays";
    }
}

INSTANTIATE_TEST_SUITE_P(
    FractalSetting, PictureStart,
    ::testing::Values(StartCase{"0", {"SET_FRACTAL_FLAG", "SETUP_FRACTAL", "SETCOLOURS"}},
                      StartCase{"3", {"SETUP_FRACTAL", "SETCOLOURS"}},
                      // A hand-edited value outside 0 .. 10 keeps the family the
                      // first picture drew at random.
                      StartCase{"-1", {"SETUP_FRACTAL", "SETCOLOURS"}},
                      StartCase{"11", {"SETUP_FRACTAL", "SETCOLOURS"}},
                      StartCase{"-32768", {"SETUP_FRACTAL", "SETCOLOURS"}}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return "Case" + std::to_string(info.index); });

TEST(PictureStart, ListedFamiliesGoToTheirExports) {
    const int16_t types[11] = {0, TypeKorua, TypeCosz, TypeExpz, TypeSinz, TypeNewtExpz,
                               TypeJulMMg, TypeMandel, TypeThreeFour, TypeCells, TypeMagmag};
    harness::Session s(Screen(160, 120));
    StartWatched(s, {"Fractal=1"});
    for (int16_t fractal = 1; fractal <= 10; fractal++) {
        Dynamic.Fractal = fractal;
        NewPicture(s);
        EXPECT_EQ(Dynamic.Record.fractal_type, types[fractal]) << fractal;
        s.idle(1);
        ASSERT_FALSE(Log.points.empty());
    }
}

// --- sweeps, rows and mirrors ---

TEST(Sweeps, FirstRowOfEightPixelBlocksRunsToColumnW) {
    const int w = 320, h = 240;
    harness::Session s(Screen(w, h));
    StartWatched(s, {"Fractal=1", "Detail=3"});
    PaintScreen(0, 0, w, h, Marker);
    s.idle(1);
    ASSERT_EQ(Log.points.size(), static_cast<size_t>(w / 8 + 1));
    const ProgressiveRenderer& r = Dynamic.Renderer;
    for (size_t i = 0; i < Log.points.size(); i++) {
        EXPECT_EQ(Log.points[i].row, 0);
        EXPECT_DOUBLE_EQ(Log.points[i].x, r.Left + 8.0 * i * r.StepX);
        EXPECT_DOUBLE_EQ(Log.points[i].y, r.Top);
    }
    EXPECT_DOUBLE_EQ(Log.points.back().x, static_cast<double>(Dynamic.Record.view_right));
    EXPECT_FALSE(MarkerIn(s, 0, 0, w, 8));
    EXPECT_TRUE(MarkerIn(s, 0, 8, w, 16));
    s.idle(1);
    EXPECT_EQ(Log.points.back().row, 8);
    EXPECT_FALSE(MarkerIn(s, 0, 0, w, 16));
}

struct MirrorCase {
    int16_t symmetry;
    const char* name;
};

class Mirrors : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(Mirrors, SecondBlockFollowsTheSymmetry) {
    const int w = 320, h = 240;
    harness::Session s(Screen(w, h));
    StartWatched(s, {"Fractal=2", "Palette=0"});
    static int16_t symmetry;
    symmetry = GetParam().symmetry;
    Log.afterSetup = [](FractalRecord& record) {
        record.symmetry = symmetry;
        record.last_row = static_cast<int16_t>(symmetry == NoMirror ? record.screen_height : record.screen_height / 2);
    };
    Log.fake = ColumnIndex;
    NewPicture(s);
    PaintScreen(0, 0, w, h, Marker);
    s.idle(2);  // rows 0 and 8
    const uint32_t* colours = Dynamic.Colours.colours;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < w; x++) {
            const COLORREF block = s.pixel(x, y);
            ASSERT_EQ(block, colours[x / 8 % 200 + 1]) << x << "," << y;
            // The blocks move down whole; they are not turned over.
            const int mirrorRow = h - 2 * (y - y % 8) - 8 + y;
            if (symmetry == RowMirror) {
                ASSERT_EQ(s.pixel(x, mirrorRow), block) << x << "," << y;
            }
            if (symmetry == PointMirror && x >= 8) {
                ASSERT_EQ(s.pixel(w - (x - x % 8) + x % 8, mirrorRow), block) << x << "," << y;
            }
        }
    if (symmetry == PointMirror) {
        // Columns 0 .. 7 of the mirror rows come from the block at column W.
        for (int y = h - 16; y < h; y++)
            for (int x = 0; x < 8; x++)
                ASSERT_EQ(s.pixel(x, y), colours[w / 8 % 200 + 1]) << x << "," << y;
    }
    if (symmetry == NoMirror)
        EXPECT_TRUE(MarkerIn(s, 0, h - 16, 1, h));
    else
        EXPECT_FALSE(MarkerIn(s, 0, h - 16, w, h));
    EXPECT_TRUE(MarkerIn(s, 0, 16, w, h - 16));
}

INSTANTIATE_TEST_SUITE_P(Symmetry, Mirrors,
                         ::testing::Values(MirrorCase{RowMirror, "RowMirror"}, MirrorCase{PointMirror, "PointMirror"},
                                           MirrorCase{NoMirror, "NoMirror"}),
                         [](const ::testing::TestParamInfo<MirrorCase>& info) { return info.param.name; });

struct StartRowCase {
    int height;
    int16_t symmetry;
    std::set<int> eight, four;  // rows of the 8- and 4-pixel sweeps
    const char* name;
};

class StartRows : public ::testing::TestWithParam<StartRowCase> {};

TEST_P(StartRows, SweepsStartAndEndWhereTheScreenSays) {
    const StartRowCase& c = GetParam();
    harness::Session s(Screen(200, c.height));
    StartWatched(s, {"Fractal=2", "Detail=3"});
    static int16_t symmetry;
    symmetry = c.symmetry;
    Log.afterSetup = [](FractalRecord& record) {
        record.symmetry = symmetry;
        record.last_row = static_cast<int16_t>(symmetry == NoMirror ? record.screen_height : record.screen_height / 2);
    };
    Log.fake = Constant;
    NewPicture(s);
    s.idleUntil([] { return Dynamic.Renderer.BlockSize == 2; }, 2000);
    EXPECT_EQ(RowsOfBlock(8), c.eight);
    EXPECT_EQ(RowsOfBlock(4), c.four);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, StartRows,
    ::testing::Values(StartRowCase{600, RowMirror, Steps(-4, 292, 8), Steps(-4, 296, 4), "Mirrored600"},
                      // Without a mirror the first sweep starts at 0 and meets 600;
                      // the refinement sweeps start at -4 all the same.
                      StartRowCase{600, NoMirror, Steps(0, 592, 8), Steps(-4, 596, 4), "NoMirror600"},
                      StartRowCase{480, RowMirror, Steps(0, 232, 8), Steps(0, 236, 4), "Mirrored480"},
                      // 1080 / 2 = 540 is met by no sweep of 8: it ends at 544.
                      StartRowCase{1080, PointMirror, Steps(0, 536, 8), Steps(0, 536, 4), "Mirrored1080"}),
    [](const ::testing::TestParamInfo<StartRowCase>& info) { return info.param.name; });

struct CoverCase {
    int width, height;
    int16_t symmetry;
};

class Cover : public ::testing::TestWithParam<CoverCase> {};

// Whatever the blocks and their mirrors leave unpainted keeps the marker.
TEST_P(Cover, EverySweepEndsAndThePictureIsCovered) {
    const CoverCase& c = GetParam();
    harness::Session s(Screen(c.width, c.height));
    StartWatched(s, {"Fractal=2", "Detail=2", "Delay=100"});
    static int16_t symmetry;
    symmetry = c.symmetry;
    Log.afterSetup = [](FractalRecord& record) {
        record.symmetry = symmetry;
        record.last_row = static_cast<int16_t>(symmetry == NoMirror ? record.screen_height : record.screen_height / 2);
    };
    Log.fake = ColumnIndex;
    Log.recordPoints = false;
    NewPicture(s);
    PaintScreen(0, 0, c.width, c.height, Marker);
    ASSERT_TRUE(s.idleUntil([] { return Dynamic.DelayWaiting == 1; }, 5000));
    EXPECT_FALSE(MarkerIn(s, 0, 0, c.width, c.height));
}

INSTANTIATE_TEST_SUITE_P(Screens, Cover,
                         ::testing::Values(CoverCase{200, 270, RowMirror}, CoverCase{200, 270, PointMirror},
                                           CoverCase{200, 271, RowMirror}, CoverCase{200, 271, PointMirror},
                                           CoverCase{200, 270, NoMirror}, CoverCase{200, 600, NoMirror},
                                           CoverCase{200, 600, PointMirror}));

// On 481 rows the 8-pixel walk meets row 240 = H / 2 exactly, yet the mirror of
// row r is 480 - r: row 240 belongs to neither half and must still be painted.
TEST(OddHeight, MiddleRowIsPaintedWhenTheWalkMeetsHalfTheHeight) {
    const int w = 64, h = 481;
    const COLORREF marker = RGB(255, 0, 255);
    harness::Session s(Screen(w, h));
    StartWatched(s, {"Fractal=2", "Detail=2", "Delay=100"});
    Log.afterSetup = [](FractalRecord& record) {
        record.symmetry = RowMirror;
        record.last_row = static_cast<int16_t>(record.screen_height / 2);
    };
    Log.fake = Constant;
    Log.recordPoints = false;
    NewPicture(s);
    savertest::PaintScreen(0, 0, w, h, marker);
    // Medium: the 2-pixel sweep is the last one that runs to the end.
    ASSERT_TRUE(s.idleUntil([] { return Dynamic.DelayWaiting == 1; }, 5000));
    for (int x = 0; x < w; x++)
        ASSERT_NE(s.pixel(x, 240), marker) << x;
}

// --- Detail levels and the Delay wait ---

struct DetailCase {
    int detail;
    int passes;   // rows drawn, then the pass that ends the picture
    long calls;   // engine calls of the fixed picture
};

class Details : public ::testing::TestWithParam<DetailCase> {};

// One fixed picture (the Korua set, from a fixed clock) on a 320 x 240 screen.
TEST_P(Details, FixedPictureCostsItsEngineCalls) {
    const DetailCase& c = GetParam();
    harness::Session s(Screen(320, 240));
    StartWatched(s, {"Fractal=1", "Palette=1", "Index=0", "Invert=0", "Detail=" + std::to_string(c.detail)});
    s.setSeconds(2000000);
    NewPicture(s);
    Log.recordPoints = false;
    PictureRun run = RunToNextPicture(s);
    EXPECT_EQ(run.passes, c.passes);
    EXPECT_EQ(run.calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(Levels, Details,
                         ::testing::Values(DetailCase{1, 15 + 30 + 1 + 1, 1984}, DetailCase{2, 15 + 30 + 60 + 2 + 1, 5893},
                                           DetailCase{3, 15 + 30 + 60 + 120 + 1, 17381},
                                           DetailCase{7, 15 + 30 + 60 + 120 + 1, 17381}),
                         [](const ::testing::TestParamInfo<DetailCase>& info) {
                             return "Detail" + std::to_string(info.param.detail);
                         });

TEST(Details, FinishedPictureStandsForTheDelay) {
    harness::Session s(Screen(160, 120));
    StartWatched(s, {"Fractal=1", "Detail=1", "Delay=3"});
    ASSERT_TRUE(s.idleUntil([] { return Dynamic.DelayWaiting == 1; }, 1000));
    const long calls = Log.pointCalls;
    s.idle(50);
    EXPECT_EQ(SetupCalls(), 0);
    EXPECT_EQ(Log.pointCalls, calls);
    EXPECT_EQ(Dynamic.Renderer.SweepRow, 0) << "every waiting pass is undone";
    s.advanceMs(3000);
    s.idle(2);
    EXPECT_EQ(SetupCalls(), 1);
}

struct DetailEndCase {
    const char* name;
    int height;
    int detail;
    int delay;
    std::set<int> two, one;  // rows of the 2- and 1-pixel sweeps that are computed
    bool waits;              // the finished picture stands for the Delay
};

void PrintTo(const DetailEndCase& c, std::ostream* os) {
    *os << c.name;
}

class DetailEnds : public ::testing::TestWithParam<DetailEndCase> {};

TEST_P(DetailEnds, LastRowsAndTheWait) {
    const DetailEndCase& c = GetParam();
    harness::Session s(Screen(96, c.height));
    StartWatched(s, {"Fractal=2", "Detail=" + std::to_string(c.detail), "Delay=" + std::to_string(c.delay)});
    Log.afterSetup = [](FractalRecord& record) {
        record.symmetry = RowMirror;
        record.last_row = static_cast<int16_t>(record.screen_height / 2);
    };
    Log.fake = Constant;
    NewPicture(s);
    ASSERT_EQ(SetupCalls(), 1);
    ASSERT_TRUE(s.idleUntil([] { return Dynamic.DelayWaiting == 1 || SetupCalls() == 2; }, 20000));
    const std::set<int> two = RowsOfBlock(2), one = RowsOfBlock(1);
    EXPECT_EQ(two, c.two);
    EXPECT_EQ(one, c.one);
    if (c.waits) {
        EXPECT_EQ(SetupCalls(), 1);
        const long calls = Log.pointCalls;
        s.idle(30);
        EXPECT_EQ(Log.pointCalls, calls) << "a waiting picture computes nothing more";
        EXPECT_EQ(SetupCalls(), 1);
        s.advanceMs(static_cast<uint32_t>(c.delay) * 1000 + 1);
        s.idle(2);
        EXPECT_EQ(SetupCalls(), 2);
    } else {
        EXPECT_EQ(Dynamic.DelayWaiting, 0);
        EXPECT_EQ(SetupCalls(), 2) << "the next picture starts at once";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, DetailEnds,
    ::testing::Values(DetailEndCase{"Low600", 600, 1, 5, {-4, -2, 0}, {}, true},
                      DetailEndCase{"Medium600", 600, 2, 5, Steps(-4, 298, 2), {-4, -3, -2, -1, 0, 1}, true},
                      DetailEndCase{"HighDelay100On600", 600, 3, 100, Steps(-4, 298, 2), Steps(-4, 299, 1), false},
                      DetailEndCase{"Low480", 480, 1, 2, {0}, {}, true},
                      DetailEndCase{"Medium480", 480, 2, 2, Steps(0, 238, 2), {0, 1}, true}),
    [](const ::testing::TestParamInfo<DetailEndCase>& info) { return info.param.name; });

// --- colours of the indices ---

struct IndexCase {
    int16_t result;
    int entry;   // -1: black
};

class Indices : public ::testing::TestWithParam<IndexCase> {};

TEST_P(Indices, PaintTheirPaletteEntry) {
    const int w = 160, h = 120;
    harness::Session s(Screen(w, h));
    StartWatched(s, {"Fractal=1", "Palette=1"});
    static int16_t result;
    result = GetParam().result;
    Log.fake = [](const FractalRecord&) { return result; };
    PaintScreen(0, 0, w, h, Marker);
    tavik::records().beeps.clear();
    s.idle(1);
    const COLORREF expected = GetParam().entry < 0 ? RGB(0, 0, 0) : Dynamic.Colours.colours[GetParam().entry];
    EXPECT_EQ(s.pixel(0, 0), expected);
    EXPECT_EQ(s.pixel(w - 1, 7), expected);
    // Only the indices painted black beep, once for each block.
    if (GetParam().entry < 0) EXPECT_FALSE(tavik::records().beeps.empty());
    else EXPECT_TRUE(tavik::records().beeps.empty());
}

INSTANTIATE_TEST_SUITE_P(Results, Indices,
                         ::testing::Values(IndexCase{0, 0}, IndexCase{44, 44}, IndexCase{255, 255}, IndexCase{256, 0},
                                           IndexCase{300, 44}, IndexCase{32766, 254}, IndexCase{32767, -1},
                                           IndexCase{-1, -1}, IndexCase{-32768, -1}));

// --- the neighbour test and NoSkip ---

TEST(NeighbourSkip, UniformAreasCostOneCallAtTheEdges) {
    const int w = 160, h = 120;
    harness::Session s(Screen(w, h));
    StartWatched(s, {"Fractal=1", "Detail=3"});
    Log.fake = Constant;
    Log.afterSetup = [](FractalRecord& record) {
        record.symmetry = RowMirror;
        record.last_row = static_cast<int16_t>(record.screen_height / 2);
    };
    NewPicture(s);
    PictureRun run = RunToNextPicture(s);
    // 8: every block. Later sweeps: row 0 has no neighbour above, and the last
    // two columns of every row have one off the screen to their right.
    const long eight = 8 * (w / 8 + 1);
    const long four = (w / 4 + 1) + 2 * (15 - 1);
    const long two = (w / 2 + 1) + 2 * (30 - 1);
    const long one = (w + 1) + 2 * (60 - 1);
    EXPECT_EQ(run.calls, eight + four + two + one);
}

TEST(NeighbourSkip, ExpPicturesComputeEveryPixelFromTheSecondRowOn) {
    const int w = 160, h = 120;
    harness::Session s(Screen(w, h));
    StartWatched(s, {"Fractal=3", "Detail=3"});
    Log.fake = Constant;
    Log.afterSetup = [](FractalRecord& record) {
        record.symmetry = RowMirror;
        record.last_row = static_cast<int16_t>(record.screen_height / 2);
    };
    NewPicture(s);
    ASSERT_EQ(Dynamic.Record.fractal_type, TypeExpz);
    // The picture after this one is of another family.
    Dynamic.Fractal = 1;
    PictureRun exp = RunToNextPicture(s);
    const long eight = 8 * (w / 8 + 1);
    const long four = (w / 4 + 1) + 2 * (15 - 1);
    const long two = (w / 2 + 1) + 2 * (30 - 1);
    EXPECT_EQ(exp.calls, eight + four + two + 60 * (w + 1));

    // It keeps the neighbour test off in every sweep after the first.
    PictureRun korua = RunToNextPicture(s);
    EXPECT_EQ(Dynamic.Record.fractal_type, TypeKorua);
    EXPECT_EQ(korua.calls, eight + 15 * (w / 4 + 1) + 30 * (w / 2 + 1) + 60 * (w + 1));
}

// --- the inversion ---

TEST(Inversion, PointsAreCarriedThroughOneOverZ) {
    harness::Session s(Screen(160, 120));
    StartWatched(s, {"Fractal=2", "Invert=1"});
    s.idle(2);
    const ProgressiveRenderer& r = Dynamic.Renderer;
    ASSERT_EQ(Dynamic.Record.invert, 1);
    ASSERT_EQ(Log.points.size(), 2u * 21);
    for (size_t i = 0; i < Log.points.size(); i++) {
        const PointCall& c = Log.points[i];
        const std::complex<double> z(r.Left + (i % 21) * 8 * r.StepX, r.Top + c.row * r.StepY);
        if (z.real() == 0.0)
            continue;
        const std::complex<double> inverse = 1.0 / z;
        EXPECT_NEAR(c.x, inverse.real(), 1e-12 * std::abs(inverse)) << i;
        EXPECT_NEAR(c.y, inverse.imag(), 1e-12 * std::abs(inverse)) << i;
    }
}

// With the view starting at x = 0 every row begins with a point whose angle has
// no value: it takes the angle and modulus of the last point of the row above.
TEST(InversionAtZero, FirstPointOfARowRepeatsTheLastPointAbove) {
    const int w = 96, h = 80;
    harness::Session s(Screen(w, h));
    StartWatched(s, {"Fractal=2", "Invert=1", "Detail=3"});
    Log.afterSetup = [](FractalRecord& record) {
        record.view_left = 0.0f;
        record.view_right = 96.0f;
        record.view_top = 3.0f;
        record.view_bottom = -3.0f;
        record.symmetry = RowMirror;
        record.last_row = static_cast<int16_t>(record.screen_height / 2);
    };
    Log.fake = Constant;
    NewPicture(s);
    ASSERT_EQ(Dynamic.Record.invert, 1);
    s.idle(3);  // rows 0, 8 and 16 of the 8-pixel sweep: every block computed
    const size_t perRow = w / 8 + 1;
    ASSERT_EQ(Log.points.size(), 3 * perRow);
    for (size_t row = 1; row < 3; row++) {
        const PointCall& first = Log.points[row * perRow];
        const PointCall& above = Log.points[row * perRow - 1];
        EXPECT_EQ(first.x, above.x) << row;
        EXPECT_EQ(first.y, above.y) << row;
    }
    // The last point of row 8 is (96, 3 - 8 * 6 / 79), inverted.
    const double x = 96.0, y = 3.0 - 8 * (6.0 / 79.0);
    const double m = x * x + y * y;
    EXPECT_NEAR(Log.points[2 * perRow - 1].x, x / m, 1e-15);
    EXPECT_NEAR(Log.points[2 * perRow - 1].y, -y / m, 1e-15);
}

// --- one picture of each family, for a person to look at ---

TEST(Snapshots, OnePictureOfEachFamily) {
    const char* output = std::getenv("TAVIK_TEST_OUTPUT");
    if (output == nullptr || output[0] == 0)
        GTEST_SKIP() << "TAVIK_TEST_OUTPUT is not set";
    const char* names[11] = {"", "korua", "cosz", "expz", "sinz", "newtexpz", "jul_m_mg", "mandel", "three_four",
                             "cells", "magmag"};
    std::filesystem::create_directories(output);
    harness::Session s(Screen(640, 480, false));
    StartWatched(s, {"Fractal=1", "Detail=3"});
    Log.recordPoints = false;
    for (int16_t fractal = 1; fractal <= 10; fractal++) {
        Dynamic.Fractal = fractal;
        NewPicture(s);
        // The last row of the 1-pixel sweep: the picture is complete.
        ASSERT_TRUE(s.idleUntil([] {
            const ProgressiveRenderer& r = Dynamic.Renderer;
            return r.BlockSize == 1 && r.SweepRow == r.SweepEndRow - 1;
        }, 2000));
        std::string path = std::string(output) + "/koru_" + names[fractal] + ".png";
        EXPECT_TRUE(s.snapshot(path)) << path;
    }
}
