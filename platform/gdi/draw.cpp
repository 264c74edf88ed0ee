// Fills, lines and shapes through a DC's clip.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include "platform/gdi/room.h"

namespace tavik::gdi {

namespace {

// One pixel in logical coordinates with the pen's colour, through the clip.
inline void plot(Dc& dc, const Surface& s, int x, int y, uint32_t v) {
    // Clip rectangles are in surface coordinates, so the origin is added before the test. Swapping
    // the two would clip against the wrong place on a DC whose origin is not 0, 0.
    x += dc.origin.x;
    y += dc.origin.y;
    if (in_clip(dc, x, y)) put_px(s, x, y, v);
}

// The selected pen, resolved once per drawing call. The value is already a pixel value for one
// surface's depth, so it must not be carried over to a surface of another depth.
struct PenInfo {
    bool draws = false;
    int width = 1;
    uint32_t value = 0;
};

// A handle that is no pen gives the same answer as PS_NULL, draws = false, so callers test that
// one field and still do the rest of their work.
PenInfo pen_of(Dc& dc, const Surface& s) {
    PenInfo p;
    const Pen* pen = object<Pen>(dc.s.pen);
    if (!pen || pen->style == PS_NULL) return p;
    p.draws = true;
    p.width = pen->width;
    p.value = physical(dc, s.bpp, pen->colour);
    return p;
}

void pen_dot(Dc& dc, const Surface& s, const PenInfo& p, int x, int y) {
    if (p.width <= 1) {
        plot(dc, s, x, y, p.value);
        return;
    }
    // A wide pen stamps a square around the point. Width 3 at x = 10 gives h = 1 and covers 9 to
    // 11; width 4 gives h = 2 and covers 8 to 11, so even widths lean left and up.
    int h = p.width / 2;
    fill_logical(dc, s, RECT{x - h, y - h, x - h + p.width, y - h + p.width}, p.value, 0xF0);
}

// Bresenham from (x0, y0) up to but not including (x1, y1).
void line(Dc& dc, const Surface& s, const PenInfo& p, int x0, int y0, int x1, int y1) {
    // dy is kept negative so that one error term serves both axes. From (0, 0) to (4, 2), dx = 4,
    // dy = -2 and err starts at 2; the dots are (0, 0), (1, 1), (2, 1) and (3, 2).
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    // Equal end points draw nothing at all, not even one dot.
    while (x0 != x1 || y0 != y1) {
        pen_dot(dc, s, p, x0, y0);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

}  // namespace

// v is written only on success. A caller must test the result or set v beforehand, as PatBlt does.
bool brush_value(Dc& dc, const Surface& s, HBRUSH brush, uint32_t& v) {
    const Brush* b = object<Brush>(brush);
    if (!b || b->null) return false;
    v = physical(dc, s.bpp, b->colour);
    return true;
}

// The rectangle must already be clipped to the surface, since nothing is checked here.
// fill_logical sees to that for the callers in this file.
void fill_span_rect(const Surface& s, const RECT& r, uint32_t pattern, uint8_t rop) {
    int w = r.right - r.left;
    uint32_t mask = value_mask(s.bpp);
    for (int y = r.top; y < r.bottom; ++y) {
        size_t row = size_t(y) * s.width + r.left;
        // These three codes give the same value for each pixel whatever was there before, so a row
        // can be filled without reading it.
        if (rop == 0xF0 || rop == 0x00 || rop == 0xFF) {
            uint32_t v = (rop == 0xF0 ? pattern : rop == 0 ? 0u : ~0u) & mask;
            if (s.bpp == 32) std::fill_n(s.p32 + row, w, v);
            else std::memset(s.p8 + row, int(v), size_t(w));
            continue;
        }
        // The other codes may read the destination, so they go pixel by pixel. The source operand
        // is passed as 0, which is why a rop that needs a source has to be refused earlier.
        for (int x = 0; x < w; ++x) {
            if (s.bpp == 32) s.p32[row + x] = rop3(rop, pattern, 0, s.p32[row + x]) & mask;
            else s.p8[row + x] = uint8_t(rop3(rop, pattern, 0, s.p8[row + x]) & mask);
        }
    }
    touched(s);
}

// Each clip rectangle is filled on its own, so the list must hold no overlaps: with a code such as
// 0x55 a pixel covered twice would be inverted back.
void fill_logical(Dc& dc, const Surface& s, RECT r, uint32_t pattern, uint8_t rop) {
    r.left += dc.origin.x;
    r.right += dc.origin.x;
    r.top += dc.origin.y;
    r.bottom += dc.origin.y;
    for (const RECT& c : dc.clip) {
        RECT part;
        if (clip_rect(part, r, c)) fill_span_rect(s, part, pattern, rop);
    }
}

}  // namespace tavik::gdi

using namespace tavik;
using namespace tavik::gdi;

// The colour goes to a pixel value and back, so the answer is what the surface would really show
// for it.
COLORREF GetNearestColor(HDC hdc, COLORREF colour) {
    Dc* dc;
    Surface s;
    if (!dc_target(hdc, dc, s)) return CLR_INVALID;
    return shown(s.bpp, physical(*dc, s.bpp, colour));
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    Dc* dc;
    Surface s;
    if (!rect || !dc_target(hdc, dc, s)) return 0;
    uint32_t v;
    // A null brush is a valid choice that paints nothing and counts as success; a handle that is
    // no brush fails.
    if (!brush_value(*dc, s, brush, v)) return object<Brush>(brush) ? 1 : 0;
    const RECT& r = *rect;
    if (r.left >= r.right || r.top >= r.bottom) return 1;
    // Right and bottom are exclusive, hence the - 1 below. A 10 by 5 frame at 0, 0 paints rows 0
    // and 4 and columns 0 and 9. Corners are painted twice, which does no harm with a plain
    // pattern copy.
    fill_logical(*dc, s, RECT{r.left, r.top, r.right, r.top + 1}, v, 0xF0);
    fill_logical(*dc, s, RECT{r.left, r.bottom - 1, r.right, r.bottom}, v, 0xF0);
    fill_logical(*dc, s, RECT{r.left, r.top, r.left + 1, r.bottom}, v, 0xF0);
    fill_logical(*dc, s, RECT{r.right - 1, r.top, r.right, r.bottom}, v, 0xF0);
    return 1;
}

void InvertRect(HDC hdc, const RECT* rect) {
    Dc* dc;
    Surface s;
    if (!rect || !dc_target(hdc, dc, s)) return;
    // 0x55 inverts the stored value, so a second call restores the pixels. In palette mode it is
    // the index that is inverted, i to 255 - i.
    fill_logical(*dc, s, *rect, 0, 0x55);
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    Dc* dc;
    Surface s;
    if (!dc_target(hdc, dc, s)) return FALSE;
    // The code is a truth table whose bit number adds 4 for pattern, 2 for source and 1 for
    // destination. It ignores the source when the two halves selected by 0x33 agree: 0xF0 gives
    // 0x30 on both sides and passes, 0xCC gives 0x33 against 0 and is refused.
    uint8_t code = uint8_t(rop >> 16);
    // A rop that reads the source has none here.
    if (((code >> 2) & 0x33) != (code & 0x33)) return FALSE;
    // Negative sizes extend the other way: x = 10 with width -4 covers 6 to 9.
    RECT r{std::min(x, x + width), std::min(y, y + height), std::max(x, x + width), std::max(y, y + height)};
    // Stays 0 when there is no usable brush, so codes that ignore the pattern still work.
    uint32_t p = 0;
    brush_value(*dc, s, dc->s.brush, p);
    fill_logical(*dc, s, r, p, code);
    return TRUE;
}

DWORD MoveTo(HDC hdc, int x, int y) {
    Dc* dc = dc_of(hdc);
    if (!dc) return 0;
    POINT old = dc->s.pos;
    dc->s.pos = POINT{x, y};
    // Each coordinate is cut to 16 bits in the result, while the DC keeps the full values.
    return DWORD(MAKELONG(old.x, old.y));
}

BOOL LineTo(HDC hdc, int x, int y) {
    Dc* dc;
    Surface s;
    if (!dc_target(hdc, dc, s)) return FALSE;
    PenInfo p = pen_of(*dc, s);
    if (p.draws) line(*dc, s, p, dc->s.pos.x, dc->s.pos.y, x, y);
    // The position moves even if the pen draws nothing. As the line leaves out its end point, the
    // next LineTo starts on that pixel and joined lines do not paint it twice.
    dc->s.pos = POINT{x, y};
    touched(s);
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    Dc* dc;
    Surface s;
    if (!dc_target(hdc, dc, s)) return FALSE;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    uint32_t v;
    PenInfo p = pen_of(*dc, s);
    // One pixel is enough for any pen width, because the border strips are painted after the fill
    // and grow inwards over it.
    int inset = p.draws ? 1 : 0;
    if (brush_value(*dc, s, dc->s.brush, v)) fill_logical(*dc, s, RECT{left + inset, top + inset, right - inset, bottom - inset}, v, 0xF0);
    if (p.draws && right - left >= 1 && bottom - top >= 1) {
        int w = p.width;
        fill_logical(*dc, s, RECT{left, top, right, top + w}, p.value, 0xF0);
        fill_logical(*dc, s, RECT{left, bottom - w, right, bottom}, p.value, 0xF0);
        fill_logical(*dc, s, RECT{left, top, left + w, bottom}, p.value, 0xF0);
        fill_logical(*dc, s, RECT{right - w, top, right, bottom}, p.value, 0xF0);
    }
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    Dc* dc;
    Surface s;
    if (!dc_target(hdc, dc, s)) return FALSE;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    int w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return TRUE;
    uint32_t fill;
    bool filled = brush_value(*dc, s, dc->s.brush, fill);
    PenInfo p = pen_of(*dc, s);
    // Each row spans the points whose centre lies inside the ellipse.
    double cx = left + w / 2.0, cy = top + h / 2.0, a = w / 2.0, b = h / 2.0;
    // The first row does not use these; each later row reads the ends of the row above.
    int prevL = 0, prevR = -1;
    for (int y = top; y < bottom; ++y) {
        // Rows are sampled at their pixel centres. In a 4 by 4 ellipse at 0, 0, row 0 has dy =
        // -0.75 and half = 1.32, which gives pixels 1 to 2; row 1 gives 0 to 3.
        double dy = (y + 0.5 - cy) / b;
        double k = 1.0 - dy * dy;
        if (k < 0) k = 0;
        double half = a * std::sqrt(k);
        int xl = int(cx - half + 0.5), xr = int(cx + half + 0.5) - 1;
        // Very narrow rows still keep one pixel, so the shape has no gaps.
        if (xr < xl) xr = xl;
        if (filled) fill_logical(*dc, s, RECT{xl, y, xr + 1, y + 1}, fill, 0xF0);
        if (p.draws) {
            // The outline: the row's ends, widened to meet the row above.
            int l0 = y == top ? xl : std::min(xl, prevL), l1 = y == top ? xr : std::max(xl, prevL);
            int r0 = y == top ? xl : std::min(xr, prevR), r1 = y == top ? xr : std::max(xr, prevR);
            if (y == top || y == bottom - 1) {
                l1 = xr;
                r0 = xl;
            }
            fill_logical(*dc, s, RECT{l0, y, l1 + 1, y + 1}, p.value, 0xF0);
            fill_logical(*dc, s, RECT{r0, y, r1 + 1, y + 1}, p.value, 0xF0);
        }
        prevL = xl;
        prevR = xr;
    }
    return TRUE;
}

BOOL SetRect(RECT* r, int left, int top, int right, int bottom) {
    if (!r) return FALSE;
    *r = RECT{left, top, right, bottom};
    return TRUE;
}
BOOL SetRectEmpty(RECT* r) { return SetRect(r, 0, 0, 0, 0); }
// Null counts as empty, and so does a rectangle whose sides are swapped.
BOOL IsRectEmpty(const RECT* r) { return !r || r->left >= r->right || r->top >= r->bottom; }
// Left and top are inside, right and bottom are not, so rectangles that share an edge never both
// contain a point.
BOOL PtInRect(const RECT* r, POINT pt) {
    return r && pt.x >= r->left && pt.x < r->right && pt.y >= r->top && pt.y < r->bottom;
}
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b) {
    if (!out || !a || !b) return FALSE;
    return clip_rect(*out, *a, *b) ? TRUE : FALSE;
}
// The result is built whole before it is stored, so out may be the same rectangle as a or b.
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b) {
    if (!out || !a || !b) return FALSE;
    // An empty rectangle adds nothing, wherever its coordinates lie.
    if (IsRectEmpty(a)) *out = *b;
    else if (IsRectEmpty(b)) *out = *a;
    else *out = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    // Reached only when both inputs are empty; the result is then set to zeros rather than left
    // with stray coordinates.
    if (IsRectEmpty(out)) {
        *out = RECT{0, 0, 0, 0};
        return FALSE;
    }
    return TRUE;
}
BOOL OffsetRect(RECT* r, int dx, int dy) {
    if (!r) return FALSE;
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
    return TRUE;
}
// Both sides move, so the width changes by 2 * dx. Negative amounts shrink and may swap the sides,
// which IsRectEmpty then reports as empty.
BOOL InflateRect(RECT* r, int dx, int dy) {
    if (!r) return FALSE;
    r->left -= dx;
    r->right += dx;
    r->top -= dy;
    r->bottom += dy;
    return TRUE;
}
BOOL EqualRect(const RECT* a, const RECT* b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
BOOL CopyRect(RECT* dst, const RECT* src) {
    if (!dst || !src) return FALSE;
    *dst = *src;
    return TRUE;
}
