// What the GDI room's files share: the object table, device contexts, drawing
// surfaces, colour matching and the clip of a DC.
#pragma once
#include <memory>
#include <vector>
#include "platform/core/handles.h"
#include "platform/internal/layer.h"

namespace tavik::gdi {

// Pixels of a surface are "physical" values: bpp 1 holds one byte per pixel,
// 0 black and 1 white; bpp 8 holds system palette indices; bpp 32 holds
// 0x00RRGGBB.
struct Surface {
    int width = 0, height = 0;
    int bpp = 8;
    uint8_t* p8 = nullptr;
    uint32_t* p32 = nullptr;
    bool screen = false;   // drawing bumps display().frame
};

struct Bitmap {
    int width = 1, height = 1, bpp = 1;
    std::vector<uint8_t> p8;
    std::vector<uint32_t> p32;
    HDC selectedIn = 0;    // a bitmap lives in one memory DC at a time
};

struct Palette {
    std::vector<PALETTEENTRY> entries;
    std::vector<uint8_t> map;   // system index of each entry (palette mode)
};

struct Face;   // text.cpp: a FreeType face at one pixel size

struct FontData {
    LOGFONT lf{};
    std::shared_ptr<Face> face;   // resolved on first use
};

// The drawing state SaveDC keeps.
struct DcState {
    HGDIOBJ pen = 0, brush = 0, font = 0, bitmap = 0;
    HPALETTE palette = 0;
    bool backgroundPalette = false;   // SelectPalette's forceBackground
    COLORREF textColour = RGB(0, 0, 0), bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE, stretchMode = BLACKONWHITE;
    POINT pos{0, 0};
    bool userClip = false;
    std::vector<RECT> clipRects;   // logical coordinates, valid when userClip
};

// A printer device would be another kind here: the print room gives it its
// own page surface and answers the document escapes for it.
enum class DcKind { Window, Memory };

struct Dc {
    DcKind kind = DcKind::Window;
    HWND hwnd = 0;
    bool client = true;
    bool wholeScreen = false;   // GetDC(0)
    HBITMAP defaultBitmap = 0;  // memory DCs: the 1x1 monochrome bitmap they start with
    DcState s;
    std::vector<DcState> saved;
    // Cached geometry: origin on the surface and the rectangles drawing may
    // touch (surface coordinates), with their bounds.
    bool geometryValid = false;
    uint64_t generation = 0;
    POINT origin{0, 0};
    std::vector<RECT> visible;   // window DCs: from the window manager
    std::vector<RECT> clip;
    RECT clipBounds{0, 0, 0, 0};
    // The selected palette's data, while objectEpoch and the handle hold.
    HPALETTE paletteCached = 0;
    uint64_t paletteEpoch = 0;
    Palette* paletteData = nullptr;
};

enum class Kind { Brush, Pen, Font, Bitmap, Palette, Region, Dc };

struct Object {
    Kind kind = Kind::Brush;
    bool stock = false;
    int selected = 0;              // DCs that hold it
    COLORREF colour = 0;           // brush, pen
    bool nullBrush = false;
    int penStyle = PS_SOLID, penWidth = 1;
    FontData font;
    Bitmap bitmap;
    Palette palette;
    RECT rgn{0, 0, 0, 0};
    Dc dc;
};

using ObjectTable = HandleTable<std::unique_ptr<Object>>;
ObjectTable& objects();
Object* object(HGDIOBJ h);            // nullptr for 0 and stale handles
Object* object(HGDIOBJ h, Kind kind); // and of that kind
Dc* dc_of(HDC hdc);
void remove_object(HGDIOBJ h);
extern uint64_t objectEpoch;          // bumped whenever an object goes
HGDIOBJ stock(int index);             // the stock object, made on first use

// The surface and clip of a DC, brought up to date with the window layout.
// False when the DC is stale or its bitmap is gone.
bool dc_target(HDC hdc, Dc*& dc, Surface& surf);
void invalidate_clip(Dc& dc);
inline void touched(const Surface& s) {
    if (s.screen) ++display().frame;
}

// Colours.
extern const PALETTEENTRY staticColours[20];
int static_index(int i);   // system index of static colour i (0..19)
inline COLORREF entry_colour(const PALETTEENTRY& e) { return RGB(e.peRed, e.peGreen, e.peBlue); }
inline uint32_t colorref_to_rgb(COLORREF c) {
    return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}
inline COLORREF rgb_to_colorref(uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }
int nearest_static(COLORREF c);          // system index
int nearest_entry(const Palette& p, COLORREF c);
Palette* dc_palette(const Dc& dc);       // selected logical palette (the default one when none)
uint32_t physical(const Dc& dc, int bpp, COLORREF c);   // the value a pixel of that format gets for c
COLORREF shown(int bpp, uint32_t value);                 // the colour such a pixel shows
void palette_reset();
void fill_static_colours();

// Raster operations on physical values.
uint32_t rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d);
inline uint32_t value_mask(int bpp) { return bpp == 1 ? 1u : bpp == 8 ? 0xFFu : 0xFFFFFFu; }

// Pixel access on a surface (no clipping).
inline uint32_t get_px(const Surface& s, int x, int y) {
    size_t i = size_t(y) * s.width + x;
    return s.bpp == 32 ? s.p32[i] : s.p8[i];
}
inline void put_px(const Surface& s, int x, int y, uint32_t v) {
    size_t i = size_t(y) * s.width + x;
    if (s.bpp == 32) s.p32[i] = v;
    else s.p8[i] = uint8_t(v);
}
// Fills a rectangle (surface coordinates, already clipped) with a rop.
void fill_span_rect(const Surface& s, const RECT& r, uint32_t pattern, uint8_t rop);
// Fills logical rectangle r of the DC through its clip with a brush colour.
void fill_logical(Dc& dc, const Surface& s, RECT r, uint32_t pattern, uint8_t rop);

// The pixel value of a brush for the surface; false for a null or stale brush.
bool brush_value(Dc& dc, const Surface& s, HBRUSH brush, uint32_t& v);

bool clip_rect(RECT& out, const RECT& a, const RECT& b);

// Text (text.cpp).
void text_reset();
void fonts_release(FontData& f);

// Desktop (display.cpp).
void desktop_reset();

// Bitmaps from BMP bytes in the display's format; false for a bad file.
bool decode_bmp(const unsigned char* data, size_t size, Bitmap& out);

}  // namespace tavik::gdi
