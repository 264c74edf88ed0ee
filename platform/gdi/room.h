// What the GDI room's files share: the object table, device contexts, drawing
// surfaces, colour matching and the clip of a DC.
#pragma once
#include <algorithm>
#include <bit>
#include <cstring>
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

// Every GDI object, whatever its kind, starts with this part; the record of
// its kind follows it. The handle table holds them all, so one handle names
// a pen, a bitmap or a DC alike, and the kind says which record it is.
enum class Kind : uint8_t { Brush, Pen, Font, Bitmap, Palette, Region, Dc };

struct Object {
    const Kind kind;
    bool stock = false;
    int selected = 0;              // DCs that hold it
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
};

struct Brush final : Object {
    static constexpr Kind Is = Kind::Brush;
    Brush() : Object(Is) {}
    COLORREF colour = 0;
    bool null = false;
};

struct Pen final : Object {
    static constexpr Kind Is = Kind::Pen;
    Pen() : Object(Is) {}
    int style = PS_SOLID, width = 1;
    COLORREF colour = 0;
};

struct Face;   // text.cpp: a FreeType face at one pixel size

struct Font final : Object {
    static constexpr Kind Is = Kind::Font;
    Font() : Object(Is) {}
    LOGFONT lf{};
    std::shared_ptr<Face> face;   // resolved on first use
};

struct Bitmap final : Object {
    static constexpr Kind Is = Kind::Bitmap;
    Bitmap() : Object(Is) {}
    int width = 1, height = 1, bpp = 1;
    std::vector<uint8_t> p8;
    std::vector<uint32_t> p32;
    HDC selectedIn = 0;    // a bitmap lives in one memory DC at a time
};

struct Palette final : Object {
    static constexpr Kind Is = Kind::Palette;
    Palette() : Object(Is) {}
    std::vector<PALETTEENTRY> entries;
    std::vector<uint8_t> map;   // system index of each entry (palette mode)
    // Answers of nearest_entry, which depend on the entries alone: a saver
    // painting palette-relative colours asks for the same few again and
    // again. Emptied whenever an entry changes.
    struct Nearest {
        COLORREF colour = CLR_INVALID;
        int index = 0;
    };
    mutable std::vector<Nearest> nearestKept;
};
constexpr size_t NearestKeptSize = 4096;
inline size_t nearest_slot(COLORREF rgb) { return (rgb * 2654435761u) >> 20; }

struct Region final : Object {
    static constexpr Kind Is = Kind::Region;
    Region() : Object(Is) {}
    RECT rect{0, 0, 0, 0};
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

// A printer DC has no pixel surface: print.cpp draws its pages into a
// document and answers the document escapes for it.
enum class DcKind { Window, Memory, Printer };

struct Dc final : Object {
    static constexpr Kind Is = Kind::Dc;
    Dc() : Object(Is) {}
    DcKind dcKind = DcKind::Window;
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
    // The surface dc_target found last, kept while the geometry is valid and
    // no object has gone, the display was not set up anew and (window DCs)
    // no window moved. Whatever replaces a bitmap's pixel storage bumps
    // objectEpoch.
    bool surfaceValid = false;
    Surface surface;
    uint64_t surfaceObjectEpoch = 0, surfaceDisplayEpoch = 0, surfaceLayout = 0;
    const uint64_t* layoutCounter = nullptr;
};

using ObjectTable = HandleTable<std::unique_ptr<Object>>;
// The table lives as long as the process, never destroyed: objects a
// program left must outlive the static destructors of the rooms (fonts hold
// FreeType faces). Constant-initialised, so reaching it costs no check.
union ObjectTableStorage {
    ObjectTable table;
    constexpr ObjectTableStorage() : table() {}
    ~ObjectTableStorage() {}
};
extern ObjectTableStorage objectStorage;
inline ObjectTable& objects() { return objectStorage.table; }
inline Object* object(HGDIOBJ h) {   // nullptr for 0 and stale handles
    std::unique_ptr<Object>* p = objects().get(h);
    return p ? p->get() : nullptr;
}
template <class T>
inline T* object(HGDIOBJ h) {        // and of that kind
    Object* o = object(h);
    return o && o->kind == T::Is ? static_cast<T*>(o) : nullptr;
}
inline Dc* dc_of(HDC hdc) { return object<Dc>(hdc); }
void remove_object(HGDIOBJ h);
HDC new_dc(DcKind kind, HWND hwnd, bool client, bool whole);   // with the stock objects selected
extern uint64_t objectEpoch;          // bumped whenever an object other than a brush or pen goes
HGDIOBJ stock(int index);             // the stock object, made on first use

extern Display theDisplay;            // what display() returns, reached without a call
extern uint64_t displayEpoch;         // bumped whenever display_init sets the display up

// The surface and clip of a DC, brought up to date with the window layout.
// False when the DC is stale or its bitmap is gone.
bool dc_target_refresh(HDC hdc, Dc*& dc, Surface& surf);
// The DC with its surface (dc->surface) up to date; nullptr as dc_target fails.
inline Dc* dc_ready(HDC hdc) {
    Dc* dc = dc_of(hdc);
    if (!dc) return nullptr;
    if (dc->surfaceValid && dc->geometryValid && dc->surfaceObjectEpoch == objectEpoch &&
        dc->surfaceDisplayEpoch == displayEpoch &&
        (dc->dcKind == DcKind::Memory || (dc->layoutCounter && *dc->layoutCounter == dc->surfaceLayout)))
        return dc;
    Surface ignored;
    return dc_target_refresh(hdc, dc, ignored) ? dc : nullptr;
}
inline bool dc_target(HDC hdc, Dc*& dc, Surface& surf) {
    dc = dc_ready(hdc);
    if (!dc) return false;
    surf = dc->surface;
    return true;
}
void invalidate_clip(Dc& dc);
inline void touched(const Surface& s) {
    if (s.screen) ++theDisplay.frame;
}

// Moves on the stamp that the DCs' short pixel paths (pixels.cpp) hold by:
// whatever may change what SetPixel, GetPixel or FillRect do through a DC
// calls it.
void pixels_changed();

// Colours.
extern const PALETTEENTRY staticColours[20];
int static_index(int i);   // system index of static colour i (0..19)
// An entry's bytes are red, green, blue and flags, in the order of a colour
// value's bytes on this little-endian host: the colour is the entry read
// whole with the flags dropped, one load on the pixel paths.
static_assert(sizeof(PALETTEENTRY) == 4 && std::endian::native == std::endian::little);
inline COLORREF entry_colour(const PALETTEENTRY& e) {
    uint32_t v;
    std::memcpy(&v, &e, sizeof v);
    return v & 0x00FFFFFFu;
}
inline uint32_t colorref_to_rgb(COLORREF c) {
    return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}
// 0x??RRGGBB turned round is 0xBBGGRR??: the colour value RGB(RR, GG, BB)
// once the top byte is shifted out. One instruction on the pixel paths.
inline COLORREF rgb_to_colorref(uint32_t p) { return __builtin_bswap32(p) >> 8; }
int nearest_static(COLORREF c);          // system index
int nearest_entry(const Palette& p, COLORREF c);
Palette* dc_palette(const Dc& dc);       // selected logical palette (the default one when none)
uint32_t physical_lookup(const Dc& dc, int bpp, COLORREF c);
// The value a pixel of that format gets for c; a plain colour on a true
// colour surface needs no lookup.
// Nor does an index into the palette dc_palette found last, on a palette surface.
inline uint32_t physical(const Dc& dc, int bpp, COLORREF c) {
    uint32_t flag = c >> 24;
    if (bpp == 32 && flag != 1) return colorref_to_rgb(c);
    if (bpp == 8 && flag == 1 && dc.paletteData && dc.paletteCached == dc.s.palette && dc.paletteEpoch == objectEpoch) {
        size_t i = c & 0xFFFF;
        const Palette& p = *dc.paletteData;
        if (i < p.entries.size() && i < p.map.size()) return p.map[i];
    }
    // Nor does a palette-relative colour matched before against that palette.
    if (bpp == 8 && flag == 2 && dc.paletteData && dc.paletteCached == dc.s.palette && dc.paletteEpoch == objectEpoch) {
        const Palette& p = *dc.paletteData;
        COLORREF rgb = c & 0xFFFFFF;
        if (!p.nearestKept.empty()) {
            const Palette::Nearest& k = p.nearestKept[nearest_slot(rgb)];
            if (k.colour == rgb && size_t(k.index) < p.map.size()) return p.map[size_t(k.index)];
        }
    }
    return physical_lookup(dc, bpp, c);
}
// The colour such a pixel shows.
inline COLORREF shown(int bpp, uint32_t value) {
    if (bpp == 32) return rgb_to_colorref(value);
    if (bpp == 1) return value ? RGB(255, 255, 255) : RGB(0, 0, 0);
    return entry_colour(theDisplay.system[value & 0xFF]);
}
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
// Whether a surface point lies inside the DC's clip.
inline bool in_clip(const Dc& dc, int x, int y) {
    const RECT& b = dc.clipBounds;
    if (x < b.left || y < b.top || x >= b.right || y >= b.bottom) return false;
    if (dc.clip.size() == 1) return true;
    for (const RECT& r : dc.clip)
        if (x >= r.left && y >= r.top && x < r.right && y < r.bottom) return true;
    return false;
}

// Fills a rectangle (surface coordinates, already clipped) with a rop.
void fill_span_rect(const Surface& s, const RECT& r, uint32_t pattern, uint8_t rop);
// Fills logical rectangle r of the DC through its clip with a brush colour.
void fill_logical(Dc& dc, const Surface& s, RECT r, uint32_t pattern, uint8_t rop);

// The pixel value of a brush for the surface; false for a null or stale brush.
bool brush_value(Dc& dc, const Surface& s, HBRUSH brush, uint32_t& v);

// The intersection of a and b; false (and an empty out) when they do not meet.
inline bool clip_rect(RECT& out, const RECT& a, const RECT& b) {
    out.left = std::max(a.left, b.left);
    out.top = std::max(a.top, b.top);
    out.right = std::min(a.right, b.right);
    out.bottom = std::min(a.bottom, b.bottom);
    if (out.left >= out.right || out.top >= out.bottom) {
        out = RECT{0, 0, 0, 0};
        return false;
    }
    return true;
}

// Text (text.cpp).
void text_reset();
void fonts_release(Font& f);

// Desktop (display.cpp).
void desktop_reset();

// Printer DCs (print.cpp). printer_create_dc: 0 when the driver names no printer.
HDC printer_create_dc(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
void printer_release(HDC hdc);                 // the DC goes: an open document is abandoned
int printer_device_caps(HDC hdc, int index);
BOOL printer_text_out(HDC hdc, int x, int y, LPCSTR text, int count);
BOOL printer_text_metrics(HDC hdc, TEXTMETRIC* tm);
DWORD printer_text_extent(HDC hdc, LPCSTR text, int count);

// Bitmaps from BMP bytes in the display's format; false for a bad file.
bool decode_bmp(const unsigned char* data, size_t size, Bitmap& out);

}  // namespace tavik::gdi
