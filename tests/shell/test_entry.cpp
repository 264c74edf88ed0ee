// The saver entry: the command tail's choice, the single-instance rule, the
// full-screen window and the idle loop with its cursor and its prompt time-out.
#include "tests/shell/util.h"

using namespace shelltest;

namespace {

struct TailCase {
    const char* tail;
    bool runs;
};

void PrintTo(const TailCase& c, std::ostream* os) {
    *os << '"' << c.tail << '"';
}

std::string TailName(const std::string& tail) {
    std::string name;
    for (char c : tail) {
        if (c == '/')
            name += "Slash";
        else if (c == '-')
            name += "Minus";
        else if (c == ' ')
            name += "Blank";
        else
            name += c;
    }
    return name.empty() ? "Empty" : name;
}

class CommandTail : public ::testing::TestWithParam<TailCase> {};

TEST_P(CommandTail, RunsTheSaverOrShowsTheSettings) {
    harness::Session s;
    s.start(TestSaverInfo, GetParam().tail);
    s.idle(2);
    auto saver = s.findWindow(ClassName);
    auto settings = FindSettings(s);
    if (GetParam().runs) {
        ASSERT_TRUE(saver.has_value());
        EXPECT_FALSE(settings.has_value());
        EXPECT_GT(TestState.drawSteps, 0);
        s.key(VK_SPACE);
        ASSERT_TRUE(s.runUntilExit());
    } else {
        ASSERT_TRUE(settings.has_value());
        EXPECT_FALSE(saver.has_value());
        EXPECT_EQ(TestState.drawSteps, 0);
        s.clickControl(settings->hwnd, IDCANCEL);
        ASSERT_TRUE(s.runUntilExit());
    }
    EXPECT_EQ(s.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Tails, CommandTail,
                         ::testing::Values(TailCase{"/s", true}, TailCase{"-s", true}, TailCase{"/S", true},
                                           TailCase{"-S", true}, TailCase{"s", true}, TailCase{"S", true},
                                           TailCase{"sx", true}, TailCase{"/sx", true}, TailCase{"", false},
                                           TailCase{"/", false}, TailCase{"/c", false}, TailCase{"/p", false},
                                           TailCase{"c", false}, TailCase{" s", false}, TailCase{"-/s", false},
                                           TailCase{"/ s", false}),
                         [](const ::testing::TestParamInfo<TailCase>& info) { return TailName(info.param.tail); });

class SecondInstance : public ::testing::TestWithParam<const char*> {};

TEST_P(SecondInstance, EndsAtOnceWithOneAndShowsNothing) {
    harness::Session s;
    s.holdInstance(TestSaverInfo.fileName);
    s.start(TestSaverInfo, GetParam());
    EXPECT_FALSE(s.running());
    EXPECT_EQ(s.exitCode(), 1);
    EXPECT_TRUE(s.windows().empty());
    EXPECT_EQ(TestState.drawSteps, 0);
}

INSTANTIATE_TEST_SUITE_P(Tails, SecondInstance, ::testing::Values("s", "/s", ""),
                         [](const ::testing::TestParamInfo<const char*>& info) { return TailName(info.param); });

TEST(SaverWindow, CoversTheScreenAsAPopup) {
    harness::Config config;
    config.width = 800;
    config.height = 600;
    harness::Session s(config);
    s.start(TestSaverInfo, "s");
    auto saver = s.findWindow(ClassName);
    ASSERT_TRUE(saver.has_value());
    EXPECT_EQ(saver->caption, ClassName);
    EXPECT_TRUE(saver->style & WS_POPUP);
    EXPECT_FALSE(saver->style & WS_CAPTION);
    EXPECT_EQ(saver->rect.left, 0);
    EXPECT_EQ(saver->rect.top, 0);
    EXPECT_EQ(saver->rect.right, 800);
    EXPECT_EQ(saver->rect.bottom, 600);
    EXPECT_EQ(s.pixel(400, 300), RGB(0, 0, 0));  // the black class brush
    EXPECT_GE(TestState.userMessages, 1);        // WM_CREATE asked for the first picture
}

TEST(IdleLoop, DrawsOncePerIdlePassAndHidesTheCursorAfterTheFirst) {
    harness::Session s;
    s.start(TestSaverInfo, "s");
    int before = TestState.drawSteps;
    EXPECT_EQ(before, 0);
    EXPECT_TRUE(s.cursorVisible());
    s.idle(1);
    EXPECT_EQ(TestState.drawSteps, 1);
    EXPECT_FALSE(s.cursorVisible());
    s.idle(5);
    EXPECT_EQ(TestState.drawSteps, 6);
    EXPECT_FALSE(s.cursorVisible());
    s.key(VK_SPACE);
    ASSERT_TRUE(s.runUntilExit());
    EXPECT_TRUE(s.cursorVisible());  // given back at the window's end
    EXPECT_EQ(TestState.releaseCalls, 1);
}

// Ended before any idle pass hid the cursor: there is no saved cursor, and the
// one showing must stay.
TEST(IdleLoop, KeyBeforeTheFirstPassEndsWithTheCursorStillShowing) {
    harness::Session s;
    s.start(TestSaverInfo, "s");
    ASSERT_EQ(TestState.drawSteps, 0);
    s.key(VK_SPACE);
    ASSERT_TRUE(s.runUntilExit());
    EXPECT_EQ(s.exitCode(), 0);
    EXPECT_TRUE(s.cursorVisible());
}

// With a password, a key before the first pass opens the prompt while the
// cursor still shows: the prompt keeps it, Cancel hides it, the end gives it back.
TEST(IdleLoop, PromptOpenedBeforeTheFirstPassKeepsTheCursor) {
    harness::Session s;
    s.writeFile("FRACTAL.INI", Section("PassOn=1\r\nPass2=\r\n"));
    s.start(TestSaverInfo, "s");
    ASSERT_EQ(TestState.drawSteps, 0);
    s.key(VK_SPACE);
    s.idle(3);
    ASSERT_GT(TestState.drawSteps, 0);
    auto prompt = FindPrompt(s);
    ASSERT_TRUE(prompt.has_value());
    EXPECT_TRUE(s.cursorVisible());
    s.clickControl(prompt->hwnd, IDC_PROMPT_CANCEL);
    s.idle(3);
    ASSERT_FALSE(FindPrompt(s).has_value());
    EXPECT_FALSE(s.cursorVisible());
    s.key(VK_SPACE);
    s.idle(3);
    ASSERT_TRUE(FindPrompt(s).has_value());
    EXPECT_TRUE(s.cursorVisible());
    s.key(VK_RETURN);
    ASSERT_TRUE(s.runUntilExit(1000));
    EXPECT_TRUE(s.cursorVisible());
}

// A window that cannot be created ends the program with 1, without a message.
TEST(SaverWindow, CreationFailureEndsWithOne) {
    TestOptions.failCreate = true;
    harness::Session s;
    s.start(TestSaverInfo, "s");
    ASSERT_TRUE(s.runUntilExit(100));
    EXPECT_EQ(s.exitCode(), 1);
    EXPECT_TRUE(s.windows().empty());
    EXPECT_TRUE(s.messageBoxes().empty());
    EXPECT_EQ(TestState.drawSteps, 0);
}

// The class background follows the threshold read before the class is
// registered: black when it is 0, else none, so the desktop stays on the screen.
struct BackgroundCase {
    const char* name;
    const char* level;
    bool black;
};

void PrintTo(const BackgroundCase& c, std::ostream* os) {
    *os << c.name;
}

class ThresholdBackground : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(ThresholdBackground, BlackOnlyWhenTheThresholdIsZero) {
    harness::Session s;
    s.writeFile("FRACTAL.INI", Section(std::string("Level=") + GetParam().level + "\r\n"));
    // A point of the desktop picture that is not black.
    int x = -1, y = 100;
    for (int i = 10; i < 600 && x < 0; i += 7)
        if (s.pixel(i, y) != RGB(0, 0, 0))
            x = i;
    ASSERT_GE(x, 0);
    COLORREF desktop = s.pixel(x, y);
    s.start(ThresholdSaverInfo, "s");
    s.idle(2);
    ASSERT_TRUE(s.findWindow(ClassName).has_value());
    EXPECT_EQ(s.pixel(x, y), GetParam().black ? RGB(0, 0, 0) : desktop);
    // Read before the class is registered and again at the window's creation.
    EXPECT_EQ(TestState.loads, 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, ThresholdBackground,
                         ::testing::Values(BackgroundCase{"Zero", "0", true}, BackgroundCase{"One", "1", false},
                                           BackgroundCase{"Large", "200", false}),
                         [](const ::testing::TestParamInfo<BackgroundCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
