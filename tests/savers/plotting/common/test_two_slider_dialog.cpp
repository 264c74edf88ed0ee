// The two-slider settings dialog of chaos.scr, twist.scr, cardel.scr and
// moire.scr, driven as a user would: its texts, what it shows for FRACTAL.INI,
// its scroll codes, and what OK, CANCEL and DEFAULT write.
#include <set>
#include <string>
#include <vector>
#include "savers/plotting/cardel/quibbet.h"
#include "savers/plotting/chaos/chaos.h"
#include "savers/plotting/moire/moire.h"
#include "savers/plotting/twist/twist.h"
#include "tests/savers/plotting/common/plot_test.h"

using namespace plottest;

namespace {

struct Saver {
    const char* name;
    const tavik::ProgramInfo* program;
    const char* caption;
    const char* section;
    // Only bar 300's lower end differs between savers; bar 400 starts at 0 and both bars end at
    // 10.
    int minimum1;
    int default1, default2;
    // Control ids of the password check box and of the button that opens "Change Password";
    // twist.scr numbers them differently from the other three.
    int passwordEnable, change;
};

const Saver Savers[] = {
    {"Chaos", &ChaosProgram, "Tavik Chaos", "Quorvane Screen Saver.Chaos", 0, 0, 5, 1030, 1100},
    {"Twist", &TwistProgram, "Tavik Twist", "Quorvane Screen Saver.Twist", 0, 0, 5, 701, 702},
    {"Quibbet", &QuibbetProgram, "Tavik Quibbetman", "Quorvane Screen Saver.Quibbet", 0, 0, 0, 1030, 1100},
    {"Moire", &MoireProgram, "Tavik Moire", "Quorvane Screen Saver.MOIRE", 1, 10, 0, 1030, 1100},
};

// Lets GoogleTest name the saver in a failure instead of dumping the struct's bytes.
void PrintTo(const Saver& saver, std::ostream* out) {
    *out << saver.name;
}

class TwoSliderDialog : public ::testing::TestWithParam<Saver> {
protected:
    // With no keys the settings file stays as it is, so a test can write its own section first and
    // still open the dialog through here.
    HWND Open(const std::vector<std::string>& keys) {
        return savertest::OpenSettingsDialog(s, *GetParam().program, GetParam().caption, GetParam().section, keys);
    }
    void Press(HWND dialog, int id) {
        savertest::CloseDialog(s, dialog, id);
    }
    HWND Bar(HWND dialog, int id) { return s.control(dialog, id)->hwnd; }
    int Position(HWND dialog, int id) { return GetScrollPos(Bar(dialog, id), SB_CTL); }
    // Packs the message the 16-bit way: the code in wParam, the thumb position in the low word of
    // lParam and the bar's handle in the high word. The thumb counts only for the two SB_THUMB
    // codes. A scroll bar control doesn't move itself, so a changed position shows that the dialog
    // handled the message.
    void Scroll(HWND dialog, int id, int code, int thumb = 0) {
        SendMessage(dialog, WM_HSCROLL, static_cast<WPARAM>(code), MAKELPARAM(thumb, Bar(dialog, id)));
    }

    // GoogleTest builds a new fixture for each test, so settings written by one test don't reach
    // the next.
    harness::Session s;
};

TEST_P(TwoSliderDialog, OkWithoutSectionWritesTheDefaults) {
    HWND dialog = Open({});
    EXPECT_EQ(Position(dialog, 300), GetParam().default1);
    EXPECT_EQ(Position(dialog, 400), GetParam().default2);
    Press(dialog, IDOK);
    Ini ini = ReadSettings(s, GetParam().section);
    EXPECT_EQ(ini["Slide1"], std::to_string(GetParam().default1));
    EXPECT_EQ(ini["Slide2"], std::to_string(GetParam().default2));
    EXPECT_EQ(ini["PassOn"], "0");
}

TEST_P(TwoSliderDialog, ScrollCodesMoveWithinTheRange) {
    HWND dialog = Open({"Slide1=9", "Slide2=1"});
    // A page is 2: 9 + 2 would be 11, so the upper end 10 holds it.
    Scroll(dialog, 300, SB_PAGEDOWN);
    EXPECT_EQ(Position(dialog, 300), 10);  // not 11
    Scroll(dialog, 400, SB_PAGEUP);
    EXPECT_EQ(Position(dialog, 400), 0);
    Scroll(dialog, 400, SB_LINEUP);
    EXPECT_EQ(Position(dialog, 400), 0);
    // From 0, a line of 1 and a page of 2 give 3.
    Scroll(dialog, 400, SB_LINEDOWN);
    Scroll(dialog, 400, SB_PAGEDOWN);
    EXPECT_EQ(Position(dialog, 400), 3);
    Scroll(dialog, 400, SB_THUMBTRACK, 7);
    EXPECT_EQ(Position(dialog, 400), 7);
    Scroll(dialog, 400, SB_THUMBPOSITION, 4);
    EXPECT_EQ(Position(dialog, 400), 4);
    // These codes leave the position alone, even SB_TOP and SB_BOTTOM, which might be expected to
    // jump to the ends.
    for (int code : {SB_TOP, SB_BOTTOM, SB_ENDSCROLL})
        Scroll(dialog, 400, code);
    EXPECT_EQ(Position(dialog, 400), 4);
    // The bottom of scroll bar 300's range: 1 in moire.scr, else 0.
    Scroll(dialog, 300, SB_THUMBPOSITION, 2);
    // 2 - 2 is 0, which moire.scr must raise to 1.
    Scroll(dialog, 300, SB_PAGEUP);
    EXPECT_EQ(Position(dialog, 300), GetParam().minimum1);
    // One line above the minimum, a page up would overshoot by 1 in every saver, so the lower end
    // is tested for those starting at 0 too.
    Scroll(dialog, 300, SB_LINEDOWN);
    Scroll(dialog, 300, SB_PAGEUP);
    EXPECT_EQ(Position(dialog, 300), GetParam().minimum1);
    Press(dialog, IDOK);
    Ini ini = ReadSettings(s, GetParam().section);
    EXPECT_EQ(ini["Slide1"], std::to_string(GetParam().minimum1));
    EXPECT_EQ(ini["Slide2"], "4");
}

TEST_P(TwoSliderDialog, CancelAfterScrollingLeavesTheFile) {
    WriteSettings(s, GetParam().section, {"Slide1=3", "Slide2=8"});
    // Taken before the dialog opens, so the comparison covers the whole file text and not just the
    // slider keys.
    const std::string before = s.readFile("FRACTAL.INI");
    HWND dialog = Open({});
    EXPECT_EQ(Position(dialog, 300), 3);
    EXPECT_EQ(Position(dialog, 400), 8);
    Scroll(dialog, 300, SB_LINEDOWN);
    Scroll(dialog, 400, SB_PAGEUP);
    s.clickControl(dialog, GetParam().passwordEnable);
    Press(dialog, IDCANCEL);
    EXPECT_EQ(s.readFile("FRACTAL.INI"), before);
}

TEST_P(TwoSliderDialog, DefaultWritesTheDefaultsAndKeepsPassOn) {
    // 7 and 9 differ from every saver's defaults, so the values read back must have been written
    // by the button.
    HWND dialog = Open({"Slide1=7", "Slide2=9", "PassOn=1"});
    EXPECT_EQ(s.control(dialog, GetParam().passwordEnable)->check, 1);
    // Control 200 is DEFAULT; it saves and closes without OK.
    Press(dialog, 200);
    Ini ini = ReadSettings(s, GetParam().section);
    EXPECT_EQ(ini["Slide1"], std::to_string(GetParam().default1));
    EXPECT_EQ(ini["Slide2"], std::to_string(GetParam().default2));
    EXPECT_EQ(ini["PassOn"], "1");
}

// An accepted password change writes both sliders as they stand at that
// moment with the password keys; a CANCEL afterwards keeps that.
TEST_P(TwoSliderDialog, CancelAfterAPasswordChangeKeepsWhatItSaved) {
    HWND dialog = Open({"Slide1=3", "Slide2=8"});
    // 3 + 1 gives 4 and 8 - 2 gives 6, the values expected in the file at the end.
    Scroll(dialog, 300, SB_LINEDOWN);
    Scroll(dialog, 400, SB_PAGEUP);
    s.clickControl(dialog, GetParam().passwordEnable);
    s.idle(2);
    s.clickControl(dialog, GetParam().change);
    s.idle(2);
    auto change = s.findWindow("Change Password");
    // Stops the test here if the window didn't open, because the loop below dereferences the
    // result.
    ASSERT_TRUE(change.has_value());
    for (int edit : {IDC_NEW_EDIT, IDC_RETYPE_EDIT}) {
        s.clickControl(change->hwnd, edit);
        s.type("Open Sesame");
        s.idle(1);
    }
    s.key(VK_RETURN);
    s.idle(3);
    // The window closing shows that the two matching entries were accepted.
    ASSERT_FALSE(s.findWindow("Change Password").has_value());
    // Moves bar 300 on to 5; the file must still say 4.
    Scroll(dialog, 300, SB_LINEDOWN);  // after the change: not saved
    Press(dialog, IDCANCEL);
    Ini ini = ReadSettings(s, GetParam().section);
    EXPECT_EQ(ini["Slide1"], "4");
    EXPECT_EQ(ini["Slide2"], "6");
    EXPECT_EQ(ini["PassOn"], "1");
    EXPECT_FALSE(ini["Pass2"].empty());
    // The password must not appear in the file as typed.
    EXPECT_EQ(s.readFile("FRACTAL.INI").find("Sesame"), std::string::npos);
}

// Hand-edited values show at the nearer end of the bars; OK saves them so.
TEST_P(TwoSliderDialog, OutOfRangeValuesAreSavedClamped) {
    HWND dialog = Open({"Slide1=-40", "Slide2=400"});
    EXPECT_EQ(Position(dialog, 300), GetParam().minimum1);
    EXPECT_EQ(Position(dialog, 400), 10);
    Press(dialog, IDOK);
    Ini ini = ReadSettings(s, GetParam().section);
    EXPECT_EQ(ini["Slide1"], std::to_string(GetParam().minimum1));
    EXPECT_EQ(ini["Slide2"], "10");
}

TEST_P(TwoSliderDialog, HelpLeavesTheDialogOpen) {
    HWND dialog = Open({});
    s.clickControl(dialog, 600);
    s.idle(1);
    // Must hold before element 0 is read.
    ASSERT_EQ(s.helpCalls().size(), 1u);
    EXPECT_EQ(s.helpCalls()[0].file, "cardel.hlp");
    EXPECT_TRUE(s.findWindow(GetParam().caption).has_value());
    Press(dialog, IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Savers, TwoSliderDialog, ::testing::ValuesIn(Savers),
                         [](const ::testing::TestParamInfo<Saver>& info) { return std::string(info.param.name); });

// The settings dialogs show their saver's title line, labels and end labels.
struct DialogTexts {
    const char* name;
    const tavik::ProgramInfo* program;
    const char* caption;
    // Compared character for character, so the run of spaces between two end labels counts.
    std::vector<std::string> statics;
};

void PrintTo(const DialogTexts& texts, std::ostream* out) {
    *out << texts.name;
}

class TwoSliderTexts : public ::testing::TestWithParam<DialogTexts> {};

TEST_P(TwoSliderTexts, ShowsTitleLabelsAndEndLabels) {
    harness::Session s;
    // An empty command line opens the settings dialog, where "s" would start the saver full
    // screen.
    s.start(*GetParam().program, "");
    auto dialog = s.findWindow(GetParam().caption);
    ASSERT_TRUE(dialog.has_value());
    // A multiset ignores the order of the controls but still fails on a label that is missing,
    // extra or shown twice.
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
