// A window class for the tests that writes down every message it receives.
#pragma once
#include <string>
#include <vector>

#include "platform/win.h"

namespace recorder {

struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

inline std::vector<Seen>& log() {
    static std::vector<Seen> l;
    return l;
}

inline LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    log().push_back(Seen{hwnd, msg, wParam, lParam});
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Registers the class "Recorder" (no brush) for instance 1 once per process.
inline void register_class(HBRUSH brush = 0) {
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = 1;
    wc.hbrBackground = brush;
    wc.lpszClassName = "Recorder";
    RegisterClass(&wc);
}

inline HWND popup(int x, int y, int w, int h, bool visible = true, HWND owner = 0) {
    return CreateWindow("Recorder", "rec", WS_POPUP | (visible ? WS_VISIBLE : 0), x, y, w, h, owner, 0, 1, nullptr);
}

inline std::vector<Seen> of(HWND hwnd, UINT msg) {
    std::vector<Seen> out;
    for (const Seen& s : log())
        if (s.hwnd == hwnd && s.message == msg) out.push_back(s);
    return out;
}

inline int count(HWND hwnd, UINT msg) { return static_cast<int>(of(hwnd, msg).size()); }

}  // namespace recorder
