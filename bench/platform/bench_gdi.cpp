// Speed of the GDI room's hot paths against the plain framebuffer operation
// each stands for: pixels through a window DC, full-screen fills, stretching
// and DIB rows.
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>
#include "platform/internal/layer.h"

namespace {

// Times single GDI calls on the layer's display and, beside several of them, the same work done
// directly on the display's arrays. Each benchmark is registered twice, with 1 for a palette
// display and 0 for a true-colour one, and hands that argument to setup. setup has to come first,
// before any window, DC or brush is made, because it initialises the display again and resets GDI.
// The loops then walk the screen and wrap at a literal 1920 x 1080, which must stay equal to
// setup's default size.
void setup(bool palette, int w = 1920, int h = 1080) {
    tavik::settings().palette = palette;
    tavik::display_init(w, h, palette);
    tavik::gdi_reset();
}

HWND screen_window() {
    // The flag outlives the benchmark, so the class is registered on the first call only and later
    // windows reuse it.
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "BenchPopup";
        RegisterClass(&wc);
        registered = true;
    }
    return CreateWindow("BenchPopup", "", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, 0, 0, 0, nullptr);
}

// A DC of a popup that covers the screen, as a full-screen saver draws
// through; the DC and the window go with it.
struct ScreenDc {
    // Members are initialised in the order they are declared, so window must stay above dc, whose
    // initialiser uses it. The destructor goes the other way: the DC is released while its window
    // still exists.
    HWND window = screen_window();
    HDC dc = GetDC(window);
    ~ScreenDc() {
        ReleaseDC(window, dc);
        DestroyWindow(window);
    }
};

void BM_SetPixelWindowDc(benchmark::State& state) {
    setup(state.range(0) != 0);
    ScreenDc screen;
    HDC dc = screen.dc;
    int x = 0, y = 0;
    COLORREF c = state.range(0) ? PALETTEINDEX(7) : RGB(10, 20, 30);
    for (auto _ : state) {
        SetPixel(dc, x, y, c);
        if (++x == 1920) { x = 0; if (++y == 1080) y = 0; }
    }
}
BENCHMARK(BM_SetPixelWindowDc)->Arg(1)->Arg(0);

void BM_StorePixel(benchmark::State& state) {
    setup(state.range(0) != 0);
    tavik::Display& d = tavik::display();
    int x = 0, y = 0;
    for (auto _ : state) {
        // A palette display stores an index for each pixel, a true-colour one a 0x00RRGGBB word.
        // The values match BM_SetPixelWindowDc: 7 for PALETTEINDEX(7), 0x0A141E for RGB(10, 20,
        // 30). Pixel (5, 2) lies at 2 * 1920 + 5 = 3845.
        if (d.palette) d.indices[size_t(y) * d.width + x] = 7;
        else d.pixels[size_t(y) * d.width + x] = 0x0A141E;
        ++d.frame;
        // Makes the compiler treat memory as read here, so each store is really made and none are
        // merged across passes.
        benchmark::ClobberMemory();
        if (++x == 1920) { x = 0; if (++y == 1080) y = 0; }
    }
}
BENCHMARK(BM_StorePixel)->Arg(1)->Arg(0);

void BM_GetPixelWindowDc(benchmark::State& state) {
    setup(state.range(0) != 0);
    ScreenDc screen;
    HDC dc = screen.dc;
    int x = 0, y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetPixel(dc, x, y));
        if (++x == 1920) { x = 0; if (++y == 1080) y = 0; }
    }
}
BENCHMARK(BM_GetPixelWindowDc)->Arg(1)->Arg(0);

void BM_LoadPixel(benchmark::State& state) {
    setup(state.range(0) != 0);
    tavik::Display& d = tavik::display();
    int x = 0, y = 0;
    for (auto _ : state) {
        if (d.palette) {
            // On a palette display a read takes two steps, the index and then its system palette
            // entry, since GetPixel answers with a colour. The true-colour branch hands over the
            // stored word without reordering it into a COLORREF.
            const PALETTEENTRY& e = d.system[d.indices[size_t(y) * d.width + x]];
            benchmark::DoNotOptimize(RGB(e.peRed, e.peGreen, e.peBlue));
        } else {
            benchmark::DoNotOptimize(d.pixels[size_t(y) * d.width + x]);
        }
        if (++x == 1920) { x = 0; if (++y == 1080) y = 0; }
    }
}
BENCHMARK(BM_LoadPixel)->Arg(1)->Arg(0);

// A 2 x 2 block filled through a window DC, as a renderer paints its small
// blocks, against the same four stores made directly.
void BM_FillRect2x2WindowDc(benchmark::State& state) {
    setup(state.range(0) != 0);
    ScreenDc screen;
    HDC dc = screen.dc;
    HBRUSH b = CreateSolidBrush(state.range(0) ? PALETTEINDEX(7) : RGB(10, 20, 30));
    int x = 0, y = 0;
    for (auto _ : state) {
        RECT r{x, y, x + 2, y + 2};
        FillRect(dc, &r, b);
        // The equality tests work because 2 divides both 1920 and 1080; a step that did not would
        // jump past the edge without wrapping.
        if ((x += 2) == 1920) { x = 0; if ((y += 2) == 1080) y = 0; }
    }
    DeleteObject(b);
}
BENCHMARK(BM_FillRect2x2WindowDc)->Arg(1)->Arg(0);

void BM_StoreBlock2x2(benchmark::State& state) {
    setup(state.range(0) != 0);
    tavik::Display& d = tavik::display();
    int x = 0, y = 0;
    for (auto _ : state) {
        for (int row = y; row < y + 2; ++row)
            for (int col = x; col < x + 2; ++col) {
                if (d.palette) d.indices[size_t(row) * d.width + col] = 7;
                else d.pixels[size_t(row) * d.width + col] = 0x0A141E;
            }
        ++d.frame;
        benchmark::ClobberMemory();
        if ((x += 2) == 1920) { x = 0; if ((y += 2) == 1080) y = 0; }
    }
}
BENCHMARK(BM_StoreBlock2x2)->Arg(1)->Arg(0);

// A brush's whole life as a renderer gives each block one: made, selected,
// deselected and deleted, nothing painted with it.
void BM_BrushLife(benchmark::State& state) {
    setup(state.range(0) != 0);
    ScreenDc screen;
    HDC dc = screen.dc;
    int i = 0;
    for (auto _ : state) {
        HBRUSH brush = CreateSolidBrush(PALETTERGB(i, 255 - i, i * 3));
        HGDIOBJ previous = SelectObject(dc, brush);
        // The old brush goes back first, because GDI does not delete a brush that is still
        // selected into a DC.
        SelectObject(dc, previous);
        DeleteObject(brush);
        if (++i == 236) i = 0;
    }
}
BENCHMARK(BM_BrushLife)->Arg(1)->Arg(0);

void BM_FillRectScreen(benchmark::State& state) {
    setup(state.range(0) != 0);
    HDC dc = GetDC(0);
    HBRUSH b = CreateSolidBrush(RGB(255, 0, 0));
    RECT r{0, 0, 1920, 1080};
    for (auto _ : state) FillRect(dc, &r, b);
    ReleaseDC(0, dc);
    DeleteObject(b);
}
BENCHMARK(BM_FillRectScreen)->Arg(1)->Arg(0);

void BM_MemsetScreen(benchmark::State& state) {
    setup(state.range(0) != 0);
    tavik::Display& d = tavik::display();
    for (auto _ : state) {
        if (d.palette) std::memset(d.indices.data(), 249, d.indices.size());
        else std::fill(d.pixels.begin(), d.pixels.end(), 0xFF0000u);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemsetScreen)->Arg(1)->Arg(0);

void BM_StretchBlt100To327(benchmark::State& state) {
    setup(state.range(0) != 0);
    HDC screen = GetDC(0);
    HDC src = CreateCompatibleDC(screen), dst = CreateCompatibleDC(screen);
    // The bitmaps are made to match the screen DC: a new memory DC holds a 1 x 1 monochrome
    // bitmap, and one made to match it would be monochrome too.
    HBITMAP a = CreateCompatibleBitmap(screen, 100, 100), b = CreateCompatibleBitmap(screen, 327, 327);
    SelectObject(src, a);
    SelectObject(dst, b);
    for (int i = 0; i < 100; ++i) SetPixel(src, i, i, RGB(255, 255, 255));
    // 327 is no multiple of 100: three copies of each source pixel fill 300 columns and 27 are
    // left over, so the scale is uneven. NOTSRCCOPY also inverts every pixel.
    for (auto _ : state) StretchBlt(dst, 0, 0, 327, 327, src, 0, 0, 100, 100, NOTSRCCOPY);
    // The DCs go before the bitmaps, which are still selected into them.
    DeleteDC(src);
    DeleteDC(dst);
    DeleteObject(a);
    DeleteObject(b);
    ReleaseDC(0, screen);
}
BENCHMARK(BM_StretchBlt100To327)->Arg(1)->Arg(0);

void BM_SetDIBitsToDevice1024x768(benchmark::State& state) {
    setup(state.range(0) != 0, 1024, 768);
    // The 40-byte header and 256 four-byte colours sit in one block, 1064 bytes, because the API
    // expects the table straight after the header.
    std::vector<uint8_t> block(40 + 256 * 4, 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    info->bmiHeader = BITMAPINFOHEADER{40, 1024, 768, 1, 8, 0, 0, 0, 0, 0, 0};
    RGBQUAD* t = reinterpret_cast<RGBQUAD*>(block.data() + 40);
    // RGBQUAD starts with blue, so entry 100 is blue 100, green 155 and red 188 (700 - 512).
    for (int i = 0; i < 256; ++i) t[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i * 7), 0};
    // DIB rows are padded to four bytes; 1024 is already a multiple of four, so width times height
    // is the exact size.
    std::vector<uint8_t> bits(1024 * 768);
    for (size_t i = 0; i < bits.size(); ++i) bits[i] = uint8_t(i * 31 / 7);
    HDC dc = GetDC(0);
    for (auto _ : state) SetDIBitsToDevice(dc, 0, 0, 1024, 768, 0, 0, 0, 768, bits.data(), info, DIB_RGB_COLORS);
    ReleaseDC(0, dc);
}
BENCHMARK(BM_SetDIBitsToDevice1024x768)->Arg(1)->Arg(0);

// A saver's own palette of graded colours, selected into a window DC and
// realised, as a fractal saver paints through it.
HPALETTE graded_palette(HDC dc) {
    std::vector<uint8_t> block(4 + 236 * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 236;
    for (int i = 0; i < 236; ++i) lp->palPalEntry[i] = PALETTEENTRY{BYTE(i), BYTE(255 - i), BYTE(i * 3), 0};
    HPALETTE pal = CreatePalette(lp);
    // RealizePalette acts on the palette selected in the DC, so selecting comes first. The palette
    // is returned still selected: the caller must select another one before deleting it.
    SelectPalette(dc, pal, FALSE);
    RealizePalette(dc);
    return pal;
}

// Palette-relative pixels: the colour matched against the selected palette.
void BM_SetPixelPaletteRgb(benchmark::State& state) {
    setup(state.range(0) != 0);
    ScreenDc screen;
    HDC dc = screen.dc;
    HPALETTE pal = graded_palette(dc);
    int x = 0, y = 0, i = 0;
    for (auto _ : state) {
        // Colour i equals entry i of graded_palette, as both keep only the low byte of i * 3 (i =
        // 100 gives 100, 155, 44), so an exact match exists each time. i runs apart from x: 1920
        // is 8 * 236 + 32, so the second row starts at colour 32.
        SetPixel(dc, x, y, PALETTERGB(i, 255 - i, i * 3));
        if (++i == 236) i = 0;
        if (++x == 1920) { x = 0; if (++y == 1080) y = 0; }
    }
    SelectPalette(dc, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(pal);
}
BENCHMARK(BM_SetPixelPaletteRgb)->Arg(1)->Arg(0);

// One block as the progressive renderer paints it: a brush of a palette-
// relative colour made, selected, filled with, deselected and deleted, then
// a pixel read back for the neighbour test.
void BM_PaintBlock8(benchmark::State& state) {
    setup(state.range(0) != 0);
    ScreenDc screen;
    HDC dc = screen.dc;
    HPALETTE pal = graded_palette(dc);
    int x = 0, y = 0, i = 0;
    for (auto _ : state) {
        HBRUSH brush = CreateSolidBrush(PALETTERGB(i, 255 - i, i * 3));
        HGDIOBJ previous = SelectObject(dc, brush);
        RECT r{x, y, x + 8, y + 8};
        FillRect(dc, &r, brush);
        SelectObject(dc, previous);
        DeleteObject(brush);
        benchmark::DoNotOptimize(GetPixel(dc, x, y));
        if (++i == 236) i = 0;
        // Blocks of 8 cover the screen exactly, 240 across and 135 down, before the walk starts
        // again.
        if ((x += 8) >= 1920) { x = 0; if ((y += 8) >= 1080) y = 0; }
    }
    SelectPalette(dc, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(pal);
}
BENCHMARK(BM_PaintBlock8)->Arg(1)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
