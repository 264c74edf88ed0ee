// Block transfers between DCs (BitBlt, StretchBlt), device-independent
// bitmaps drawn to a DC, and bitmaps decoded from BMP resources.
#include <algorithm>
#include <cstring>
#include "platform/gdi/room.h"

namespace tavik::gdi {

namespace {

constexpr uint32_t NoPixel = 0xFFFFFFFFu;   // a source pixel outside its surface

// Bit n of a raster code is the result for pattern, source and destination bits weighing 4, 2 and
// 1 in n. Shifting by 2 lays the source = 1 results over the source = 0 ones, and if they match
// the source has no effect. 0xCC compares 0x33 with 0 and uses it; 0xF0 compares 0x30 with 0x30
// and does not.
bool uses_source(uint8_t code) { return ((code >> 2) & 0x33) != (code & 0x33); }
// The same test for the pattern, whose two halves lie four bits apart: 0xF0 compares 0x0F with 0
// and needs the brush, while 0xCC compares 0x0C with 0x0C.
bool uses_pattern(uint8_t code) { return ((code >> 4) & 0x0F) != (code & 0x0F); }

// Turns source pixel values into the destination's format, as the platform
// converts between monochrome and colour: a monochrome 0 takes the
// destination's text colour and 1 its background colour; a colour pixel
// becomes white where it equals the source's background colour.
struct Converter {
    int from = 8, to = 8;
    // fg and bg are in the destination's format, srcBk in the source's, so each can be used
    // directly against a pixel value.
    uint32_t fg = 0, bg = 0, srcBk = 0;
    const Dc* dst = nullptr;
    // Colours are resolved once per blit instead of once per pixel. The converter keeps a pointer
    // to dd, so it must not outlive that DC.
    void init(const Dc& sd, int sBpp, Dc& dd, int dBpp) {
        from = sBpp;
        to = dBpp;
        dst = &dd;
        if (from == 1 && to != 1) {
            fg = physical(dd, to, dd.s.textColour);
            bg = physical(dd, to, dd.s.bkColour);
        }
        if (from != 1 && to == 1) srcBk = physical(sd, from, sd.s.bkColour);
    }
    uint32_t operator()(uint32_t v) const {
        // Equal formats pass through unchanged, so 8-bit values are copied as indexes without
        // regard to their colours.
        if (from == to) return v;
        if (from == 1) return v ? bg : fg;
        if (to == 1) return v == srcBk ? 1 : 0;
        if (from == 8) return colorref_to_rgb(entry_colour(display().system[v & 0xFF]));
        // What is left is a 32-bit source going to an 8-bit destination.
        return physical(*dst, 8, rgb_to_colorref(v));
    }
};

// Writes w x h values (row-major, NoPixel = leave) at device point (x, y)
// of the destination through its clip.
void put_block(Dc& dd, const Surface& ds, int x, int y, int w, int h, const std::vector<uint32_t>& vals, uint8_t code,
               uint32_t pattern) {
    RECT whole{x, y, x + w, y + h};
    // rop3 works on whole 32-bit values, so a mode that inverts also sets bits above the pixel's
    // depth; the mask removes them.
    uint32_t mask = value_mask(ds.bpp);
    // Modes that read the destination rely on the clip's rectangles not overlapping: a pixel XORed
    // twice would return to its old value.
    for (const RECT& c : dd.clip) {
        RECT part;
        if (!clip_rect(part, whole, c)) continue;
        for (int py = part.top; py < part.bottom; ++py) {
            const uint32_t* row = &vals[size_t(py - y) * w];
            for (int px = part.left; px < part.right; ++px) {
                uint32_t v = row[px - x];
                if (v == NoPixel) continue;
                // 0xCC is a plain copy, which needs neither the destination's old value nor the
                // mask.
                if (code != 0xCC) v = rop3(code, pattern, v, get_px(ds, px, py)) & mask;
                put_px(ds, px, py, v);
            }
        }
    }
    touched(ds);
}

// The block of source values a blit gathers, kept from call to call so a
// blit allocates nothing once it has seen its size.
std::vector<uint32_t>& block_buffer(size_t n) {
    static std::vector<uint32_t> buffer;
    // Refilling with NoPixel matters as much as the size: positions the caller never fills then
    // leave the destination alone. The next call overwrites the same buffer, so a result must be
    // used up before then.
    buffer.assign(n, NoPixel);
    return buffer;
}

bool same_pixels(const Surface& a, const Surface& b) {
    // Two surfaces count as the same only when they share a buffer that exists; two null pointers
    // prove nothing.
    return (a.p8 && a.p8 == b.p8) || (a.p32 && a.p32 == b.p32);
}

// A straight copy between two surfaces of one format through a single clip
// rectangle: rows are copied whole. Source pixels outside the source surface
// leave the destination as it is.
void copy_rows(const Surface& ds, const RECT& part, const Surface& ss, int sx0, int sy0) {
    int w = part.right - part.left;
    for (int j = 0; j < part.bottom - part.top; ++j) {
        int sy = sy0 + j;
        if (sy < 0 || sy >= ss.height) continue;
        // Limits the columns to those inside the source. With sx0 = -3, w = 10 and a source 5
        // wide, i0 is 3 and i1 is 8, so destination columns 3..7 receive source columns 0..4.
        int i0 = std::max(0, -sx0), i1 = std::min(w, ss.width - sx0);
        if (i0 >= i1) continue;
        size_t d = size_t(part.top + j) * ds.width + part.left + i0;
        size_t s = size_t(sy) * ss.width + sx0 + i0;
        // memcpy does not allow overlapping ranges; the caller comes here only when the surfaces
        // do not share pixels.
        if (ds.bpp == 32) std::memcpy(ds.p32 + d, ss.p32 + s, size_t(i1 - i0) * 4);
        else std::memcpy(ds.p8 + d, ss.p8 + s, size_t(i1 - i0));
    }
    touched(ds);
}

bool target_pattern(Dc& dd, const Surface& ds, uint8_t code, uint32_t& pattern) {
    // Starting from 0 gives rop3 a defined value even when the mode ignores the pattern.
    pattern = 0;
    if (uses_pattern(code)) brush_value(dd, ds, dd.s.brush, pattern);
    return true;
}

// Source column ranges of each destination column: [lo, hi).
void spans(int dstLen, int srcLen, bool mirror, std::vector<int>& lo, std::vector<int>& hi) {
    lo.resize(size_t(dstLen));
    hi.resize(size_t(dstLen));
    for (int i = 0; i < dstLen; ++i) {
        int k = mirror ? dstLen - 1 - i : i;
        // The product is taken in 64 bits so that large sizes do not overflow. Shrinking 5 to 2
        // gives [0,2) and [2,5), which cover the source without gaps.
        int a = int(int64_t(k) * srcLen / dstLen);
        int b = int(int64_t(k + 1) * srcLen / dstLen);
        // When enlarging, a range can come out empty; it is widened to one pixel, so 2 stretched
        // to 4 gives [0,1), [0,1), [1,2), [1,2).
        if (b <= a) b = a + 1;
        lo[size_t(i)] = a;
        hi[size_t(i)] = b;
    }
}

int dib_colours(const BITMAPINFOHEADER& h) {
    if (h.biBitCount > 8) return 0;
    int full = 1 << h.biBitCount;
    // A biClrUsed of 0 stands for a full table, for example 256 entries at 8 bits.
    return h.biClrUsed ? std::min<int>(int(h.biClrUsed), full) : full;
}

// Pixel x of a DIB row (index or 0x00RRGGBB), reading only that pixel's bytes.
inline uint32_t dib_pixel(const uint8_t* row, int bpp, int x) {
    switch (bpp) {
    // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted right by 5.
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    // Two pixels share a byte, with the even one in the high half.
    case 4: return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    case 8: return row[x];
    case 24: {
        const uint8_t* p = row + size_t(x) * 3;
        return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    }
    case 32: {
        const uint8_t* p = row + size_t(x) * 4;
        // Bytes are stored blue, green, red; the fourth is ignored.
        return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    }
    default: return 0;
    }
}

}  // namespace

// The headers and sizes are checked before `out` is touched, so a failed decode leaves it as it
// was. The result is always stored top row first, at 8 bits on a palette display and 32 otherwise.
bool decode_bmp(const unsigned char* data, size_t size, Bitmap& out) {
    // 14 bytes of file header and 12 of the smallest info header must be present before fields are
    // read.
    if (!data || size < 14 + 12 || data[0] != 'B' || data[1] != 'M') return false;
    // Values are put together byte by byte because the data is little-endian and may not be
    // aligned.
    auto u16 = [&](size_t o) { return uint32_t(data[o]) | (uint32_t(data[o + 1]) << 8); };
    auto u32 = [&](size_t o) { return u16(o) | (u16(o + 2) << 16); };
    uint32_t offBits = u32(10);
    uint32_t hsize = u32(14);
    int32_t w, h;
    int bpp, tableEntry;
    uint32_t compression = 0, clrUsed = 0;
    if (hsize == 12) {
        w = int32_t(u16(18));
        // The short header has 16-bit sizes; the height is read as signed, so a negative one still
        // means top-down. Its colour table has three bytes per entry instead of four.
        h = int32_t(int16_t(u16(20)));
        bpp = int(u16(24));
        tableEntry = 3;
    } else {
        if (hsize < 40 || 14 + size_t(hsize) > size) return false;
        w = int32_t(u32(18));
        h = int32_t(u32(22));
        bpp = int(u16(28));
        compression = u32(30);
        clrUsed = u32(46);
        tableEntry = 4;
    }
    // Bounding the height on both sides comes before it is negated below, which would overflow for
    // the lowest 32-bit value.
    if (compression != 0 || w <= 0 || h == 0 || w > 16384 || h > 16384 || h < -16384) return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
    bool topDown = h < 0;
    int rows = topDown ? -h : h;
    int colours = 0;
    if (bpp <= 8) colours = clrUsed ? std::min<int>(int(clrUsed), 1 << bpp) : 1 << bpp;
    size_t tableAt = 14 + size_t(hsize);
    if (tableAt + size_t(colours) * tableEntry > size) return false;
    // Rows are padded to a multiple of four bytes: 10 pixels at 24 bits take 30 bytes and occupy
    // 32.
    size_t stride = ((size_t(w) * bpp + 31) / 32) * 4;
    // offBits is compared with size before the subtraction, which would otherwise wrap around.
    // Dividing by the stride avoids a product that could overflow.
    if (offBits < tableAt || offBits > size || (size - offBits) / stride < size_t(rows)) return false;
    // The table has a slot for every index the depth can express, so a pixel beyond the stored
    // colours reads as black instead of past the end.
    std::vector<uint32_t> table(size_t(1) << std::min(bpp, 8), 0);
    for (int i = 0; i < colours; ++i) {
        const unsigned char* q = data + tableAt + size_t(i) * tableEntry;
        table[size_t(i)] = (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0];
    }
    bool pal = display().palette;
    out.p8.clear();
    out.p32.clear();
    out.width = w;
    out.height = rows;
    out.bpp = pal ? 8 : 32;
    size_t n = size_t(w) * rows;
    if (pal) out.p8.resize(n);
    else out.p32.resize(n);
    std::vector<int> nearestOfTable;
    if (pal && bpp <= 8) {
        nearestOfTable.resize(table.size());
        // The nearest-colour search runs once per table entry, so pixels of indexed images need
        // only a lookup.
        for (size_t i = 0; i < table.size(); ++i) nearestOfTable[i] = nearest_static(rgb_to_colorref(table[i]));
    }
    for (int y = 0; y < rows; ++y) {
        // Bottom-up files store the last row first: with 3 rows, output row 0 comes from stored
        // row 2.
        const uint8_t* row = data + offBits + stride * size_t(topDown ? y : rows - 1 - y);
        for (int x = 0; x < w; ++x) {
            uint32_t v = dib_pixel(row, bpp, x);
            size_t i = size_t(y) * w + x;
            if (bpp <= 8) {
                if (pal) out.p8[i] = uint8_t(nearestOfTable[v]);
                else out.p32[i] = table[v];
            } else {
                if (pal) out.p8[i] = uint8_t(nearest_static(rgb_to_colorref(v)));
                else out.p32[i] = v;
            }
        }
    }
    return true;
}

}  // namespace tavik::gdi

using namespace tavik;
using namespace tavik::gdi;

namespace {

// BitBlt of any size, mode and pair of formats.
[[gnu::noinline]] BOOL blit_block(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
    // The raster code sits in the third byte: SRCCOPY, 0x00CC0020, gives 0xCC.
    uint8_t code = uint8_t(rop >> 16);
    // A mode that ignores the source becomes a PatBlt, and src is not looked at.
    if (!uses_source(code)) return PatBlt(dst, x, y, width, height, rop);
    Dc *dd, *sd;
    Surface ds, ss;
    if (!dc_target(dst, dd, ds) || !dc_target(src, sd, ss)) return FALSE;
    if (width <= 0 || height <= 0) return TRUE;
    int dx = x + dd->origin.x, dy = y + dd->origin.y;
    RECT want{dx, dy, dx + width, dy + height}, part;
    if (!clip_rect(part, want, dd->clipBounds)) return TRUE;
    Converter conv;
    conv.init(*sd, ss.bpp, *dd, ds.bpp);
    uint32_t pattern;
    target_pattern(*dd, ds, code, pattern);
    int w = part.right - part.left, h = part.bottom - part.top;
    // When clipping cuts the left or top of the block, the source start moves by the same amount;
    // losing 5 columns on the left starts reading 5 columns further in.
    int sx0 = xSrc + sd->origin.x + (part.left - dx), sy0 = ySrc + sd->origin.y + (part.top - dy);
    if (w == 1 && h == 1) {
        // One pixel in any mode or between formats: no block to gather.
        if (sx0 < 0 || sx0 >= ss.width || sy0 < 0 || sy0 >= ss.height || !in_clip(*dd, part.left, part.top)) return TRUE;
        uint32_t v = conv(get_px(ss, sx0, sy0));
        if (code != 0xCC) v = rop3(code, pattern, v, get_px(ds, part.left, part.top)) & value_mask(ds.bpp);
        put_px(ds, part.left, part.top, v);
        touched(ds);
        return TRUE;
    }
    // Whole rows can be copied only if no pixel needs converting or combining. With a single clip
    // rectangle, the part already cut to clipBounds lies wholly inside the clip.
    if (code == 0xCC && ss.bpp == ds.bpp && dd->clip.size() == 1 && !same_pixels(ss, ds)) {
        copy_rows(ds, part, ss, sx0, sy0);
        return TRUE;
    }
    // Read the whole source block first: source and destination may overlap.
    std::vector<uint32_t>& vals = block_buffer(size_t(w) * h);
    for (int j = 0; j < h; ++j) {
        int sy = sy0 + j;
        if (sy < 0 || sy >= ss.height) continue;
        for (int i = 0; i < w; ++i) {
            int sx = sx0 + i;
            if (sx < 0 || sx >= ss.width) continue;
            // Converting while gathering means put_block receives values already in the
            // destination's format.
            vals[size_t(j) * w + i] = conv(get_px(ss, sx, sy));
        }
    }
    put_block(*dd, ds, part.left, part.top, w, h, vals, code, pattern);
    return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
    if (width == 1 && height == 1 && rop == SRCCOPY) {
        // One pixel copied as it is between surfaces of one format, as
        // programs move them one by one.
        Dc* dd = dc_ready(dst);
        Dc* sd = dd ? dc_ready(src) : nullptr;
        // Anything this shortcut cannot take, such as differing formats or a DC that is not ready,
        // falls through to blit_block, which also settles the return value.
        if (sd && dd->surface.bpp == sd->surface.bpp) {
            const Surface &ds = dd->surface, &ss = sd->surface;
            int dx = x + dd->origin.x, dy = y + dd->origin.y;
            int sx = xSrc + sd->origin.x, sy = ySrc + sd->origin.y;
            if (in_clip(*dd, dx, dy) && sx >= 0 && sx < ss.width && sy >= 0 && sy < ss.height)
                put_px(ds, dx, dy, get_px(ss, sx, sy));
            touched(ds);
            return TRUE;
        }
    }
    return blit_block(dst, x, y, width, height, src, xSrc, ySrc, rop);
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop) {
    if (width == srcWidth && height == srcHeight) return BitBlt(dst, x, y, width, height, src, xSrc, ySrc, rop);
    uint8_t code = uint8_t(rop >> 16);
    if (!uses_source(code)) return PatBlt(dst, x, y, width, height, rop);
    Dc *dd, *sd;
    Surface ds, ss;
    if (!dc_target(dst, dd, ds) || !dc_target(src, sd, ss)) return FALSE;
    if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return TRUE;
    // Mirroring happens when just one of the two extents is negative. The signs must be read here,
    // before the next lines remove them.
    bool mirrorX = (width < 0) != (srcWidth < 0), mirrorY = (height < 0) != (srcHeight < 0);
    // A negative extent runs backwards from its start, so x = 100 with width -20 becomes x = 80
    // with width 20.
    if (width < 0) { x += width; width = -width; }
    if (height < 0) { y += height; height = -height; }
    if (srcWidth < 0) { xSrc += srcWidth; srcWidth = -srcWidth; }
    if (srcHeight < 0) { ySrc += srcHeight; srcHeight = -srcHeight; }
    int dx = x + dd->origin.x, dy = y + dd->origin.y;
    RECT want{dx, dy, dx + width, dy + height}, part;
    if (!clip_rect(part, want, dd->clipBounds)) return TRUE;
    std::vector<int> colLo, colHi, rowLo, rowHi;
    // The ranges are worked out for the full destination, not the clipped part, so a partial
    // repaint picks the same source pixels as a full one.
    spans(width, srcWidth, mirrorX, colLo, colHi);
    spans(height, srcHeight, mirrorY, rowLo, rowHi);
    // Shrinking folds several source pixels into one: the default mode ANDs
    // them (black wins over white), WHITEONBLACK ORs them, COLORONCOLOR keeps one.
    int mode = dd->s.stretchMode;
    if (mode != BLACKONWHITE && mode != WHITEONBLACK) mode = COLORONCOLOR;
    Converter conv;
    conv.init(*sd, ss.bpp, *dd, ds.bpp);
    uint32_t pattern;
    target_pattern(*dd, ds, code, pattern);
    int w = part.right - part.left, h = part.bottom - part.top;
    std::vector<uint32_t>& vals = block_buffer(size_t(w) * h);
    int bx = xSrc + sd->origin.x, by = ySrc + sd->origin.y;
    for (int j = 0; j < h; ++j) {
        int dj = part.top - dy + j;
        for (int i = 0; i < w; ++i) {
            int di = part.left - dx + i;
            bool any = false;
            uint32_t acc = 0;
            // COLORONCOLOR reads only the first row and column of the range, dropping the rest.
            int yEnd = mode == COLORONCOLOR ? rowLo[size_t(dj)] + 1 : rowHi[size_t(dj)];
            int xEnd = mode == COLORONCOLOR ? colLo[size_t(di)] + 1 : colHi[size_t(di)];
            for (int sy = rowLo[size_t(dj)]; sy < yEnd; ++sy) {
                int py = by + sy;
                if (py < 0 || py >= ss.height) continue;
                for (int sx = colLo[size_t(di)]; sx < xEnd; ++sx) {
                    int px = bx + sx;
                    if (px < 0 || px >= ss.width) continue;
                    uint32_t v = get_px(ss, px, py);
                    // The first pixel found starts the result; starting an AND from 0 would make
                    // it 0 whatever followed.
                    if (!any) acc = v;
                    else acc = mode == BLACKONWHITE ? (acc & v) : (acc | v);
                    any = true;
                }
            }
            // Merging works on raw source values and conversion comes after. If the whole range
            // lies outside the source, the entry stays NoPixel and the destination is kept.
            if (any) vals[size_t(j) * w + i] = conv(acc);
        }
    }
    put_block(*dd, ds, part.left, part.top, w, h, vals, code, pattern);
    return TRUE;
}

int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, int width, int height, int xSrc, int ySrc, UINT startScan,
                      UINT scanLines, const void* bits, const BITMAPINFO* info, UINT colourUse) {
    Dc* dc;
    Surface s;
    if (!bits || !info || !dc_target(hdc, dc, s)) return 0;
    const BITMAPINFOHEADER& bh = info->bmiHeader;
    int bpp = bh.biBitCount;
    if (bh.biCompression != BI_RGB || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)) return 0;
    if (bh.biWidth <= 0 || bh.biHeight == 0 || width <= 0 || height <= 0) return 0;
    int dibW = bh.biWidth;
    bool topDown = bh.biHeight < 0;
    int dibH = topDown ? -bh.biHeight : bh.biHeight;
    size_t stride = ((size_t(dibW) * bpp + 31) / 32) * 4;
    // The colour table: each entry turned once into the value a pixel gets.
    std::vector<uint32_t> table;
    int colours = dib_colours(bh);
    // biSize, not the size of the structure, locates the table, so longer headers work too.
    const uint8_t* tableAt = reinterpret_cast<const uint8_t*>(info) + bh.biSize;
    for (int i = 0; i < colours; ++i) {
        COLORREF c;
        // In this mode the table holds 16-bit palette indexes, two bytes apart, instead of
        // four-byte colours.
        if (colourUse == DIB_PAL_COLORS) {
            WORD idx;
            std::memcpy(&idx, tableAt + size_t(i) * 2, 2);
            c = PALETTEINDEX(idx);
        } else {
            RGBQUAD q;
            std::memcpy(&q, tableAt + size_t(i) * 4, 4);
            c = 0x02000000u | RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
        }
        table.push_back(physical(*dc, s.bpp, c));
    }
    // Short tables are filled up with black so that an index of this depth has an entry.
    if (bpp <= 8) table.resize(size_t(1) << bpp, physical(*dc, s.bpp, RGB(0, 0, 0)));
    const uint8_t* src = static_cast<const uint8_t*>(bits);
    int drawn = 0;
    // Remembers the last colour so a run of equal pixels is resolved once. NoPixel cannot match at
    // the start, because dib_pixel returns at most 24 bits for these depths.
    uint32_t lastRgb = NoPixel, lastVal = 0;
    for (int j = 0; j < height; ++j) {
        // Bottom-up DIBs count rows (and ySrc) from the bottom.
        int dibRow = topDown ? ySrc + j : ySrc + (height - 1 - j);
        if (dibRow < 0 || dibRow >= dibH) continue;
        if (dibRow < int(startScan) || dibRow >= int(startScan + scanLines)) continue;
        // `bits` holds only the band that begins at startScan, so rows are counted from there.
        const uint8_t* row = src + stride * size_t(dibRow - int(startScan));
        int py = yDest + j + dc->origin.y;
        // Rows found in the band count towards the return value even when the clip hides them.
        ++drawn;
        for (const RECT& c : dc->clip) {
            if (py < c.top || py >= c.bottom) continue;
            int x0 = std::max(c.left, xDest + dc->origin.x), x1 = std::min(c.right, xDest + dc->origin.x + width);
            for (int px = x0; px < x1; ++px) {
                int sx = xSrc + (px - xDest - dc->origin.x);
                if (sx < 0 || sx >= dibW) continue;
                uint32_t v = dib_pixel(row, bpp, sx);
                if (bpp <= 8) v = table[v];
                else if (v == lastRgb) v = lastVal;
                else {
                    lastRgb = v;
                    v = lastVal = physical(*dc, s.bpp, 0x02000000u | rgb_to_colorref(v));
                }
                put_px(s, px, py, v);
            }
        }
    }
    touched(s);
    return drawn;
}

HBITMAP LoadBitmap(HINSTANCE inst, LPCSTR name) {
    if (fault_hit(Fault::LoadBitmap)) return 0;
    const BitmapResource* res = find_bitmap(inst, name);
    if (!res) return 0;
    // The unique_ptr frees the bitmap if decoding fails; on success ownership moves to the object
    // table and the caller gets a handle.
    auto o = std::make_unique<Bitmap>();
    if (!decode_bmp(res->bmp, res->size, *o)) return 0;
    return objects().add(std::move(o));
}
