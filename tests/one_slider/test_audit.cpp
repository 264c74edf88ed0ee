// The chaos-game savers' pictures for every shape they draw (each polygon of
// quilfen.scr, each grid size of m_dolvek.scr, every colour mode), and the
// one-slider dialog after an accepted password change.
#include "tests/one_slider/one_slider_test.h"

using namespace onetest;

namespace {

struct Pixel {
    int x, y;
    COLORREF colour;
};

// A fixed seed, the picture it draws, and what the screen shows after five
// draw steps: the number of lit pixels and the first three pixels set (in
// the colour they show then).
struct FirstPicture {
    uint32_t seed;        // clock seconds for quilfen.scr, tick count for m_dolvek.scr
    int shape;            // quilfen.scr: MapCount n; m_dolvek.scr: GridSize k
    int colourMode;
    int lit;
    Pixel first[3];
};

void PrintTo(const FirstPicture& c, std::ostream* out) {
    *out << "seed " << c.seed << " shape " << c.shape << " mode " << c.colourMode;
}

void ExpectScreen(const harness::Session& s, const FirstPicture& c) {
    EXPECT_EQ(LitPixels(s), c.lit);
    for (const Pixel& p : c.first)
        EXPECT_EQ(s.pixel(p.x, p.y), p.colour) << "pixel " << p.x << ", " << p.y;
}

class QuilfenPolygons : public ::testing::TestWithParam<FirstPicture> {};

// Each row of the polygon table (scales, bands, view) and each colour mode
// shows in the points set: one wrong coefficient, band or draw moves them.
TEST_P(QuilfenPolygons, FirstStepsOfThePicture) {
    const FirstPicture c = GetParam();
    harness::Config config = Screen();
    config.startSeconds = static_cast<int32_t>(c.seed);
    harness::Session s(config);
    s.start(QuilfenProgram, "s");
    ASSERT_EQ(Quilfen.MapCount, c.shape);
    ASSERT_EQ(Quilfen.ColourMode, c.colourMode);
    s.idle(5);
    ExpectScreen(s, c);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, QuilfenPolygons,
    ::testing::Values(
        // m = 2: the centre map has scale 1; mode 3 paints all in MapColours[3].
        FirstPicture{1000021, 5, 3, 427,
                     {{582, 120, RGB(0xB1, 0xDB, 0x5F)}, {272, 225, RGB(0xB1, 0xDB, 0x5F)},
                      {616, 232, RGB(0xB1, 0xDB, 0x5F)}}},
        FirstPicture{1000015, 7, 1, 745,
                     {{213, 476, RGB(0xF9, 0x11, 0x96)}, {373, 299, RGB(0x91, 0x8A, 0xE1)},
                      {186, 446, RGB(0xFD, 0x45, 0xB8)}}},
        FirstPicture{1000030, 9, 2, 577,
                     {{200, 359, RGB(0x3E, 0xEB, 0xC8)}, {400, 45, RGB(0xB9, 0xD8, 0x57)},
                      {519, 185, RGB(0xDC, 0xB0, 0x96)}}},
        FirstPicture{1000024, 11, 0, 880,
                     {{107, 124, RGB(0x9F, 0x46, 0xBD)}, {320, 97, RGB(0xD7, 0xAC, 0x17)},
                      {384, 178, RGB(0x84, 0x9F, 0xE4)}}},
        FirstPicture{1000018, 13, 2, 545,
                     {{503, 224, RGB(0xA0, 0x76, 0xE2)}, {607, 30, RGB(0x63, 0xFC, 0x8C)},
                      {608, 475, RGB(0x91, 0x4F, 0xE1)}}},
        FirstPicture{1000014, 15, 1, 748,
                     {{172, 239, RGB(0x3B, 0xCF, 0x9F)}, {491, 78, RGB(0x7C, 0x41, 0xEA)},
                      {603, 427, RGB(0xE0, 0xBC, 0xE4)}}},
        // m = 8: the centre band is 2000.
        FirstPicture{1000010, 17, 3, 636,
                     {{93, 70, RGB(0xE9, 0x78, 0xD8)}, {386, 430, RGB(0xE9, 0x78, 0xD8)},
                      {43, 139, RGB(0xE9, 0x78, 0xD8)}}}));

class CrystalsGrids : public ::testing::TestWithParam<FirstPicture> {};

// Each grid size and colour mode; the default Slide1 5 gives runs of four
// steps, so the fifth step starts again at the origin.
TEST_P(CrystalsGrids, FirstStepsOfThePicture) {
    const FirstPicture c = GetParam();
    harness::Config config = Screen();
    config.startTicks = c.seed;
    harness::Session s(config);
    s.start(CrystalsProgram, "s");
    ASSERT_EQ(Crystals.GridSize, c.shape);
    ASSERT_EQ(Crystals.ColourMode, c.colourMode);
    s.idle(5);
    ExpectScreen(s, c);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, CrystalsGrids,
    ::testing::Values(
        FirstPicture{1007, 2, 0, 999,
                     {{0, 240, RGB(0xB5, 0x93, 0x6B)}, {320, 120, RGB(0x72, 0xA8, 0xAF)},
                      {480, 60, RGB(0xF6, 0xC9, 0x7A)}}},
        FirstPicture{1014, 4, 0, 997,
                     {{480, 240, RGB(0x9A, 0xEE, 0x6E)}, {600, 180, RGB(0xB3, 0x0F, 0xE1)},
                      {150, 45, RGB(0xA5, 0x81, 0xC0)}}},
        FirstPicture{1008, 5, 1, 992,
                     {{512, 192, RGB(0xB5, 0x5A, 0xD0)}, {614, 38, RGB(0x51, 0xC5, 0xCD)},
                      {506, 103, RGB(0xAA, 0xD6, 0x2C)}}},
        FirstPicture{1004, 6, 1, 989,
                     {{0, 400, RGB(0x7B, 0xA4, 0xC3)}, {213, 306, RGB(0x92, 0xE9, 0xBC)},
                      {248, 451, RGB(0xE6, 0x94, 0xE9)}}},
        // k = 8: 64 maps, every one with a colour of its own.
        FirstPicture{1011, 8, 1, 993,
                     {{320, 420, RGB(0xA6, 0xB9, 0xA6)}, {200, 232, RGB(0xB0, 0x11, 0xE3)},
                      {585, 29, RGB(0x4C, 0xD3, 0x86)}}}));

struct OneSliderSaver {
    const char* name;
    const tavik::ProgramInfo* program;
    const char* section;
    const char* caption;
    int passwordEnable, change;
};

void PrintTo(const OneSliderSaver* saver, std::ostream* out) {
    *out << saver->name;
}

const OneSliderSaver QuilfenSaver = {"quilfen", &QuilfenProgram, QuilfenSection, "Tavik Quilfen", 701, 702};
const OneSliderSaver CrystalsSaver = {"m_dolvek", &CrystalsProgram, CrystalsSection, "Tavik Crystals", 1030, 1100};

class PasswordChange : public ::testing::TestWithParam<const OneSliderSaver*> {};

// An accepted password change writes "Slide1" from the scroll bar as it is at
// that moment, with the password keys; CANCEL afterwards undoes none of it.
TEST_P(PasswordChange, CancelKeepsWhatTheChangeSaved) {
    const OneSliderSaver& saver = *GetParam();
    harness::Session s;
    HWND dialog = savertest::OpenSettingsDialog(s, *saver.program, saver.caption, saver.section, {"Slide1=3"});
    ASSERT_NE(dialog, 0);
    HWND bar = s.control(dialog, 300)->hwnd;
    SendMessage(dialog, WM_HSCROLL, SB_LINEDOWN, MAKELPARAM(0, bar));
    s.clickControl(dialog, saver.passwordEnable);
    s.idle(2);
    s.clickControl(dialog, saver.change);
    s.idle(2);
    auto change = s.findWindow("Change Password");
    ASSERT_TRUE(change.has_value());
    for (int edit : {IDC_NEW_EDIT, IDC_RETYPE_EDIT}) {
        s.clickControl(change->hwnd, edit);
        s.type("Open Sesame");
        s.idle(1);
    }
    s.key(VK_RETURN);
    s.idle(3);
    ASSERT_FALSE(s.findWindow("Change Password").has_value());
    SendMessage(dialog, WM_HSCROLL, SB_LINEDOWN, MAKELPARAM(0, bar));   // after the change: not saved
    savertest::CloseDialog(s, dialog, IDCANCEL);
    Ini ini = ReadSettings(s, saver.section);
    EXPECT_EQ(ini["Slide1"], "4");
    EXPECT_EQ(ini["PassOn"], "1");
    EXPECT_FALSE(ini["Pass2"].empty());
}

INSTANTIATE_TEST_SUITE_P(Savers, PasswordChange, ::testing::Values(&QuilfenSaver, &CrystalsSaver));

}  // namespace
