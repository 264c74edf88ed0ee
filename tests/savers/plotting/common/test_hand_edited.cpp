// Hand-edited "Slide1" values that no slider writes: every draw step returns
// and every picture ends. Values that would make a picture last for hours or
// for ever are taken as the nearer end of the slider; others keep their
// longer or shorter pictures.
#include "tests/savers/plotting/common/one_slider_test.h"

using namespace onetest;

namespace {

struct HandEdited {
    const char* saver;       // "quilfen" or "m_dolvek"
    const char* slide1;      // the text in FRACTAL.INI
    int firstPicture;        // draw steps to the first clear
    int laterPicture;        // and between the clears after it
};

void PrintTo(const HandEdited& c, std::ostream* out) {
    *out << c.saver << " Slide1=" << c.slide1;
}

class HandEditedSlider : public ::testing::TestWithParam<HandEdited> {};

TEST_P(HandEditedSlider, PicturesEnd) {
    const HandEdited c = GetParam();
    const bool quilfen = std::string(c.saver) == "quilfen";
    harness::Session s(Screen());
    WriteSettings(s, quilfen ? QuilfenSection : CrystalsSection, {std::string("Slide1=") + c.slide1});
    s.start(quilfen ? QuilfenProgram : CrystalsProgram, "s");
    ASSERT_TRUE(s.running());
    ExpectClearAfter(s, c.firstPicture);
    ExpectClearAfter(s, c.laterPicture);
    EXPECT_TRUE(s.running());
}

// quilfen.scr: a picture is Slide1 * 10 + 10 runs of 25 steps.
// m_dolvek.scr: a picture is 120 runs of floor(Slide1 * 120 / 200) + 1 steps.
INSTANTIATE_TEST_SUITE_P(
    Keys, HandEditedSlider,
    ::testing::Values(
        // Below 0 the run count would be met only after it wraps at 16 bits: as 0.
        HandEdited{"quilfen", "-1", 9 * 25 + 1, 10 * 25},
        HandEdited{"quilfen", "-32768", 9 * 25 + 1, 10 * 25},
        HandEdited{"quilfen", "65535", 9 * 25 + 1, 10 * 25},   // the 16-bit read gives -1
        // From 3276 on Slide1 * 10 + 10 wraps at 16 bits: as 10.
        HandEdited{"quilfen", "3276", 109 * 25 + 1, 110 * 25},
        HandEdited{"quilfen", "32767", 109 * 25 + 1, 110 * 25},
        // Above 10 and below 3276 a picture is just longer.
        HandEdited{"quilfen", "11", 119 * 25 + 1, 120 * 25},
        HandEdited{"quilfen", "junk", 9 * 25 + 1, 10 * 25},
        // 0 gives a run length of 0, which a run of one step exceeds: as 1.
        HandEdited{"m_dolvek", "0", 120, 120},
        // 4369 * 120 wraps to 65528, which no point count exceeds: as 21.
        HandEdited{"m_dolvek", "4369", 119 * 13 + 1, 120 * 13},
        HandEdited{"m_dolvek", "12561", 119 * 13 + 1, 120 * 13},
        // -3823 * 120 is 65528 in 16 bits as well: as 1.
        HandEdited{"m_dolvek", "-3823", 120, 120},
        // Above 21 runs are just longer: 22 * 120 = 2640, 14 steps.
        HandEdited{"m_dolvek", "22", 119 * 14 + 1, 120 * 14}));

}  // namespace
