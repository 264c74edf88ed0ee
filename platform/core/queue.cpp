// The message queue: posted messages, input from the backend, the pending
// quit and synthesised paints, retrieved in the platform's order; sending,
// dispatching, translating keys; and the idle point of every message loop.
#include <chrono>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/core/core.h"

namespace tavik::core {
namespace {

struct InputItem {
    Event e;
    DWORD time;
};

struct Queue {
    std::deque<MSG> posted;
    std::deque<InputItem> input;
    bool quitPending = false;
    int quitCode = 0;
    MSG last{};
};

Queue& queue() {
    static Queue q;
    return q;
}

uint8_t keyDown[256];       // as of the last message retrieved (GetKeyState)
uint8_t asyncDown[256];     // as the backend reported (GetAsyncKeyState)
POINT cursor{320, 240};
int cursorCount = 0;        // ShowCursor's counter: shown while >= 0
HCURSOR currentCursor = 0x0100;  // the arrow
bool cursorShown = true;    // what the backend was told

using Clock = std::chrono::steady_clock;
Clock::time_point lastPoll, lastPresent;

DWORD now_ms() { return clock_is_virtual() ? 0 : clock_ticks(); }

}  // namespace

bool message_matches(HWND msgHwnd, UINT message, HWND filter, UINT minMsg, UINT maxMsg) {
    if (filter && msgHwnd != filter && !IsChild(filter, msgHwnd)) return false;
    if (minMsg == 0 && maxMsg == 0) return true;
    return message >= minMsg && message <= maxMsg;
}

void queue_reset() {
    Queue& q = queue();
    q.posted.clear();
    q.input.clear();
    q.quitPending = false;
    q.quitCode = 0;
    q.last = MSG{};
}

void queue_forget_window(HWND hwnd) {
    Queue& q = queue();
    for (auto it = q.posted.begin(); it != q.posted.end();) {
        if (it->hwnd == hwnd) it = q.posted.erase(it);
        else ++it;
    }
}

void input_reset() {
    std::memset(keyDown, 0, sizeof keyDown);
    std::memset(asyncDown, 0, sizeof asyncDown);
    cursor = POINT{display().width / 2, display().height / 2};
    cursorCount = 0;
    currentCursor = LoadCursor(0, IDC_ARROW);
    cursorShown = true;
}

void cursor_set_pos(int x, int y) {
    x = std::max(0, std::min(x, display().width - 1));
    y = std::max(0, std::min(y, display().height - 1));
    cursor = POINT{x, y};
}

POINT cursor_pos() { return cursor; }

static void tell_cursor() {
    bool shown = cursorCount >= 0 && currentCursor != 0;
    if (shown == cursorShown) return;
    cursorShown = shown;
    if (backend()) backend()->set_cursor_visible(shown);
}

bool cursor_visible_now() { return cursorCount >= 0 && currentCursor != 0; }

// ---- input events into messages ----

static WORD mouse_flags() {
    WORD f = 0;
    if (keyDown[VK_LBUTTON] & 0x80) f |= MK_LBUTTON;
    if (keyDown[VK_RBUTTON] & 0x80) f |= MK_RBUTTON;
    if (keyDown[VK_MBUTTON] & 0x80) f |= MK_MBUTTON;
    if (keyDown[VK_SHIFT] & 0x80) f |= MK_SHIFT;
    if (keyDown[VK_CONTROL] & 0x80) f |= MK_CONTROL;
    return f;
}

static int button_vk(int button) { return button == 1 ? VK_RBUTTON : button == 2 ? VK_MBUTTON : VK_LBUTTON; }

static void set_modifiers(uint8_t* keys, const Event& e) {
    keys[VK_MENU] = e.alt ? 0x80 : 0;
    keys[VK_SHIFT] = e.shift ? 0x80 : 0;
    keys[VK_CONTROL] = e.ctrl ? 0x80 : 0;
}

// A key for the focus (or the active window): WM_KEYDOWN and WM_KEYUP, or
// their WM_SYS forms with Alt, F10 or Alt itself.
static bool key_message(const Event& e, bool commit, MSG& m) {
    State& s = state();
    HWND target = s.focus ? s.focus : s.active;
    if (!target || !win(target)) return false;
    int vk = e.vk & 0xFF;
    bool down = e.type == EventType::KeyDown;
    bool sys = e.alt || vk == VK_F10 || (vk == VK_MENU);
    if (e.ctrl && vk != VK_MENU) sys = sys && e.alt;
    m.hwnd = target;
    m.message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    m.wParam = static_cast<WPARAM>(vk);
    DWORD lp = 1u | (static_cast<DWORD>(e.ch & 0xFF) << 16);
    if (e.alt) lp |= 1u << 29;
    if (!down || (keyDown[vk] & 0x80)) lp |= 1u << 30;
    if (!down) lp |= 1u << 31;
    m.lParam = static_cast<LPARAM>(lp);
    if (commit) {
        set_modifiers(keyDown, e);
        keyDown[vk] = down ? 0x80 : 0;
    }
    return true;
}

static bool char_message(const Event& e, MSG& m) {
    State& s = state();
    HWND target = s.focus ? s.focus : s.active;
    if (!target || !win(target)) return false;
    m.hwnd = target;
    m.message = e.alt ? WM_SYSCHAR : WM_CHAR;
    m.wParam = static_cast<WPARAM>(e.ch & 0xFF);
    m.lParam = 1 | (e.alt ? (1 << 29) : 0);
    return true;
}

// A window disabled behind its modal dialog: a click on it raises the dialog.
static void raise_enabled_owned(HWND top) {
    for (HWND h : state().topLevel) {
        Window* ow = win(h);
        if (ow && ow->owner == top && really_visible(h) && !(ow->style & WS_DISABLED)) {
            activate_window(h, WA_CLICKACTIVE);
            return;
        }
    }
}

// A left press on the frame: WM_NCLBUTTONDOWN, or WM_NCLBUTTONDBLCLK for the
// second press of a double click, with the part hit.
static bool nonclient_message(const Event& e, HWND target, int hit, POINT pt, MSG& m) {
    if (e.button != 0 || (e.type != EventType::ButtonDown && e.type != EventType::ButtonDblClk)) return false;
    m.hwnd = target;
    m.message = e.type == EventType::ButtonDblClk ? WM_NCLBUTTONDBLCLK : WM_NCLBUTTONDOWN;
    m.wParam = static_cast<WPARAM>(hit);
    m.lParam = MAKELPARAM(pt.x, pt.y);
    return true;
}

static void client_message(const Event& e, HWND target, POINT pt, MSG& m) {
    POINT local = pt;
    ScreenToClient(target, &local);
    m.hwnd = target;
    m.lParam = MAKELPARAM(local.x, local.y);
    m.wParam = mouse_flags();
    UINT base = e.button == 1 ? WM_RBUTTONDOWN : e.button == 2 ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
    switch (e.type) {
    case EventType::MouseMove: m.message = WM_MOUSEMOVE; break;
    case EventType::ButtonDown: m.message = base; break;
    case EventType::ButtonUp: m.message = base + 1; break;
    default: {
        Window* w = win(target);
        bool dbl = w && w->cls && (w->cls->style & CS_DBLCLKS);
        m.message = dbl ? base + 2 : base;
        break;
    }
    }
}

// The mouse: the window under the cursor (or the capture) hears it, on its
// frame or in its client area; a press first activates its top-level window.
static bool mouse_message(const Event& e, bool commit, MSG& m) {
    State& s = state();
    POINT pt{e.x, e.y};
    m.pt = pt;
    if (commit && e.type != EventType::MouseMove) {
        int vk = button_vk(e.button);
        keyDown[vk] = e.type == EventType::ButtonUp ? 0 : 0x80;
    }
    if (nonclient_tracking()) {
        if (!commit) return false;
        if (e.type == EventType::MouseMove) nonclient_mouse_move(0, pt);
        else if (e.type == EventType::ButtonUp) nonclient_button_up(0, pt);
        return false;
    }
    int hit = HitClient;
    HWND target = s.capture;
    if (!target || !win(target)) target = mouse_target(pt, &hit);
    if (!target) return false;
    HWND top = top_level_of(target);
    Window* tw = win(top);
    if (!tw) return false;
    bool press = e.type == EventType::ButtonDown || e.type == EventType::ButtonDblClk;
    if (tw->style & WS_DISABLED) {
        if (commit && e.type == EventType::ButtonDown) raise_enabled_owned(top);
        return false;
    }
    if (commit && press && s.active != top && !tw->noActivate) activate_window(top, WA_CLICKACTIVE);
    if (!win(target)) return false;
    if (hit != HitClient && target != s.capture) return commit && nonclient_message(e, target, hit, pt, m);
    client_message(e, target, pt, m);
    return true;
}

// Turns one input item into the message it means now (the window under the
// cursor, the focus). False: it means nothing to any window (or was used up
// by a menu, the frame, a drag, activation of a disabled window).
static bool resolve_input(const InputItem& item, MSG* out, bool commit) {
    const Event& e = item.e;
    if (menu_mode_active()) {
        if (!commit) return false;
        if (menu_mode_input(e)) return false;
    }
    if (keyboard_tracking()) {
        if (commit) keyboard_track_input(e);
        return false;
    }
    MSG m{};
    m.time = item.time;
    m.pt = cursor;
    bool means = false;
    switch (e.type) {
    case EventType::KeyDown:
    case EventType::KeyUp: means = key_message(e, commit, m); break;
    case EventType::Char: means = char_message(e, m); break;
    case EventType::MouseMove:
    case EventType::ButtonDown:
    case EventType::ButtonUp:
    case EventType::ButtonDblClk: means = mouse_message(e, commit, m); break;
    case EventType::FocusLost:
    case EventType::FocusGained:
    case EventType::CloseRequest:
    case EventType::HostMoved: break;
    }
    if (means) *out = m;
    return means;
}

// Focus changes and close requests act at once: they are the window
// manager's own, not input for a window. From a host window they concern its
// top-level window; without one, the active window.
static bool handle_system_event(const Event& e) {
    State& s = state();
    switch (e.type) {
    case EventType::FocusLost: {
        HWND old = s.active;
        if (!old) return true;
        // The focus went from one of the program's host windows to another
        // that is not yet the active one, or from a window already inactive.
        if (e.window && top_level_of(e.window) != old) return true;
        s.lastActive = old;
        s.active = 0;
        s.appActive = false;
        if (win(old)) SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        if (win(old)) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, 0);
        if (win(old)) SendMessage(old, WM_ACTIVATEAPP, FALSE, 0);
        if (s.focus) {
            HWND f = s.focus;
            s.focus = 0;
            if (win(f)) SendMessage(f, WM_KILLFOCUS, 0, 0);
        }
        return true;
    }
    case EventType::FocusGained: {
        HWND h = e.window ? host_focus_target(e.window) : s.lastActive;
        if (h && win(h) && really_visible(h) && s.active != h) activate_window(h, WA_ACTIVE);
        s.appActive = true;
        return true;
    }
    case EventType::CloseRequest: {
        HWND h = e.window ? top_level_of(e.window) : (s.active ? s.active : s.lastActive);
        if (!e.window && (!h || !win(h)))
            for (HWND t : s.topLevel)
                if (really_visible(t)) {
                    h = t;
                    break;
                }
        // As the system menu's Close; a window disabled behind its modal dialog cannot be closed.
        Window* w = win(h);
        if (w && !(w->style & WS_DISABLED)) PostMessage(top_level_of(h), WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    }
    case EventType::HostMoved: {
        // The desktop put the host window elsewhere: the window goes with it.
        RECT shown;
        if (!e.window || !host_rect(e.window, &shown)) return true;
        int dx = e.x - shown.left, dy = e.y - shown.top;
        if (!dx && !dy) return true;
        RECT r = window_screen_rect(e.window);
        SetWindowPos(e.window, 0, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return true;
    }
    default:
        return false;
    }
}

// ---- retrieval ----

static bool find_paint(HWND hwnd, HWND filter, MSG* out) {
    Window* w = win(hwnd);
    if (!w || !(w->style & WS_VISIBLE)) return false;
    if (w->ncDirty && (!filter || filter == hwnd || IsChild(filter, hwnd))) {
        send_ncpaint(hwnd);
        w = win(hwnd);
        if (!w) return false;
    }
    if (w->invalid && (!filter || filter == hwnd || IsChild(filter, hwnd))) {
        *out = MSG{hwnd, WM_PAINT, 0, 0, 0, cursor};
        return true;
    }
    // Siblings paint from the top of the z-order down, so a later sibling
    // (lower in the order) that overlaps an earlier one paints over it, as
    // controls inside a dialog's panels must.
    std::vector<HWND> kids = w->children;
    for (HWND c : kids)
        if (find_paint(c, filter, out)) return true;
    return false;
}

static bool retrieve(MSG* msg, HWND filter, UINT minMsg, UINT maxMsg, bool remove) {
    Queue& q = queue();
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (it->hwnd && !win(it->hwnd)) continue;
        if (!message_matches(it->hwnd, it->message, filter, minMsg, maxMsg)) continue;
        if (it->hwnd == 0 && filter) continue;
        *msg = *it;
        if (remove) q.posted.erase(it);
        q.last = *msg;
        return true;
    }
    for (auto it = q.posted.begin(); it != q.posted.end();) {
        if (it->hwnd && !win(it->hwnd)) it = q.posted.erase(it);
        else ++it;
    }
    if (q.quitPending && (minMsg == 0 && maxMsg == 0 ? true : (WM_QUIT >= minMsg && WM_QUIT <= maxMsg))) {
        *msg = MSG{0, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, 0, cursor};
        if (remove) q.quitPending = false;
        q.last = *msg;
        return true;
    }
    for (size_t i = 0; i < q.input.size();) {
        InputItem item = q.input[i];
        MSG m{};
        bool means = resolve_input(item, &m, false);
        if (means && !message_matches(m.hwnd, m.message, filter, minMsg, maxMsg)) {
            ++i;
            continue;
        }
        if (!remove) {
            if (means) {
                *msg = m;
                q.last = m;
                return true;
            }
            ++i;
            continue;
        }
        // Taken: it acts now (activation, the frame, a drag), whatever it meant a moment ago.
        q.input.erase(q.input.begin() + static_cast<long>(i));
        MSG used{};
        if (resolve_input(item, &used, true) && message_matches(used.hwnd, used.message, filter, minMsg, maxMsg)) {
            *msg = used;
            q.last = used;
            return true;
        }
    }
    if (minMsg == 0 && maxMsg == 0 ? true : (WM_PAINT >= minMsg && WM_PAINT <= maxMsg)) {
        std::vector<HWND> tops = state().topLevel;
        for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
            if (find_paint(*it, filter, msg)) {
                q.last = *msg;
                return true;
            }
        }
    }
    if (timer_message(filter, minMsg, maxMsg, remove, msg)) {
        q.last = *msg;
        return true;
    }
    return false;
}

void queue_post_input(const MSG& m) { queue().posted.push_back(m); }

static void present_if_due(bool force) {
    Backend* b = backend();
    if (!b) return;
    auto t = Clock::now();
    if (!force && t - lastPresent < std::chrono::milliseconds(16)) return;
    lastPresent = t;
    sync_host_layout();
    b->present(display());
}

// Nothing to retrieve: the test's turn (headless), the run limit, and the
// display (a real backend).
static void idle_point() {
    check_run_limit();
    if (idle_hook_set()) {
        sync_host_layout();
        run_idle_hook();
        return;
    }
    present_if_due(false);
}

}  // namespace tavik::core

using namespace tavik;
using namespace tavik::core;

void tavik::input_event(const Event& hostEvent) {
    Event e = hostEvent;
    if (!host_to_screen(e)) return;
    if (handle_system_event(e)) return;
    Queue& q = queue();
    switch (e.type) {
    case EventType::KeyDown:
    case EventType::KeyUp:
        set_modifiers(asyncDown, e);
        asyncDown[e.vk & 0xFF] = e.type == EventType::KeyDown ? 0x80 : 0;
        break;
    case EventType::ButtonDown:
    case EventType::ButtonDblClk:
    case EventType::ButtonUp:
        asyncDown[button_vk(e.button)] = e.type == EventType::ButtonUp ? 0 : 0x80;
        cursor_set_pos(e.x, e.y);
        break;
    case EventType::MouseMove:
        cursor_set_pos(e.x, e.y);
        if (!q.input.empty() && q.input.back().e.type == EventType::MouseMove) {
            q.input.back().e = e;
            return;
        }
        break;
    default:
        break;
    }
    Event copy = e;
    if (copy.type != EventType::KeyDown && copy.type != EventType::KeyUp && copy.type != EventType::Char) {
        copy.x = cursor.x;
        copy.y = cursor.y;
    }
    q.input.push_back(InputItem{copy, now_ms()});
}

void tavik::pump_backend_events(int timeoutMs) {
    Backend* b = backend();
    if (!b) return;
    Event e{EventType::MouseMove};
    lastPoll = Clock::now();
    if (!b->wait_event(e, timeoutMs)) return;
    std::vector<Event> batch{e};
    while (b->wait_event(e, 0)) batch.push_back(e);
    // The focus passing between two of the program's own host windows comes as
    // a loss and a gain: the program was never without it.
    for (size_t i = 0; i < batch.size(); ++i) {
        if (batch[i].type == EventType::FocusLost && batch[i].window) {
            bool regained = false;
            for (size_t j = i + 1; j < batch.size(); ++j)
                if (batch[j].type == EventType::FocusGained && batch[j].window) regained = true;
            if (regained) continue;
        }
        input_event(batch[i]);
    }
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!proc) return 0;
    return proc(hwnd, msg, wParam, lParam);
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = win(hwnd);
    if (!w || !w->proc) return 0;
    return w->proc(hwnd, msg, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Queue& q = queue();
    if (hwnd == 0xFFFF) {
        for (HWND h : state().topLevel) q.posted.push_back(MSG{h, msg, wParam, lParam, now_ms(), cursor});
        return TRUE;
    }
    if (hwnd && !win(hwnd)) return FALSE;
    q.posted.push_back(MSG{hwnd, msg, wParam, lParam, now_ms(), cursor});
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    Queue& q = queue();
    q.quitPending = true;
    q.quitCode = exitCode;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
    if (!msg) return FALSE;
    bool take = (remove & PM_REMOVE) != 0;
    if (!clock_is_virtual() && Clock::now() - lastPoll >= std::chrono::milliseconds(4)) {
        pump_backend_events(0);
        present_if_due(false);
    }
    if (retrieve(msg, hwnd, filterMin, filterMax, take)) return TRUE;
    pump_backend_events(0);
    if (retrieve(msg, hwnd, filterMin, filterMax, take)) return TRUE;
    idle_point();
    return retrieve(msg, hwnd, filterMin, filterMax, take) ? TRUE : FALSE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg) return FALSE;
    for (;;) {
        if (retrieve(msg, hwnd, filterMin, filterMax, true)) return msg->message != WM_QUIT;
        pump_backend_events(0);
        if (retrieve(msg, hwnd, filterMin, filterMax, true)) return msg->message != WM_QUIT;
        check_run_limit();
        if (idle_hook_set()) {
            run_idle_hook();
            continue;
        }
        if (clock_is_virtual()) {
            // Headless without a test: waiting lets the program's clock run on.
            clock_advance(10);
            continue;
        }
        present_if_due(true);
        pump_backend_events(16);
    }
}

BOOL WaitMessage(void) {
    MSG m;
    if (retrieve(&m, 0, 0, 0, false)) return TRUE;
    idle_point();
    if (!clock_is_virtual() && !idle_hook_set()) pump_backend_events(16);
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg) return FALSE;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
    int ch = (static_cast<DWORD>(msg->lParam) >> 16) & 0xFF;
    if (!ch) return FALSE;
    UINT m = msg->message == WM_SYSKEYDOWN && (static_cast<DWORD>(msg->lParam) & (1u << 29)) ? WM_SYSCHAR : WM_CHAR;
    queue().posted.push_front(MSG{msg->hwnd, m, static_cast<WPARAM>(ch), msg->lParam & 0x2000FFFF, msg->time, msg->pt});
    return TRUE;
}

LONG DispatchMessage(const MSG* msg) {
    if (msg && timer_call(*msg)) return 0;
    if (!msg || !msg->hwnd) return 0;
    Window* w = win(msg->hwnd);
    if (!w) return 0;
    if (msg->message != WM_PAINT) return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    w->paintedInDispatch = false;
    LRESULT r = SendMessage(msg->hwnd, WM_PAINT, msg->wParam, msg->lParam);
    w = win(msg->hwnd);
    // A procedure that never begins painting would be asked again and again.
    if (w && w->invalid && !w->paintedInDispatch) {
        if (w->ncDirty) send_ncpaint(msg->hwnd);
        if ((w = win(msg->hwnd))) w->invalid = w->erase = false;
    }
    return r;
}

DWORD GetMessagePos(void) { return static_cast<DWORD>(MAKELONG(queue().last.pt.x, queue().last.pt.y)); }
LONG GetMessageTime(void) { return static_cast<LONG>(queue().last.time); }

int GetKeyState(int vk) { return (keyDown[vk & 0xFF] & 0x80) ? static_cast<int>(static_cast<int16_t>(0x8000)) : 0; }
int GetAsyncKeyState(int vk) { return (asyncDown[vk & 0xFF] & 0x80) ? static_cast<int>(static_cast<int16_t>(0x8000)) : 0; }

HCURSOR SetCursor(HCURSOR c) {
    HCURSOR old = currentCursor;
    currentCursor = c;
    tell_cursor();
    return old;
}

int ShowCursor(BOOL show) {
    cursorCount += show ? 1 : -1;
    tell_cursor();
    return cursorCount;
}

BOOL GetCursorPos(POINT* pt) {
    if (!pt) return FALSE;
    *pt = cursor;
    return TRUE;
}

void SetCursorPos(int x, int y) {
    cursor_set_pos(x, y);
    if (backend()) backend()->set_cursor_pos(cursor.x, cursor.y);
    // The window under the cursor hears of the move, as it would from the mouse.
    Event e{EventType::MouseMove};
    e.x = cursor.x;
    e.y = cursor.y;
    input_event(e);
}

HCURSOR LoadCursor(HINSTANCE, LPCSTR name) {
    // The standard cursors are handles of their own, below the range of any table.
    if (!name) return 0;
    if (IS_INTRESOURCE(name)) {
        uintptr_t id = reinterpret_cast<uintptr_t>(name);
        if (id >= 32512 && id <= 32650) return static_cast<HCURSOR>(0x0100 + (id - 32512));
        return 0;
    }
    return static_cast<HCURSOR>(0x0100);
}

// No sound here; the beep is recorded so a test can hear it.
void MessageBeep(UINT type) { records().beeps.push_back(type); }
