// The settings dialog 2500, driven as a user would: what it shows for the
// settings in FRACTAL.INI, and what OK, CANCEL and DEFAULT write.
#include <string>
#include "tests/savers/stereogram/vorn_test.h"

using namespace vorntest;

namespace {

// Each test opens the dialog through DialogDriver with a list of "key=value" lines, works it by
// mouse or keyboard, and compares the controls or the keys read back from the file. The driver's
// one session carries the settings file, the program and its windows, so Open comes first and its
// HWND goes to the other helpers. What was written is checked after a push button has been
// pressed. Two fixtures share the driver, one for single tests and one for the table of scroll bar
// cases.
enum { Delay = 300, MonitorSize = 400, Fractals = 201, Shapes = 202, FractalView = 450, ShapeLayout = 460,
       Default = 200 };

// Drives the dialog as a user would.
class DialogDriver {
protected:
    // Opens the dialog (the program started without the run switch).
    HWND Open(const std::vector<std::string>& keys) {
        // An empty list must leave an existing file alone: the Cancel test writes its settings
        // first, opens with {} and expects the same bytes afterwards.
        return savertest::OpenSettingsDialog(s, DepthweaveProgram, "Stereo Depthweave", Section, keys);
    }
    // Input is handled when the program next runs.
    void Click(HWND dialog, int id) {
        savertest::ClickControl(s, dialog, id);
    }
    void Key(int vk) {
        s.key(vk);
        // One pass for each key, so that a Selection or ScrollPosition read straight afterwards
        // already shows its effect.
        s.idle(1);
    }
    void TabTo(HWND control) { savertest::TabToControl(s, control); }
    // Presses a push button from the keyboard: Tab to it, then the space bar.
    void Press(HWND dialog, int id) {
        savertest::PressFromKeyboard(s, dialog, id);
    }
    int Checked(HWND dialog, int id) { return s.control(dialog, id)->check; }
    bool Enabled(HWND dialog, int id) { return s.control(dialog, id)->enabled; }
    // LB_GETCURSEL gives the index counted from 0, or LB_ERR (-1) when no entry is selected; the
    // cast to int keeps that -1 comparable.
    int Selection(HWND dialog, int id) {
        return static_cast<int>(SendMessage(s.control(dialog, id)->hwnd, LB_GETCURSEL, 0, 0));
    }
    // SB_CTL, because the Delay bar is a control with its own window and not the standard bar of
    // another window.
    int ScrollPosition(HWND dialog) { return GetScrollPos(s.control(dialog, Delay)->hwnd, SB_CTL); }

    harness::Session s;
};

// The driver does not derive from Test itself; DelayScrollBar needs TestWithParam, which already
// brings its own Test base.
class SettingsDialog : public DialogDriver, public ::testing::Test {};

TEST_F(SettingsDialog, OkWithoutSectionWritesTheDefaultsWithShapesChecked) {
    HWND dialog = Open({});
    EXPECT_EQ(ScrollPosition(dialog), 14);
    // An index, not a size: the entries start at 7 inches, so entry 7 is 14 inches.
    EXPECT_EQ(Selection(dialog, MonitorSize), 7);
    EXPECT_EQ(Selection(dialog, FractalView), 2);
    EXPECT_EQ(Selection(dialog, ShapeLayout), 2);
    EXPECT_EQ(Checked(dialog, Shapes), 1);
    EXPECT_EQ(Checked(dialog, Fractals), 0);
    // Only the list that belongs to the checked radio button can be used.
    EXPECT_FALSE(Enabled(dialog, FractalView));
    EXPECT_TRUE(Enabled(dialog, ShapeLayout));
    Press(dialog, IDOK);
    Ini ini = ReadSettings(s);
    EXPECT_EQ(ini["Slide1"], "14");
    EXPECT_EQ(ini["Slide2"], "7");
    EXPECT_EQ(ini["List1"], "2");
    EXPECT_EQ(ini["List2"], "2");
    EXPECT_EQ(ini["radio"], "2");
    EXPECT_EQ(ini["PassOn"], "0");
}

TEST_F(SettingsDialog, ListsHoldTheirEntriesInOrder) {
    HWND dialog = Open({});
    HWND sizes = s.control(dialog, MonitorSize)->hwnd;
    // Entries 0 to 33 stand for 7 to 40 inches.
    ASSERT_EQ(SendMessage(sizes, LB_GETCOUNT, 0, 0), 34);
    for (int i = 0; i < 34; i++) {
        char text[32] = {};
        SendMessage(sizes, LB_GETTEXT, static_cast<WPARAM>(i), PtrToLParam(text));
        // Sizes of one digit carry a leading space: i = 2 gives " 9 inches", i = 3 gives "10
        // inches".
        std::string expected = (i + 7 < 10 ? " " : "") + std::to_string(i + 7) + " inches";
        EXPECT_EQ(std::string(text), expected);
    }
    const char* views[] = {"Normal", "Inverted", "Random"};
    const char* layouts[] = {"Full Screen", "Tiled", "Random"};
    for (int i = 0; i < 3; i++) {
        char text[32] = {};
        SendMessage(s.control(dialog, FractalView)->hwnd, LB_GETTEXT, static_cast<WPARAM>(i), PtrToLParam(text));
        EXPECT_STREQ(text, views[i]);
        SendMessage(s.control(dialog, ShapeLayout)->hwnd, LB_GETTEXT, static_cast<WPARAM>(i), PtrToLParam(text));
        EXPECT_STREQ(text, layouts[i]);
    }
    Press(dialog, IDCANCEL);
}

TEST_F(SettingsDialog, ShowsTheLoadedValues) {
    // Each value differs from what a missing section shows (14, 7, 2, 2, 2), so a key that was not
    // loaded would be noticed.
    HWND dialog = Open({"Slide1=40", "Slide2=3", "List1=1", "List2=0", "radio=1"});
    EXPECT_EQ(ScrollPosition(dialog), 40);
    EXPECT_EQ(Selection(dialog, MonitorSize), 3);
    EXPECT_EQ(Selection(dialog, FractalView), 1);
    EXPECT_EQ(Selection(dialog, ShapeLayout), 0);
    EXPECT_EQ(Checked(dialog, Fractals), 1);
    EXPECT_EQ(Checked(dialog, Shapes), 0);
    EXPECT_TRUE(Enabled(dialog, FractalView));
    EXPECT_FALSE(Enabled(dialog, ShapeLayout));
    Press(dialog, IDCANCEL);
}

TEST_F(SettingsDialog, OutOfRangeValuesSelectNothingAndRadioZeroSavesFractals) {
    // The last valid entries are 33 and 2, so 50 and 7 select nothing. A radio value of 0 checks
    // neither button and leaves both lists enabled.
    HWND dialog = Open({"Slide2=50", "List1=7", "radio=0"});
    EXPECT_EQ(Selection(dialog, MonitorSize), LB_ERR);
    EXPECT_EQ(Selection(dialog, FractalView), LB_ERR);
    EXPECT_EQ(Checked(dialog, Fractals), 0);
    EXPECT_EQ(Checked(dialog, Shapes), 0);
    EXPECT_TRUE(Enabled(dialog, FractalView));
    EXPECT_TRUE(Enabled(dialog, ShapeLayout));
    Press(dialog, IDOK);
    Ini ini = ReadSettings(s);
    // With neither button checked, OK stores 1, the value for Fractals.
    EXPECT_EQ(ini["radio"], "1");
    EXPECT_EQ(ini["Slide2"], "50");   // untouched lists keep the loaded value
    EXPECT_EQ(ini["List1"], "7");
}

TEST_F(SettingsDialog, FractalsEnablesItsListAndOkSavesIt) {
    HWND dialog = Open({});
    Click(dialog, Fractals);
    EXPECT_EQ(Checked(dialog, Fractals), 1);
    EXPECT_EQ(Checked(dialog, Shapes), 0);
    EXPECT_TRUE(Enabled(dialog, FractalView));
    EXPECT_FALSE(Enabled(dialog, ShapeLayout));
    Click(dialog, Shapes);
    EXPECT_FALSE(Enabled(dialog, FractalView));
    EXPECT_TRUE(Enabled(dialog, ShapeLayout));
    // Ends on Fractals, since radio=2 is what OK writes without any click; the 1 read below must
    // come from this choice.
    Click(dialog, Fractals);
    Press(dialog, IDOK);
    EXPECT_EQ(ReadSettings(s)["radio"], "1");
}

TEST_F(SettingsDialog, CancelLeavesTheFileAsItWas) {
    WriteSettings(s, {"Slide1=30", "Slide2=5", "List1=0", "List2=1", "radio=2"});
    const std::string before = s.readFile("FRACTAL.INI");
    HWND dialog = Open({});
    // Moves the dialog away from the stored radio=2, so that Cancel has a change to drop.
    Click(dialog, Fractals);
    Press(dialog, IDCANCEL);
    EXPECT_EQ(s.readFile("FRACTAL.INI"), before);
}

TEST_F(SettingsDialog, DefaultResetsDelayAndListsButKeepsMonitorAndRadio) {
    HWND dialog = Open({"Slide1=40", "Slide2=3", "List1=0", "List2=1", "radio=1"});
    // Default writes the file by itself; OK is not pressed before the settings are read. The delay
    // becomes 15, whereas a missing section shows 14.
    Press(dialog, Default);
    Ini ini = ReadSettings(s);
    EXPECT_EQ(ini["Slide1"], "15");
    EXPECT_EQ(ini["Slide2"], "3");
    EXPECT_EQ(ini["List1"], "2");
    EXPECT_EQ(ini["List2"], "2");
    EXPECT_EQ(ini["radio"], "1");
}

// The push buttons take a mouse click through the panel drawn behind them.
TEST_F(SettingsDialog, OkTakesAMouseClick) {
    HWND dialog = Open({"Slide1=33"});
    s.clickControl(dialog, IDOK);
    // OK ends the program, and the file is read only after that exit.
    ASSERT_TRUE(s.runUntilExit());
    EXPECT_EQ(ReadSettings(s)["Slide1"], "33");
}

// A choice in a list is saved at once as the list's selection.
TEST_F(SettingsDialog, ChosenMonitorSizeIsSaved) {
    HWND dialog = Open({"Slide2=7"});
    Click(dialog, MonitorSize);
    Key(VK_DOWN);
    Key(VK_DOWN);
    const int chosen = Selection(dialog, MonitorSize);
    // The test does not fix which entry the click and the two Down keys end on. It must differ
    // from the loaded 7 and must not be LB_ERR, and the file must then hold that same index.
    EXPECT_NE(chosen, 7);
    EXPECT_GE(chosen, 0);
    Press(dialog, IDOK);
    EXPECT_EQ(ReadSettings(s)["Slide2"], std::to_string(chosen));
}

TEST_F(SettingsDialog, ChosenFractalViewAndShapeLayoutAreSaved) {
    // radio=0 keeps both lists enabled, so both can be changed in one run; 1 or 2 would disable
    // one of them.
    HWND dialog = Open({"List1=0", "List2=0", "radio=0"});
    Click(dialog, FractalView);
    Key(VK_DOWN);
    const int view = Selection(dialog, FractalView);
    Click(dialog, ShapeLayout);
    Key(VK_DOWN);
    const int layout = Selection(dialog, ShapeLayout);
    // Both lists start at entry 0, so a greater index proves that the selection moved and is not
    // LB_ERR.
    EXPECT_GT(view, 0);
    EXPECT_GT(layout, 0);
    Press(dialog, IDOK);
    Ini ini = ReadSettings(s);
    EXPECT_EQ(ini["List1"], std::to_string(view));
    EXPECT_EQ(ini["List2"], std::to_string(layout));
}

// The Delay scroll bar: line and page steps, kept within 0 .. 100.
struct ScrollCase {
    int start;
    int vk;        // the key pressed on the focused scroll bar
    int presses;
    // The position shown after the presses, and also the value OK must write to "Slide1".
    int expected;
};

class DelayScrollBar : public DialogDriver, public ::testing::TestWithParam<ScrollCase> {};

TEST_P(DelayScrollBar, StepsAndStaysInRange) {
    const ScrollCase& c = GetParam();
    HWND dialog = Open({"Slide1=" + std::to_string(c.start)});
    ASSERT_EQ(ScrollPosition(dialog), c.start);
    // Focus comes by Tab because a mouse click on a scroll bar could itself move the position.
    TabTo(s.control(dialog, Delay)->hwnd);
    for (int i = 0; i < c.presses; i++)
        Key(c.vk);
    EXPECT_EQ(ScrollPosition(dialog), c.expected);
    Press(dialog, IDOK);
    EXPECT_EQ(ReadSettings(s)["Slide1"], std::to_string(c.expected));
}

// A line step is 1 and a page step is 10. From 95 a page down would reach 105 and is held at 100;
// from 5 a page up would reach -5 and is held at 0.
INSTANTIATE_TEST_SUITE_P(Steps, DelayScrollBar,
                         ::testing::Values(ScrollCase{50, VK_RIGHT, 1, 51}, ScrollCase{50, VK_LEFT, 2, 48},
                                           ScrollCase{50, VK_NEXT, 1, 60}, ScrollCase{50, VK_PRIOR, 1, 40},
                                           ScrollCase{95, VK_NEXT, 1, 100}, ScrollCase{5, VK_PRIOR, 1, 0},
                                           ScrollCase{100, VK_RIGHT, 1, 100}),
                         [](const ::testing::TestParamInfo<ScrollCase>& info) {
                             const ScrollCase& c = info.param;
                             // Builds names such as "From50_Rightx1", which must be unique within
                             // the suite. Keys other than the three tested for here are named
                             // "PageUp", so a case with a new key needs its own branch.
                             const char* key = c.vk == VK_RIGHT ? "Right" : c.vk == VK_LEFT ? "Left"
                                               : c.vk == VK_NEXT ? "PageDown" : "PageUp";
                             return "From" + std::to_string(c.start) + "_" + key + "x" + std::to_string(c.presses);
                         });

}  // namespace
