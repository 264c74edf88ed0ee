// Activation, focus and capture: which top-level window is active, which
// window gets the keys, and the messages that tell windows of the changes.
#include <algorithm>

#include "platform/core/core.h"

namespace tavik::core {

static bool can_activate(HWND h) {
    Window* w = win(h);
    return w && !is_child(*w) && really_visible(h) && !(w->style & WS_DISABLED) && !w->destroying && !w->noActivate;
}

void activate_window(HWND hwnd, int how) {
    State& s = state();
    hwnd = top_level_of(hwnd);
    Window* w = win(hwnd);
    if (!w) return;
    HWND old = s.active;
    if (old == hwnd) {
        s.appActive = true;
        return;
    }
    bool fromNone = old == 0;
    if (old && win(old)) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        if (win(old)) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(hwnd, 0));
    }
    w = win(hwnd);
    if (!w) return;
    s.active = hwnd;
    s.lastActive = hwnd;
    s.appActive = true;
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!win(hwnd) || s.active != hwnd) return;
    if (fromNone) SendMessage(hwnd, WM_ACTIVATEAPP, TRUE, 0);
    if (!win(hwnd) || s.active != hwnd) return;
    SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
    if (!win(hwnd) || s.active != hwnd) return;
    SendMessage(hwnd, WM_ACTIVATE, static_cast<WPARAM>(how), MAKELPARAM(old, 0));
    if (!win(hwnd) || s.active != hwnd) return;
    // The keys go to the activated window unless its procedure put them elsewhere inside it.
    if (!(s.focus == hwnd || IsChild(hwnd, s.focus))) SetFocus(hwnd);
}

// The active window is hidden or destroyed: its owner takes over, else the
// next visible top-level window, else nobody.
void activate_next_after(HWND leaving) {
    State& s = state();
    Window* w = win(leaving);
    if (!w) return;
    HWND next = 0;
    if (w->owner && can_activate(w->owner)) next = w->owner;
    if (!next)
        for (HWND h : s.topLevel)
            if (h != leaving && can_activate(h) && !IsChild(leaving, h)) {
                next = h;
                break;
            }
    if (next) {
        activate_window(next, WA_ACTIVE);
        return;
    }
    HWND old = s.active;
    s.active = 0;
    if (old && win(old)) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        if (win(old)) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, 0);
    }
    if (s.focus && (s.focus == leaving || IsChild(leaving, s.focus))) SetFocus(0);
}

void focus_window_removed(HWND hwnd) {
    State& s = state();
    if (s.focus && (s.focus == hwnd || IsChild(hwnd, s.focus))) {
        HWND old = s.focus;
        s.focus = 0;
        if (win(old)) SendMessage(old, WM_KILLFOCUS, 0, 0);
    }
}

}  // namespace tavik::core

using namespace tavik;
using namespace tavik::core;

HWND GetActiveWindow(void) { return state().active; }

HWND SetActiveWindow(HWND hwnd) {
    State& s = state();
    HWND old = s.active;
    Window* w = win(hwnd);
    if (!w || is_child(*w) || !really_visible(hwnd) || (w->style & WS_DISABLED)) return old;
    activate_window(hwnd, WA_ACTIVE);
    return old;
}

HWND GetFocus(void) { return state().focus; }

HWND SetFocus(HWND hwnd) {
    State& s = state();
    HWND old = s.focus;
    if (hwnd == 0) {
        if (old) {
            s.focus = 0;
            if (win(old)) SendMessage(old, WM_KILLFOCUS, 0, 0);
        }
        return old;
    }
    Window* w = win(hwnd);
    if (!w || w->destroying) return 0;
    HWND top = top_level_of(hwnd);
    // A dialog sets the focus on one of its controls while it is still being
    // made (WM_INITDIALOG, before it shows): the focus moves there now and the
    // window is activated when it shows.
    Window* tw = win(top);
    bool notShownYet = tw && !really_visible(top) && !(tw->style & WS_DISABLED) && !tw->destroying && !tw->noActivate;
    if (top != s.active && !notShownYet) {
        if (!can_activate(top)) return 0;
        activate_window(top, WA_ACTIVE);
        if (!win(hwnd)) return old;
        if (s.focus == hwnd) return old;
        old = s.focus;
    }
    if (old == hwnd) return old;
    if (old && win(old)) SendMessage(old, WM_KILLFOCUS, hwnd, 0);
    if (!win(hwnd)) return old;
    s.focus = hwnd;
    SendMessage(hwnd, WM_SETFOCUS, old, 0);
    return old;
}

HWND GetCapture(void) { return state().capture; }

HWND SetCapture(HWND hwnd) {
    State& s = state();
    HWND old = s.capture;
    if (win(hwnd)) s.capture = hwnd;
    return old;
}

void ReleaseCapture(void) { state().capture = 0; }
