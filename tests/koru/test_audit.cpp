// koru.scr's pictures and dialog at the places where a slip is easy to miss:
// where each Detail level stops on a 600-row screen and whether it waits, the
// inversion of a point at x = 0 across rows, and the keys a password change
// writes while the settings dialog is open.
#include <set>
#include <string>
#include "tests/koru/koru_test.h"

using namespace korutest;

namespace {

int16_t Uniform(const FractalRecord&) {
    return 5;
}

std::set<int> RowsOf(int block) {
    std::set<int> rows;
    for (const PointCall& c : Log.points)
        if (c.block == block)
            rows.insert(c.row);
    return rows;
}

std::set<int> Range(int first, int last, int step) {
    std::set<int> rows;
    for (int r = first; r <= last; r += step)
        rows.insert(r);
    return rows;
}

}  // namespace

// --- where each Detail level ends ---

struct DetailEndCase {
    const char* name;
    int height;
    int detail;
    int delay;
    std::set<int> two, one;  // rows of the 2- and 1-pixel sweeps that are computed
    bool waits;              // the finished picture stands for the Delay
};

void PrintTo(const DetailEndCase& c, std::ostream* os) {
    *os << c.name;
}

class DetailEnds : public ::testing::TestWithParam<DetailEndCase> {};

TEST_P(DetailEnds, LastRowsAndTheWait) {
    const DetailEndCase& c = GetParam();
    harness::Session s(Screen(96, c.height));
    StartWatched(s, {"Fractal=2", "Detail=" + std::to_string(c.detail), "Delay=" + std::to_string(c.delay)});
    Log.afterSetup = [](FractalRecord& record) {
        record.symmetry = RowMirror;
        record.last_row = static_cast<int16_t>(record.screen_height / 2);
    };
    Log.fake = Uniform;
    NewPicture(s);
    ASSERT_EQ(SetupCalls(), 1);
    ASSERT_TRUE(s.idleUntil([] { return Dynamic.DelayWaiting == 1 || SetupCalls() == 2; }, 20000));
    const std::set<int> two = RowsOf(2), one = RowsOf(1);
    EXPECT_EQ(two, c.two);
    EXPECT_EQ(one, c.one);
    if (c.waits) {
        EXPECT_EQ(SetupCalls(), 1);
        const long calls = Log.pointCalls;
        s.idle(30);
        EXPECT_EQ(Log.pointCalls, calls) << "a waiting picture computes nothing more";
        EXPECT_EQ(SetupCalls(), 1);
        s.advanceMs(static_cast<uint32_t>(c.delay) * 1000 + 1);
        s.idle(2);
        EXPECT_EQ(SetupCalls(), 2);
    } else {
        EXPECT_EQ(Dynamic.DelayWaiting, 0);
        EXPECT_EQ(SetupCalls(), 2) << "the next picture starts at once";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, DetailEnds,
    ::testing::Values(DetailEndCase{"Low600", 600, 1, 5, {-4, -2, 0}, {}, true},
                      DetailEndCase{"Medium600", 600, 2, 5, Range(-4, 298, 2), {-4, -3, -2, -1, 0, 1}, true},
                      DetailEndCase{"HighDelay100On600", 600, 3, 100, Range(-4, 298, 2), Range(-4, 299, 1), false},
                      DetailEndCase{"Low480", 480, 1, 2, {0}, {}, true},
                      DetailEndCase{"Medium480", 480, 2, 2, Range(0, 238, 2), {0, 1}, true}),
    [](const ::testing::TestParamInfo<DetailEndCase>& info) { return info.param.name; });

// --- the inversion keeps its last angle across rows ---

// With the view starting at x = 0 every row begins with a point whose angle has
// no value: it takes the angle and modulus of the last point of the row above.
TEST(InversionAtZero, FirstPointOfARowRepeatsTheLastPointAbove) {
    const int w = 96, h = 80;
    harness::Session s(Screen(w, h));
    StartWatched(s, {"Fractal=2", "Invert=1", "Detail=3"});
    Log.afterSetup = [](FractalRecord& record) {
        record.view_left = 0.0f;
        record.view_right = 96.0f;
        record.view_top = 3.0f;
        record.view_bottom = -3.0f;
        record.symmetry = RowMirror;
        record.last_row = static_cast<int16_t>(record.screen_height / 2);
    };
    Log.fake = Uniform;
    NewPicture(s);
    ASSERT_EQ(Dynamic.Record.invert, 1);
    s.idle(3);  // rows 0, 8 and 16 of the 8-pixel sweep: every block computed
    const size_t perRow = w / 8 + 1;
    ASSERT_EQ(Log.points.size(), 3 * perRow);
    for (size_t row = 1; row < 3; row++) {
        const PointCall& first = Log.points[row * perRow];
        const PointCall& above = Log.points[row * perRow - 1];
        EXPECT_EQ(first.x, above.x) << row;
        EXPECT_EQ(first.y, above.y) << row;
    }
    // The last point of row 8 is (96, 3 - 8 * 6 / 79), inverted.
    const double x = 96.0, y = 3.0 - 8 * (6.0 / 79.0);
    const double m = x * x + y * y;
    EXPECT_NEAR(Log.points[2 * perRow - 1].x, x / m, 1e-15);
    EXPECT_NEAR(Log.points[2 * perRow - 1].y, -y / m, 1e-15);
}

// --- a password change saves what the dialog holds ---

TEST(AuditDialog, ChangeWritesTheValuesTheDialogHolds) {
    harness::Session s;
    HWND dialog = savertest::OpenSettingsDialog(s, DynamicProgram, "Tavik Dynamic", Section, {"Delay=20"});
    ASSERT_NE(dialog, 0);
    savertest::ClickControl(s, dialog, 406);  // "Red"
    savertest::ClickControl(s, dialog, 503);  // Index "Random"
    savertest::ClickControl(s, dialog, 602);  // "Invert"
    HWND list = s.control(dialog, 301)->hwnd;
    SendMessage(list, LB_SETCURSEL, 6, 0);
    SendMessage(dialog, WM_COMMAND, 301, MAKELONG(list, LBN_SELCHANGE));
    SendMessage(dialog, WM_HSCROLL, SB_PAGEDOWN, MAKELONG(0, s.control(dialog, 801)->hwnd));
    s.idle(1);
    savertest::ClickControl(s, dialog, 701);
    s.clickControl(dialog, 702);
    s.idle(3);
    auto change = s.findWindow("Change Password");
    ASSERT_TRUE(change.has_value());
    for (int id : {IDC_NEW_EDIT, IDC_RETYPE_EDIT}) {
        s.clickControl(change->hwnd, id);
        s.type("koru");
        s.idle(1);
    }
    s.key(VK_RETURN);
    s.idle(3);
    ASSERT_FALSE(s.findWindow("Change Password").has_value());
    Ini ini = ReadSettings(s);
    EXPECT_EQ(ini["Detail"], "1");
    EXPECT_EQ(ini["Index"], "3");
    EXPECT_EQ(ini["Fractal"], "6");
    EXPECT_EQ(ini["Invert"], "1");
    EXPECT_EQ(ini["Palette"], "3");
    EXPECT_EQ(ini["Delay"], "30");
    EXPECT_EQ(ini["PassOn"], "1");
    EXPECT_FALSE(ini["Pass2"].empty());
    savertest::CloseDialog(s, dialog, IDCANCEL);
}

// --- odd heights ---

// On 481 rows the 8-pixel walk meets row 240 = H / 2 exactly, yet the mirror of
// row r is 480 - r: row 240 belongs to neither half and must still be painted.
TEST(OddHeight, MiddleRowIsPaintedWhenTheWalkMeetsHalfTheHeight) {
    const int w = 64, h = 481;
    const COLORREF marker = RGB(255, 0, 255);
    harness::Session s(Screen(w, h));
    StartWatched(s, {"Fractal=2", "Detail=2", "Delay=100"});
    Log.afterSetup = [](FractalRecord& record) {
        record.symmetry = RowMirror;
        record.last_row = static_cast<int16_t>(record.screen_height / 2);
    };
    Log.fake = Uniform;
    Log.recordPoints = false;
    NewPicture(s);
    savertest::PaintScreen(0, 0, w, h, marker);
    // Medium: the 2-pixel sweep is the last one that runs to the end.
    ASSERT_TRUE(s.idleUntil([] { return Dynamic.DelayWaiting == 1; }, 5000));
    for (int x = 0; x < w; x++)
        ASSERT_NE(s.pixel(x, 240), marker) << x;
}
