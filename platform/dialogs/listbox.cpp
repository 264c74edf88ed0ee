// The LISTBOX class, single selection: strings (sorted or in order), the
// selection by mouse and keys, notifications, and scrolling with its bar.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <strings.h>

#include "platform/dialogs/room.h"

namespace tavik::dialogs {

namespace {

struct ListBox {
    std::vector<std::string> items;
    int cur = -1;
    int top = 0;
    int itemHeight = 16;
    bool dragging = false;
    HFONT font = 0;
};

std::map<HWND, ListBox>& lists() {
    static std::map<HWND, ListBox> l;
    return l;
}

DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
bool notifies(HWND hwnd) { return (style_of(hwnd) & LBS_NOTIFY) != 0; }
int count(const ListBox& l) { return static_cast<int>(l.items.size()); }

int index_arg(WPARAM w) { return static_cast<int16_t>(w); }

int visible_rows(HWND hwnd, const ListBox& l) {
    RECT r;
    GetClientRect(hwnd, &r);
    return std::max(1, static_cast<int>(r.bottom) / std::max(1, l.itemHeight));
}

void update_bar(HWND hwnd, ListBox& l) {
    int maxTop = std::max(0, count(l) - visible_rows(hwnd, l));
    l.top = std::clamp(l.top, 0, maxTop);
    if (!(style_of(hwnd) & WS_VSCROLL)) return;
    SetScrollRange(hwnd, SB_VERT, 0, maxTop, TRUE);
    if (!IsWindow(hwnd)) return;
    SetScrollPos(hwnd, SB_VERT, l.top, TRUE);
}

void changed(HWND hwnd, ListBox& l) {
    update_bar(hwnd, l);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void ensure_visible(HWND hwnd, ListBox& l, int index) {
    if (index < 0) return;
    int rows = visible_rows(hwnd, l);
    if (index < l.top) l.top = index;
    else if (index >= l.top + rows) l.top = index - rows + 1;
}

// A selection made by the user: parent told when it changed.
void select_by_user(HWND hwnd, ListBox& l, int index) {
    if (count(l) == 0) return;
    index = std::clamp(index, 0, count(l) - 1);
    bool differs = index != l.cur;
    l.cur = index;
    ensure_visible(hwnd, l, index);
    changed(hwnd, l);
    if (differs && notifies(hwnd)) notify_parent(hwnd, LBN_SELCHANGE);
}

int find_item(const ListBox& l, int after, const char* s, bool exact) {
    if (!s) return LB_ERR;
    int n = count(l);
    size_t len = std::strlen(s);
    int start = (after < 0 || after >= n) ? -1 : after;
    for (int k = 1; k <= n; ++k) {
        int i = (start + k) % n;
        const std::string& item = l.items[static_cast<size_t>(i)];
        if (exact ? strcasecmp(item.c_str(), s) == 0 : strncasecmp(item.c_str(), s, len) == 0) return i;
    }
    return LB_ERR;
}

void paint(HWND hwnd, ListBox& l) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc) return;
    RECT r;
    GetClientRect(hwnd, &r);
    fill(hdc, r, sys_colour(COLOR_WINDOW));
    HGDIOBJ old = select_font(hdc, l.font);
    bool enabled = IsWindowEnabled(hwnd);
    bool focused = GetFocus() == hwnd;
    int rows = visible_rows(hwnd, l) + 1;
    for (int k = 0; k < rows; ++k) {
        int i = l.top + k;
        if (i >= count(l)) break;
        RECT ir{0, k * l.itemHeight, r.right, (k + 1) * l.itemHeight};
        COLORREF colour = enabled ? sys_colour(COLOR_WINDOWTEXT) : sys_colour(COLOR_GRAYTEXT);
        if (i == l.cur) {
            fill(hdc, ir, sys_colour(COLOR_HIGHLIGHT));
            colour = sys_colour(COLOR_HIGHLIGHTTEXT);
        }
        RECT tr{ir.left + 2, ir.top, ir.right, ir.bottom};
        draw_label(hdc, l.items[static_cast<size_t>(i)], tr, Align::Left, false, false, colour, true);
    }
    if (focused) {
        int i = l.cur >= 0 ? l.cur : l.top;
        int k = i - l.top;
        if (k >= 0 && k < rows) dotted_frame(hdc, RECT{0, k * l.itemHeight, r.right, (k + 1) * l.itemHeight});
    }
    SelectObject(hdc, old);
    EndPaint(hwnd, &ps);
}

void measure(HWND hwnd, ListBox& l) {
    HDC hdc = GetDC(hwnd);
    if (!hdc) return;
    HGDIOBJ old = select_font(hdc, l.font);
    l.itemHeight = text_height(hdc);
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    // The box shows whole items only, as it did unless told otherwise.
    if (!(style_of(hwnd) & LBS_NOINTEGRALHEIGHT)) {
        RECT wr, cr;
        GetWindowRect(hwnd, &wr);
        GetClientRect(hwnd, &cr);
        int rows = std::max(1, static_cast<int>(cr.bottom) / l.itemHeight);
        int extra = static_cast<int>(cr.bottom) - rows * l.itemHeight;
        if (extra > 0) {
            POINT p{wr.left, wr.top};
            HWND parent = GetParent(hwnd);
            if (parent) ScreenToClient(parent, &p);
            MoveWindow(hwnd, p.x, p.y, wr.right - wr.left, wr.bottom - wr.top - extra, FALSE);
        }
    }
}

void scroll(HWND hwnd, ListBox& l, int code, int thumb) {
    int rows = visible_rows(hwnd, l);
    int top = l.top;
    switch (code) {
    case SB_LINEUP: top -= 1; break;
    case SB_LINEDOWN: top += 1; break;
    case SB_PAGEUP: top -= std::max(1, rows - 1); break;
    case SB_PAGEDOWN: top += std::max(1, rows - 1); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: top = thumb; break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = count(l); break;
    default: return;
    }
    l.top = top;
    changed(hwnd, l);
}

void key_down(HWND hwnd, ListBox& l, WPARAM vk) {
    if (count(l) == 0) return;
    int rows = visible_rows(hwnd, l);
    int cur = l.cur;
    switch (vk) {
    case VK_UP: cur = cur < 0 ? 0 : cur - 1; break;
    case VK_DOWN: cur = cur < 0 ? 0 : cur + 1; break;
    case VK_HOME: cur = 0; break;
    case VK_END: cur = count(l) - 1; break;
    case VK_PRIOR: cur = cur < 0 ? 0 : cur - std::max(1, rows - 1); break;
    case VK_NEXT: cur = cur < 0 ? 0 : cur + std::max(1, rows - 1); break;
    default: return;
    }
    select_by_user(hwnd, l, cur);
}

int item_at(HWND hwnd, const ListBox& l, LPARAM lParam) {
    int y = static_cast<int16_t>(HIWORD(lParam));
    RECT r;
    GetClientRect(hwnd, &r);
    if (y < 0 || y >= r.bottom) return -1;
    int i = l.top + y / std::max(1, l.itemHeight);
    return i < count(l) ? i : -1;
}

int insert(HWND hwnd, ListBox& l, int at, const char* s) {
    if (!s) s = "";
    if (at < 0 || at > count(l)) at = count(l);
    l.items.insert(l.items.begin() + at, s);
    if (l.cur >= at) ++l.cur;
    changed(hwnd, l);
    return at;
}

// A letter selects the next item that begins with it.
void type_ahead(HWND hwnd, ListBox& l, WPARAM ch) {
    char s[2] = {static_cast<char>(ch & 0xFF), 0};
    if (static_cast<unsigned char>(s[0]) < 0x20) return;
    int i = find_item(l, l.cur, s, false);
    if (i != LB_ERR) select_by_user(hwnd, l, i);
}

// A press selects the item under it and starts a drag that follows the pointer.
void button_down(HWND hwnd, LPARAM lParam) {
    if (GetFocus() != hwnd) SetFocus(hwnd);
    auto again = lists().find(hwnd);
    if (again == lists().end()) return;
    ListBox& l = again->second;
    int i = item_at(hwnd, l, lParam);
    if (i >= 0) select_by_user(hwnd, l, i);
    if (!IsWindow(hwnd)) return;
    l.dragging = true;
    SetCapture(hwnd);
}

void drag_to(HWND hwnd, ListBox& l, LPARAM lParam) {
    if (!l.dragging) return;
    int i = item_at(hwnd, l, lParam);
    if (i >= 0 && i != l.cur) select_by_user(hwnd, l, i);
}

void end_drag(HWND hwnd, ListBox& l) {
    if (!l.dragging) return;
    l.dragging = false;
    if (GetCapture() == hwnd) ReleaseCapture();
}

void double_click(HWND hwnd, ListBox& l, LPARAM lParam) {
    int i = item_at(hwnd, l, lParam);
    if (i < 0) return;
    select_by_user(hwnd, l, i);
    if (IsWindow(hwnd) && notifies(hwnd)) notify_parent(hwnd, LBN_DBLCLK);
}

int add_string(HWND hwnd, ListBox& l, const char* s) {
    int at = count(l);
    if (style_of(hwnd) & LBS_SORT) {
        at = 0;
        while (at < count(l) && strcasecmp(l.items[static_cast<size_t>(at)].c_str(), s ? s : "") <= 0) ++at;
    }
    return insert(hwnd, l, at, s);
}

int delete_string(HWND hwnd, ListBox& l, int at) {
    if (at < 0 || at >= count(l)) return LB_ERR;
    l.items.erase(l.items.begin() + at);
    if (l.cur == at) l.cur = -1;
    else if (l.cur > at) --l.cur;
    changed(hwnd, l);
    return count(l);
}

// A selection made by the program: no notification.
int set_selection(HWND hwnd, ListBox& l, int at) {
    if (at < 0 || at >= count(l)) {
        l.cur = -1;
        changed(hwnd, l);
        return LB_ERR;
    }
    l.cur = at;
    ensure_visible(hwnd, l, at);
    changed(hwnd, l);
    return at;
}

int get_text(const ListBox& l, int at, char* out) {
    if (at < 0 || at >= count(l) || !out) return LB_ERR;
    const std::string& s = l.items[static_cast<size_t>(at)];
    std::memcpy(out, s.c_str(), s.size() + 1);
    return static_cast<int>(s.size());
}

// The LB_ messages: the strings, the selection and the top item.
LRESULT list_message(HWND hwnd, ListBox& l, UINT msg, WPARAM wParam, LPARAM lParam) {
    int at = index_arg(wParam);
    const char* text = static_cast<const char*>(LParamToPtr(lParam));
    switch (msg) {
    case LB_ADDSTRING:
        return add_string(hwnd, l, text);
    case LB_INSERTSTRING:
        return at > count(l) ? LB_ERR : insert(hwnd, l, at, text);
    case LB_DELETESTRING:
        return delete_string(hwnd, l, at);
    case LB_RESETCONTENT:
        l.items.clear();
        l.cur = -1;
        l.top = 0;
        changed(hwnd, l);
        return 0;
    case LB_SETCURSEL:
        return set_selection(hwnd, l, at);
    case LB_GETCURSEL:
        return l.cur >= 0 ? l.cur : LB_ERR;
    case LB_GETTEXT:
        return get_text(l, at, static_cast<char*>(LParamToPtr(lParam)));
    case LB_GETTEXTLEN:
        return (at < 0 || at >= count(l)) ? LB_ERR : static_cast<LRESULT>(l.items[static_cast<size_t>(at)].size());
    case LB_GETCOUNT:
        return count(l);
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return find_item(l, at, text, msg == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
        int i = find_item(l, at, text, false);
        return i == LB_ERR ? LB_ERR : set_selection(hwnd, l, i);
    }
    case LB_SETTOPINDEX:
        if (at < 0 || at >= std::max(1, count(l))) return LB_ERR;
        l.top = at;
        changed(hwnd, l);
        return LB_OKAY;
    case LB_GETTOPINDEX:
        return l.top;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

LRESULT listbox_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) lists()[hwnd] = ListBox{};
    auto it = lists().find(hwnd);
    if (it == lists().end()) return DefWindowProc(hwnd, msg, wParam, lParam);
    ListBox& l = it->second;
    if (msg >= LB_ADDSTRING && msg <= LB_FINDSTRINGEXACT) return list_message(hwnd, l, msg, wParam, lParam);
    switch (msg) {
    case WM_CREATE:
        measure(hwnd, l);
        if (IsWindow(hwnd)) update_bar(hwnd, l);
        return 0;
    case WM_NCDESTROY:
        lists().erase(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT:
        paint(hwnd, l);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFONT:
        l.font = wParam;
        measure(hwnd, l);
        if (IsWindow(hwnd)) changed(hwnd, l);
        return 0;
    case WM_GETFONT:
        return l.font;
    case WM_SIZE:
        update_bar(hwnd, l);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        l.dragging = false;
        InvalidateRect(hwnd, nullptr, TRUE);
        if (notifies(hwnd)) notify_parent(hwnd, msg == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_VSCROLL:
        scroll(hwnd, l, wParam, static_cast<int16_t>(LOWORD(lParam)));
        return 0;
    case WM_KEYDOWN:
        key_down(hwnd, l, wParam);
        return 0;
    case WM_CHAR:
        type_ahead(hwnd, l, wParam);
        return 0;
    case WM_LBUTTONDOWN:
        button_down(hwnd, lParam);
        return 0;
    case WM_MOUSEMOVE:
        drag_to(hwnd, l, lParam);
        return 0;
    case WM_LBUTTONUP:
        end_drag(hwnd, l);
        return 0;
    case WM_LBUTTONDBLCLK:
        double_click(hwnd, l, lParam);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

void register_listbox_class() {
    WNDCLASS wc{};
    if (GetClassInfo(0, "LISTBOX", &wc)) return;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = listbox_proc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = "LISTBOX";
    RegisterClass(&wc);
}

void reset_listboxes() { lists().clear(); }

}  // namespace tavik::dialogs
