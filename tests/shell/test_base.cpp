// The saver window's base procedure: what ends a saver without password, what
// does not, and what asks for the password instead.
#include <functional>
#include "tests/shell/util.h"

using namespace shelltest;

namespace {

using Action = std::function<void(harness::Session&, POINT start)>;

struct InputCase {
    const char* name;
    Action act;
};

void PrintTo(const InputCase& c, std::ostream* os) {
    *os << c.name;
}

std::string CaseName(const ::testing::TestParamInfo<InputCase>& info) {
    return info.param.name;
}

const InputCase EndingInputs[] = {
    {"Key", [](harness::Session& s, POINT) { s.key(VK_SPACE); }},
    {"KeyDownOnly", [](harness::Session& s, POINT) { s.keyDown('A'); }},
    {"AltKey", [](harness::Session& s, POINT) { s.key('X', true); }},
    {"LeftButton", [](harness::Session& s, POINT p) { s.buttonDown(p.x, p.y, 0); }},
    {"RightButton", [](harness::Session& s, POINT p) { s.buttonDown(p.x, p.y, 1); }},
    {"MiddleButton", [](harness::Session& s, POINT p) { s.buttonDown(p.x, p.y, 2); }},
    {"OnePixelRight", [](harness::Session& s, POINT p) { s.mouseMove(p.x + 1, p.y); }},
    {"OnePixelLeft", [](harness::Session& s, POINT p) { s.mouseMove(p.x - 1, p.y); }},
    {"OnePixelDown", [](harness::Session& s, POINT p) { s.mouseMove(p.x, p.y + 1); }},
    {"OnePixelUp", [](harness::Session& s, POINT p) { s.mouseMove(p.x, p.y - 1); }},
    {"FocusLost", [](harness::Session& s, POINT) { s.focusLost(); }},
};

// Starts the saver with the cursor away from the screen's edges, so a move of
// one pixel in any direction is possible.
void StartSaver(harness::Session& s, POINT* start) {
    s.start(TestSaverInfo, "s");
    s.idle(2);
    *start = TestState.cursorAtCreate;
}

class EndsWithoutPassword : public ::testing::TestWithParam<InputCase> {};

TEST_P(EndsWithoutPassword, TheSaverEndsWithZero) {
    harness::Session s;
    POINT start;
    StartSaver(s, &start);
    ASSERT_TRUE(start.x > 0 && start.y > 0);
    GetParam().act(s, start);
    ASSERT_TRUE(s.runUntilExit(1000));
    EXPECT_EQ(s.exitCode(), 0);
    EXPECT_EQ(TestState.destroyed, 1);
    EXPECT_TRUE(s.cursorVisible());
}

INSTANTIATE_TEST_SUITE_P(Inputs, EndsWithoutPassword, ::testing::ValuesIn(EndingInputs), CaseName);

const InputCase HarmlessInputs[] = {
    {"KeyUp", [](harness::Session& s, POINT) { s.keyUp('A'); }},
    {"AltKeyUp", [](harness::Session& s, POINT) { s.keyUp('A', true); }},
    {"ButtonUp", [](harness::Session& s, POINT p) { s.buttonUp(p.x, p.y, 0); }},
    {"MoveToTheSamePlace", [](harness::Session& s, POINT p) { s.mouseMove(p.x, p.y); }},
    {"Character",
     [](harness::Session& s, POINT) {
         PostMessage(s.findWindow(ClassName)->hwnd, WM_CHAR, 'a', 1);
     }},
    {"DoubleClickMessage",
     [](harness::Session& s, POINT p) {
         PostMessage(s.findWindow(ClassName)->hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
     }},
    {"RightButtonUp", [](harness::Session& s, POINT p) { s.buttonUp(p.x, p.y, 1); }},
};

class DoesNotEnd : public ::testing::TestWithParam<InputCase> {};

TEST_P(DoesNotEnd, TheSaverGoesOnDrawing) {
    harness::Session s;
    POINT start;
    StartSaver(s, &start);
    GetParam().act(s, start);
    s.idle(5);
    EXPECT_TRUE(s.running());
    EXPECT_EQ(TestState.closeMessages, 0);
    int steps = TestState.drawSteps;
    s.idle(3);
    EXPECT_GT(TestState.drawSteps, steps);
}

INSTANTIATE_TEST_SUITE_P(Inputs, DoesNotEnd, ::testing::ValuesIn(HarmlessInputs), CaseName);

// Before the window was ever activated the reference is unset: the first
// movement only takes it.
TEST(Movement, FirstMoveBeforeAnyReferenceOnlyTakesIt) {
    TestOptions.mouseMoveAtCreate = true;
    harness::Session s;
    s.start(TestSaverInfo, "s");
    s.idle(5);
    EXPECT_TRUE(s.running());
    EXPECT_EQ(TestState.closeMessages, 0);
}

class OpensThePrompt : public ::testing::TestWithParam<InputCase> {};

// A key, a button or a movement opens the prompt; nothing ends the saver.
TEST_P(OpensThePrompt, InputOpensThePromptInsteadOfEnding) {
    harness::Session s;
    s.writeFile("FRACTAL.INI", Section("PassOn=1\r\nPass2=\r\n"));
    POINT start;
    StartSaver(s, &start);
    ASSERT_FALSE(s.cursorVisible());
    GetParam().act(s, start);
    s.idle(5);
    ASSERT_TRUE(s.running());
    auto prompt = FindPrompt(s);
    ASSERT_TRUE(prompt.has_value());
    EXPECT_TRUE(prompt->active);
    EXPECT_EQ(prompt->owner, s.findWindow(ClassName)->hwnd);
    EXPECT_EQ(s.focusWindow(), s.control(prompt->hwnd, IDC_PROMPT_EDIT)->hwnd);
    EXPECT_TRUE(s.cursorVisible());
    // The prompt took the activation: the saver posted itself a close, which was refused.
    EXPECT_GE(TestState.closeMessages, 1);
    EXPECT_EQ(TestState.destroyed, 0);
}

const InputCase PromptInputs[] = {
    {"Key", [](harness::Session& s, POINT) { s.key(VK_SPACE); }},
    {"AltKey", [](harness::Session& s, POINT) { s.key('X', true); }},
    {"LeftButton", [](harness::Session& s, POINT p) { s.click(p.x, p.y, 0); }},
    {"RightButton", [](harness::Session& s, POINT p) { s.click(p.x, p.y, 1); }},
    {"OnePixelRight", [](harness::Session& s, POINT p) { s.mouseMove(p.x + 1, p.y); }},
    {"OnePixelDown", [](harness::Session& s, POINT p) { s.mouseMove(p.x, p.y + 1); }},
};

INSTANTIATE_TEST_SUITE_P(Inputs, OpensThePrompt, ::testing::ValuesIn(PromptInputs), CaseName);

TEST(WithPassword, LossOfActivationNeitherEndsNorOpensThePrompt) {
    harness::Session s;
    s.writeFile("FRACTAL.INI", Section("PassOn=1\r\nPass2=\r\n"));
    POINT start;
    StartSaver(s, &start);
    s.focusLost();
    s.idle(5);
    EXPECT_TRUE(s.running());
    EXPECT_GE(TestState.closeMessages, 1);
    EXPECT_FALSE(FindPrompt(s).has_value());
}

TEST(WithPassword, MovingWhileThePromptIsOpenChangesNothingAndCancelRearms) {
    harness::Session s;
    s.writeFile("FRACTAL.INI", Section("PassOn=1\r\nPass2=\r\n"));
    POINT start;
    StartSaver(s, &start);
    s.mouseMove(start.x + 5, start.y);
    s.idle(3);
    auto prompt = FindPrompt(s);
    ASSERT_TRUE(prompt.has_value());
    // Movement over the saver while the prompt is open opens nothing more.
    s.mouseMove(start.x + 5, start.y + 40);
    s.mouseMove(start.x + 9, start.y + 44);
    s.idle(3);
    EXPECT_EQ(FindPrompt(s)->hwnd, prompt->hwnd);
    EXPECT_EQ(CountInvalidBoxes(s), 0);

    s.clickControl(prompt->hwnd, IDC_PROMPT_CANCEL);
    s.idle(3);
    ASSERT_FALSE(FindPrompt(s).has_value());
    ASSERT_TRUE(s.running());
    // The reference is where the cursor stands after Cancel; moving from there brings the prompt back.
    POINT here;
    GetCursorPos(&here);
    s.mouseMove(here.x, here.y + 1);
    s.idle(3);
    EXPECT_TRUE(FindPrompt(s).has_value());
}

// A click on the saver behind the open prompt opens no second prompt and
// leaves the prompt in front; a click into it gives it the keys again.
TEST(WithPassword, ClickBehindTheOpenPromptKeepsItInFront) {
    harness::Session s;
    s.writeFile("FRACTAL.INI", Section("PassOn=1\r\nPass2=\r\n"));
    POINT start;
    StartSaver(s, &start);
    s.key(VK_SPACE);
    s.idle(3);
    auto prompt = FindPrompt(s);
    ASSERT_TRUE(prompt.has_value());
    s.click(5, 5);
    s.idle(3);
    auto windows = s.windows();
    ASSERT_FALSE(windows.empty());
    EXPECT_EQ(windows.front().hwnd, prompt->hwnd);
    EXPECT_TRUE(s.running());
    s.clickControl(prompt->hwnd, IDC_PROMPT_EDIT);
    s.key(VK_RETURN);  // the empty password
    EXPECT_TRUE(s.runUntilExit(1000));
}

// An error box the saver shows over its own window takes the activation; the
// saver must go on once it is dismissed.
TEST(OwnMessageBox, DoesNotEndTheSaver) {
    TestOptions.messageBoxAtStep = 3;
    harness::Session s;
    s.showMessageBoxes(true);
    s.start(TestSaverInfo, "s");
    ASSERT_TRUE(s.idleUntil([&] { return s.findWindow("No shape loaded").has_value() || !s.running() ||
                                         !s.messageBoxes().empty(); },
                            100));
    ASSERT_TRUE(s.running());
    auto box = s.findWindow(Caption);
    ASSERT_TRUE(box.has_value());
    s.key(VK_RETURN);
    s.idle(5);
    ASSERT_TRUE(s.running());
    EXPECT_EQ(TestState.messageBoxResult, IDOK);
    EXPECT_FALSE(s.findWindow(Caption).has_value());
    EXPECT_EQ(s.activeWindow(), s.findWindow(ClassName)->hwnd);
    EXPECT_EQ(TestState.closeMessages, 0);
    int steps = TestState.drawSteps;
    s.idle(3);
    EXPECT_GT(TestState.drawSteps, steps);
    // Input still ends it.
    s.key(VK_SPACE);
    EXPECT_TRUE(s.runUntilExit(1000));
}

}  // namespace
