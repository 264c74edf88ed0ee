// Scroll bars: the drawing and hit-testing that window bars share, and the
// SCROLLBAR control, which tells its parent what the user asked for (again
// and again while an arrow or the shaft is held) and leaves moving the thumb
// to the parent.
#include <algorithm>
#include <map>

#include "platform/dialogs/room.h"

namespace tavik::dialogs {

namespace {

// The parts of a bar along its length: two arrow buttons, the shaft between
// them, and a square thumb in the shaft (none when the range is empty or no room).
struct Geometry {
    // Start is measured on the bar's own axis, the top of a vertical bar or the left of a
    // horizontal one, in the same coordinates as the rectangle passed in; thickness is the other
    // dimension.
    int start, length, thickness;
    int arrow;                 // length of each arrow button
    int shaftStart, shaftEnd;  // along the bar, absolute
    int thumb;                 // thumb length, 0: no thumb
    int thumbStart;
};

// Painting, hit-testing and dragging all take their layout from here, so what is drawn and what
// the mouse finds agree. A vertical bar 16 wide and 100 high at y 0, with range 0..100 and pos 50,
// gets arrows of 16, a shaft from 16 to 84, a thumb of 16 and thumbStart 16 + 50 * 52 / 100 = 42.
Geometry geometry(const RECT& r, bool vertical, int minPos, int maxPos, int pos) {
    Geometry g{};
    g.start = vertical ? r.top : r.left;
    g.length = vertical ? r.bottom - r.top : r.right - r.left;
    g.thickness = vertical ? r.right - r.left : r.bottom - r.top;
    // Arrows are square until the bar is too short for two of them, then they split its length: 16
    // thick and 20 long gives two arrows of 10 and an empty shaft.
    g.arrow = std::max(0, std::min(g.thickness, g.length / 2));
    g.shaftStart = g.start + g.arrow;
    g.shaftEnd = g.start + g.length - g.arrow;
    int shaft = g.shaftEnd - g.shaftStart;
    // The thumb may shrink to fit a short shaft, but below half the thickness plus two pixels it
    // is dropped. Requiring maxPos > minPos also keeps the division below from dividing by zero.
    g.thumb = (maxPos > minPos && shaft >= g.thickness / 2 + 2) ? std::min(g.thickness, shaft) : 0;
    if (g.thumb) {
        int span = shaft - g.thumb;
        int p = std::clamp(pos, minPos, maxPos);
        // Multiplying before dividing keeps the fraction. The lowest position lands on shaftStart
        // and the highest puts the thumb's end exactly on shaftEnd.
        g.thumbStart = g.shaftStart + static_cast<int>(static_cast<long>(p - minPos) * span / (maxPos - minPos));
    }
    return g;
}

// Turns a range along the bar into a rectangle over its full thickness, so that callers need not
// treat the two directions separately.
RECT part(const RECT& r, bool vertical, int from, int to) {
    return vertical ? RECT{r.left, from, r.right, to} : RECT{from, r.top, to, r.bottom};
}

// Here `up` means towards the start of the bar, which is left on a horizontal one.
void arrow(HDC hdc, const RECT& r, bool vertical, bool up, bool enabled, bool pushed) {
    fill(hdc, r, sys_colour(COLOR_BTNFACE));
    frame(hdc, r, RGB(0, 0, 0));
    RECT in{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    if (!pushed) {
        hline(hdc, in.left, in.right - 1, in.top, sys_colour(COLOR_BTNHIGHLIGHT));
        vline(hdc, in.left, in.top, in.bottom - 1, sys_colour(COLOR_BTNHIGHLIGHT));
        hline(hdc, in.left, in.right, in.bottom - 1, sys_colour(COLOR_BTNSHADOW));
        vline(hdc, in.right - 1, in.top, in.bottom, sys_colour(COLOR_BTNSHADOW));
    }
    COLORREF c = enabled ? RGB(0, 0, 0) : sys_colour(COLOR_BTNSHADOW);
    int w = r.right - r.left, h = r.bottom - r.top;
    // A pushed arrow loses its shading and its triangle moves one pixel right and down.
    int cx = r.left + w / 2 + (pushed ? 1 : 0), cy = r.top + h / 2 + (pushed ? 1 : 0);
    int size = std::max(1, std::min(w, h) / 4);
    // A triangle pointing along the bar: its tip, then rows one pixel wider each side.
    int tip = (vertical ? cy : cx) + (up ? -size / 2 - 1 : size / 2 + 1);
    // In a 16 by 16 button size is 4, so five rows of 1, 3, 5, 7 and 9 pixels are drawn; the up
    // arrow has its tip at 5 and its base at 9.
    for (int i = 0; i <= size; ++i) {
        int at = up ? tip + i : tip - i;
        if (vertical) hline(hdc, cx - i, cx + i + 1, at, c);
        else vline(hdc, at, cy - i, cy + i + 1, c);
    }
}

}  // namespace

}  // namespace tavik::dialogs

namespace tavik {

using namespace tavik::dialogs;

// Later parts paint over earlier ones: shaft, outer frame, arrows, then the thumb. A disabled bar
// keeps its arrows, in the shadow colour, but shows no thumb.
void paint_scroll_bar(HDC hdc, const RECT& r, bool vertical, int minPos, int maxPos, int pos, bool enabled) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    Geometry g = geometry(r, vertical, minPos, maxPos, pos);
    RECT shaft = part(r, vertical, g.shaftStart, g.shaftEnd);
    fill(hdc, shaft, sys_colour(COLOR_SCROLLBAR));
    frame(hdc, r, RGB(0, 0, 0));
    if (g.arrow > 0) {
        arrow(hdc, part(r, vertical, g.start, g.start + g.arrow), vertical, true, enabled, false);
        arrow(hdc, part(r, vertical, g.shaftEnd, g.start + g.length), vertical, false, enabled, false);
    }
    if (enabled && g.thumb) {
        // The drawn thumb is one pixel longer at both ends than in the geometry, so at the end of
        // its travel its black border falls on the arrow's border instead of doubling it. The
        // limits keep it from going further into the arrows.
        RECT t = part(r, vertical, g.thumbStart - 1, g.thumbStart + g.thumb + 1);
        t = vertical ? RECT{r.left, std::max(t.top, g.shaftStart - 1), r.right, std::min(t.bottom, g.shaftEnd + 1)}
                     : RECT{std::max(t.left, g.shaftStart - 1), r.top, std::min(t.right, g.shaftEnd + 1), r.bottom};
        fill(hdc, t, sys_colour(COLOR_BTNFACE));
        frame(hdc, t, RGB(0, 0, 0));
        RECT in{t.left + 1, t.top + 1, t.right - 1, t.bottom - 1};
        hline(hdc, in.left, in.right - 1, in.top, sys_colour(COLOR_BTNHIGHLIGHT));
        vline(hdc, in.left, in.top, in.bottom - 1, sys_colour(COLOR_BTNHIGHLIGHT));
        hline(hdc, in.left, in.right, in.bottom - 1, sys_colour(COLOR_BTNSHADOW));
        vline(hdc, in.right - 1, in.top, in.bottom, sys_colour(COLOR_BTNSHADOW));
    }
}

// Returns the scroll code for the part under pt, or -1 outside the bar and in a shaft without a
// thumb. The arrows still answer when the range is empty.
int scroll_bar_hit(const RECT& r, bool vertical, int minPos, int maxPos, int pos, POINT pt) {
    if (pt.x < r.left || pt.x >= r.right || pt.y < r.top || pt.y >= r.bottom) return -1;
    Geometry g = geometry(r, vertical, minPos, maxPos, pos);
    int at = vertical ? pt.y : pt.x;
    if (at < g.shaftStart) return SB_LINEUP;
    if (at >= g.shaftEnd) return SB_LINEDOWN;
    if (!g.thumb) return -1;
    if (at < g.thumbStart) return SB_PAGEUP;
    if (at >= g.thumbStart + g.thumb) return SB_PAGEDOWN;
    return SB_THUMBTRACK;
}

int scroll_bar_thumb_pos(const RECT& r, bool vertical, int minPos, int maxPos, POINT pt) {
    // Only the shaft and thumb sizes are used from this geometry, so the position passed in does
    // not matter.
    Geometry g = geometry(r, vertical, minPos, maxPos, minPos);
    if (!g.thumb || maxPos <= minPos) return minPos;
    int span = g.shaftEnd - g.shaftStart - g.thumb;
    if (span <= 0) return minPos;
    // The point is taken as the middle of the thumb, and clamping holds a drag beyond either end
    // at minPos or maxPos.
    int at = (vertical ? pt.y : pt.x) - g.shaftStart - g.thumb / 2;
    at = std::clamp(at, 0, span);
    long range = maxPos - minPos;
    // Adding half the divisor rounds to the nearest position. With a span of 52 and range 0..100,
    // an offset of 27 gives (5400 + 52) / 104 = 52, where plain truncation would give 51.
    return minPos + static_cast<int>((at * range * 2 + span) / (2L * span));
}

}  // namespace tavik

namespace tavik::dialogs {

namespace {

struct ScrollBar {
    // pos changes only through SBM_SETPOS and SBM_SETRANGE; user input is reported to the parent
    // and a drag is kept apart in trackPos.
    int minPos = 0, maxPos = 100, pos = 0;
    int trackCode = -1;   // the part the mouse went down on, -1 none
    bool repeating = false;   // past the first delay of a held part
    int trackPos = 0;     // where the dragged thumb stands
    int grabOffset = 0;   // from the pointer to the thumb's middle
    HFONT font = 0;
};

// An entry lives from WM_NCCREATE to WM_NCDESTROY. References into a std::map survive the
// insertion and removal of other entries, so other bars may come and go while one handles a
// message.
std::map<HWND, ScrollBar>& bars() {
    static std::map<HWND, ScrollBar> b;
    return b;
}

// The timer that repeats a held arrow or shaft.
const UINT RepeatTimer = 1;

bool vertical(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & SBS_VERT) != 0; }

// SendMessage returns only after the parent has handled the code, and the parent may destroy this
// bar meanwhile. Callers therefore make this their last step or test IsWindow before going on.
void tell_parent(HWND hwnd, int code, int pos) {
    HWND parent = GetParent(hwnd);
    if (!parent) return;
    SendMessage(parent, vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, static_cast<WPARAM>(code),
                MAKELONG(static_cast<WORD>(pos), hwnd));
}

RECT bar_rect(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return r;
}

void paint(HWND hwnd, ScrollBar& b) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc) return;
    RECT r = bar_rect(hwnd);
    // During a drag the thumb follows the pointer even if the parent has not moved pos.
    int shownPos = b.trackCode == SB_THUMBTRACK ? b.trackPos : b.pos;
    paint_scroll_bar(hdc, r, vertical(hwnd), b.minPos, b.maxPos, shownPos, IsWindowEnabled(hwnd));
    if (GetFocus() == hwnd) {
        Geometry g = geometry(r, vertical(hwnd), b.minPos, b.maxPos, shownPos);
        if (g.thumb) {
            RECT t = part(r, vertical(hwnd), g.thumbStart, g.thumbStart + g.thumb);
            InflateRect(&t, -2, -2);
            if (t.right > t.left && t.bottom > t.top) dotted_frame(hdc, t);
        }
    }
    EndPaint(hwnd, &ps);
}

// The signed casts matter while the mouse is captured: a pointer one pixel left of the bar arrives
// as 0xFFFF and must read as -1, not 65535.
POINT point_of(LPARAM lParam) { return POINT{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))}; }

void stop_tracking(HWND hwnd, ScrollBar& b) {
    b.trackCode = -1;
    KillTimer(hwnd, RepeatTimer);
    if (GetCapture() == hwnd) ReleaseCapture();
}

// The held part acts again while the pointer is on it, at the repeat rate
// after the first delay; the thumb, moved by the parent, ends a shaft's run
// when it comes under the pointer.
void repeat(HWND hwnd, ScrollBar& b) {
    // A tick can still arrive after the press has ended or another window has taken the capture;
    // the timer is then stopped without telling the parent.
    if (b.trackCode < 0 || b.trackCode == SB_THUMBTRACK || GetCapture() != hwnd) {
        KillTimer(hwnd, RepeatTimer);
        return;
    }
    if (!b.repeating) {
        b.repeating = true;
        // Setting a timer with the same id replaces the initial delay with the repeat rate.
        SetTimer(hwnd, RepeatTimer, ScrollRepeatRateMs, nullptr);
    }
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(hwnd, &pt);
    // The timer keeps running while the pointer is off the part, so scrolling resumes when it
    // returns.
    if (scroll_bar_hit(bar_rect(hwnd), vertical(hwnd), b.minPos, b.maxPos, b.pos, pt) == b.trackCode)
        tell_parent(hwnd, b.trackCode, 0);
}

LRESULT scrollbar_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) bars()[hwnd] = ScrollBar{};
    auto it = bars().find(hwnd);
    // Messages that come before WM_NCCREATE, or after the entry is gone, have no state to work on
    // and get the default handling.
    if (it == bars().end()) return DefWindowProc(hwnd, msg, wParam, lParam);
    ScrollBar& b = it->second;
    switch (msg) {
    case WM_NCDESTROY:
        // This leaves `b` dangling, so nothing may use it afterwards.
        bars().erase(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT:
        paint(hwnd, b);
        return 0;
    case WM_ERASEBKGND:
        // Painting covers the whole client area, so erasing first would only cause flicker.
        return 1;
    case WM_SETFONT:
        b.font = wParam;
        return 0;
    case WM_GETDLGCODE:
        // Asks the dialog manager to leave the arrow keys to the bar instead of moving the focus
        // with them.
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_ENABLE:
        if (!wParam && b.trackCode >= 0) stop_tracking(hwnd, b);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_TIMER:
        if (wParam == RepeatTimer) repeat(hwnd, b);
        return 0;
    case SBM_SETPOS: {
        int old = b.pos;
        // The range may be stored with its ends reversed, and std::clamp needs the lower bound
        // first, hence the min and max.
        int p = std::clamp(static_cast<int>(static_cast<int16_t>(wParam)), std::min(b.minPos, b.maxPos), std::max(b.minPos, b.maxPos));
        b.pos = p;
        if (p != old && lParam) InvalidateRect(hwnd, nullptr, FALSE);
        return old;
    }
    case SBM_GETPOS:
        return b.pos;
    case SBM_SETRANGE: {
        int old = b.pos;
        b.minPos = static_cast<int16_t>(wParam);
        b.maxPos = static_cast<int16_t>(LOWORD(lParam));
        // A narrower range pulls the position in: 80 becomes 50 when the range is set to 0..50,
        // and 80 is returned.
        b.pos = std::clamp(b.pos, std::min(b.minPos, b.maxPos), std::max(b.minPos, b.maxPos));
        InvalidateRect(hwnd, nullptr, FALSE);
        return old;
    }
    case SBM_GETRANGE:
        return MAKELONG(static_cast<WORD>(b.minPos), static_cast<WORD>(b.maxPos));
    case WM_LBUTTONDOWN:
    // With CS_DBLCLKS the second of two quick presses arrives as a double click; handling it as a
    // press makes rapid clicks on an arrow all count.
    case WM_LBUTTONDBLCLK: {
        if (!IsWindowEnabled(hwnd)) return 0;
        RECT r = bar_rect(hwnd);
        POINT pt = point_of(lParam);
        int code = scroll_bar_hit(r, vertical(hwnd), b.minPos, b.maxPos, b.pos, pt);
        if (code < 0) return 0;
        if (GetWindowLong(hwnd, GWL_STYLE) & WS_TABSTOP) {
            HWND dlg = dialog_of(hwnd);
            if (dlg) dialog_focus(dlg, hwnd);
        }
        // Moving the focus runs other windows' code, which may have destroyed this bar, so the
        // state is looked up again.
        auto again = bars().find(hwnd);
        if (again == bars().end()) return 0;
        ScrollBar& bb = again->second;
        SetCapture(hwnd);
        bb.trackCode = code;
        bb.repeating = false;
        if (code == SB_THUMBTRACK) {
            Geometry g = geometry(r, vertical(hwnd), bb.minPos, bb.maxPos, bb.pos);
            // Keeping the grab point stops the thumb from jumping. With the thumb at 42..58, a
            // press at 45 stores -5, and later moves subtract it to recover the middle, 50.
            bb.grabOffset = (vertical(hwnd) ? pt.y : pt.x) - (g.thumbStart + g.thumb / 2);
            bb.trackPos = bb.pos;
        } else {
            tell_parent(hwnd, code, 0);
            if (IsWindow(hwnd)) SetTimer(hwnd, RepeatTimer, ScrollRepeatDelayMs, nullptr);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (b.trackCode == SB_THUMBTRACK) {
            POINT pt = point_of(lParam);
            if (vertical(hwnd)) pt.y -= b.grabOffset;
            else pt.x -= b.grabOffset;
            int p = scroll_bar_thumb_pos(bar_rect(hwnd), vertical(hwnd), b.minPos, b.maxPos, pt);
            if (p != b.trackPos) {
                b.trackPos = p;
                InvalidateRect(hwnd, nullptr, FALSE);
                tell_parent(hwnd, SB_THUMBTRACK, p);
            }
        }
        return 0;
    case WM_LBUTTONUP: {
        if (b.trackCode < 0) return 0;
        // The values are copied and tracking ended before the parent hears anything, because its
        // handler may destroy the bar and its entry.
        int code = b.trackCode;
        int p = b.trackPos;
        stop_tracking(hwnd, b);
        if (code == SB_THUMBTRACK) tell_parent(hwnd, SB_THUMBPOSITION, p);
        if (IsWindow(hwnd)) tell_parent(hwnd, SB_ENDSCROLL, 0);
        if (IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case WM_KEYDOWN: {
        int code = -1;
        switch (wParam) {
        case VK_UP:
        case VK_LEFT: code = SB_LINEUP; break;
        case VK_DOWN:
        case VK_RIGHT: code = SB_LINEDOWN; break;
        case VK_PRIOR: code = SB_PAGEUP; break;
        case VK_NEXT: code = SB_PAGEDOWN; break;
        case VK_HOME: code = SB_TOP; break;
        case VK_END: code = SB_BOTTOM; break;
        default: break;
        }
        // Keys are only reported, like clicks; both arrow pairs work whichever way the bar runs.
        if (code >= 0) tell_parent(hwnd, code, 0);
        return 0;
    }
    case WM_KEYUP:
        switch (wParam) {
        case VK_UP: case VK_LEFT: case VK_DOWN: case VK_RIGHT:
        case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
            tell_parent(hwnd, SB_ENDSCROLL, 0);
            return 0;
        default:
            return 0;
        }
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

void register_scrollbar_class() {
    WNDCLASS wc{};
    // A class that is already registered is left alone, so calling this again is harmless.
    if (GetClassInfo(0, "SCROLLBAR", &wc)) return;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = scrollbar_proc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = "SCROLLBAR";
    RegisterClass(&wc);
}

// A bar still open after this has no entry, and its messages go to DefWindowProc.
void reset_scrollbars() { bars().clear(); }

}  // namespace tavik::dialogs
