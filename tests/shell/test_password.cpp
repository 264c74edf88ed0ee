// The password keys, the prompt with its incorrect-password box and time-out,
// and the stored form that FRACTAL.INI holds.
#include "tests/shell/util.h"

using namespace shelltest;

namespace {

// Runs the saver in a harness session with chosen password keys and plays a user at the keyboard
// and mouse. A test writes FRACTAL.INI and starts the saver, opens the prompt with a key, enters
// text, and then looks at the windows, the cursor and the exit. Input takes effect during idle
// passes, so the helpers idle after sending it. Picture restarts and drawing steps are read from
// the counters in TestState, and the time-out is measured from Shell.PromptStartTick. The
// parameterised classes build on the same fixture.
class Prompt : public ::testing::Test {
protected:
    harness::Session s;

    // The file has to exist before the start, which is when the settings are read. The two idle
    // passes hide the cursor, so a cursor seen later comes from the prompt.
    void run(const std::string& keys) {
        s.writeFile("FRACTAL.INI", Section(keys));
        s.start(TestSaverInfo, "s");
        s.idle(2);
    }
    void runWithPassword(const std::string& password) {
        run("PassOn=1\r\nPass2=" + StoredForm(password) + "\r\n");
    }
    // Uses EXPECT because the ASSERT macros return without a value and do not compile in a
    // function that returns one. On failure the test is marked failed and goes on with a handle of
    // 0.
    HWND openPrompt() {
        s.key(VK_SPACE);
        s.idle(3);
        auto prompt = FindPrompt(s);
        EXPECT_TRUE(prompt.has_value());
        return prompt ? prompt->hwnd : 0;
    }
    // Types into whatever has the focus and adds to text already there, so a second attempt needs
    // clearEdit first.
    void enter(const std::string& text) {
        s.type(text);
        s.key(VK_RETURN);
        s.idle(3);
    }
    std::string editText(HWND prompt) { return ControlText(s, prompt, IDC_PROMPT_EDIT); }
    // The click sets the focus and End puts the caret behind the last character, so that each
    // Backspace removes one. MaxPasswordLength presses are enough for the longest text, and
    // presses left over do nothing in an empty edit.
    void clearEdit(HWND prompt) {
        s.clickControl(prompt, IDC_PROMPT_EDIT);
        s.key(VK_END);
        for (int i = 0; i < MaxPasswordLength; i++)
            s.key(VK_BACK);
        s.idle(1);
        EXPECT_EQ(editText(prompt), "");
    }
};

TEST_F(Prompt, TheRightPasswordEndsTheSaver) {
    runWithPassword("Secret");
    openPrompt();
    enter("Secret");
    ASSERT_TRUE(s.runUntilExit(1000));
    EXPECT_EQ(s.exitCode(), 0);
    EXPECT_EQ(TestState.destroyed, 1);
    EXPECT_TRUE(s.cursorVisible());
}

TEST_F(Prompt, OkButtonChecksLikeEnter) {
    runWithPassword("Secret");
    HWND prompt = openPrompt();
    s.type("Secret");
    s.clickControl(prompt, IDC_PROMPT_OK);
    EXPECT_TRUE(s.runUntilExit(1000));
}

// WithParamInterface is used instead of TestWithParam because Prompt already derives from
// ::testing::Test, and TestWithParam would bring in that base a second time.
class WrongPassword : public Prompt, public ::testing::WithParamInterface<const char*> {};

TEST_P(WrongPassword, ShowsTheIncorrectPasswordBoxAndKeepsThePrompt) {
    runWithPassword("Secret");
    HWND prompt = openPrompt();
    enter(GetParam());
    ASSERT_TRUE(s.running());
    auto box = FindInvalidBox(s);
    ASSERT_TRUE(box.has_value());
    // Windows keeps an owned window above its owner and destroys it together with the owner.
    EXPECT_EQ(box->owner, prompt);
    bool explains = false;
    for (const auto& c : box->controls)
        explains = explains || c.text == "Incorrect password;\n\nCheck your screen saver password, and try again.";
    EXPECT_TRUE(explains);
    ASSERT_TRUE(FindPrompt(s).has_value());
    EXPECT_EQ(editText(prompt), GetParam());  // the typed text stays
    // OK of the box: back to the prompt, which still takes the password.
    s.key(VK_RETURN);
    s.idle(3);
    EXPECT_EQ(CountInvalidBoxes(s), 0);
    ASSERT_TRUE(FindPrompt(s).has_value());
    // The rejected text is still in the edit; without clearing it, "secret" would become
    // "secretSecret" and be refused again.
    clearEdit(prompt);
    enter("Secret");
    EXPECT_TRUE(s.runUntilExit(1000));
}

// Other case, one character less, one more, nothing and a leading blank: the comparison must not
// fold case, trim, or stop at a common prefix.
INSTANTIATE_TEST_SUITE_P(Texts, WrongPassword, ::testing::Values("secret", "SECRET", "Secre", "Secrets", "", " Secret"));

// An empty "Pass2" does not switch the prompt off: with PassOn=1 a key still opens it, "x" is
// rejected, and Enter on the empty edit ends the saver.
TEST_F(Prompt, EmptyStoredFormTakesOnlyTheEmptyText) {
    run("PassOn=1\r\nPass2=\r\n");
    HWND prompt = openPrompt();
    enter("x");
    EXPECT_EQ(CountInvalidBoxes(s), 1);
    s.key(VK_RETURN);  // the box's OK
    s.idle(2);
    clearEdit(prompt);
    s.key(VK_RETURN);
    EXPECT_TRUE(s.runUntilExit(1000));
}

TEST_F(Prompt, TwentyTwoCharactersAreTakenAndTheTwentyThirdRefused) {
    const std::string password = "abcdefghijKLMNOPQRST12";
    ASSERT_EQ(password.size(), 22u);
    runWithPassword(password);
    HWND prompt = openPrompt();
    // Sends 23 characters. If the edit took the "9", the text would no longer match and the Enter
    // below would not end the saver.
    s.type(password + "9");
    s.idle(2);
    EXPECT_EQ(editText(prompt), password);
    s.key(VK_RETURN);
    EXPECT_TRUE(s.runUntilExit(1000));
}

TEST_F(Prompt, EscapeDoesNothing) {
    run("PassOn=1\r\nPass2=\r\n");
    HWND prompt = openPrompt();
    s.key(VK_ESCAPE);
    s.idle(3);
    // Compares the handle, not just the presence, so a prompt that closed and opened again would
    // be noticed. Dialog keyboard handling normally turns Escape into a Cancel command.
    EXPECT_EQ(FindPrompt(s)->hwnd, prompt);
    EXPECT_TRUE(s.running());
}

TEST_F(Prompt, CancelClosesHidesTheCursorAndRestartsThePicture) {
    run("PassOn=1\r\nPass2=\r\n");
    HWND prompt = openPrompt();
    EXPECT_TRUE(s.cursorVisible());
    // Taken after the prompt is open, so that only restarts caused by Cancel count.
    int restarts = TestState.userMessages;
    s.clickControl(prompt, IDC_PROMPT_CANCEL);
    s.idle(3);
    EXPECT_FALSE(FindPrompt(s).has_value());
    EXPECT_FALSE(s.cursorVisible());
    EXPECT_GT(TestState.userMessages, restarts);
    EXPECT_TRUE(s.running());
    // The saver keeps drawing, and the next key asks again.
    int steps = TestState.drawSteps;
    s.idle(2);
    EXPECT_GT(TestState.drawSteps, steps);
    openPrompt();
}

TEST_F(Prompt, KeepsDrawingWhileOpen) {
    run("PassOn=1\r\nPass2=\r\n");
    openPrompt();
    int steps = TestState.drawSteps;
    s.idle(4);
    // An exact count: the open prompt neither stops nor adds to the one step per idle pass.
    EXPECT_EQ(TestState.drawSteps, steps + 4);
}

// Moving the prompt or the incorrect-password box restarts the picture.
TEST_F(Prompt, MovingThePromptOrTheBoxRestartsThePicture) {
    runWithPassword("Secret");
    HWND prompt = openPrompt();
    s.idle(2);
    int restarts = TestState.userMessages;
    RECT r = FindPrompt(s)->rect;
    // Width and height stay the same, so this is purely a move, 20 to the right and 10 down.
    MoveWindow(prompt, r.left + 20, r.top + 10, r.right - r.left, r.bottom - r.top, TRUE);
    s.idle(3);
    EXPECT_EQ(TestState.userMessages, restarts + 1);

    enter("wrong");
    auto box = FindInvalidBox(s);
    ASSERT_TRUE(box.has_value());
    s.idle(2);
    // Read again because showing the box may itself have changed the count.
    restarts = TestState.userMessages;
    MoveWindow(box->hwnd, box->rect.left - 30, box->rect.top, box->rect.right - box->rect.left,
               box->rect.bottom - box->rect.top, TRUE);
    s.idle(3);
    EXPECT_EQ(TestState.userMessages, restarts + 1);
    EXPECT_TRUE(FindPrompt(s).has_value());
}

// The time-out: from the tick the prompt opened (or last rejected a password),
// strictly more than 120000 ms, in unsigned 32-bit arithmetic.
struct TimeoutCase {
    const char* name;
    uint32_t startTicks;
    // Counted from the tick at which the prompt opened, not from startTicks; the sum may wrap past
    // 32 bits.
    uint32_t waitMs;
    bool closes;
};

void PrintTo(const TimeoutCase& c, std::ostream* os) {
    *os << c.name;
}

class PromptTimeout : public Prompt, public ::testing::WithParamInterface<TimeoutCase> {};

TEST_P(PromptTimeout, CancelsOnlyAfterMoreThan120000Ms) {
    run("PassOn=1\r\nPass2=\r\n");
    s.setTicks(GetParam().startTicks);
    HWND prompt = openPrompt();
    ASSERT_NE(prompt, 0);
    // Taken from the shell because the virtual clock advances when read, so the prompt need not
    // have opened exactly at startTicks.
    uint32_t opened = Shell.PromptStartTick;
    // Shortly after opening, also across a wrap of the tick count, nothing happens.
    s.setTicks(opened + 1000);
    s.idle(3);
    ASSERT_TRUE(FindPrompt(s).has_value());
    int restarts = TestState.userMessages;
    // One idle pass reads the tick count once (the virtual clock moves on at each read).
    s.setTicks(opened + GetParam().waitMs);
    s.idle(1);
    EXPECT_EQ(FindPrompt(s).has_value(), !GetParam().closes);
    if (GetParam().closes) {
        EXPECT_FALSE(s.cursorVisible());
        EXPECT_GT(TestState.userMessages, restarts);
        EXPECT_TRUE(s.running());
    }
}

// In WrapDue, an opening at 4294937295 plus 120001 wraps to a tick of 90000, and the unsigned
// difference 90000 - 4294937295 is 120001 again, just over the limit. Exactly120000 and At120001
// lie on either side of that limit without a wrap.
INSTANTIATE_TEST_SUITE_P(
    Ticks, PromptTimeout,
    ::testing::Values(TimeoutCase{"Exactly120000", 5000, 120000, false}, TimeoutCase{"At120001", 5000, 120001, true},
                      TimeoutCase{"WrapNotYet", 0xFFFFFFFFu - 30000, 119000, false},
                      TimeoutCase{"WrapDue", 0xFFFFFFFFu - 30000, 120001, true}),
    [](const ::testing::TestParamInfo<TimeoutCase>& info) { return std::string(info.param.name); });

TEST_F(Prompt, WrongPasswordRestartsTheCountAndTimeOutClosesTheBoxToo) {
    runWithPassword("Secret");
    HWND prompt = openPrompt();
    uint32_t opened = Shell.PromptStartTick;
    s.setTicks(opened + 100000);
    enter("wrong");
    ASSERT_EQ(CountInvalidBoxes(s), 1);
    uint32_t rejected = Shell.PromptStartTick;
    EXPECT_GE(rejected, opened + 100000);
    // A second wrong password while the box is open opens no second box but restarts the count.
    s.clickControl(prompt, IDC_PROMPT_OK);
    s.idle(3);
    EXPECT_EQ(CountInvalidBoxes(s), 1);
    rejected = Shell.PromptStartTick;
    s.setTicks(opened + 150000);  // 150 s after opening, far less after the rejection
    s.idle(3);
    // Without a restarted count the prompt would be gone, as 150000 is over the limit. Since the
    // rejection came at opened + 100000 or later, at most about 50000 ms have counted.
    ASSERT_TRUE(FindPrompt(s).has_value());
    int restarts = TestState.userMessages;
    s.setTicks(rejected + 120001);
    s.idle(3);
    EXPECT_FALSE(FindPrompt(s).has_value());
    EXPECT_EQ(CountInvalidBoxes(s), 0);
    EXPECT_FALSE(s.cursorVisible());
    EXPECT_GT(TestState.userMessages, restarts);
    EXPECT_TRUE(s.running());
}

// A hand-edited "PassOn" other than 0 or 1 must still let the saver end: it
// reads as 1 everywhere, so input asks for the password.
TEST_F(Prompt, HandEditedPassOnReadsAsOne) {
    run("PassOn=2\r\nPass2=" + StoredForm("Secret") + "\r\n");
    // Losing the focus must not end a saver that has a password; the focus is given back below
    // before the next key is sent.
    s.focusLost();
    s.idle(3);
    EXPECT_TRUE(s.running());
    s.focusGained();
    s.idle(2);
    openPrompt();
    enter("Secret");
    EXPECT_TRUE(s.runUntilExit(1000));
}

TEST_F(Prompt, PassOnZeroIgnoresTheStoredPassword) {
    run("PassOn=0\r\nPass2=" + StoredForm("Secret") + "\r\n");
    s.key(VK_SPACE);
    EXPECT_TRUE(s.runUntilExit(1000));
}

// "Pass2" values this shell never writes match nothing, quickly: the plain
// password, a cut form, another algorithm, costs above the saver's own.
struct MalformedCase {
    const char* name;
    // A plain function pointer, which lambdas without captures convert to. It receives the good
    // form because that is made only when the test runs.
    std::string (*make)(const std::string& goodForm);
};

// Changes the first occurrence only and returns the text unchanged if there is none. The ASSERT_NE
// in the test then fails, so a pattern that no longer occurs in the stored form cannot pass
// unnoticed.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    size_t at = s.find(from);
    if (at != std::string::npos)
        s.replace(at, from.size(), to);
    return s;
}

void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

class MalformedPass2 : public Prompt, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedPass2, MatchesNoTypedText) {
    std::string good = StoredForm("Secret");
    std::string bad = GetParam().make(good);
    ASSERT_NE(bad, good);
    run("PassOn=1\r\nPass2=" + bad + "\r\n");
    HWND prompt = openPrompt();
    // The right password must fail too, and so must the empty text: a malformed form may not be
    // treated like an empty "Pass2", which accepts it.
    for (const char* typed : {"Secret", "", "x"}) {
        clearEdit(prompt);
        enter(typed);
        ASSERT_TRUE(s.running()) << typed;
        EXPECT_EQ(CountInvalidBoxes(s), 1) << typed;
        // Closes the box, so that the count of 1 in the next round belongs to that round.
        s.key(VK_RETURN);
        s.idle(2);
    }
    // The password can still be switched off in the settings: nobody is locked out.
    s.clickControl(prompt, IDC_PROMPT_CANCEL);
    s.idle(2);
    EXPECT_TRUE(s.running());
}

// The Replace rows depend on the text of the stored form and must follow a change of its
// parameters. Argon2 gives m in KiB: 65536 is 64 MiB and 4194304 is 4 GiB. LastCharacterChanged
// writes "B" after a final "A" and "A" otherwise, so the result differs for any ending.
INSTANTIATE_TEST_SUITE_P(
    Forms, MalformedPass2,
    ::testing::Values(
        MalformedCase{"PlainPassword", [](const std::string&) { return std::string("Secret"); }},
        MalformedCase{"Truncated", [](const std::string& g) { return g.substr(0, g.size() - 5); }},
        MalformedCase{"LastCharacterChanged",
                      [](const std::string& g) { return g.substr(0, g.size() - 1) + (g.back() == 'A' ? "B" : "A"); }},
        MalformedCase{"OtherPrefix", [](const std::string& g) { return Replace(g, "$argon2id$", "$argon2i$"); }},
        MalformedCase{"HugeMemory", [](const std::string& g) { return Replace(g, "m=65536", "m=4194304"); }},
        MalformedCase{"ManyPasses", [](const std::string& g) { return Replace(g, "t=2", "t=900000"); }},
        MalformedCase{"TrailingText", [](const std::string& g) { return g + "x"; }},
        MalformedCase{"Garbage", [](const std::string&) { return std::string("$argon2id$v=19$m=,t=,p=$$"); }}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

// The prompt that cannot open leaves no request behind: the next movement tries again.
class PromptFailure : public Prompt, public ::testing::WithParamInterface<tavik::Fault> {};

TEST_P(PromptFailure, TheNextInputTriesAgain) {
    run("PassOn=1\r\nPass2=\r\n");
    POINT p = TestState.cursorAtCreate;
    s.fail(GetParam(), 1);
    // One pixel away from the position at the window's creation, so that it counts as movement;
    // the second try goes one pixel further for the same reason.
    s.mouseMove(p.x + 1, p.y);
    s.idle(3);
    EXPECT_FALSE(FindPrompt(s).has_value());
    EXPECT_TRUE(s.running());
    EXPECT_FALSE(s.cursorVisible());
    s.mouseMove(p.x + 2, p.y);
    s.idle(3);
    EXPECT_TRUE(FindPrompt(s).has_value());
}

INSTANTIATE_TEST_SUITE_P(Faults, PromptFailure,
                         ::testing::Values(tavik::Fault::CreateDialog, tavik::Fault::MakeProcInstance),
                         [](const ::testing::TestParamInfo<tavik::Fault>& info) {
                             // Test names within a suite have to be unique, so another fault in
                             // the list needs a name of its own here.
                             return std::string(info.param == tavik::Fault::CreateDialog ? "CreateDialog"
                                                                                         : "MakeProcInstance");
                         });

}  // namespace
