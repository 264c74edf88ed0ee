// cardel.scr full screen on a fixed tick count and clock: the start value,
// colour and view drawn from the ticks, the coefficients from the clock, the
// first points, the orbit restarts, the picture end, the pacing,
// hand-edited settings, and two pictures started in one second of the clock.
#include <limits>
#include "savers/plotting/cardel/quibbet.h"
#include "tests/savers/plotting/common/plot_test.h"

using namespace plottest;

namespace {

const char Section[] = "Quorvane Screen Saver.Quibbet";
const COLORREF FirstColour = RGB(134, 31, 38);

// The ticks read 1000 at window creation (seed 1000: start value, colour,
// mirroring); the clock reads 1000000 s at the picture start (seed 16960:
// ra 480, rb 156, and both coefficients forced to 1).
TEST(QuibbetPicture, FirstPictureFromTheTickAndClockSeeds) {
    harness::Session s(Screen());
    s.start(QuibbetProgram, "s");
    EXPECT_FLOAT_EQ(Quibbet.x, -5.683f);
    EXPECT_FLOAT_EQ(Quibbet.y, -5.683f);
    EXPECT_EQ(Quibbet.OrbitColour, FirstColour);
    // Mirrored: plane x = 19 at the left edge, -13 at the right.
    EXPECT_EQ(Quibbet.ViewLeft, 19.0f);
    EXPECT_EQ(Quibbet.ViewRight, -13.0f);
    EXPECT_EQ(Quibbet.ViewWidth, -32.0f);
    EXPECT_EQ(Quibbet.ViewTop, -11.0f);
    EXPECT_EQ(Quibbet.ViewHeight, 25.5f);
    EXPECT_EQ(Quibbet.a, 1.0f);
    EXPECT_EQ(Quibbet.b, 1.0f);
    EXPECT_TRUE(AllBlack(s));

    s.idle(1);
    std::vector<Lit> lit = LitPixels(s);
    ASSERT_EQ(lit.size(), 159u);
    for (const Lit& p : lit)
        EXPECT_EQ(p.colour, FirstColour);
    const std::vector<Lit> first = {lit[0], lit[1], lit[2]};
    EXPECT_EQ(first, (std::vector<Lit>{{306, 11, FirstColour}, {386, 11, FirstColour}, {171, 21, FirstColour}}));
}

// With Gravitation and Spatiation 5 neither coefficient can be forced to 1,
// so they show the draws themselves: a = 480 / 1000000 + 0.998 - 5 / 200 and
// b = 156 / 1000 + 0.6 - 5 / 18, in real arithmetic.
TEST(QuibbetPicture, CoefficientsFromTheDrawsAndTheSettings) {
    harness::Session s(Screen());
    WriteSettings(s, Section, {"Slide1=5", "Slide2=5"});
    s.start(QuibbetProgram, "s");
    EXPECT_FLOAT_EQ(Quibbet.a, 0.97348f);
    EXPECT_FLOAT_EQ(Quibbet.b, static_cast<float>(0.756 - 5.0 / 18.0));
}

TEST(QuibbetPicture, EveryTenthStepStartsAnOrbitInANewColour) {
    harness::Session s(Screen());
    s.start(QuibbetProgram, "s");
    s.idle(9);
    EXPECT_EQ(Quibbet.OrbitColour, FirstColour);
    s.idle(1);
    EXPECT_EQ(Quibbet.OrbitColour, RGB(236, 5, 67));
    EXPECT_EQ(Quibbet.RestartCounter, 0);
    // The new orbit starts on the diagonal.
    int fresh = 0;
    for (const Lit& p : LitPixels(s))
        fresh += p.colour == RGB(236, 5, 67);
    EXPECT_GT(fresh, 0);
}

// A picture is 650 steps: the first orbit and one more from each tenth step,
// the last of them (step 650) drawn just before the picture ends; 66 orbits
// in all. The next picture's start value and colour come from the draws after
// that last restart.
TEST(QuibbetPicture, EndsAfter650StepsOf66Orbits) {
    harness::Session s(Screen());
    s.start(QuibbetProgram, "s");
    s.idle(649);
    EXPECT_EQ(Quibbet.StepCounter, 649);
    EXPECT_FALSE(AllBlack(s));
    s.idle(1);
    EXPECT_EQ(Quibbet.StepCounter, 0);
    EXPECT_TRUE(AllBlack(s));  // WM_USER has started the next picture
    EXPECT_FLOAT_EQ(Quibbet.x, 1.126f);
    EXPECT_EQ(Quibbet.OrbitColour, RGB(54, 130, 213));
    EXPECT_EQ(Quibbet.ViewLeft, -13.0f);  // not mirrored this time
    EXPECT_EQ(Quibbet.ViewWidth, 32.0f);
    s.idle(1);
    EXPECT_EQ(Quibbet.StepCounter, 1);
    EXPECT_FALSE(AllBlack(s));
}

// Pacing: each step lasts at least 24 ms of the tick count, also across its wrap.
TEST(QuibbetPicture, StepsLast24MillisecondsAcrossTheTickWrap) {
    harness::Session s(Screen());
    s.start(QuibbetProgram, "s");
    for (uint32_t startTick : {0x1000u, 0xFFFFFFF0u}) {
        s.setTicks(startTick);
        const uint32_t before = s.ticks();
        s.idle(1);
        const uint32_t spent = s.ticks() - before;
        EXPECT_GE(spent, 24u) << startTick;
        EXPECT_LT(spent, 48u) << startTick;
    }
}

struct Sliders {
    const char* key;
    int gravitation, spatiation;
};

// Hand-edited values outside the sliders' ranges would drive the orbit to
// infinity within a few dozen points; they are brought into the ranges, and
// every step returns and every picture ends.
void PrintTo(const Sliders& sliders, std::ostream* out) {
    *out << sliders.key;
}

class QuibbetHandEdited : public ::testing::TestWithParam<Sliders> {};

TEST_P(QuibbetHandEdited, StepsReturnAndThePictureEnds) {
    harness::Session s(Screen());
    WriteSettings(s, Section, {GetParam().key});
    s.start(QuibbetProgram, "s");
    EXPECT_EQ(Quibbet.Gravitation, GetParam().gravitation);
    EXPECT_EQ(Quibbet.Spatiation, GetParam().spatiation);
    s.idle(649);
    EXPECT_EQ(Quibbet.StepCounter, 649);
    s.idle(1);
    EXPECT_EQ(Quibbet.StepCounter, 0);
    EXPECT_TRUE(AllBlack(s));
}

INSTANTIATE_TEST_SUITE_P(Keys, QuibbetHandEdited,
                         ::testing::Values(Sliders{"Slide1=10", 10, 0}, Sliders{"Slide2=10", 0, 10},
                                           Sliders{"Slide1=400", 10, 0}, Sliders{"Slide2=100", 0, 10},
                                           Sliders{"Slide1=-1", 0, 0}, Sliders{"Slide2=-32768", 0, 0},
                                           Sliders{"Slide1=junk", 0, 0}));

// An orbit far off the screen, or one that is not a number, is tested against
// the screen before its position is made an integer, and draws nothing.
struct Orbit {
    const char* name;
    float x, y;
};

void PrintTo(const Orbit& orbit, std::ostream* out) {
    *out << orbit.name;
}

class QuibbetOffScreen : public ::testing::TestWithParam<Orbit> {};

TEST_P(QuibbetOffScreen, DrawsNothing) {
    harness::Session s(Screen());
    s.start(QuibbetProgram, "s");
    Quibbet.x = GetParam().x;
    Quibbet.y = GetParam().y;
    s.idle(1);
    EXPECT_EQ(Quibbet.StepCounter, 1);
    EXPECT_TRUE(AllBlack(s));
}

INSTANTIATE_TEST_SUITE_P(Orbits, QuibbetOffScreen,
                         ::testing::Values(Orbit{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                           Orbit{"Infinite", std::numeric_limits<float>::infinity(), 1.0f},
                                           Orbit{"Huge", 1e30f, -1e30f}),
                         [](const ::testing::TestParamInfo<Orbit>& info) { return std::string(info.param.name); });

TEST(QuibbetPicture, EndsOnAKey) {
    harness::Session s(Screen());
    s.start(QuibbetProgram, "s");
    s.idle(2);
    s.key(VK_SPACE);
    ASSERT_TRUE(s.runUntilExit());
    EXPECT_EQ(s.exitCode(), 0);
}

// Two cardel.scr pictures started in the same second of the clock: the same
// coefficients (Gravitation and Spatiation 5 show the draws themselves) and
// the same start value and colour at the scheduled restart, but their first
// orbits differ, since those come before the reseeding. The second picture's
// first orbit is drawn from the clock seed's fifth and sixth draws, unmirrored.
TEST(QuibbetSameSecond, SameCoefficientsAndRestartsDifferentFirstOrbit) {
    harness::Session s(Screen());
    WriteSettings(s, "Quorvane Screen Saver.Quibbet", {"Slide1=5", "Slide2=5"});
    s.start(QuibbetProgram, "s");
    EXPECT_FLOAT_EQ(Quibbet.x, -5.683f);
    EXPECT_EQ(Quibbet.ViewLeft, 19.0f);
    EXPECT_FLOAT_EQ(Quibbet.a, 0.97348f);
    EXPECT_FLOAT_EQ(Quibbet.b, 0.47822222f);

    PostMessage(Shell.SaverWindow, WM_USER, 0, 0);
    s.idle(1);
    EXPECT_EQ(Quibbet.StepCounter, 0);
    EXPECT_FLOAT_EQ(Quibbet.x, -6.629f);
    EXPECT_FLOAT_EQ(Quibbet.y, -6.629f);
    EXPECT_EQ(Quibbet.OrbitColour, RGB(236, 5, 67));
    EXPECT_EQ(Quibbet.ViewLeft, -13.0f);
    EXPECT_EQ(Quibbet.ViewWidth, 32.0f);
    EXPECT_FLOAT_EQ(Quibbet.a, 0.97348f);
    EXPECT_FLOAT_EQ(Quibbet.b, 0.47822222f);

    s.idle(9);
    EXPECT_EQ(Quibbet.RestartCounter, 9);
    s.idle(1);
    EXPECT_EQ(Quibbet.RestartCounter, 0);
    EXPECT_EQ(Quibbet.OrbitColour, RGB(236, 5, 67));
}

}  // namespace
