// twist.scr full screen on a fixed tick count: the parameters and first points
// of a picture, the seed taken once from the ticks, and hand-edited settings.
#include "savers/plotting/twist/twist.h"
#include "tests/savers/plotting/common/plot_test.h"

using namespace plottest;

namespace {

const char Section[] = "Quorvane Screen Saver.Twist";

// The tick count reads 1000 at window creation: the seed is 1000.
TEST(TwistPicture, FirstPictureFromTheTickSeed) {
    harness::Session s(Screen(true, 1000));
    s.start(TwistProgram, "s");
    EXPECT_FLOAT_EQ(Twist.x, 4.5469999f);   // the orbit start before any step
    EXPECT_FLOAT_EQ(Twist.y, 3.4330001f);
    EXPECT_FLOAT_EQ(Twist.a, 1524.0f / 6000.0f);
    EXPECT_FLOAT_EQ(Twist.b, 13999.0f / 9000.0f + 1.0f);
    EXPECT_FLOAT_EQ(Twist.c, 4677.0f / 9000.0f);
    EXPECT_FLOAT_EQ(Twist.ViewLeft, -8.289f + 4677.0f / 18000.0f);
    EXPECT_FLOAT_EQ(Twist.ViewWidth, 16.578f);
    EXPECT_EQ(Twist.EscapeBound, 515);
    EXPECT_EQ(Twist.StepsPerPicture, 300);
    EXPECT_EQ(Twist.OrbitColour, RGB(213, 250, 87));

    s.idle(1);
    std::vector<Lit> lit = LitPixels(s);
    ASSERT_EQ(lit.size(), 200u);
    const COLORREF c = RGB(213, 250, 87);
    const std::vector<Lit> first = {lit[0], lit[1], lit[2], lit[3]};
    EXPECT_EQ(first, (std::vector<Lit>{{329, 35, c}, {322, 36, c}, {337, 36, c}, {316, 37, c}}));
    for (const Lit& p : lit)
        EXPECT_EQ(p.colour, c);
}

TEST(TwistPicture, AnotherTickCountGivesAnotherPicture) {
    harness::Session s(Screen(true, 1001));
    s.start(TwistProgram, "s");
    EXPECT_EQ(Twist.OrbitColour, RGB(242, 204, 241));
    EXPECT_FLOAT_EQ(Twist.b, 1.2023333f);
    s.idle(1);
    std::vector<Lit> lit = LitPixels(s);
    ASSERT_EQ(lit.size(), 192u);  // eight points fell on pixels already lit
    EXPECT_EQ(lit[0], (Lit{455, 102, RGB(242, 204, 241)}));
}

// The fifth step starts a new orbit; the picture ends after 300 steps.
TEST(TwistPicture, RestartsOnTheFifthStepAndEndsAfter300) {
    harness::Session s(Screen(true, 1000));
    s.start(TwistProgram, "s");
    s.idle(5);
    EXPECT_NE(Twist.OrbitColour, RGB(213, 250, 87));
    s.idle(295);
    EXPECT_EQ(Twist.StepCounter, 0);
    EXPECT_TRUE(AllBlack(s));
    s.idle(1);
    EXPECT_FALSE(AllBlack(s));
}

struct Limits {
    const char* key;
    int steps;
    int bound;
};

void PrintTo(const Limits& limits, std::ostream* out) {
    *out << limits.key;
}

// Hand-edited values that would make a step or a picture endless are brought
// into the sliders' ranges; every step returns and every picture ends.
class TwistHandEdited : public ::testing::TestWithParam<Limits> {};

TEST_P(TwistHandEdited, StepsReturnAndThePictureEnds) {
    harness::Session s(Screen());
    WriteSettings(s, Section, {GetParam().key});
    s.start(TwistProgram, "s");
    EXPECT_EQ(Twist.StepsPerPicture, GetParam().steps);
    EXPECT_EQ(Twist.EscapeBound, GetParam().bound);
    s.idle(GetParam().steps);
    EXPECT_EQ(Twist.StepCounter, 0);
    EXPECT_TRUE(AllBlack(s));
}

INSTANTIATE_TEST_SUITE_P(Keys, TwistHandEdited,
                         ::testing::Values(Limits{"Slide2=0", 300, 15}, Limits{"Slide2=10", 300, 1015},
                                           Limits{"Slide2=-1", 300, 15}, Limits{"Slide2=327", 300, 32715},
                                           Limits{"Slide2=328", 300, 1015}, Limits{"Slide1=-2", 300, 515},
                                           Limits{"Slide1=-1", 150, 515}, Limits{"Slide1=300", 1800, 515},
                                           Limits{"Slide1=-32768", 300, 515}));

}  // namespace
