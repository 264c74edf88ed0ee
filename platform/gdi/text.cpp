// Text through FreeType: the DejaVu faces that stand in for the platform's
// fonts, glyphs rendered in monochrome so colours stay exact in palette
// mode, TextOut, extents, metrics and DrawText.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <strings.h>
#include "platform/gdi/room.h"

namespace tavik::gdi {

// A rendered character copied out of FreeType's glyph slot, which the next load overwrites. Left
// and top place the bitmap relative to the pen and the baseline; top counts upwards. A glyph that
// failed to load is also ready, with zero advance and no bits.
struct Glyph {
    bool ready = false;
    int left = 0, top = 0, width = 0, rows = 0, advance = 0;
    std::vector<uint8_t> bits;   // one byte per pixel, 1 = ink
};

// One font file at one pixel size, with its metrics in pixels and its glyph cache. It owns ft, so
// it is shared by pointer; a copy would release the FreeType face twice.
struct Face {
    FT_Face ft = nullptr;
    int ascent = 0, descent = 0, height = 0, ppem = 0;
    int aveWidth = 0, maxWidth = 0, weight = FW_NORMAL;
    bool fixed = false;
    Glyph glyphs[256];
    ~Face() {
        if (ft) FT_Done_Face(ft);
    }
};

namespace {

FT_Library library = nullptr;
// Keyed by file name and height: positive for a cell height, negative for a character height, so
// 16 and -16 are separate faces. A null entry records a file that did not open, so it is not tried
// again.
std::map<std::pair<std::string, int>, std::shared_ptr<Face>> faces;

// Windows-1252 is close enough to Latin-1 for the texts of these programs.
unsigned codepoint(unsigned char c) { return c; }

// Renders on first use at whatever size the FreeType face has then, so the final size must be set
// before the first call for a face.
Glyph& glyph(Face& f, unsigned char c) {
    Glyph& g = f.glyphs[c];
    if (g.ready) return g;
    // Set before loading, so a character that fails is not tried again on every draw.
    g.ready = true;
    if (FT_Load_Char(f.ft, codepoint(c), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return g;
    FT_GlyphSlot slot = f.ft->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP) FT_Render_Glyph(slot, FT_RENDER_MODE_MONO);
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(bm.width);
    g.rows = int(bm.rows);
    // Advances come in 1/64 pixel and are rounded to the nearest: 480 (7.5 pixels) becomes 512 >>
    // 6 = 8.
    g.advance = int((slot->advance.x + 32) >> 6);
    g.bits.assign(size_t(g.width) * g.rows, 0);
    for (int y = 0; y < g.rows; ++y) {
        const uint8_t* row = bm.buffer + y * bm.pitch;
        for (int x = 0; x < g.width; ++x) {
            // Mono rows are packed with the leftmost pixel in the highest bit: x = 10 reads byte
            // 1, shifted right by 5. Any other pixel mode is taken as a byte per pixel and cut at
            // half intensity.
            bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x] >= 128;
            g.bits[size_t(y) * g.width + x] = on ? 1 : 0;
        }
    }
    return g;
}

// A positive cellHeight bounds ascent plus descent; otherwise charHeight is the em size in pixels.
// Both results, success and failure to open, go into the cache.
std::shared_ptr<Face> open_face(const std::string& file, int cellHeight, int charHeight) {
    if (!library && FT_Init_FreeType(&library) != 0) return nullptr;
    int key = cellHeight > 0 ? cellHeight : -charHeight;
    auto it = faces.find({file, key});
    if (it != faces.end()) return it->second;
    auto f = std::make_shared<Face>();
    std::string path = std::string(TAVIK_FONT_DIR) + "/" + file;
    if (FT_New_Face(library, path.c_str(), 0, &f->ft) != 0) {
        f->ft = nullptr;
        faces[{file, key}] = nullptr;
        return nullptr;
    }
    // Cell height in whole pixels at a given size. Ascent and descent are each rounded up, as they
    // are for the final metrics below, so the size chosen really fits. It leaves the face set to
    // the size it tried.
    auto cell_at = [&](int size) {
        FT_Set_Pixel_Sizes(f->ft, 0, FT_UInt(size));
        const FT_Size_Metrics& m = f->ft->size->metrics;
        return int((m.ascender + 63) >> 6) + int((-m.descender + 63) >> 6);
    };
    int ppem = std::clamp(charHeight, 1, 400);
    if (cellHeight > 0) {
        // The largest size whose cell fits the height asked for, as the
        // font mapper never picks a taller font.
        int units = f->ft->ascender - f->ft->descender;
        // First guess from the font's design units, one larger to make up for the truncation; the
        // loop then steps down. With 2048 units per em and 2384 from ascender to descender, a cell
        // of 16 starts at 13 + 1 = 14.
        ppem = std::clamp(int(int64_t(cellHeight) * f->ft->units_per_EM / units) + 1, 1, 400);
        while (ppem > 1 && cell_at(ppem) > cellHeight) --ppem;
    }
    // Needed in both cases: a character height has set no size yet, and the loop above can end at
    // 1 without having tried 1.
    FT_Set_Pixel_Sizes(f->ft, 0, FT_UInt(ppem));
    f->ppem = ppem;
    const FT_Size_Metrics& m = f->ft->size->metrics;
    f->ascent = int((m.ascender + 63) >> 6);
    f->descent = int((-m.descender + 63) >> 6);
    f->height = f->ascent + f->descent;
    f->fixed = FT_IS_FIXED_WIDTH(f->ft);
    f->weight = (f->ft->style_flags & FT_STYLE_FLAG_BOLD) ? FW_BOLD : FW_NORMAL;
    // The average width as the font itself states it (OS/2 table), else the
    // mean of the lower-case letters.
    int maxW = 0;
    // Also renders characters 32 to 255 into the cache, which is why it comes after the final size
    // is set.
    for (int c = 32; c < 256; ++c) maxW = std::max(maxW, glyph(*f, uint8_t(c)).advance);
    f->maxWidth = maxW;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f->ft, FT_SFNT_OS2)); os2 && os2->xAvgCharWidth > 0) {
        // Scales font units to pixels, rounded to the nearest: 1000 units at 12 ppem with 2000
        // units per em give 6.
        f->aveWidth = int((int64_t(os2->xAvgCharWidth) * ppem + f->ft->units_per_EM / 2) / f->ft->units_per_EM);
    } else {
        int sum = 0;
        for (int c = 'a'; c <= 'z'; ++c) sum += glyph(*f, uint8_t(c)).advance;
        f->aveWidth = (sum + 13) / 26;
    }
    faces[{file, key}] = f;
    return f;
}

// Picks a face from the LOGFONT once and keeps it in the Font until fonts_release. Null only when
// the plain sans face cannot be opened either.
Face* resolve(Font& fd) {
    if (fd.face) return fd.face.get();
    const LOGFONT& lf = fd.lf;
    // The name may fill the whole array without a terminator, so its length is bounded.
    std::string name(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    bool bold = lf.lfWeight >= FW_BOLD;
    // Pitch, family or a known name is enough to make a font fixed, and fixed wins over serif
    // below.
    bool fixed = (lf.lfPitchAndFamily & 0x03) == FIXED_PITCH || (lf.lfPitchAndFamily & 0xF0) == FF_MODERN ||
                 strcasecmp(name.c_str(), "Courier") == 0 || strcasecmp(name.c_str(), "Courier New") == 0 ||
                 strcasecmp(name.c_str(), "Terminal") == 0 || strcasecmp(name.c_str(), "Fixedsys") == 0;
    bool serif = !fixed && ((lf.lfPitchAndFamily & 0xF0) == FF_ROMAN || strcasecmp(name.c_str(), "Tms Rmn") == 0 ||
                            strcasecmp(name.c_str(), "Times New Roman") == 0);
    bool italic = lf.lfItalic != 0;
    std::string file;
    if (fixed) file = bold ? (italic ? "DejaVuSansMono-BoldOblique.ttf" : "DejaVuSansMono-Bold.ttf")
                           : (italic ? "DejaVuSansMono-Oblique.ttf" : "DejaVuSansMono.ttf");
    else if (serif) file = bold ? (italic ? "DejaVuSerif-BoldItalic.ttf" : "DejaVuSerif-Bold.ttf")
                                : (italic ? "DejaVuSerif-Italic.ttf" : "DejaVuSerif.ttf");
    else file = bold ? (italic ? "DejaVuSans-BoldOblique.ttf" : "DejaVuSans-Bold.ttf")
                     : (italic ? "DejaVuSans-Oblique.ttf" : "DejaVuSans.ttf");
    // The sign of lfHeight selects the meaning: 20 is a cell of 20 pixels, -20 a character height
    // of 20, and 0 falls back to a cell of 16.
    int cell = lf.lfHeight > 0 ? lf.lfHeight : 0, chr = lf.lfHeight < 0 ? -lf.lfHeight : 0;
    if (cell == 0 && chr == 0) cell = 16;
    fd.face = open_face(file, cell, chr);
    if (!fd.face && file != "DejaVuSans.ttf") fd.face = open_face("DejaVuSans.ttf", cell, chr);
    return fd.face.get();
}

// A font handle that yields no object falls back to the system font, so text still has a face.
Face* dc_face(Dc& dc) {
    Font* f = object<Font>(dc.s.font);
    if (!f) f = object<Font>(stock(SYSTEM_FONT));
    return f ? resolve(*f) : nullptr;
}

int text_width(Face& f, const char* text, int count) {
    int w = 0;
    for (int i = 0; i < count; ++i) w += glyph(f, uint8_t(text[i])).advance;
    return w;
}

// Draws text with its cell's top-left at logical (x, y); `underline` is the
// index of a character to underline, or -1.
void draw_text(Dc& dc, const Surface& s, Face& f, int x, int y, const char* text, int count, int underline) {
    int width = text_width(f, text, count);
    if (dc.s.bkMode == OPAQUE)
        fill_logical(dc, s, RECT{x, y, x + width, y + f.height}, physical(dc, s.bpp, dc.s.bkColour), 0xF0);
    uint32_t ink = physical(dc, s.bpp, dc.s.textColour);
    int baseline = y + f.ascent + dc.origin.y;
    int pen = x + dc.origin.x;
    const RECT& b = dc.clipBounds;
    for (int i = 0; i < count; ++i) {
        Glyph& g = glyph(f, uint8_t(text[i]));
        for (int gy = 0; gy < g.rows; ++gy) {
            // Top is measured up from the baseline: with the baseline at 125 and a top of 12, the
            // first row lands on 113.
            int py = baseline - g.top + gy;
            if (py < b.top || py >= b.bottom) continue;
            for (int gx = 0; gx < g.width; ++gx) {
                if (!g.bits[size_t(gy) * g.width + gx]) continue;
                int px = pen + g.left + gx;
                // The clip is a list of rectangles; the first one holding the pixel draws it and
                // ends the search.
                for (const RECT& c : dc.clip)
                    if (px >= c.left && px < c.right && py >= c.top && py < c.bottom) {
                        put_px(s, px, py, ink);
                        break;
                    }
            }
        }
        if (i == underline) {
            // One pixel row below the baseline, turned back to logical because fill_logical takes
            // logical coordinates.
            int uy = baseline + 1 - dc.origin.y;
            fill_logical(dc, s, RECT{pen - dc.origin.x, uy, pen - dc.origin.x + g.advance, uy + 1}, ink, 0xF0);
        }
        pen += g.advance;
    }
    touched(s);
}

// A line of DrawText after prefix processing.
struct Line {
    std::string text;
    int underline = -1;
};

// Removes the & marks and notes the first marked character by its index in the resulting text.
// "Save && &Exit" becomes "Save & Exit" with underline 7. A single & at the very end is dropped.
Line strip_prefix(const std::string& s, bool prefix) {
    Line l;
    if (!prefix) {
        l.text = s;
        return l;
    }
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&' && i + 1 < s.size()) {
            ++i;
            if (s[i] != '&' && l.underline < 0) l.underline = int(l.text.size());
        } else if (s[i] == '&') {
            continue;
        }
        l.text += s[i];
    }
    return l;
}

}  // namespace

// Drops only the font's own reference. The cache still holds the face, so resolving the same file
// and height again costs no rendering.
void fonts_release(Font& f) { f.face.reset(); }

void text_reset() {}

}  // namespace tavik::gdi

using namespace tavik;
using namespace tavik::gdi;

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
    // Recorded before the DC is looked at, so the list also holds texts whose drawing then fails.
    if (tavik::records().recordTextOut && text && count >= 0)
        tavik::records().textOut.emplace_back(text, size_t(count));
    Dc* dc;
    Surface s;
    if (Dc* p = dc_of(hdc); p && p->dcKind == DcKind::Printer) return printer_text_out(hdc, x, y, text, count);
    if (!text || count < 0 || !dc_target(hdc, dc, s)) return FALSE;
    Face* f = dc_face(*dc);
    if (!f) return FALSE;
    draw_text(*dc, s, *f, x, y, text, count, -1);
    return TRUE;
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm) {
    Dc* dc = dc_of(hdc);
    if (!dc || !tm) return FALSE;
    if (dc->dcKind == DcKind::Printer) return printer_text_metrics(hdc, tm);
    Face* f = dc_face(*dc);
    if (!f) return FALSE;
    *tm = TEXTMETRIC{};
    tm->tmHeight = f->height;
    tm->tmAscent = f->ascent;
    tm->tmDescent = f->descent;
    // The part of the cell beyond the em size: a height of 16 at 13 ppem gives 3.
    tm->tmInternalLeading = std::max(0, f->height - f->ppem);
    tm->tmExternalLeading = 0;
    tm->tmAveCharWidth = f->aveWidth;
    tm->tmMaxCharWidth = f->maxWidth;
    tm->tmWeight = f->weight;
    tm->tmFirstChar = 32;
    tm->tmLastChar = 255;
    tm->tmDefaultChar = '?';
    tm->tmBreakChar = ' ';
    // The low bit set means a variable pitch, as the platform had it.
    tm->tmPitchAndFamily = BYTE((f->fixed ? FF_MODERN : (FF_SWISS | 1)) | 0x04);
    tm->tmCharSet = ANSI_CHARSET;
    tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
    return TRUE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) {
    Dc* dc = dc_of(hdc);
    if (!dc || !text || count < 0) return 0;
    if (dc->dcKind == DcKind::Printer) return printer_text_extent(hdc, text, count);
    Face* f = dc_face(*dc);
    if (!f) return 0;
    // Width in the low word and height in the high word, 16 bits each.
    return DWORD(MAKELONG(text_width(*f, text, count), f->height));
}

// Splits the text into paragraphs, then into lines, measures them, and either reports the size or
// draws. The result is the height of all lines, or 0 on failure.
int DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format) {
    Dc* dc;
    Surface s;
    if (!text || !rect || !dc_target(hdc, dc, s)) return 0;
    Face* f = dc_face(*dc);
    if (!f) return 0;
    std::string all = count < 0 ? std::string(text) : std::string(text, size_t(count));
    bool prefix = !(format & DT_NOPREFIX);
    int boxW = rect->right - rect->left;
    std::vector<Line> lines;
    std::vector<std::string> paragraphs;
    if (format & DT_SINGLELINE) {
        std::string one;
        for (char c : all)
            if (c != '\r' && c != '\n') one += c;
        paragraphs.push_back(one);
    } else {
        std::string cur;
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i] == '\r') continue;
            if (all[i] == '\n') {
                paragraphs.push_back(cur);
                cur.clear();
            } else {
                cur += all[i];
            }
        }
        // What follows the last newline counts as a paragraph even when empty.
        paragraphs.push_back(cur);
    }
    for (const std::string& p : paragraphs) {
        if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) {
            lines.push_back(strip_prefix(p, prefix));
            continue;
        }
        // Break at blanks so each line fits the box; a word longer than the
        // box stands alone on its line.
        std::string line;
        bool any = false;
        size_t start = 0;
        // The <= lets an empty paragraph through once, so a blank line keeps its height. Doubled
        // blanks give empty words, which puts both blanks back into the line.
        while (start <= p.size()) {
            size_t end = p.find(' ', start);
            if (end == std::string::npos) end = p.size();
            std::string word = p.substr(start, end - start);
            std::string candidate = any ? line + " " + word : word;
            // Measured without its & marks, since they take no width on screen; the raw text is
            // kept and stripped again when the line is stored.
            Line c = strip_prefix(candidate, prefix);
            if (!any || text_width(*f, c.text.data(), int(c.text.size())) <= boxW) {
                line = candidate;
            } else {
                lines.push_back(strip_prefix(line, prefix));
                line = word;
            }
            any = true;
            start = end + 1;
        }
        lines.push_back(strip_prefix(line, prefix));
    }
    int lineH = f->height;
    int totalH = lineH * int(lines.size());
    int maxW = 0;
    for (const Line& l : lines) maxW = std::max(maxW, text_width(*f, l.text.data(), int(l.text.size())));
    // Only the right and bottom edges change, and nothing is drawn.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + maxW;
        rect->bottom = rect->top + totalH;
        return totalH;
    }
    int y = rect->top;
    if (format & DT_SINGLELINE) {
        // Vertical placement applies to single lines only: a box 20 high with a 16 pixel line
        // starts 2 below the top.
        if (format & DT_VCENTER) y = rect->top + (rect->bottom - rect->top - lineH) / 2;
        else if (format & DT_BOTTOM) y = rect->bottom - lineH;
    }
    bool clipped = !(format & DT_NOCLIP);
    if (clipped) {
        // Paired with the RestoreDC after the loop; a return added in between would leave the
        // caller's DC clipped to this box.
        SaveDC(hdc);
        IntersectClipRect(hdc, rect->left, rect->top, rect->right, rect->bottom);
        // Fetched again because the clip region has just changed.
        dc_target(hdc, dc, s);
    }
    for (const Line& l : lines) {
        int w = text_width(*f, l.text.data(), int(l.text.size()));
        int x = rect->left;
        if (format & DT_CENTER) x = rect->left + (boxW - w) / 2;
        else if (format & DT_RIGHT) x = rect->right - w;
        draw_text(*dc, s, *f, x, y, l.text.data(), int(l.text.size()), l.underline);
        y += lineH;
    }
    if (clipped) RestoreDC(hdc, -1);
    return totalH;
}
