// Blits, stretching, DIBs to the device and bitmaps loaded from BMP resources.
#include <cstring>
#include <memory>
#include <vector>
#include "tests/platform/gdi/gdi_test.h"

namespace {

// A memory DC holding a new bitmap (monochrome or the screen's format).
struct MemDc {
    // Member initialisers run before the constructor body, so the screen DC already exists when
    // the constructor needs it. Tests also borrow it as a destination, and it goes back in the
    // destructor, so no test releases it itself.
    HDC screen = GetDC(0);
    HDC dc = 0;
    HBITMAP bm = 0;
    HGDIOBJ old = 0;
    MemDc(int w, int h, bool mono) {
        dc = CreateCompatibleDC(screen);
        // The colour bitmap is made from the screen, not from dc: a new memory DC holds a
        // monochrome bitmap, and a bitmap compatible with that would be monochrome too.
        bm = mono ? CreateBitmap(w, h, 1, 1, nullptr) : CreateCompatibleBitmap(screen, w, h);
        old = SelectObject(dc, bm);
    }
    ~MemDc() {
        // A bitmap cannot be deleted while a DC holds it, so the former one goes back in first.
        // The screen DC is released last.
        SelectObject(dc, old);
        DeleteObject(bm);
        DeleteDC(dc);
        ReleaseDC(0, screen);
    }
};

const COLORREF White = RGB(255, 255, 255), Black = RGB(0, 0, 0);

// Lays out a whole BMP file in memory: file header, info header, colour table, pixels. The pixels
// are copied as given, so the caller pads each row to a multiple of 4 bytes and orders the rows to
// suit topDown. With 2 table entries and 8 pixel bytes, the pixels start at 14 + 40 + 8 = 62 and
// the file is 70 bytes long.
std::vector<uint8_t> bmp_file(int w, int h, int bpp, const std::vector<RGBQUAD>& table,
                              const std::vector<uint8_t>& pixels, bool topDown = false) {
    BITMAPFILEHEADER fh{};
    BITMAPINFOHEADER ih{};
    ih.biSize = 40;
    ih.biWidth = w;
    // In a DIB header a negative height means that the first row stored is the top one.
    ih.biHeight = topDown ? -h : h;
    ih.biPlanes = 1;
    ih.biBitCount = WORD(bpp);
    ih.biClrUsed = DWORD(table.size());
    fh.bfType = 0x4D42;
    fh.bfOffBits = DWORD(14 + 40 + table.size() * 4);
    fh.bfSize = DWORD(fh.bfOffBits + pixels.size());
    std::vector<uint8_t> out(fh.bfSize);
    std::memcpy(out.data(), &fh, 14);
    std::memcpy(out.data() + 14, &ih, 40);
    // The 24-bit callers pass no table, and an empty vector may give a null pointer, which memcpy
    // must not get even for zero bytes.
    if (!table.empty()) std::memcpy(out.data() + 54, table.data(), table.size() * 4);
    std::memcpy(out.data() + fh.bfOffBits, pixels.data(), pixels.size());
    return out;
}

}  // namespace

// GdiModeTest cases run once in palette mode and once in true colour, through the instantiation in
// test_colours.cpp. Expected values must therefore hold in both or ask palette().
TEST_P(GdiModeTest, MonochromeAndColourConvertThroughTextAndBackgroundColours) {
    MemDc mono(2, 1, true);
    SetPixel(mono.dc, 0, 0, Black);
    SetPixel(mono.dc, 1, 0, White);
    HDC screen = mono.screen;
    // The colours are set on the destination here because it is the colour side of the blit that
    // supplies them, in both directions.
    SetTextColor(screen, RGB(255, 0, 0));
    SetBkColor(screen, RGB(0, 0, 255));
    BitBlt(screen, 0, 0, 2, 1, mono.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(screen, 0, 0), RGB(255, 0, 0));   // 0 bits take the text colour
    EXPECT_EQ(GetPixel(screen, 1, 0), RGB(0, 0, 255));   // 1 bits the background colour
    // Colour to monochrome: the source's background colour becomes white.
    SetBkColor(screen, RGB(0, 0, 255));
    // Pixel 0 is red, which is not the background blue, and turns black; pixel 1 is that blue and
    // turns white.
    BitBlt(mono.dc, 0, 0, 2, 1, screen, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mono.dc, 0, 0), Black);
    EXPECT_EQ(GetPixel(mono.dc, 1, 0), White);
}

TEST_P(GdiModeTest, RasterOperations) {
    HDC dc = GetDC(0);
    MemDc src(1, 1, false);
    // The colours are picked so that one answer fits both modes. In palette mode the operation
    // works on indices: red | blue is 249 | 252 = 253, the static magenta, just as FF0000 | 0000FF
    // is FF00FF.
    struct Case { DWORD rop; COLORREF dst, srcColour, want; } cases[] = {
        {SRCCOPY, White, RGB(255, 0, 0), RGB(255, 0, 0)},
        {SRCAND, RGB(255, 255, 0), RGB(255, 0, 255), RGB(255, 0, 0)},
        {SRCPAINT, RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 0, 255)},
        {SRCINVERT, White, White, Black},
        {NOTSRCCOPY, Black, Black, White},
        {BLACKNESS, White, White, Black},
        {WHITENESS, Black, Black, White},
    };
    for (const Case& c : cases) {
        // Both pixels are set afresh for each case, since the blit before has overwritten the
        // destination.
        SetPixel(dc, 0, 0, c.dst);
        SetPixel(src.dc, 0, 0, c.srcColour);
        EXPECT_TRUE(BitBlt(dc, 0, 0, 1, 1, src.dc, 0, 0, c.rop));
        EXPECT_EQ(GetPixel(dc, 0, 0), c.want) << std::hex << c.rop;
    }
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    HGDIOBJ old = SelectObject(dc, green);
    PatBlt(dc, 0, 0, 2, 2, PATCOPY);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 255, 0));
    // The brush has to leave the DC before DeleteObject can succeed.
    SelectObject(dc, old);
    DeleteObject(green);
    ReleaseDC(0, dc);
}

TEST_P(GdiModeTest, OverlappingScreenToScreenCopy) {
    HDC dc = GetDC(0);
    for (int x = 0; x < 8; ++x) SetPixel(dc, x, 0, x % 2 ? White : RGB(255, 0, 0));
    // Source and destination share seven pixels less one. A plain left-to-right copy would read
    // pixels it had just written and smear the red of pixel 0 along the row; x = 2 must get the
    // white that stood at x = 1.
    BitBlt(dc, 1, 0, 7, 1, dc, 0, 0, SRCCOPY);
    for (int x = 1; x < 8; ++x) EXPECT_EQ(GetPixel(dc, x, 0), (x - 1) % 2 ? White : RGB(255, 0, 0)) << x;
    ReleaseDC(0, dc);
}

TEST_P(GdiModeTest, ShrinkingInTheDefaultModeAndsThePixelsThatFold) {
    MemDc src(4, 1, true);
    MemDc dst(2, 1, true);
    // White, black | white, white: the first pair folds to black.
    SetPixel(src.dc, 0, 0, White);
    SetPixel(src.dc, 1, 0, Black);
    SetPixel(src.dc, 2, 0, White);
    SetPixel(src.dc, 3, 0, White);
    // Nothing has set a mode on this DC yet, so the check pins the default that the first stretch
    // relies on.
    EXPECT_EQ(GetStretchBltMode(dst.dc), BLACKONWHITE);
    StretchBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, 4, 1, SRCCOPY);
    EXPECT_EQ(GetPixel(dst.dc, 0, 0), Black);
    EXPECT_EQ(GetPixel(dst.dc, 1, 0), White);
    // COLORONCOLOR drops the folded pixels instead.
    SetStretchBltMode(dst.dc, COLORONCOLOR);
    StretchBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, 4, 1, SRCCOPY);
    // Of the pair white, black the first pixel is kept, so the same source now gives white.
    EXPECT_EQ(GetPixel(dst.dc, 0, 0), White);
}

TEST_P(GdiModeTest, StretchingUpRepeatsPixelsAndNotSrcCopyGivesTheNegative) {
    MemDc src(2, 2, false);
    COLORREF c[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), White};
    for (int i = 0; i < 4; ++i) SetPixel(src.dc, i % 2, i / 2, c[i]);
    HDC dc = src.screen;
    StretchBlt(dc, 0, 0, 6, 6, src.dc, 0, 0, 2, 2, SRCCOPY);
    // Each source pixel becomes a 3 x 3 block: (4, 1) lies in block column 1, row 0, and shows
    // c[1], green.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(GetPixel(dc, x, y), c[(y / 3) * 2 + x / 3]) << x << "," << y;
    StretchBlt(dc, 0, 0, 6, 6, src.dc, 0, 0, 2, 2, NOTSRCCOPY);
    // The complements: in palette mode the static colour at 255 - index.
    COLORREF neg[4] = {palette() ? RGB(0, 128, 128) : RGB(0, 255, 255), palette() ? RGB(128, 0, 128) : RGB(255, 0, 255),
                       palette() ? RGB(128, 128, 0) : RGB(255, 255, 0), Black};
    // One pixel in the middle of each block is enough here; i = 3 reads (4, 4). In palette mode
    // red, index 249, turns into index 6, the dark cyan.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(GetPixel(dc, (i % 2) * 3 + 1, (i / 2) * 3 + 1), neg[i]) << i;
}

TEST_P(GdiModeTest, OneRowDibReadsExactlyItsWidthInBytes) {
    const int W = 13;   // not a multiple of 4: no padding after the row
    // BITMAPINFO declares room for a single colour, so the block is sized by hand for the header
    // and 256 entries. The zero fill makes every entry not set below black, and leaves biClrUsed
    // at 0, which means a full table at 8 bits.
    std::vector<uint8_t> block(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    info->bmiHeader.biSize = 40;
    info->bmiHeader.biWidth = W;
    info->bmiHeader.biHeight = 1;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 8;
    RGBQUAD* table = reinterpret_cast<RGBQUAD*>(block.data() + 40);
    // RGBQUAD stores blue first, then green and red.
    table[1] = RGBQUAD{0, 0, 255, 0};     // red
    table[2] = RGBQUAD{255, 255, 0, 0};   // cyan
    // Exactly W bytes on the heap, so the sanitizer sees any read beyond.
    std::unique_ptr<uint8_t[]> row(new uint8_t[W]);
    for (int i = 0; i < W; ++i) row[i] = uint8_t(i % 3 == 0 ? 0 : i % 3 == 1 ? 1 : 200);
    HDC dc = GetDC(0);
    // The return value is the number of scan lines set. A reader that rounded the row up to its
    // padded 16 bytes would run 3 bytes past the buffer.
    EXPECT_EQ(SetDIBitsToDevice(dc, 0, 7, W, 1, 0, 0, 0, 1, row.get(), info, DIB_RGB_COLORS), 1);
    for (int i = 0; i < W; ++i) {
        COLORREF want = i % 3 == 1 ? RGB(255, 0, 0) : Black;   // entry 200 is black: unused entries are 0
        EXPECT_EQ(GetPixel(dc, i, 7), want) << i;
    }
    // Same header block and same pixels with one entry changed: the second call must look at the
    // table again, or pixel 2, which has index 200, would stay black.
    table[200] = RGBQUAD{255, 255, 0, 0};
    SetDIBitsToDevice(dc, 0, 8, W, 1, 0, 0, 0, 1, row.get(), info, DIB_RGB_COLORS);
    EXPECT_EQ(GetPixel(dc, 2, 8), RGB(0, 255, 255));
    ReleaseDC(0, dc);
}

TEST_P(GdiModeTest, DibRowsOfEveryDepthBottomUp) {
    // A 2 x 2 DIB, bottom row first: bottom (red, green), top (blue, white).
    struct Case { int bpp; std::vector<uint8_t> bits; } cases[] = {
        {24, {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0}},
        {8, {0, 1, 0, 0, 2, 3, 0, 0}},
        {4, {0x01, 0, 0, 0, 0x23, 0, 0, 0}},
    };
    // Every depth pads its rows to 4 bytes: 6 + 2 at 24 bits, 2 + 2 at 8 bits, 1 + 3 at 4 bits. At
    // 4 bits the high half of a byte is the left pixel, so 0x01 is entry 0, then entry 1.
    for (const Case& c : cases) {
        std::vector<uint8_t> block(40 + 16 * 4, 0);
        auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
        info->bmiHeader = BITMAPINFOHEADER{40, 2, 2, 1, WORD(c.bpp), 0, 0, 0, 0, 4, 0};   // a table of 4 entries
        RGBQUAD* t = reinterpret_cast<RGBQUAD*>(block.data() + 40);
        t[0] = RGBQUAD{0, 0, 255, 0};
        t[1] = RGBQUAD{0, 255, 0, 0};
        t[2] = RGBQUAD{255, 0, 0, 0};
        t[3] = RGBQUAD{255, 255, 255, 0};
        HDC dc = GetDC(0);
        EXPECT_EQ(SetDIBitsToDevice(dc, 10, 10, 2, 2, 0, 0, 0, 2, c.bits.data(), info, DIB_RGB_COLORS), 2);
        // The row stored first is the bottom one, so it lands at y = 11 and the second row at y =
        // 10.
        EXPECT_EQ(GetPixel(dc, 10, 11), RGB(255, 0, 0)) << c.bpp;
        EXPECT_EQ(GetPixel(dc, 11, 11), RGB(0, 255, 0)) << c.bpp;
        EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 0, 255)) << c.bpp;
        EXPECT_EQ(GetPixel(dc, 11, 10), White) << c.bpp;
        ReleaseDC(0, dc);
    }
}

TEST_P(GdiModeTest, LoadBitmapDecodesTinyBmps) {
    std::vector<RGBQUAD> two = {{0, 0, 0, 0}, {0, 0, 255, 0}};
    // 24-bit bottom-up 2x2: rows of 8 bytes (6 + 2 padding).
    auto bmp24 = bmp_file(2, 2, 24, {}, {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 0});
    // Stored top-down, with the leftmost pixel in the highest bit: 0x40 starts 010, giving black,
    // red, black, and 0xA0 starts 101, giving red, black, red.
    auto bmp1 = bmp_file(3, 2, 1, two, {0x40, 0, 0, 0, 0xA0, 0, 0, 0}, true);
    auto bad = bmp24;
    // The headers still announce 70 bytes while 65 are left.
    bad.resize(bad.size() - 5);   // truncated pixels
    // The entries point into the three vectors, which must be neither resized nor destroyed while
    // the bitmaps are being loaded.
    std::vector<tavik::BitmapResource> res = {{{"Bgr", 0}, bmp24.data(), bmp24.size()},
                                              {{"Mono", 0}, bmp1.data(), bmp1.size()},
                                              {{"Short", 0}, bad.data(), bad.size()}};
    tavik::ResourceTable table;
    table.bitmaps = res;
    tavik::ProgramInfo info{"gdi.exe", "GDI", "test", nullptr, &table};
    HINSTANCE inst = tavik::instance_create(&info);
    ASSERT_NE(inst, 0);

    MemDc m(1, 1, true);
    HBITMAP b = LoadBitmap(inst, "Bgr");
    ASSERT_NE(b, 0);
    BITMAP bm{};
    GetObject(b, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 2);
    // A 24-bit file does not stay 24-bit on a palette display: the loaded bitmap has the display's
    // depth.
    EXPECT_EQ(bm.bmBitsPixel, palette() ? 8 : 24);
    HGDIOBJ old = SelectObject(m.dc, b);
    EXPECT_EQ(GetPixel(m.dc, 0, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(m.dc, 1, 1), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(m.dc, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(m.dc, 1, 0), RGB(255, 255, 0));
    // The DC's own bitmap goes back in first, because the loaded one cannot be deleted while
    // selected.
    SelectObject(m.dc, old);
    DeleteObject(b);

    b = LoadBitmap(inst, "mono");   // names match ignoring case
    ASSERT_NE(b, 0);
    old = SelectObject(m.dc, b);
    EXPECT_EQ(GetPixel(m.dc, 0, 0), Black);
    EXPECT_EQ(GetPixel(m.dc, 1, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(m.dc, 0, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(m.dc, 2, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(m.dc, 1, 1), Black);
    SelectObject(m.dc, old);
    DeleteObject(b);

    EXPECT_EQ(LoadBitmap(inst, "Short"), 0);
    EXPECT_EQ(LoadBitmap(inst, "Missing"), 0);
    // "Bgr" loaded above, so a null handle now can only come from the fault.
    tavik::fault_set(tavik::Fault::LoadBitmap, 1);
    EXPECT_EQ(LoadBitmap(inst, "Bgr"), 0);
}

TEST_F(GdiTest, PaletteModeLoadBitmapShowsTheNearestStaticColour) {
    // Bytes run blue, green, red, so the pixel is RGB(250, 10, 10), followed by one padding byte.
    // The nearest static colour is pure red.
    auto bmp = bmp_file(1, 1, 24, {}, {10, 10, 250, 0});
    std::vector<tavik::BitmapResource> res = {{{"Red", 0}, bmp.data(), bmp.size()}};
    tavik::ResourceTable table;
    table.bitmaps = res;
    tavik::ProgramInfo info{"gdi2.exe", "GDI", "test", nullptr, &table};
    HINSTANCE inst = tavik::instance_create(&info);
    HBITMAP b = LoadBitmap(inst, "Red");
    MemDc m(1, 1, true);
    HGDIOBJ old = SelectObject(m.dc, b);
    EXPECT_EQ(GetPixel(m.dc, 0, 0), RGB(255, 0, 0));
    SelectObject(m.dc, old);
}

// Single pixels and straight row copies, through clips and from sources that
// end before the block does: what lies outside stays as it was.
TEST_P(GdiModeTest, PixelAndRowCopiesKeepToTheClipAndTheSource) {
    MemDc src(4, 3, false), dst(8, 4, false);
    // White on the diagonal and red elsewhere, so a copy that is off by a row or a column shows
    // up.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) SetPixel(src.dc, x, y, x == y ? White : RGB(255, 0, 0));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT all{0, 0, 8, 4};
    // Blue occurs nowhere in the source: a pixel that is still blue was not written.
    FillRect(dst.dc, &all, blue);
    DeleteObject(blue);
    const COLORREF Blue = RGB(0, 0, 255), Red = RGB(255, 0, 0);

    // One pixel: inside, from outside the source, and outside the clip.
    BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 1, 1, SRCCOPY);
    EXPECT_EQ(GetPixel(dst.dc, 0, 0), White);
    // Column 4 is the first one past the 4-pixel-wide source.
    BitBlt(dst.dc, 1, 0, 1, 1, src.dc, 4, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(dst.dc, 1, 0), Blue);
    // Rows: the block runs two columns past the source's right edge.
    BitBlt(dst.dc, 2, 1, 6, 2, src.dc, 0, 0, SRCCOPY);
    // Source row 0 fills x = 2 to 5; columns 6 and 7 have no source pixel and keep the ground.
    std::vector<COLORREF> row1, want1{White, Red, Red, Red, Blue, Blue};
    for (int x = 2; x < 8; ++x) row1.push_back(GetPixel(dst.dc, x, 1));
    EXPECT_EQ(row1, want1);
    // Source pixel (1, 1) moved by (2, 1), which shows that the second row was copied as well.
    EXPECT_EQ(GetPixel(dst.dc, 3, 2), White);

    int saved = SaveDC(dst.dc);
    // Right and bottom edges are exclusive, so only (0, 3) and (1, 3) stay drawable.
    IntersectClipRect(dst.dc, 0, 3, 2, 4);
    BitBlt(dst.dc, 2, 3, 1, 1, src.dc, 0, 0, SRCCOPY);   // outside the clip
    EXPECT_EQ(GetPixel(dst.dc, 2, 3), CLR_INVALID);
    // Four pixels wide across a clip of two: the first two land and the others are dropped.
    BitBlt(dst.dc, 0, 3, 4, 1, src.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(dst.dc, 0, 3), White);
    EXPECT_EQ(GetPixel(dst.dc, 1, 3), Red);
    RestoreDC(dst.dc, saved);
    // GetPixel answers CLR_INVALID outside the clip, so only after RestoreDC can it be seen that
    // neither blit touched this pixel.
    EXPECT_EQ(GetPixel(dst.dc, 2, 3), Blue);
}
