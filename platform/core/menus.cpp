// Menus: menu bars of top-level windows and their popups, built from the
// program's menu tables or by hand, and the system menu, drawn in the frame
// and worked with the mouse and the keyboard (Alt or F10, Alt+Space, arrows,
// Enter, Escape, mnemonics). A chosen item reaches the window as WM_COMMAND
// with its id and lParam 0, a system menu item as WM_SYSCOMMAND.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/core/core.h"

namespace tavik::core {
namespace {

// One entry of a bar or a popup. An item with a `popup` opens it and is not chosen itself; any
// other item is known to the program by its `id`.
struct MenuItem {
    std::string text;   // empty with MF_SEPARATOR
    UINT id = 0;
    UINT flags = 0;
    // A handle in the same table as the bars. The popup goes when the menu holding this item is
    // destroyed, see destroy_menu_tree.
    HMENU popup = 0;
};

struct Menu {
    std::vector<MenuItem> items;
    bool isPopup = false;
};

// One table for loaded, hand-built and system menus. Its slots never move, so a Menu pointer
// survives an add, but not the removal of that menu. Pointers to single items die sooner: an
// append can move the whole vector.
HandleTable<Menu>& menus() {
    static HandleTable<Menu> t;
    return t;
}

const char* const PopupClass = "#32768";
const int BarPadding = 8;
const int ItemHeight = 18;
const int SeparatorHeight = 8;

// The menu in use: a bar item highlighted, perhaps its popup open; or the
// system menu, made for the window as it stands when it opens.
struct Mode {
    HWND owner = 0;
    // Stays 0 while the system menu is open, which makes bar_count return 0 and the left and right
    // arrows do nothing.
    HMENU bar = 0;
    int barIndex = -1;
    HWND popupWindow = 0;
    HMENU popup = 0;
    int popupIndex = -1;
    // Made by build_system_menu and removed by drop_mode. While it is set, choose posts
    // WM_SYSCOMMAND instead of WM_COMMAND.
    HMENU systemMenu = 0;
} mode;

// True from the press of Alt until another key message reaches menu_key. Only then does letting go
// of Alt light the bar, so Alt+F does not also trigger it on release.
bool altAlone = false;

// Turns an item's text into what is drawn, without the part after the tab, and gives the position
// of the mnemonic in the result, or -1. "Mi&nimize" becomes "Minimize" with 2, "&Close\tAlt+F4"
// becomes "Close" with 0, and "A && B" becomes "A & B" with -1. A single & at the very end is kept
// as text; of several marks the last one counts.
std::string shown_text(const std::string& t, int* mnemonicAt) {
    std::string out;
    *mnemonicAt = -1;
    size_t tab = t.find('\t');
    std::string label = t.substr(0, tab);
    for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '&' && i + 1 < label.size()) {
            if (label[i + 1] != '&') *mnemonicAt = static_cast<int>(out.size());
            ++i;
        }
        out.push_back(label[i]);
    }
    return out;
}

std::string accelerator_text(const std::string& t) {
    size_t tab = t.find('\t');
    return tab == std::string::npos ? std::string() : t.substr(tab + 1);
}

// Lower case, to match the folding in by_mnemonic. 0 means the item has no mnemonic, which is why
// menu_mode_input passes on only nonzero characters.
int mnemonic_of(const std::string& t) {
    int at;
    std::string s = shown_text(t, &at);
    return at >= 0 ? std::tolower(static_cast<unsigned char>(s[static_cast<size_t>(at)])) : 0;
}

int text_width(HDC hdc, const std::string& s) {
    if (s.empty()) return 0;
    return LOWORD(GetTextExtent(hdc, s.c_str(), static_cast<int>(s.size())));
}

// Bar item rectangles in window coordinates.
std::vector<RECT> bar_items(HWND hwnd, const RECT& bar) {
    // Painting, hit testing and popup placement all take their rectangles from here, so they
    // agree. Entry i belongs to item i. With bar.left at 4 and a text 30 pixels wide, the first
    // item runs from 4 to 4 + 30 + 16 = 50, and the next starts at 50.
    std::vector<RECT> out;
    Window* w = win(hwnd);
    Menu* m = w ? menus().get(w->menu) : nullptr;
    if (!m) return out;
    HDC hdc = GetDC(0);
    // Must be the font the labels are drawn in, or the widths would not fit the text.
    HGDIOBJ old = hdc ? SelectObject(hdc, GetStockObject(SYSTEM_FONT)) : 0;
    int x = bar.left;
    for (const MenuItem& it : m->items) {
        int at;
        int width = hdc ? text_width(hdc, shown_text(it.text, &at)) : 8 * static_cast<int>(it.text.size());
        RECT r{x, bar.top, x + width + 2 * BarPadding, bar.bottom};
        out.push_back(r);
        x = r.right;
    }
    if (hdc) {
        if (old) SelectObject(hdc, old);
        ReleaseDC(0, hdc);
    }
    return out;
}

RECT bar_rect(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w) return RECT{};
    RECT wr = window_screen_rect(hwnd);
    // The bar is the lowest strip of the top inset. With an inset of 40 and a bar height of 18, it
    // runs from 22 to 39; the row left over at 39 is for the line paint_menu_bar draws under it.
    RECT in = nonclient_insets(*w);
    int W = wr.right - wr.left;
    // The narrower side counts, and at most 4 pixels of it, so an inset that is wide on one side
    // does not push the bar inwards.
    int frame = std::min(in.left, in.right);
    if (frame > 4) frame = 4;
    int top = in.top - menu_bar_height(*w);
    return RECT{frame, top, W - frame, top + menu_bar_height(*w) - 1};
}

void draw_label(HDC hdc, const std::string& text, int x, int y, COLORREF colour) {
    int at;
    std::string s = shown_text(text, &at);
    SetTextColor(hdc, colour);
    TextOut(hdc, x, y, s.c_str(), static_cast<int>(s.size()));
    // The underline is one pixel high, just below the baseline. Its ends come from measuring the
    // text before the mnemonic and the letter itself: for "Minimize" with 2, it starts after "Mi"
    // and is as wide as "n".
    if (at >= 0) {
        int left = x + text_width(hdc, s.substr(0, static_cast<size_t>(at)));
        int right = left + text_width(hdc, s.substr(static_cast<size_t>(at), 1));
        TEXTMETRIC tm{};
        GetTextMetrics(hdc, &tm);
        HBRUSH b = CreateSolidBrush(colour);
        RECT line{left, y + tm.tmAscent + 1, right, y + tm.tmAscent + 2};
        FillRect(hdc, &line, b);
        DeleteObject(b);
    }
}

void fill_colour(HDC hdc, const RECT& r, int index) {
    HBRUSH b = CreateSolidBrush(GetSysColor(index));
    FillRect(hdc, &r, b);
    DeleteObject(b);
}

// Items that open a popup pass this test too, so code about to choose an item also checks `popup`.
bool selectable(const MenuItem& it) { return !(it.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)); }

// ---- popup windows ----

struct PopupLayout {
    // In client coordinates of the popup window, one rectangle per item, separators included, so
    // an index here is an index into the menu's items.
    std::vector<RECT> items;
    int width = 0, height = 0;
};

// Worked out afresh on each call from the menu's present items. show_popup sizes the window with
// it, and painting and hit testing use it again.
PopupLayout popup_layout(HMENU popup) {
    PopupLayout l;
    Menu* m = menus().get(popup);
    if (!m) return l;
    HDC hdc = GetDC(0);
    HGDIOBJ old = hdc ? SelectObject(hdc, GetStockObject(SYSTEM_FONT)) : 0;
    int labelWidth = 0, accelWidth = 0;
    for (const MenuItem& it : m->items) {
        int at;
        labelWidth = std::max(labelWidth, hdc ? text_width(hdc, shown_text(it.text, &at)) : 0);
        accelWidth = std::max(accelWidth, hdc ? text_width(hdc, accelerator_text(it.text)) : 0);
    }
    if (hdc) {
        if (old) SelectObject(hdc, old);
        ReleaseDC(0, hdc);
    }
    // 16 pixels on the left hold the check mark, 24 part the label from the accelerator, 16 are
    // the right margin and 2 the frame. A label of 60 with an accelerator of 40 gives 158, without
    // one 94.
    l.width = 16 + labelWidth + (accelWidth ? 24 + accelWidth : 0) + 16 + 2;
    // The first pixel row is the frame's. Two items and a separator end at 1 + 18 + 18 + 8 = 45,
    // and one more row for the lower frame makes the height 46.
    int y = 1;
    for (const MenuItem& it : m->items) {
        int h = (it.flags & MF_SEPARATOR) ? SeparatorHeight : ItemHeight;
        l.items.push_back(RECT{1, y, l.width - 1, y + h});
        y += h;
    }
    l.height = y + 1;
    return l;
}

// -1 on the frame, outside the window, or when the popup's menu no longer exists. Separators and
// greyed items do give their index; the caller decides whether they count.
int popup_item_at(POINT client) {
    PopupLayout l = popup_layout(mode.popup);
    for (size_t i = 0; i < l.items.size(); ++i) {
        const RECT& r = l.items[i];
        if (client.x >= r.left && client.x < r.right && client.y >= r.top && client.y < r.bottom) return static_cast<int>(i);
    }
    return -1;
}

void end_mode();
void choose(UINT id);

// The window stores nothing itself: what it shows and which item is lit come from `mode`. Messages
// to a popup window that is not, or no longer, mode.popupWindow therefore draw no items and choose
// nothing.
LRESULT PopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        if (!hdc) return 0;
        RECT all;
        GetClientRect(hwnd, &all);
        fill_colour(hdc, all, COLOR_MENU);
        HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
        FrameRect(hdc, &all, frame);
        DeleteObject(frame);
        Menu* m = menus().get(mode.popup);
        if (hwnd == mode.popupWindow && m) {
            PopupLayout l = popup_layout(mode.popup);
            HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
            SetBkMode(hdc, TRANSPARENT);
            for (size_t i = 0; i < m->items.size() && i < l.items.size(); ++i) {
                const MenuItem& it = m->items[i];
                RECT r = l.items[i];
                if (it.flags & MF_SEPARATOR) {
                    RECT line{r.left, (r.top + r.bottom) / 2, r.right, (r.top + r.bottom) / 2 + 1};
                    fill_colour(hdc, line, COLOR_WINDOWFRAME);
                    continue;
                }
                bool lit = static_cast<int>(i) == mode.popupIndex;
                if (lit) fill_colour(hdc, r, COLOR_HIGHLIGHT);
                // Grey wins over the highlight: a greyed item under the mouse gets the highlight
                // bar, but its text stays grey.
                COLORREF c = GetSysColor((it.flags & (MF_GRAYED | MF_DISABLED)) ? COLOR_GRAYTEXT
                                         : lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
                if (it.flags & MF_CHECKED) {
                    // A square of 6 by 6 pixels in the left margin, centred in the 18 pixel high
                    // item.
                    RECT mark{r.left + 4, r.top + 6, r.left + 10, r.top + 12};
                    HBRUSH b = CreateSolidBrush(c);
                    FillRect(hdc, &mark, b);
                    DeleteObject(b);
                }
                draw_label(hdc, it.text, r.left + 16, r.top + 1, c);
                std::string accel = accelerator_text(it.text);
                if (!accel.empty()) {
                    SetTextColor(hdc, c);
                    // Accelerators are aligned on the right, ending 16 pixels before the item's
                    // edge, the margin popup_layout allowed for.
                    int x = r.right - 16 - text_width(hdc, accel);
                    TextOut(hdc, x, r.top + 1, accel.c_str(), static_cast<int>(accel.size()));
                }
            }
            if (old) SelectObject(hdc, old);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: {
        if (hwnd != mode.popupWindow) return 0;
        // The casts keep the sign: 0xFFFF is -1, just left of or above the client area, and not
        // 65535.
        int at = popup_item_at(POINT{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))});
        if (at != mode.popupIndex) {
            mode.popupIndex = at;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        if (hwnd != mode.popupWindow) return 0;
        int at = popup_item_at(POINT{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))});
        Menu* m = menus().get(mode.popup);
        // Releasing the button is what chooses; a press only lights the item. On a separator, a
        // greyed item or one with a popup the menu stays open. choose destroys this window, and
        // with a system menu also the Menu behind `m`, so nothing after it may use either.
        if (m && at >= 0 && static_cast<size_t>(at) < m->items.size() && selectable(m->items[static_cast<size_t>(at)]) &&
            !m->items[static_cast<size_t>(at)].popup)
            choose(m->items[static_cast<size_t>(at)].id);
        return 0;
    }
    case WM_ERASEBKGND:
        // Nothing to erase: WM_PAINT fills the whole client area, and the popup is invalidated
        // without erasing.
        return 1;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

void ensure_popup_class() {
    WNDCLASS wc{};
    // Instance 0 marks a system class, so one registration serves every program. `wc` is cleared
    // below because the query may have filled it in.
    if (GetClassInfo(0, PopupClass, &wc) && wc.hInstance == 0) return;
    wc = WNDCLASS{};
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = PopupProc;
    wc.lpszClassName = PopupClass;
    RegisterClass(&wc);
}

void redraw_bar() {
    if (Window* w = win(mode.owner)) {
        w->ncDirty = true;
        send_ncpaint(mode.owner);
    }
}

// The fields are cleared before the window is destroyed, so messages sent while it goes find no
// popup in use. barIndex stays, which keeps the bar item lit.
void close_popup() {
    HWND p = mode.popupWindow;
    mode.popupWindow = 0;
    mode.popup = 0;
    mode.popupIndex = -1;
    if (p && win(p)) DestroyWindow(p);
}

// Shows a popup with its top left corner at x, y (kept on the screen).
void show_popup(HMENU popup, int x, int y) {
    ensure_popup_class();
    PopupLayout l = popup_layout(popup);
    // With a screen 640 wide and a popup of 158, x = 600 becomes 482. A popup larger than the
    // screen starts at 0, so its top left part stays in view.
    x = std::max(0, std::min(x, display().width - l.width));
    y = std::max(0, std::min(y, display().height - l.height));
    mode.popup = popup;
    mode.popupIndex = -1;
    HWND pw = CreateWindowEx(WS_EX_TOPMOST, PopupClass, "", WS_POPUP, x, y, l.width, l.height, 0, 0, 0, nullptr);
    if (!pw) return;
    // Set before the window is shown: can_activate refuses such a window, so the owner stays
    // active while its menu is open, and host_layout reports the popup as a menu.
    win(pw)->noActivate = true;
    mode.popupWindow = pw;
    ShowWindow(pw, SW_SHOWNA);
}

void open_popup(int barIndex) {
    close_popup();
    Window* w = win(mode.owner);
    Menu* bar = menus().get(mode.bar);
    if (!w || !bar || barIndex < 0 || static_cast<size_t>(barIndex) >= bar->items.size()) return;
    // Moved before the test for a popup, so a greyed item or one without a popup is still lit when
    // the arrows reach it.
    mode.barIndex = barIndex;
    const MenuItem& it = bar->items[static_cast<size_t>(barIndex)];
    redraw_bar();
    if (!it.popup || !selectable(it)) return;
    HMENU popup = it.popup;
    // Sent before the popup is measured, so items the program adds, greys or checks in answer are
    // shown right. The handler can also destroy the window or the menu, hence the copied handle
    // and the checks that follow.
    SendMessage(mode.owner, WM_INITMENUPOPUP, popup, MAKELPARAM(barIndex, 0));
    if (!win(mode.owner) || !menus().get(popup)) return;
    RECT br = bar_rect(mode.owner);
    std::vector<RECT> items = bar_items(mode.owner, br);
    RECT wr = window_screen_rect(mode.owner);
    // bar_items gives window coordinates, so the window's screen position is added. The extra
    // pixel skips the line under the bar.
    show_popup(popup, wr.left + items[static_cast<size_t>(barIndex)].left, wr.top + br.bottom + 1);
}

// The system menu lists every command; those the window's style or state
// rules out are greyed.
HMENU build_system_menu(const Window& w) {
    struct Entry {
        const char* text;
        UINT command;
    };
    // The order is the order on screen; open_system_menu relies on a real command, not the
    // separator, being at index 0.
    static const Entry entries[] = {
        {"&Restore", SC_RESTORE}, {"&Move", SC_MOVE}, {"&Size", SC_SIZE}, {"Mi&nimize", SC_MINIMIZE},
        {"Ma&ximize", SC_MAXIMIZE}, {nullptr, 0}, {"&Close\tAlt+F4", SC_CLOSE},
    };
    Menu m;
    m.isPopup = true;
    for (const Entry& e : entries) {
        MenuItem it;
        if (!e.text) {
            it.flags = MF_SEPARATOR;
        } else {
            it.text = e.text;
            it.id = e.command;
            // Decided once, as the menu opens. It is built anew for each opening, so no state has
            // to be kept up to date.
            if (!system_command_applies(w, e.command)) it.flags = MF_GRAYED;
        }
        m.items.push_back(it);
    }
    // 0 when the table is full, and open_system_menu then opens nothing. Otherwise the menu
    // belongs to `mode`.
    return menus().add(m);
}

// Closes whatever menu is in use and forgets it, without touching the owner.
void drop_mode() {
    // The popup goes first, as its window still reads the menu that is removed next.
    close_popup();
    if (mode.systemMenu) menus().remove(mode.systemMenu);
    mode = Mode{};
}

void begin_mode(HWND owner, int barIndex, bool openIt) {
    Window* w = win(owner);
    if (!w || !menus().get(w->menu)) return;
    // WM_INITMENU goes out once per use of the bar: moving on to another item of the same window
    // skips this part.
    if (mode.owner != owner) {
        end_mode();
        mode.owner = owner;
        mode.bar = w->menu;
        SendMessage(owner, WM_INITMENU, w->menu, 0);
        // The program's handler may have destroyed the window or ended this menu use, perhaps for
        // another window's. Going on would then work on a mode that is no longer ours.
        if (!win(owner) || mode.owner != owner) return;
    }
    if (openIt) open_popup(barIndex);
    else {
        close_popup();
        mode.barIndex = barIndex;
        redraw_bar();
    }
}

void end_mode() {
    // Kept aside because drop_mode clears it. The repaint must come after the drop: paint_menu_bar
    // reads `mode` to decide which item is lit. With no menu in use nothing is repainted.
    HWND owner = mode.owner;
    drop_mode();
    if (Window* w = win(owner)) {
        w->ncDirty = true;
        send_ncpaint(owner);
    }
}

void choose(UINT id) {
    // Owner and message are read while `mode` still holds them. The command is posted, not sent,
    // so the window handles it after the menu has gone.
    HWND owner = mode.owner;
    UINT message = mode.systemMenu ? WM_SYSCOMMAND : WM_COMMAND;
    end_mode();
    if (win(owner)) PostMessage(owner, message, static_cast<WPARAM>(id), 0);
}

int bar_count() {
    Menu* m = menus().get(mode.bar);
    return m ? static_cast<int>(m->items.size()) : 0;
}

void move_in_popup(int step) {
    Menu* m = menus().get(mode.popup);
    if (!m || m->items.empty()) return;
    int n = static_cast<int>(m->items.size());
    int at = mode.popupIndex;
    for (int tries = 0; tries < n; ++tries) {
        // Wraps at both ends and passes over separators, while greyed items can be lit. In the
        // system menu's 7 items, Down from 4 meets the separator at 5 and stops at 6; Up from 0
        // gives (0 - 1 + 7) % 7 = 6. With nothing lit, Down starts at 0 and Up at 6. Counting the
        // tries ends the loop if every item is a separator.
        at = at < 0 ? (step > 0 ? 0 : n - 1) : (at + step + n) % n;
        if (!(m->items[static_cast<size_t>(at)].flags & MF_SEPARATOR)) break;
    }
    mode.popupIndex = at;
    InvalidateRect(mode.popupWindow, nullptr, FALSE);
}

bool by_mnemonic(int ch) {
    ch = std::tolower(ch);
    // An open popup has the letters to itself; the bar's mnemonics work only while none is open.
    if (mode.popupWindow) {
        Menu* m = menus().get(mode.popup);
        if (!m) return false;
        for (const MenuItem& it : m->items)
            if (mnemonic_of(it.text) == ch && selectable(it) && !it.popup) {
                // Must return at once: for the system menu, choose removes the very menu this loop
                // walks over.
                choose(it.id);
                return true;
            }
        return false;
    }
    Menu* bar = menus().get(mode.bar);
    if (!bar) return false;
    for (size_t i = 0; i < bar->items.size(); ++i)
        if (mnemonic_of(bar->items[i].text) == ch) {
            const MenuItem it = bar->items[i];
            if (!it.popup) {
                if (selectable(it)) choose(it.id);
                // A greyed bar item still uses up the key; true means a match was found, not that
                // a command went out.
                return true;
            }
            open_popup(static_cast<int>(i));
            return true;
        }
    return false;
}

void activate_bar_item(int index) {
    Menu* bar = menus().get(mode.bar);
    if (!bar || index < 0 || static_cast<size_t>(index) >= bar->items.size()) return;
    const MenuItem it = bar->items[static_cast<size_t>(index)];
    // For a greyed item with a popup, open_popup only lights it.
    if (it.popup) open_popup(index);
    else if (selectable(it)) choose(it.id);
}

}  // namespace

void menus_reset() {
    // The popup window is not destroyed here, only forgotten. Handles given out before stay
    // invalid after the clear, since the table moves on their generations.
    mode = Mode{};
    altAlone = false;
    menus().clear();
}

int menu_bar_height(const Window& w) {
    // A stale menu handle counts as no menu, so the frame leaves no room for a bar that could not
    // be painted.
    if (is_child(w) || !w.menu || !menus().get(w.menu)) return 0;
    return 18;
}

void paint_menu_bar(HWND hwnd, HDC hdc, const RECT& bar) {
    Window* w = win(hwnd);
    Menu* m = w ? menus().get(w->menu) : nullptr;
    if (!m) return;
    fill_colour(hdc, bar, COLOR_MENU);
    RECT line{bar.left, bar.bottom, bar.right, bar.bottom + 1};
    fill_colour(hdc, line, COLOR_WINDOWFRAME);
    std::vector<RECT> items = bar_items(hwnd, bar);
    HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    SetBkMode(hdc, TRANSPARENT);
    for (size_t i = 0; i < m->items.size() && i < items.size(); ++i) {
        const MenuItem& it = m->items[i];
        // The owner is compared as well, because another window's bar may be the one in use.
        bool lit = mode.owner == hwnd && mode.barIndex == static_cast<int>(i);
        if (lit) fill_colour(hdc, items[i], COLOR_HIGHLIGHT);
        int colour = (it.flags & (MF_GRAYED | MF_DISABLED)) ? COLOR_GRAYTEXT : lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
        draw_label(hdc, it.text, items[i].left + BarPadding, items[i].top + 1, GetSysColor(colour));
    }
    if (old) SelectObject(hdc, old);
}

void menu_bar_click(HWND hwnd, POINT screen) {
    HWND top = top_level_of(hwnd);
    Window* w = win(top);
    if (!w || !menus().get(w->menu)) return;
    RECT wr = window_screen_rect(top);
    RECT br = bar_rect(top);
    std::vector<RECT> items = bar_items(top, br);
    // With the window at 100, 50, a click at 120, 75 becomes 20, 25, in the same window
    // coordinates as the item rectangles.
    POINT p{screen.x - wr.left, screen.y - wr.top};
    for (size_t i = 0; i < items.size(); ++i) {
        const RECT& r = items[i];
        if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) {
            // A second click on the item whose popup is open closes the menu.
            if (mode.owner == top && mode.barIndex == static_cast<int>(i) && mode.popupWindow) {
                end_mode();
                return;
            }
            // Makes this window the owner and sends WM_INITMENU first; activate_bar_item then
            // finds its bar in `mode` and opens the popup or chooses the item.
            begin_mode(top, static_cast<int>(i), false);
            activate_bar_item(static_cast<int>(i));
            return;
        }
    }
    // The click hit the bar beyond its items.
    end_mode();
}

bool menu_mode_active() { return mode.owner != 0 && win(mode.owner) != nullptr; }

std::vector<ShownMenuItem> open_menu_items() {
    std::vector<ShownMenuItem> out;
    Menu* m = mode.popupWindow ? menus().get(mode.popup) : nullptr;
    if (m)
        for (const MenuItem& it : m->items) out.push_back(ShownMenuItem{it.text, it.id, it.flags});
    return out;
}

void open_system_menu(HWND hwnd, bool fromKeys) {
    Window* w = win(hwnd);
    if (!w || is_child(*w) || !(w->style & WS_SYSMENU)) return;
    RECT box = nonclient_part(hwnd, HitSysMenu);
    if (rect_empty(box)) return;
    // Ends an earlier menu first, so its system menu is removed from the table before `mode` takes
    // the new one.
    end_mode();
    HMENU menu = build_system_menu(*w);
    if (!menu) return;
    mode.owner = hwnd;
    mode.systemMenu = menu;
    show_popup(menu, box.left, box.bottom + 1);
    if (fromKeys && mode.popupWindow) {
        mode.popupIndex = 0;
        InvalidateRect(mode.popupWindow, nullptr, FALSE);
    }
}

bool menu_mode_input(const Event& e) {
    if (!menu_mode_active()) {
        // The owner may have been destroyed with its menu in use. What is left of the mode is
        // dropped, and the event goes its usual way.
        mode = Mode{};
        return false;
    }
    switch (e.type) {
    case EventType::KeyDown: {
        int n = bar_count();
        switch (e.vk) {
        case VK_ESCAPE:
            // Escape goes back one step at a time: it first closes the popup and leaves the bar
            // item lit, and the next one leaves the bar. The system menu has no bar to go back to
            // and ends at once.
            if (mode.popupWindow && !mode.systemMenu) {
                int at = mode.barIndex;
                close_popup();
                mode.barIndex = at;
                redraw_bar();
            } else {
                end_mode();
            }
            return true;
        case VK_MENU:
        case VK_F10:
            end_mode();
            return true;
        case VK_LEFT:
        case VK_RIGHT: {
            if (n == 0) return true;
            // Adding n - 1 is a step left without going negative. With 5 items, Left from 0 gives
            // 4 and Right from 4 gives 0.
            int at = (mode.barIndex + (e.vk == VK_LEFT ? n - 1 : 1)) % n;
            if (mode.popupWindow) open_popup(at);
            else {
                mode.barIndex = at;
                redraw_bar();
            }
            return true;
        }
        case VK_UP:
        case VK_DOWN:
            if (mode.popupWindow) move_in_popup(e.vk == VK_UP ? -1 : 1);
            else activate_bar_item(mode.barIndex);
            return true;
        case VK_RETURN:
            if (mode.popupWindow) {
                Menu* m = menus().get(mode.popup);
                // With nothing lit, or a greyed item lit, Enter is used up and the menu stays
                // open.
                if (m && mode.popupIndex >= 0 && static_cast<size_t>(mode.popupIndex) < m->items.size()) {
                    const MenuItem it = m->items[static_cast<size_t>(mode.popupIndex)];
                    if (selectable(it) && !it.popup) choose(it.id);
                }
            } else {
                activate_bar_item(mode.barIndex);
            }
            return true;
        default:
            if (e.ch) by_mnemonic(e.ch);
            // A key that matches no mnemonic is used up as well, so typing does not reach the
            // window behind the menu.
            return true;
        }
    }
    case EventType::KeyUp:
    case EventType::Char:
        return true;
    case EventType::ButtonDown:
    case EventType::ButtonDblClk: {
        // A press outside the menu ends it; on the bar it works the bar.
        POINT pt{e.x, e.y};
        if (mode.popupWindow) {
            RECT pr = window_screen_rect(mode.popupWindow);
            // Not used up: the press goes on to the popup window, where PopupProc handles it.
            if (pt.x >= pr.left && pt.x < pr.right && pt.y >= pr.top && pt.y < pr.bottom) return false;
        }
        LRESULT hit = nonclient_hit(mode.owner, pt);
        if (hit == HitMenu) {
            menu_bar_click(mode.owner, pt);
            return true;
        }
        // The system box pressed again closes its menu; the second press of
        // a double click on it closes the window.
        HWND owner = mode.owner;
        // Worked out before end_mode, which clears mode.systemMenu.
        bool closeWindow = mode.systemMenu && hit == HitSysMenu && e.type == EventType::ButtonDblClk;
        end_mode();
        if (closeWindow) PostMessage(owner, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    }
    default:
        // Mouse moves and button releases pass through, as PopupProc needs them to light and
        // choose items.
        return false;
    }
}

bool menu_key(HWND hwnd, UINT msg, WPARAM vk, LPARAM) {
    HWND top = top_level_of(hwnd);
    Window* w = win(top);
    // Stands before the test for a menu bar, as a window without one can still have a system menu.
    if (msg == WM_SYSCHAR && vk == ' ' && w && (w->style & WS_SYSMENU)) {
        altAlone = false;
        open_system_menu(top, true);
        return true;
    }
    if (!w || !menus().get(w->menu)) {
        altAlone = false;
        return false;
    }
    switch (msg) {
    case WM_SYSKEYDOWN:
        if (vk == VK_F10) {
            begin_mode(top, 0, false);
            altAlone = false;
            return true;
        }
        // Any other key pressed with Alt clears the flag. False leaves the key to the caller in
        // either case.
        altAlone = vk == VK_MENU;
        return false;
    case WM_SYSKEYUP:
        if (vk == VK_MENU && altAlone) {
            altAlone = false;
            begin_mode(top, 0, false);
            return true;
        }
        altAlone = false;
        return false;
    case WM_SYSCHAR:
        altAlone = false;
        begin_mode(top, 0, false);
        // begin_mode makes the bar the current one, so by_mnemonic can search it. Alt+F opens the
        // popup of "&File"; a letter that matches nothing ends the mode again.
        if (!by_mnemonic(static_cast<int>(vk))) end_mode();
        return true;
    default:
        return false;
    }
}

static void destroy_menu_tree(HMENU m) {
    Menu* menu = menus().get(m);
    if (!menu) return;
    // The popup handles are gathered first, since removing the menu destroys its items. As it is
    // removed before its popups are visited, a menu met a second time is no longer found and the
    // recursion ends.
    std::vector<HMENU> popups;
    for (auto& it : menu->items)
        if (it.popup) popups.push_back(it.popup);
    menus().remove(m);
    for (HMENU p : popups) destroy_menu_tree(p);
}

void destroy_menu_of(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w || is_child(*w)) return;
    // drop_mode rather than end_mode: the bar of a window that is losing its menu is not
    // repainted.
    if (mode.owner == hwnd) drop_mode();
    if (!w->menu) return;
    destroy_menu_tree(w->menu);
    w->menu = 0;
}

static HMENU build(const std::vector<MenuItemTemplate>& items, bool popup) {
    Menu m;
    m.isPopup = popup;
    HMENU h = menus().add(m);
    if (!h) return 0;
    for (const auto& t : items) {
        MenuItem it;
        it.flags = t.flags;
        // A table entry without text counts as a separator even if its flags do not say so.
        if (!t.text || (t.flags & MF_SEPARATOR)) it.flags |= MF_SEPARATOR;
        else it.text = t.text;
        it.id = static_cast<UINT>(t.id);
        if (t.flags & MF_POPUP) it.popup = build(t.popup, true);
        if (Menu* mm = menus().get(h)) mm->items.push_back(it);
    }
    return h;
}

static MenuItem* find_item(HMENU menu, UINT id, UINT flags) {
    Menu* m = menus().get(menu);
    if (!m) return nullptr;
    // A position counts in this menu only and can name a separator or an item with a popup. An id
    // is searched for depth first through the popups too and finds neither of those. The pointer
    // holds until the menu's items change.
    if (flags & MF_BYPOSITION) return id < m->items.size() ? &m->items[id] : nullptr;
    for (auto& it : m->items) {
        if (!it.popup && it.id == id && !(it.flags & MF_SEPARATOR)) return &it;
        if (it.popup)
            if (MenuItem* sub = find_item(it.popup, id, flags)) return sub;
    }
    return nullptr;
}

}  // namespace tavik::core

using namespace tavik;
using namespace tavik::core;

HMENU LoadMenu(HINSTANCE inst, LPCSTR name) {
    const MenuTemplate* t = find_menu(inst, name);
    if (!t) return 0;
    // Each load builds a new set of menus, so check marks and greying in one do not show in
    // another.
    return build(t->items, false);
}

HMENU CreateMenu(void) { return menus().add(Menu{}); }

HMENU CreatePopupMenu(void) {
    Menu m;
    m.isPopup = true;
    return menus().add(m);
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT idOrPopup, LPCSTR text) {
    Menu* m = menus().get(menu);
    if (!m) return FALSE;
    MenuItem it;
    it.flags = flags;
    if (flags & MF_POPUP) {
        // Only a live menu can be attached. From then on it is part of this one and is destroyed
        // along with it.
        if (!menus().get(idOrPopup)) return FALSE;
        it.popup = idOrPopup;
    } else {
        it.id = idOrPopup;
    }
    if (!(flags & MF_SEPARATOR) && text) it.text = text;
    m->items.push_back(it);
    return TRUE;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
    Window* w = win(hwnd);
    if (!w || is_child(*w)) return FALSE;
    if (menu && !menus().get(menu)) return FALSE;
    // `mode` holds the old bar and an index into it, so its use ends before the window gets
    // another.
    if (mode.owner == hwnd) end_mode();
    // The former menu is not destroyed; its handle stays valid. 0 leaves the window without a bar.
    w->menu = menu;
    bump_layout();
    RECT cr;
    GetClientRect(hwnd, &cr);
    // The bar takes its height from the client area, so the program is told the new size. Its
    // handler may destroy the window, which is why it is looked up again below.
    SendMessage(hwnd, WM_SIZE, 0, MAKELPARAM(cr.right, cr.bottom));
    if ((w = win(hwnd)) && really_visible(hwnd)) {
        invalidate_window(hwnd, nullptr, true, true);
        w->ncDirty = true;
        send_ncpaint(hwnd);
    }
    return TRUE;
}

HMENU GetMenu(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w || is_child(*w)) return 0;
    return menus().get(w->menu) ? w->menu : 0;
}

BOOL DestroyMenu(HMENU menu) {
    if (!menus().get(menu)) return FALSE;
    if (mode.bar == menu) end_mode();
    // A bar still set in a window is taken out of it first.
    state().windows.for_each([&](HWND, Window& w) {
        // Cleared before the tree is destroyed, so no top-level window keeps a handle to a removed
        // menu.
        if (w.menu == menu && !is_child(w)) w.menu = 0;
    });
    destroy_menu_tree(menu);
    bump_layout();
    return TRUE;
}

void DrawMenuBar(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w || !really_visible(hwnd)) return;
    // Changing, greying or checking an item does not repaint the bar; a program calls this
    // afterwards to show it.
    w->ncDirty = true;
    send_ncpaint(hwnd);
}

BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags) {
    MenuItem* it = find_item(menu, id, flags);
    if (!it) return static_cast<BOOL>(-1);
    // The old state is returned for the caller to put back later, and -1 says there is no such
    // item. Only the two grey bits are taken from `flags`, so MF_BYPOSITION does not end up in the
    // item.
    UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
    it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(old);
}

BOOL CheckMenuItem(HMENU menu, UINT id, UINT flags) {
    MenuItem* it = find_item(menu, id, flags);
    if (!it) return static_cast<BOOL>(-1);
    UINT old = it->flags & MF_CHECKED;
    it->flags = (it->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return static_cast<BOOL>(old);
}

HMENU GetSubMenu(HMENU menu, int pos) {
    Menu* m = menus().get(menu);
    if (!m || pos < 0 || static_cast<size_t>(pos) >= m->items.size()) return 0;
    // 0 also for an item that has no popup.
    return m->items[static_cast<size_t>(pos)].popup;
}
