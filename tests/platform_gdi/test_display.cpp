// The display: frame counting, the desktop picture, PNG snapshots.
#include <png.h>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <unistd.h>
#include "tests/platform_gdi/gdi_test.h"

namespace {

// Falls back to /tmp when the variable is unset or empty. The process id keeps test programs
// running side by side from writing the same file; within one process the same name gives the same
// path again.
std::string out_path(const std::string& name) {
    const char* dir = std::getenv("TAVIK_TEST_OUTPUT");
    std::string base = dir && *dir ? dir : "/tmp";
    return base + "/" + name + "-" + std::to_string(getpid()) + ".png";
}

// Reads a whole file as packed RGB, three bytes a pixel, rows from the top. Returns false if the
// file can't be opened or decoded; w, h and rgb mean something only after true.
bool read_png(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgb) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Has to come after the header is read, which fills image with the file's own format, and
    // before PNG_IMAGE_SIZE, which works out the buffer from the format set here.
    image.format = PNG_FORMAT_RGB;
    rgb.resize(PNG_IMAGE_SIZE(image));
    w = int(image.width);
    h = int(image.height);
    return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
}

}  // namespace

TEST_P(GdiModeTest, WritePngRoundTrip) {
    HDC dc = GetDC(0);
    // The row wraps at the screen height, so i = 50 lands on (50, 2). The channels stay in range:
    // at i = 63 red is 252 and green 3.
    for (int i = 0; i < 64; ++i) SetPixel(dc, i, i % 48, RGB(i * 4, 255 - i * 4, 128));
    std::string path = out_path("gdi-roundtrip");
    ASSERT_TRUE(tavik::write_png(path));
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(read_png(path, w, h, rgb));
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 48);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p = tavik::display_rgb(x, y);
            // Three bytes a pixel, row after row: (1, 2) on a width of 64 starts at (2 * 64 + 1) *
            // 3 = 387.
            const uint8_t* q = &rgb[(size_t(y) * w + x) * 3];
            ASSERT_EQ((uint32_t(q[0]) << 16) | (uint32_t(q[1]) << 8) | q[2], p) << x << "," << y;
        }
    std::remove(path.c_str());
    ReleaseDC(0, dc);
}

TEST_P(GdiModeTest, EveryDrawingBumpsTheFrame) {
    HDC dc = GetDC(0);
    // Taken again before each drawing, so every call has to raise the count by itself and can't
    // pass on the strength of an earlier one.
    uint64_t f = tavik::display().frame;
    SetPixel(dc, 0, 0, RGB(1, 2, 3));
    EXPECT_GT(tavik::display().frame, f);
    f = tavik::display().frame;
    RECT r{0, 0, 5, 5};
    FillRect(dc, &r, HBRUSH(GetStockObject(GRAY_BRUSH)));
    EXPECT_GT(tavik::display().frame, f);
    f = tavik::display().frame;
    BitBlt(dc, 10, 10, 4, 4, dc, 0, 0, SRCCOPY);
    EXPECT_GT(tavik::display().frame, f);
    ReleaseDC(0, dc);
}

TEST_P(GdiModeTest, GeneratedDesktopHasStructure) {
    use(GetParam(), 320, 240);
    tavik::display_show_desktop();
    std::set<uint32_t> colours;
    int bright = 0, dark = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            uint32_t p = tavik::display_rgb(x, y);
            colours.insert(p);
            // The sum runs from 0 for black to 765 for white. Each of the two extremes must cover
            // more than 320 * 240 / 50 = 1536 pixels, so a flat picture fails.
            int sum = int(p >> 16) + int((p >> 8) & 0xFF) + int(p & 0xFF);
            bright += sum > 600;
            dark += sum < 150;
        }
    EXPECT_GT(bright, 320 * 240 / 50);
    EXPECT_GT(dark, 320 * 240 / 50);
    if (palette()) {
        // Only the static colours show.
        std::set<uint32_t> statics;
        // The 20 static colours take the first ten and the last ten of the 256 palette entries.
        // They are packed as 0xRRGGBB below, to match display_rgb.
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255}) {
            const PALETTEENTRY& e = tavik::display().system[i];
            statics.insert((uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue);
        }
        for (uint32_t c : colours) EXPECT_TRUE(statics.count(c)) << std::hex << c;
        EXPECT_GE(colours.size(), 4u);
    } else {
        EXPECT_GT(colours.size(), 100u);
    }
    // Repainting a part restores just that part.
    HDC dc = GetDC(0);
    // (5, 5) lies inside the rectangle that is blackened and repainted, (20, 20) outside it. The
    // latter is read back after drawing, because palette mode may show another colour than the one
    // asked for.
    uint32_t before = tavik::display_rgb(5, 5);
    RECT r{0, 0, 10, 10};
    FillRect(dc, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
    SetPixel(dc, 20, 20, RGB(255, 0, 255));
    uint32_t other = tavik::display_rgb(20, 20);
    tavik::display_paint_desktop(r);
    EXPECT_EQ(tavik::display_rgb(5, 5), before);
    EXPECT_EQ(tavik::display_rgb(20, 20), other);
    ReleaseDC(0, dc);
}

TEST_F(GdiTest, DesktopPictureFromPngIsScaledToTheScreen) {
    // True colour, so the pixels can be compared exactly without palette matching.
    use(false, 40, 20);
    // A 2 x 1 picture: red left half, blue right half.
    std::string path = out_path("gdi-desktop");
    uint8_t px[6] = {255, 0, 0, 0, 0, 255};
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_RGB;
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, px, 0, nullptr));
    tavik::settings().desktop = path;
    tavik::display_show_desktop();
    EXPECT_EQ(tavik::display_rgb(0, 0), 0xFF0000u);
    // Each source pixel covers 40 / 2 = 20 columns, so column 19 is the last red one and column 20
    // the first blue one. The single source row fills all 20 rows.
    EXPECT_EQ(tavik::display_rgb(19, 19), 0xFF0000u);
    EXPECT_EQ(tavik::display_rgb(20, 0), 0x0000FFu);
    EXPECT_EQ(tavik::display_rgb(39, 19), 0x0000FFu);
    std::remove(path.c_str());
    // A picture that cannot be read gives the generated desktop.
    tavik::settings().desktop = "/nonexistent/desktop.png";
    tavik::display_show_desktop();
    // Also shows that the earlier picture is not kept when the new path fails.
    EXPECT_NE(tavik::display_rgb(0, 0), 0xFF0000u);
}

// What the user's screen showed is the desktop, matched to the system
// palette in palette mode; a picture of another size is not the screen's.
TEST_P(GdiModeTest, ScreenPictureIsTheDesktop) {
    // The screen has 4 * 2 = 8 pixels, one for each entry of shown, row by row: entry 5 is pixel
    // (1, 1).
    use(GetParam(), 4, 2);
    const std::vector<uint32_t> shown{0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000, 0x808080, 0xC0C0C0};
    tavik::display_use_screen_picture(shown);
    tavik::display_show_desktop();
    HDC dc = GetDC(0);
    for (int i = 0; i < 8; ++i) {
        uint32_t p = shown[size_t(i)];
        // The picture holds red in the high byte, a COLORREF in the low one, so 0x123456 becomes
        // 0x563412.
        COLORREF c = RGB(p >> 16, (p >> 8) & 0xFF, p & 0xFF);
        EXPECT_EQ(GetPixel(dc, i % 4, i / 4), palette() ? GetNearestColor(dc, c) : c) << "pixel " << i;
    }
    ReleaseDC(0, dc);
    // Three pixels can't fill a screen of eight, so the picture is not used and the corner must
    // not be red.
    tavik::display_use_screen_picture(std::vector<uint32_t>(3, 0xFF0000));
    tavik::display_show_desktop();
    EXPECT_NE(tavik::display_rgb(0, 0), 0xFF0000u);
}

// A scene of most of what the room draws, written for a look by eye.
TEST_P(GdiModeTest, SnapshotOfAScene) {
    use(GetParam(), 320, 200);
    tavik::display_show_desktop();
    HDC dc = GetDC(0);
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(255, 255, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 128));
    // The old objects are kept so that they can be selected back at the end; a pen or brush must
    // not be deleted while a device context still holds it.
    HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
    Rectangle(dc, 10, 10, 150, 90);
    Ellipse(dc, 170, 20, 300, 110);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOut(dc, 20, 20, "Tavik GDI", 9);
    RECT box{10, 120, 310, 190};
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(192, 192, 192));
    // -1 takes the length from the terminating null. The ampersand is not drawn but underlines the
    // C.
    DrawText(dc, "&Centred text that breaks into lines", -1, &box, DT_CENTER | DT_WORDBREAK);
    MoveTo(dc, 0, 199);
    LineTo(dc, 319, 100);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    ReleaseDC(0, dc);
    // A name for each mode keeps the second run from overwriting the first. The file is left in
    // place for viewing, unlike in the other cases.
    std::string path = out_path(GetParam() ? "gdi-scene-palette" : "gdi-scene-truecolour");
    EXPECT_TRUE(tavik::write_png(path));
}
