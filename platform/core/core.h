// The window manager's state and the helpers its files share: classes, the
// window tree, z-order, activation, focus, update regions, the queue.
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>
#include "platform/core/handles.h"
#include "platform/internal/layer.h"

namespace tavik::core {

struct WindowClass {
    std::string name;       // as registered
    UINT style = 0;
    WNDPROC proc = nullptr;
    int clsExtra = 0, wndExtra = 0;
    HINSTANCE inst = 0;     // 0: a system class, seen by every program
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH brush = 0;
    std::string menuName;
    int menuNumber = 0;
};

// A program's later instances get the classes its first one registered
// (class_records.cpp): RegisterClass writes them down, a lookup that finds
// nothing takes them up.
void class_record(const WindowClass& c);
std::shared_ptr<WindowClass> class_recalled(const char* name, HINSTANCE inst);

struct ScrollInfo {
    int minPos = 0, maxPos = 100, pos = 0;
    bool shown = true;      // the bar shows while the window has its style bit
};

struct Window {
    HWND self = 0;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0, exStyle = 0;
    HWND parent = 0;        // child windows only
    HWND owner = 0;         // top-level windows only
    std::vector<HWND> children;   // front of the z-order first
    RECT rect{};            // window rectangle, relative to the parent's client area (screen for top-level)
    std::string text;
    int id = 0;
    HINSTANCE inst = 0;
    HMENU menu = 0;         // menu bar of a top-level window
    std::vector<uint8_t> extra;
    bool topmost = false;
    bool noActivate = false;  // menu popups: shown above the rest, never active
    bool destroying = false;
    bool maximized = false;
    RECT normalRect{};      // where a maximised window goes back to
    bool drawnActive = false;   // the frame shows the active colours (WM_NCACTIVATE's last word)
    // Update region, kept as its bounding rectangle in client coordinates.
    bool invalid = false;
    RECT update{};
    bool erase = false;
    bool ncDirty = false;
    bool paintedInDispatch = false;
    ScrollInfo hbar, vbar;
    int trackBar = -1;      // scroll bar being dragged (SB_HORZ/SB_VERT), -1 none
};

struct State {
    HandleTable<Window> windows;
    std::vector<std::shared_ptr<WindowClass>> classes;
    std::vector<HWND> topLevel;   // front of the z-order first
    HWND active = 0, lastActive = 0, focus = 0, capture = 0;
    bool appActive = true;
    uint64_t layoutGeneration = 1;
};
State& state();

Window* win(HWND hwnd);             // nullptr for stale handles and windows being torn down past WM_NCDESTROY
bool is_child(const Window& w);     // WS_CHILD with a parent
HWND top_level_of(HWND hwnd);
bool really_visible(HWND hwnd);     // it and all its parents have WS_VISIBLE
RECT window_screen_rect(HWND hwnd);
RECT client_screen_rect(HWND hwnd);
RECT nonclient_insets(const Window& w);  // left/top/right/bottom widths of the frame around the client area
bool has_caption(const Window& w);
int caption_height();

// Geometry helpers.
bool intersect(RECT& out, const RECT& a, const RECT& b);
bool rect_empty(const RECT& r);
void subtract_rect(std::vector<RECT>& rects, const RECT& cut);

// Windows.
void bump_layout();
void expose_screen_rect(const RECT& screen);   // repaint what lies there now (windows and desktop)
void invalidate_window(HWND hwnd, const RECT* clientRect, bool erase, bool children);
void send_ncpaint(HWND hwnd);
void erase_now(HWND hwnd);              // WM_ERASEBKGND for a pending erase, now
void draw_frame_and_erase(HWND hwnd);   // on showing: frame and background now, the tree below too

// Activation and focus.
void activate_window(HWND hwnd, int how);      // how: WA_ACTIVE or WA_CLICKACTIVE
void activate_next_after(HWND leaving);        // the window that loses its place (hidden, destroyed)
void focus_window_removed(HWND hwnd);

// Queue.
void queue_reset();
void queue_forget_window(HWND hwnd);
void queue_post_input(const MSG& m);
// Whether a message for msgHwnd passes GetMessage's window and range filter.
bool message_matches(HWND msgHwnd, UINT message, HWND filter, UINT minMsg, UINT maxMsg);
void check_run_limit();
void start_run_limit();
void stop_run_limit();
int run_entry(const ProgramInfo& info, const std::string& tail);  // instance, previous instance, entry

// Host windows.
void hosts_reset();                 // a new backend, or a new program: the layout is told afresh
RECT work_area();                   // the screen without the desktop's panels
bool host_to_screen(Event& e);      // a host window's mouse position into screen coordinates; false: drop it
bool host_rect(HWND hwnd, RECT* shown);   // where the backend was told the window's host stands
HWND host_focus_target(HWND hwnd);  // the window a host's focus activates (a modal dialog for its owner)

// Cursor and input state.
void input_reset();
void cursor_set_pos(int x, int y);
bool cursor_visible_now();         // ShowCursor count >= 0 and a cursor set
POINT cursor_pos();
HWND mouse_target(POINT screen, int* hitArea);

// Timers. The layer's own go to DefWindowProc as WM_SYSTIMER, out of the way
// of a program's WM_TIMER.
constexpr UINT WM_SYSTIMER = 0x0118;
void timers_reset();
UINT set_system_timer(HWND hwnd, UINT id, UINT elapse);
void kill_system_timer(HWND hwnd, UINT id);
// The due timer message that passes the filter, if any; taking it starts its next period.
bool timer_message(HWND filter, UINT minMsg, UINT maxMsg, bool remove, MSG* out);
// A WM_TIMER of a timer with a procedure: calls it. False for any other message.
bool timer_call(const MSG& m);

// Non-client area.
void paint_nonclient(HWND hwnd);
LRESULT nonclient_hit(HWND hwnd, POINT screen);
void nonclient_button_down(HWND hwnd, int hit, POINT screen);
void nonclient_mouse_move(HWND hwnd, POINT screen);
void nonclient_button_up(HWND hwnd, POINT screen);
void nonclient_double_click(HWND hwnd, int hit, POINT screen);
void nonclient_timer(HWND hwnd, UINT id);
bool nonclient_tracking();
// Screen rectangle of a part of the frame (HitSysMenu, HitVScroll, HitHScroll);
// empty when the window has no such part.
RECT nonclient_part(HWND hwnd, int hit);
// Moving or sizing a window from the keyboard (SC_MOVE, SC_SIZE): arrows and
// the mouse move it or its lower right corner, Enter or a click keeps it,
// Escape puts it back.
void begin_keyboard_track(HWND hwnd, bool sizing);
bool keyboard_tracking();
void keyboard_track_input(const Event& e);

// The system menu's commands (SC_CLOSE ...), as DefWindowProc carries them
// out, and whether one applies to a window as it stands.
void system_command(HWND hwnd, WPARAM command);
bool system_command_applies(const Window& w, UINT command);

// Menus.
void menus_reset();
int menu_bar_height(const Window& w);
void paint_menu_bar(HWND hwnd, HDC hdc, const RECT& bar);
void menu_bar_click(HWND hwnd, POINT screen);
bool menu_key(HWND hwnd, UINT msg, WPARAM vk, LPARAM lParam);
bool menu_mode_active();
bool menu_mode_input(const Event& e);   // keys and clicks while a menu is in use; true: used up
// Opens the system menu of a window with WS_SYSMENU below its box; its items
// come as WM_SYSCOMMAND. `fromKeys`: the first item is lit, for the arrows.
void open_system_menu(HWND hwnd, bool fromKeys);
// The items of the popup that is open, as the harness reads them back.
struct ShownMenuItem {
    std::string text;
    UINT id;
    UINT flags;
};
std::vector<ShownMenuItem> open_menu_items();
void destroy_menu_of(HWND hwnd);

// Non-client hit areas (WM_NCHITTEST results).
enum Hit { HitNowhere = 0, HitClient = 1, HitCaption = 2, HitSysMenu = 3, HitMenu = 5, HitHScroll = 6, HitVScroll = 7, HitBorder = 18 };

}  // namespace tavik::core
