// The automaton of parity.scr as a user sees it run: how one live cell
// spreads under each brain, the wrap at the screen's edges, the colours, the
// first sweep that reads the screen, the seed pictures and the missing one.
#include <optional>
#include "tests/savers/evolving/parity/parity_test.h"

using namespace paritytest;

namespace {

const int W = 640, H = 480;

struct Spread {
    const char* name;
    int brain;                                   // "Slide2"
    int self, north, south, west, east;          // the value each cell holds after one generation
};

// One live cell at (240, 320) on a dead grid: after one generation the cell
// holds its code 1 if bit 1 is set; the cell above sees it as its south
// neighbour (4), the cell below as north (2), the cell to its left as east
// (16), the one to its right as west (8).
const Spread Spreads[] = {
    {"Parity", 0, 1, 4, 2, 16, 8},
    {"BirdBrain", 1, 0, 4, 0, 16, 8},
    {"Hglass", 2, 1, 0, 2, 0, 0},
    {"Tbrain1", 3, 0, 4, 2, 16, 8},
    {"Tbrain2", 4, 0, 4, 2, 16, 8},
    {"CoolBrain", 5, 0, 4, 2, 16, 8},
    {"BrainPastTheTable", 6, 0, 0, 0, 0, 0},
    {"NegativeBrain", -1, 0, 0, 0, 0, 0},
};

class OneCell : public ::testing::TestWithParam<Spread> {};

// Restores one live cell from PARITY.DAT and runs one whole sweep.
void RunOneGeneration(harness::Session& s, int row, int column, const std::vector<std::string>& keys) {
    Cells cells = DeadCells(W, H);
    cells[row][column] = 1;
    s.writeFile("PARITY.DAT", CellFile(cells));
    StartSaver(s, keys);
    ASSERT_FALSE(Parity.ScanPending);
    s.idle(H);
    ASSERT_EQ(Parity.ActiveRow, 0);
}

TEST_P(OneCell, SpreadsToItsFourNeighboursByTheBrain) {
    const Spread& p = GetParam();
    harness::Session s(Screen(W, H));
    RunOneGeneration(s, 240, 320, {"Check1=1", "Slide2=" + std::to_string(p.brain)});
    EXPECT_EQ(Cell(240, 320), p.self);
    EXPECT_EQ(Cell(239, 320), p.north);
    EXPECT_EQ(Cell(241, 320), p.south);
    EXPECT_EQ(Cell(240, 319), p.west);
    EXPECT_EQ(Cell(240, 321), p.east);
    int expected = (p.self != 0) + (p.north != 0) + (p.south != 0) + (p.west != 0) + (p.east != 0);
    EXPECT_EQ(LiveCells(), expected);
}

INSTANTIATE_TEST_SUITE_P(Brains, OneCell, ::testing::ValuesIn(Spreads),
                         [](const auto& info) { return std::string(info.param.name); });

struct Corner {
    const char* name;
    int row, column;
    struct Expect { int row, column, value; } cells[5];
};

const Corner Corners[] = {
    {"TopLeft", 0, 0, {{0, 0, 1}, {H - 1, 0, 4}, {1, 0, 2}, {0, W - 1, 16}, {0, 1, 8}}},
    {"BottomRight", H - 1, W - 1, {{H - 1, W - 1, 1}, {H - 2, W - 1, 4}, {0, W - 1, 2}, {H - 1, W - 2, 16},
                                  {H - 1, 0, 8}}},
};

class Wrap : public ::testing::TestWithParam<Corner> {};

TEST_P(Wrap, TheGridWrapsAtAllFourEdges) {
    const Corner& p = GetParam();
    harness::Session s(Screen(W, H));
    RunOneGeneration(s, p.row, p.column, {"Check1=1"});
    for (const auto& e : p.cells)
        EXPECT_EQ(Cell(e.row, e.column), e.value) << e.row << "," << e.column;
    EXPECT_EQ(LiveCells(), 5);
}

INSTANTIATE_TEST_SUITE_P(Corners, Wrap, ::testing::ValuesIn(Corners),
                         [](const auto& info) { return std::string(info.param.name); });

// The clock seed 1000000 & 0xFFFF = 16960; blue, green, red drawn per entry
// until their sum reaches 500. Entry 0's draw is red 227, green 179, blue 152,
// entry 1's red 105, green 252, blue 246.
TEST(CellColours, EachCodeShowsItsColourAndDeadCellsBlack) {
    harness::Session s(Screen(W, H));
    RunOneGeneration(s, 240, 320, {"Check1=1"});
    EXPECT_EQ(s.pixel(320, 240), RGB(105, 252, 246));
    EXPECT_EQ(s.pixel(321, 240), CellColour(8));
    EXPECT_EQ(s.pixel(320, 239), CellColour(4));
    EXPECT_EQ(s.pixel(322, 240), RGB(0, 0, 0));
    EXPECT_EQ(s.pixel(0, 0), RGB(0, 0, 0));
    for (int code = 1; code < 32; code++) {
        const RGBQUAD& q = Parity.CellColours[code];
        EXPECT_GE(q.rgbRed + q.rgbGreen + q.rgbBlue, 500) << code;
    }
}

TEST(CellColours, MonoShowsEveryLiveCellInTheFirstDrawnColour) {
    harness::Session s(Screen(W, H));
    RunOneGeneration(s, 240, 320, {"Check1=1", "Check3=1"});
    for (auto [x, y] : {std::pair{320, 240}, {321, 240}, {319, 240}, {320, 239}, {320, 241}})
        EXPECT_EQ(s.pixel(x, y), RGB(227, 179, 152)) << x << "," << y;
    EXPECT_EQ(s.pixel(322, 240), RGB(0, 0, 0));
}

TEST(CellColours, PaletteDisplayShowsLiveCellsInColourAndDeadCellsBlack) {
    harness::Session s(Screen(W, H, false));
    RunOneGeneration(s, 240, 320, {"Check1=1"});
    EXPECT_NE(s.pixel(320, 240), RGB(0, 0, 0));
    EXPECT_NE(s.pixel(321, 240), RGB(0, 0, 0));
    EXPECT_EQ(s.pixel(322, 240), RGB(0, 0, 0));
}

// Screen pixels, one per column on row 100, each with black all round.
const COLORREF ScanPixels[] = {
    RGB(255, 0, 0), RGB(1, 0, 0), RGB(0, 200, 0), RGB(0, 0, 3), RGB(128, 128, 128), RGB(254, 254, 254),
};

struct Scan {
    const char* name;
    int threshold;           // "Slide1"
    int channel;             // "Radio1"
    bool live[6];            // which of ScanPixels seed a live cell
};

const Scan Scans[] = {
    {"AnyRed", 255, 1, {true, true, false, false, true, true}},
    {"OnlyFullRed", 1, 1, {true, false, false, false, false, false}},
    {"RedAbove253", 2, 1, {true, false, false, false, false, true}},
    {"GreenAbove199", 56, 2, {false, false, true, false, false, true}},
    {"BlueAbove2", 253, 3, {false, false, false, true, true, true}},
    {"ChannelFour", 255, 4, {false, false, false, false, false, false}},
    {"ChannelZero", 255, 0, {false, false, false, false, false, false}},
    {"ThresholdAbove255", 256, 1, {false, false, false, false, false, false}},
    {"ThresholdBelowZero", -1, 1, {false, false, false, false, false, false}},
};

class ScreenScan : public ::testing::TestWithParam<Scan> {};

TEST_P(ScreenScan, SeedsWhereTheChosenChannelPassesTheThreshold) {
    const Scan& p = GetParam();
    harness::Session s(Screen(W, H));
    PaintScreen(0, 0, W, H, RGB(0, 0, 0));
    for (int i = 0; i < 6; i++)
        PaintPixel(100 + 20 * i, 100, ScanPixels[i]);
    StartSaver(s, {"Slide1=" + std::to_string(p.threshold), "Radio1=" + std::to_string(p.channel), "Check2=1"});
    s.idle(1);  // rows 0 to 478
    for (int i = 0; i < 6; i++) {
        const int x = 100 + 20 * i;
        // Scanned and updated with its own cell alone; the row below sees it
        // as north; the row above was updated before it was read.
        EXPECT_EQ(Cell(100, x), p.live[i] ? 1 : 0) << i;
        EXPECT_EQ(Cell(101, x), p.live[i] ? 2 : 0) << i;
        EXPECT_EQ(Cell(100, x + 1), p.live[i] ? 8 : 0) << i;
        EXPECT_EQ(Cell(99, x), 0) << i;
    }
    int live = 0;
    for (bool l : p.live)
        live += l ? 4 : 0;
    EXPECT_EQ(LiveCells(), live);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, ScreenScan, ::testing::ValuesIn(Scans),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenScanPalette, ReadsTheColourThePaletteDisplayShows) {
    harness::Session s(Screen(W, H, false));
    PaintScreen(0, 0, W, H, RGB(0, 0, 0));
    PaintPixel(200, 50, RGB(255, 0, 0));
    PaintPixel(300, 50, RGB(0, 0, 255));
    StartSaver(s, {"Slide1=128", "Radio1=1", "Check2=1"});
    s.idle(1);
    EXPECT_EQ(Cell(50, 200), 1);
    EXPECT_EQ(Cell(50, 300), 0);
    EXPECT_EQ(LiveCells(), 4);
    EXPECT_NE(s.pixel(200, 50), RGB(0, 0, 0));
    EXPECT_EQ(s.pixel(300, 50), RGB(0, 0, 0));
}

// A pixel the password prompt covers has no colour; it is a dead cell, not a
// pixel whose bytes are all 255.
TEST(ScreenScanCovered, PixelsUnderThePromptSeedNothing) {
    harness::Session s(Screen(W, H));
    PaintScreen(0, 0, W, H, RGB(255, 255, 255));
    // "TBRAIN1": every code from 2 to 30 lives, so a block of live cells stays alive.
    StartSaver(s, {"Slide1=255", "Radio1=1", "Slide2=3", "PassOn=1"});
    s.key(VK_SPACE);
    s.idle(1);
    std::optional<RECT> prompt;
    for (const auto& w : s.windows())
        if (w.caption != Section)
            prompt = w.rect;
    ASSERT_TRUE(prompt.has_value());
    const int rowsAtOpening = Parity.ActiveRow;
    ASSERT_TRUE(s.idleUntil([&] { return !Parity.ScanPending; }, 2 * H));
    ASSERT_LT(rowsAtOpening, prompt->top);
    for (int r = prompt->top + 1; r < prompt->bottom - 1; r++)
        for (int c = prompt->left + 1; c < prompt->right - 1; c++)
            ASSERT_EQ(Cell(r, c), 0) << r << "," << c;
    // Outside it the white screen seeded live cells.
    EXPECT_NE(Cell(10, 10), 0);
}

TEST(ScanSweep, SaveImageOnExitUpdatesAWholeSweepPerPass) {
    harness::Session s(Screen(W, H));
    StartSaver(s, {"Check2=1"});
    s.idle(1);
    EXPECT_EQ(Parity.ActiveRow, H - 1);
    EXPECT_TRUE(Parity.ScanPending);
    s.idle(1);
    EXPECT_EQ(Parity.ActiveRow, H - 1);
    EXPECT_FALSE(Parity.ScanPending);
}

TEST(ScanSweep, OneRowPerPassWithoutSaving) {
    harness::Session s(Screen(W, H));
    StartSaver(s, {});
    s.idle(3);
    EXPECT_EQ(Parity.ActiveRow, 3);
}

// The cell table follows the screen: 1080 rows is more than a fixed table
// of 1024 could hold.
TEST(ScanSweep, TallScreenRunsEveryRow) {
    harness::Session s(Screen(320, 1080));
    StartSaver(s, {"Check2=1"});
    s.idle(2);
    EXPECT_EQ(Parity.ActiveRow, 1079);
    EXPECT_FALSE(Parity.ScanPending);
    EXPECT_GT(LiveCells(), 0);
}

// The clock seed draws the negative: the field white, the rings black. The
// 320 x 320 picture lies at (160, 80) on a 640 x 480 screen.
TEST(SeedPicture, SquaresStretchedToTwoThirdsOfTheHeightInTheMiddle) {
    harness::Session s(Screen(W, H));
    StartSaver(s, {"Slide3=1"});
    EXPECT_EQ(s.pixel(159, 80), RGB(0, 0, 0));
    EXPECT_EQ(s.pixel(160, 80), RGB(255, 255, 255));
    EXPECT_EQ(s.pixel(160, 79), RGB(0, 0, 0));
    EXPECT_EQ(s.pixel(479, 399), RGB(255, 255, 255));
    EXPECT_EQ(s.pixel(480, 399), RGB(0, 0, 0));
    EXPECT_EQ(s.pixel(479, 400), RGB(0, 0, 0));
    // The solid square in the middle of the picture, negated.
    EXPECT_EQ(s.pixel(320, 240), RGB(0, 0, 0));
    EXPECT_TRUE(Parity.ScanPending);
}

// Linsquare's field is red 0, green 0, blue 3: on a true-colour display it is
// not black, so without a threshold the whole field seeds live cells. The
// clock seed 1000002 draws the picture unchanged.
TEST(SeedPicture, LinsquareFieldIsNotBlack) {
    harness::Config config = Screen(W, H);
    config.startSeconds = 1000002;
    harness::Session s(config);
    StartSaver(s, {"Slide3=3", "Slide2=3", "Check2=1"});
    EXPECT_EQ(s.pixel(256, 160), RGB(0, 0, 3));  // picture column 60, row 50: the field
    EXPECT_EQ(s.pixel(168, 88), RGB(255, 255, 255));  // a corner square
    s.idle(1);
    // Deep inside the field every cell of the first generation is alive with
    // self, north, west and east (27) under "TBRAIN1"; the row below was
    // not yet scanned.
    EXPECT_EQ(Cell(160, 256), 27);
    EXPECT_EQ(Cell(80, 0), 0);     // outside the picture: black, dead
}

TEST(SeedPicture, MissingBitmapShowsTheBoxAndTheSaverGoesOn) {
    harness::Session s(Screen(W, H));
    PaintScreen(0, 0, W, H, RGB(255, 255, 255));
    StartSaver(s, {"Slide3=7"});
    ASSERT_EQ(s.messageBoxes().size(), 1u);
    EXPECT_EQ(s.messageBoxes()[0].text, "No shape loaded");
    EXPECT_EQ(s.messageBoxes()[0].caption, "Screen Saver Error!");
    EXPECT_EQ(s.messageBoxes()[0].type & MB_SYSTEMMODAL, static_cast<UINT>(MB_SYSTEMMODAL));
    s.idle(5);
    EXPECT_TRUE(s.running());
    EXPECT_EQ(s.pixel(320, 240), RGB(0, 0, 0));
    EXPECT_EQ(LiveCells(), 0);
}

}  // namespace

namespace {

// The prompt's Cancel restarts the automaton: the cells are cleared and the
// seed picture is drawn even with a threshold; the saved image is not read
// again, and the brain and colours stay those of the first start.
TEST(Restart, CancelledPromptStartsAgainFromASeedPicture) {
    harness::Session s(Screen(W, H));
    Cells cells = DeadCells(W, H);
    for (int c = 0; c < W; c += 2)
        cells[5][c] = 1;
    s.writeFile("PARITY.DAT", CellFile(cells));
    StartSaver(s, {"Check1=1", "Slide1=200", "Slide2=2", "Slide3=1", "PassOn=1"});
    ASSERT_FALSE(Parity.ScanPending);
    const RGBQUAD firstColour = Parity.CellColours[1];
    s.idle(20);
    s.key(VK_SPACE);
    s.idle(1);
    HWND prompt = 0;
    for (const auto& w : s.windows())
        if (w.caption != Section)
            prompt = w.hwnd;
    ASSERT_NE(prompt, static_cast<HWND>(0));
    s.clickControl(prompt, IDC_PROMPT_CANCEL);
    s.idle(1);
    EXPECT_TRUE(Parity.ScanPending);
    EXPECT_LE(Parity.ActiveRow, 1);
    EXPECT_EQ(Cell(5, 0), 0);
    EXPECT_EQ(Parity.BrainRule, 0xE220080Eu);
    EXPECT_EQ(Parity.CellColours[1].rgbRed, firstColour.rgbRed);
    // The negated Squares picture at (160, 80): its field is white.
    EXPECT_EQ(s.pixel(479, 399), RGB(255, 255, 255));
    EXPECT_TRUE(s.running());
}

}  // namespace
