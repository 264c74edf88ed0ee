// The threshold settings dialog 2500 of vyr.scr and turmite.scr, driven as a
// user would: what it shows for the settings in FRACTAL.INI, how the scroll
// bar steps and enables the channel radios, and what OK, CANCEL and DEFAULT write.
#include "savers/evolving/turmite/termite.h"
#include "savers/evolving/vyr/sellwisp.h"
#include "tests/savers/evolving/common/evolving_test.h"

using namespace evolvetest;

namespace {

enum { Threshold = 300, Red = 201, Green = 202, Blue = 203, Default = 200, PasswordEnable = 1030 };

// What differs between the two savers; the tests themselves are the same for both.
struct Saver {
    const char* name;
    const tavik::ProgramInfo* program;
    const char* section;
    const char* caption;
    const char* title;
    int pageStep;
};

const Saver Sellwisp_ = {"Sellwisp", &SellwispProgram, "Quorvane Screen Saver.Sellwisp", "Tavik Sellwisp",
                         "Sellwisp - 1996", 5};
const Saver Termite_ = {"Termite", &TermiteProgram, "Quorvane Screen Saver.TURMITE", "Tavik Termite",
                        "Termite - 1996", 10};

class ThresholdDialog : public ::testing::TestWithParam<Saver> {
protected:
    HWND Open(const std::vector<std::string>& keys) {
        return savertest::OpenSettingsDialog(s, *GetParam().program, GetParam().caption, GetParam().section, keys);
    }
    void Key(int vk) {
        s.key(vk);
        // Gives the program a pass to handle the key, so that a check right after sees its effect.
        s.idle(1);
    }
    void TabTo(HWND control) { savertest::TabToControl(s, control); }
    void Press(HWND dialog, int id) {
        savertest::PressFromKeyboard(s, dialog, id);
    }
    void Click(HWND dialog, int id) {
        savertest::ClickControl(s, dialog, id);
    }
    int Checked(HWND dialog, int id) { return s.control(dialog, id)->check; }
    bool Enabled(HWND dialog, int id) { return s.control(dialog, id)->enabled; }
    // The three radios must agree, so one answer stands for them all. A disagreement fails the
    // test but still returns the state of the red one.
    bool RadiosEnabled(HWND dialog) {
        const bool red = Enabled(dialog, Red);
        EXPECT_EQ(Enabled(dialog, Green), red);
        EXPECT_EQ(Enabled(dialog, Blue), red);
        return red;
    }
    // Asks the scroll bar itself, so this is the position the user would see and not a value taken
    // from the settings.
    int Position(HWND dialog) { return GetScrollPos(s.control(dialog, Threshold)->hwnd, SB_CTL); }
    Ini Settings() { return ReadSettings(s, GetParam().section); }

    harness::Session s;
};

TEST_P(ThresholdDialog, OkWithoutSectionWritesTheDefaults) {
    HWND dialog = Open({});
    auto info = s.findWindow(GetParam().caption);
    ASSERT_TRUE(info.has_value());
    bool titleShown = false;
    // The title is looked for by its text among all the controls, so the test does not depend on
    // its id.
    for (const harness::ControlInfo& c : info->controls)
        titleShown = titleShown || c.text == GetParam().title;
    EXPECT_TRUE(titleShown);
    EXPECT_EQ(Position(dialog), 0);
    EXPECT_EQ(Checked(dialog, Red), 1);
    EXPECT_FALSE(RadiosEnabled(dialog));
    EXPECT_FALSE(Enabled(dialog, 1100));
    Press(dialog, IDOK);
    Ini ini = Settings();
    EXPECT_EQ(ini["Slide1"], "0");
    EXPECT_EQ(ini["Radio1"], "1");
    EXPECT_EQ(ini["PassOn"], "0");
}

// Radio1 counts the channels from 1: 3 checks Blue, and choosing Green is saved as 2. The click on
// Green can work because a threshold of 40 leaves the radios enabled.
TEST_P(ThresholdDialog, ShowsTheLoadedValuesAndOkSavesTheChosenChannel) {
    HWND dialog = Open({"Slide1=40", "Radio1=3"});
    EXPECT_EQ(Position(dialog), 40);
    EXPECT_EQ(Checked(dialog, Blue), 1);
    EXPECT_EQ(Checked(dialog, Red), 0);
    EXPECT_TRUE(RadiosEnabled(dialog));
    Click(dialog, Green);
    EXPECT_EQ(Checked(dialog, Green), 1);
    EXPECT_EQ(Checked(dialog, Blue), 0);
    Press(dialog, IDOK);
    Ini ini = Settings();
    EXPECT_EQ(ini["Slide1"], "40");
    EXPECT_EQ(ini["Radio1"], "2");
}

// A scan colour outside 0..3 checks nothing, and OK saves 1.
TEST_P(ThresholdDialog, OutOfRangeScanColourSavesRed) {
    HWND dialog = Open({"Slide1=9", "Radio1=7"});
    EXPECT_EQ(Checked(dialog, Red), 0);
    EXPECT_EQ(Checked(dialog, Green), 0);
    EXPECT_EQ(Checked(dialog, Blue), 0);
    // OK is pressed with no radio checked, so the 1 saved comes from the fallback and not from a
    // choice.
    Press(dialog, IDOK);
    EXPECT_EQ(Settings()["Radio1"], "1");
}

TEST_P(ThresholdDialog, ScanColourZeroShowsRed) {
    HWND dialog = Open({"Slide1=9", "Radio1=0"});
    EXPECT_EQ(Checked(dialog, Red), 1);
    Press(dialog, IDOK);
    // Zero is shown as Red and is not kept: it goes back to the file as 1.
    EXPECT_EQ(Settings()["Radio1"], "1");
}

TEST_P(ThresholdDialog, CancelWritesNothing) {
    HWND dialog = Open({"Slide1=40", "Radio1=2"});
    // The whole file is compared, so a change to any key, or to another section, would be noticed.
    const std::string before = s.readFile("FRACTAL.INI");
    TabTo(s.control(dialog, Threshold)->hwnd);
    // Threshold, channel and password setting are each changed first; otherwise a CANCEL that
    // saved would write the same values and pass.
    Key(VK_RIGHT);
    Click(dialog, Blue);
    Click(dialog, PasswordEnable);
    Press(dialog, IDCANCEL);
    EXPECT_EQ(s.readFile("FRACTAL.INI"), before);
}

// DEFAULT sets the threshold to 0 and keeps the channel checked.
TEST_P(ThresholdDialog, DefaultZeroesTheThresholdAndKeepsTheChannel) {
    HWND dialog = Open({"Slide1=120", "Radio1=2", "PassOn=1"});
    EXPECT_EQ(Checked(dialog, PasswordEnable), 1);
    // The settings are read with no OK after this, so DEFAULT has to write them by itself. The
    // password setting stays on, like the channel.
    Press(dialog, Default);
    Ini ini = Settings();
    EXPECT_EQ(ini["Slide1"], "0");
    EXPECT_EQ(ini["Radio1"], "2");
    EXPECT_EQ(ini["PassOn"], "1");
}

// The arrows move by 1, the shaft by the saver's page step; the ends hold;
// the radios are enabled exactly while the position is not 0.
TEST_P(ThresholdDialog, ScrollStepsStayInRangeAndGateTheRadios) {
    const int page = GetParam().pageStep;
    HWND dialog = Open({});
    TabTo(s.control(dialog, Threshold)->hwnd);
    // At 0 neither a single step nor a page step to the left may go below the end.
    Key(VK_LEFT);
    Key(VK_PRIOR);
    EXPECT_EQ(Position(dialog), 0);
    EXPECT_FALSE(RadiosEnabled(dialog));
    Key(VK_RIGHT);
    EXPECT_EQ(Position(dialog), 1);
    EXPECT_TRUE(RadiosEnabled(dialog));
    Key(VK_LEFT);
    EXPECT_EQ(Position(dialog), 0);
    EXPECT_FALSE(RadiosEnabled(dialog));
    Key(VK_NEXT);
    EXPECT_EQ(Position(dialog), page);
    // From one page to two, back to one, then a single step: 5, 10, 5, 6 for Sellwisp and 10, 20,
    // 10, 11 for Termite.
    Key(VK_NEXT);
    Key(VK_PRIOR);
    Key(VK_RIGHT);
    EXPECT_EQ(Position(dialog), page + 1);
    Press(dialog, IDOK);
    EXPECT_EQ(Settings()["Slide1"], std::to_string(page + 1));
}

TEST_P(ThresholdDialog, TopEndHolds) {
    // Starting at 253, a page step would reach 258 or 263, so both savers have to stop at 255 and
    // not wrap or overshoot.
    HWND dialog = Open({"Slide1=253"});
    TabTo(s.control(dialog, Threshold)->hwnd);
    Key(VK_NEXT);
    EXPECT_EQ(Position(dialog), 255);
    Key(VK_RIGHT);
    EXPECT_EQ(Position(dialog), 255);
    EXPECT_TRUE(RadiosEnabled(dialog));
    Press(dialog, IDOK);
    EXPECT_EQ(Settings()["Slide1"], "255");
}

// Each test runs once per saver. The name becomes part of the test's name, where GoogleTest allows
// only letters, digits and underscores, so it has to be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Savers, ThresholdDialog, ::testing::Values(Sellwisp_, Termite_),
                         [](const ::testing::TestParamInfo<Saver>& info) { return std::string(info.param.name); });

}  // namespace
