// The BUTTON class: push buttons, check boxes, radio buttons and group boxes,
// drawn as the 3.1 desktop drew them, with their mouse and Space key handling.
#include <map>

#include "platform/dialogs/room.h"

namespace tavik::dialogs {

namespace {

struct Button {
    int check = 0;          // BST_UNCHECKED, BST_CHECKED, 2 (indeterminate)
    bool pushed = false;    // drawn pressed (mouse held over it, Space held, BM_SETSTATE)
    bool tracking = false;  // the mouse went down on it and is captured
    bool spaceDown = false;
    HFONT font = 0;
};

std::map<HWND, Button>& buttons() {
    static std::map<HWND, Button> b;
    return b;
}

DWORD kind(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & 0x0F; }

bool is_radio(DWORD k) { return k == BS_RADIOBUTTON || k == BS_AUTORADIOBUTTON; }
bool is_check(DWORD k) { return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_3STATE || k == BS_AUTO3STATE; }
bool is_push(DWORD k) { return k == BS_PUSHBUTTON || k == BS_DEFPUSHBUTTON || k == BS_OWNERDRAW; }

std::string text_of(HWND hwnd) {
    char buf[256];
    int n = GetWindowText(hwnd, buf, sizeof buf);
    return std::string(buf, static_cast<size_t>(n > 0 ? n : 0));
}

void paint(HWND hwnd, Button& b) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc) return;
    RECT r;
    GetClientRect(hwnd, &r);
    HGDIOBJ oldFont = select_font(hdc, b.font);
    DWORD k = kind(hwnd);
    bool enabled = IsWindowEnabled(hwnd);
    bool focused = GetFocus() == hwnd;
    COLORREF textColour = enabled ? sys_colour(COLOR_BTNTEXT) : sys_colour(COLOR_GRAYTEXT);
    std::string text = text_of(hwnd);
    if (is_push(k)) {
        fill(hdc, r, sys_colour(COLOR_WINDOW));
        button_face(hdc, r, b.pushed, k == BS_DEFPUSHBUTTON);
        RECT t = r;
        if (b.pushed) OffsetRect(&t, 1, 1);
        int h = draw_label(hdc, text, t, Align::Center, false, true, textColour, true);
        if (focused) {
            int w = text_width(hdc, strip_prefix(text, nullptr));
            int cx = (t.left + t.right) / 2, cy = (t.top + t.bottom) / 2;
            RECT f{cx - w / 2 - 2, cy - h / 2 - 1, cx + w / 2 + 3, cy + h / 2 + 1};
            f.left = std::max(f.left, r.left + 3);
            f.right = std::min(f.right, r.right - 3);
            f.top = std::max(f.top, r.top + 3);
            f.bottom = std::min(f.bottom, r.bottom - 3);
            dotted_frame(hdc, f);
        }
    } else if (k == BS_GROUPBOX) {
        int th = text_height(hdc);
        std::string plain = strip_prefix(text, nullptr);
        int tw = text_width(hdc, plain);
        RECT box{r.left, r.top + th / 2, r.right, r.bottom};
        COLORREF c = sys_colour(COLOR_WINDOWFRAME);
        frame(hdc, box, c);
        if (!text.empty()) {
            RECT t{r.left + 6, r.top, std::min(r.right - 2, r.left + 10 + tw), r.top + th};
            fill(hdc, t, sys_colour(COLOR_WINDOW));
            RECT tt{t.left + 2, t.top, t.right, t.bottom};
            draw_label(hdc, text, tt, Align::Left, false, true, enabled ? sys_colour(COLOR_WINDOWTEXT) : sys_colour(COLOR_GRAYTEXT));
        }
    } else {
        fill(hdc, r, sys_colour(COLOR_WINDOW));
        int th = text_height(hdc);
        int box = std::min(13, std::max(8, th - 2));
        int by = r.top + (r.bottom - r.top - box) / 2;
        bool leftText = (GetWindowLong(hwnd, GWL_STYLE) & BS_LEFTTEXT) != 0;
        int bx = leftText ? r.right - box : r.left;
        RECT br{bx, by, bx + box, by + box};
        COLORREF black = RGB(0, 0, 0);
        COLORREF frameColour = enabled ? black : sys_colour(COLOR_GRAYTEXT);
        if (is_radio(k)) {
            HBRUSH fillBrush = CreateSolidBrush(b.pushed ? sys_colour(COLOR_BTNFACE) : sys_colour(COLOR_WINDOW));
            HPEN pen = CreatePen(PS_SOLID, 1, frameColour);
            HGDIOBJ ob = SelectObject(hdc, fillBrush), op = SelectObject(hdc, pen);
            Ellipse(hdc, br.left, br.top, br.right, br.bottom);
            if (b.check) {
                HBRUSH dot = CreateSolidBrush(frameColour);
                SelectObject(hdc, dot);
                int in = box / 4 + 1;
                Ellipse(hdc, br.left + in, br.top + in, br.right - in, br.bottom - in);
                SelectObject(hdc, fillBrush);
                DeleteObject(dot);
            }
            SelectObject(hdc, ob);
            SelectObject(hdc, op);
            DeleteObject(fillBrush);
            DeleteObject(pen);
        } else {
            fill(hdc, br, b.pushed ? sys_colour(COLOR_BTNFACE) : sys_colour(COLOR_WINDOW));
            frame(hdc, br, frameColour);
            if (b.check == 1) {
                // The mark of the era: an X corner to corner.
                for (int i = 1; i < box - 1; ++i) {
                    SetPixel(hdc, br.left + i, br.top + i, frameColour);
                    SetPixel(hdc, br.right - 1 - i, br.top + i, frameColour);
                }
            } else if (b.check == 2) {
                fill(hdc, RECT{br.left + 2, br.top + 2, br.right - 2, br.bottom - 2}, sys_colour(COLOR_BTNSHADOW));
            }
        }
        RECT t = leftText ? RECT{r.left, r.top, bx - 4, r.bottom} : RECT{bx + box + 4, r.top, r.right, r.bottom};
        int h = draw_label(hdc, text, t, Align::Left, false, true, textColour, true);
        if (focused && !text.empty()) {
            int w = std::min(text_width(hdc, strip_prefix(text, nullptr)), static_cast<int>(t.right - t.left));
            int cy = (t.top + t.bottom) / 2;
            RECT f{t.left - 2, cy - h / 2 - 1, t.left + w + 2, cy + h / 2 + 1};
            f.top = std::max(f.top, r.top);
            f.bottom = std::min(f.bottom, r.bottom);
            dotted_frame(hdc, f);
        }
    }
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

void redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

// What a completed click does: automatic boxes change their own mark, then
// the parent hears BN_CLICKED.
void click(HWND hwnd) {
    auto it = buttons().find(hwnd);
    if (it == buttons().end()) return;
    DWORD k = kind(hwnd);
    if (k == BS_AUTOCHECKBOX) SendMessage(hwnd, BM_SETCHECK, it->second.check ? BST_UNCHECKED : BST_CHECKED, 0);
    else if (k == BS_AUTO3STATE) SendMessage(hwnd, BM_SETCHECK, static_cast<WPARAM>((it->second.check + 1) % 3), 0);
    else if (k == BS_AUTORADIOBUTTON) check_in_group(hwnd);
    if (IsWindow(hwnd)) notify_parent(hwnd, BN_CLICKED);
}

void set_pushed(HWND hwnd, Button& b, bool pushed) {
    if (b.pushed == pushed) return;
    b.pushed = pushed;
    redraw(hwnd);
}

bool inside(HWND hwnd, LPARAM lParam) {
    RECT r;
    GetClientRect(hwnd, &r);
    int x = static_cast<int16_t>(LOWORD(lParam)), y = static_cast<int16_t>(HIWORD(lParam));
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

LRESULT button_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) buttons()[hwnd] = Button{};
    auto it = buttons().find(hwnd);
    if (it == buttons().end()) return DefWindowProc(hwnd, msg, wParam, lParam);
    Button& b = it->second;
    DWORD k = kind(hwnd);
    switch (msg) {
    case WM_NCDESTROY:
        buttons().erase(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT:
        paint(hwnd, b);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFONT:
        b.font = wParam;
        if (lParam) redraw(hwnd);
        return 0;
    case WM_GETFONT:
        return b.font;
    case WM_GETDLGCODE:
        if (k == BS_GROUPBOX) return DLGC_STATIC;
        if (k == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (is_push(k)) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        if (is_radio(k)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
        return DLGC_BUTTON;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        redraw(hwnd);
        return r;
    }
    case WM_ENABLE:
        if (!wParam) {
            b.pushed = false;
            b.tracking = b.spaceDown = false;
        }
        redraw(hwnd);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (msg == WM_KILLFOCUS) {
            if (b.tracking && GetCapture() == hwnd) ReleaseCapture();
            b.tracking = b.spaceDown = false;
            b.pushed = false;
        }
        redraw(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (k == BS_GROUPBOX) return 0;
        if (GetFocus() != hwnd) {
            HWND dlg = dialog_of(hwnd);
            if (dlg) dialog_focus(dlg, hwnd);
            else SetFocus(hwnd);
        }
        if (!IsWindow(hwnd)) return 0;
        SetCapture(hwnd);
        b.tracking = true;
        set_pushed(hwnd, b, true);
        return 0;
    case WM_MOUSEMOVE:
        if (b.tracking) set_pushed(hwnd, b, inside(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP:
        if (!b.tracking) return 0;
        b.tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
        if (b.pushed) {
            set_pushed(hwnd, b, false);
            click(hwnd);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && k != BS_GROUPBOX) {
            if (!b.spaceDown) {
                b.spaceDown = true;
                set_pushed(hwnd, b, true);
            }
            return 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_KEYUP:
        if (wParam == VK_SPACE && b.spaceDown) {
            b.spaceDown = false;
            set_pushed(hwnd, b, false);
            click(hwnd);
            return 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_CHAR:
        return 0;
    case BM_GETCHECK:
        return (is_check(k) || is_radio(k)) ? b.check : 0;
    case BM_SETCHECK: {
        if (!is_check(k) && !is_radio(k)) return 0;
        int v = wParam > 2 ? 1 : wParam;
        if (v == 2 && k != BS_3STATE && k != BS_AUTO3STATE) v = 1;
        if (v != b.check) {
            b.check = v;
            redraw(hwnd);
        }
        return 0;
    }
    case BM_GETSTATE:
        return (b.check & 3) | (b.pushed ? 4 : 0) | (GetFocus() == hwnd ? 8 : 0);
    case BM_SETSTATE:
        set_pushed(hwnd, b, wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((style & ~0x0Fu) | (wParam & 0x0F)));
        if (lParam) redraw(hwnd);
        return 0;
    }
    case BM_CLICK:
        if (!IsWindowEnabled(hwnd) || k == BS_GROUPBOX) return 0;
        click(hwnd);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

void check_in_group(HWND button) {
    HWND parent = GetParent(button);
    if (!parent) {
        SendMessage(button, BM_SETCHECK, BST_CHECKED, 0);
        return;
    }
    std::vector<HWND> list;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) list.push_back(c);
    size_t at = 0;
    while (at < list.size() && list[at] != button) ++at;
    if (at == list.size()) return;
    auto grouped = [](HWND c) { return (GetWindowLong(c, GWL_STYLE) & WS_GROUP) != 0; };
    size_t first = at;
    while (first > 0 && !grouped(list[first])) --first;
    size_t last = at + 1;
    while (last < list.size() && !grouped(list[last])) ++last;
    for (size_t i = first; i < last; ++i) {
        HWND c = list[i];
        if (c == button) continue;
        if (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) SendMessage(c, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    SendMessage(button, BM_SETCHECK, BST_CHECKED, 0);
}

void register_button_class() {
    WNDCLASS wc{};
    if (GetClassInfo(0, "BUTTON", &wc)) return;
    wc.style = CS_DBLCLKS | CS_PARENTDC;
    wc.lpfnWndProc = button_proc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = "BUTTON";
    RegisterClass(&wc);
}

void reset_buttons() { buttons().clear(); }

}  // namespace tavik::dialogs
