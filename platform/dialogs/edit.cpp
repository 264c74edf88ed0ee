// The EDIT class, single line: caret, typing, selection with Shift and the
// mouse, the text limit, password edits that show only '*', and EN_CHANGE.
#include <algorithm>
#include <cctype>
#include <map>

#include "platform/dialogs/room.h"

namespace tavik::dialogs {

namespace {

const int DefaultLimit = 30000;
const int Margin = 2;

struct Edit {
    std::string text;
    int limit = DefaultLimit;
    int anchor = 0, caret = 0;   // the selection runs between them; the caret is where typing goes
    int scroll = 0;              // first character shown
    char passwordChar = 0;
    bool dragging = false;
    HFONT font = 0;
};

std::map<HWND, Edit>& edits() {
    static std::map<HWND, Edit> e;
    return e;
}

DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

// What the screen may show: a password edit shows its mark character only.
std::string shown(const Edit& e) {
    if (e.passwordChar) return std::string(e.text.size(), e.passwordChar);
    return e.text;
}

int sel_start(const Edit& e) { return std::min(e.anchor, e.caret); }
int sel_end(const Edit& e) { return std::max(e.anchor, e.caret); }

// Measures with the control's font on a DC of its own.
struct Measure {
    HWND hwnd;
    HDC hdc;
    HGDIOBJ old;
    Measure(HWND h, HFONT font) : hwnd(h), hdc(GetDC(h)), old(0) {
        if (hdc) old = select_font(hdc, font);
    }
    ~Measure() {
        if (hdc) {
            SelectObject(hdc, old);
            ReleaseDC(hwnd, hdc);
        }
    }
    int width(const std::string& s) const { return text_width(hdc, s); }
};

int client_width(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return std::max(1, static_cast<int>(r.right) - 2 * Margin);
}

// Keeps the caret in view by moving the first shown character.
void scroll_to_caret(HWND hwnd, Edit& e) {
    std::string s = shown(e);
    e.scroll = std::clamp(e.scroll, 0, static_cast<int>(s.size()));
    if (e.caret < e.scroll) {
        e.scroll = std::max(0, e.caret - 4);
        return;
    }
    Measure m(hwnd, e.font);
    int width = client_width(hwnd);
    while (e.scroll < e.caret && m.width(s.substr(static_cast<size_t>(e.scroll), static_cast<size_t>(e.caret - e.scroll))) > width - 1)
        ++e.scroll;
}

int char_at(HWND hwnd, Edit& e, int x) {
    std::string s = shown(e);
    Measure m(hwnd, e.font);
    int px = x - Margin;
    int n = static_cast<int>(s.size());
    for (int i = e.scroll; i < n; ++i) {
        int a = m.width(s.substr(static_cast<size_t>(e.scroll), static_cast<size_t>(i - e.scroll)));
        int b = m.width(s.substr(static_cast<size_t>(e.scroll), static_cast<size_t>(i + 1 - e.scroll)));
        if (px < (a + b) / 2) return i;
    }
    return n;
}

void changed(HWND hwnd, Edit& e) {
    scroll_to_caret(hwnd, e);
    InvalidateRect(hwnd, nullptr, TRUE);
    notify_parent(hwnd, EN_CHANGE);
}

void moved(HWND hwnd, Edit& e) {
    scroll_to_caret(hwnd, e);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Replaces the selection with `s`, as typing does; false when the limit refuses it.
bool replace_selection(HWND hwnd, Edit& e, const std::string& s) {
    int a = sel_start(e), b = sel_end(e);
    size_t newLength = e.text.size() - static_cast<size_t>(b - a) + s.size();
    if (!s.empty() && newLength > static_cast<size_t>(e.limit)) {
        MessageBeep(0);
        notify_parent(hwnd, EN_MAXTEXT);
        return false;
    }
    e.text.replace(static_cast<size_t>(a), static_cast<size_t>(b - a), s);
    e.anchor = e.caret = a + static_cast<int>(s.size());
    return true;
}

void wipe(std::string& s) {
    std::fill(s.begin(), s.end(), '\0');
    s.clear();
}

void paint(HWND hwnd, Edit& e) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc) return;
    RECT r;
    GetClientRect(hwnd, &r);
    bool enabled = IsWindowEnabled(hwnd);
    bool focused = GetFocus() == hwnd;
    fill(hdc, r, sys_colour(COLOR_WINDOW));
    HGDIOBJ old = select_font(hdc, e.font);
    std::string s = shown(e);
    int from = std::clamp(e.scroll, 0, static_cast<int>(s.size()));
    std::string visible = s.substr(static_cast<size_t>(from));
    int th = text_height(hdc);
    int y = std::max(0, (static_cast<int>(r.bottom) - th) / 2);
    int save = SaveDC(hdc);
    IntersectClipRect(hdc, r.left + 1, r.top, r.right - 1, r.bottom);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, enabled ? sys_colour(COLOR_WINDOWTEXT) : sys_colour(COLOR_GRAYTEXT));
    if (!visible.empty()) TextOut(hdc, Margin, y, visible.c_str(), static_cast<int>(visible.size()));
    int a = std::max(sel_start(e), from), b = sel_end(e);
    bool showSelection = focused || (style_of(hwnd) & ES_NOHIDESEL);
    if (showSelection && b > a) {
        int x0 = Margin + text_width(hdc, s.substr(static_cast<size_t>(from), static_cast<size_t>(a - from)));
        std::string part = s.substr(static_cast<size_t>(a), static_cast<size_t>(b - a));
        int x1 = x0 + text_width(hdc, part);
        fill(hdc, RECT{x0, y, x1, y + th}, sys_colour(COLOR_HIGHLIGHT));
        SetTextColor(hdc, sys_colour(COLOR_HIGHLIGHTTEXT));
        TextOut(hdc, x0, y, part.c_str(), static_cast<int>(part.size()));
    }
    if (focused && e.caret >= from) {
        int cx = Margin + text_width(hdc, s.substr(static_cast<size_t>(from), static_cast<size_t>(e.caret - from)));
        vline(hdc, cx, y, y + th, sys_colour(COLOR_WINDOWTEXT));
    }
    RestoreDC(hdc, save);
    SelectObject(hdc, old);
    EndPaint(hwnd, &ps);
}

void key_down(HWND hwnd, Edit& e, WPARAM vk) {
    bool shift = GetKeyState(VK_SHIFT) < 0;
    int n = static_cast<int>(e.text.size());
    int caret = e.caret;
    switch (vk) {
    case VK_LEFT: caret = (!shift && e.anchor != e.caret) ? sel_start(e) : std::max(0, e.caret - 1); break;
    case VK_RIGHT: caret = (!shift && e.anchor != e.caret) ? sel_end(e) : std::min(n, e.caret + 1); break;
    case VK_HOME: caret = 0; break;
    case VK_END: caret = n; break;
    case VK_DELETE:
        if (style_of(hwnd) & ES_READONLY) return;
        if (e.anchor == e.caret) {
            if (e.caret >= n) return;
            e.anchor = e.caret + 1;
        }
        replace_selection(hwnd, e, "");
        changed(hwnd, e);
        return;
    default:
        return;
    }
    e.caret = caret;
    if (!shift) e.anchor = caret;
    moved(hwnd, e);
}

void typed(HWND hwnd, Edit& e, int ch) {
    DWORD style = style_of(hwnd);
    if (style & ES_READONLY) return;
    if (ch == VK_BACK) {
        if (e.anchor == e.caret) {
            if (e.caret == 0) return;
            e.anchor = e.caret - 1;
        }
        replace_selection(hwnd, e, "");
        changed(hwnd, e);
        return;
    }
    if (ch < 0x20 || ch == 0x7F) return;
    if (style & ES_UPPERCASE) ch = std::toupper(ch);
    if (style & ES_LOWERCASE) ch = std::tolower(ch);
    if (replace_selection(hwnd, e, std::string(1, static_cast<char>(ch)))) changed(hwnd, e);
}

LRESULT edit_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        Edit e;
        auto* cs = static_cast<CREATESTRUCT*>(LParamToPtr(lParam));
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) e.text = cs->lpszName;
        if (cs && (cs->style & ES_PASSWORD)) e.passwordChar = '*';
        edits()[hwnd] = e;
        // The text lives here only, so no other copy of a password stays behind.
        DefWindowProc(hwnd, msg, wParam, lParam);
        DefWindowProc(hwnd, WM_SETTEXT, 0, PtrToLParam(""));
        return TRUE;
    }
    auto it = edits().find(hwnd);
    if (it == edits().end()) return DefWindowProc(hwnd, msg, wParam, lParam);
    Edit& e = it->second;
    switch (msg) {
    case WM_NCDESTROY:
        wipe(e.text);
        edits().erase(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT:
        paint(hwnd, e);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFONT:
        e.font = wParam;
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return e.font;
    case WM_SETTEXT: {
        const char* t = static_cast<const char*>(LParamToPtr(lParam));
        wipe(e.text);
        e.text = t ? t : "";
        e.anchor = e.caret = 0;
        e.scroll = 0;
        changed(hwnd, e);
        return TRUE;
    }
    case WM_GETTEXT: {
        char* out = static_cast<char*>(LParamToPtr(lParam));
        if (!out || wParam == 0) return 0;
        size_t n = std::min(e.text.size(), static_cast<size_t>(wParam) - 1);
        std::copy(e.text.begin(), e.text.begin() + static_cast<long>(n), out);
        out[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(e.text.size());
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFOCUS:
        InvalidateRect(hwnd, nullptr, TRUE);
        notify_parent(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        e.dragging = false;
        InvalidateRect(hwnd, nullptr, TRUE);
        notify_parent(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_KEYDOWN:
        key_down(hwnd, e, wParam);
        return 0;
    case WM_CHAR:
        typed(hwnd, e, wParam & 0xFF);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (GetFocus() != hwnd) SetFocus(hwnd);
        auto again = edits().find(hwnd);
        if (again == edits().end()) return 0;
        Edit& ed = again->second;
        int at = char_at(hwnd, ed, static_cast<int16_t>(LOWORD(lParam)));
        if (msg == WM_LBUTTONDBLCLK) {
            ed.anchor = 0;
            ed.caret = static_cast<int>(ed.text.size());
        } else {
            ed.caret = at;
            if (!(wParam & MK_SHIFT)) ed.anchor = at;
            ed.dragging = true;
            SetCapture(hwnd);
        }
        moved(hwnd, ed);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (e.dragging) {
            e.caret = char_at(hwnd, e, static_cast<int16_t>(LOWORD(lParam)));
            moved(hwnd, e);
        }
        return 0;
    case WM_LBUTTONUP:
        if (e.dragging) {
            e.dragging = false;
            if (GetCapture() == hwnd) ReleaseCapture();
        }
        return 0;
    case EM_GETSEL:
        return MAKELONG(sel_start(e), sel_end(e));
    case EM_SETSEL: {
        int n = static_cast<int>(e.text.size());
        int start = static_cast<int16_t>(wParam);
        int end = static_cast<int>(lParam);
        if (start < 0) {
            e.anchor = e.caret;   // no selection, the caret stays
        } else {
            if (end < 0 || end > n) end = n;
            start = std::min(start, n);
            e.anchor = start;
            e.caret = end;
        }
        moved(hwnd, e);
        return 0;
    }
    case EM_LIMITTEXT:
        e.limit = wParam == 0 ? DefaultLimit : static_cast<int>(wParam);
        return 0;
    case EM_SETPASSWORDCHAR:
        e.passwordChar = static_cast<char>(wParam & 0xFF);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

void register_edit_class() {
    WNDCLASS wc{};
    if (GetClassInfo(0, "EDIT", &wc)) return;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = edit_proc;
    wc.hCursor = LoadCursor(0, IDC_IBEAM);
    wc.lpszClassName = "EDIT";
    RegisterClass(&wc);
}

void reset_edits() {
    for (auto& [h, e] : edits()) wipe(e.text);
    edits().clear();
}

}  // namespace tavik::dialogs
