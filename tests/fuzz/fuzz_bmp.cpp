// Fuzz target: BMP resources. The input is a bitmap that a program carries,
// loaded with LoadBitmap. What must hold: the same files load on a palette
// display and on a true-colour one; a loaded bitmap has the size its header
// gives, and reads back a colour at each corner and none just outside.
#include "platform/program.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

tavik::ResourceTable resources{.bitmaps = {tavik::BitmapResource{{"Fuzz", 0}, nullptr, 0}}};
const tavik::ProgramInfo program{"fuzz.exe", "FUZZ", "fuzz", nullptr, &resources};

uint32_t u16(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
uint32_t u32(const uint8_t* p) { return u16(p) | (u16(p + 2) << 16); }

// Loads the input on one kind of display; true when it loaded.
bool load(HINSTANCE instance, bool palette, const uint8_t* data, size_t size) {
    tavik::display_init(16, 16, palette);
    HBITMAP bitmap = LoadBitmap(instance, "FUZZ");
    if (bitmap == 0)
        return false;
    FUZZ_CHECK(size >= 26);
    // The size as the header gives it: a core header of 12 bytes or a larger one.
    const bool core = u32(data + 14) == 12;
    const long width = core ? long(u16(data + 18)) : long(int32_t(u32(data + 18)));
    const long height = core ? long(int16_t(u16(data + 20))) : long(int32_t(u32(data + 22)));
    BITMAP info{};
    FUZZ_CHECK(GetObject(bitmap, sizeof info, &info) == sizeof info);
    FUZZ_CHECK(info.bmWidth == width);
    FUZZ_CHECK(info.bmHeight == (height < 0 ? -height : height));

    HDC dc = CreateCompatibleDC(0);
    FUZZ_CHECK(dc != 0);
    HGDIOBJ before = SelectObject(dc, bitmap);
    FUZZ_CHECK(before != 0);
    const int w = info.bmWidth, h = info.bmHeight;
    const POINT corners[] = {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}};
    for (const POINT& p : corners)
        FUZZ_CHECK(GetPixel(dc, p.x, p.y) != CLR_INVALID);
    FUZZ_CHECK(GetPixel(dc, w, 0) == CLR_INVALID);
    FUZZ_CHECK(GetPixel(dc, 0, h) == CLR_INVALID);
    SelectObject(dc, before);
    FUZZ_CHECK(DeleteDC(dc));
    FUZZ_CHECK(DeleteObject(bitmap));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const HINSTANCE instance = tavik::instance_create(&program);
    resources.bitmaps[0].bmp = data;
    resources.bitmaps[0].size = size;
    const bool onPalette = load(instance, true, data, size);
    const bool onTrueColour = load(instance, false, data, size);
    FUZZ_CHECK(onPalette == onTrueColour);
    return 0;
}
