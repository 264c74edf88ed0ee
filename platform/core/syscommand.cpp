// The system menu's commands as DefWindowProc carries them out: close, move
// and size from the keyboard (or the mouse), minimise to the host's task
// list, maximise and restore; and which of them a window's style and state
// allow, so the menu can grey the others.
#include <algorithm>

#include "platform/core/core.h"

namespace tavik::core {
namespace {

struct KeyboardTrack {
    HWND hwnd = 0;
    bool sizing = false;
    RECT startRect{};       // as it was, for Escape
    RECT rect{};            // where it is now
    POINT lastPointer{};
} keyTrack;

// Pixels an arrow key moves the window or its corner.
const int KeyStep = 8;

void place(HWND hwnd, const RECT& r) {
    SetWindowPos(hwnd, 0, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void track_by(int dx, int dy) {
    RECT r = keyTrack.rect;
    if (keyTrack.sizing) {
        // Never so small that the caption and its box no longer fit.
        r.right = std::max(r.left + 3 * caption_height(), r.right + dx);
        r.bottom = std::max(r.top + 2 * caption_height(), r.bottom + dy);
    } else {
        r = RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    }
    keyTrack.rect = r;
    place(keyTrack.hwnd, r);
}

void end_track(bool keep) {
    KeyboardTrack t = keyTrack;
    keyTrack = KeyboardTrack{};
    if (!keep && win(t.hwnd)) place(t.hwnd, t.startRect);
}

void restore(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w || !w->maximized) return;
    w->maximized = false;
    w->style &= ~WS_MAXIMIZE;
    place(hwnd, w->normalRect);
}

}  // namespace

bool system_command_applies(const Window& w, UINT command) {
    switch (command) {
    case SC_RESTORE: return w.maximized;
    case SC_MOVE: return !w.maximized;
    case SC_SIZE: return (w.style & WS_THICKFRAME) && !w.maximized;
    case SC_MINIMIZE: return (w.style & WS_MINIMIZEBOX) != 0;
    case SC_MAXIMIZE: return (w.style & WS_MAXIMIZEBOX) && !w.maximized;
    case SC_CLOSE: return true;
    default: return false;
    }
}

void system_command(HWND hwnd, WPARAM command) {
    Window* w = win(hwnd);
    UINT sc = command & 0xFFF0;
    if (!w || is_child(*w) || !system_command_applies(*w, sc)) return;
    switch (sc) {
    case SC_CLOSE:
        SendMessage(hwnd, WM_CLOSE, 0, 0);
        return;
    case SC_MOVE:
    case SC_SIZE:
        begin_keyboard_track(hwnd, sc == SC_SIZE);
        return;
    case SC_MINIMIZE:
        // Without a task list to hide it in, the window stays and says so.
        if (!backend() || !backend()->minimize(hwnd)) MessageBeep(0);
        return;
    case SC_MAXIMIZE:
        ShowWindow(hwnd, SW_SHOWMAXIMIZED);
        return;
    case SC_RESTORE:
        restore(hwnd);
        return;
    default:
        return;
    }
}

void begin_keyboard_track(HWND hwnd, bool sizing) {
    Window* w = win(hwnd);
    if (!w || is_child(*w)) return;
    keyTrack = KeyboardTrack{.hwnd = hwnd, .sizing = sizing, .startRect = w->rect, .rect = w->rect,
                             .lastPointer = cursor_pos()};
}

bool keyboard_tracking() {
    if (keyTrack.hwnd && !win(keyTrack.hwnd)) keyTrack = KeyboardTrack{};
    return keyTrack.hwnd != 0;
}

// Every key and button is the track's until it ends.
void keyboard_track_input(const Event& e) {
    switch (e.type) {
    case EventType::KeyDown:
        switch (e.vk) {
        case VK_LEFT: track_by(-KeyStep, 0); return;
        case VK_RIGHT: track_by(KeyStep, 0); return;
        case VK_UP: track_by(0, -KeyStep); return;
        case VK_DOWN: track_by(0, KeyStep); return;
        case VK_RETURN: end_track(true); return;
        case VK_ESCAPE: end_track(false); return;
        default: return;
        }
    case EventType::MouseMove: {
        POINT p{e.x, e.y};
        int dx = p.x - keyTrack.lastPointer.x, dy = p.y - keyTrack.lastPointer.y;
        keyTrack.lastPointer = p;
        if (dx || dy) track_by(dx, dy);
        return;
    }
    case EventType::ButtonDown:
    case EventType::ButtonDblClk:
        end_track(true);
        return;
    default:
        return;
    }
}

}  // namespace tavik::core
