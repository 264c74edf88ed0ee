// The sine-power orbits that chaos.scr and twist.scr share: a picture cut
// short by WM_USER and the restart counter that runs on across it.
#include "savers/plotting/chaos/chaos.h"
#include "savers/plotting/twist/twist.h"
#include "tests/savers/plotting/common/plot_test.h"

using namespace plottest;

namespace {

// A WM_USER in mid-picture (the password prompt sends one) starts a new
// picture at once; the orbit restarts keep counting from the program start.
struct CutShort {
    const char* name;
    const tavik::ProgramInfo* program;
    SinePowerState* state;
};

void PrintTo(const CutShort& saver, std::ostream* out) {
    *out << saver.name;
}

class SinePowerCutShort : public ::testing::TestWithParam<CutShort> {};

TEST_P(SinePowerCutShort, RestartCounterRunsOn) {
    harness::Session s(Screen());
    s.start(*GetParam().program, "s");
    SinePowerState& state = *GetParam().state;
    s.idle(3);
    ASSERT_EQ(state.RestartCounter, 3);
    PostMessage(Shell.SaverWindow, WM_USER, 0, 0);
    s.idle(1);
    EXPECT_TRUE(AllBlack(s));
    EXPECT_EQ(state.StepCounter, 0);
    EXPECT_EQ(state.RestartCounter, 3);
    s.idle(1);
    EXPECT_EQ(state.StepCounter, 1);
    EXPECT_EQ(state.RestartCounter, 4);
    const COLORREF first = state.OrbitColour;
    s.idle(1);  // the fifth step since the program started, the second of this picture
    EXPECT_EQ(state.StepCounter, 2);
    EXPECT_EQ(state.RestartCounter, 0);
    EXPECT_NE(state.OrbitColour, first);
}

INSTANTIATE_TEST_SUITE_P(Savers, SinePowerCutShort,
                         ::testing::Values(CutShort{"Chaos", &ChaosProgram, &Chaos},
                                           CutShort{"Twist", &TwistProgram, &Twist}),
                         [](const ::testing::TestParamInfo<CutShort>& info) { return std::string(info.param.name); });

}  // namespace
