// Icons: program icons from the resource tables, the standard IDI_ icons
// drawn simply, and DrawIcon.
#include <map>
#include "platform/gdi/room.h"

using namespace tavik;
using namespace tavik::gdi;

namespace {

// The standard icons: a disc of one colour with a mark, on 32 x 32.
bool standard_icon(uintptr_t id, Bitmap& out) {
    COLORREF fill, mark = RGB(255, 255, 255);
    switch (id) {
    case 32512: fill = RGB(255, 255, 255); mark = RGB(0, 0, 128); break;   // application
    case 32513: fill = RGB(255, 0, 0); break;                              // hand (stop)
    case 32514: fill = RGB(0, 128, 0); break;                              // question
    case 32515: fill = RGB(255, 255, 0); mark = RGB(0, 0, 0); break;       // exclamation
    case 32516: fill = RGB(0, 0, 255); break;                              // asterisk (information)
    default: return false;
    }
    bool pal = display().palette;
    out.width = out.height = 32;
    out.bpp = pal ? 8 : 32;
    auto value = [&](COLORREF c) { return pal ? uint32_t(nearest_static(c)) : colorref_to_rgb(c); };
    uint32_t back = value(RGB(192, 192, 192)), outline = value(RGB(0, 0, 0)), in = value(fill), m = value(mark);
    if (pal) out.p8.assign(32 * 32, uint8_t(back));
    else out.p32.assign(32 * 32, back);
    Surface s{32, 32, out.bpp, pal ? out.p8.data() : nullptr, pal ? nullptr : out.p32.data(), false};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            int d = (2 * x - 31) * (2 * x - 31) + (2 * y - 31) * (2 * y - 31);
            if (d <= 28 * 28) put_px(s, x, y, in);
            else if (d <= 31 * 31) put_px(s, x, y, outline);
        }
    // The mark: a bar with a dot under it.
    for (int y = 8; y < 20; ++y)
        for (int x = 14; x < 18; ++x) put_px(s, x, y, m);
    for (int y = 22; y < 26; ++y)
        for (int x = 14; x < 18; ++x) put_px(s, x, y, m);
    return true;
}

// What each icon was loaded as (icon_resource).
std::map<HICON, std::string>& icon_names() {
    static std::map<HICON, std::string> names;
    return names;
}

}  // namespace

std::string tavik::icon_resource(HICON icon) {
    auto it = icon_names().find(icon);
    return it == icon_names().end() || !object<Bitmap>(icon) ? "" : it->second;
}

HICON LoadIcon(HINSTANCE inst, LPCSTR name) {
    auto o = std::make_unique<Bitmap>();
    if (inst == 0 && IS_INTRESOURCE(name)) {
        if (!standard_icon(uintptr_t(name), *o)) return 0;
        o->stock = true;
    } else {
        const IconResource* res = find_icon(inst, name);
        if (!res || !decode_bmp(res->bmp, res->size, *o)) return 0;
    }
    o->selectedIn = 0xFFFF;   // never selectable into a DC
    HICON icon = objects().add(std::move(o));
    if (icon) {
        if (!IS_INTRESOURCE(name)) icon_names()[icon] = name;
        else icon_names()[icon] = (inst == 0 ? "*" : "#") + std::to_string(uintptr_t(name));
    }
    return icon;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    const Bitmap* o = object<Bitmap>(icon);
    Dc* dc;
    Surface s;
    if (!o || !dc_target(hdc, dc, s)) return FALSE;
    const Bitmap& b = *o;
    int ox = x + dc->origin.x, oy = y + dc->origin.y;
    for (const RECT& c : dc->clip) {
        RECT part;
        if (!clip_rect(part, RECT{ox, oy, ox + b.width, oy + b.height}, c)) continue;
        for (int py = part.top; py < part.bottom; ++py)
            for (int px = part.left; px < part.right; ++px) {
                size_t i = size_t(py - oy) * b.width + (px - ox);
                uint32_t v = b.bpp == 32 ? b.p32[i] : b.p8[i];
                // The icon was decoded in the display's format; convert if the DC's differs.
                if (b.bpp != s.bpp) v = physical(*dc, s.bpp, shown(b.bpp, v));
                put_px(s, px, py, v);
            }
    }
    touched(s);
    return TRUE;
}
