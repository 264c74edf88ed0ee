// chaos.scr full screen on a fixed clock: the parameters and first points of a
// picture, the scheduled orbit restart, the picture ends, hand-edited settings,
// and the left edge of the screen.
#include <cmath>
#include <set>
#include "savers/plotting/chaos/chaos.h"
#include "tests/savers/plotting/common/plot_test.h"

using namespace plottest;

namespace {

const char Section[] = "Quorvane Screen Saver.Chaos";

// The clock reads 1000000 s at the start: the seed is 16960.
TEST(ChaosPicture, FirstPictureFromTheClockSeed) {
    harness::Session s(Screen());
    s.start(ChaosProgram, "s");
    // Half size 1.844 is below 2, so the first orbit starts at (0, 0).
    EXPECT_FLOAT_EQ(Chaos.a, 11517.0f / 9000.0f);
    EXPECT_FLOAT_EQ(Chaos.b, 2349.0f / 9000.0f);
    EXPECT_FLOAT_EQ(Chaos.c, 15994.0f / 9000.0f);
    EXPECT_FLOAT_EQ(Chaos.p, 0.299f);
    EXPECT_FLOAT_EQ(Chaos.ViewLeft, -1.844f + 15994.0f / 18000.0f);
    EXPECT_FLOAT_EQ(Chaos.ViewWidth, 3.688f);
    EXPECT_EQ(Chaos.EscapeBound, 5100);
    EXPECT_EQ(Chaos.StepsPerPicture, 300);
    EXPECT_EQ(Chaos.OrbitColour, RGB(94, 229, 136));
    EXPECT_TRUE(AllBlack(s));  // no point before the first draw step

    s.idle(1);
    std::vector<Lit> lit = LitPixels(s);
    ASSERT_EQ(lit.size(), 200u);  // 200 kept points, all inside the view
    for (const Lit& p : lit)
        EXPECT_EQ(p.colour, RGB(94, 229, 136));
    const std::vector<Lit> first = {lit[0], lit[1], lit[2], lit[3]};
    const COLORREF c = RGB(94, 229, 136);
    EXPECT_EQ(first, (std::vector<Lit>{{226, 101, c}, {241, 102, c}, {185, 104, c}, {219, 105, c}}));
}

TEST(ChaosPicture, EveryFifthStepStartsAnOrbitInANewColour) {
    harness::Session s(Screen());
    s.start(ChaosProgram, "s");
    s.idle(4);
    for (const Lit& p : LitPixels(s))
        ASSERT_EQ(p.colour, RGB(94, 229, 136));
    s.idle(1);
    int fresh = 0;
    for (const Lit& p : LitPixels(s))
        fresh += p.colour == RGB(252, 105, 167);
    EXPECT_GT(fresh, 150);
    EXPECT_EQ(Chaos.RestartCounter, 0);
}

struct PictureLength {
    const char* key;
    int steps;
};

void PrintTo(const PictureLength& length, std::ostream* out) {
    *out << length.key;
}

// Hand-edited Densities that would give 0 or fewer steps (a picture without
// end) are brought into the slider's range; the others keep their length.
class ChaosPictureLength : public ::testing::TestWithParam<PictureLength> {};

TEST_P(ChaosPictureLength, ClearsAfterItsSteps) {
    harness::Session s(Screen());
    WriteSettings(s, Section, {GetParam().key});
    s.start(ChaosProgram, "s");
    EXPECT_EQ(Chaos.StepsPerPicture, GetParam().steps);
    s.idle(GetParam().steps - 1);
    EXPECT_EQ(Chaos.StepCounter, GetParam().steps - 1);
    EXPECT_FALSE(AllBlack(s));
    s.idle(1);
    EXPECT_EQ(Chaos.StepCounter, 0);
    EXPECT_TRUE(AllBlack(s));  // the next picture has started on a cleared screen
    s.idle(GetParam().steps);
    EXPECT_EQ(Chaos.StepCounter, 0);
    EXPECT_TRUE(AllBlack(s));
}

INSTANTIATE_TEST_SUITE_P(Densities, ChaosPictureLength,
                         ::testing::Values(PictureLength{"Slide1=0", 300}, PictureLength{"Slide1=1", 450},
                                           PictureLength{"Slide1=10", 1800}, PictureLength{"Slide1=-1", 150},
                                           PictureLength{"Slide1=-2", 300}, PictureLength{"Slide1=217", 1800},
                                           PictureLength{"Slide1=-32768", 300}));

struct Bound {
    const char* key;
    int bound;
};

void PrintTo(const Bound& bound, std::ostream* out) {
    *out << bound.key;
}

// An escape bound below 0 would reject every point and the step would never
// return; such hand-edited Spatiations are brought into the slider's range.
class ChaosEscapeBound : public ::testing::TestWithParam<Bound> {};

TEST_P(ChaosEscapeBound, StepsReturnWithTheirPoints) {
    harness::Session s(Screen());
    WriteSettings(s, Section, {GetParam().key});
    s.start(ChaosProgram, "s");
    EXPECT_EQ(Chaos.EscapeBound, GetParam().bound);
    s.idle(10);
    EXPECT_EQ(Chaos.StepCounter, 10);
    EXPECT_FALSE(AllBlack(s));
}

INSTANTIATE_TEST_SUITE_P(Spatiations, ChaosEscapeBound,
                         ::testing::Values(Bound{"Slide2=0", 100}, Bound{"Slide2=5", 5100},
                                           Bound{"Slide2=32", 32100}, Bound{"Slide2=-1", 100},
                                           Bound{"Slide2=33", 10100}, Bound{"Slide2=65", 10100},
                                           Bound{"Slide2=-32768", 100}, Bound{"Slide2=junk", 100}));

// Pacing: each step lasts at least 20 ms of the tick count, also across its wrap.
TEST(ChaosPicture, StepsLastTwentyMillisecondsAcrossTheTickWrap) {
    harness::Session s(Screen());
    s.start(ChaosProgram, "s");
    s.setTicks(0xFFFFFFF0u);
    const uint32_t before = s.ticks();
    s.idle(1);
    const uint32_t spent = s.ticks() - before;
    EXPECT_GE(spent, 20u);
    EXPECT_LT(spent, 40u);
}

TEST(ChaosPicture, EndsOnAKey) {
    harness::Session s(Screen());
    s.start(ChaosProgram, "s");
    s.idle(3);
    s.key(VK_SPACE);
    ASSERT_TRUE(s.runUntilExit());
    EXPECT_EQ(s.exitCode(), 0);
}

// The clock seed 16960 gives a view whose left edge is plane x -0.95544446
// and c = 15994 / 9000. From x = 0 the next point is (y, c): started at
// y = ViewLeft it lands on screen column 0.0 exactly, one float further right
// at a column just above 0; both on row 355 (c maps to 355.647).
struct LeftEdge {
    const char* name;
    bool nudged;    // y one float to the right of ViewLeft
    bool drawn;     // does column 0 of row 355 light up
};

void PrintTo(const LeftEdge& edge, std::ostream* out) {
    *out << edge.name;
}

class ChaosLeftEdge : public ::testing::TestWithParam<LeftEdge> {};

TEST_P(ChaosLeftEdge, ColumnZeroOnlyForPositionsAboveZero) {
    harness::Session s(Screen());
    s.start(ChaosProgram, "s");
    ASSERT_FLOAT_EQ(Chaos.ViewLeft, -0.95544446f);
    Chaos.x = 0.0f;
    Chaos.y = GetParam().nudged ? std::nextafter(Chaos.ViewLeft, 1.0f) : Chaos.ViewLeft;
    s.idle(1);
    EXPECT_EQ(Chaos.StepCounter, 1);
    EXPECT_EQ(s.pixel(0, 355), GetParam().drawn ? RGB(94, 229, 136) : RGB(0, 0, 0));
    // Most of the 200 kept points of this orbit lie inside the escape circle
    // but outside the view: they count and draw nothing.
    std::set<std::pair<int, int>> places;
    for (const Lit& p : LitPixels(s))
        places.insert({p.x, p.y});
    EXPECT_EQ(places.count({534, 4}), 1u);
    EXPECT_EQ(places.count({631, 63}), 1u);
    EXPECT_LT(places.size(), 60u);
}

INSTANTIATE_TEST_SUITE_P(Positions, ChaosLeftEdge,
                         ::testing::Values(LeftEdge{"ExactlyZero", false, false}, LeftEdge{"JustAboveZero", true, true}),
                         [](const ::testing::TestParamInfo<LeftEdge>& info) { return std::string(info.param.name); });

}  // namespace
