// Device contexts and the drawing objects they hold: the object table, stock
// objects, window and memory DCs, their clip, SaveDC, and the device caps.
#include <algorithm>
#include <cstring>
#include <strings.h>
#include "platform/gdi/room.h"

namespace tavik::gdi {

namespace {

// Filled on demand by stock(); a slot whose handle no longer resolves, as after gdi_reset empties
// the table, is made again at the next request.
HGDIOBJ stockHandles[SYSTEM_FIXED_FONT + 1];

// Brushes and pens that went, kept for the next ones: a saver makes and
// deletes a brush per block, and a record made anew costs an allocation.
std::vector<std::unique_ptr<Object>> spareBrushes, sparePens;
// The cap holds for each of the two lists; past it remove_object lets the record be freed.
constexpr size_t SparesKept = 64;

// A spare comes back with the field values of its last use, so the caller must set every field
// again. Each list may hold records of one kind only, since the callers cast the result without a
// check.
template <class T>
std::unique_ptr<Object> new_record(std::vector<std::unique_ptr<Object>>& spares) {
    if (spares.empty()) return std::make_unique<T>();
    std::unique_ptr<Object> o = std::move(spares.back());
    spares.pop_back();
    return o;
}

// stock and selected are reset along with the colour because the record may be a reused one.
std::unique_ptr<Object> make_brush(COLORREF colour, bool null = false) {
    std::unique_ptr<Object> o = new_record<Brush>(spareBrushes);
    Brush& b = static_cast<Brush&>(*o);
    b.stock = false;
    b.selected = 0;
    b.colour = colour;
    b.null = null;
    return o;
}

std::unique_ptr<Object> make_pen(int style, int width, COLORREF colour) {
    std::unique_ptr<Object> o = new_record<Pen>(sparePens);
    Pen& p = static_cast<Pen&>(*o);
    p.stock = false;
    p.selected = 0;
    p.style = style;
    // A width of 0 or below becomes 1, so the pen record never holds less than one.
    p.width = std::max(width, 1);
    p.colour = colour;
    return o;
}

// face must fit lfFaceName with its terminator, as the copy checks no length; the callers here
// pass short literals.
std::unique_ptr<Object> make_font(int pitchAndFamily, int weight, const char* face) {
    auto f = std::make_unique<Font>();
    f->lf.lfHeight = 16;
    f->lf.lfWeight = weight;
    f->lf.lfPitchAndFamily = BYTE(pitchAndFamily);
    std::strcpy(f->lf.lfFaceName, face);
    return f;
}

// An index without a case gives 0 and adds nothing to the table. The stock mark is set before the
// object is added, and it is what makes DeleteObject refuse it.
HGDIOBJ make_stock(int index) {
    std::unique_ptr<Object> o;
    switch (index) {
    case WHITE_BRUSH: o = make_brush(RGB(255, 255, 255)); break;
    case LTGRAY_BRUSH: o = make_brush(RGB(192, 192, 192)); break;
    case GRAY_BRUSH: o = make_brush(RGB(128, 128, 128)); break;
    case DKGRAY_BRUSH: o = make_brush(RGB(64, 64, 64)); break;
    case BLACK_BRUSH: o = make_brush(RGB(0, 0, 0)); break;
    case NULL_BRUSH: o = make_brush(0, true); break;
    case WHITE_PEN: o = make_pen(PS_SOLID, 1, RGB(255, 255, 255)); break;
    case BLACK_PEN: o = make_pen(PS_SOLID, 1, RGB(0, 0, 0)); break;
    case NULL_PEN: o = make_pen(PS_NULL, 1, 0); break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: o = make_font(FIXED_PITCH | FF_MODERN, 0, ""); break;
    case ANSI_VAR_FONT: o = make_font(VARIABLE_PITCH | FF_SWISS, 0, "MS Sans Serif"); break;
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: o = make_font(VARIABLE_PITCH | FF_SWISS, FW_BOLD, "System"); break;
    case DEFAULT_PALETTE: {
        auto p = std::make_unique<Palette>();
        // entries and map grow in step, so position i in both speaks of the same static colour.
        for (int i = 0; i < 20; ++i) {
            p->entries.push_back(staticColours[i]);
            p->map.push_back(uint8_t(static_index(i)));
        }
        o = std::move(p);
        break;
    }
    default: return 0;
    }
    o->stock = true;
    return objects().add(std::move(o));
}

// Only the buffer of the current mode is measured: one index per pixel with a palette, one 32-bit
// value without. A count other than width times height sets the display up again.
void ensure_display() {
    Display& d = display();
    size_t n = size_t(d.width) * d.height;
    if ((d.palette ? d.indices.size() : d.pixels.size()) != n) display_init(d.width, d.height, d.palette);
}

// Object o of handle h takes the DC's slot of its kind.
void select_into(HGDIOBJ& slot, HGDIOBJ h, Object& o) {
    // The old count drops before the new one rises, so selecting the object already in the slot
    // leaves its count unchanged. An old handle that no longer resolves is passed over.
    if (Object* old = object(slot)) --old->selected;
    ++o.selected;
    slot = h;
}

// Each DcState, live or saved, owns one count on each of its five objects. Every hold_state needs
// one release_state, or DeleteObject would refuse the object for good or allow it too early.
void release_state(DcState& s) {
    for (HGDIOBJ h : {s.pen, s.brush, s.font, s.bitmap, HGDIOBJ(s.palette)})
        if (Object* o = object(h)) --o->selected;
}

void hold_state(DcState& s) {
    for (HGDIOBJ h : {s.pen, s.brush, s.font, s.bitmap, HGDIOBJ(s.palette)})
        if (Object* o = object(h)) ++o->selected;
}

// Gives back the counts of the live state and of every saved level before the record goes, since
// the handles are known only from there.
void destroy_dc(HDC hdc) {
    Dc* dc = dc_of(hdc);
    if (!dc) return;
    if (dc->dcKind == DcKind::Printer) printer_release(hdc);
    release_state(dc->s);
    for (DcState& st : dc->saved) release_state(st);
    if (Bitmap* b = object<Bitmap>(dc->s.bitmap)) b->selectedIn = 0;
    // Copied out now because remove_object ends the record that dc points to.
    HBITMAP own = dc->defaultBitmap;
    remove_object(hdc);
    // Its own default bitmap goes with it, unless another DC holds it now.
    if (Bitmap* b = object<Bitmap>(own)) {
        // selectedIn was cleared above if this DC held the bitmap, so a value left here names
        // another DC. Then the bitmap stays, and without its stock mark DeleteObject can take it
        // once it is free.
        if (b->selectedIn == 0) remove_object(own);
        else b->stock = false;
    }
}

// base is in device coordinates, while the user's rectangles are logical and are moved by the
// origin first. With origin (10,20), a user clip {0,0,50,50} becomes {10,20,60,70}, and a base of
// {0,0,40,40} leaves {10,20,40,40}.
void compute_clip(Dc& dc, const std::vector<RECT>& base) {
    dc.clip.clear();
    if (!dc.s.userClip) {
        dc.clip = base;
    } else {
        for (const RECT& b : base)
            for (const RECT& u : dc.s.clipRects) {
                RECT dev{u.left + dc.origin.x, u.top + dc.origin.y, u.right + dc.origin.x, u.bottom + dc.origin.y};
                RECT r;
                if (clip_rect(r, b, dev)) dc.clip.push_back(r);
            }
    }
    // An empty clip keeps these zero bounds. The first rectangle replaces them instead of being
    // merged, or a lone {10,20,40,40} would get bounds starting at (0,0).
    RECT bounds{0, 0, 0, 0};
    bool first = true;
    for (const RECT& r : dc.clip) {
        if (first) bounds = r;
        else {
            bounds.left = std::min(bounds.left, r.left);
            bounds.top = std::min(bounds.top, r.top);
            bounds.right = std::max(bounds.right, r.right);
            bounds.bottom = std::max(bounds.bottom, r.bottom);
        }
        first = false;
    }
    dc.clipBounds = bounds;
}

// The logical rectangles drawing may touch now, for clip edits.
std::vector<RECT> current_logical_clip(HDC hdc) {
    Dc* dc;
    Surface s;
    if (!dc_target(hdc, dc, s)) return {};
    if (dc->s.userClip) return dc->s.clipRects;
    // With no user clip the whole signed 16-bit range stands for "everything", giving the clip
    // edits a real rectangle to cut from.
    return {RECT{-32768, -32768, 32767, 32767}};
}

// Reads the computed clip, not the user's rectangles, so callers run dc_target after
// invalidate_clip and before this.
int clip_complexity(Dc& dc) {
    if (dc.clip.empty()) return 1;          // NULLREGION
    return dc.clip.size() == 1 ? 2 : 3;     // SIMPLEREGION, COMPLEXREGION
}

}  // namespace

// constinit makes the compiler prove constant initialisation, so the storage is ready before any
// static constructor runs.
constinit ObjectTableStorage objectStorage;
// Moves on when an object other than a brush or pen goes; keep_surface stamps it on a DC beside
// the raw pixel pointers it keeps.
uint64_t objectEpoch = 1;

// Ends an object whatever its stock mark or selection count; the checks are the caller's, as in
// DeleteObject. A handle that is not in the table does nothing.
void remove_object(HGDIOBJ h) {
    std::optional<std::unique_ptr<Object>> gone = objects().take(h);
    if (!gone) return;
    std::unique_ptr<Object>& o = *gone;
    // Brushes and pens are found by handle at every use and nothing keeps
    // their address, so their going (a saver makes and deletes one per
    // block) leaves the kept DCs, surfaces, palettes and pixel paths good.
    if (o->kind == Kind::Brush || o->kind == Kind::Pen) {
        auto& spares = o->kind == Kind::Brush ? spareBrushes : sparePens;
        if (spares.size() < SparesKept) spares.push_back(std::move(o));
        return;
    }
    // A bitmap's pixels go with its record, and DCs may have kept pointers to them, so the epoch
    // must move.
    ++objectEpoch;
    pixels_changed();
}

// Leaves the bitmap slot for CreateCompatibleDC to fill, as only memory DCs get one. Returns 0
// when the table takes no more.
HDC new_dc(DcKind kind, HWND hwnd, bool client, bool whole) {
    auto o = std::make_unique<Dc>();
    Dc& dc = *o;
    dc.dcKind = kind;
    dc.hwnd = hwnd;
    dc.client = client;
    dc.wholeScreen = whole;
    DcState& s = dc.s;
    s.pen = stock(BLACK_PEN);
    s.brush = stock(WHITE_BRUSH);
    s.font = stock(SYSTEM_FONT);
    s.palette = stock(DEFAULT_PALETTE);
    HDC h = objects().add(std::move(o));
    // s lies inside the record handed to the table, so it is touched only if the add succeeded; a
    // failed add must leave no counts on the stock objects either.
    if (h) hold_state(s);
    return h;
}

// Makes each stock object at its first request and gives the same handle from then on while it
// resolves. An index out of range gives 0.
HGDIOBJ stock(int index) {
    if (index < 0 || index > SYSTEM_FIXED_FONT) return 0;
    if (!object(stockHandles[index])) stockHandles[index] = make_stock(index);
    return stockHandles[index];
}

// Only marks the geometry stale; dc_target_refresh does the work at the next lookup. Needed after
// any change to the user clip or the selected bitmap.
void invalidate_clip(Dc& dc) {
    dc.geometryValid = false;
    pixels_changed();
}

// Keeps what dc_target found for the calls that follow.
static bool keep_surface(Dc& dc, const Surface& surf, uint64_t layout) {
    dc.surface = surf;
    dc.surfaceValid = dc.dcKind == DcKind::Window || dc.dcKind == DcKind::Memory;
    // The stamps record the state of objects, display and layout the kept pointers belong to. A
    // memory DC has no window layout, so its caller passes 0.
    dc.surfaceObjectEpoch = objectEpoch;
    dc.surfaceDisplayEpoch = displayEpoch;
    dc.surfaceLayout = layout;
    if (!dc.layoutCounter) dc.layoutCounter = wm_layout_counter();
    return true;
}

// Looks everything up anew, redoing the clip only when it is stale. dc is set for any DC handle,
// even when the result is false, as for a printer DC or a memory DC without a bitmap; surf is then
// not filled.
bool dc_target_refresh(HDC hdc, Dc*& dc, Surface& surf) {
    dc = dc_of(hdc);
    if (!dc) return false;
    // Cleared first, so that an early return leaves no old surface marked good.
    dc->surfaceValid = false;
    if (dc->dcKind == DcKind::Printer) return false;   // pages are not pixels
    if (dc->dcKind == DcKind::Memory) {
        Bitmap* b = object<Bitmap>(dc->s.bitmap);
        if (!b) return false;
        Bitmap& bm = *b;
        surf.width = bm.width;
        surf.height = bm.height;
        surf.bpp = bm.bpp;
        // Bitmaps of 1 and 8 bits both keep one byte per pixel in p8, those of 32 bits use p32;
        // the unused one is passed as null.
        surf.p8 = bm.p8.empty() ? nullptr : bm.p8.data();
        surf.p32 = bm.p32.empty() ? nullptr : bm.p32.data();
        surf.screen = false;
        if (!dc->geometryValid) {
            dc->origin = POINT{0, 0};
            compute_clip(*dc, {RECT{0, 0, bm.width, bm.height}});
            dc->geometryValid = true;
        }
        return keep_surface(*dc, surf, 0);
    }
    // Must come before the pixel pointers are taken, since setting up the display can replace the
    // buffers.
    ensure_display();
    Display& d = display();
    surf.width = d.width;
    surf.height = d.height;
    surf.bpp = d.palette ? 8 : 32;
    surf.p8 = d.palette ? d.indices.data() : nullptr;
    surf.p32 = d.palette ? nullptr : d.pixels.data();
    surf.screen = true;
    RECT screen{0, 0, d.width, d.height};
    if (dc->wholeScreen) {
        // A clip kept from a larger screen would reach past the buffer, so it is also redone when
        // its bounds exceed the present size.
        if (!dc->geometryValid || dc->clipBounds.right > d.width || dc->clipBounds.bottom > d.height) {
            dc->origin = POINT{0, 0};
            compute_clip(*dc, {screen});
            dc->geometryValid = true;
        }
        return keep_surface(*dc, surf, wm_layout_generation());
    }
    // Any change of the window layout moves this number, and a window DC then asks again for its
    // origin and visible parts.
    uint64_t gen = wm_layout_generation();
    if (!dc->geometryValid || gen != dc->generation) {
        dc->visible.clear();
        // When the window manager cannot answer, the visible list is emptied: the lookup still
        // succeeds, but the clip is empty and admits no drawing.
        if (!wm_dc_geometry(dc->hwnd, dc->client, &dc->origin, &dc->visible)) dc->visible.clear();
        std::vector<RECT> base;
        for (const RECT& r : dc->visible) {
            RECT c;
            // Parts of a window beyond the screen are cut off here, which keeps the clip within
            // the pixel buffer.
            if (clip_rect(c, r, screen)) base.push_back(c);
        }
        compute_clip(*dc, base);
        dc->generation = gen;
        dc->geometryValid = true;
    }
    return keep_surface(*dc, surf, gen);
}

}  // namespace tavik::gdi

using namespace tavik;
using namespace tavik::gdi;

// Each call makes a new DC, which ReleaseDC or DeleteDC must end. Window 0 means the whole screen;
// for others the geometry call with null outputs only tests the handle.
HDC GetDC(HWND hwnd) {
    if (fault_hit(Fault::GetDC)) return 0;
    if (hwnd != 0 && !wm_dc_geometry(hwnd, true, nullptr, nullptr)) return 0;
    return new_dc(DcKind::Window, hwnd, true, hwnd == 0);
}

HDC GetWindowDC(HWND hwnd) {
    if (fault_hit(Fault::GetDC)) return 0;
    if (hwnd != 0 && !wm_dc_geometry(hwnd, false, nullptr, nullptr)) return 0;
    return new_dc(DcKind::Window, hwnd, false, hwnd == 0);
}

// The window argument is ignored. Memory and printer DCs are refused with 0, but a DC from
// CreateDC("DISPLAY") is of the window kind and is accepted.
int ReleaseDC(HWND, HDC hdc) {
    Dc* dc = dc_of(hdc);
    if (!dc || dc->dcKind != DcKind::Window) return 0;
    destroy_dc(hdc);
    return 1;
}

HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData) {
    if (driver && strcasecmp(driver, "DISPLAY") == 0) return new_dc(DcKind::Window, 0, true, true);
    return printer_create_dc(driver, device, output, initData);
}

// hdc is only checked, not copied from: the new DC starts with its own monochrome bitmap whatever
// the given one holds.
HDC CreateCompatibleDC(HDC hdc) {
    if (hdc != 0) {
        Dc* base = dc_of(hdc);
        if (!base) return 0;
    }
    auto b = std::make_unique<Bitmap>();
    b->stock = true;   // the default 1x1 monochrome bitmap of this DC
    b->p8.assign(1, 0);
    // b is moved into the table next, so the plain pointer is kept to reach the record afterwards.
    Bitmap* own = b.get();
    HBITMAP bm = objects().add(std::move(b));
    HDC h = new_dc(DcKind::Memory, 0, true, false);
    // Either add may fail alone, so whichever half was made is taken back.
    if (!h || !bm) {
        if (h) destroy_dc(h);
        remove_object(bm);
        return 0;
    }
    Dc* dc = dc_of(h);
    dc->s.bitmap = bm;
    dc->defaultBitmap = bm;
    // new_dc counted the state's objects before this bitmap was in it, so its count is set by
    // hand.
    own->selected = 1;
    own->selectedIn = h;
    return h;
}

BOOL DeleteDC(HDC hdc) {
    Dc* dc = dc_of(hdc);
    if (!dc) return FALSE;
    destroy_dc(hdc);
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
    Dc* dc = dc_of(hdc);
    if (!dc) return 0;
    if (dc->dcKind == DcKind::Printer) return printer_device_caps(hdc, index);
    const Display& d = display();
    bool pal = d.palette;
    if (dc->dcKind == DcKind::Memory) {
        // A memory DC answers for the display it belongs to, but its colour
        // depth is its bitmap's.
        Bitmap* b = object<Bitmap>(dc->s.bitmap);
        // 32-bit bitmaps are reported as 24, the same figure the display gives without a palette.
        if (index == BITSPIXEL && b) return b->bpp == 1 ? 1 : (pal ? 8 : 24);
    }
    switch (index) {
    case DRIVERVERSION: return 0x030A;
    case TECHNOLOGY: return DT_RASDISPLAY;
    // Millimetres at 96 dots per inch, 25.4 mm to the inch, multiplied before dividing: 640 pixels
    // give 162560 / 960 = 169.
    case HORZSIZE: return d.width * 254 / (96 * 10);
    case VERTSIZE: return d.height * 254 / (96 * 10);
    case HORZRES: return d.width;
    case VERTRES: return d.height;
    case BITSPIXEL: return pal ? 8 : 24;
    case PLANES: return 1;
    case NUMBRUSHES: return pal ? 20 : -1;
    case NUMPENS: return pal ? 20 : -1;
    case NUMFONTS: return 0;
    case NUMCOLORS: return pal ? 20 : -1;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP | RC_DIBTODEV | (pal ? RC_PALETTE : 0);
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case SIZEPALETTE: return pal ? 256 : 0;
    case NUMRESERVED: return pal ? 20 : 0;
    case COLORRES: return pal ? 18 : 24;
    default: return 0;
    }
}

// The saved copy takes counts of its own, so an object named only by a saved level still cannot be
// deleted. The result is the new depth, counted from 1, which RestoreDC accepts.
int SaveDC(HDC hdc) {
    Dc* dc = dc_of(hdc);
    if (!dc) return 0;
    dc->saved.push_back(dc->s);
    hold_state(dc->saved.back());
    return int(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved) {
    Dc* dc = dc_of(hdc);
    if (!dc || dc->saved.empty()) return FALSE;
    int n = int(dc->saved.size());
    // Negative numbers count back from the newest level: with three saved, -1 means 3 and -3 means
    // 1. Zero is refused below.
    if (saved < 0) saved = n + 1 + saved;
    if (saved < 1 || saved > n) return FALSE;
    HGDIOBJ oldBitmap = dc->s.bitmap;
    release_state(dc->s);
    dc->s = dc->saved[size_t(saved - 1)];
    // The restored level and all newer ones are dropped. Their counts are given back before the
    // resize loses the handles, and hold_state then counts the live state afresh.
    for (size_t i = size_t(saved - 1); i < dc->saved.size(); ++i) release_state(dc->saved[i]);
    dc->saved.resize(size_t(saved - 1));
    hold_state(dc->s);
    // selectedIn follows the live state only, so it must move from the bitmap put aside to the one
    // restored.
    if (dc->s.bitmap != oldBitmap) {
        if (Bitmap* b = object<Bitmap>(oldBitmap)) b->selectedIn = 0;
        if (Bitmap* b = object<Bitmap>(dc->s.bitmap)) b->selectedIn = hdc;
    }
    invalidate_clip(*dc);
    return TRUE;
}

HGDIOBJ GetStockObject(int index) { return stock(index); }

// Returns the handle that was in the slot, for the caller to select back. Regions differ: they
// return the clip's complexity. Kinds without a case, palettes among them, give 0.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj) {
    Dc* dc = dc_of(hdc);
    Object* o = object(obj);
    if (!dc || !o) return 0;
    DcState& s = dc->s;
    HGDIOBJ old = 0;
    switch (o->kind) {
    case Kind::Brush: old = s.brush; select_into(s.brush, obj, *o); return old;
    case Kind::Pen: old = s.pen; select_into(s.pen, obj, *o); return old;
    case Kind::Font: old = s.font; select_into(s.font, obj, *o); return old;
    case Kind::Bitmap: {
        Bitmap& b = static_cast<Bitmap&>(*o);
        if (dc->dcKind != DcKind::Memory) return 0;
        // Selecting the bitmap already held changes nothing, neither counts nor clip.
        if (b.selectedIn == hdc) return obj;
        if (b.selectedIn != 0) return 0;   // it lives in another DC
        old = s.bitmap;
        if (Bitmap* prev = object<Bitmap>(old)) prev->selectedIn = 0;
        select_into(s.bitmap, obj, *o);
        b.selectedIn = hdc;
        // The new bitmap may have another size, and the clip of a memory DC is cut from its
        // bitmap's rectangle.
        invalidate_clip(*dc);
        return old;
    }
    case Kind::Region: {
        s.userClip = true;
        // The rectangle is copied and replaces any earlier user clip; the region takes no count,
        // so it may be deleted at once.
        s.clipRects = {static_cast<Region&>(*o).rect};
        invalidate_clip(*dc);
        Surface surf;
        Dc* d2;
        // Called for its effect: it rebuilds the clip that clip_complexity reads.
        dc_target(hdc, d2, surf);
        return HGDIOBJ(clip_complexity(*dc));
    }
    default: return 0;
    }
}

// The count covers live and saved states of all DCs, so an object that RestoreDC could bring back
// is refused too. DCs must go through DeleteDC or ReleaseDC.
BOOL DeleteObject(HGDIOBJ obj) {
    Object* o = object(obj);
    if (!o || o->stock || o->kind == Kind::Dc || o->selected > 0) return FALSE;
    if (o->kind == Kind::Bitmap && static_cast<Bitmap&>(*o).selectedIn) return FALSE;
    // Must run while the font record still exists, so before remove_object.
    if (o->kind == Kind::Font) fonts_release(static_cast<Font&>(*o));
    remove_object(obj);
    return TRUE;
}

// For bitmaps, brushes and fonts a null out asks for the size needed, and a short size gets the
// leading part. The max keeps a negative size from turning into a huge copy length.
int GetObject(HGDIOBJ obj, int size, void* out) {
    Object* o = object(obj);
    if (!o) return 0;
    switch (o->kind) {
    case Kind::Bitmap: {
        const Bitmap& bm = static_cast<Bitmap&>(*o);
        BITMAP b{};
        b.bmType = 0;
        b.bmWidth = bm.width;
        b.bmHeight = bm.height;
        b.bmBitsPixel = BYTE(bm.bpp == 32 ? 24 : bm.bpp);
        b.bmPlanes = 1;
        // Rows are rounded up to whole 16-bit words: 17 pixels at 1 bit give (17 + 15) / 16 = 2
        // words, or 4 bytes.
        b.bmWidthBytes = ((bm.width * b.bmBitsPixel + 15) / 16) * 2;
        if (!out) return int(sizeof b);
        int n = std::min<int>(size, sizeof b);
        std::memcpy(out, &b, size_t(std::max(n, 0)));
        return n;
    }
    case Kind::Brush: {
        const Brush& b = static_cast<Brush&>(*o);
        LOGBRUSH lb{UINT(b.null ? BS_NULL : BS_SOLID), b.colour, 0};
        if (!out) return int(sizeof lb);
        int n = std::min<int>(size, sizeof lb);
        std::memcpy(out, &lb, size_t(std::max(n, 0)));
        return n;
    }
    case Kind::Font: {
        if (!out) return int(sizeof(LOGFONT));
        int n = std::min<int>(size, sizeof(LOGFONT));
        std::memcpy(out, &static_cast<Font&>(*o).lf, size_t(std::max(n, 0)));
        return n;
    }
    case Kind::Palette: {
        // Only the entry count is handed out, as a 16-bit value; a null out gives 2, a size below
        // 2 gives 0.
        if (size < 2 || !out) return out ? 0 : 2;
        WORD count = WORD(static_cast<Palette&>(*o).entries.size());
        std::memcpy(out, &count, 2);
        return 2;
    }
    default: return 0;
    }
}

HBRUSH CreateSolidBrush(COLORREF colour) { return objects().add(make_brush(colour)); }

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
    if (!lb) return 0;
    // Every style other than BS_NULL becomes a solid brush of the given colour.
    return objects().add(make_brush(lb->lbColor, lb->lbStyle == BS_NULL));
}

HPEN CreatePen(int style, int width, COLORREF colour) { return objects().add(make_pen(style, width, colour)); }

HFONT CreateFontIndirect(const LOGFONT* lf) {
    if (!lf) return 0;
    auto f = std::make_unique<Font>();
    f->lf = *lf;
    return objects().add(std::move(f));
}

// The limits keep the count at 16384 * 16384 = 268435456 pixels at most. Pixels start at zero, and
// anything but 32 bits takes one byte per pixel.
static HBITMAP new_bitmap(int width, int height, int bpp) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return 0;
    auto h = std::make_unique<Bitmap>();
    Bitmap& b = *h;
    b.width = width;
    b.height = height;
    b.bpp = bpp;
    size_t n = size_t(width) * height;
    if (bpp == 32) b.p32.assign(n, 0);
    else b.p8.assign(n, 0);
    return objects().add(std::move(h));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    Dc* dc = dc_of(hdc);
    if (!dc || fault_hit(Fault::CreateCompatibleBitmap)) return 0;
    int bpp = display().palette ? 8 : 32;
    if (dc->dcKind == DcKind::Memory) {
        // The format of the bitmap the DC holds: monochrome while it still
        // holds its default bitmap.
        Bitmap* b = object<Bitmap>(dc->s.bitmap);
        bpp = b ? b->bpp : 1;
    }
    // A zero width or height gives a 1x1 monochrome bitmap, not a failure; negative sizes fall
    // through to new_bitmap, which returns 0.
    if (width == 0 || height == 0) return new_bitmap(1, 1, 1);
    return new_bitmap(width, height, bpp);
}

// One plane of one bit stays monochrome; every other format takes the depth of the display, and
// bits are copied only for the pairs handled below.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    int bpp = (planes == 1 && bitsPerPixel == 1) ? 1 : (display().palette ? 8 : 32);
    HBITMAP h = new_bitmap(width, height, bpp);
    Bitmap* made = object<Bitmap>(h);
    if (!made || !bits) return h;
    Bitmap& b = *made;
    const uint8_t* src = static_cast<const uint8_t*>(bits);
    if (bpp == 1) {
        // Source rows are padded to 16 bits, the stored ones are not: 9 pixels take 2 bytes. The
        // leftmost pixel is the top bit, so x = 9 is byte 1 shifted by 6.
        int stride = ((width + 15) / 16) * 2;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                b.p8[size_t(y) * width + x] = (src[size_t(y) * stride + x / 8] >> (7 - x % 8)) & 1;
    } else if (bpp == 8 && bitsPerPixel == 8) {
        int stride = ((width + 1) / 2) * 2;
        for (int y = 0; y < height; ++y) std::memcpy(&b.p8[size_t(y) * width], src + size_t(y) * stride, size_t(width));
    } else if (bpp == 32 && (bitsPerPixel == 24 || bitsPerPixel == 32)) {
        int bytes = int(bitsPerPixel) / 8;
        // Three 24-bit pixels are 9 bytes, padded to 10.
        int stride = ((width * bytes + 1) / 2) * 2;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = src + size_t(y) * stride + size_t(x) * bytes;
                // Source bytes come blue, green, red: 0x10, 0x20, 0x30 become 0x302010. A fourth
                // byte is dropped.
                b.p32[size_t(y) * width + x] = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
            }
    }
    return h;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    auto h = std::make_unique<Region>();
    // Corners may come in any order: (50,40,10,20) is stored as {10,20,50,40}.
    h->rect = RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    return objects().add(std::move(h));
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    Dc* dc = dc_of(hdc);
    if (!dc) return 0;
    std::vector<RECT> cur = current_logical_clip(hdc);
    RECT cut{left, top, right, bottom};
    std::vector<RECT> next;
    for (const RECT& r : cur) {
        RECT c;
        if (clip_rect(c, r, cut)) next.push_back(c);
    }
    // Set even when nothing is left: a user clip with no rectangles shuts out all drawing, while
    // no user clip leaves it open.
    dc->s.userClip = true;
    dc->s.clipRects = next;
    invalidate_clip(*dc);
    Surface s;
    dc_target(hdc, dc, s);
    return clip_complexity(*dc);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    Dc* dc = dc_of(hdc);
    if (!dc) return 0;
    std::vector<RECT> cur = current_logical_clip(hdc);
    RECT cut{left, top, right, bottom};
    std::vector<RECT> next;
    for (const RECT& r : cur) {
        RECT c;
        if (!clip_rect(c, r, cut)) {
            next.push_back(r);
            continue;
        }
        // The rest is split into full-width bands above and below and side pieces as high as the
        // cut, so none overlap. Cutting {20,30,60,70} from {0,0,100,100} leaves {0,0,100,30},
        // {0,70,100,100}, {0,30,20,70} and {60,30,100,70}.
        if (r.top < c.top) next.push_back(RECT{r.left, r.top, r.right, c.top});
        if (c.bottom < r.bottom) next.push_back(RECT{r.left, c.bottom, r.right, r.bottom});
        if (r.left < c.left) next.push_back(RECT{r.left, c.top, c.left, c.bottom});
        if (c.right < r.right) next.push_back(RECT{c.right, c.top, r.right, c.bottom});
    }
    dc->s.userClip = true;
    dc->s.clipRects = next;
    invalidate_clip(*dc);
    Surface s;
    dc_target(hdc, dc, s);
    return clip_complexity(*dc);
}

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
    Dc* dc = dc_of(hdc);
    if (!dc) return CLR_INVALID;
    COLORREF old = dc->s.textColour;
    dc->s.textColour = colour;
    return old;
}
COLORREF GetTextColor(HDC hdc) {
    Dc* dc = dc_of(hdc);
    return dc ? dc->s.textColour : CLR_INVALID;
}
COLORREF SetBkColor(HDC hdc, COLORREF colour) {
    Dc* dc = dc_of(hdc);
    if (!dc) return CLR_INVALID;
    COLORREF old = dc->s.bkColour;
    dc->s.bkColour = colour;
    return old;
}
COLORREF GetBkColor(HDC hdc) {
    Dc* dc = dc_of(hdc);
    return dc ? dc->s.bkColour : CLR_INVALID;
}
int SetBkMode(HDC hdc, int mode) {
    Dc* dc = dc_of(hdc);
    // An unknown mode returns 0 and leaves the old one in force.
    if (!dc || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
    int old = dc->s.bkMode;
    dc->s.bkMode = mode;
    return old;
}
int GetBkMode(HDC hdc) {
    Dc* dc = dc_of(hdc);
    return dc ? dc->s.bkMode : 0;
}
int SetStretchBltMode(HDC hdc, int mode) {
    Dc* dc = dc_of(hdc);
    if (!dc || mode < BLACKONWHITE || mode > COLORONCOLOR) return 0;
    int old = dc->s.stretchMode;
    dc->s.stretchMode = mode;
    return old;
}
int GetStretchBltMode(HDC hdc) {
    Dc* dc = dc_of(hdc);
    return dc ? dc->s.stretchMode : 0;
}

namespace tavik {

// out may be null, which makes this a plain test that the handle is a region.
bool region_rect(HRGN rgn, RECT* out) {
    gdi::Region* o = gdi::object<gdi::Region>(rgn);
    if (!o) return false;
    if (out) *out = o->rect;
    return true;
}

// Fonts are released first, while their records still exist; clear() then drops every object, DCs
// and stock objects included.
void gdi_reset() {
    gdi::objects().for_each([](uint16_t, std::unique_ptr<gdi::Object>& o) {
        if (o->kind == gdi::Kind::Font) gdi::fonts_release(static_cast<gdi::Font&>(*o));
    });
    gdi::objects().clear();
    // clear() does not pass through remove_object, so the epoch is moved here by hand.
    ++gdi::objectEpoch;
    gdi::pixels_changed();
    gdi::palette_reset();
    gdi::text_reset();
    ++display().frame;
}

}  // namespace tavik
