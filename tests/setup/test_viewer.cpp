// The readme viewer of install.exe: keys and scrolling, long lines and tabs,
// an empty or missing readme, the About box, the File menu by its letter, the
// system menu box, and a second start while the first runs.
#include <unistd.h>
#include "tests/setup/setup_test.h"

using setuptest::SetupTest;

namespace {

std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; i++)
        text += "line " + std::to_string(i) + "\r\n";
    return text;
}

}  // namespace

class ViewerTest : public SetupTest {
protected:
    // Install() comes after the file is written, since the viewer loads the readme when it starts.
    // A result of 0 means there is no window, and callers that depend on it check for that.
    HWND StartWithReadme(const std::string& text) {
        setuptest::WriteHostFile(s.cwd() + "/t_readme.txt", text);
        Install();
        return MainWindow("Kestrine Screen Saver Install Utility");
    }

    // Bands of screen rows of the client area holding white text, with the
    // rightmost white column of each.
    std::vector<std::pair<int, int>> TextBands(HWND w) {
        RECT r;
        GetClientRect(w, &r);
        // pixel() takes screen coordinates, so the client area's origin is converted first.
        POINT o{0, 0};
        ClientToScreen(w, &o);
        std::vector<std::pair<int, int>> bands;  // first row, rightmost x
        // A band is a run of neighbouring rows with white in them, and one row without white ends
        // it. White in rows 10 to 12 and 14 gives two bands, starting at 10 and 14. Counting bands
        // as text lines therefore needs a row without white between the lines.
        bool inBand = false;
        for (int y = o.y; y < o.y + r.bottom; y++) {
            // -1 marks a row without white. As x only grows, the last match is the rightmost one.
            int right = -1;
            for (int x = o.x; x < o.x + r.right; x++)
                if (s.pixel(x, y) == RGB(255, 255, 255))
                    right = x;
            if (right >= 0) {
                if (!inBand)
                    bands.push_back({y, right});
                else
                    bands.back().second = std::max(bands.back().second, right);
            }
            inBand = right >= 0;
        }
        return bands;
    }
};

TEST_F(ViewerTest, KeysScrollByLinesPagesOfThreeAndHome) {
    HWND w = StartWithReadme(Lines(20));
    ASSERT_NE(w, 0);
    int lo = -1, hi = -1;
    GetScrollRange(w, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 0);
    // The range ends at the index of the last line, not at the number of lines: 20 lines give 0 to
    // 19.
    EXPECT_EQ(hi, 19);
    struct Step { int vk; int top; };
    // Each step starts where the one before ended: from 0, Down gives 1, Page Down 4 and Page Up 1
    // again. The second Up at the top stays at 0, and so does Page Up from 3. End is not a
    // scrolling key here, or the last step would give 19.
    const Step steps[] = {
        {VK_DOWN, 1}, {VK_NEXT, 4}, {VK_PRIOR, 1}, {VK_NEXT, 4}, {VK_DOWN, 5}, {VK_PRIOR, 2},
        {VK_UP, 1}, {VK_UP, 0}, {VK_UP, 0}, {VK_NEXT, 3}, {VK_PRIOR, 0}, {VK_END, 0},
    };
    for (const Step& st : steps) {
        s.key(st.vk);
        s.idle(2);
        EXPECT_EQ(GetScrollPos(w, SB_VERT), st.top) << "after key " << st.vk;
    }
    // Six pages reach 18 and the seventh is held at 19. The rest of the 30 must not move past it.
    for (int i = 0; i < 30; i++)
        s.key(VK_NEXT);
    s.idle(2);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 19) << "page down stops at the last line";
    s.key(VK_DOWN);
    s.idle(2);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 19);
    s.key(VK_HOME);
    s.idle(2);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 0);
}

TEST_F(ViewerTest, ScrollingMovesTheTextUp) {
    HWND w = StartWithReadme(Lines(20));
    auto before = TextBands(w);
    ASSERT_GE(before.size(), 5u);
    s.key(VK_DOWN);
    s.idle(3);
    auto after = TextBands(w);
    ASSERT_GE(after.size(), 5u);
    EXPECT_EQ(after[0].first, before[0].first) << "the new top line is drawn at the top";
    // If all 20 lines fitted in the window, scrolling by one leaves 19. If fewer fitted, a new
    // line comes in at the bottom and the count stays the same.
    EXPECT_EQ(after.size(), before.size() - (before.size() == 20 ? 1 : 0));
}

// This test needs its own screen size, so it does without the fixture and does the clearing and
// the copying of the disk itself.
TEST(ViewerWideScreenTest, LongLinesAndLateTabsKeepTheirFirst81Characters) {
    tavik::dde_reset();
    tavik::records().messageBoxes.clear();
    harness::Config wide;
    // The window must hold 81 letters M. On a narrower one the lines would be cut by its edge, and
    // comparing their right ends would prove nothing.
    wide.width = 1600;
    wide.height = 600;
    harness::Session ws(wide);
    setuptest::CopyDisk(ws.cwd());
    // The third text line has 80 letters, then a tab. The tab's blanks take up the 81st place, so
    // the MMMM behind it falls away and the line ends one letter before the other two.
    std::string text = std::string(200, 'M') + "\r\n\r\n" + std::string(81, 'M') + "\r\n\r\n" +
                       std::string(80, 'M') + "\tMMMM" + "\r\n\r\nlast\r\n";
    setuptest::WriteHostFile(ws.cwd() + "/t_readme.txt", text);
    ws.start(InstallProgram, "");
    ASSERT_TRUE(ws.idleUntil([&] { return ws.messageBoxes().size() >= 1; }, 1000));
    ws.idle(3);
    auto w = ws.findWindow("Kestrine Screen Saver Install Utility");
    ASSERT_TRUE(w);
    RECT r;
    GetClientRect(w->hwnd, &r);
    POINT o{0, 0};
    ClientToScreen(w->hwnd, &o);
    // The same scan as in TextBands(), on this test's own session, keeping only the right end of
    // each band.
    std::vector<int> rightmost;
    bool inBand = false;
    for (int y = o.y; y < o.y + r.bottom; y++) {
        int right = -1;
        for (int x = o.x; x < o.x + r.right; x++)
            if (ws.pixel(x, y) == RGB(255, 255, 255))
                right = x;
        if (right >= 0 && !inBand)
            rightmost.push_back(right);
        else if (right >= 0)
            rightmost.back() = std::max(rightmost.back(), right);
        inBand = right >= 0;
    }
    // Has to stop the test on failure, since the checks below index four entries.
    ASSERT_EQ(rightmost.size(), 4u) << "four text lines, the blank lines between them kept";
    EXPECT_EQ(rightmost[0], rightmost[1]) << "a 200-character line shows 81";
    EXPECT_LT(rightmost[2], rightmost[1]) << "the tab's blanks end the line at 81";
    // "last" has four letters against 81, so it must end well within the first quarter.
    EXPECT_LT(rightmost[3], rightmost[1] / 4);
}

TEST_F(ViewerTest, EmptyReadmeShowsNothingAndScrollsNowhere) {
    HWND w = StartWithReadme("");
    ASSERT_NE(w, 0);
    EXPECT_TRUE(TextBands(w).empty());
    // With no lines there is nothing to scroll to, so neither the downward nor the upward keys may
    // move the position off 0.
    for (int vk : {VK_NEXT, VK_DOWN, VK_PRIOR, VK_HOME, VK_UP})
        s.key(vk);
    s.idle(3);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 0);
    EXPECT_TRUE(s.running());
}

TEST_F(ViewerTest, LastLineWithoutLineFeedIsNotShown) {
    // "two" has no line feed and is left out, so one band remains.
    HWND w = StartWithReadme("one\r\ntwo");
    EXPECT_EQ(TextBands(w).size(), 1u);
}

TEST_F(ViewerTest, MissingReadmeKeepsTheOldTextOnReload) {
    HWND w = StartWithReadme(Lines(20));
    // Scrolls away from the top first, so that the position 0 checked at the end shows that even a
    // failed reload goes back to the top.
    s.key(VK_NEXT);
    s.idle(2);
    unlink((s.cwd() + "/t_readme.txt").c_str());
    // The install has already left boxes on record, so only the increase is compared.
    size_t before = s.messageBoxes().size();
    FileMenu('M');  // Load Read&me.txt
    ASSERT_EQ(s.messageBoxes().size(), before + 1);
    EXPECT_EQ(s.messageBoxes().back().text, "Can't find input file!");
    EXPECT_EQ(s.messageBoxes().back().caption, "Install error.");
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 0);
    // The text loaded earlier must still be on the screen.
    EXPECT_FALSE(TextBands(w).empty());
}

TEST_F(ViewerTest, AboutBoxAndExit) {
    HWND w = StartWithReadme(Lines(5));
    ASSERT_NE(w, 0);
    // The Alt key alone turns to the menu bar, and the letter then picks the About entry there.
    s.key(VK_MENU);
    s.key('A');
    s.idle(3);
    auto about = s.findWindow("About Install");
    ASSERT_TRUE(about);
    bool hasText = false;
    // One control with this text is enough, and its place in the dialog does not matter.
    for (const auto& c : about->controls)
        hasText |= c.text == "Kestrine Screen Saver Install";
    EXPECT_TRUE(hasText);
    s.clickControl(about->hwnd, IDOK);
    s.idle(3);
    EXPECT_FALSE(s.findWindow("About Install"));
    FileMenu('X');
    EXPECT_TRUE(s.runUntilExit(100));
    EXPECT_EQ(s.exitCode(), 0);
}

TEST_F(ViewerTest, AltFOpensTheFileMenuAndItsLettersChoose) {
    ASSERT_NE(StartWithReadme(Lines(5)), 0);
    // The second argument holds Alt down during the key, unlike the separate Alt press in the
    // About test.
    s.key('F', true);
    s.idle(3);
    std::vector<std::string> items;
    for (const auto& it : s.openMenu())
        items.push_back(it.text);
    // The empty text is the separator, and & stands before the letter that chooses an entry, so X
    // below means Exit.
    EXPECT_EQ(items, (std::vector<std::string>{"Load Read&me.txt", "&Print", "", "E&xit"}));
    s.key('X');
    EXPECT_TRUE(s.runUntilExit(100));
    EXPECT_EQ(s.exitCode(), 0);
}

TEST_F(ViewerTest, DoubleClickOnTheSystemMenuBoxClosesTheWindow) {
    HWND w = StartWithReadme(Lines(5));
    RECT box = s.systemMenuBox(w);
    // An empty box would make the double click land on a point that proves nothing.
    ASSERT_GT(box.right, box.left);
    s.doubleClick((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    EXPECT_TRUE(s.runUntilExit(100));
    EXPECT_EQ(s.exitCode(), 0);
}

// A second start of either program while the first runs opens a window of its
// own, made from the class the first instance registered, and works as the
// first: install.exe installs again, tavin.exe shows the readme.
struct SecondStartCase {
    const char* name;
    // The test compares this pointer with the addresses of InstallProgram and UninstallProgram, so
    // a case must point to those objects and not to a copy.
    const tavik::ProgramInfo* program;
    const char* title;
};

class SecondStartTest : public SetupTest, public ::testing::WithParamInterface<SecondStartCase> {};

TEST_P(SecondStartTest, OpensAWindowOfItsOwn) {
    const SecondStartCase& c = GetParam();
    Install();
    // Ready means that the window has its menu and that at most one box was shown. An additional
    // error box therefore makes the wait fail.
    auto readmeShown = [&] {
        HWND w = MainWindow(c.title);
        return w && GetMenu(w) && s.messageBoxes().size() <= 1;
    };
    // Install() has already started install.exe, so only tavin.exe still needs a first instance.
    if (c.program == &UninstallProgram) {
        s.start(*c.program, "");
        ASSERT_TRUE(s.idleUntil(readmeShown, 1000));
    }
    // Has to come before the second start, so that the first instance is still there when the new
    // one begins.
    s.holdInstance(c.program->fileName);   // the first instance goes on running
    s.start(*c.program, "");
    ASSERT_TRUE(s.idleUntil(readmeShown, 1000)) << "running " << s.running();
    EXPECT_TRUE(s.running());
    // The second install.exe does the whole installation again and reports it in one box, while
    // tavin.exe must stay silent until something is chosen.
    if (c.program == &InstallProgram) {
        ASSERT_EQ(s.messageBoxes().size(), 1u);
        EXPECT_EQ(s.messageBoxes()[0].text, "Installation complete.");
    } else {
        EXPECT_TRUE(s.messageBoxes().empty());
    }
    HWND w = MainWindow(c.title);
    EXPECT_GE(s.findWindow(c.title)->rect.right - s.findWindow(c.title)->rect.left, 640) << "maximised";
    EXPECT_EQ(s.pixel(300, 300), RGB(0, 0, 255)) << "the blue background of the first one's class";
    int lo = -1, hi = -1;
    GetScrollRange(w, SB_VERT, &lo, &hi);
    // The range ends at the last line's index, so this asks for at least 12 lines, which an empty
    // viewer would not have.
    EXPECT_GT(hi, 10) << "the readme is loaded";
}

// The lambda turns each case's name into the last part of the test's name, so the names must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, SecondStartTest,
    ::testing::Values(SecondStartCase{"Install", &InstallProgram, "Kestrine Screen Saver Install Utility"},
                      SecondStartCase{"Uninstall", &UninstallProgram, "Kestrine Screen Saver UnInstall Utility"}),
    [](const auto& info) { return std::string(info.param.name); });
