// SetPixel, GetPixel and FillRect, and the short way they take through a DC
// that nothing has changed since its last such call. Programs that paint
// point by point (the fractal renderer, the stereogram rows, the neighbour
// tests that read the screen back) spend most of their drawing here, so
// each call after the first costs one check of a stamp, a bounds test and
// the store or load itself.
#include <algorithm>
#include "platform/gdi/room.h"

namespace tavik::gdi {

namespace {

// What the three calls need of a DC whose whole clip is one rectangle, with
// the colour it resolved last. One cache line each.
struct alignas(64) PixelPath {
    uint64_t stamp = 0;          // stamp() when the entry was made; 0 never holds
    HDC hdc = 0;
    uint8_t bpp = 8;
    bool screen = false;         // drawing bumps the display's frame
    int stride = 0;              // the surface's width
    void* pixels = nullptr;      // its uint8_t pixels, or uint32_t ones at bpp 32
    ptrdiff_t origin = 0;        // index of the logical point (0, 0)
    int left = 0, top = 0;       // the clip, in logical coordinates
    unsigned width = 0, height = 0;
    COLORREF colour = 0;         // resolved last, to value, which shows as shown
    uint32_t value = 0;
    COLORREF shown = 0;

    bool inside(int x, int y) const { return unsigned(x) - unsigned(left) < width && unsigned(y) - unsigned(top) < height; }
    size_t index(int x, int y) const { return size_t(origin + ptrdiff_t(y) * stride + x); }
    uint32_t load(size_t i) const { return bpp == 32 ? static_cast<uint32_t*>(pixels)[i] : static_cast<uint8_t*>(pixels)[i]; }
    void store(size_t i, uint32_t v) const {
        if (bpp == 32) static_cast<uint32_t*>(pixels)[i] = v;
        else static_cast<uint8_t*>(pixels)[i] = uint8_t(v);
    }
    void touched() const {
        if (screen) ++theDisplay.frame;
    }
};

constexpr size_t PathCount = 64;
const uint64_t noLayout = 0;

// The entries with the two counts their stamps are made of, kept together so
// that a pixel call reaches all it needs from one address.
struct PixelPaths {
    PixelPath entries[PathCount];
    uint64_t epoch = 1;                   // moved on by pixels_changed
    const uint64_t* layout = &noLayout;   // the window manager's, once a DC has been found
};
PixelPaths paths;

// Both counts only grow, so their sum moves on whenever either does.
inline uint64_t stamp() { return paths.epoch + *paths.layout; }

// The DC's entry while it holds, else nullptr.
inline PixelPath* path_of(HDC hdc) {
    PixelPath& p = paths.entries[hdc & (PathCount - 1)];
    return p.hdc == hdc && p.stamp == stamp() ? &p : nullptr;
}

void resolve(PixelPath& p, const Dc& dc, COLORREF colour) {
    p.value = physical(dc, p.bpp, colour);
    p.shown = gdi::shown(p.bpp, p.value);
    p.colour = colour;
}

// Makes the entry of a DC that dc_ready has just brought up to date, when
// its clip is one rectangle (or nothing at all).
void make_path(HDC hdc, const Dc& dc) {
    if (dc.clip.size() > 1) return;
    if (paths.layout == &noLayout) paths.layout = wm_layout_counter();
    PixelPath& p = paths.entries[hdc & (PathCount - 1)];
    const Surface& s = dc.surface;
    p.hdc = hdc;
    p.stamp = stamp();
    p.bpp = uint8_t(s.bpp);
    p.screen = s.screen;
    p.stride = s.width;
    p.pixels = s.bpp == 32 ? static_cast<void*>(s.p32) : static_cast<void*>(s.p8);
    p.origin = ptrdiff_t(dc.origin.y) * s.width + dc.origin.x;
    p.left = p.top = 0;
    p.width = p.height = 0;
    if (!dc.clip.empty()) {
        const RECT& c = dc.clip.front();
        p.left = c.left - dc.origin.x;
        p.top = c.top - dc.origin.y;
        p.width = unsigned(c.right - c.left);
        p.height = unsigned(c.bottom - c.top);
    }
    resolve(p, dc, RGB(0, 0, 0));
}

// The long way to a point: the DC found and brought up to date, and the
// point carried to its surface and tested against its clip. Null for a stale
// DC. It leaves the DC a short path for the calls that follow.
Dc* dc_at_point(HDC hdc, int& x, int& y, bool& inClip) {
    Dc* dc = dc_ready(hdc);
    if (!dc) return nullptr;
    make_path(hdc, *dc);
    x += dc->origin.x;
    y += dc->origin.y;
    inClip = in_clip(*dc, x, y);
    return dc;
}

[[gnu::noinline]] COLORREF set_pixel_through_dc(HDC hdc, int x, int y, COLORREF colour) {
    bool inClip = false;
    Dc* dc = dc_at_point(hdc, x, y, inClip);
    if (!dc || !inClip) return CLR_INVALID;
    const Surface& s = dc->surface;
    uint32_t v = physical(*dc, s.bpp, colour);
    put_px(s, x, y, v);
    touched(s);
    return shown(s.bpp, v);
}

[[gnu::noinline]] COLORREF get_pixel_through_dc(HDC hdc, int x, int y) {
    bool inClip = false;
    Dc* dc = dc_at_point(hdc, x, y, inClip);
    if (!dc || !inClip) return CLR_INVALID;
    return shown(dc->surface.bpp, get_px(dc->surface, x, y));
}

[[gnu::noinline]] int fill_rect_through_dc(HDC hdc, const RECT* rect, HBRUSH brush) {
    Dc* dc = rect ? dc_ready(hdc) : nullptr;
    if (!dc) return 0;
    make_path(hdc, *dc);
    uint32_t v;
    if (!brush_value(*dc, dc->surface, brush, v)) return object<Brush>(brush) ? 1 : 0;
    fill_logical(*dc, dc->surface, *rect, v, 0xF0);
    return 1;
}

// A pixel through the short path in the colour it resolved last.
inline COLORREF set_path_pixel(const PixelPath& p, int x, int y) {
    p.store(p.index(x, y), p.value);
    p.touched();
    return p.shown;
}

// Another colour first: resolved through the DC, which lives while its path
// holds. Out of line, so that the common call needs no registers saved.
[[gnu::noinline]] COLORREF set_path_pixel_resolving(PixelPath& p, int x, int y, COLORREF colour) {
    resolve(p, *dc_of(p.hdc), colour);
    return set_path_pixel(p, x, y);
}

// A block of w x h pixels (neither 0) from first, rows stride apart.
template <class Pixel>
inline void fill_block(Pixel* first, ptrdiff_t stride, int w, int h, Pixel v) {
    do {
        Pixel* q = first;
        do *q++ = v;
        while (q != first + w);
        first += stride;
    } while (--h != 0);
}

// Wide rows are filled whole. Out of line, so that a small block's call
// saves no registers for it.
template <class Pixel>
[[gnu::noinline]] int fill_rows(const PixelPath& p, Pixel* first, int w, int h, Pixel v) {
    for (int y = 0; y < h; ++y, first += p.stride) std::fill_n(first, w, v);
    p.touched();
    return 1;
}

// Logical rectangle rect through the short path, in the colour it resolved
// last: a block of a few pixels, as a renderer paints thousands of, pixel by
// pixel, wider ones row by row. Inline in both callers: a call here costs
// as much as a small block.
[[gnu::always_inline]] inline int fill_path_rect(const PixelPath& p, const RECT& rect) {
    const int left = std::max(rect.left, p.left), right = std::min(rect.right, p.left + int(p.width));
    const int top = std::max(rect.top, p.top), bottom = std::min(rect.bottom, p.top + int(p.height));
    if (left >= right || top >= bottom) return 1;
    const int w = right - left, h = bottom - top;
    const size_t i = p.index(left, top);
    if (p.bpp == 32) {
        uint32_t* first = static_cast<uint32_t*>(p.pixels) + i;
        if (w > 8) return fill_rows(p, first, w, h, p.value);
        fill_block(first, p.stride, w, h, p.value);
    } else {
        uint8_t* first = static_cast<uint8_t*>(p.pixels) + i;
        if (w > 8) return fill_rows(p, first, w, h, uint8_t(p.value));
        fill_block(first, p.stride, w, h, uint8_t(p.value));
    }
    p.touched();
    return 1;
}

[[gnu::noinline]] int fill_path_rect_resolving(PixelPath& p, const RECT& rect, COLORREF colour) {
    resolve(p, *dc_of(p.hdc), colour);
    return fill_path_rect(p, rect);
}

}  // namespace

void pixels_changed() { ++paths.epoch; }

}  // namespace tavik::gdi

using namespace tavik;
using namespace tavik::gdi;

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
    PixelPath* p = path_of(hdc);
    if (!p) return set_pixel_through_dc(hdc, x, y, colour);
    if (!p->inside(x, y)) return CLR_INVALID;
    if (colour != p->colour) return set_path_pixel_resolving(*p, x, y, colour);
    return set_path_pixel(*p, x, y);
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    const PixelPath* p = path_of(hdc);
    if (!p) return get_pixel_through_dc(hdc, x, y);
    if (!p->inside(x, y)) return CLR_INVALID;
    const size_t i = p->index(x, y);
    if (p->bpp == 32) return rgb_to_colorref(static_cast<const uint32_t*>(p->pixels)[i]);
    return shown(p->bpp, static_cast<const uint8_t*>(p->pixels)[i]);
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    PixelPath* p = path_of(hdc);
    if (!p || !rect) return fill_rect_through_dc(hdc, rect, brush);
    const Brush* b = object<Brush>(brush);
    if (!b || b->null) return fill_rect_through_dc(hdc, rect, brush);
    if (b->colour != p->colour) return fill_path_rect_resolving(*p, *rect, b->colour);
    return fill_path_rect(*p, *rect);
}
