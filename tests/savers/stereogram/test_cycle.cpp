// The picture cycle: the depth image on a black screen, one row converted per
// idle pass from the top, the finished stereogram kept for the Delay, then the
// next picture; a picture whose texture does not load; and where the shape
// tiles lie.
#include <cstdlib>
#include <string>
#include <vector>
#include "tests/savers/stereogram/vorn_test.h"

using namespace vorntest;

namespace {

const int W = 640, H = 480;
const int Margin = (W - H) / 2;  // left of the full-screen shape: black in the depth image

bool MarginBlack(const harness::Session& s, int y) {
    return AllOf(Row(s, y, W), 0, Margin - 1, RGB(0, 0, 0));
}

// Converts every row; returns with the last one converted.
void ConvertAllRows(harness::Session& s) {
    for (int y = 0; y < H; y++) {
        ASSERT_TRUE(MarginBlack(s, y)) << "row " << y << " before its pass";
        s.idle(1);
        ASSERT_FALSE(MarginBlack(s, y)) << "row " << y << " after its pass";
    }
}

struct DelayCase {
    const char* slide1;
    uint32_t waitMs;   // how long the finished stereogram stays
};

class Delay : public ::testing::TestWithParam<DelayCase> {};

TEST_P(Delay, KeepsTheFinishedStereogramThenStartsTheNextPicture) {
    harness::Session s(Screen(W, H));
    StartSaver(s, {std::string("Slide1=") + GetParam().slide1, "List2=0", "radio=2"});
    // The full-screen shape is a square of side H in the middle.
    ASSERT_TRUE(MarginBlack(s, 0));
    ConvertAllRows(s);
    std::vector<COLORREF> finished = Row(s, 0, W);

    const uint32_t wait = GetParam().waitMs;
    if (wait > 20) {
        s.advanceMs(wait - 20);
        s.idle(1);
        EXPECT_EQ(Row(s, 0, W), finished) << "the stereogram stays for the delay";
        s.advanceMs(40);
    }
    s.idle(1);
    // The next picture: a black screen with a new depth image, its first row unconverted.
    EXPECT_TRUE(MarginBlack(s, 0));
    EXPECT_TRUE(MarginBlack(s, H - 1));
    s.idle(1);
    EXPECT_FALSE(MarginBlack(s, 0));
    EXPECT_TRUE(MarginBlack(s, 1));
}

INSTANTIATE_TEST_SUITE_P(Settings, Delay,
                         ::testing::Values(DelayCase{"2", 2000}, DelayCase{"0", 0},
                                           DelayCase{"-5", 0},             // taken as 0
                                           DelayCase{"100", 100000},       // past 16 bits in milliseconds
                                           DelayCase{"32767", 32767000}),
                         [](const ::testing::TestParamInfo<DelayCase>& info) {
                             std::string name = std::string("Slide1_") + info.param.slide1;
                             return name[7] == '-' ? "Slide1_minus" + name.substr(8) : name;
                         });

// A texture that does not load: the saver tells so, converts the rows with a
// black texture, and goes on to the next picture.
struct FaultCase {
    tavik::Fault fault;
    const char* caption;
    const char* text;   // nullptr: the bitmap's name, "Pat1" .. "Pat15"
};

class TextureFailure : public ::testing::TestWithParam<FaultCase> {};

TEST_P(TextureFailure, ShowsItsBoxConvertsBlackRowsAndGoesOn) {
    const FaultCase& c = GetParam();
    harness::Session s(Screen(W, H));
    StartSaver(s, {"Slide1=1", "List2=0", "radio=2"});
    ConvertAllRows(s);
    ASSERT_TRUE(s.messageBoxes().empty());

    // The next picture's texture fails.
    s.fail(c.fault, 1);
    s.advanceMs(1100);
    s.idle(1);
    ASSERT_EQ(s.messageBoxes().size(), 1u);
    const tavik::MessageBoxCall& box = s.messageBoxes()[0];
    EXPECT_EQ(box.caption, c.caption);
    if (c.text != nullptr) {
        EXPECT_EQ(box.text, c.text);
    } else {
        ASSERT_EQ(box.text.rfind("Pat", 0), 0u) << box.text;
        int number = std::atoi(box.text.c_str() + 3);
        EXPECT_GE(number, 1);
        EXPECT_LE(number, 15);
    }
    EXPECT_TRUE(box.type & MB_SYSTEMMODAL);
    auto saver = s.findWindow(Section);
    ASSERT_TRUE(saver.has_value());
    EXPECT_EQ(box.owner, saver->hwnd);

    // The picture start stopped with the screen black; the rows stay black.
    EXPECT_TRUE(AllOf(Row(s, 0, W), 0, W - 1, RGB(0, 0, 0)));
    s.idle(H);
    EXPECT_TRUE(AllOf(Row(s, 0, W), 0, W - 1, RGB(0, 0, 0)));
    EXPECT_TRUE(AllOf(Row(s, H - 1, W), 0, W - 1, RGB(0, 0, 0)));
    ASSERT_TRUE(s.running());

    // The picture after it loads its texture again.
    s.advanceMs(1100);
    s.idle(2);
    EXPECT_FALSE(MarginBlack(s, 0));
    EXPECT_TRUE(MarginBlack(s, 1));
    EXPECT_EQ(s.messageBoxes().size(), 1u);

    s.key(VK_SPACE);
    ASSERT_TRUE(s.runUntilExit());
    EXPECT_EQ(s.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TextureFailure,
    ::testing::Values(FaultCase{tavik::Fault::LoadBitmap, "No pattern loaded, Screen saver Error!", nullptr},
                      FaultCase{tavik::Fault::CreateCompatibleBitmap, "Screen saver Error!",
                                "No stretched Pattern"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) {
        return std::string(info.param.fault == tavik::Fault::LoadBitmap ? "TextureNotLoaded" : "StretchedTextureNotMade");
    });

// With no section in FRACTAL.INI: shapes as the hidden image, 14 seconds.
TEST(Defaults, ShapesKeptForFourteenSeconds) {
    harness::Session s(Screen(W, H));
    s.start(DepthweaveProgram, "s");
    // A fractal would not have drawn anything yet.
    bool drawn = false;
    for (int y = 0; y < H && !drawn; y += 4)
        drawn = !AllOf(Row(s, y, W), 0, W - 1, RGB(0, 0, 0));
    EXPECT_TRUE(drawn);
    for (int y = 0; y < H; y++)
        s.idle(1);
    std::vector<COLORREF> row = Row(s, 0, W);
    s.advanceMs(13900);
    s.idle(1);
    EXPECT_EQ(Row(s, 0, W), row);
    s.advanceMs(200);
    s.idle(1);
    EXPECT_NE(Row(s, 0, W), row);
}

// Finished stereograms, written for a look when the test output is kept.
TEST(Snapshot, FinishedStereogramsAt800x600) {
    const char* dir = std::getenv("TAVIK_TEST_OUTPUT");
    for (const char* hidden : {"shapes", "fractal"}) {
        harness::Session s(Screen(800, 600));
        const bool shapes = hidden[0] == 's';
        StartSaver(s, {"Slide1=100", "List2=0", shapes ? "radio=2" : "radio=1", "List1=0"});
        // The fractal's 266 rows of blocks and its closing pass, then 600 rows.
        s.idle(267 + 600);
        EXPECT_FALSE(AllOf(Row(s, 599, 800), 0, 799, RGB(0, 0, 0)));
        if (dir != nullptr) {
            EXPECT_TRUE(s.snapshot(std::string(dir) + "/vorn-stereogram-" + hidden + ".png"));
        }
        EXPECT_TRUE(s.running());
    }
}

struct TileCase {
    int monitorSize;   // "Slide2"
    int layout;        // "List2"
    RECT squares[4];   // where the shapes may lie
    int count;
};

class ShapeTiles : public ::testing::TestWithParam<TileCase> {};

// Every shape lies in its square and shows something there; the rest of the
// screen stays black.
TEST_P(ShapeTiles, LieInTheirSquares) {
    const TileCase& c = GetParam();
    const int w = 640, h = 480;
    harness::Session s(Screen(w, h));
    StartSaver(s, {"Slide2=" + std::to_string(c.monitorSize), "List2=" + std::to_string(c.layout), "radio=2"});
    ASSERT_TRUE(s.running());
    std::vector<bool> shown(c.count, false);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            if (s.pixel(x, y) == RGB(0, 0, 0))
                continue;
            bool inside = false;
            for (int t = 0; t < c.count; t++) {
                const RECT& r = c.squares[t];
                if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
                    inside = true;
                    shown[t] = true;
                }
            }
            ASSERT_TRUE(inside) << "pixel " << x << "," << y;
        }
    for (int t = 0; t < c.count; t++)
        EXPECT_TRUE(shown[t]) << "square " << t;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ShapeTiles,
    ::testing::Values(
        // Full screen: the 480-pixel square at x = 80.
        TileCase{7, 0, {{80, 0, 560, 480}}, 1},
        // 14 inches, pattern width 108: 212-pixel tiles at x = 108 and 320, y = 14 and 254.
        TileCase{7, 1, {{108, 14, 320, 226}, {320, 14, 532, 226}, {108, 254, 320, 466}, {320, 254, 532, 466}}, 4},
        // 40 inches, pattern width 38: the side is held to H/2, 240-pixel tiles at y = 0 and 240.
        TileCase{33, 1, {{38, 0, 278, 240}, {320, 0, 560, 240}, {38, 240, 278, 480}, {320, 240, 560, 480}}, 4}));

}  // namespace
