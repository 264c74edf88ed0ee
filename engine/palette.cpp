// SETCOLOURS: the 256 colours of a picture by its palette mode, made shown on
// the display: a realised logical palette on palette displays, the display's
// nearest colours (learned through one pixel) on the others.
#include <cstring>
#include "engine/engine.h"
#include "platform/win.h"

using korudll::RandBelow;

namespace {

// The ramp value of entry i within its band (bands I to III; band IV uses j).
int Ramp(int i) {
    if (i <= 17)
        return 15 * i;
    if (i <= 69)
        return (255 - 5 * i) & 0xFF;
    return i;
}

int BandOf(int i) {
    return i <= 17 ? 0 : i <= 69 ? 1 : i <= 155 ? 2 : 3;
}

// The band's value: u in bands I to III, j = 2 (i - 156) in band IV.
int BandValue(int i) {
    return BandOf(i) == 3 ? 2 * (i - 156) : Ramp(i);
}

COLORREF BandedColour(int i, int pattern, int d) {
    const int f = 1 - d;
    const int v = BandValue(i);
    switch (pattern) {
    case 1: return RGB(v, d * v, 15);
    case 2: return RGB(15, v, d * v);
    case 3: return RGB(d * v, 15, v);
    default:
        switch (BandOf(i)) {
        case 0: return RGB(v, f * v, f * v);
        case 1: return RGB(f * v, v, f == 1 ? v : 255);
        case 2: {
            int w = 3 * (i - 70);
            return RGB(f * w, f * w, w);
        }
        default: return RGB(v, v, v);
        }
    }
}

void BuildColours(uint32_t* colours, int mode, int e, int d) {
    colours[0] = RGB(0, 0, 0);
    if (mode == 0) {
        for (int i = 1; i < 256; i++) {
            int r = (RandBelow(533) + 40) % 256;
            int g = (RandBelow(533) + 40) % 256;
            int b = (RandBelow(533) + 40) % 256;
            colours[i] = RGB(r, g, b);
        }
        return;
    }
    for (int i = 1; i < 256; i++) {
        const int band = BandOf(i);
        const int v = BandValue(i);
        switch (mode) {
        case PaletteStatic:
            if (band == 0) colours[i] = RGB(v, v, v);
            else if (band == 1) colours[i] = RGB(15, v, 15);
            else if (band == 2) colours[i] = RGB(15, 15, v);
            else colours[i] = RGB(v, d * v, 15);
            break;
        case PaletteGrey: colours[i] = RGB(v, v, v); break;
        case PaletteRed: colours[i] = RGB(v, 0, 0); break;
        case PaletteGreen: colours[i] = RGB(0, v, 0); break;
        case PaletteBlue: colours[i] = RGB(0, 0, v); break;
        case 6: case 12: case 18: case 24: case 30:
            // The four bands take the four patterns, rotated by e.
            colours[i] = BandedColour(i, (e - 1 + band) % 4 + 1, d);
            break;
        default: return;  // an unknown mode keeps entries 1 .. 255
        }
    }
}

void RealizeColours(HDC hdc, PaletteRecord* palette) {
    const DWORD bytes = sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY);
    HGLOBAL block = GlobalAlloc(GHND, bytes);
    BYTE* memory = block ? static_cast<BYTE*>(GlobalLock(block)) : nullptr;
    if (memory == nullptr) {
        // Without the block there is no palette; the caller paints without one.
        if (block)
            GlobalFree(block);
        palette->hpalette = 0;
        return;
    }
    LOGPALETTE* logical = reinterpret_cast<LOGPALETTE*>(memory);
    logical->palVersion = 0x300;
    logical->palNumEntries = 256;
    PALETTEENTRY* entries = reinterpret_cast<PALETTEENTRY*>(memory + offsetof(LOGPALETTE, palPalEntry));
    for (int i = 0; i < 256; i++) {
        COLORREF c = palette->colours[i];
        entries[i] = {GetRValue(c), GetGValue(c), GetBValue(c), 0};
    }
    palette->hpalette = CreatePalette(logical);
    GlobalUnlock(block);
    GlobalFree(block);
    if (palette->hpalette != 0) {
        HPALETTE previous = SelectPalette(hdc, palette->hpalette, FALSE);
        RealizePalette(hdc);
        SelectPalette(hdc, previous, FALSE);
    }
}

// On a display without a palette each colour becomes the one the display
// really shows. Colours are written high to low, so pixel (0, 0) is left in
// black; a pixel that cannot be read back keeps the computed colour.
void MatchColours(HDC hdc, PaletteRecord* palette) {
    for (int i = 255; i >= 0; i--) {
        SetPixel(hdc, 0, 0, 0x02000000u | (palette->colours[i] & 0x00FFFFFFu));
        COLORREF shown = GetPixel(hdc, 0, 0);
        if (shown != CLR_INVALID)
            palette->colours[i] = shown;
    }
}

}  // namespace

int16_t SETCOLOURS(HWND window, PaletteRecord* palette) {
    HDC hdc = GetDC(window);
    korudll::ReseedFromClock();
    const int e = RandBelow(4) + 1;
    const int d = RandBelow(2);
    int mode = palette->palette_mode;
    if (mode == PaletteRandom)
        mode = 6 * RandBelow(6);
    if (palette->palette_mode == AllRandom)
        mode = 0;

    uint32_t colours[256];
    std::memcpy(colours, palette->colours, sizeof colours);
    BuildColours(colours, mode, e, d);
    std::memcpy(palette->colours, colours, sizeof colours);

    // The previous palette goes; the record never keeps a deleted handle.
    if (palette->hpalette != 0) {
        DeleteObject(palette->hpalette);
        palette->hpalette = 0;
    }
    if (hdc == 0)
        return 0;
    if (GetDeviceCaps(hdc, RASTERCAPS) & RC_PALETTE)
        RealizeColours(hdc, palette);
    else
        MatchColours(hdc, palette);
    return static_cast<int16_t>(ReleaseDC(window, hdc));
}
