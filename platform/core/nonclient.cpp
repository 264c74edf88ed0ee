// The frame around a window's client area: borders, caption, system menu box,
// window scroll bars and the menu bar; hit-testing it, dragging a window by
// its caption, opening the system menu from its box, and working the window
// scroll bars with the mouse (a held arrow or shaft repeats).
#include <algorithm>

#include "platform/core/core.h"

namespace tavik::core {
namespace {

// The parts of one window's frame in window coordinates. A rectangle has meaning only when its has
// flag is set, and a dead handle yields all zeros with every flag false. Painting, hit-testing and
// scroll bar tracking all work from this one calculation, so what is drawn and what is hit agree.
struct Layout {
    int frame = 0;
    RECT caption{}, sysBox{}, menuBar{}, vbar{}, hbar{}, corner{}, client{};
    bool hasCaption = false, hasSysBox = false, hasMenu = false, hasV = false, hasH = false;
};

// The thickness is read back from the insets. A vertical scroll bar widens only one side, so the
// smaller of left and right is the bare frame: insets of 4 and 20 give 4. The result is only ever
// 4, 1 or 0.
int frame_width(const Window& w) {
    RECT in = nonclient_insets(w);
    return std::min(in.left, in.right) >= 4 ? 4 : (std::min(in.left, in.right) >= 1 ? 1 : 0);
}

// All in window coordinates (0,0 = the window's top-left corner).
Layout layout_of(HWND hwnd) {
    Layout l;
    Window* w = win(hwnd);
    if (!w) return l;
    RECT wr = window_screen_rect(hwnd);
    int W = wr.right - wr.left, H = wr.bottom - wr.top;
    RECT in = nonclient_insets(*w);
    l.frame = frame_width(*w);
    int f = l.frame;
    l.client = RECT{in.left, in.top, W - in.right, H - in.bottom};
    int y = f;
    if (has_caption(*w)) {
        l.hasCaption = true;
        // Two rows less than caption_height(), with the separator line painted in the row just
        // below. With a frame of 4 and a caption height of 20, the caption covers rows 4 to 21,
        // the line is row 22, and the next part starts at y = 23.
        l.caption = RECT{f, f, W - f, f + caption_height() - 2};
        if (w->style & WS_SYSMENU) {
            l.hasSysBox = true;
            // The caption's own height is used as the width, which makes the box square.
            int side = l.caption.bottom - l.caption.top;
            l.sysBox = RECT{l.caption.left, l.caption.top, l.caption.left + side, l.caption.bottom};
        }
        y = f + caption_height() - 1;
    }
    int mh = menu_bar_height(*w);
    if (mh > 0) {
        l.hasMenu = true;
        l.menuBar = RECT{f, y, W - f, y + mh - 1};
    }
    if ((w->style & WS_VSCROLL) && w->vbar.shown) {
        l.hasV = true;
        // In a framed window the bar reaches one pixel past the client area at both ends: a client
        // from row 10 to 110 gives a bar from 9 to 111. Without a frame there is nothing to
        // overlap, so the next line keeps it to the client's height.
        l.vbar = RECT{l.client.right, l.client.top - (f ? 1 : 0), l.client.right + 17, l.client.bottom + (f ? 1 : 0)};
        if (f == 0) l.vbar = RECT{l.client.right, l.client.top, l.client.right + 17, l.client.bottom};
    }
    if ((w->style & WS_HSCROLL) && w->hbar.shown) {
        l.hasH = true;
        l.hbar = RECT{l.client.left - (f ? 1 : 0), l.client.bottom, l.client.right + (f ? 1 : 0), l.client.bottom + 17};
        if (f == 0) l.hbar = RECT{l.client.left, l.client.bottom, l.client.right, l.client.bottom + 17};
    }
    // The 17 by 17 square that neither bar covers when both are present.
    if (l.hasV && l.hasH) l.corner = RECT{l.client.right, l.client.bottom, l.client.right + 17, l.client.bottom + 17};
    return l;
}

// Right and bottom are outside, as usual for a RECT, so two parts that share an edge never both
// claim a point.
bool inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

RECT offset(const RECT& r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

void fill(HDC hdc, const RECT& r, int colourIndex) {
    if (rect_empty(r)) return;
    HBRUSH b = CreateSolidBrush(GetSysColor(colourIndex));
    FillRect(hdc, &r, b);
    DeleteObject(b);
}

void frame(HDC hdc, const RECT& r, int colourIndex) {
    if (rect_empty(r)) return;
    HBRUSH b = CreateSolidBrush(GetSysColor(colourIndex));
    FrameRect(hdc, &r, b);
    DeleteObject(b);
}

// As the last WM_NCACTIVATE said: it comes while activation is still moving.
bool window_active(HWND hwnd) {
    // Activation is asked of the top-level window, so a child's frame takes its colours from the
    // window that contains it.
    Window* top = win(top_level_of(hwnd));
    return top && top->drawnActive;
}

enum class Track { None, Drag, Scroll, Thumb };
// The one mouse operation in progress, shared by the button, move and timer functions below. Kind
// None means idle, and assigning a fresh Tracking{} both ends an operation and clears what the
// last one left behind.
struct Tracking {
    Track kind = Track::None;
    HWND hwnd = 0;
    int bar = SB_VERT;
    int code = -1;          // the part of the bar held down (SB_LINEUP ...)
    bool repeating = false; // past the first delay
    POINT start{};
    // The window's rectangle at the press; drag_to adds the pointer's travel since then to it.
    RECT startRect{};
    // The last thumb position reported, so that moves within the same position send nothing.
    int lastPos = 0;
} tracking;

// The system timer that repeats a held scroll bar part.
const UINT ScrollRepeatTimer = 1;

ScrollInfo* bar_info(Window* w, int bar) { return bar == SB_HORZ ? &w->hbar : &w->vbar; }

// Worked out anew on each call, since a window may move or change its layout between two mouse or
// timer events of the same operation.
RECT bar_screen_rect(HWND hwnd, int bar) {
    Layout l = layout_of(hwnd);
    RECT wr = window_screen_rect(hwnd);
    return offset(bar == SB_HORZ ? l.hbar : l.vbar, wr.left, wr.top);
}

// The position travels in the low word of the LPARAM, so only 16 bits of it arrive.
void send_scroll(HWND hwnd, int bar, int code, int pos) {
    SendMessage(hwnd, bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL, static_cast<WPARAM>(code), MAKELPARAM(pos, 0));
}

}  // namespace

// Draws in two passes, frame and caption first, then menu and scroll bars, each with its own
// window DC that has the client area clipped out.
void paint_nonclient(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w || !really_visible(hwnd)) return;
    RECT in = nonclient_insets(*w);
    if (!in.left && !in.top && !in.right && !in.bottom) return;
    HDC hdc = GetWindowDC(hwnd);
    if (!hdc) return;
    // The frame only: the client area is the window's to draw.
    Layout l = layout_of(hwnd);
    ExcludeClipRect(hdc, l.client.left, l.client.top, l.client.right, l.client.bottom);
    RECT wr = window_screen_rect(hwnd);
    RECT all{0, 0, wr.right - wr.left, wr.bottom - wr.top};
    bool active = window_active(hwnd);
    int f = l.frame;
    if (f >= 4) {
        // Without a sizing border the band takes the caption's colours instead of the border's.
        bool dialogFrame = !(w->style & WS_THICKFRAME);
        int band = dialogFrame ? (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION)
                               : (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
        fill(hdc, all, band);
        frame(hdc, all, COLOR_WINDOWFRAME);
        // The second outline lies on the innermost pixel of the frame. With f = 4 the outlines are
        // at 0 and 3, and pixels 1 and 2 between them keep the band colour.
        RECT inner{f - 1, f - 1, all.right - f + 1, all.bottom - f + 1};
        frame(hdc, inner, COLOR_WINDOWFRAME);
    } else if (f == 1) {
        frame(hdc, all, COLOR_WINDOWFRAME);
    }
    if (l.hasCaption) {
        fill(hdc, l.caption, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        RECT line{l.caption.left, l.caption.bottom, l.caption.right, l.caption.bottom + 1};
        fill(hdc, line, COLOR_WINDOWFRAME);
        RECT textArea = l.caption;
        if (l.hasSysBox) {
            fill(hdc, l.sysBox, COLOR_BTNFACE);
            RECT edge{l.sysBox.right, l.sysBox.top, l.sysBox.right + 1, l.sysBox.bottom};
            fill(hdc, edge, COLOR_WINDOWFRAME);
            int side = l.sysBox.right - l.sysBox.left;
            // A bar three pixels high across the middle of the box: with a side of 18 it covers
            // rows 8 to 10. Its shadow is drawn first, one pixel down and right, so that only the
            // shadow's lower and right edges stay visible.
            RECT bar{l.sysBox.left + 3, l.sysBox.top + side / 2 - 1, l.sysBox.right - 3, l.sysBox.top + side / 2 + 2};
            fill(hdc, RECT{bar.left + 1, bar.top + 1, bar.right + 1, bar.bottom + 1}, COLOR_BTNSHADOW);
            fill(hdc, bar, COLOR_BTNHIGHLIGHT);
            frame(hdc, bar, COLOR_WINDOWFRAME);
            textArea.left = l.sysBox.right + 1;
        }
        if (!w->text.empty()) {
            HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
            SetBkMode(hdc, TRANSPARENT);
            SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
            DWORD ext = GetTextExtent(hdc, w->text.c_str(), static_cast<int>(w->text.size()));
            int tw = LOWORD(ext), th = HIWORD(ext);
            // Centred, but never starting left of the area, so a long title loses its end and not
            // its beginning. In an area 100 wide, text of 40 starts at 30, while text of 140 would
            // start at -20 and is held at 0.
            int x = textArea.left + std::max(0, ((textArea.right - textArea.left) - tw) / 2);
            int y = textArea.top + std::max(0, ((textArea.bottom - textArea.top) - th) / 2);
            IntersectClipRect(hdc, textArea.left, textArea.top, textArea.right, textArea.bottom);
            TextOut(hdc, x, y, w->text.c_str(), static_cast<int>(w->text.size()));
            if (oldFont) SelectObject(hdc, oldFont);
        }
    }
    ReleaseDC(hwnd, hdc);
    // Bars and menu are drawn with a fresh DC: the caption text clipped the last one.
    hdc = GetWindowDC(hwnd);
    if (!hdc) return;
    ExcludeClipRect(hdc, l.client.left, l.client.top, l.client.right, l.client.bottom);
    bool enabled = !(w->style & WS_DISABLED);
    if (l.hasMenu) paint_menu_bar(hwnd, hdc, l.menuBar);
    // The window is looked up again after the menu bar is painted, and the bars are skipped if it
    // no longer exists.
    if ((w = win(hwnd))) {
        if (l.hasV) paint_scroll_bar(hdc, l.vbar, true, w->vbar.minPos, w->vbar.maxPos, w->vbar.pos, enabled);
        if (l.hasH) paint_scroll_bar(hdc, l.hbar, false, w->hbar.minPos, w->hbar.maxPos, w->hbar.pos, enabled);
        if (l.hasV && l.hasH) fill(hdc, l.corner, COLOR_BTNFACE);
    }
    ReleaseDC(hwnd, hdc);
}

// The order of the tests matters where parts overlap: the system box lies within the caption, so
// it must be asked first or it would count as caption.
LRESULT nonclient_hit(HWND hwnd, POINT screen) {
    Window* w = win(hwnd);
    if (!w) return HitNowhere;
    RECT wr = window_screen_rect(hwnd);
    if (!inside(wr, screen)) return HitNowhere;
    Layout l = layout_of(hwnd);
    POINT p{screen.x - wr.left, screen.y - wr.top};
    if (inside(l.client, p)) return HitClient;
    if (l.hasV && inside(l.vbar, p)) return HitVScroll;
    if (l.hasH && inside(l.hbar, p)) return HitHScroll;
    if (l.hasMenu && inside(l.menuBar, p)) return HitMenu;
    if (l.hasSysBox && inside(l.sysBox, p)) return HitSysMenu;
    if (l.hasCaption && inside(l.caption, p)) return HitCaption;
    // What is left over is border: the frame itself, the line under the caption and the corner
    // between two scroll bars.
    return HitBorder;
}

bool nonclient_tracking() { return tracking.kind != Track::None; }

// Starts a drag or a scroll, or hands the press to a menu. The tracking state is filled in before
// any message goes out, so code run by that message already sees the operation in progress.
void nonclient_button_down(HWND hwnd, int hit, POINT screen) {
    Window* w = win(hwnd);
    if (!w) return;
    switch (hit) {
    case HitCaption:
        if (w->maximized) return;
        tracking = Tracking{};
        tracking.kind = Track::Drag;
        tracking.hwnd = hwnd;
        tracking.start = screen;
        tracking.startRect = w->rect;
        return;
    case HitVScroll:
    case HitHScroll: {
        int bar = hit == HitVScroll ? SB_VERT : SB_HORZ;
        ScrollInfo* si = bar_info(w, bar);
        RECT r = bar_screen_rect(hwnd, bar);
        int code = scroll_bar_hit(r, bar == SB_VERT, si->minPos, si->maxPos, si->pos, screen);
        // A negative code means that no part of the bar was hit, and any earlier tracking is left
        // as it was.
        if (code < 0) return;
        tracking = Tracking{};
        tracking.hwnd = hwnd;
        tracking.bar = bar;
        tracking.lastPos = si->pos;
        // Pressing the thumb sends nothing yet; the first message comes when the pointer has moved
        // it to a different position.
        if (code == SB_THUMBTRACK) {
            tracking.kind = Track::Thumb;
            return;
        }
        tracking.kind = Track::Scroll;
        tracking.code = code;
        // The first step happens at once, and the timer then waits out the longer delay before
        // repeating. The window's handler may destroy the window, hence the check before setting
        // the timer.
        send_scroll(hwnd, bar, code, 0);
        if (win(hwnd)) set_system_timer(hwnd, ScrollRepeatTimer, ScrollRepeatDelayMs);
        return;
    }
    case HitMenu:
        menu_bar_click(hwnd, screen);
        return;
    case HitSysMenu:
        open_system_menu(top_level_of(hwnd), false);
        return;
    default:
        return;
    }
}

void nonclient_double_click(HWND hwnd, int hit, POINT screen) {
    if (hit == HitSysMenu) {
        // Posted, not sent, so the close is handled from the message queue after this function has
        // returned.
        PostMessage(top_level_of(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
    // Elsewhere the second press of a double click is a press like the first.
    nonclient_button_down(hwnd, hit, screen);
}

// While the part held down is still under the pointer, it acts again, at the
// repeat rate from now on.
void nonclient_timer(HWND hwnd, UINT id) {
    if (id != ScrollRepeatTimer) return;
    Window* w = win(hwnd);
    // A tick that arrives after the operation ended, or after another window took over, removes
    // its own timer.
    if (!w || tracking.kind != Track::Scroll || tracking.hwnd != hwnd) {
        kill_system_timer(hwnd, id);
        return;
    }
    // The first tick ends the initial delay: the same timer is set again with the repeat interval,
    // once per press.
    if (!tracking.repeating) {
        tracking.repeating = true;
        set_system_timer(hwnd, id, ScrollRepeatRateMs);
    }
    ScrollInfo* si = bar_info(w, tracking.bar);
    RECT r = bar_screen_rect(hwnd, tracking.bar);
    // The hit test uses the present position and pointer. A shaft therefore stops repeating once
    // the thumb arrives under the pointer. Sliding off an arrow only pauses it, because the timer
    // keeps running and the step resumes when the pointer returns.
    if (scroll_bar_hit(r, tracking.bar == SB_VERT, si->minPos, si->maxPos, si->pos, cursor_pos()) == tracking.code)
        send_scroll(hwnd, tracking.bar, tracking.code, 0);
}

// Gives the part in screen coordinates, or an empty rectangle if the window lacks it or the hit
// code is not one of these three.
RECT nonclient_part(HWND hwnd, int hit) {
    Layout l = layout_of(hwnd);
    RECT wr = window_screen_rect(hwnd);
    RECT part{};
    if (hit == HitSysMenu && l.hasSysBox) part = l.sysBox;
    else if (hit == HitVScroll && l.hasV) part = l.vbar;
    else if (hit == HitHScroll && l.hasH) part = l.hbar;
    else return RECT{};
    return offset(part, wr.left, wr.top);
}

// Where a dragged caption is: the pointer's own place on the screen when the
// backend knows it, since a host window moving under the pointer reports
// positions relative to where it stood a moment ago.
static POINT drag_point(POINT screen) {
    int x = 0, y = 0;
    if (backend() && backend()->pointer_position(x, y)) return POINT{x, y};
    return screen;
}

// The window follows the dragged caption.
static void drag_to(const Tracking& t, POINT screen) {
    POINT p = drag_point(screen);
    RECT now = window_screen_rect(t.hwnd);
    // Measured from the press, not from the previous move, so rounding or skipped moves can't add
    // up. A window at left 100, pressed at x = 150 with the pointer now at 170, goes to 120.
    int x = t.startRect.left + p.x - t.start.x, y = t.startRect.top + p.y - t.start.y;
    if (x != now.left || y != now.top)
        MoveWindow(t.hwnd, x, y, t.startRect.right - t.startRect.left, t.startRect.bottom - t.startRect.top, TRUE);
}

// The window passed in is ignored: the one where the press began stays in charge. A held arrow or
// shaft needs nothing here, since nonclient_timer checks the pointer itself.
void nonclient_mouse_move(HWND, POINT screen) {
    Window* w = win(tracking.hwnd);
    if (!w) {
        tracking = Tracking{};
        return;
    }
    if (tracking.kind == Track::Drag) {
        drag_to(tracking, screen);
        return;
    }
    if (tracking.kind == Track::Thumb) {
        ScrollInfo* si = bar_info(w, tracking.bar);
        RECT r = bar_screen_rect(tracking.hwnd, tracking.bar);
        int pos = scroll_bar_thumb_pos(r, tracking.bar == SB_VERT, si->minPos, si->maxPos, screen);
        if (pos != tracking.lastPos) {
            tracking.lastPos = pos;
            // The stored position is not touched here; the thumb moves when the window responds,
            // for example by calling SetScrollPos.
            send_scroll(tracking.hwnd, tracking.bar, SB_THUMBTRACK, pos);
        }
    }
}

void nonclient_button_up(HWND, POINT screen) {
    Tracking t = tracking;
    // Cleared before anything is sent, with a copy kept for the work below, so handlers run by
    // these messages find no operation in progress and may begin a new one.
    tracking = Tracking{};
    Window* w = win(t.hwnd);
    if (!w) return;
    switch (t.kind) {
    case Track::Drag:
        drag_to(t, screen);
        return;
    case Track::Thumb: {
        ScrollInfo* si = bar_info(w, t.bar);
        RECT r = bar_screen_rect(t.hwnd, t.bar);
        int pos = scroll_bar_thumb_pos(r, t.bar == SB_VERT, si->minPos, si->maxPos, screen);
        // The final position comes from the point of release and is sent even if it equals the
        // last one tracked. SB_ENDSCROLL follows only if the window survived the first message.
        send_scroll(t.hwnd, t.bar, SB_THUMBPOSITION, pos);
        if (win(t.hwnd)) send_scroll(t.hwnd, t.bar, SB_ENDSCROLL, 0);
        return;
    }
    case Track::Scroll:
        // The timer goes before the closing message, so no further repeat can come from a handler
        // that runs its own message loop.
        kill_system_timer(t.hwnd, ScrollRepeatTimer);
        send_scroll(t.hwnd, t.bar, SB_ENDSCROLL, 0);
        return;
    default:
        return;
    }
}

}  // namespace tavik::core

using namespace tavik;
using namespace tavik::core;

static void redraw_frame(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w || !really_visible(hwnd)) return;
    w->ncDirty = true;
    send_ncpaint(hwnd);
}

// Returns the previous position, or 0 for a dead window or an unknown bar. With SB_CTL the handle
// is the scroll bar control itself, so the request goes to it as a message.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    Window* w = win(hwnd);
    if (!w) return 0;
    if (bar == SB_CTL) return static_cast<int16_t>(SendMessage(hwnd, SBM_SETPOS, static_cast<WPARAM>(pos), redraw));
    if (bar != SB_HORZ && bar != SB_VERT) return 0;
    ScrollInfo* si = bar_info(w, bar);
    int old = si->pos;
    // The limits are sorted first because a range may run backwards and std::clamp needs low
    // before high. In a range of 0 to 100, a position of 120 is stored as 100.
    si->pos = std::clamp(pos, std::min(si->minPos, si->maxPos), std::max(si->minPos, si->maxPos));
    if (redraw && si->pos != old) redraw_frame(hwnd);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    Window* w = win(hwnd);
    if (!w) return 0;
    if (bar == SB_CTL) return static_cast<int16_t>(SendMessage(hwnd, SBM_GETPOS, 0, 0));
    if (bar != SB_HORZ && bar != SB_VERT) return 0;
    return bar_info(w, bar)->pos;
}

void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    Window* w = win(hwnd);
    if (!w) return;
    if (bar == SB_CTL) {
        SendMessage(hwnd, SBM_SETRANGE, static_cast<WPARAM>(minPos), maxPos);
        if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
        return;
    }
    if (bar != SB_HORZ && bar != SB_VERT) return;
    ScrollInfo* si = bar_info(w, bar);
    si->minPos = minPos;
    si->maxPos = maxPos;
    // The old position is pulled into the new range: 80 becomes 50 when the range shrinks to 0 to
    // 50.
    si->pos = std::clamp(si->pos, std::min(minPos, maxPos), std::max(minPos, maxPos));
    // An empty range hides the bar, as it did.
    bool show = minPos != maxPos;
    // Showing or hiding the bar changes the client area, so the window is told its new size even
    // when redraw is false. The WM_SIZE handler may destroy it, which is why it is looked up again
    // before it is invalidated.
    if (show != si->shown) {
        si->shown = show;
        bump_layout();
        RECT cr;
        GetClientRect(hwnd, &cr);
        SendMessage(hwnd, WM_SIZE, 0, MAKELPARAM(cr.right, cr.bottom));
        if (win(hwnd)) InvalidateRect(hwnd, nullptr, TRUE);
    }
    if (redraw) redraw_frame(hwnd);
}

// Either pointer may be null. A dead window or an unknown bar yields 0 for both ends.
void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
    int lo = 0, hi = 0;
    Window* w = win(hwnd);
    if (w && bar == SB_CTL) {
        LRESULT r = SendMessage(hwnd, SBM_GETRANGE, 0, 0);
        // Each half of the reply is read as a signed 16-bit number, so a low word of 0xFFF6 comes
        // back as -10.
        lo = static_cast<int16_t>(LOWORD(r));
        hi = static_cast<int16_t>(HIWORD(r));
    } else if (w && (bar == SB_HORZ || bar == SB_VERT)) {
        lo = bar_info(w, bar)->minPos;
        hi = bar_info(w, bar)->maxPos;
    }
    if (minPos) *minPos = lo;
    if (maxPos) *maxPos = hi;
}

void ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    Window* w = win(hwnd);
    if (!w) return;
    if (bar == SB_CTL) {
        ShowWindow(hwnd, show ? SW_SHOWNA : SW_HIDE);
        return;
    }
    // SB_BOTH selects both bits, and an unknown value selects none, which ends the call with
    // nothing changed.
    DWORD bits = bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : (bar == SB_BOTH ? WS_HSCROLL | WS_VSCROLL : 0);
    if (!bits) return;
    DWORD before = w->style;
    if (show) w->style |= bits;
    else w->style &= ~bits;
    // The layout shows a bar only with both its style bit and its shown flag, so the two are set
    // together. This also brings back a bar that an empty range had hidden.
    if (bits & WS_HSCROLL) w->hbar.shown = show != FALSE;
    if (bits & WS_VSCROLL) w->vbar.shown = show != FALSE;
    if (before != w->style) {
        bump_layout();
        RECT cr;
        GetClientRect(hwnd, &cr);
        SendMessage(hwnd, WM_SIZE, 0, MAKELPARAM(cr.right, cr.bottom));
        if (win(hwnd)) {
            InvalidateRect(hwnd, nullptr, TRUE);
            redraw_frame(hwnd);
        }
    }
}
