// A second look at the two-slider savers: what their first tests leave open.
// The edge of the screen in chaos.scr, a picture cut short by WM_USER, two
// cardel.scr pictures in one second of the clock, moire.scr's inward pass, and
// the texts of the settings dialogs.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include "savers/plotting/cardel/quibbet.h"
#include "savers/plotting/chaos/chaos.h"
#include "savers/plotting/moire/moire.h"
#include "savers/plotting/twist/twist.h"
#include "tests/chaos/plot_test.h"

using namespace plottest;

namespace {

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

// moire.scr's second pass runs inward with d = 2 and the offset drawn at the
// end of the first (0 for the clock seed 16960). Its k-th step paints frame
// r = 241 - k with A = 2k and B = A + 2 (320 - j) from j = 320 down; frame 0
// keeps the colours of the first pass (A = r + 1, B = j + 1, offset 16).
TEST(MoireInwardPass, PaintsFrames240DownTo1) {
    constexpr int CentreX = 320, CentreY = 240;
    harness::Session s(Screen());
    s.start(MoireProgram, "s");
    s.idle(240);
    ASSERT_EQ(Moire.MoireDirection, 0);
    ASSERT_EQ(Moire.ColourOffset, 0);
    s.idle(240);
    EXPECT_EQ(Moire.MoireDirection, 1);
    EXPECT_EQ(Moire.MoireRow, -1);
    EXPECT_EQ(Moire.MoireIncrement, 3);

    auto colour = [](uint32_t a, uint32_t b, int offset) {
        const int32_t q = static_cast<int32_t>(a * a + b * b) >> 10;
        return Moire.MoireColourTable[static_cast<uint8_t>(q % 32 + offset)];
    };
    int wrong = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            const int dx = std::abs(x - CentreX), dy = std::abs(y - CentreY);
            const uint32_t r = std::min(dx, dy), j = std::max(dx, dy);
            const COLORREF expected = r == 0 ? colour(r + 1, j + 1, 16)
                                             : colour(2 * (CentreY + 1 - r), 2 * (CentreY + 1 - r + CentreX - j), 0);
            wrong += s.pixel(x, y) != expected;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(s.pixel(0, 0), colour(2, 2, 0));  // frame 240, the first of the pass, on row 0
}

// After the pass with d = 32000 the increment starts again at 1.
TEST(MoireInwardPass, IncrementReturnsToOneAfter32000) {
    harness::Session s(Screen());
    s.start(MoireProgram, "s");
    Moire.MoireIncrement = 31999;
    s.idle(240);
    EXPECT_EQ(Moire.MoireIncrement, 32000);
    s.idle(239);
    EXPECT_EQ(Moire.MoireA, 239 * 32000);
    s.idle(1);
    EXPECT_EQ(Moire.MoireIncrement, 1);
    EXPECT_EQ(Moire.MoireA, 0);
    s.idle(1);
    EXPECT_EQ(Moire.MoireA, 1);
}

// The settings dialogs show their saver's title line, labels and end labels.
struct DialogTexts {
    const char* name;
    const tavik::ProgramInfo* program;
    const char* caption;
    std::vector<std::string> statics;
};

void PrintTo(const DialogTexts& texts, std::ostream* out) {
    *out << texts.name;
}

class TwoSliderTexts : public ::testing::TestWithParam<DialogTexts> {};

TEST_P(TwoSliderTexts, ShowsTitleLabelsAndEndLabels) {
    harness::Session s;
    s.start(*GetParam().program, "");
    auto dialog = s.findWindow(GetParam().caption);
    ASSERT_TRUE(dialog.has_value());
    std::multiset<std::string> shown;
    for (const harness::ControlInfo& control : dialog->controls)
        if (control.className == "STATIC" && !control.text.empty())
            shown.insert(control.text);
    EXPECT_EQ(shown, std::multiset<std::string>(GetParam().statics.begin(), GetParam().statics.end()));
    savertest::CloseDialog(s, dialog->hwnd, IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(
    Savers, TwoSliderTexts,
    ::testing::Values(
        DialogTexts{"Chaos", &ChaosProgram, "Tavik Chaos",
                    {"Chaos - 1996", "Low                           High", "Density", "Spatiation"}},
        DialogTexts{"Twist", &TwistProgram, "Tavik Twist",
                    {"Twist - 1996", "Low                           High", "Density", "Spatiation"}},
        DialogTexts{"Quibbet", &QuibbetProgram, "Tavik Quibbetman",
                    {"Quibbetman - 1996", "Standard               Modified", "Gravitation", "Spatiation"}},
        DialogTexts{"Moire", &MoireProgram, "Tavik Moire",
                    {"Moire - 1996", "Modified               Standard", "Standard               Modified",
                     "Progresion", "Deformation"}}),
    [](const ::testing::TestParamInfo<DialogTexts>& info) { return std::string(info.param.name); });

}  // namespace
