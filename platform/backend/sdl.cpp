// The real-window backend. On the user's desktop each top-level window is a
// borderless host window of its own at its place on the screen, presented from
// its rectangle of the virtual screen where that changed; the virtual screen
// starts as what the screen showed (X11). With TAVIK_SCREEN one window of that
// size holds the whole virtual screen instead.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/internal/layer.h"

// After the layer's headers: Xlib's macros (None, True, Bool) must not reach them.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tavik {
namespace {

int VirtualKeyFor(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
    switch (key) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_TAB: return VK_TAB;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_SEMICOLON: return 0xBA;
    case SDLK_EQUALS: return 0xBB;
    case SDLK_COMMA: return 0xBC;
    case SDLK_MINUS: return 0xBD;
    case SDLK_PERIOD: return 0xBE;
    case SDLK_SLASH: return 0xBF;
    case SDLK_BACKQUOTE: return 0xC0;
    case SDLK_LEFTBRACKET: return 0xDB;
    case SDLK_BACKSLASH: return 0xDC;
    case SDLK_RIGHTBRACKET: return 0xDD;
    case SDLK_QUOTE: return 0xDE;
    default: return 0;
    }
}

// The character a key gives on a US keyboard, 0 for none.
int CharacterFor(SDL_Keycode key, Uint16 mod) {
    bool shift = (mod & KMOD_SHIFT) != 0;
    bool caps = (mod & KMOD_CAPS) != 0;
    if (mod & KMOD_CTRL) return 0;
    if (key >= SDLK_a && key <= SDLK_z) {
        char c = static_cast<char>('a' + (key - SDLK_a));
        return (shift != caps) ? c - 'a' + 'A' : c;
    }
    switch (key) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return '\r';
    case SDLK_ESCAPE: return 27;
    case SDLK_TAB: return '\t';
    case SDLK_BACKSPACE: return 8;
    case SDLK_SPACE: return ' ';
    default: break;
    }
    if (key < 32 || key > 126) return 0;
    static const char plain[] = "1234567890-=[]\\;',./`";
    static const char shifted[] = "!@#$%^&*()_+{}|:\"<>?~";
    const char* at = std::strchr(plain, static_cast<char>(key));
    if (shift && at) return shifted[at - plain];
    return static_cast<int>(key);
}

// What the X server's screen shows and where its pointer is, asked through a
// connection of our own, and the window that had the keyboard focus when the
// program started.
struct X11Screen {
    ::Display* connection = nullptr;
    ::Window previousFocus = 0;

    bool open() {
        connection = XOpenDisplay(nullptr);
        if (!connection) return false;
        int revert = 0;
        XGetInputFocus(connection, &previousFocus, &revert);
        return true;
    }
    ~X11Screen() {
        if (connection) XCloseDisplay(connection);
    }

    // The root window's picture as 0x00RRGGBB; false on a visual that is not true colour.
    bool read(int x, int y, int width, int height, std::vector<uint32_t>& out) {
        if (!connection) return false;
        ::Window root = DefaultRootWindow(connection);
        XImage* image = XGetImage(connection, root, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
        if (!image) return false;
        bool ok = image->red_mask && image->green_mask && image->blue_mask;
        if (ok) {
            auto shift_of = [](unsigned long mask) {
                int s = 0;
                while (mask && !(mask & 1)) {
                    mask >>= 1;
                    ++s;
                }
                return s;
            };
            auto width_of = [](unsigned long mask) {
                int n = 0;
                for (; mask; mask >>= 1) n += int(mask & 1);
                return n;
            };
            unsigned long masks[3] = {image->red_mask, image->green_mask, image->blue_mask};
            int shifts[3], widths[3];
            for (int c = 0; c < 3; ++c) {
                shifts[c] = shift_of(masks[c]);
                widths[c] = width_of(masks[c]);
            }
            bool plain = image->bits_per_pixel == 32 && image->byte_order == LSBFirst && image->red_mask == 0xFF0000 &&
                         image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
            out.resize(size_t(width) * height);
            for (int row = 0; row < height; ++row) {
                uint32_t* to = out.data() + size_t(row) * width;
                if (plain) {
                    const uint8_t* from = reinterpret_cast<const uint8_t*>(image->data) + size_t(row) * image->bytes_per_line;
                    for (int col = 0; col < width; ++col) {
                        uint32_t p;
                        std::memcpy(&p, from + size_t(col) * 4, 4);
                        to[col] = p & 0xFFFFFF;
                    }
                    continue;
                }
                for (int col = 0; col < width; ++col) {
                    unsigned long p = XGetPixel(image, col, row);
                    uint32_t rgb = 0;
                    for (int c = 0; c < 3; ++c) {
                        unsigned long v = (p & masks[c]) >> shifts[c];
                        unsigned long top = (1ul << widths[c]) - 1;
                        rgb = (rgb << 8) | uint32_t(top ? v * 255 / top : 0);
                    }
                    to[col] = rgb;
                }
            }
        }
        XDestroyImage(image);
        return ok;
    }

    bool pointer(int& x, int& y) {
        if (!connection) return false;
        ::Window root = 0, child = 0;
        int windowX = 0, windowY = 0;
        unsigned int buttons = 0;
        return XQueryPointer(connection, DefaultRootWindow(connection), &root, &child, &x, &y, &windowX, &windowY,
                             &buttons);
    }

    // The keyboard focus goes back where it was when the program started, if
    // the program's windows still hold it: without a window manager nobody
    // else would give it back when the program's windows close.
    void give_focus_back(const std::vector<::Window>& ours) {
        if (!connection || previousFocus == 0 || previousFocus == PointerRoot) return;
        ::Window focus = 0;
        int revert = 0;
        XGetInputFocus(connection, &focus, &revert);
        bool held = focus == 0 || focus == PointerRoot || std::find(ours.begin(), ours.end(), focus) != ours.end();
        if (!held || std::find(ours.begin(), ours.end(), previousFocus) != ours.end()) return;
        XErrorHandler before = XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
        XWindowAttributes attributes;
        if (XGetWindowAttributes(connection, previousFocus, &attributes) && attributes.map_state == IsViewable)
            XSetInputFocus(connection, previousFocus, RevertToPointerRoot, CurrentTime);
        XSync(connection, False);
        XSetErrorHandler(before);
    }
};

class SdlBackend : public Backend {
public:
    ~SdlBackend() override {
        std::vector<::Window> ours;
        for (auto& h : hosts_) ours.push_back(x11_window(h->window));
        if (single_) ours.push_back(x11_window(single_->window));
        x11_.give_focus_back(ours);
        hosts_.clear();
        single_.reset();
        if (icon_) SDL_FreeSurface(icon_);
        if (started_) SDL_Quit();
    }

    void set_program(const std::string& name, const unsigned char* icon, size_t size) override {
        name_ = name;
        iconBytes_.assign(icon, icon + size);
    }

    bool open(int& width, int& height, std::string& error) override {
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        const char* driver = std::getenv("SDL_VIDEODRIVER");  // e.g. offscreen, for benchmarks
        if ((!x11 || !*x11) && (!wayland || !*wayland) && (!driver || !*driver)) {
            error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set); to run without one, start it with "
                    "TAVIK_BACKEND=headless (and TAVIK_RUN_SECONDS=3 to end it after three seconds)";
            return false;
        }
        // SIGINT and SIGTERM end the program as they end any other.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The task list and the window switcher name the program.
        if (!name_.empty()) {
            setenv("SDL_VIDEO_X11_WMCLASS", name_.c_str(), 1);
            SDL_SetHint(SDL_HINT_APP_NAME, name_.c_str());
        }
        // A click into an inactive window is a click, as on the desktop the programs know.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        // Each host window's close request is the program's to answer.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot open the display: ") + SDL_GetError();
            return false;
        }
        started_ = true;
        if (!iconBytes_.empty()) icon_ = SDL_LoadBMP_RW(SDL_RWFromConstMem(iconBytes_.data(), int(iconBytes_.size())), 1);
        const char* current = SDL_GetCurrentVideoDriver();
        bool onX11 = current && std::strcmp(current, "x11") == 0 && x11_.open();
        if (width > 0 && height > 0) return open_single(width, height, error);
        if (SDL_GetDisplayBounds(0, &bounds_) != 0) {
            error = std::string("cannot read the display's size: ") + SDL_GetError();
            return false;
        }
        width = bounds_.w;
        height = bounds_.h;
        // An X server of a Wayland session shows only its own clients, not what the user sees.
        if (onX11 && !(wayland && *wayland) && !x11_.read(bounds_.x, bounds_.y, width, height, screen_)) screen_.clear();
        return true;
    }

    bool read_screen(int width, int height, std::vector<uint32_t>& out) override {
        if (screen_.size() != size_t(width) * height) return false;
        out = std::move(screen_);
        screen_.clear();
        return true;
    }

    bool work_area(RECT& r) override {
        SDL_Rect usable;
        if (single_ || SDL_GetDisplayUsableBounds(0, &usable) != 0) return false;
        r = RECT{usable.x - bounds_.x, usable.y - bounds_.y, usable.x - bounds_.x + usable.w,
                 usable.y - bounds_.y + usable.h};
        return true;
    }

    void set_layout(const HostLayout& layout) override {
        if (single_) return;
        std::vector<std::unique_ptr<Host>> next;
        // Back to front, so an owner's host exists before the hosts it owns.
        for (auto it = layout.windows.rbegin(); it != layout.windows.rend(); ++it) {
            std::unique_ptr<Host> h = take_host(it->hwnd);
            if (!h) h = make_host(*it, next);
            if (!h) continue;
            update_host(*h, *it);
            next.push_back(std::move(h));
        }
        hosts_.clear();   // the windows that are no longer shown
        std::reverse(next.begin(), next.end());
        hosts_ = std::move(next);
        std::vector<HWND> order;
        for (auto& h : hosts_) order.push_back(h->hwnd);
        if (order != stacked_) {
            // Raised from the back, so the front window ends on top.
            for (auto it = hosts_.rbegin(); it != hosts_.rend(); ++it) SDL_RaiseWindow((*it)->window);
            stacked_ = order;
        }
        if (layout.active != focused_) {
            focused_ = layout.active;
            if (Host* h = find_host(layout.active); h && !h->menu) {
                SDL_RaiseWindow(h->window);
                SDL_SetWindowInputFocus(h->window);
            }
        }
    }

    void present(const Display& d) override {
        bool paletteChanged = d.palette != shownPaletteMode_ ||
                              (d.palette && std::memcmp(d.system.data(), shownPalette_.data(), sizeof shownPalette_) != 0);
        if (paletteChanged) {
            shownPaletteMode_ = d.palette;
            shownPalette_ = d.system;
            for (int i = 0; i < 256; ++i)
                lookup_[i] = (uint32_t(d.system[i].peRed) << 16) | (uint32_t(d.system[i].peGreen) << 8) |
                             d.system[i].peBlue;
        }
        bool anyExposed = paletteChanged;
        for (auto& h : hosts_) anyExposed = anyExposed || h->exposed;
        if (single_) anyExposed = anyExposed || single_->exposed;
        // The message loop calls this at most about 60 times a second.
        if (d.frame == shownFrame_ && !anyExposed) return;
        if (single_) present_host(*single_, d, paletteChanged);
        for (auto& h : hosts_) present_host(*h, d, paletteChanged);
        shownFrame_ = d.frame;
    }

    bool wait_event(Event& e, int timeoutMs) override {
        if (!placed_.empty()) {
            e = placed_.front();
            placed_.erase(placed_.begin());
            return true;
        }
        SDL_Event ev;
        for (;;) {
            int got = timeoutMs > 0 ? SDL_WaitEventTimeout(&ev, timeoutMs) : SDL_PollEvent(&ev);
            if (!got) return false;
            if (Translate(ev, e)) return true;
            timeoutMs = 0;  // something came that means nothing to the programs: look once more, don't wait again
        }
    }

    void set_cursor_visible(bool visible) override { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

    void set_cursor_pos(int x, int y) override {
        if (single_) SDL_WarpMouseInWindow(single_->window, x, y);
        else SDL_WarpMouseGlobal(bounds_.x + x, bounds_.y + y);
    }

    bool pointer_position(int& x, int& y) override {
        if (!started_) return false;
        int globalX = 0, globalY = 0, originX = bounds_.x, originY = bounds_.y;
        // SDL keeps the global position it last heard of; the X server knows where the pointer is now.
        if (!x11_.pointer(globalX, globalY)) SDL_GetGlobalMouseState(&globalX, &globalY);
        if (single_) SDL_GetWindowPosition(single_->window, &originX, &originY);
        x = globalX - originX;
        y = globalY - originY;
        return true;
    }

    // The host window goes to the desktop's task list; the one window that
    // holds the whole screen stays, as every other window lives in it.
    bool minimize(HWND hwnd) override {
        Host* h = find_host(hwnd);
        if (single_ || !h) return false;
        SDL_MinimizeWindow(h->window);
        return true;
    }

    bool shows_boxes() const override { return true; }
    bool has_desktop_menu() const override { return true; }
    bool reaches_printers() const override { return true; }
    bool real_clock() const override { return true; }

private:
    // One window on the user's desktop, showing `rect` of the virtual screen.
    struct Host {
        HWND hwnd = 0;
        SDL_Window* window = nullptr;
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* texture = nullptr;
        RECT rect{};
        std::string title;
        HWND owner = 0;
        bool menu = false;
        bool above = false;
        bool exposed = true;
        Uint32 movedAt = 0;   // when we last moved it (SDL_GetTicks)
        // What it shows now, so a present sends only the rows that changed;
        // the one window holding the whole screen changes with every frame.
        bool keepsShown = true;
        std::vector<uint8_t> shown8;
        std::vector<uint32_t> shown32;
        ~Host() {
            if (texture) SDL_DestroyTexture(texture);
            if (renderer) SDL_DestroyRenderer(renderer);
            if (window) SDL_DestroyWindow(window);
        }
    };

    static ::Window x11_window(SDL_Window* window) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
        return info.info.x11.window;
    }

    bool make_drawing(Host& h, std::string& error) {
        int w = int(h.rect.right - h.rect.left), ht = int(h.rect.bottom - h.rect.top);
        if (!h.renderer) {
            h.renderer = SDL_CreateRenderer(h.window, -1, 0);
            if (!h.renderer) h.renderer = SDL_CreateRenderer(h.window, -1, SDL_RENDERER_SOFTWARE);
            if (!h.renderer) {
                error = std::string("cannot draw into the window: ") + SDL_GetError();
                return false;
            }
        }
        if (h.texture) SDL_DestroyTexture(h.texture);
        h.texture = SDL_CreateTexture(h.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, ht);
        if (!h.texture) {
            error = std::string("cannot make the screen texture: ") + SDL_GetError();
            return false;
        }
        h.shown8.clear();
        h.shown32.clear();
        h.exposed = true;
        return true;
    }

    bool open_single(int width, int height, std::string& error) {
        auto h = std::make_unique<Host>();
        h->rect = RECT{0, 0, width, height};
        h->keepsShown = false;
        h->window = SDL_CreateWindow(name_.empty() ? "Tavik" : name_.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
        if (!h->window) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        if (icon_) SDL_SetWindowIcon(h->window, icon_);
        if (!make_drawing(*h, error)) return false;
        single_ = std::move(h);
        return true;
    }

    std::unique_ptr<Host> take_host(HWND hwnd) {
        for (auto& h : hosts_)
            if (h && h->hwnd == hwnd) return std::move(h);
        return nullptr;
    }

    Host* find_host(HWND hwnd) {
        for (auto& h : hosts_)
            if (h && h->hwnd == hwnd) return h.get();
        return nullptr;
    }

    std::unique_ptr<Host> make_host(const HostWindow& want, const std::vector<std::unique_ptr<Host>>& made) {
        auto h = std::make_unique<Host>();
        h->hwnd = want.hwnd;
        h->rect = want.rect;
        h->menu = want.menu;
        Host* owner = nullptr;
        for (auto& m : made)
            if (m->hwnd == want.owner) owner = m.get();
        // A saver's window, and what it owns (its password prompt), stay above every other window.
        bool above = want.fullScreen || (owner && owner->above);
        Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
        if (want.menu) flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
        if (above) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
        if (want.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        int w = int(want.rect.right - want.rect.left), ht = int(want.rect.bottom - want.rect.top);
        h->window = SDL_CreateWindow(want.title.c_str(), bounds_.x + int(want.rect.left), bounds_.y + int(want.rect.top),
                                     w, ht, flags);
        if (!h->window) return nullptr;
        h->above = above;
        h->title = want.title;
        if (icon_) SDL_SetWindowIcon(h->window, icon_);
        h->owner = want.owner;
        std::string error;
        if (!make_drawing(*h, error)) return nullptr;
        SDL_ShowWindow(h->window);
        // Set once the window is mapped: SDL marks it transient for the root as it maps it.
        if (owner) SDL_SetWindowModalFor(h->window, owner->window);
        check_place(*h);
        return h;
    }

    void update_host(Host& h, const HostWindow& want) {
        if (want.title != h.title) {
            SDL_SetWindowTitle(h.window, want.title.c_str());
            h.title = want.title;
        }
        RECT r = want.rect;
        bool moved = r.left != h.rect.left || r.top != h.rect.top;
        if (moved) {
            SDL_SetWindowPosition(h.window, bounds_.x + int(r.left), bounds_.y + int(r.top));
            h.movedAt = SDL_GetTicks();
        }
        bool sized = (r.right - r.left) != (h.rect.right - h.rect.left) || (r.bottom - r.top) != (h.rect.bottom - h.rect.top);
        h.rect = r;
        if (moved) check_place(h);
        if (sized) {
            SDL_SetWindowSize(h.window, int(r.right - r.left), int(r.bottom - r.top));
            std::string error;
            make_drawing(h, error);
        }
    }

    // A window manager may place a host window elsewhere than asked (off its
    // panels): the program's window goes where the host went.
    void check_place(const Host& h) {
        int x = 0, y = 0;
        SDL_GetWindowPosition(h.window, &x, &y);
        report_place(h, x, y);
    }
    void report_place(const Host& h, int x, int y) {
        x -= bounds_.x;
        y -= bounds_.y;
        if (x == h.rect.left && y == h.rect.top) return;
        Event e{EventType::HostMoved};
        e.window = h.hwnd;
        e.x = x;
        e.y = y;
        placed_.push_back(e);
    }

    // Sends the rows of the host's rectangle that changed since it last showed them.
    void present_host(Host& h, const Display& d, bool paletteChanged) {
        if (!h.texture) return;
        RECT r = h.rect;
        r.left = std::max<LONG>(r.left, 0);
        r.top = std::max<LONG>(r.top, 0);
        r.right = std::min<LONG>(r.right, d.width);
        r.bottom = std::min<LONG>(r.bottom, d.height);
        int w = int(r.right - r.left), ht = int(r.bottom - r.top);
        if (w <= 0 || ht <= 0) return;
        int dx = int(r.left - h.rect.left), dy = int(r.top - h.rect.top);
        size_t bytes = d.palette ? 1 : 4;
        size_t shownSize = size_t(w) * ht;
        bool all = !h.keepsShown || h.exposed || paletteChanged ||
                   (d.palette ? h.shown8.size() : h.shown32.size()) != shownSize;
        if (all && h.keepsShown) {
            if (d.palette) {
                h.shown8.assign(shownSize, 0);
                h.shown32.clear();
            } else {
                h.shown32.assign(shownSize, 0);
                h.shown8.clear();
            }
        }
        auto source = [&](int row) -> const void* {
            size_t at = size_t(r.top + row) * d.width + size_t(r.left);
            return d.palette ? static_cast<const void*>(d.indices.data() + at) : static_cast<const void*>(d.pixels.data() + at);
        };
        auto kept = [&](int row) -> void* {
            size_t at = size_t(row) * w;
            return d.palette ? static_cast<void*>(h.shown8.data() + at) : static_cast<void*>(h.shown32.data() + at);
        };
        int first = 0, last = ht - 1;
        if (!all) {
            while (first < ht && std::memcmp(source(first), kept(first), size_t(w) * bytes) == 0) ++first;
            if (first == ht) return;   // nothing changed here
            while (last > first && std::memcmp(source(last), kept(last), size_t(w) * bytes) == 0) --last;
        }
        SDL_Rect band{dx, dy + first, w, last - first + 1};
        void* target = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(h.texture, &band, &target, &pitch) != 0) return;
        // A copy the compiler knows no store into the texture can reach.
        uint32_t lookup[256];
        if (d.palette) std::memcpy(lookup, lookup_, sizeof lookup);
        for (int row = first; row <= last; ++row) {
            uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target) + size_t(row - first) * pitch);
            if (d.palette) {
                const uint8_t* in = static_cast<const uint8_t*>(source(row));
                if (h.keepsShown) std::memcpy(kept(row), in, size_t(w));
                // Four indices read at a time: the lookup is the whole cost of the row.
                int x = 0;
                for (; x + 4 <= w; x += 4) {
                    uint32_t four;
                    std::memcpy(&four, in + x, 4);
                    out[x] = lookup[four & 0xFF];
                    out[x + 1] = lookup[(four >> 8) & 0xFF];
                    out[x + 2] = lookup[(four >> 16) & 0xFF];
                    out[x + 3] = lookup[four >> 24];
                }
                for (; x < w; ++x) out[x] = lookup[in[x]];
            } else {
                std::memcpy(out, source(row), size_t(w) * 4);
                if (h.keepsShown) std::memcpy(kept(row), source(row), size_t(w) * 4);
            }
        }
        SDL_UnlockTexture(h.texture);
        SDL_RenderClear(h.renderer);
        SDL_RenderCopy(h.renderer, h.texture, nullptr, nullptr);
        SDL_RenderPresent(h.renderer);
        h.exposed = false;
    }

    // The host window an SDL event concerns: 0 for the single window; false
    // for a host that is gone.
    bool host_of(Uint32 windowId, HWND& hwnd) {
        hwnd = 0;
        if (single_) return true;
        SDL_Window* window = SDL_GetWindowFromID(windowId);
        for (auto& h : hosts_)
            if (h->window == window) {
                hwnd = h->hwnd;
                return true;
            }
        return false;
    }

    Host* host_by_id(Uint32 windowId) {
        SDL_Window* window = SDL_GetWindowFromID(windowId);
        if (single_ && single_->window == window) return single_.get();
        for (auto& h : hosts_)
            if (h->window == window) return h.get();
        return nullptr;
    }

    bool Translate(const SDL_Event& ev, Event& e) {
        switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int vk = VirtualKeyFor(ev.key.keysym.sym);
            if (!vk) return false;
            e = Event{ev.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp};
            e.vk = vk;
            Uint16 mod = ev.key.keysym.mod;
            e.alt = (mod & KMOD_ALT) != 0;
            e.shift = (mod & KMOD_SHIFT) != 0;
            e.ctrl = (mod & KMOD_CTRL) != 0;
            if (ev.type == SDL_KEYDOWN) e.ch = CharacterFor(ev.key.keysym.sym, mod);
            return true;
        }
        case SDL_MOUSEMOTION: {
            HWND hwnd = 0;
            if (!host_of(ev.motion.windowID, hwnd)) return false;
            e = Event{EventType::MouseMove};
            e.x = ev.motion.x;
            e.y = ev.motion.y;
            e.window = hwnd;
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = ev.button.button == SDL_BUTTON_LEFT ? 0 : ev.button.button == SDL_BUTTON_RIGHT ? 1
                       : ev.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            HWND hwnd = 0;
            if (button < 0 || !host_of(ev.button.windowID, hwnd)) return false;
            if (ev.type == SDL_MOUSEBUTTONUP) e = Event{EventType::ButtonUp};
            else e = Event{ev.button.clicks == 2 ? EventType::ButtonDblClk : EventType::ButtonDown};
            e.button = button;
            e.x = ev.button.x;
            e.y = ev.button.y;
            e.window = hwnd;
            return true;
        }
        case SDL_WINDOWEVENT: {
            HWND hwnd = 0;
            if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) {
                if (Host* h = host_by_id(ev.window.windowID)) h->exposed = true;
                return false;
            }
            if (ev.window.event == SDL_WINDOWEVENT_MOVED) {
                // Moved by the desktop, not by us: what a move of ours reports
                // can come late, after the next move was asked for.
                Host* h = host_by_id(ev.window.windowID);
                if (h && h->hwnd && SDL_GetTicks() - h->movedAt > 250) report_place(*h, ev.window.data1, ev.window.data2);
                if (placed_.empty()) return false;
                e = placed_.front();
                placed_.erase(placed_.begin());
                return true;
            }
            if (!host_of(ev.window.windowID, hwnd)) return false;
            switch (ev.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST: e = Event{EventType::FocusLost}; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: e = Event{EventType::FocusGained}; break;
            case SDL_WINDOWEVENT_CLOSE: e = Event{EventType::CloseRequest}; break;
            default: return false;
            }
            e.window = hwnd;
            return true;
        }
        default:
            return false;
        }
    }

    bool started_ = false;
    std::string name_;
    std::vector<unsigned char> iconBytes_;
    SDL_Surface* icon_ = nullptr;
    SDL_Rect bounds_{0, 0, 0, 0};          // the display among the host's screens
    X11Screen x11_;
    std::vector<uint32_t> screen_;         // what the screen showed at open
    std::unique_ptr<Host> single_;         // TAVIK_SCREEN: the one window holding the whole screen
    std::vector<std::unique_ptr<Host>> hosts_;   // front of the z-order first
    std::vector<HWND> stacked_;            // the order the hosts were last raised in
    HWND focused_ = 0;                     // the window whose host was last given the focus
    std::vector<Event> placed_;            // hosts the desktop put elsewhere, for the program to hear of
    uint64_t shownFrame_ = ~uint64_t(0);
    bool shownPaletteMode_ = false;
    std::array<PALETTEENTRY, 256> shownPalette_{};
    uint32_t lookup_[256] = {};
};

}  // namespace

std::unique_ptr<Backend> make_sdl_backend() { return std::make_unique<SdlBackend>(); }

}  // namespace tavik
