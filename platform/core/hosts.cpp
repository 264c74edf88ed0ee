// The top-level windows as host windows on the user's desktop: which ones the
// backend must show where, input from a host window turned into screen
// coordinates, and the host's focus and close requests.
#include "platform/core/core.h"

namespace tavik::core {
namespace {

struct Sent {
    Backend* to = nullptr;
    HostLayout layout;
};
Sent sent;

bool covers(const RECT& r, const RECT& screen) {
    return r.left <= screen.left && r.top <= screen.top && r.right >= screen.right && r.bottom >= screen.bottom;
}

}  // namespace

void hosts_reset() { sent = Sent{}; }

RECT work_area() {
    RECT screen{0, 0, display().width, display().height}, work;
    if (backend() && backend()->work_area(work) && intersect(work, work, screen)) return work;
    return screen;
}

bool host_to_screen(Event& e) {
    if (!e.window) return true;
    switch (e.type) {
    case EventType::MouseMove:
    case EventType::ButtonDown:
    case EventType::ButtonUp:
    case EventType::ButtonDblClk:
        break;
    default:
        return true;
    }
    RECT shown;
    if (!host_rect(e.window, &shown)) return false;   // a host window that is going: what it saw lies nowhere now
    e.x += shown.left;
    e.y += shown.top;
    return true;
}

bool host_rect(HWND hwnd, RECT* shown) {
    for (const HostWindow& h : sent.layout.windows)
        if (h.hwnd == hwnd) {
            *shown = h.rect;
            return true;
        }
    return false;
}

// The window a host's focus reaches: a window disabled behind its modal
// dialog hands it to the dialog.
HWND host_focus_target(HWND hwnd) {
    HWND top = top_level_of(hwnd);
    Window* w = win(top);
    if (!w || !(w->style & WS_DISABLED)) return top;
    for (HWND h : state().topLevel) {
        Window* ow = win(h);
        if (ow && ow->owner == top && really_visible(h) && !(ow->style & WS_DISABLED)) return h;
    }
    return 0;
}

}  // namespace tavik::core

using namespace tavik;
using namespace tavik::core;

HostLayout tavik::host_layout() {
    HostLayout layout;
    State& s = state();
    RECT screen{0, 0, display().width, display().height};
    RECT work = work_area();
    for (HWND h : s.topLevel) {
        Window* w = win(h);
        if (!w || !(w->style & WS_VISIBLE)) continue;
        RECT shown;
        // A maximised window's frame lies outside the work area; the host shows what lies inside.
        if (!intersect(shown, w->rect, w->maximized ? work : screen)) continue;
        layout.windows.push_back(HostWindow{
            .hwnd = h,
            .rect = shown,
            .title = w->text,
            .owner = w->owner,
            .fullScreen = (w->style & WS_POPUP) && covers(w->rect, screen),
            .menu = w->noActivate,
        });
    }
    layout.active = s.active;
    return layout;
}

void tavik::sync_host_layout() {
    Backend* b = backend();
    if (!b) return;
    HostLayout now = host_layout();
    if (sent.to == b && now == sent.layout) return;
    sent.to = b;
    sent.layout = std::move(now);
    b->set_layout(sent.layout);
}

bool tavik::backend_shows_boxes() { return backend() && backend()->shows_boxes(); }
bool tavik::backend_has_desktop_menu() { return backend() && backend()->has_desktop_menu(); }
bool tavik::backend_reaches_printers() { return backend() && backend()->reaches_printers(); }
