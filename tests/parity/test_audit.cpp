// parity.scr's settings dialog with a hand-edited threshold: once the
// "Restore saved image" box has been used, the radios and the seed-image list
// follow the scroll bar's position, not the value the file held.
#include "tests/parity/parity_test.h"

using namespace paritytest;

namespace {

enum { Threshold = 300, Red = 201, Green = 202, Blue = 203, SeedImage = 500, Restore = 700 };

class RestoreBox : public ::testing::Test {
protected:
    bool Enabled(HWND dialog, int id) { return s.control(dialog, id)->enabled; }
    bool RadiosEnabled(HWND dialog) {
        return Enabled(dialog, Red) && Enabled(dialog, Green) && Enabled(dialog, Blue);
    }
    bool RadiosDisabled(HWND dialog) {
        return !Enabled(dialog, Red) && !Enabled(dialog, Green) && !Enabled(dialog, Blue);
    }
    harness::Session s;
};

// "Slide1" below 0 puts the scroll bar at 0: the threshold the dialog shows,
// and saves, is 0, so after the box is ticked and cleared again the radios
// are off and the seed images can be chosen.
TEST_F(RestoreBox, NegativeThresholdFollowsTheScrollBarAfterTheBoxIsUsed) {
    HWND dialog = savertest::OpenSettingsDialog(s, ParityProgram, "Parity", Section, {"Slide1=-5"});
    EXPECT_EQ(GetScrollPos(s.control(dialog, Threshold)->hwnd, SB_CTL), 0);
    // At the opening the file's value decides: not 0, so the list is off.
    EXPECT_TRUE(RadiosEnabled(dialog));
    EXPECT_FALSE(Enabled(dialog, SeedImage));
    savertest::ClickControl(s, dialog, Restore);
    EXPECT_TRUE(RadiosDisabled(dialog));
    EXPECT_FALSE(Enabled(dialog, SeedImage));
    savertest::ClickControl(s, dialog, Restore);
    EXPECT_TRUE(RadiosDisabled(dialog));
    EXPECT_TRUE(Enabled(dialog, SeedImage));
    savertest::CloseDialog(s, dialog, IDOK);
    EXPECT_EQ(ReadSettings(s)["Slide1"], "0");
}

}  // namespace
