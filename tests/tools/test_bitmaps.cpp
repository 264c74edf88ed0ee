// The generated bitmaps: well-formed BMP files of the right sizes and depths,
// depth images whose brightness is what vorn.scr's relief needs, parity's seed
// pictures pixel for pixel, textures without structure, and the same bytes
// from every run of the generator.
#include <gtest/gtest.h>
#include <compare>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>
#include "tools/bitmaps.h"
#include "tools/bmpgen/sets.h"

namespace {

// Checks the generated pictures as raw BMP bytes, as decoded pixels and through the colour
// function behind the depth levels. The embedded resources are looked up by name and decoded into
// a top-down pixel array, which the tests then probe at points, along rows and columns, or
// statistically. Malformed data decodes to an empty picture of width 0. The same sets are also
// rebuilt by the generator and compared byte by byte with the embedded copies.
struct Pixel {
    int r = 0, g = 0, b = 0;
    // Integer mean, rounded down: {0, 0, 3} gives 1 and {0, 0, 2} gives 0. Colours whose channels
    // sum to 3 * level therefore give back their level exactly.
    int brightness() const { return (r + g + b) / 3; }
    // Compares r, then g, then b. std::set needs the order, and the defaulted declaration also
    // supplies the equality used to compare pictures.
    auto operator<=>(const Pixel&) const = default;
};

// Just enough of a BMP reader to check what the generator writes: 8-bit
// BI_RGB, bottom-up. Fails the test rather than reading out of bounds.
struct Decoded {
    int width = 0, height = 0, bitCount = 0, tableSize = 0;
    std::vector<Pixel> table;
    std::vector<Pixel> pixels;  // row 0 on top
    const Pixel& at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

uint32_t Le(const unsigned char* p, int n) {
    // Goes from the last byte down, so p[0] ends up lowest: the bytes 36 04 read as 0x0436, or
    // 1078. n is at most 4, the size of the result.
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

Decoded Decode(const unsigned char* bmp, size_t size) {
    Decoded d;
    EXPECT_GE(size, 54u);
    // EXPECT_GE only records the failure and goes on, so this return is what keeps the header
    // reads below inside the buffer.
    if (size < 54) return d;
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(Le(bmp + 2, 4), size) << "bfSize";
    uint32_t offBits = Le(bmp + 10, 4);
    EXPECT_EQ(Le(bmp + 14, 4), 40u) << "BITMAPINFOHEADER";
    d.width = int(Le(bmp + 18, 4));
    d.height = int(Le(bmp + 22, 4));
    EXPECT_EQ(Le(bmp + 26, 2), 1u) << "planes";
    d.bitCount = int(Le(bmp + 28, 2));
    EXPECT_EQ(Le(bmp + 30, 4), 0u) << "BI_RGB";
    uint32_t clrUsed = Le(bmp + 46, 4);
    // A count of 0 in an 8-bit BMP stands for the full 256 entries.
    d.tableSize = clrUsed ? int(clrUsed) : 256;
    EXPECT_EQ(d.bitCount, 8);
    // Rows are padded to a multiple of 4 bytes: 30 pixels would take 32 bytes, while the widths
    // 32, 100 and 200 need no padding.
    uint32_t rowBytes = (uint32_t(d.width) + 3) & ~3u;
    // The pixels follow the 54 header bytes and the table without a gap: at 1078 for 256 entries,
    // at 62 for two.
    EXPECT_EQ(offBits, 54u + 4u * uint32_t(d.tableSize));
    EXPECT_EQ(size_t(offBits) + size_t(rowBytes) * d.height, size);
    // Repeats as a condition what the loops below depend on, because the expectations above do not
    // stop the function. The row product is formed in size_t so that it does not wrap at 32 bits.
    if (d.bitCount != 8 || d.width <= 0 || d.height <= 0 || d.tableSize > 256 ||
        size < size_t(offBits) + size_t(rowBytes) * d.height || offBits < 54u + 4u * uint32_t(d.tableSize))
        return Decoded{};
    for (int i = 0; i < d.tableSize; ++i) {
        const unsigned char* q = bmp + 54 + 4 * i;
        d.table.push_back(Pixel{q[2], q[1], q[0]});
    }
    d.pixels.resize(size_t(d.width) * d.height);
    for (int y = 0; y < d.height; ++y) {
        // File rows run from the bottom up. In a picture 200 high, y = 0 reads the file's row 199,
        // so that row 0 of the result is the top.
        const unsigned char* row = bmp + offBits + size_t(d.height - 1 - y) * rowBytes;
        for (int x = 0; x < d.width; ++x) {
            // A table may have fewer than 256 entries, so a byte can name a colour that does not
            // exist; this is checked before the lookup.
            if (row[x] >= d.tableSize) {
                ADD_FAILURE() << "index " << int(row[x]) << " beyond the colour table";
                return Decoded{};
            }
            d.pixels[size_t(y) * d.width + x] = d.table[row[x]];
        }
    }
    return d;
}

const tavik::BitmapResource* Find(const std::vector<tavik::BitmapResource>& set, const std::string& name) {
    // A resource whose name pointer is null is passed over, as comparing a std::string with null
    // would be undefined.
    for (const auto& r : set)
        if (r.name.name && name == r.name.name) return &r;
    return nullptr;
}

Decoded DecodeNamed(const std::vector<tavik::BitmapResource>& set, const std::string& name) {
    const tavik::BitmapResource* r = Find(set, name);
    EXPECT_NE(r, nullptr) << name;
    return r ? Decode(r->bmp, r->size) : Decoded{};
}

// Previews for a person to look at, when the test run asks for them.
void WritePreview(const std::string& name, const unsigned char* bmp, size_t size) {
    const char* dir = std::getenv("TAVIK_TEST_OUTPUT");
    if (!dir || !*dir) return;
    std::filesystem::path folder = std::filesystem::path(dir) / "tools";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / (name + ".bmp"), std::ios::binary).write(reinterpret_cast<const char*>(bmp), std::streamsize(size));
}

TEST(BitmapSets, EmbeddedBytesAreWhatTheGeneratorMakesEveryTime) {
    // The embedded bytes came from bmpgen run by the build; the same set made
    // twice here, in another process, must match them byte for byte.
    struct Embedded {
        const char* set;
        std::vector<std::pair<std::string, std::vector<unsigned char>>> items;
    };
    std::vector<Embedded> embedded;
    auto add = [&](const char* set, const auto& resources) {
        Embedded e{set, {}};
        for (const auto& r : resources) e.items.push_back({r.name.name, std::vector<unsigned char>(r.bmp, r.bmp + r.size)});
        embedded.push_back(e);
    };
    add("depthweave", DepthweaveBitmaps());
    add("parity", ParityBitmaps());
    add("launcher", LauncherIcons());
    add("setup", SetupIcons());
    for (const Embedded& e : embedded) {
        const bmpgen::BitmapSet* set = bmpgen::FindBitmapSet(e.set);
        ASSERT_NE(set, nullptr) << e.set;
        // The first build is held against the embedded bytes and against the second, which shows
        // up state that lingers between two builds in one process.
        std::vector<bmpgen::NamedBitmap> first = set->build(), second = set->build();
        ASSERT_EQ(first.size(), e.items.size()) << e.set;
        for (size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(first[i].name, e.items[i].first);
            EXPECT_TRUE(first[i].bmp == e.items[i].second) << e.set << " " << first[i].name;
            EXPECT_TRUE(first[i].bmp == second[i].bmp) << e.set << " " << first[i].name;
        }
    }
}

TEST(BitmapSets, NamesSizesAndDepths) {
    struct Case {
        std::string name;
        int side;
        int tableSize;  // 0: any
    };
    std::vector<Case> depthweave;
    for (int n = 1; n <= 15; ++n) depthweave.push_back({"Pat" + std::to_string(n), 100, 256});
    for (int n = 1; n <= 5; ++n) depthweave.push_back({"Shape" + std::to_string(n), 200, 256});
    std::vector<Case> parity = {{"Shape1", 200, 2}, {"Shape2", 200, 2}, {"Shape3", 200, 2}};
    auto check = [](const std::vector<tavik::BitmapResource>& set, const std::vector<Case>& cases) {
        ASSERT_EQ(set.size(), cases.size());
        for (const Case& c : cases) {
            Decoded d = DecodeNamed(set, c.name);
            EXPECT_EQ(d.width, c.side) << c.name;
            EXPECT_EQ(d.height, c.side) << c.name;
            EXPECT_EQ(d.tableSize, c.tableSize) << c.name;
            const tavik::BitmapResource* r = Find(set, c.name);
            if (r) {
                EXPECT_EQ(r->name.number, 0) << c.name;
                // The two sets share the names Shape1 to Shape3. The set size, 3 or 20, picks a
                // prefix so that one preview does not overwrite the other.
                WritePreview(std::string(set.size() == 3 ? "parity-" : "vorn-") + c.name, r->bmp, r->size);
            }
        }
    };
    check(DepthweaveBitmaps(), depthweave);
    check(ParityBitmaps(), parity);

    for (const auto& [label, icons] : {std::pair{"launcher", LauncherIcons()}, std::pair{"setup", SetupIcons()}}) {
        ASSERT_EQ(icons.size(), 1u) << label;
        EXPECT_STREQ(icons[0].name.name, "Icon");
        Decoded d = Decode(icons[0].bmp, icons[0].size);
        EXPECT_EQ(d.width, 32);
        EXPECT_EQ(d.height, 32);
        // Drawn with only its black pixels or with all: both must show something.
        int black = 0, other = 0;
        // The conditional yields one of the two counters itself, and that one is incremented.
        // Together they come to 1024 pixels.
        for (const Pixel& p : d.pixels) (p.r == 0 && p.g == 0 && p.b == 0 ? black : other)++;
        EXPECT_GT(black, 100) << label;
        EXPECT_GT(other, 100) << label;
        WritePreview(std::string(label) + "-Icon", icons[0].bmp, icons[0].size);
    }
}

enum class Hue { Any, Grey, Green, Blue, Yellow, Brown, Lilac, OrangeRed };

// Judges how far the channels lie apart, so one hue covers several shades. Black passes only as
// Any or Grey, and the black points in the table below are listed with Any.
bool HasHue(const Pixel& p, Hue hue) {
    switch (hue) {
    case Hue::Any: return true;
    case Hue::Grey: return std::abs(p.r - p.g) <= 1 && std::abs(p.g - p.b) <= 1;
    case Hue::Green: return p.g > p.r + 40 && p.g > p.b + 40;
    case Hue::Blue: return p.b > 2 * p.r && p.b > 2 * p.g;
    case Hue::Yellow: return p.r > p.b + 80 && p.g > p.b + 80;
    case Hue::Brown: return p.r > p.g && p.g > p.b && p.r > p.b + 40;
    case Hue::Lilac: return p.b >= p.r && p.r > p.g;
    case Hue::OrangeRed: return p.r > p.g + 100 && p.g >= p.b;
    }
    return false;
}

TEST(DepthweaveShapes, BrightnessAtTheNamedPoints) {
    struct Case {
        const char* shape;
        int x, y;
        int brightness, tolerance;
        Hue hue;
        const char* what;
    };
    // Even sides have no single centre pixel, so the apex is probed at 99 and at 100. Half way up,
    // x = 50 gives 32 + 212 * 50 / 99 = 139.07, hence 139. Where the tolerance is 0 the level must
    // match exactly.
    const Case cases[] = {
        {"Shape1", 0, 0, 32, 0, Hue::Grey, "pyramid corner"},
        {"Shape1", 0, 100, 32, 0, Hue::Grey, "pyramid left border"},
        {"Shape1", 199, 57, 32, 0, Hue::Grey, "pyramid right border"},
        {"Shape1", 100, 199, 32, 0, Hue::Grey, "pyramid bottom border"},
        {"Shape1", 100, 100, 244, 0, Hue::Grey, "pyramid apex"},
        {"Shape1", 99, 99, 244, 0, Hue::Grey, "pyramid apex"},
        {"Shape1", 50, 100, 139, 1, Hue::Grey, "half way up the slope"},
        {"Shape2", 100, 100, 0, 0, Hue::Any, "ring centre"},
        {"Shape2", 0, 0, 0, 0, Hue::Any, "outside the ring"},
        {"Shape2", 199, 199, 0, 0, Hue::Any, "outside the ring"},
        {"Shape2", 150, 100, 177, 0, Hue::Green, "ring crest"},
        {"Shape2", 100, 50, 177, 0, Hue::Green, "ring crest"},
        {"Shape2", 65, 135, 175, 3, Hue::Green, "ring crest on the diagonal"},
        {"Shape2", 125, 100, 89, 2, Hue::Green, "inner slope"},
        {"Shape3", 100, 0, 6, 0, Hue::Blue, "ridge top edge"},
        {"Shape3", 100, 199, 6, 0, Hue::Blue, "ridge bottom edge"},
        {"Shape3", 2, 100, 104, 0, Hue::Blue, "ridge middle row"},
        {"Shape3", 197, 99, 104, 0, Hue::Blue, "ridge middle row"},
        {"Shape3", 100, 100, 164, 0, Hue::Yellow, "ellipse centre"},
        {"Shape3", 5, 100, 131, 0, Hue::Yellow, "ellipse rim, left end"},
        {"Shape3", 195, 100, 131, 0, Hue::Yellow, "ellipse rim, right end"},
        {"Shape3", 100, 80, 131, 0, Hue::Yellow, "ellipse rim, top"},
        {"Shape3", 100, 120, 131, 0, Hue::Yellow, "ellipse rim, bottom"},
        {"Shape3", 100, 79, 84, 0, Hue::Blue, "ridge just above the ellipse"},
        {"Shape4", 0, 0, 0, 0, Hue::Any, "black ground"},
        {"Shape4", 199, 0, 0, 0, Hue::Any, "black ground"},
        {"Shape4", 50, 50, 88, 0, Hue::Green, "top left square"},
        {"Shape4", 26, 26, 88, 0, Hue::Green, "top left square near its corner"},
        {"Shape4", 150, 150, 88, 0, Hue::Green, "bottom right square"},
        {"Shape4", 150, 50, 88, 0, Hue::Green, "top right disc"},
        {"Shape4", 50, 150, 88, 0, Hue::Green, "bottom left disc"},
        {"Shape4", 126, 26, 0, 0, Hue::Any, "beside the disc, where a square would be"},
        {"Shape4", 100, 100, 49, 0, Hue::Brown, "cross centre"},
        {"Shape4", 196, 100, 176, 0, Hue::Brown, "right petal tip"},
        {"Shape4", 100, 4, 176, 0, Hue::Brown, "top petal tip"},
        {"Shape4", 4, 100, 176, 0, Hue::Brown, "left petal tip"},
        {"Shape4", 100, 196, 176, 0, Hue::Brown, "bottom petal tip"},
        {"Shape4", 100, 150, 115, 1, Hue::Brown, "half way along a petal"},
        {"Shape5", 117, 100, 206, 0, Hue::Lilac, "upright of the D"},
        {"Shape5", 168, 100, 206, 0, Hue::Lilac, "bowl of the D"},
        {"Shape5", 81, 76, 206, 0, Hue::Lilac, "upper bowl of the 3"},
        {"Shape5", 81, 124, 206, 0, Hue::Lilac, "lower bowl of the 3"},
        {"Shape5", 40, 70, 206, 0, Hue::Lilac, "top hook of the 3"},
        {"Shape5", 45, 100, 96, 0, Hue::Green, "open side of the 3"},
        {"Shape5", 100, 30, 96, 0, Hue::Green, "disc above the letters"},
        {"Shape5", 100, 170, 96, 0, Hue::Green, "disc below the letters"},
        {"Shape5", 2, 2, 96, 0, Hue::OrangeRed, "ground"},
        {"Shape5", 197, 197, 96, 0, Hue::OrangeRed, "ground"},
    };
    std::vector<tavik::BitmapResource> set = DepthweaveBitmaps();
    for (const Case& c : cases) {
        Decoded d = DecodeNamed(set, c.shape);
        ASSERT_EQ(d.width, 200);
        const Pixel& p = d.at(c.x, c.y);
        EXPECT_NEAR(p.brightness(), c.brightness, c.tolerance) << c.shape << " " << c.what << " at " << c.x << "," << c.y;
        EXPECT_TRUE(HasHue(p, c.hue)) << c.shape << " " << c.what << ": " << p.r << "," << p.g << "," << p.b;
    }
}

TEST(DepthweaveShapes, SlopesRiseStraightAndFlatPartsAreFlat) {
    std::vector<tavik::BitmapResource> set = DepthweaveBitmaps();
    // The pyramid rises by equal steps from the border to the apex along every row.
    Decoded pyramid = DecodeNamed(set, "Shape1");
    for (int x = 0; x < 100; ++x) {
        // 32 at the border and 244 at x = 99. The brightness is a whole number, so a tolerance of
        // 0.5 demands the level nearest to the line.
        double straight = 32.0 + 212.0 * x / 99.0;
        EXPECT_NEAR(pyramid.at(x, 100).brightness(), straight, 0.5) << x;
        // x and 199 - x mirror each other around the middle, and swapping the coordinates compares
        // the row with the column.
        EXPECT_EQ(pyramid.at(x, 100).brightness(), pyramid.at(199 - x, 100).brightness()) << x;
        EXPECT_EQ(pyramid.at(x, 100).brightness(), pyramid.at(100, x).brightness()) << x;
    }
    // The ridge falls evenly from the middle to the edges, the same above and below.
    Decoded ridge = DecodeNamed(set, "Shape3");
    for (int y = 0; y < 100; ++y) {
        // Column 0 lies left of the ellipse, whose rim starts at x = 5. The line runs from 6 at y
        // = 0 to 104 at y = 99, where 98 * 198 / 198 is the whole rise.
        EXPECT_NEAR(ridge.at(0, y).brightness(), 6.0 + 98.0 * (2 * y) / 198.0, 1.0) << y;
        EXPECT_EQ(ridge.at(0, y).brightness(), ridge.at(0, 199 - y).brightness()) << y;
    }
    // The field of "3D" is one level everywhere outside the letters.
    Decoded threeD = DecodeNamed(set, "Shape5");
    // Counting the letter pixels keeps the test from passing on a plain field of 96.
    int letters = 0;
    for (const Pixel& p : threeD.pixels) {
        if (p.brightness() == 206) ++letters;
        else EXPECT_EQ(p.brightness(), 96);
    }
    EXPECT_GT(letters, 3000);
}

// White runs of a row or column of a two-colour seed picture.
std::vector<std::pair<int, int>> WhiteRuns(const Decoded& d, bool column, int line) {
    // Each pair holds the first and last white pixel, both included. White at 3, 4 and 7 gives {3,
    // 4} and {7, 7}.
    std::vector<std::pair<int, int>> runs;
    for (int i = 0; i < 200; ++i) {
        const Pixel& p = column ? d.at(line, i) : d.at(i, line);
        bool white = p.r == 255 && p.g == 255 && p.b == 255;
        if (white && (runs.empty() || runs.back().second != i - 1)) runs.push_back({i, i});
        else if (white) runs.back().second = i;
    }
    return runs;
}

TEST(ParitySeeds, TwoColoursEach) {
    struct Case {
        const char* name;
        Pixel field;
    };
    // The field of Shape3 is not pure black but {0, 0, 3}, and a field of plain black would fail
    // the comparison of the sets.
    const Case cases[] = {{"Shape1", {0, 0, 0}}, {"Shape2", {0, 0, 0}}, {"Shape3", {0, 0, 3}}};
    std::vector<tavik::BitmapResource> set = ParityBitmaps();
    for (const Case& c : cases) {
        Decoded d = DecodeNamed(set, c.name);
        ASSERT_EQ(d.tableSize, 2) << c.name;
        std::set<Pixel> colours(d.pixels.begin(), d.pixels.end());
        std::set<Pixel> expected = {c.field, Pixel{255, 255, 255}};
        EXPECT_TRUE(colours == expected) << c.name;
    }
}

TEST(ParitySeeds, SquaresRunsAlongBothAxes) {
    Decoded d = DecodeNamed(ParityBitmaps(), "Shape1");
    // The runs mirror around pixel 99: matching ends sum to 198, as in 10 + 188 and 24 + 174. The
    // middle square covers 70 to 128, 59 pixels.
    const std::vector<std::pair<int, int>> runs = {{10, 24}, {43, 56}, {70, 128}, {142, 155}, {174, 188}};
    for (int line : {99, 100}) {
        EXPECT_EQ(WhiteRuns(d, false, line), runs) << "row " << line;
        EXPECT_EQ(WhiteRuns(d, true, line), runs) << "column " << line;
    }
    // Off the axes the rings are still squares: the outer ring's band on row 15.
    EXPECT_EQ(WhiteRuns(d, false, 15), (std::vector<std::pair<int, int>>{{10, 188}}));
    // Row 50 cuts through the second ring's top band, 43 to 56, so that ring shows as one run
    // while the outer ring shows only its two sides.
    EXPECT_EQ(WhiteRuns(d, false, 50), (std::vector<std::pair<int, int>>{{10, 24}, {43, 155}, {174, 188}}));
}

TEST(ParitySeeds, OvalFrameDiagonalsLineAndEllipse) {
    Decoded d = DecodeNamed(ParityBitmaps(), "Shape2");
    using Runs = std::vector<std::pair<int, int>>;
    EXPECT_EQ(WhiteRuns(d, false, 0), (Runs{{0, 199}}));
    EXPECT_EQ(WhiteRuns(d, false, 199), (Runs{{0, 199}}));
    EXPECT_EQ(WhiteRuns(d, true, 0), (Runs{{0, 199}}));
    EXPECT_EQ(WhiteRuns(d, true, 199), (Runs{{0, 199}}));
    EXPECT_EQ(WhiteRuns(d, false, 100), (Runs{{0, 199}}));
    // Column 100: the frame, the ellipse over rows 5-195, the diagonals inside it.
    EXPECT_EQ(WhiteRuns(d, true, 100), (Runs{{0, 0}, {5, 195}, {199, 199}}));
    // Row 60: frame, the two diagonals, the ellipse about the middle.
    Runs row60 = WhiteRuns(d, false, 60);
    ASSERT_EQ(row60.size(), 5u);
    EXPECT_EQ(row60[0], (std::pair{0, 0}));
    // On row y the diagonals sit at x = y and x = 199 - y, so at 60 and 139.
    EXPECT_EQ(row60[1], (std::pair{60, 60}));
    EXPECT_EQ(row60[3], (std::pair{139, 139}));
    EXPECT_EQ(row60[4], (std::pair{199, 199}));
    EXPECT_LT(row60[2].first, 100);
    EXPECT_GT(row60[2].first, 80);
    // Only the symmetry around x = 100 and a coarse position are demanded here, not the exact
    // width; row 99 below fixes the widest part.
    EXPECT_EQ(row60[2].first + row60[2].second, 200);
    // Row 99, just off the line: the ellipse is its widest there, 39 pixels.
    Runs row99 = WhiteRuns(d, false, 99);
    // The diagonals cross this row at 99 and 100, inside the ellipse, and so make no runs of their
    // own.
    EXPECT_EQ(row99, (Runs{{0, 0}, {81, 119}, {199, 199}}));
}

TEST(ParitySeeds, LinsquareCornersBandAndBars) {
    Decoded d = DecodeNamed(ParityBitmaps(), "Shape3");
    using Runs = std::vector<std::pair<int, int>>;
    EXPECT_EQ(WhiteRuns(d, false, 0), (Runs{{0, 29}, {170, 199}}));
    EXPECT_EQ(WhiteRuns(d, false, 20), (Runs{{0, 29}, {170, 199}}));
    // Row 21 is the first row of the upper bar, which is why row 20 shows only the corners. Pairs
    // of rows like this pin an edge to the pixel.
    EXPECT_EQ(WhiteRuns(d, false, 21), (Runs{{0, 29}, {95, 104}, {170, 199}}));
    EXPECT_EQ(WhiteRuns(d, false, 199), (Runs{{0, 29}, {170, 199}}));
    EXPECT_EQ(WhiteRuns(d, false, 30), (Runs{{95, 104}}));
    EXPECT_EQ(WhiteRuns(d, false, 89), Runs{});
    EXPECT_EQ(WhiteRuns(d, false, 129), Runs{});
    EXPECT_EQ(WhiteRuns(d, false, 90), (Runs{{0, 199}}));
    EXPECT_EQ(WhiteRuns(d, false, 110), (Runs{{0, 199}}));
    EXPECT_EQ(WhiteRuns(d, true, 100), (Runs{{21, 70}, {90, 110}, {130, 179}}));
    // Columns 94 and 105 lie one pixel outside the bars and so meet only the band, rows 90 to 110.
    EXPECT_EQ(WhiteRuns(d, true, 94), (Runs{{90, 110}}));
    EXPECT_EQ(WhiteRuns(d, true, 105), (Runs{{90, 110}}));
    EXPECT_EQ(WhiteRuns(d, true, 10), (Runs{{0, 29}, {90, 110}, {170, 199}}));
}

// Pearson's coefficient, from -1 to 1, for two lists of the same length. If one list is constant
// the division is 0 / 0 and the result NaN, which fails the less-than checks of the caller.
double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
    double ma = 0, mb = 0;
    for (size_t i = 0; i < a.size(); ++i) ma += a[i], mb += b[i];
    ma /= double(a.size());
    mb /= double(b.size());
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        sab += (a[i] - ma) * (b[i] - mb);
        saa += (a[i] - ma) * (a[i] - ma);
        sbb += (b[i] - mb) * (b[i] - mb);
    }
    return sab / std::sqrt(saa * sbb);
}

TEST(DepthweaveTextures, BusyManyColouredAndWithoutStructure) {
    std::vector<tavik::BitmapResource> set = DepthweaveBitmaps();
    std::set<std::vector<Pixel>> seen;
    for (int n = 1; n <= 15; ++n) {
        std::string name = "Pat" + std::to_string(n);
        Decoded d = DecodeNamed(set, name);
        ASSERT_EQ(d.width, 100) << name;
        std::set<Pixel> colours(d.pixels.begin(), d.pixels.end());
        EXPECT_GE(colours.size(), 100u) << name;
        EXPECT_TRUE(seen.insert(d.pixels).second) << name << " repeats another texture";

        // Neighbours, across the wrap too (the tile repeats), barely go together.
        for (int channel = 0; channel < 4; ++channel) {
            auto value = [&](const Pixel& p) {
                return channel == 0 ? p.r : channel == 1 ? p.g : channel == 2 ? p.b : p.r + p.g + p.b;
            };
            std::vector<double> here, right, below;
            for (int y = 0; y < 100; ++y) {
                for (int x = 0; x < 100; ++x) {
                    here.push_back(value(d.at(x, y)));
                    right.push_back(value(d.at((x + 1) % 100, y)));
                    below.push_back(value(d.at(x, (y + 1) % 100)));
                }
            }
            EXPECT_LT(std::fabs(Correlation(here, right)), 0.3) << name << " channel " << channel;
            EXPECT_LT(std::fabs(Correlation(here, below)), 0.3) << name << " channel " << channel;
        }

        // No larger shapes: the means of 10 x 10 blocks differ hardly more than
        // independent pixels would make them.
        double mean = 0, var = 0;
        for (const Pixel& p : d.pixels) mean += p.r + p.g + p.b;
        mean /= 10000.0;
        for (const Pixel& p : d.pixels) var += (p.r + p.g + p.b - mean) * (p.r + p.g + p.b - mean);
        var /= 10000.0;
        // Measured on the sum of the three channels, which runs from 0 to 765, not on the
        // brightness.
        EXPECT_GT(std::sqrt(var), 60.0) << name << " has too little contrast";
        double blockVar = 0;
        for (int by = 0; by < 10; ++by) {
            for (int bx = 0; bx < 10; ++bx) {
                double sum = 0;
                for (int y = 0; y < 10; ++y)
                    for (int x = 0; x < 10; ++x) {
                        const Pixel& p = d.at(bx * 10 + x, by * 10 + y);
                        sum += p.r + p.g + p.b;
                    }
                blockVar += (sum / 100.0 - mean) * (sum / 100.0 - mean);
            }
        }
        blockVar /= 100.0;
        // The mean of 100 independent pixels has a hundredth of their variance, so noise gives a
        // ratio near 0.01. The limit of 0.05 leaves room for chance, while larger light or dark
        // patches push the ratio up.
        EXPECT_LT(blockVar / var, 0.05) << name;
    }
}

}  // namespace

namespace {

TEST(Generator, ColoursHaveExactlyTheAskedBrightness) {
    // Every depth level is made through this; a level off by one moves the
    // relief, so check all levels for tints near and far from grey.
    const bmpgen::Rgb tints[] = {{128, 128, 128}, {40, 220, 40}, {30, 60, 255}, {255, 230, 0},
                                 {150, 90, 40}, {200, 160, 255}, {255, 70, 0}, {0, 0, 0}, {255, 0, 0}};
    for (const bmpgen::Rgb& tint : tints) {
        for (int level = 0; level <= 255; ++level) {
            bmpgen::Rgb c = bmpgen::ColourOfBrightness(tint, level);
            // The sum must be exactly 3 * level, so that the mean has no remainder. At level 255
            // it is 765, which only white reaches, and at level 0 only black fits, whatever the
            // tint.
            EXPECT_EQ(c.r + c.g + c.b, 3 * level) << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << " at " << level;
        }
    }
}

}  // namespace
