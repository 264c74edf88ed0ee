// PARITY.DAT: written when the saver ends with "Save image on exit", read
// back at the next start with "Restore saved image", rescaled to a screen of
// another size; damaged files never take the place of a good start.
#include <sys/stat.h>
#include <functional>
#include "tests/savers/evolving/parity/parity_test.h"

using namespace paritytest;

namespace {

// A varied picture: neighbouring rows and columns hold different values.
Cells Pattern(int width, int height) {
    Cells cells = DeadCells(width, height);
    for (int r = 0; r < height; r++)
        for (int c = 0; c < width; c++)
            cells[r][c] = static_cast<uint8_t>((r * 5 + c * 3) % 32);
    return cells;
}

void EndWithKey(harness::Session& s) {
    s.key(VK_SPACE);
    ASSERT_TRUE(s.runUntilExit());
    EXPECT_EQ(s.exitCode(), 0);
}

TEST(CellImageRoundTrip, SavedCellsComeBackUnchangedAtTheNextStart) {
    harness::Session s(Screen(640, 480));
    StartSaver(s, {"Check1=1", "Check2=1"});
    ASSERT_TRUE(Parity.ScanPending);  // no file yet: the start seeded itself
    s.idle(3);
    ASSERT_GT(LiveCells(), 0);
    EndWithKey(s);
    const Cells atExit = AllCells();
    EXPECT_EQ(s.readFile("PARITY.DAT"), CellFile(atExit));
    EXPECT_FALSE(s.fileExists("PARITY.TMP"));

    s.start(ParityProgram, "s");
    EXPECT_FALSE(Parity.ScanPending);
    EXPECT_EQ(AllCells(), atExit);
    // The restored cells are never drawn: the screen stays black.
    EXPECT_EQ(s.pixel(320, 240), RGB(0, 0, 0));
    s.idle(1);
    EXPECT_TRUE(s.running());
}

TEST(CellImageRoundTrip, WithoutSaveImageOnExitNothingIsWritten) {
    harness::Session s(Screen(640, 480));
    StartSaver(s, {"Check1=1"});
    s.idle(3);
    EndWithKey(s);
    EXPECT_FALSE(s.fileExists("PARITY.DAT"));
}

TEST(CellImageRoundTrip, AFileSavedOnOneScreenIsRescaledOnAnother) {
    std::string saved;
    Cells atExit;
    {
        harness::Session s(Screen(640, 480));
        StartSaver(s, {"Check1=1", "Check2=1"});
        s.idle(2);
        EndWithKey(s);
        atExit = AllCells();
        saved = s.readFile("PARITY.DAT");
    }
    // The same Windows directory on a screen of twice the size.
    harness::Session s(Screen(1280, 960));
    s.writeFile("PARITY.DAT", saved);
    StartSaver(s, {"Check1=1", "Check2=1"});
    EXPECT_FALSE(Parity.ScanPending);
    for (int c = 0; c < 1280; c++)
        ASSERT_EQ(Cell(0, c), 0) << c;
    for (int r = 1; r < 960; r++)
        for (int c = 0; c < 1280; c++)
            ASSERT_EQ(Cell(r, c), atExit[(r + 1) / 2 - 1][c / 2]) << r << "," << c;
}

struct Rescale {
    const char* name;
    int fileWidth, fileHeight, screenWidth, screenHeight;
    // The file cell a screen cell takes, or -1 for a row that stays dead.
    std::function<int(int)> row;
    std::function<int(int)> column;
};

const Rescale Rescales[] = {
    // xs = ys = 0.5: row 0 stays dead, rows 1 and 2 take file row 0, rows 3
    // and 4 file row 1 ... row 959 file row 479; columns 2k and 2k+1 column k.
    {"Doubled", 640, 480, 1280, 960, [](int r) { return r == 0 ? -1 : (r + 1) / 2 - 1; },
     [](int c) { return c / 2; }},
    // xs = ys = 2.0: row r takes file row 2r + 1, column c file column 2c.
    {"Halved", 1280, 960, 640, 480, [](int r) { return 2 * r + 1; }, [](int c) { return 2 * c; }},
    {"WidthAlone", 320, 480, 640, 480, [](int r) { return r; }, [](int c) { return c / 2; }},
    {"HeightAlone", 640, 240, 640, 480, [](int r) { return r == 0 ? -1 : (r + 1) / 2 - 1; },
     [](int c) { return c; }},
};

class CellImageRescale : public ::testing::TestWithParam<Rescale> {};

TEST_P(CellImageRescale, TakesTheNearestFileCells) {
    const Rescale& p = GetParam();
    harness::Session s(Screen(p.screenWidth, p.screenHeight));
    const Cells file = Pattern(p.fileWidth, p.fileHeight);
    s.writeFile("PARITY.DAT", CellFile(file));
    StartSaver(s, {"Check1=1"});
    EXPECT_FALSE(Parity.ScanPending);
    for (int r = 0; r < p.screenHeight; r++) {
        const int fr = p.row(r);
        for (int c = 0; c < p.screenWidth; c++)
            ASSERT_EQ(Cell(r, c), fr < 0 ? 0 : file[fr][p.column(c)]) << r << "," << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CellImageRescale, ::testing::ValuesIn(Rescales),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadFile {
    const char* name;
    std::string bytes;
};

std::string Header(int width, int height) {
    return CellFile(width, height, {});
}

const BadFile BadFiles[] = {
    {"Empty", ""},
    {"ThreeBytes", std::string("\x80\x02\xE0", 3)},
    {"WidthZero", Header(0, 480) + std::string(1000, '\x01')},
    {"WidthMinusOne", Header(-1, 480) + std::string(1000, '\x01')},
    {"HeightMinusOne", Header(640, -1) + std::string(1000, '\x01')},
    {"HeightZero", Header(640, 0)},
};

class CellImageRejected : public ::testing::TestWithParam<BadFile> {};

// Such a file is taken as missing: the start seeds itself from its seed
// picture and the saver runs on.
TEST_P(CellImageRejected, StartSeedsItselfAsWithoutAFile) {
    harness::Session s(Screen(640, 480));
    s.writeFile("PARITY.DAT", GetParam().bytes);
    StartSaver(s, {"Check1=1", "Check2=1", "Slide3=1"});
    EXPECT_TRUE(Parity.ScanPending);
    EXPECT_EQ(s.pixel(160, 80), RGB(255, 255, 255));  // the seed picture's field, negated
    s.idle(2);
    EXPECT_GT(LiveCells(), 0);
    EXPECT_TRUE(s.running());
}

INSTANTIATE_TEST_SUITE_P(Files, CellImageRejected, ::testing::ValuesIn(BadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CellImageShort, RowsTheFileLacksStayDead) {
    harness::Session s(Screen(640, 480));
    const Cells file = Pattern(640, 480);
    std::string bytes = CellFile(file);
    bytes.resize(4 + 640 * 10 + 100);  // ten rows and part of the eleventh
    s.writeFile("PARITY.DAT", bytes);
    StartSaver(s, {"Check1=1"});
    EXPECT_FALSE(Parity.ScanPending);
    for (int r = 0; r < 480; r++)
        for (int c = 0; c < 640; c++) {
            const int expected = r < 10 || (r == 10 && c < 100) ? file[r][c] : 0;
            ASSERT_EQ(Cell(r, c), expected) << r << "," << c;
        }
}

TEST(CellImageShort, InARescaleTheLastRowReadFillsTheRest) {
    harness::Session s(Screen(640, 480));
    const Cells file = Pattern(320, 480);
    std::string bytes = CellFile(file);
    bytes.resize(4 + 320 * 10);
    s.writeFile("PARITY.DAT", bytes);
    StartSaver(s, {"Check1=1"});
    for (int r = 0; r < 480; r++)
        for (int c = 0; c < 640; c++)
            ASSERT_EQ(Cell(r, c), file[r < 10 ? r : 9][c / 2]) << r << "," << c;
}

TEST(CellImageShort, AHugeHeaderWithoutBodyGivesADeadGrid) {
    harness::Session s(Screen(640, 480));
    s.writeFile("PARITY.DAT", Header(32767, 32767));
    StartSaver(s, {"Check1=1", "Check2=1"});
    EXPECT_FALSE(Parity.ScanPending);
    EXPECT_EQ(LiveCells(), 0);
    s.idle(1);
    EXPECT_EQ(LiveCells(), 0);
}

TEST(CellImageSave, MissingSeedPictureKeepsTheSavedImage) {
    harness::Session s(Screen(640, 480));
    const std::string saved = CellFile(Pattern(640, 480));
    s.writeFile("PARITY.DAT", saved);
    StartSaver(s, {"Check2=1", "Slide3=7"});
    ASSERT_EQ(s.messageBoxes().size(), 1u);
    s.idle(2);
    ASSERT_TRUE(s.running());
    EndWithKey(s);
    EXPECT_EQ(s.readFile("PARITY.DAT"), saved);
}

TEST(CellImageSave, AFileThatCannotBeWrittenLeavesTheEarlierOne) {
    harness::Session s(Screen(640, 480));
    const std::string saved = CellFile(Pattern(640, 480));
    s.writeFile("PARITY.DAT", saved);
    // Nothing can be created under the name the cells are written to first.
    ASSERT_EQ(mkdir(s.hostPath("PARITY.TMP").c_str(), 0777), 0);
    StartSaver(s, {"Check2=1"});
    s.idle(2);
    EndWithKey(s);
    EXPECT_EQ(s.readFile("PARITY.DAT"), saved);
}

}  // namespace
