// The STATIC class: labels (wrapped, centred, right-aligned or on one line),
// icons, and the filled rectangles and frames that dialogs use as panels.
#include <map>

#include "platform/dialogs/room.h"

namespace tavik::dialogs {

namespace {

// The state a window's style and text do not hold. Both handles are only stored here; the control
// never destroys them.
struct Static {
    HFONT font = 0;
    HICON icon = 0;
};

std::map<HWND, Static>& statics() {
    static std::map<HWND, Static> s;
    return s;
}

DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

void paint(HWND hwnd, Static& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc) return;
    RECT r;
    GetClientRect(hwnd, &r);
    DWORD style = style_of(hwnd);
    // The low five bits of the style hold one kind, not separate flags, so they are compared as a
    // number; SS_NOPREFIX lies outside them.
    DWORD kind = style & 0x1F;
    COLORREF black = sys_colour(COLOR_WINDOWFRAME), grey = sys_colour(COLOR_BTNFACE), white = sys_colour(COLOR_WINDOW);
    switch (kind) {
    case SS_BLACKRECT: fill(hdc, r, black); break;
    case SS_GRAYRECT: fill(hdc, r, grey); break;
    case SS_WHITERECT: fill(hdc, r, white); break;
    // Frame kinds draw only their border. The inside keeps what was there, since WM_ERASEBKGND is
    // answered without erasing.
    case SS_BLACKFRAME: frame(hdc, r, black); break;
    case SS_GRAYFRAME: frame(hdc, r, sys_colour(COLOR_BTNSHADOW)); break;
    case SS_WHITEFRAME: frame(hdc, r, white); break;
    case SS_ICON:
        fill(hdc, r, white);
        if (s.icon) DrawIcon(hdc, r.left, r.top, s.icon);
        break;
    default: {
        fill(hdc, r, white);
        // At most 1023 characters of the text are shown, as the buffer also holds the terminating
        // null.
        char buf[1024];
        int n = GetWindowText(hwnd, buf, sizeof buf);
        std::string text(buf, static_cast<size_t>(n > 0 ? n : 0));
        HGDIOBJ old = select_font(hdc, s.font);
        COLORREF colour = IsWindowEnabled(hwnd) ? sys_colour(COLOR_WINDOWTEXT) : sys_colour(COLOR_GRAYTEXT);
        bool prefix = !(style & SS_NOPREFIX);
        Align align = kind == SS_CENTER ? Align::Center : kind == SS_RIGHT ? Align::Right : Align::Left;
        // Kinds that are none of these three are drawn left-aligned on one line.
        bool wrap = kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT;
        draw_label(hdc, text, r, align, wrap, prefix, colour);
        // The previous font goes back before EndPaint gives up the DC, so the control's font is
        // not left selected in it.
        SelectObject(hdc, old);
        break;
    }
    }
    EndPaint(hwnd, &ps);
}

LRESULT static_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) statics()[hwnd] = Static{};
    auto it = statics().find(hwnd);
    if (it == statics().end()) return DefWindowProc(hwnd, msg, wParam, lParam);
    Static& s = it->second;
    switch (msg) {
    case WM_CREATE:
        if ((style_of(hwnd) & 0x1F) == SS_ICON) {
            auto* cs = static_cast<CREATESTRUCT*>(LParamToPtr(lParam));
            // An icon control's window name is its resource. IS_INTRESOURCE must be tested first:
            // a numeric name is not a pointer, and reading its first character would touch an
            // invalid address.
            if (cs && cs->lpszName && (IS_INTRESOURCE(cs->lpszName) || cs->lpszName[0]))
                s.icon = LoadIcon(cs->hInstance, cs->lpszName);
        }
        return 0;
    case WM_NCDESTROY:
        statics().erase(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT:
        paint(hwnd, s);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFONT:
        s.font = wParam;
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return s.font;
    case WM_SETTEXT: {
        // The default handling stores the new text, which paint later reads back with
        // GetWindowText.
        LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case STM_SETICON: {
        HICON old = s.icon;
        s.icon = wParam;
        InvalidateRect(hwnd, nullptr, TRUE);
        // Handing back the previous icon lets the caller decide what becomes of it.
        return old;
    }
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        // Labels and panels let clicks through to the controls beneath them.
        return HTTRANSPARENT;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

void register_static_class() {
    WNDCLASS wc{};
    if (GetClassInfo(0, "STATIC", &wc)) return;
    wc.lpfnWndProc = static_proc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = "STATIC";
    RegisterClass(&wc);
}

// Static windows still open afterwards lose their font and icon and fall back to DefWindowProc.
void reset_statics() { statics().clear(); }

}  // namespace tavik::dialogs
