// Painting: update regions, BeginPaint/EndPaint, erasing with the class brush,
// and the default window procedure.
#include <algorithm>
#include <cstring>

#include "platform/core/core.h"

namespace tavik::core {

// Brushes given as COLOR_x + 1 stand for the system colour; no table hands
// out handles that small.
static HBRUSH real_brush(HBRUSH b, bool* made) {
    *made = false;
    // Class brush 1 means system colour 0, hence the b - 1 below. A brush of 0 falls through and
    // comes back as 0, which the caller has to test for.
    if (b >= 1 && b <= COLOR_BTNHIGHLIGHT + 1) {
        *made = true;
        return CreateSolidBrush(GetSysColor(b - 1));
    }
    return b;
}

void fill_with_class_brush(HWND hwnd, HDC hdc, const RECT& r) {
    Window* w = win(hwnd);
    if (!w || !w->cls || !w->cls->brush) return;
    bool made;
    HBRUSH b = real_brush(w->cls->brush, &made);
    if (b) FillRect(hdc, &r, b);
    // Only a brush created for this call is deleted; the class's own brush must survive for the
    // next erase.
    if (made && b) DeleteObject(b);
}

// Erases the update region now (WM_ERASEBKGND through a DC clipped to it);
// the erase stays pending for BeginPaint when the procedure did not erase.
void erase_now(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w || !w->invalid || !w->erase || !really_visible(hwnd)) return;
    RECT u = w->update;
    HDC hdc = GetDC(hwnd);
    if (!hdc) return;
    IntersectClipRect(hdc, u.left, u.top, u.right, u.bottom);
    // The procedure may destroy the window while erasing, so the handle is looked up again before
    // the flag is written.
    if (SendMessage(hwnd, WM_ERASEBKGND, hdc, 0) && (w = win(hwnd))) w->erase = false;
    ReleaseDC(hwnd, hdc);
}

// A window that has just been shown draws its frame and erases its
// background at once, its visible children after it; only WM_PAINT waits.
void draw_frame_and_erase(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w || !really_visible(hwnd)) return;
    if (w->ncDirty) send_ncpaint(hwnd);
    erase_now(hwnd);
    if (!(w = win(hwnd))) return;
    // A copy, because the handlers run below may create or destroy children and change the list
    // during the loop; each handle is looked up again for the same reason.
    std::vector<HWND> kids = w->children;
    for (HWND c : kids) {
        Window* cw = win(c);
        if (cw && (cw->style & WS_VISIBLE)) draw_frame_and_erase(c);
    }
}

}  // namespace tavik::core

using namespace tavik;
using namespace tavik::core;

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    Window* w = win(hwnd);
    if (!w || !ps) return 0;
    std::memset(ps, 0, sizeof *ps);
    // DispatchMessage clears this flag before sending WM_PAINT and validates the window itself if
    // it is still false afterwards. Setting it keeps an invalidation made during painting alive
    // for the next WM_PAINT.
    w->paintedInDispatch = true;
    if (w->ncDirty) {
        send_ncpaint(hwnd);
        if (!(w = win(hwnd))) return 0;
    }
    RECT update = w->invalid ? w->update : RECT{0, 0, 0, 0};
    bool erase = w->invalid && w->erase;
    // The region is taken and cleared before WM_ERASEBKGND goes out, so whatever the handler
    // invalidates counts as new damage instead of being wiped here.
    w->invalid = false;
    w->erase = false;
    w->update = RECT{0, 0, 0, 0};
    HDC hdc = GetDC(hwnd);
    ps->hdc = hdc;
    ps->rcPaint = update;
    if (!hdc) return 0;
    IntersectClipRect(hdc, update.left, update.top, update.right, update.bottom);
    // fErase is TRUE only when an erase was due and the procedure returned 0, which leaves the
    // background to the caller.
    if (erase) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, hdc, 0) ? FALSE : TRUE;
    return hdc;
}

// Only gives the DC back: BeginPaint has already validated the window. After a failed BeginPaint
// the DC is 0 and nothing happens.
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (!ps || !ps->hdc) return;
    ReleaseDC(hwnd, ps->hdc);
}

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (hwnd == 0) {
        // The whole screen: every window and the desktop.
        RECT all{0, 0, display().width, display().height};
        expose_screen_rect(rect ? *rect : all);
        return;
    }
    Window* w = win(hwnd);
    if (!w) return;
    invalidate_window(hwnd, rect, erase != FALSE, true);
}

void InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
    if (!rgn) {
        InvalidateRect(hwnd, nullptr, erase);
        return;
    }
    RECT r;
    // The region is reduced to a single rectangle, since a window keeps no finer update shape; if
    // none results, nothing is invalidated.
    if (!region_rect(rgn, &r)) return;
    InvalidateRect(hwnd, &r, erase);
}

void ValidateRect(HWND hwnd, const RECT* rect) {
    Window* w = win(hwnd);
    if (!w || !w->invalid) return;
    if (!rect) {
        w->invalid = w->erase = false;
        return;
    }
    // The update region is one rectangle: validating a part that spans it on
    // three sides trims it; anything else leaves it whole.
    RECT& u = w->update;
    // With an update of (0,0,100,100), validating (0,0,100,40) leaves (0,40,100,100), while
    // (20,20,50,50) or a full-width band from 30 to 60 changes nothing. Covering it all moves top
    // down to bottom, and the empty result clears the flags at the end.
    RECT i;
    if (!intersect(i, u, *rect)) return;
    if (i.left <= u.left && i.right >= u.right) {
        if (i.top <= u.top) u.top = i.bottom;
        else if (i.bottom >= u.bottom) u.bottom = i.top;
    } else if (i.top <= u.top && i.bottom >= u.bottom) {
        if (i.left <= u.left) u.left = i.right;
        else if (i.right >= u.right) u.right = i.left;
    }
    if (rect_empty(u)) w->invalid = w->erase = false;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
    Window* w = win(hwnd);
    if (!w) return FALSE;
    if (!w->invalid) {
        if (rect) *rect = RECT{0, 0, 0, 0};
        return FALSE;
    }
    // Copied out before the erase, whose handler may change the region or destroy the window. The
    // region itself is not validated here.
    if (rect) *rect = w->update;
    if (erase && w->erase) {
        HDC hdc = GetDC(hwnd);
        if (hdc) {
            IntersectClipRect(hdc, w->update.left, w->update.top, w->update.right, w->update.bottom);
            if (SendMessage(hwnd, WM_ERASEBKGND, hdc, 0) && (w = win(hwnd))) w->erase = false;
            ReleaseDC(hwnd, hdc);
        }
    }
    return TRUE;
}

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = win(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = static_cast<CREATESTRUCT*>(LParamToPtr(lParam));
        // A resource identifier is a small integer in pointer form and must not be read as a
        // string.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
        return TRUE;
    }
    case WM_NCCALCSIZE:
        return 0;
    case WM_NCHITTEST:
        // Screen coordinates may be negative: a low word of 0xFFF6 has to become -10, not 65526.
        return nonclient_hit(hwnd, POINT{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))});
    case WM_NCPAINT:
        paint_nonclient(hwnd);
        return 0;
    case WM_NCACTIVATE:
        w->drawnActive = wParam != 0;
        // Only frames that look different when active are redrawn. DS_MODALFRAME is tested on
        // non-child windows only, because controls give the low style bits meanings of their own.
        if (has_caption(*w) || (w->style & (WS_THICKFRAME | WS_DLGFRAME)) || (w->exStyle & WS_EX_DLGMODALFRAME) ||
            (!is_child(*w) && (w->style & DS_MODALFRAME))) {
            // Set even while the window is hidden, so draw_frame_and_erase draws the frame once it
            // is shown.
            w->ncDirty = true;
            if (really_visible(hwnd)) send_ncpaint(hwnd);
        }
        return TRUE;
    case WM_NCLBUTTONDOWN:
        nonclient_button_down(hwnd, static_cast<int>(wParam),
                              POINT{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))});
        return 0;
    case WM_NCLBUTTONDBLCLK:
        nonclient_double_click(hwnd, static_cast<int>(wParam),
                               POINT{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))});
        return 0;
    case WM_SYSCOMMAND:
        system_command(hwnd, wParam);
        return 0;
    case WM_SYSTIMER:
        nonclient_timer(hwnd, wParam);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // Nothing is drawn beyond the frame and background, but the pair still has to run:
        // find_paint reports WM_PAINT for as long as the window stays invalid.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        // Returning 0 tells the sender that nothing was erased, so the erase stays pending or
        // BeginPaint reports it in fErase.
        if (!w->cls || !w->cls->brush) return 0;
        RECT r;
        GetClientRect(hwnd, &r);
        fill_with_class_brush(hwnd, wParam, r);
        return 1;
    }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SETTEXT: {
        const char* text = static_cast<const char*>(LParamToPtr(lParam));
        w->text = text ? text : "";
        if (has_caption(*w) && really_visible(hwnd)) {
            w->ncDirty = true;
            send_ncpaint(hwnd);
        }
        return TRUE;
    }
    case WM_GETTEXT: {
        char* out = static_cast<char*>(LParamToPtr(lParam));
        if (!out || wParam == 0) return 0;
        // wParam counts the terminator: for a text of 10 characters and wParam 5, 4 are copied,
        // out[4] is the zero and 4 is returned. A wParam of 0 is refused above because subtracting
        // 1 would wrap around.
        size_t n = std::min(w->text.size(), static_cast<size_t>(wParam) - 1);
        std::memcpy(out, w->text.data(), n);
        out[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_ACTIVATE:
        if (wParam != WA_INACTIVE && !(w->style & WS_MINIMIZE)) {
            State& s = state();
            // Focus already on the window or one of its children stays put, so activation does not
            // take it away from a control.
            if (!(s.focus == hwnd || IsChild(hwnd, s.focus))) SetFocus(hwnd);
        }
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+F4: bit 29 is the Alt flag that key_message sets. The close is posted to the
        // top-level window, since the key may have gone to a child with the focus.
        if (wParam == VK_F1 + 3 && (static_cast<DWORD>(lParam) & (1u << 29))) {
            PostMessage(top_level_of(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        }
        if (menu_key(hwnd, msg, wParam, lParam)) return 0;
        return 0;
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
        if (menu_key(hwnd, msg, wParam, lParam)) return 0;
        return 0;
    case WM_SETCURSOR:
        return 0;
    case WM_MOUSEACTIVATE:
        return 1;
    case WM_CTLCOLOR:
        return 0;
    default:
        return 0;
    }
}
