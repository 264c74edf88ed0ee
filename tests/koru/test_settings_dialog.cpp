// The settings dialog 2000, driven as a user would: what it shows for the
// settings in FRACTAL.INI, what OK, CANCEL (also its system menu's Close) and
// DEFAULT write, and that the saver reads back what the dialog wrote.
#include <string>
#include "tests/koru/koru_test.h"

using namespace korutest;

namespace {

// Ids of the controls in the dialog, one line per group of buttons. An id does not follow the
// value it stores in every group: Low (203) is Detail 1 and High (201) is Detail 3, IndexIndex
// (501) is Index 2 and IndexInfimum (502) is Index 1. In the palette group the stored value is the
// id less 403, so RadioRed (406) is 3 and RadioBlue (408) is 5.
enum {
    High = 201, Medium = 202, Low = 203,
    IndexIndex = 501, IndexInfimum = 502, IndexRandom = 503, IndexNone = 504,
    InvertInvert = 602, InvertRandom = 603, InvertNone = 604,
    RadioRandom = 403, RadioStatic = 404, RadioGrey = 405, RadioRed = 406, RadioGreen = 407, RadioBlue = 408,
    FractalList = 301, Delay = 801, PasswordEnable = 701, Change = 702, Default = 200,
};

// Gives each test a harness session of its own, so no settings file carries over from one test to
// the next. The helpers look controls up by id in the dialog handle they are passed and
// dereference the result unchecked, so the dialog must still be open and hold that id.
class SettingsDialog : public ::testing::Test {
protected:
    HWND Open(const std::vector<std::string>& keys) {
        return savertest::OpenSettingsDialog(s, DynamicProgram, "Tavik Dynamic", Section, keys);
    }
    void Click(HWND dialog, int id) {
        savertest::ClickControl(s, dialog, id);
    }
    void Close(HWND dialog, int id) {
        savertest::CloseDialog(s, dialog, id);
    }
    int Checked(HWND dialog, int id) { return s.control(dialog, id)->check; }
    // LB_GETCURSEL yields LB_ERR (-1) when no entry is selected, which
    // OutOfRangeValuesCheckNothing relies on.
    int Selection(HWND dialog) {
        return static_cast<int>(SendMessage(s.control(dialog, FractalList)->hwnd, LB_GETCURSEL, 0, 0));
    }
    // LB_SETCURSEL sends no notification by itself, so the LBN_SELCHANGE a user's click would
    // cause is sent by hand. The list handle goes in the low word and the code in the high word,
    // the 16-bit packing of WM_COMMAND.
    void Select(HWND dialog, int index) {
        HWND list = s.control(dialog, FractalList)->hwnd;
        SendMessage(list, LB_SETCURSEL, index, 0);
        SendMessage(dialog, WM_COMMAND, FractalList, MAKELONG(list, LBN_SELCHANGE));
        s.idle(1);
    }
    // Sends the dialog the message its scroll bar would send. The position travels in the low word
    // and matters only for the thumb codes; line and page codes leave it at 0.
    void Scroll(HWND dialog, int code, int position = 0) {
        HWND bar = s.control(dialog, Delay)->hwnd;
        SendMessage(dialog, WM_HSCROLL, code, MAKELONG(position, bar));
        s.idle(1);
    }
    int ScrollPosition(HWND dialog) { return GetScrollPos(s.control(dialog, Delay)->hwnd, SB_CTL); }

    harness::Session s;
};

const Ini Defaults = {{"Detail", "1"}, {"Index", "0"}, {"Fractal", "0"}, {"Invert", "0"},
                      {"Palette", "0"}, {"Delay", "0"}, {"PassOn", "0"}, {"Pass2", ""}};

// Drops the password text, so that comparisons cover the saver's own keys and PassOn but do not
// depend on what is stored for Pass2.
Ini SaverKeys(const Ini& ini) {
    Ini keys = ini;
    keys.erase("Pass2");
    return keys;
}

}  // namespace

TEST_F(SettingsDialog, OkWithoutSectionWritesTheDefaults) {
    HWND dialog = Open({});
    EXPECT_EQ(Checked(dialog, Low), 1);
    EXPECT_EQ(Checked(dialog, IndexNone), 1);
    EXPECT_EQ(Checked(dialog, InvertNone), 1);
    EXPECT_EQ(Checked(dialog, RadioRandom), 1);
    EXPECT_EQ(Selection(dialog), 0);
    EXPECT_EQ(ScrollPosition(dialog), 0);
    EXPECT_FALSE(s.control(dialog, High)->enabled);
    EXPECT_FALSE(s.control(dialog, Medium)->enabled);
    EXPECT_FALSE(s.control(dialog, Change)->enabled);
    Close(dialog, IDOK);
    EXPECT_EQ(SaverKeys(ReadSettings(s)), SaverKeys(Defaults));
}

TEST_F(SettingsDialog, ListHoldsTheFamiliesInOrder) {
    HWND dialog = Open({});
    HWND list = s.control(dialog, FractalList)->hwnd;
    const char* entries[] = {"All Fractals randomly selected", "Basic Korua set", "Cos(z)", "Exp(z)", "Sin(z)",
                             "Newtexp(z)", "Jul_m_mg", "Mandel", "3h_four", "Cells", "Magmag"};
    // Stops the test on a wrong count, so the loop below asks only for entries that exist. The
    // position of an entry is also the number stored under Fractal.
    ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 11);
    for (int i = 0; i < 11; i++) {
        char text[64] = {};
        SendMessage(list, LB_GETTEXT, i, PtrToLParam(text));
        EXPECT_STREQ(text, entries[i]);
    }
}

// The keys are written without blanks and read back through the padded names.
TEST_F(SettingsDialog, ShowsWhatTheFileHolds) {
    HWND dialog = Open({"Detail=3", "Invert=1", "Fractal=7", "Index=2", "Palette=5", "Delay=42"});
    // High is checked from the file although it is disabled for clicks.
    EXPECT_EQ(Checked(dialog, High), 1);
    EXPECT_EQ(Checked(dialog, Low), 0);
    EXPECT_EQ(Checked(dialog, InvertInvert), 1);
    EXPECT_EQ(Checked(dialog, IndexIndex), 1);
    EXPECT_EQ(Checked(dialog, RadioBlue), 1);
    EXPECT_EQ(Selection(dialog), 7);
    EXPECT_EQ(ScrollPosition(dialog), 42);
    // "High" cannot be clicked: choosing "Low" and OK writes 1.
    Click(dialog, Low);
    Close(dialog, IDOK);
    // Only Detail was touched; the other five values must survive the round trip from file to
    // controls and back.
    Ini ini = ReadSettings(s);
    EXPECT_EQ(ini["Detail"], "1");
    EXPECT_EQ(ini["Invert"], "1");
    EXPECT_EQ(ini["Fractal"], "7");
    EXPECT_EQ(ini["Index"], "2");
    EXPECT_EQ(ini["Palette"], "5");
    EXPECT_EQ(ini["Delay"], "42");
}

TEST_F(SettingsDialog, OkWritesTheChoicesAndTheSaverReadsThem) {
    HWND dialog = Open({});
    Click(dialog, IndexInfimum);
    Click(dialog, InvertRandom);
    Click(dialog, RadioRed);
    // One group: a click in one section leaves the others' choices checked.
    EXPECT_EQ(Checked(dialog, Low), 1);
    EXPECT_EQ(Checked(dialog, IndexInfimum), 1);
    EXPECT_EQ(Checked(dialog, IndexNone), 0);
    EXPECT_EQ(Checked(dialog, InvertRandom), 1);
    EXPECT_EQ(Checked(dialog, RadioRed), 1);
    EXPECT_EQ(Checked(dialog, RadioRandom), 0);
    // Entry 9 is "Cells", which the saver run below must turn into TypeCells.
    Select(dialog, 9);
    // A page is 10 and a line is 1, so from 0 the bar goes to 10 and then 11.
    Scroll(dialog, SB_PAGEDOWN);
    Scroll(dialog, SB_LINEDOWN);
    EXPECT_EQ(ScrollPosition(dialog), 11);
    Close(dialog, IDOK);
    Ini ini = ReadSettings(s);
    EXPECT_EQ(ini["Detail"], "1");
    EXPECT_EQ(ini["Index"], "1");
    EXPECT_EQ(ini["Invert"], "2");
    EXPECT_EQ(ini["Palette"], "3");
    EXPECT_EQ(ini["Fractal"], "9");
    EXPECT_EQ(ini["Delay"], "11");

    // The saver run reads them back.
    harness::Session run(Screen(160, 120));
    // The second session has a Windows directory of its own, so the file must be copied there
    // before start, which runs the saver up to its first idle point.
    run.writeFile("FRACTAL.INI", s.readFile("FRACTAL.INI"));
    run.start(DynamicProgram, "s");
    EXPECT_EQ(Dynamic.Detail, 1);
    EXPECT_EQ(Dynamic.Index, 1);
    EXPECT_EQ(Dynamic.Invert, 2);
    EXPECT_EQ(Dynamic.Palette, 3);
    EXPECT_EQ(Dynamic.Fractal, 9);
    EXPECT_EQ(Dynamic.Delay, 11);
    EXPECT_EQ(Dynamic.Record.fractal_type, TypeCells);
}

// The dialog has a system menu: its Close, and Alt+F4, are CANCEL.
TEST_F(SettingsDialog, CancelWritesNothing) {
    enum class Way { Button, SystemMenuClose, AltF4 };
    for (Way way : {Way::Button, Way::SystemMenuClose, Way::AltF4}) {
        SCOPED_TRACE(static_cast<int>(way));
        HWND dialog = Open({"Palette=2"});
        // Taken after the dialog opened and before any change, so the comparison at the end of the
        // pass sees only what the dialog itself wrote.
        const std::string before = s.readFile("FRACTAL.INI");
        Click(dialog, RadioGreen);
        Click(dialog, PasswordEnable);
        Select(dialog, 4);
        Scroll(dialog, SB_PAGEDOWN);
        if (way == Way::Button) {
            Close(dialog, IDCANCEL);
        } else {
            if (way == Way::AltF4) {
                // Function key codes are consecutive, so VK_F1 + 3 is F4; the second argument
                // holds Alt down.
                s.key(VK_F1 + 3, true);
            } else {
                RECT box = s.systemMenuBox(dialog);
                s.click((box.left + box.right) / 2, (box.top + box.bottom) / 2);
                // Lets the program open the menu before the key arrives; C then picks Close by its
                // letter.
                s.idle(2);
                s.key('C');
            }
            // The program must have ended before the next pass opens the dialog again in the same
            // session.
            ASSERT_TRUE(s.runUntilExit(100));
            EXPECT_EQ(s.exitCode(), 0);
        }
        EXPECT_EQ(s.readFile("FRACTAL.INI"), before);
    }
}

TEST_F(SettingsDialog, DefaultWritesTheDefaultsWhateverWasChosen) {
    // Apart from PassOn, each value here differs from its default, so a key that Default failed to
    // reset would show up. The two changes below add choices made in the open dialog to those read
    // from the file.
    HWND dialog = Open({"Detail=2", "Invert=2", "Fractal=4", "Index=3", "Palette=4", "Delay=90", "PassOn=0"});
    Click(dialog, RadioStatic);
    Scroll(dialog, SB_THUMBPOSITION, 77);
    Close(dialog, Default);
    EXPECT_EQ(SaverKeys(ReadSettings(s)), SaverKeys(Defaults));
}

TEST_F(SettingsDialog, DelayStaysWithinItsRange) {
    HWND dialog = Open({"Delay=95"});
    // 95 plus a page of 10 would be 105, which is held at 100. At the other end, a line up from 0
    // stays at 0 instead of giving -1.
    Scroll(dialog, SB_PAGEDOWN);
    EXPECT_EQ(ScrollPosition(dialog), 100);
    Scroll(dialog, SB_THUMBTRACK, 0);
    Scroll(dialog, SB_LINEUP);
    EXPECT_EQ(ScrollPosition(dialog), 0);
    Close(dialog, IDOK);
    EXPECT_EQ(ReadSettings(s)["Delay"], "0");
}

// Values no control shows check nothing and are written back as they were;
// the list without a selection reads as -1 once it notifies (it takes the focus).
TEST_F(SettingsDialog, OutOfRangeValuesCheckNothing) {
    // Each value lies just outside or beyond its group: Detail above 3, Invert below 0, Index
    // above 3, Palette above 5, and Fractal past the last list entry, 10.
    HWND dialog = Open({"Detail=9", "Invert=-1", "Fractal=12", "Index=4", "Palette=6"});
    for (int id : {High, Medium, Low, IndexIndex, IndexInfimum, IndexRandom, IndexNone, InvertInvert, InvertRandom,
                   InvertNone, RadioRandom, RadioStatic, RadioGrey, RadioRed, RadioGreen, RadioBlue})
        EXPECT_EQ(Checked(dialog, id), 0) << id;
    EXPECT_EQ(Selection(dialog), -1);
    Close(dialog, IDOK);
    Ini ini = ReadSettings(s);
    EXPECT_EQ(ini["Detail"], "9");
    EXPECT_EQ(ini["Fractal"], "-1");
    EXPECT_EQ(ini["Palette"], "6");
}
