// Colour matching and logical palettes: the system palette with its 20 static
// colours, realisation of logical palettes into it, and the mapping of a
// colour value to the pixel value a surface stores for it.
#include <cstring>
#include "platform/gdi/room.h"

namespace tavik::gdi {

// The first ten go to system entries 0..9 and the last ten to 246..255, so
// entry i and entry 255 - i are complements (or nearly so for the greys).
const PALETTEENTRY staticColours[20] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

// Turns 0 to 19 into a system index: 9 stays 9, 10 becomes 246 and 19 becomes 255.
int static_index(int i) { return i < 10 ? i : 236 + i; }

namespace {

// Who holds each system entry. The table runs parallel to display().system, so a change to one
// usually needs a change to the other. Static entries are never given to a palette.
enum Owner : uint8_t { Free, Static, Foreground, Background };
Owner owners[256];

// The squared distance is at most 3 * 255 * 255 = 195075, well below the 1 << 30 the searches
// start from, so the first candidate always wins over the start value.
int distance(COLORREF c, const PALETTEENTRY& e) {
    int dr = int(GetRValue(c)) - e.peRed, dg = int(GetGValue(c)) - e.peGreen, db = int(GetBValue(c)) - e.peBlue;
    return dr * dr + dg * dg + db * db;
}

// Flags are left out, since a program's entry may carry some while system entries are stored with
// 0.
bool same(const PALETTEENTRY& a, const PALETTEENTRY& b) {
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

// Nearest among the system entries that are statics or belong to the
// realisation in progress (`mine`).
int nearest_system(const PALETTEENTRY& e, Owner mine) {
    const auto& sys = display().system;
    COLORREF c = entry_colour(e);
    int best = 0, bestD = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        // Entries that are free or held by the other kind of palette may change colour later, so
        // they are no lasting match.
        if (owners[i] != Static && owners[i] != mine) continue;
        int d = distance(c, sys[i]);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

}  // namespace

// All claims by logical palettes are dropped here, but their maps are not touched; they need
// realising again before their own colours show.
void fill_static_colours() {
    auto& sys = display().system;
    for (int i = 0; i < 256; ++i) {
        sys[i] = PALETTEENTRY{0, 0, 0, 0};
        owners[i] = Free;
    }
    for (int i = 0; i < 20; ++i) {
        sys[static_index(i)] = staticColours[i];
        owners[static_index(i)] = Static;
    }
    ++display().frame;   // pixels on the screen show other colours now
    pixels_changed();
}

void palette_reset() { fill_static_colours(); }

int nearest_static(COLORREF c) {
    // The static colours never change, so every answer may be kept; a
    // program copying pixels one by one asks for a few colours in turn.
    struct Kept {
        // Colours are cut to 24 bits before the lookup, so CLR_INVALID can never match and marks
        // an unused slot.
        COLORREF colour = CLR_INVALID;
        int index = 0;
    };
    static Kept kept[1024];
    c &= 0xFFFFFF;
    // The top 10 bits of the 32-bit product choose one of 1024 slots. Colours that share a slot
    // simply replace each other, which costs a new search but never gives a wrong answer.
    Kept& k = kept[(c * 2654435761u) >> 22];
    if (k.colour == c) return k.index;
    int best = 0, bestD = 1 << 30;
    for (int i = 0; i < 20; ++i) {
        int d = distance(c, staticColours[i]);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    k.colour = c;
    // The system index is kept, not the table position: RGB(250, 5, 5) is nearest to entry 13,
    // pure red, and yields 249.
    k.index = static_index(best);
    return k.index;
}

// Returns an index into the logical palette, not a system index. The kept answers are made on
// first use and hold only while the entries stay the same. An empty palette would give 0, so
// callers check for that first.
int nearest_entry(const Palette& p, COLORREF c) {
    c &= 0xFFFFFF;
    if (p.nearestKept.empty()) p.nearestKept.resize(NearestKeptSize);
    Palette::Nearest& k = p.nearestKept[nearest_slot(c)];
    if (k.colour == c) return k.index;
    int best = 0, bestD = 1 << 30;
    for (size_t i = 0; i < p.entries.size(); ++i) {
        int d = distance(c, p.entries[i]);
        if (d < bestD) {
            bestD = d;
            best = int(i);
            // Ties go to the lowest index, so stopping at an exact match cannot change the result.
            if (d == 0) break;
        }
    }
    k.colour = c;
    k.index = best;
    return best;
}

Palette* dc_palette(const Dc& cdc) {
    Dc& dc = const_cast<Dc&>(cdc);
    // The cached pointer counts only while both the handle and objectEpoch are unchanged;
    // otherwise the handle is looked up again.
    if (dc.paletteCached == dc.s.palette && dc.paletteEpoch == objectEpoch && dc.paletteData) return dc.paletteData;
    Palette* p = object<Palette>(dc.s.palette);
    if (!p) p = object<Palette>(stock(DEFAULT_PALETTE));
    // The DC's own handle is stored even when the default palette stands in for it, or the test
    // above would fail on each call.
    dc.paletteCached = dc.s.palette;
    dc.paletteEpoch = objectEpoch;
    dc.paletteData = p;
    return dc.paletteData;
}

static int mono_of(COLORREF c) {
    // The weights add up to 100, so y stays within 0 to 255. Pure green gives 150 and becomes 1;
    // pure red gives 76 and becomes 0.
    int y = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
    return y >= 128 ? 1 : 0;
}

uint32_t physical_lookup(const Dc& dc, int bpp, COLORREF c) {
    // The top byte tells the kind of colour: 1 is a palette index (PALETTEINDEX), 2 an RGB value
    // to be matched in the DC's palette (PALETTERGB), and 0 plain RGB.
    uint32_t flag = c >> 24;
    if (flag == 1) {
        Palette* p = dc_palette(dc);
        size_t i = c & 0xFFFF;
        if (!p || p->entries.empty()) return 0;
        // An index past the end uses entry 0.
        if (i >= p->entries.size()) i = 0;
        // On an 8-bit surface the pixel is a system index, so the logical index goes through the
        // map that realisation fills.
        if (bpp == 8) return i < p->map.size() ? p->map[i] : 0;
        COLORREF e = entry_colour(p->entries[i]);
        return bpp == 1 ? mono_of(e) : colorref_to_rgb(e);
    }
    // The flag 2 case comes after these two because only 8-bit surfaces need the palette for it.
    if (bpp == 32) return colorref_to_rgb(c);
    if (bpp == 1) return mono_of(c);
    if (flag == 2) {
        Palette* p = dc_palette(dc);
        if (p && !p->entries.empty()) {
            int k = nearest_entry(*p, c & 0xFFFFFF);
            return size_t(k) < p->map.size() ? p->map[k] : 0;
        }
    }
    // Plain RGB reaches the static colours only, even when a realised palette holds a closer one.
    return uint32_t(nearest_static(c));
}

// Works on all 32 bits at once, so results such as ~d set bits above the pixel's depth and the
// caller has to mask them.
uint32_t rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
    switch (code) {
    case 0xCC: return s;
    case 0x33: return ~s;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x66: return s ^ d;
    case 0x55: return ~d;
    case 0x00: return 0;
    case 0xFF: return ~0u;
    case 0xF0: return p;
    case 0x5A: return p ^ d;
    case 0x44: return s & ~d;
    case 0x11: return ~(s | d);
    case 0xAA: return d;
    default: break;
    }
    // Any other code is built from its truth table: each set bit adds the one combination of p, s
    // and d it stands for. 0xB8 has bits 3, 4, 5 and 7 set, which comes to (p & ~s) | (s & d).
    uint32_t r = 0;
    for (int i = 0; i < 8; ++i) {
        if (!(code & (1 << i))) continue;
        r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return r;
}

}  // namespace tavik::gdi

using namespace tavik;
using namespace tavik::gdi;

HPALETTE CreatePalette(const LOGPALETTE* lp) {
    if (!lp || lp->palNumEntries == 0 || fault_hit(Fault::CreatePalette)) return 0;
    auto p = std::make_unique<Palette>();
    p->entries.assign(lp->palPalEntry, lp->palPalEntry + lp->palNumEntries);
    // The map has one system index for each entry, and the two must stay the same length.
    p->map.resize(lp->palNumEntries);
    // Until it is realised a palette shows through the static colours.
    for (size_t i = 0; i < p->entries.size(); ++i)
        p->map[i] = uint8_t(nearest_static(entry_colour(p->entries[i])));
    return objects().add(std::move(p));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE pal, BOOL forceBackground) {
    Dc* dc = dc_of(hdc);
    Palette* p = object<Palette>(pal);
    if (!dc || !p) return 0;
    // A DC that never had a palette selected reports the default one, so that 0 can mean failure.
    HPALETTE old = dc->s.palette ? dc->s.palette : stock(DEFAULT_PALETTE);
    // The old count goes down before the new one goes up, so selecting the same palette again
    // leaves it unchanged. The system palette is not altered until RealizePalette.
    if (Object* prev = object(dc->s.palette)) --prev->selected;
    ++p->selected;
    dc->s.palette = pal;
    dc->s.backgroundPalette = forceBackground != 0;
    pixels_changed();
    return old;
}

// The foreground palette may take every free entry; a background one only
// what the foreground left free. Pixels already on the screen keep their
// indices and so change colour with the entries, as palette hardware does.
UINT RealizePalette(HDC hdc) {
    Dc* dc = dc_of(hdc);
    if (!dc) return 0;
    Palette* realised = object<Palette>(dc->s.palette);
    // Stock palettes and true-colour displays have nothing to realise.
    if (!realised || realised->stock || !display().palette) return 0;
    Palette& p = *realised;
    auto& sys = display().system;
    Owner mine = dc->s.backgroundPalette ? Background : Foreground;
    // Only the claims are released; the colours stay in the system palette. Realising the same
    // palette again straight away therefore finds them in the same slots and returns 0.
    if (mine == Foreground)
        for (int i = 0; i < 256; ++i)
            if (owners[i] == Foreground) owners[i] = Free;
    UINT changed = 0;
    // Runs over 10 to 245, the 236 entries between the statics. It never has to step back, because
    // no entry becomes free during the loop.
    int nextFree = 10;
    for (size_t i = 0; i < p.entries.size(); ++i) {
        const PALETTEENTRY& e = p.entries[i];
        // An exact match is shared before a slot is taken: pure red uses static entry 249, and
        // duplicates within the palette end up on one system entry.
        int found = -1;
        for (int k = 0; k < 256 && found < 0; ++k)
            if ((owners[k] == Static || owners[k] == mine) && same(sys[k], e)) found = k;
        if (found < 0) {
            while (nextFree < 246 && owners[nextFree] != Free) ++nextFree;
            if (nextFree < 246) {
                found = nextFree;
                // Counts entries whose colour really changes, not those merely claimed.
                if (!same(sys[found], e)) ++changed;
                sys[found] = PALETTEENTRY{e.peRed, e.peGreen, e.peBlue, 0};
                owners[found] = mine;
            } else {
                // With no slot left, the entry settles for the closest colour that is static or
                // already claimed by this kind of palette.
                found = nearest_system(e, mine);
            }
        }
        p.map[i] = uint8_t(found);
    }
    ++display().frame;
    pixels_changed();
    return changed;
}

UINT GetPaletteEntries(HPALETTE pal, UINT start, UINT count, PALETTEENTRY* entries) {
    Palette* p = object<Palette>(pal);
    if (!p) return 0;
    const auto& e = p->entries;
    if (!entries) return UINT(e.size());
    if (start >= e.size()) return 0;
    // start is below the size here, so the subtraction cannot wrap. With 16 entries, start 10 and
    // count 20 copy 6.
    UINT n = UINT(std::min<size_t>(count, e.size() - start));
    std::memcpy(entries, &e[start], n * sizeof(PALETTEENTRY));
    return n;
}

UINT SetPaletteEntries(HPALETTE pal, UINT start, UINT count, const PALETTEENTRY* entries) {
    Palette* p = object<Palette>(pal);
    if (!p || p->stock || !entries) return 0;
    auto& e = p->entries;
    if (start >= e.size()) return 0;
    UINT n = UINT(std::min<size_t>(count, e.size() - start));
    for (UINT i = 0; i < n; ++i) {
        e[start + i] = entries[i];
        // A replaced entry shows as a static colour until the palette is realised again; its old
        // system index would show the old colour.
        p->map[start + i] = uint8_t(nearest_static(entry_colour(entries[i])));
    }
    // The kept answers were worked out from the old entries.
    p->nearestKept.clear();
    pixels_changed();
    return n;
}

UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries) {
    if (!dc_of(hdc) || !display().palette) return 0;
    if (!entries) return 256;
    if (start >= 256) return 0;
    UINT n = UINT(std::min<unsigned>(count, 256u - start));
    std::memcpy(entries, &display().system[start], n * sizeof(PALETTEENTRY));
    return n;
}

UINT GetNearestPaletteIndex(HPALETTE pal, COLORREF colour) {
    Palette* p = object<Palette>(pal);
    if (!p || p->entries.empty()) return UINT(CLR_INVALID);
    // The kind byte is removed, so only red, green and blue take part in the match.
    return UINT(nearest_entry(*p, colour & 0xFFFFFF));
}
