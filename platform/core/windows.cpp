// The window manager: classes, the window tree, z-order, geometry, showing,
// moving, destroying, window words, relations, and the visible regions that
// every window DC is clipped to.
#include <algorithm>
#include <cstring>
#include <strings.h>

#include "platform/core/core.h"

namespace tavik::core {

// Window table, z-order, class list, active, focus and capture handles and the layout counter all
// sit in this one object. It is built on the first call, so code that runs early can already use
// it.
State& state() {
    static State s;
    return s;
}

// A null result is how the rest of the file learns that a window is gone. Any SendMessage may run
// a procedure that destroys windows, so callers look the handle up again after sending instead of
// trusting the pointer they had.
Window* win(HWND hwnd) { return state().windows.get(hwnd); }

// Both the style bit and a parent are needed: a window with WS_CHILD but no parent is handled as
// top-level, with its rect in screen coordinates.
bool is_child(const Window& w) { return (w.style & WS_CHILD) && w.parent; }

// A window that is not a child is its own answer. A dead handle, or a chain that breaks on a dead
// parent, gives 0.
HWND top_level_of(HWND hwnd) {
    Window* w = win(hwnd);
    while (w && is_child(*w)) {
        hwnd = w->parent;
        w = win(hwnd);
    }
    return w ? hwnd : 0;
}

// A window shows only if it and every ancestor up to the top-level window carry WS_VISIBLE. A
// chain that ends in a dead parent counts as hidden.
bool really_visible(HWND hwnd) {
    for (Window* w = win(hwnd); w; w = is_child(*w) ? win(w->parent) : nullptr) {
        if (!(w->style & WS_VISIBLE)) return false;
        if (!is_child(*w)) return true;
    }
    return false;
}

// The output may be the same object as an input, as wm_dc_geometry does, because each input field
// is read before the matching output field is written. Rectangles that merely touch do not
// overlap: 0..10 and 10..20 give left 10 and right 10, so the result is zeroed and false.
bool intersect(RECT& out, const RECT& a, const RECT& b) {
    out.left = std::max(a.left, b.left);
    out.top = std::max(a.top, b.top);
    out.right = std::min(a.right, b.right);
    out.bottom = std::min(a.bottom, b.bottom);
    if (out.left >= out.right || out.top >= out.bottom) {
        out = RECT{0, 0, 0, 0};
        return false;
    }
    return true;
}

bool rect_empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// Cuts one rectangle out of a list, replacing each one it hits with up to four pieces that do not
// overlap. Cutting {20,30,60,70} from {0,0,100,100} leaves {0,0,100,30} above, {0,70,100,100}
// below, {0,30,20,70} to the left and {60,30,100,70} to the right.
void subtract_rect(std::vector<RECT>& rects, const RECT& cut) {
    if (rect_empty(cut)) return;
    std::vector<RECT> out;
    out.reserve(rects.size() + 4);
    for (const RECT& r : rects) {
        RECT i;
        if (!intersect(i, r, cut)) {
            out.push_back(r);
            continue;
        }
        // The strips above and below take the full width; those at the sides take only the height
        // of the cut, which keeps the corners from being listed twice.
        if (r.top < i.top) out.push_back(RECT{r.left, r.top, r.right, i.top});
        if (i.bottom < r.bottom) out.push_back(RECT{r.left, i.bottom, r.right, r.bottom});
        if (r.left < i.left) out.push_back(RECT{r.left, i.top, i.left, i.bottom});
        if (i.right < r.right) out.push_back(RECT{i.right, i.top, r.right, i.bottom});
    }
    rects.swap(out);
}

int caption_height() { return 20; }

bool has_caption(const Window& w) { return (w.style & WS_CAPTION) == WS_CAPTION; }

// The DS_MODALFRAME bit is looked at only on windows that are not children. WS_DLGFRAME counts
// only without WS_BORDER, since the two together are a caption.
static bool has_dialog_frame(const Window& w) {
    if (w.exStyle & WS_EX_DLGMODALFRAME) return true;
    if (!is_child(w) && (w.style & DS_MODALFRAME)) return true;
    return (w.style & WS_DLGFRAME) && !(w.style & WS_BORDER);
}

// Width of the frame on each side, from which client_screen_rect gets the client area. The frame
// kinds exclude each other in this order, so a thick frame hides a plain border. With a thick
// frame, a caption and no menu the insets are 4 on three sides and 4 + 19 = 23 on top.
RECT nonclient_insets(const Window& w) {
    int frame = 0;
    if (w.style & WS_THICKFRAME) frame = 4;
    else if (has_dialog_frame(w)) frame = 4;
    else if (w.style & WS_BORDER) frame = 1;
    RECT in{frame, frame, frame, frame};
    // The caption shares one pixel row with the frame, hence the minus one.
    if (has_caption(w)) in.top += caption_height() - 1;
    in.top += menu_bar_height(w);
    // A bar takes room only when the style asks for it and it is currently shown. It overlaps the
    // frame by one pixel: with a 4 pixel frame the right inset becomes 4 + 16 = 20, without one it
    // is 17.
    if ((w.style & WS_VSCROLL) && w.vbar.shown) in.right += 17 - (frame ? 1 : 0);
    if ((w.style & WS_HSCROLL) && w.hbar.shown) in.bottom += 17 - (frame ? 1 : 0);
    return in;
}

// A top-level rect is already in screen coordinates, while a child's is relative to its parent's
// client area. This function and client_screen_rect call each other up the tree until a top-level
// window ends the climb.
RECT window_screen_rect(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w) return RECT{0, 0, 0, 0};
    RECT r = w->rect;
    if (is_child(*w)) {
        RECT pc = client_screen_rect(w->parent);
        r.left += pc.left;
        r.right += pc.left;
        r.top += pc.top;
        r.bottom += pc.top;
    }
    return r;
}

// For a top-level window at (100,50) with insets of 4 and 23, the client origin is (104,73), and a
// child at (10,5) lies at (114,78) on screen.
RECT client_screen_rect(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w) return RECT{0, 0, 0, 0};
    RECT r = window_screen_rect(hwnd);
    RECT in = nonclient_insets(*w);
    RECT c{r.left + in.left, r.top + in.top, r.right - in.right, r.bottom - in.bottom};
    // A window smaller than its frame would give a negative size; it gets an empty client area
    // instead, so widths worked out from it are never below zero.
    if (c.right < c.left) c.right = c.left;
    if (c.bottom < c.top) c.bottom = c.top;
    return c;
}

// To be called after a change of position, visibility or z-order. The counter is what
// wm_layout_generation hands out, so a reader can tell that geometry it worked out earlier is
// stale.
void bump_layout() { state().layoutGeneration++; }

static RECT screen_rect() { return RECT{0, 0, display().width, display().height}; }

// ---- classes ----

static std::shared_ptr<WindowClass> find_class(const char* name, HINSTANCE inst) {
    if (!name) return nullptr;
    State& s = state();
    // Three ranks of match: a class of the asking instance wins at once, then the first system
    // class (instance 0), then the first class of that name from any other instance.
    std::shared_ptr<WindowClass> system, any;
    for (auto& c : s.classes) {
        if (strcasecmp(c->name.c_str(), name) != 0) continue;
        if (c->inst == inst && inst != 0) return c;
        if (c->inst == 0 && !system) system = c;
        if (!any) any = c;
    }
    if (system || any) return system ? system : any;
    // A later instance asks for the class its first instance registered.
    auto recalled = class_recalled(name, inst);
    // Once recalled, the class joins the list and the next lookup finds it without asking again.
    if (recalled) s.classes.push_back(recalled);
    return recalled;
}

}  // namespace tavik::core

using namespace tavik;
using namespace tavik::core;

ATOM RegisterClass(const WNDCLASS* wc) {
    // A class without a name or a window procedure is refused with 0, which is also the answer for
    // a duplicate.
    if (!wc || !wc->lpszClassName || !wc->lpszClassName[0] || !wc->lpfnWndProc) return 0;
    State& s = state();
    // Names are compared without regard to case, and only within the same instance: two instances
    // may each register their own class of one name.
    for (size_t i = 0; i < s.classes.size(); ++i)
        if (s.classes[i]->inst == wc->hInstance && strcasecmp(s.classes[i]->name.c_str(), wc->lpszClassName) == 0)
            return 0;
    auto c = std::make_shared<WindowClass>();
    c->name = wc->lpszClassName;
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    c->clsExtra = std::max(0, wc->cbClsExtra);
    // A negative count becomes 0 and 5000 becomes 1024. The result fixes the size of each new
    // window's extra bytes, the range that extra_range checks later.
    c->wndExtra = std::clamp(wc->cbWndExtra, 0, 1024);
    c->inst = wc->hInstance;
    c->icon = wc->hIcon;
    c->cursor = wc->hCursor;
    c->brush = wc->hbrBackground;
    if (wc->lpszMenuName) {
        // The menu name may be a resource number carried in the pointer. It must be told apart
        // first, because reading such a value as a string would follow a bad address.
        if (IS_INTRESOURCE(wc->lpszMenuName)) c->menuNumber = static_cast<int>(reinterpret_cast<uintptr_t>(wc->lpszMenuName));
        else c->menuName = wc->lpszMenuName;
    }
    s.classes.push_back(c);
    class_record(*c);
    // Atoms only need to be non-zero and distinct while the class lives.
    return static_cast<ATOM>(0xC000 + (s.classes.size() & 0x3FFF));
}

// Needs an exact instance match, without the fallbacks of find_class. Windows that already exist
// keep their class, since each holds a shared pointer to it.
BOOL UnregisterClass(LPCSTR className, HINSTANCE inst) {
    if (!className) return FALSE;
    State& s = state();
    for (size_t i = 0; i < s.classes.size(); ++i) {
        if (s.classes[i]->inst == inst && strcasecmp(s.classes[i]->name.c_str(), className) == 0) {
            s.classes.erase(s.classes.begin() + static_cast<long>(i));
            return TRUE;
        }
    }
    return FALSE;
}

// Because the search falls back as in find_class, hInstance reports the class's own instance,
// which may differ from the one asked about.
BOOL GetClassInfo(HINSTANCE inst, LPCSTR className, WNDCLASS* wc) {
    auto c = find_class(className, inst);
    if (!c || !wc) return FALSE;
    wc->style = c->style;
    wc->lpfnWndProc = c->proc;
    wc->cbClsExtra = c->clsExtra;
    wc->cbWndExtra = c->wndExtra;
    wc->hInstance = c->inst;
    wc->hIcon = c->icon;
    wc->hCursor = c->cursor;
    wc->hbrBackground = c->brush;
    // This and the class name point into the class's own strings, so the caller may use them only
    // while the class exists.
    wc->lpszMenuName = c->menuNumber ? MAKEINTRESOURCE(c->menuNumber) : (c->menuName.empty() ? nullptr : c->menuName.c_str());
    wc->lpszClassName = c->name.c_str();
    return TRUE;
}

// ---- z-order ----

namespace tavik::core {

// Returns the live list, front entry topmost, so changes through the reference change the z-order
// itself. A child whose parent is gone falls back to the top-level list.
static std::vector<HWND>& sibling_list(const Window& w) {
    if (is_child(w)) {
        Window* p = win(w.parent);
        if (p) return p->children;
    }
    return state().topLevel;
}

static void unlink_z(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w) return;
    auto& list = sibling_list(*w);
    list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
}

// Follows the whole owner chain, so a window owned by an owned window counts too.
static bool owned_by(HWND hwnd, HWND owner) {
    for (Window* w = win(hwnd); w && w->owner; w = win(w->owner))
        if (w->owner == owner) return true;
    return false;
}

// Puts a top-level window at the top of its band (topmost or not), then lifts
// the windows it owns above it, as owned windows always stay above their owner.
static void raise_top_level(HWND hwnd) {
    // Children are left alone: their order lives in the parent's list and is handled by place_z.
    Window* w = win(hwnd);
    if (!w || is_child(*w)) return;
    auto& list = state().topLevel;
    list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
    size_t at = 0;
    // A window that is not topmost goes in below the topmost ones at the front. Raising B in [T1,
    // T2, A, B], with T1 and T2 topmost, gives [T1, T2, B, A].
    if (!w->topmost)
        while (at < list.size() && win(list[at]) && win(list[at])->topmost) ++at;
    list.insert(list.begin() + static_cast<long>(at), hwnd);
    std::vector<HWND> owned;
    // The handles are gathered first, because the loop below rearranges the list being read here.
    for (HWND h : list)
        if (h != hwnd && owned_by(h, hwnd)) owned.push_back(h);
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        list.erase(std::remove(list.begin(), list.end(), *it), list.end());
        // The owner's place is searched anew each time, since the erase before it may have shifted
        // it. Inserting at that index puts the owned window directly above its owner.
        size_t pos = static_cast<size_t>(std::find(list.begin(), list.end(), hwnd) - list.begin());
        list.insert(list.begin() + static_cast<long>(pos), *it);
    }
    bump_layout();
}

// Moves a window in its z-order. Top-level windows also have their topmost flag set or cleared
// here, and most of their cases end in raise_top_level, which keeps the bands and the owned
// windows in order.
static void place_z(HWND hwnd, HWND after) {
    Window* w = win(hwnd);
    if (!w) return;
    if (!is_child(*w)) {
        if (after == HWND_TOPMOST) w->topmost = true;
        else if (after == HWND_NOTOPMOST) w->topmost = false;
        // Sending a window to the bottom moves it alone; windows it owns are not touched.
        if (after == HWND_BOTTOM) {
            auto& list = state().topLevel;
            list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
            list.push_back(hwnd);
            bump_layout();
            return;
        }
        // An insert-after handle that names no live window is treated as a request for the top.
        if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST || !win(after)) {
            raise_top_level(hwnd);
            return;
        }
    }
    auto& list = sibling_list(*w);
    list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
    if (after == HWND_TOP) list.insert(list.begin(), hwnd);
    else if (after == HWND_BOTTOM) list.push_back(hwnd);
    else {
        // The window goes directly below the one named. If that one is not a sibling, the window
        // goes to the front.
        auto it = std::find(list.begin(), list.end(), after);
        if (it == list.end()) list.insert(list.begin(), hwnd);
        else list.insert(it + 1, hwnd);
    }
    bump_layout();
}

// ---- painting bookkeeping ----

void invalidate_window(HWND hwnd, const RECT* clientRect, bool erase, bool children) {
    // Marks an area for repainting without drawing or sending anything. The pending area is a
    // single bounding box: adding {50,50,60,60} to a pending {0,0,10,10} gives {0,0,60,60}.
    Window* w = win(hwnd);
    if (!w) return;
    RECT cs = client_screen_rect(hwnd);
    RECT full{0, 0, cs.right - cs.left, cs.bottom - cs.top};
    RECT r = full;
    // The area is clipped to the client area. If nothing is left, the window is not marked, and
    // the empty area reaches no child either.
    if (clientRect && !intersect(r, *clientRect, full)) r = RECT{0, 0, 0, 0};
    if (!rect_empty(r)) {
        if (w->invalid) {
            w->update.left = std::min(w->update.left, r.left);
            w->update.top = std::min(w->update.top, r.top);
            w->update.right = std::max(w->update.right, r.right);
            w->update.bottom = std::max(w->update.bottom, r.bottom);
        } else {
            w->update = r;
            w->invalid = true;
        }
        // The erase flag is only ever raised here, so a later request without erasing does not
        // cancel an earlier one that asked for it.
        if (erase) w->erase = true;
    }
    if (!children) return;
    std::vector<HWND> kids = w->children;
    for (HWND c : kids) {
        Window* cw = win(c);
        if (!cw || !(cw->style & WS_VISIBLE)) continue;
        RECT wr = window_screen_rect(c);
        RECT area{cs.left + r.left, cs.top + r.top, cs.left + r.right, cs.top + r.bottom};
        RECT i;
        if (!intersect(i, wr, area)) continue;
        RECT cc = client_screen_rect(c);
        // The overlap reaches beyond the child's client area, so part of its frame is affected as
        // well and must be redrawn.
        if (!(i.left >= cc.left && i.top >= cc.top && i.right <= cc.right && i.bottom <= cc.bottom)) cw->ncDirty = true;
        // These coordinates may be negative or too large where the overlap covers the frame; the
        // recursive call clips them.
        RECT local{i.left - cc.left, i.top - cc.top, i.right - cc.left, i.bottom - cc.top};
        invalidate_window(c, &local, erase, true);
    }
}

// Marks whatever part of a window and its children falls in a screen rectangle, frame included,
// and always asks for erasing.
static void expose_in(HWND hwnd, const RECT& screen) {
    Window* w = win(hwnd);
    if (!w || !(w->style & WS_VISIBLE)) return;
    RECT wr = window_screen_rect(hwnd), i;
    if (!intersect(i, wr, screen)) return;
    RECT cs = client_screen_rect(hwnd);
    if (!(i.left >= cs.left && i.top >= cs.top && i.right <= cs.right && i.bottom <= cs.bottom)) w->ncDirty = true;
    RECT local{i.left - cs.left, i.top - cs.top, i.right - cs.left, i.bottom - cs.top};
    invalidate_window(hwnd, &local, true, true);
}

// Every visible top-level window that meets the area is marked, even where another covers it. The
// desktop, in contrast, is painted right away, and only in what remains after all visible windows
// are cut out.
void expose_screen_rect(const RECT& screen) {
    RECT r;
    if (!intersect(r, screen, screen_rect())) return;
    State& s = state();
    std::vector<HWND> tops = s.topLevel;
    std::vector<RECT> desktop{r};
    for (HWND h : tops) {
        expose_in(h, r);
        Window* w = win(h);
        // The rect can be used as it stands because top-level windows keep theirs in screen
        // coordinates.
        if (w && (w->style & WS_VISIBLE)) subtract_rect(desktop, w->rect);
    }
    for (const RECT& d : desktop) display_paint_desktop(d);
}

static void expose_child_area(HWND parent, const RECT& screen) {
    if (!really_visible(parent)) return;
    expose_in(parent, screen);
}

void send_ncpaint(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w) return;
    // Cleared before the message goes out, so that a handler which dirties the frame again is not
    // overruled afterwards.
    w->ncDirty = false;
    RECT in = nonclient_insets(*w);
    // A window without any frame, caption, menu or bar has nothing outside its client area and
    // gets no message.
    if (in.left || in.top || in.right || in.bottom) SendMessage(hwnd, WM_NCPAINT, 1, 0);
}

// Everything a window shows must be drawn again: frame now, client later.
static void show_effects(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w) return;
    w->ncDirty = true;
    invalidate_window(hwnd, nullptr, true, true);
    // The invalidation above marks a child's frame only where the area spills over its client
    // part. This walk marks the frame of every visible descendant.
    std::vector<HWND> kids = w->children;
    for (HWND c : kids) {
        Window* cw = win(c);
        if (cw && (cw->style & WS_VISIBLE)) show_effects(c);
    }
}

// The rectangle must be taken before the window is hidden or moved, and the call made after, since
// the exposing looks at the windows as they are now.
static void hide_effects(HWND hwnd, const RECT& oldScreen) {
    Window* w = win(hwnd);
    if (!w) return;
    if (is_child(*w)) expose_child_area(w->parent, oldScreen);
    else expose_screen_rect(oldScreen);
}

}  // namespace tavik::core

// ---- creating and destroying ----

static bool is_default(int v) { return v == CW_USEDEFAULT || v == -32768; }

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, HINSTANCE inst, LPVOID param) {
    State& s = state();
    auto cls = find_class(className, inst);
    if (!cls) return 0;
    bool child = (style & WS_CHILD) != 0;
    // A child cannot exist without a live parent. For other windows the parent may be 0, but a
    // non-zero handle must still be alive.
    if (child && !win(parent)) return 0;
    if (parent && !win(parent)) return 0;

    Window w;
    w.cls = cls;
    w.proc = cls->proc;
    // Visibility is held back, so WM_NCCREATE and WM_CREATE run on a hidden window and the
    // ShowWindow at the end sees a real change from hidden to shown.
    w.style = style & ~WS_VISIBLE;
    w.exStyle = exStyle;
    w.topmost = (exStyle & WS_EX_TOPMOST) != 0;
    w.inst = inst;
    w.text = windowName ? windowName : "";
    w.extra.assign(static_cast<size_t>(cls->wndExtra), 0);
    if (child) {
        // The same argument is the control's id for a child and a menu handle for any other
        // window.
        w.parent = parent;
        w.id = menuOrId;
    } else {
        // An owner is always a top-level window: when a child is passed as parent, its top-level
        // ancestor is taken.
        w.owner = parent ? top_level_of(parent) : 0;
        w.menu = menuOrId;
        // The class menu is loaded only when the caller gave none.
        if (!w.menu && (cls->menuNumber || !cls->menuName.empty()))
            w.menu = LoadMenu(inst, cls->menuNumber ? MAKEINTRESOURCE(cls->menuNumber) : cls->menuName.c_str());
    }
    // A default x decides y as well, whatever the caller passed for it. Overlapped windows step
    // from 16 by 24 up to 184, and the ninth is back at 16; children and popups go to 0.
    if (is_default(x)) {
        if (child || (style & WS_POPUP)) x = y = 0;
        else {
            static int cascade = 0;
            x = y = 16 + 24 * (cascade++ % 8);
        }
    }
    // A default width replaces the height too. On a 1024 by 768 display an overlapped window
    // becomes 768 by 576.
    if (is_default(width)) {
        if (child || (style & WS_POPUP)) width = height = 0;
        else {
            width = display().width * 3 / 4;
            height = display().height * 3 / 4;
        }
    }
    // A default y or height next to an explicit x or width simply becomes 0.
    if (is_default(y)) y = 0;
    if (is_default(height)) height = 0;
    w.rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};

    HWND hwnd = s.windows.add(std::move(w));
    if (!hwnd) return 0;
    Window* pw = win(hwnd);
    // The handle is known only once the table has taken the window, so the record learns its own
    // handle here, before any message can reach it.
    pw->self = hwnd;
    // A new child goes to the back of its parent's list, below its earlier siblings, while a
    // top-level window goes to the top of its band.
    if (child) win(parent)->children.push_back(hwnd);
    else raise_top_level(hwnd);
    bump_layout();

    CREATESTRUCT cs{};
    cs.lpCreateParams = param;
    cs.hInstance = inst;
    cs.hMenu = menuOrId;
    cs.hwndParent = parent;
    cs.cy = height;
    cs.cx = width;
    cs.y = y;
    cs.x = x;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // The structure lives on this stack frame, so the token is of use to a procedure only while it
    // handles the creation messages.
    LPARAM lp = PtrToLParam(&cs);
    // A procedure refuses the window by answering 0 here, or -1 to WM_CREATE below. It may also
    // have destroyed the window itself, in which case DestroyWindow finds nothing and just
    // returns.
    if (!SendMessage(hwnd, WM_NCCREATE, 0, lp) || !win(hwnd)) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (SendMessage(hwnd, WM_CREATE, 0, lp) == -1 || !win(hwnd)) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (!win(hwnd)) return 0;
    RECT cr;
    GetClientRect(hwnd, &cr);
    // The rect was stored directly and not through SetWindowPos, so the first WM_SIZE and WM_MOVE
    // have to be sent from here.
    SendMessage(hwnd, WM_SIZE, 0, MAKELPARAM(cr.right, cr.bottom));
    if (!win(hwnd)) return 0;
    // Read from the window again, as a creation handler may have moved it. A child reports its
    // position within the parent, a top-level window the screen position of its client area.
    RECT wr = win(hwnd)->rect;
    if (child) {
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(wr.left, wr.top));
    } else {
        RECT c = client_screen_rect(hwnd);
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(c.left, c.top));
    }
    if (!win(hwnd)) return 0;
    if (style & WS_VISIBLE) {
        if (style & WS_MAXIMIZE) ShowWindow(hwnd, SW_SHOWMAXIMIZED);
        else ShowWindow(hwnd, SW_SHOW);
    }
    return win(hwnd) ? hwnd : 0;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menuOrId, HINSTANCE inst, LPVOID param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId, inst, param);
}

static void destroy_tree(HWND hwnd);

static void final_removal(HWND hwnd) {
    State& s = state();
    Window* w = win(hwnd);
    if (!w) return;
    // Must come before the record is removed, since the record tells which sibling list holds the
    // handle. The shared handles are cleared too, so none keeps naming a dead window.
    unlink_z(hwnd);
    if (s.active == hwnd) s.active = 0;
    if (s.lastActive == hwnd) s.lastActive = 0;
    if (s.focus == hwnd) s.focus = 0;
    if (s.capture == hwnd) s.capture = 0;
    destroy_menu_of(hwnd);
    queue_forget_window(hwnd);
    s.windows.remove(hwnd);
    bump_layout();
}

// The parent hears WM_DESTROY while its children still exist, and WM_NCDESTROY once they are gone.
// After each step the window is looked up again, as a handler may have removed it.
static void destroy_tree(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w) return;
    // While this is set DestroyWindow returns FALSE, so a handler that calls it again for the same
    // window does not start a second teardown.
    w->destroying = true;
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    w = win(hwnd);
    if (!w) return;
    // A copy, because removing each child takes it out of the parent's own list.
    std::vector<HWND> kids = w->children;
    for (HWND c : kids) destroy_tree(c);
    if (!win(hwnd)) return;
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    final_removal(hwnd);
}

BOOL DestroyWindow(HWND hwnd) {
    State& s = state();
    Window* w = win(hwnd);
    if (!w || w->destroying) return FALSE;
    w->destroying = true;
    // Owned windows go first, each as a whole.
    if (!is_child(*w)) {
        // Collected first, since destroying a window edits the top-level list that is being
        // walked.
        std::vector<HWND> owned;
        for (HWND h : s.topLevel)
            if (h != hwnd && win(h) && win(h)->owner == hwnd) owned.push_back(h);
        for (HWND h : owned) DestroyWindow(h);
    }
    w = win(hwnd);
    if (!w) return TRUE;
    // Hidden first, so activation and focus move on before WM_DESTROY.
    if (w->style & WS_VISIBLE) {
        // Screen area and visibility are noted before the style bit goes; afterwards
        // really_visible would answer false and nothing would be exposed.
        RECT old = window_screen_rect(hwnd);
        bool wasVisible = really_visible(hwnd);
        w->style &= ~WS_VISIBLE;
        bump_layout();
        if (s.active == hwnd) activate_next_after(hwnd);
        focus_window_removed(hwnd);
        if (wasVisible) hide_effects(hwnd, old);
    } else {
        if (s.active == hwnd) activate_next_after(hwnd);
        focus_window_removed(hwnd);
    }
    // Mouse capture is dropped for a descendant as well, since it goes down with this window.
    if (s.capture && (s.capture == hwnd || IsChild(hwnd, s.capture))) s.capture = 0;
    w = win(hwnd);
    if (!w) return TRUE;
    w->destroying = false;
    destroy_tree(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return win(hwnd) != nullptr; }

BOOL IsWindowVisible(HWND hwnd) { return really_visible(hwnd) ? TRUE : FALSE; }

// Looks at the window's own style only; a disabled ancestor does not change the answer.
BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = win(hwnd);
    return w && !(w->style & WS_DISABLED);
}

// True at any depth, but a window is not a child of itself. Reaching a top-level window ends the
// search, so ownership does not count.
BOOL IsChild(HWND parent, HWND hwnd) {
    Window* w = win(hwnd);
    while (w && is_child(*w)) {
        if (w->parent == parent) return TRUE;
        w = win(w->parent);
    }
    return FALSE;
}

// The result is whether the window had WS_VISIBLE before the call, not whether the call succeeded.
// The hiding commands return early; all others share the path below the switch.
BOOL ShowWindow(HWND hwnd, int cmd) {
    State& s = state();
    Window* w = win(hwnd);
    if (!w) return FALSE;
    bool was = (w->style & WS_VISIBLE) != 0;
    bool top = !is_child(*w);
    switch (cmd) {
    case SW_HIDE:
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE: {
        // Minimising is hiding plus this style bit, which is set even if the window was hidden
        // already. The showing commands clear it again.
        if (cmd != SW_HIDE) w->style |= WS_MINIMIZE;
        if (!was) return FALSE;
        SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
        w = win(hwnd);
        if (!w) return TRUE;
        // Measured after the message, because its handler may have moved the window.
        RECT old = window_screen_rect(hwnd);
        bool vis = really_visible(hwnd);
        w->style &= ~WS_VISIBLE;
        bump_layout();
        if (s.active == hwnd) activate_next_after(hwnd);
        focus_window_removed(hwnd);
        if (vis) hide_effects(hwnd, old);
        return TRUE;
    }
    default:
        break;
    }
    w->style &= ~WS_MINIMIZE;
    // The flag keeps a second maximise from overwriting normalRect with the maximised size, which
    // would lose the place that restoring returns to.
    if (cmd == SW_SHOWMAXIMIZED && top && !w->maximized) {
        w->maximized = true;
        w->normalRect = w->rect;
        w->style |= WS_MAXIMIZE;
        RECT in = nonclient_insets(*w);
        RECT full = work_area();
        // An overlapped window's frame lies just outside the work area when maximised.
        if (!(w->style & WS_POPUP)) {
            // The right inset may include a scroll bar, so the smaller side is the bare frame.
            // With insets of 4 and 20 the frame is 4, and a work area of {0,0,1024,768} grows to
            // {-4,-4,1028,772}.
            int frame = std::min(in.left, in.right);
            full = RECT{full.left - frame, full.top - frame, full.right + frame, full.bottom + frame};
        }
        SetWindowPos(hwnd, 0, full.left, full.top, full.right - full.left, full.bottom - full.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        w = win(hwnd);
        if (!w) return was;
    }
    if (!was) {
        // Sent while the window is still hidden, so changes its handler makes cause no drawing;
        // the visible bit follows.
        SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
        w = win(hwnd);
        if (!w) return FALSE;
        w->style |= WS_VISIBLE;
        bump_layout();
        if (really_visible(hwnd)) show_effects(hwnd);
    }
    // Children are never activated from here. A top-level window shown without activation, or
    // disabled, is still raised if it was hidden before.
    bool activate = top && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && cmd != SW_SHOWMINNOACTIVE;
    if (activate && really_visible(hwnd) && !(w->style & WS_DISABLED)) activate_window(hwnd, WA_ACTIVE);
    else if (top && !was) raise_top_level(hwnd);
    w = win(hwnd);
    if (w && !was && really_visible(hwnd)) draw_frame_and_erase(hwnd);
    return was ? TRUE : FALSE;
}

// Paints at once what is pending instead of waiting for the message loop: frame first, then client
// area, then the children, so that a child draws over its parent.
void UpdateWindow(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w || !really_visible(hwnd)) return;
    if (w->ncDirty) send_ncpaint(hwnd);
    w = win(hwnd);
    if (w && w->invalid) SendMessage(hwnd, WM_PAINT, 0, 0);
    w = win(hwnd);
    if (!w) return;
    std::vector<HWND> kids = w->children;
    for (HWND c : kids) UpdateWindow(c);
}

// Works in a fixed order: new rect, z-order, hiding, repaint marks, WM_MOVE and WM_SIZE, then
// showing or activation. Handlers therefore already see the final geometry, and the window is
// looked up again after steps that may destroy it.
BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    State& s = state();
    Window* w = win(hwnd);
    if (!w) return FALSE;
    RECT oldRect = w->rect;
    RECT oldScreen = window_screen_rect(hwnd);
    bool wasVisible = really_visible(hwnd);
    RECT n = oldRect;
    if (!(flags & SWP_NOMOVE)) {
        // Right and bottom are worked out from the old left and top, so they come first. Moving
        // {10,10,110,60} to x = 30 gives right 30 + 100 = 130.
        n.right = x + (n.right - n.left);
        n.bottom = y + (n.bottom - n.top);
        n.left = x;
        n.top = y;
    }
    if (!(flags & SWP_NOSIZE)) {
        // Measured from the left and top as already moved; negative sizes count as 0.
        n.right = n.left + std::max(0, cx);
        n.bottom = n.top + std::max(0, cy);
    }
    bool moved = n.left != oldRect.left || n.top != oldRect.top;
    bool sized = (n.right - n.left) != (oldRect.right - oldRect.left) || (n.bottom - n.top) != (oldRect.bottom - oldRect.top);
    std::vector<RECT> before;
    // For a pure change of z-order the visible parts are noted before the move, so that the parts
    // it uncovers can be told from those already on screen.
    if (!(flags & SWP_NOZORDER) && !moved && !sized && wasVisible) wm_dc_geometry(hwnd, false, nullptr, &before);
    w->rect = n;
    if (moved || sized) bump_layout();
    if (!(flags & SWP_NOZORDER)) place_z(hwnd, after);
    if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
    w = win(hwnd);
    if (!w) return TRUE;
    if ((moved || sized) && wasVisible && !(flags & SWP_NOREDRAW)) {
        // What the window left shows what lies below; the window draws itself anew.
        hide_effects(hwnd, oldScreen);
        if (really_visible(hwnd)) show_effects(hwnd);
    } else if (!(flags & SWP_NOZORDER) && wasVisible && really_visible(hwnd)) {
        // Raised: only what was covered before must be drawn.
        std::vector<RECT> now;
        wm_dc_geometry(hwnd, false, nullptr, &now);
        // If {0,0,50,100} was visible and {0,0,100,100} is now, only {50,0,100,100} is marked for
        // drawing.
        for (const RECT& b : before) subtract_rect(now, b);
        for (const RECT& r : now) expose_in(hwnd, r);
    }
    w = win(hwnd);
    if (!w) return TRUE;
    if (moved) {
        if (is_child(*w)) SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(n.left, n.top));
        else {
            RECT c = client_screen_rect(hwnd);
            SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(c.left, c.top));
        }
    }
    // The WM_MOVE handler may have destroyed the window, hence the new check.
    if (sized && win(hwnd)) {
        RECT cr;
        GetClientRect(hwnd, &cr);
        SendMessage(hwnd, WM_SIZE, 0, MAKELPARAM(cr.right, cr.bottom));
    }
    w = win(hwnd);
    if (!w) return TRUE;
    if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    else if (!(flags & SWP_NOZORDER) && !(flags & SWP_NOACTIVATE) && !is_child(*w) && really_visible(hwnd) &&
             s.active != hwnd && after != HWND_BOTTOM)
        activate_window(hwnd, WA_ACTIVE);
    w = win(hwnd);
    // A frame left dirty is painted before returning, while the client area waits for its
    // WM_PAINT.
    if (w && w->ncDirty && really_visible(hwnd)) send_ncpaint(hwnd);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, 0, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

void BringWindowToTop(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w) return;
    // Without SWP_NOACTIVATE in the flags, a visible top-level window is activated as well as
    // raised.
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    State& s = state();
    Window* w = win(hwnd);
    if (!w) return FALSE;
    bool wasDisabled = (w->style & WS_DISABLED) != 0;
    if (enable) w->style &= ~WS_DISABLED;
    else w->style |= WS_DISABLED;
    // True only when the state really changes, so enabling an enabled window sends nothing.
    if (wasDisabled != !enable) {
        // A disabled window must not hold the focus, nor may any of its descendants. Capture is
        // released only if the window itself holds it.
        if (!enable && s.focus && (s.focus == hwnd || IsChild(hwnd, s.focus))) SetFocus(0);
        if (!enable && s.capture == hwnd) s.capture = 0;
        SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    }
    return wasDisabled ? TRUE : FALSE;
}

// For a window that is not a child this is its owner, which may be 0.
HWND GetParent(HWND hwnd) {
    Window* w = win(hwnd);
    if (!w) return 0;
    return is_child(*w) ? w->parent : w->owner;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    Window* w = win(hwnd);
    if (!w) return 0;
    if (relation == GW_OWNER) return is_child(*w) ? 0 : w->owner;
    if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
    // The list runs from top to bottom, so GW_HWNDNEXT steps to the sibling below and GW_HWNDPREV
    // to the one above; at either end the answer is 0.
    const auto& list = sibling_list(*w);
    if (list.empty()) return 0;
    auto it = std::find(list.begin(), list.end(), hwnd);
    switch (relation) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return (it == list.end() || it + 1 == list.end()) ? 0 : *(it + 1);
    case GW_HWNDPREV: return (it == list.end() || it == list.begin()) ? 0 : *(it - 1);
    default: return 0;
    }
}

// Handle 0 stands for the whole screen, as wm_dc_geometry treats it too.
HWND GetDesktopWindow(void) { return 0; }

// Searches top-level windows from the front. A null argument matches anything; class names ignore
// case, titles do not, and a class given as a number is not compared at all.
HWND FindWindow(LPCSTR className, LPCSTR windowName) {
    for (HWND h : state().topLevel) {
        Window* w = win(h);
        if (!w) continue;
        if (className && !IS_INTRESOURCE(className) && strcasecmp(w->cls->name.c_str(), className) != 0) continue;
        if (windowName && w->text != windowName) continue;
        return h;
    }
    return 0;
}

void GetWindowRect(HWND hwnd, RECT* rect) {
    if (!rect) return;
    *rect = window_screen_rect(hwnd);
}

void GetClientRect(HWND hwnd, RECT* rect) {
    if (!rect) return;
    RECT c = client_screen_rect(hwnd);
    *rect = RECT{0, 0, c.right - c.left, c.bottom - c.top};
}

void ClientToScreen(HWND hwnd, POINT* pt) {
    if (!pt || !win(hwnd)) return;
    RECT c = client_screen_rect(hwnd);
    pt->x += c.left;
    pt->y += c.top;
}

void ScreenToClient(HWND hwnd, POINT* pt) {
    if (!pt || !win(hwnd)) return;
    RECT c = client_screen_rect(hwnd);
    pt->x -= c.left;
    pt->y -= c.top;
}

// Left and top belong to the rectangle, right and bottom do not, so a point on the edge between
// two neighbours is in just one of them.
static bool contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Goes down to the deepest child under the point and returns the parent itself when the point is
// on its frame or no child takes it. A skipped child lets the search go on to siblings beneath it.
static HWND child_from_point(HWND parent, POINT pt, bool skipDisabled) {
    Window* w = win(parent);
    if (!w) return 0;
    if (!contains(client_screen_rect(parent), pt)) return parent;
    // Front of the z-order first, as the hit test asks each child in turn.
    std::vector<HWND> kids = w->children;
    for (HWND c : kids) {
        Window* cw = win(c);
        if (!cw || !(cw->style & WS_VISIBLE)) continue;
        if (!contains(window_screen_rect(c), pt)) continue;
        if (skipDisabled && (cw->style & WS_DISABLED)) continue;
        // A group box frames other controls; clicks go through it to them.
        if (cw->cls && strcasecmp(cw->cls->name.c_str(), "BUTTON") == 0 && (cw->style & 0x0F) == BS_GROUPBOX) continue;
        // So does a child that says the point belongs to what lies beneath
        // it (labels and panels laid over the buttons of a dialog).
        if (static_cast<LRESULT>(SendMessage(c, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y))) == HTTRANSPARENT) continue;
        // The hit test just sent may have destroyed the child.
        if (!win(c)) continue;
        return child_from_point(c, pt, skipDisabled);
    }
    return parent;
}

namespace tavik::core {
// The window that input at a screen point reaches, and whether it lies on the
// frame (hitArea: WM_NCHITTEST's answer). Disabled children pass it to the parent.
HWND mouse_target(POINT pt, int* hitArea) {
    // The first visible window from the front that contains the point takes the input; windows
    // behind it are not tried.
    for (HWND h : state().topLevel) {
        Window* w = win(h);
        if (!w || !(w->style & WS_VISIBLE)) continue;
        if (!contains(w->rect, pt)) continue;
        HWND t = child_from_point(h, pt, true);
        if (hitArea) {
            *hitArea = static_cast<int>(SendMessage(t, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
            // A procedure that answers the hit test with 0 still gets its clicks.
            if (*hitArea == HitNowhere && win(t)) *hitArea = static_cast<int>(nonclient_hit(t, pt));
        }
        return t;
    }
    if (hitArea) *hitArea = HitNowhere;
    return 0;
}
}  // namespace tavik::core

// Unlike mouse_target this also returns disabled children, but it sends the same hit tests on the
// way.
HWND WindowFromPoint(POINT pt) {
    for (HWND h : state().topLevel) {
        Window* w = win(h);
        if (!w || !(w->style & WS_VISIBLE)) continue;
        if (contains(w->rect, pt)) return child_from_point(h, pt, false);
    }
    return 0;
}

void SetWindowText(HWND hwnd, LPCSTR text) {
    if (!win(hwnd)) return;
    SendMessage(hwnd, WM_SETTEXT, 0, PtrToLParam(text ? text : ""));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Terminated first, so the caller gets an empty string even if the window is gone or its
    // procedure writes nothing.
    buffer[0] = 0;
    if (!win(hwnd)) return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(std::min(size, 0xFFFF)), PtrToLParam(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    if (!win(hwnd)) return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// The index must be tested for a negative value before the cast would make it huge. With 8 extra
// bytes a 4 byte access at index 4 fits and one at 5 does not.
static bool extra_range(Window* w, int index, int bytes) {
    return w && index >= 0 && static_cast<size_t>(index) + static_cast<size_t>(bytes) <= w->extra.size();
}

LONG GetWindowLong(HWND hwnd, int index) {
    Window* w = win(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    // The procedure travels as a token, since a LONG need not hold a pointer; SetWindowLong turns
    // it back.
    case GWL_WNDPROC: return PtrToLParam(reinterpret_cast<const void*>(w->proc));
    default: break;
    }
    if (!extra_range(w, index, 4)) return 0;
    LONG v;
    // Copied bytewise, as the index need not be aligned.
    std::memcpy(&v, w->extra.data() + index, 4);
    return v;
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    Window* w = win(hwnd);
    if (!w) return 0;
    LONG old = GetWindowLong(hwnd, index);
    switch (index) {
    case GWL_STYLE: {
        DWORD before = w->style;
        w->style = static_cast<DWORD>(value);
        // These bits alter the frame, the bars or the visibility, so earlier geometry no longer
        // holds. Nothing is repainted and no message is sent.
        if ((before ^ w->style) & (WS_CAPTION | WS_THICKFRAME | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE)) bump_layout();
        return old;
    }
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); return old;
    case GWL_WNDPROC: {
        void* p = LParamToPtr(value);
        // A value that is no known token leaves the procedure as it was.
        if (!p) return 0;
        w->proc = reinterpret_cast<WNDPROC>(p);
        return old;
    }
    default: break;
    }
    if (!extra_range(w, index, 4)) return 0;
    std::memcpy(w->extra.data() + index, &value, 4);
    return old;
}

WORD GetWindowWord(HWND hwnd, int index) {
    Window* w = win(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWW_ID: return static_cast<WORD>(w->id);
    case GWW_HWNDPARENT: return GetParent(hwnd);
    case GWW_HINSTANCE: return w->inst;
    default: break;
    }
    if (!extra_range(w, index, 2)) return 0;
    WORD v;
    std::memcpy(&v, w->extra.data() + index, 2);
    return v;
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
    Window* w = win(hwnd);
    if (!w) return 0;
    WORD old = GetWindowWord(hwnd, index);
    switch (index) {
    case GWW_ID: w->id = value; return old;
    case GWW_HINSTANCE: w->inst = value; return old;
    case GWW_HWNDPARENT:
        // Only a window that is not a child gets a new owner, and 0 removes it. The z-order stays
        // as it is until the next raise.
        if (!is_child(*w)) w->owner = value ? top_level_of(value) : 0;
        return old;
    default: break;
    }
    if (!extra_range(w, index, 2)) return 0;
    std::memcpy(w->extra.data() + index, &value, 2);
    return old;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = 0;
    Window* w = win(hwnd);
    if (!w) return 0;
    // One byte is kept for the terminator: with size 4 the name "BUTTON" comes back as "BUT" and
    // the result is 3.
    int n = std::min(static_cast<int>(w->cls->name.size()), size - 1);
    std::memcpy(buffer, w->cls->name.data(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

// ---- what GDI asks ----

bool tavik::wm_dc_geometry(HWND hwnd, bool clientArea, POINT* origin, std::vector<RECT>* visible) {
    // Answers where a window's drawing starts and which screen rectangles it may touch. False
    // means the window does not exist; one that is hidden or fully clipped gives true with an
    // empty list.
    RECT screen{0, 0, display().width, display().height};
    if (hwnd == 0) {
        if (origin) *origin = POINT{0, 0};
        if (visible) *visible = {screen};
        return true;
    }
    Window* w = win(hwnd);
    if (!w) return false;
    RECT base = clientArea ? client_screen_rect(hwnd) : window_screen_rect(hwnd);
    if (origin) *origin = POINT{base.left, base.top};
    if (!visible) return true;
    visible->clear();
    if (!really_visible(hwnd)) return true;
    RECT r;
    if (!intersect(r, base, screen)) return true;
    // A child shows only inside the client area of each ancestor, so the area shrinks on the way
    // up and the work stops once nothing is left.
    for (Window* p = is_child(*w) ? win(w->parent) : nullptr; p; p = is_child(*p) ? win(p->parent) : nullptr)
        if (!intersect(r, r, client_screen_rect(p->self))) return true;
    std::vector<RECT> rects{r};
    // Covered by every visible window above it, at each level of the tree;
    // siblings among children clip only when asked to (WS_CLIPSIBLINGS).
    HWND cur = hwnd;
    // Climbs one level per turn. Siblings listed before the current window lie above it and are
    // cut out; the walk ends after the top-level windows have been handled.
    for (Window* c = w; c;) {
        const auto& list = sibling_list(*c);
        bool top = !is_child(*c);
        if (top || (c->style & WS_CLIPSIBLINGS)) {
            for (HWND h : list) {
                if (h == cur) break;
                Window* sw = win(h);
                if (sw && (sw->style & WS_VISIBLE)) subtract_rect(rects, window_screen_rect(h));
            }
        }
        if (top) break;
        cur = c->parent;
        c = win(cur);
    }
    // Applies to client drawing only: a parent with WS_CLIPCHILDREN does not paint over its
    // visible children.
    if (clientArea && (w->style & WS_CLIPCHILDREN))
        for (HWND h : w->children) {
            Window* cw = win(h);
            if (cw && (cw->style & WS_VISIBLE)) subtract_rect(rects, window_screen_rect(h));
        }
    *visible = std::move(rects);
    return true;
}

uint64_t tavik::wm_layout_generation() { return state().layoutGeneration; }

// Lets a caller watch the counter without a call each time. The address stays good because the
// state object is static, and platform_reset_program raises the number instead of starting it
// over.
const uint64_t* tavik::wm_layout_counter() { return &state().layoutGeneration; }
