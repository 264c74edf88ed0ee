// The one-slider settings dialogs of quilfen.scr and m_dolvek.scr, driven as a
// user would: what they show, their scroll codes, the bar held down, the
// password changed by the letters of its labels, and what OK, CANCEL and
// DEFAULT write to FRACTAL.INI.
#include "tests/common/held_repeat.h"
#include "tests/one_slider/one_slider_test.h"

using namespace onetest;

namespace {

// Holds what differs between the two savers, so that one set of tests can drive both dialogs. The
// end labels are compared as one whole string, spaces included.
struct Saver {
    const char* name;
    const tavik::ProgramInfo* program;
    const char* section;
    const char* caption;
    const char* title;
    const char* endLabels;
    int minimum, maximum, defaultValue;
    // Control ids of the password check box and of the button that opens the change dialog; they
    // differ between the savers, while the scroll bar is 300 in both.
    int passwordEnable, change;
};

// The underscore keeps this name apart from the Quilfen object of the saver itself.
const Saver Quilfen_ = {"quilfen", &QuilfenProgram, QuilfenSection, "Tavik Quilfen", "Quilfen - 1996",
                        "  x1                            x10", 0, 10, 0, 701, 702};
const Saver Crystals_ = {"m_dolvek", &CrystalsProgram, CrystalsSection, "Tavik Crystals", "Crystals - 1996",
                         "  x1                            x20", 1, 21, 5, 1030, 1100};

// Takes a pointer because the test parameter is one; without this overload a failure would show
// only an address.
void PrintTo(const Saver* saver, std::ostream* out) {
    *out << saver->name;
}

// Each test gets a new session, and so its own FRACTAL.INI and program. The tests share no state
// but the constant Saver descriptions.
class OneSliderDialog : public ::testing::TestWithParam<const Saver*> {
protected:
    const Saver& saver() const { return *GetParam(); }

    // Opens the dialog: the program started without the run switch.
    HWND Open(const std::vector<std::string>& keys = {}) {
        // With an empty key list no FRACTAL.INI may be left behind, since
        // ShowsItsControlsAndTheDefaultWithoutAFile checks that none exists.
        return savertest::OpenSettingsDialog(s, *saver().program, saver().caption, saver().section, keys);
    }
    // For the buttons that end the dialog: OK, CANCEL and DEFAULT, which has id 200. Controls that
    // leave it open are clicked through the session or ClickControl.
    void Press(HWND dialog, int id) {
        savertest::CloseDialog(s, dialog, id);
    }
    void ClickControl(HWND dialog, int id) {
        savertest::ClickControl(s, dialog, id);
    }
    HWND Bar(HWND dialog) { return s.control(dialog, 300)->hwnd; }
    int Position(HWND dialog) { return GetScrollPos(Bar(dialog), SB_CTL); }
    // A scroll code as the scroll bar sends it to the dialog.
    void Scroll(HWND dialog, int code, int thumb = 0) {
        // The 16-bit packing: the code in wParam, the thumb position in the low word of lParam and
        // the bar's handle in the high word. The position matters only for the two thumb codes.
        SendMessage(dialog, WM_HSCROLL, static_cast<WPARAM>(code), MAKELPARAM(thumb, Bar(dialog)));
    }
    // Reads the file anew at each call, so it shows what has been written so far. Looking up a
    // missing key with [] gives an empty string.
    Ini Settings() const { return ReadSettings(s, saver().section); }

    harness::Session s;
};

TEST_P(OneSliderDialog, ShowsItsControlsAndTheDefaultWithoutAFile) {
    HWND dialog = Open();
    ASSERT_NE(dialog, 0);
    auto window = s.findWindow(saver().caption);
    // The flags are gathered over all controls, so the test does not depend on their order in the
    // dialog.
    bool title = false, labels = false, iterations = false;
    for (const harness::ControlInfo& c : window->controls) {
        title |= c.text == saver().title;
        labels |= c.text == saver().endLabels;
        iterations |= c.text == "Iterations";
    }
    EXPECT_TRUE(title);
    EXPECT_TRUE(labels);
    EXPECT_TRUE(iterations);
    int minimum = -1, maximum = -1;
    GetScrollRange(Bar(dialog), SB_CTL, &minimum, &maximum);
    EXPECT_EQ(minimum, saver().minimum);
    EXPECT_EQ(maximum, saver().maximum);
    EXPECT_EQ(Position(dialog), saver().defaultValue);
    EXPECT_EQ(s.control(dialog, saver().passwordEnable)->check, 0);
    EXPECT_FALSE(s.control(dialog, saver().change)->enabled);
    Press(dialog, IDCANCEL);
    // Neither opening the dialog nor cancelling it may create the file.
    EXPECT_FALSE(s.fileExists("FRACTAL.INI"));
}

TEST_P(OneSliderDialog, OkWritesTheScrollPositionAndThePasswordKeys) {
    HWND dialog = Open({"Slide1=3"});
    EXPECT_EQ(Position(dialog), 3);
    // Two arrow steps of 1 take the bar from 3 to 5, the value OK must write.
    Scroll(dialog, SB_LINEDOWN);
    Scroll(dialog, SB_LINEDOWN);
    Press(dialog, IDOK);
    Ini ini = Settings();
    EXPECT_EQ(ini["Slide1"], "5");
    EXPECT_EQ(ini["PassOn"], "0");
    EXPECT_EQ(ini["Pass2"], "");
}

TEST_P(OneSliderDialog, CancelAfterScrollingWritesNothing) {
    HWND dialog = Open({"Slide1=3"});
    // The whole text is kept, so that a rewrite with the same values but another layout would also
    // be noticed.
    const std::string before = s.readFile("FRACTAL.INI");
    Scroll(dialog, SB_PAGEDOWN);
    // The thumb code puts both bars at 8, so there is a real change from 3 for CANCEL to drop.
    Scroll(dialog, SB_THUMBPOSITION, 8);
    Press(dialog, IDCANCEL);
    EXPECT_EQ(s.readFile("FRACTAL.INI"), before);
}

TEST_P(OneSliderDialog, DefaultWritesTheDefaultAndKeepsThePassword) {
    // 7 is the default of neither saver (0 and 5), so the value read back can only come from
    // DEFAULT.
    HWND dialog = Open({"Slide1=7", "PassOn=1"});
    EXPECT_EQ(s.control(dialog, saver().passwordEnable)->check, 1);
    EXPECT_TRUE(s.control(dialog, saver().change)->enabled);
    Press(dialog, 200);
    Ini ini = Settings();
    EXPECT_EQ(ini["Slide1"], std::to_string(saver().defaultValue));
    EXPECT_EQ(ini["PassOn"], "1");
}

TEST_P(OneSliderDialog, PasswordEnableIsSavedOnlyByOk) {
    HWND dialog = Open({"Slide1=4"});
    s.clickControl(dialog, saver().passwordEnable);
    s.idle(1);
    EXPECT_EQ(s.control(dialog, saver().passwordEnable)->check, 1);
    // The button follows the check box at once, before anything is saved.
    EXPECT_TRUE(s.control(dialog, saver().change)->enabled);
    Press(dialog, IDOK);
    EXPECT_EQ(Settings()["PassOn"], "1");
    EXPECT_EQ(Settings()["Slide1"], "4");
}

TEST_P(OneSliderDialog, HelpLeavesTheDialogOpen) {
    HWND dialog = Open();
    s.clickControl(dialog, 600);
    s.idle(1);
    ASSERT_EQ(s.helpCalls().size(), 1u);
    EXPECT_EQ(s.helpCalls()[0].file, "cardel.hlp");
    EXPECT_TRUE(s.running());
    EXPECT_TRUE(s.findWindow(saver().caption).has_value());
    Press(dialog, IDCANCEL);
}

// A value outside the range shows at the nearer end, and OK saves it so.
TEST_P(OneSliderDialog, OutOfRangeValueShowsClampedAndOkSavesIt) {
    // 50 lies above both ranges, so the bar shows 10 for quilfen.scr and 21 for m_dolvek.scr.
    HWND dialog = Open({"Slide1=50"});
    EXPECT_EQ(Position(dialog), saver().maximum);
    Press(dialog, IDOK);
    EXPECT_EQ(Settings()["Slide1"], std::to_string(saver().maximum));
}

// The shaft held to the right of the thumb pages until the thumb comes under
// the pointer, and stops there.
TEST_P(OneSliderDialog, HeldShaftPagesUpToThePointer) {
    HWND dialog = Open({"Slide1=" + std::to_string(saver().minimum)});
    RECT bar = s.control(dialog, 300)->rect;
    int arrow = bar.bottom - bar.top;
    // The arrow buttons are taken to be as wide as the bar is high. Without them the shaft
    // remains, and the pointer is put six tenths of the way along it, well away from both ends.
    int x = bar.left + arrow + (bar.right - bar.left - 2 * arrow) * 6 / 10, y = (bar.top + bar.bottom) / 2;
    auto pass = [this] { s.idle(); };
    s.buttonDown(x, y);
    heldtest::Hold(s, pass, 2000);
    int stopped = Position(dialog);
    // One arrow step would give exactly minimum + 1, so a larger value shows that the bar moved by
    // pages.
    EXPECT_GT(stopped, saver().minimum + 1);
    EXPECT_LT(stopped, saver().maximum) << "the thumb stopped under the pointer, short of the end";
    // Holding on must not move the thumb further, nor make it jump back and forth around the
    // pointer.
    heldtest::Hold(s, pass, 1000);
    EXPECT_EQ(Position(dialog), stopped);
    s.buttonUp(x, y);
    Press(dialog, IDOK);
    EXPECT_EQ(Settings()["Slide1"], std::to_string(stopped));
}

// Alt and the underlined letters of the change-password dialog's labels
// move between its edits; the accepted change saves the settings at once.
TEST_P(OneSliderDialog, PasswordChangedByTheLettersOfItsLabelsIsSaved) {
    HWND dialog = Open();
    // The change button is disabled until the password is enabled, so this click has to come
    // first.
    ClickControl(dialog, saver().passwordEnable);
    s.clickControl(dialog, saver().change);
    s.idle(2);
    ASSERT_TRUE(s.findWindow("Change Password").has_value());
    struct Step {
        int letter;
        const char* typed;
        int focus;
    };
    // No password yet: "&Old Password:" is disabled and leads nowhere.
    const Step steps[] = {{'R', "", IDC_RETYPE_EDIT}, {'O', "", IDC_RETYPE_EDIT}, {'N', "Sesame", IDC_NEW_EDIT},
                          {'R', "Sesame", IDC_RETYPE_EDIT}};
    // The focus is checked before typing, so each text is known to go into the intended edit. The
    // first two steps type nothing and test only where Alt and the letter lead.
    for (const Step& st : steps) {
        s.key(st.letter, true);
        s.idle(2);
        EXPECT_EQ(GetDlgCtrlID(s.focusWindow()), st.focus) << static_cast<char>(st.letter);
        s.type(st.typed);
        s.idle(1);
    }
    s.key(VK_RETURN);
    s.idle(3);
    EXPECT_FALSE(s.findWindow("Change Password").has_value());
    // CANCEL writes nothing itself, so the keys found below must come from the accepted password
    // change.
    Press(dialog, IDCANCEL);
    Ini ini = Settings();
    EXPECT_EQ(ini["PassOn"], "1");
    EXPECT_FALSE(ini["Pass2"].empty());
}

INSTANTIATE_TEST_SUITE_P(Savers, OneSliderDialog, ::testing::Values(&Quilfen_, &Crystals_));

// One scroll message: the bar starts at from, receives code with thumb, and must end at to.
struct ScrollCase {
    const Saver* saver;
    int from;
    int code;
    int thumb;
    int to;
};

void PrintTo(const ScrollCase& c, std::ostream* out) {
    *out << c.saver->name << " from " << c.from << " code " << c.code << " thumb " << c.thumb;
}

class OneSliderScroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(OneSliderScroll, MovesTheBarWithinItsRange) {
    const ScrollCase c = GetParam();
    harness::Session s;
    // The start position comes from the file, which therefore has to be written before the program
    // starts.
    WriteSettings(s, c.saver->section, {"Slide1=" + std::to_string(c.from)});
    s.start(*c.saver->program, "");
    auto dialog = s.findWindow(c.saver->caption);
    ASSERT_TRUE(dialog.has_value());
    HWND bar = s.control(dialog->hwnd, 300)->hwnd;
    // Checks that the start value was not clamped, otherwise the move would begin from another
    // position.
    ASSERT_EQ(GetScrollPos(bar, SB_CTL), c.from);
    const LRESULT result = SendMessage(dialog->hwnd, WM_HSCROLL, static_cast<WPARAM>(c.code), MAKELPARAM(c.thumb, bar));
    EXPECT_EQ(result, FALSE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.to);
    s.clickControl(dialog->hwnd, IDOK);
    // The file is read only after the program has ended, when OK has finished saving.
    ASSERT_TRUE(s.runUntilExit());
    EXPECT_EQ(ReadSettings(s, c.saver->section)["Slide1"], std::to_string(c.to));
}

// Steps past an end stop there: 9 + 2 gives 10 for quilfen.scr, 18 + 5 gives 21 and 4 - 5 gives 1
// for m_dolvek.scr. SB_TOP, SB_BOTTOM and SB_ENDSCROLL leave the bar where it is.
INSTANTIATE_TEST_SUITE_P(
    Codes, OneSliderScroll,
    ::testing::Values(
        // quilfen.scr: arrows 1, shaft 2, range 0..10.
        ScrollCase{&Quilfen_, 9, SB_PAGEDOWN, 0, 10}, ScrollCase{&Quilfen_, 1, SB_PAGEUP, 0, 0},
        ScrollCase{&Quilfen_, 5, SB_PAGEDOWN, 0, 7}, ScrollCase{&Quilfen_, 5, SB_LINEUP, 0, 4},
        ScrollCase{&Quilfen_, 0, SB_LINEUP, 0, 0}, ScrollCase{&Quilfen_, 10, SB_LINEDOWN, 0, 10},
        ScrollCase{&Quilfen_, 2, SB_THUMBTRACK, 6, 6}, ScrollCase{&Quilfen_, 2, SB_THUMBPOSITION, 9, 9},
        ScrollCase{&Quilfen_, 4, SB_TOP, 0, 4}, ScrollCase{&Quilfen_, 4, SB_BOTTOM, 0, 4},
        ScrollCase{&Quilfen_, 4, SB_ENDSCROLL, 0, 4},
        // m_dolvek.scr: arrows 1, shaft 5, range 1..21.
        ScrollCase{&Crystals_, 18, SB_PAGEDOWN, 0, 21}, ScrollCase{&Crystals_, 4, SB_PAGEUP, 0, 1},
        ScrollCase{&Crystals_, 1, SB_PAGEUP, 0, 1}, ScrollCase{&Crystals_, 10, SB_PAGEDOWN, 0, 15},
        ScrollCase{&Crystals_, 10, SB_LINEDOWN, 0, 11}, ScrollCase{&Crystals_, 1, SB_LINEUP, 0, 1},
        ScrollCase{&Crystals_, 3, SB_THUMBTRACK, 20, 20}, ScrollCase{&Crystals_, 7, SB_TOP, 0, 7},
        ScrollCase{&Crystals_, 7, SB_ENDSCROLL, 0, 7}));

}  // namespace
