// The settings dialog 2500, driven as a user would: what it shows for the
// settings in FRACTAL.INI, how its controls enable one another, and what OK,
// CANCEL and DEFAULT write.
#include "tests/savers/evolving/parity/parity_test.h"

using namespace paritytest;

namespace {

// Each test opens the dialog on a set of starting keys, acts on it through the fixture's helpers,
// checks the controls, and in most cases closes it and compares the settings read back. The
// enumerators are the control ids by which the session finds a control; a button id also serves to
// close the dialog. All steps share the fixture's session and need the dialog still open, so the
// written settings are read only after the closing press. What enables a control is the threshold,
// the restore box, or both.
enum { Threshold = 300, Red = 201, Green = 202, Blue = 203, Brain = 400, SeedImage = 500, Restore = 700,
       SaveOnExit = 800, Mono = 900, Default = 200 };

// GoogleTest builds a new fixture for each test, so a session, its files and its dialog never
// carry over from one test to the next.
class SettingsDialog : public ::testing::Test {
protected:
    // With an empty list no settings file exists beforehand, which CancelWritesNothing relies on.
    HWND Open(const std::vector<std::string>& keys) {
        return savertest::OpenSettingsDialog(s, ParityProgram, "Parity", Section, keys);
    }
    void Click(HWND dialog, int id) {
        savertest::ClickControl(s, dialog, id);
    }
    void Press(HWND dialog, int id) {
        savertest::CloseDialog(s, dialog, id);
    }
    // A scroll-bar code as the bar sends it to the dialog.
    void Scroll(HWND dialog, int code, int position = 0) {
        // The message has the 16-bit layout: the code alone in wParam, the position in the low
        // word of lParam and the bar's handle in the high word. It is posted, not sent, so the
        // idle pass must follow before a test reads the new state.
        HWND bar = s.control(dialog, Threshold)->hwnd;
        PostMessage(dialog, WM_HSCROLL, code, MAKELONG(position, static_cast<WORD>(bar)));
        s.idle(1);
    }
    void Select(HWND dialog, int id, int index) {
        HWND list = s.control(dialog, id)->hwnd;
        // LB_SETCURSEL does not make a list box notify its parent, so the LBN_SELCHANGE a user's
        // click would cause is posted by hand. Without it the dialog would not hear of the new
        // selection.
        SendMessage(list, LB_SETCURSEL, index, 0);
        PostMessage(dialog, WM_COMMAND, id, MAKELONG(static_cast<WORD>(list), LBN_SELCHANGE));
        s.idle(1);
    }
    int Checked(HWND dialog, int id) { return s.control(dialog, id)->check; }
    bool Enabled(HWND dialog, int id) { return s.control(dialog, id)->enabled; }
    // Gives -1 (LB_ERR) when no entry is selected.
    int Selection(HWND dialog, int id) {
        return static_cast<int>(SendMessage(s.control(dialog, id)->hwnd, LB_GETCURSEL, 0, 0));
    }
    int Position(HWND dialog) { return GetScrollPos(s.control(dialog, Threshold)->hwnd, SB_CTL); }
    // Not the opposite of RadiosDisabled: if the three radios differ, both helpers return false,
    // so a test fails whichever one it expects.
    bool RadiosEnabled(HWND dialog) {
        return Enabled(dialog, Red) && Enabled(dialog, Green) && Enabled(dialog, Blue);
    }
    bool RadiosDisabled(HWND dialog) {
        return !Enabled(dialog, Red) && !Enabled(dialog, Green) && !Enabled(dialog, Blue);
    }

    harness::Session s;
};

TEST_F(SettingsDialog, ListsHoldTheBrainsAndSeedImagesInOrder) {
    HWND dialog = Open({});
    const char* brains[] = {"Parity", "Bird Brain", "HGLASS", "TBRAIN1", "TBRAIN2", "Cool Brain"};
    const char* seeds[] = {"Random", "Squares", "Oval", "Linsquare"};
    HWND brainList = s.control(dialog, Brain)->hwnd, seedList = s.control(dialog, SeedImage)->hwnd;
    // The order matters because the index of an entry is the number saved, in "Slide2" for brains
    // and "Slide3" for seed images.
    ASSERT_EQ(SendMessage(brainList, LB_GETCOUNT, 0, 0), 6);
    ASSERT_EQ(SendMessage(seedList, LB_GETCOUNT, 0, 0), 4);
    char text[32];
    for (int i = 0; i < 6; i++) {
        SendMessage(brainList, LB_GETTEXT, i, PtrToLParam(text));
        EXPECT_STREQ(text, brains[i]);
    }
    for (int i = 0; i < 4; i++) {
        SendMessage(seedList, LB_GETTEXT, i, PtrToLParam(text));
        EXPECT_STREQ(text, seeds[i]);
    }
}

TEST_F(SettingsDialog, OkWithoutSectionWritesTheDefaults) {
    HWND dialog = Open({});
    EXPECT_EQ(Position(dialog), 0);
    EXPECT_EQ(Selection(dialog, Brain), 0);
    EXPECT_EQ(Selection(dialog, SeedImage), 0);
    EXPECT_EQ(Checked(dialog, Red), 1);
    EXPECT_TRUE(RadiosDisabled(dialog));
    EXPECT_TRUE(Enabled(dialog, SeedImage));
    Press(dialog, IDOK);
    Ini ini = ReadSettings(s);
    // The whole set is compared, so a key too many fails the test as well as a wrong value.
    EXPECT_EQ(ini, (Ini{{"Check1", "0"}, {"Check2", "0"}, {"Check3", "0"}, {"Slide1", "0"}, {"Slide2", "0"},
                        {"Slide3", "0"}, {"Radio1", "1"}, {"PassOn", "0"}, {"Pass2", ""}}));
}

TEST_F(SettingsDialog, OkWritesWhatTheUserChose) {
    HWND dialog = Open({"Slide1=100", "Radio1=2", "Slide2=1", "Slide3=2"});
    EXPECT_EQ(Position(dialog), 100);
    EXPECT_EQ(Checked(dialog, Green), 1);
    EXPECT_TRUE(RadiosEnabled(dialog));
    EXPECT_FALSE(Enabled(dialog, SeedImage));
    Click(dialog, Blue);
    Select(dialog, Brain, 5);
    Click(dialog, SaveOnExit);
    Click(dialog, Mono);
    // One page is 25 steps: 100 becomes 125.
    Scroll(dialog, SB_PAGEDOWN);
    Press(dialog, IDOK);
    Ini ini = ReadSettings(s);
    EXPECT_EQ(ini["Slide1"], "125");
    EXPECT_EQ(ini["Radio1"], "3");
    EXPECT_EQ(ini["Slide2"], "5");
    // The seed list was disabled throughout, yet its opening value is still written.
    EXPECT_EQ(ini["Slide3"], "2");
    EXPECT_EQ(ini["Check1"], "0");
    EXPECT_EQ(ini["Check2"], "1");
    EXPECT_EQ(ini["Check3"], "1");
}

TEST_F(SettingsDialog, CancelWritesNothing) {
    HWND dialog = Open({});
    Click(dialog, SaveOnExit);
    Select(dialog, Brain, 3);
    Press(dialog, IDCANCEL);
    // No file existed at the opening, so its absence shows that neither change was saved.
    EXPECT_FALSE(s.fileExists("FRACTAL.INI"));
}

TEST_F(SettingsDialog, DefaultKeepsSeedImageAndScanColour) {
    HWND dialog = Open({"Slide1=40", "Slide2=4", "Check1=0", "Check2=1", "Check3=1", "PassOn=1"});
    // The threshold of 40 has the list disabled, but messages sent straight to it still select an
    // entry.
    Select(dialog, SeedImage, 2);  // "Oval"
    Click(dialog, Blue);
    Press(dialog, Default);
    // DEFAULT writes the settings itself; no OK follows. The password switch keeps its value along
    // with the seed image and the scan colour.
    Ini ini = ReadSettings(s);
    EXPECT_EQ(ini["Slide3"], "2");
    EXPECT_EQ(ini["Radio1"], "3");
    EXPECT_EQ(ini["Slide1"], "0");
    EXPECT_EQ(ini["Slide2"], "0");
    EXPECT_EQ(ini["Check1"], "0");
    EXPECT_EQ(ini["Check2"], "0");
    EXPECT_EQ(ini["Check3"], "0");
    EXPECT_EQ(ini["PassOn"], "1");
}

TEST_F(SettingsDialog, LineLeftAtZeroStaysAtZero) {
    HWND dialog = Open({});
    Scroll(dialog, SB_LINEUP);
    EXPECT_EQ(Position(dialog), 0);
    EXPECT_TRUE(RadiosDisabled(dialog));
    EXPECT_TRUE(Enabled(dialog, SeedImage));
}

TEST_F(SettingsDialog, PageRightStopsAt255) {
    HWND dialog = Open({"Slide1=240"});
    Scroll(dialog, SB_PAGEDOWN);
    // 240 + 25 would be 265, so the position is held at 255; the page back then counts from there,
    // 255 - 25 = 230.
    EXPECT_EQ(Position(dialog), 255);
    Scroll(dialog, SB_PAGEUP);
    EXPECT_EQ(Position(dialog), 230);
    // A thumb code carries its position in the message and sets it outright, with no step added.
    Scroll(dialog, SB_THUMBPOSITION, 7);
    EXPECT_EQ(Position(dialog), 7);
    Press(dialog, IDOK);
    EXPECT_EQ(ReadSettings(s)["Slide1"], "7");
}

TEST_F(SettingsDialog, RestoreTickedAtOpeningLeavesSeedListEnabledUntilToggled) {
    HWND dialog = Open({"Check1=1"});
    EXPECT_EQ(Checked(dialog, Restore), 1);
    EXPECT_FALSE(Enabled(dialog, Threshold));
    EXPECT_TRUE(RadiosDisabled(dialog));
    EXPECT_TRUE(Enabled(dialog, SeedImage));
    // This click clears the box and the next ticks it again. The box is then ticked as at the
    // opening, but now the seed list is off, since the toggle, unlike the opening, applies the box
    // to that list.
    Click(dialog, Restore);
    EXPECT_TRUE(Enabled(dialog, Threshold));
    EXPECT_TRUE(Enabled(dialog, SeedImage));
    Click(dialog, Restore);
    EXPECT_FALSE(Enabled(dialog, SeedImage));
    EXPECT_FALSE(Enabled(dialog, Threshold));
}

TEST_F(SettingsDialog, ThresholdMovedThenRestoreToggledEnablesTheRadios) {
    HWND dialog = Open({});
    Scroll(dialog, SB_PAGEDOWN);
    EXPECT_EQ(Position(dialog), 25);
    EXPECT_TRUE(RadiosEnabled(dialog));
    EXPECT_FALSE(Enabled(dialog, SeedImage));
    // Ticking the box turns the radios off but leaves the threshold at 25, so clearing it brings
    // them back and the seed list stays off.
    Click(dialog, Restore);
    EXPECT_TRUE(RadiosDisabled(dialog));
    Click(dialog, Restore);
    EXPECT_TRUE(RadiosEnabled(dialog));
    EXPECT_FALSE(Enabled(dialog, SeedImage));
}

// Each channel value picks its radio; one outside 0..3 picks none and saves as red.
TEST_F(SettingsDialog, ScanColourOutsideItsRangeShowsNoRadioAndSavesRed) {
    HWND dialog = Open({"Slide1=10", "Radio1=9", "Slide2=8", "Slide3=-3"});
    EXPECT_EQ(Checked(dialog, Red) + Checked(dialog, Green) + Checked(dialog, Blue), 0);
    // 8 and -3 lie outside the lists' indexes, 0 to 5 and 0 to 3, so nothing is selected. As no
    // selection is made afterwards, OK writes both numbers back unchanged, whereas the scan colour
    // is replaced by 1.
    EXPECT_EQ(Selection(dialog, Brain), -1);
    EXPECT_EQ(Selection(dialog, SeedImage), -1);
    Press(dialog, IDOK);
    Ini ini = ReadSettings(s);
    EXPECT_EQ(ini["Radio1"], "1");
    EXPECT_EQ(ini["Slide2"], "8");
    EXPECT_EQ(ini["Slide3"], "-3");
}

TEST_F(SettingsDialog, ScanColourZeroShowsRed) {
    HWND dialog = Open({"Slide1=10", "Radio1=0"});
    EXPECT_EQ(Checked(dialog, Red), 1);
    Press(dialog, IDOK);
    // The 0 is not kept: it shows as red and is saved as red's own number.
    EXPECT_EQ(ReadSettings(s)["Radio1"], "1");
}

// "Slide1" below 0 puts the scroll bar at 0: the threshold the dialog shows,
// and saves, is 0, so after the box is ticked and cleared again the radios
// are off and the seed images can be chosen.
TEST_F(SettingsDialog, NegativeThresholdFollowsTheScrollBarAfterTheBoxIsUsed) {
    HWND dialog = savertest::OpenSettingsDialog(s, ParityProgram, "Parity", Section, {"Slide1=-5"});
    EXPECT_EQ(GetScrollPos(s.control(dialog, Threshold)->hwnd, SB_CTL), 0);
    // At the opening the file's value decides: not 0, so the list is off.
    EXPECT_TRUE(RadiosEnabled(dialog));
    EXPECT_FALSE(Enabled(dialog, SeedImage));
    savertest::ClickControl(s, dialog, Restore);
    // The box started clear, so this is its ticked state, in which radios and seed list are both
    // off whatever the threshold.
    EXPECT_TRUE(RadiosDisabled(dialog));
    EXPECT_FALSE(Enabled(dialog, SeedImage));
    savertest::ClickControl(s, dialog, Restore);
    EXPECT_TRUE(RadiosDisabled(dialog));
    EXPECT_TRUE(Enabled(dialog, SeedImage));
    savertest::CloseDialog(s, dialog, IDOK);
    EXPECT_EQ(ReadSettings(s)["Slide1"], "0");
}

}  // namespace
