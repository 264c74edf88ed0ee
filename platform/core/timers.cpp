// Timers: SetTimer and KillTimer, and the WM_TIMER messages the queue hands
// out when a timer is due and nothing else waits. They run on the tick count,
// so a test drives them with the virtual clock; the layer keeps timers of its
// own (a held scroll arrow) that reach DefWindowProc as WM_SYSTIMER.
#include <algorithm>
#include <vector>

#include "platform/core/core.h"

namespace tavik::core {
namespace {

struct Timer {
    HWND hwnd = 0;
    UINT id = 0;
    UINT elapse = 1;
    uint32_t due = 0;
    TIMERPROC proc = nullptr;
    bool system = false;
};

std::vector<Timer>& timers() {
    static std::vector<Timer> t;
    return t;
}

bool reached(uint32_t now, uint32_t at) { return static_cast<int32_t>(now - at) >= 0; }

std::vector<Timer>::iterator find_timer(HWND hwnd, UINT id, bool system) {
    auto& list = timers();
    return std::find_if(list.begin(), list.end(),
                        [&](const Timer& t) { return t.hwnd == hwnd && t.id == id && t.system == system; });
}

// A timer without a window gets an id no other such timer has.
UINT free_id() {
    for (UINT id = 1; id != 0; ++id)
        if (find_timer(0, id, false) == timers().end()) return id;
    return 0;
}

UINT set_timer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc, bool system) {
    if (hwnd && !win(hwnd)) return 0;
    if (!hwnd && (id = free_id()) == 0) return 0;
    Timer t{.hwnd = hwnd, .id = id, .elapse = std::max<UINT>(1, elapse), .proc = proc, .system = system};
    t.due = clock_ticks() + t.elapse;
    auto it = find_timer(hwnd, id, system);
    if (it != timers().end()) *it = t;
    else timers().push_back(t);
    return hwnd ? std::max<UINT>(1, id) : id;
}

bool kill_timer(HWND hwnd, UINT id, bool system) {
    auto it = find_timer(hwnd, id, system);
    if (it == timers().end()) return false;
    timers().erase(it);
    return true;
}

UINT message_of(const Timer& t) { return t.system ? WM_SYSTIMER : WM_TIMER; }

bool passes(const Timer& t, HWND filter, UINT minMsg, UINT maxMsg) {
    if (!t.hwnd && filter) return false;
    return message_matches(t.hwnd, message_of(t), filter, minMsg, maxMsg);
}

}  // namespace

void timers_reset() { timers().clear(); }

UINT set_system_timer(HWND hwnd, UINT id, UINT elapse) { return set_timer(hwnd, id, elapse, nullptr, true); }

void kill_system_timer(HWND hwnd, UINT id) { kill_timer(hwnd, id, true); }

bool timer_message(HWND filter, UINT minMsg, UINT maxMsg, bool remove, MSG* out) {
    auto& list = timers();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Timer& t) { return t.hwnd && !win(t.hwnd); }),
               list.end());
    // Reading the virtual clock moves it on: only a timer that could answer reads it.
    if (std::none_of(list.begin(), list.end(), [&](const Timer& t) { return passes(t, filter, minMsg, maxMsg); }))
        return false;
    uint32_t now = clock_ticks();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (!passes(*it, filter, minMsg, maxMsg) || !reached(now, it->due)) continue;
        LPARAM proc = it->proc ? PtrToLParam(reinterpret_cast<const void*>(it->proc)) : 0;
        *out = MSG{it->hwnd, message_of(*it), it->id, proc, now, cursor_pos()};
        if (remove) {
            // A message taken late keeps the beat; one taken more than a period
            // late stands for all the periods missed. The timer then goes
            // behind the others, so a short period starves none.
            it->due += it->elapse;
            if (reached(now, it->due)) it->due = now + it->elapse;
            std::rotate(it, it + 1, list.end());
        }
        return true;
    }
    return false;
}

bool timer_call(const MSG& m) {
    if (m.message != WM_TIMER || !m.lParam) return false;
    auto it = find_timer(m.hwnd, m.wParam, false);
    if (it == timers().end() || !it->proc) return false;
    it->proc(m.hwnd, WM_TIMER, m.wParam, m.time);
    return true;
}

}  // namespace tavik::core

using namespace tavik;
using namespace tavik::core;

UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc) { return set_timer(hwnd, id, elapse, proc, false); }

BOOL KillTimer(HWND hwnd, UINT id) { return kill_timer(hwnd, id, false) ? TRUE : FALSE; }
