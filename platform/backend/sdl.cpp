// The real-window backend: one SDL2 window showing the program's virtual screen,
// full screen by default or a window of the size TAVIK_SCREEN asks for.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/internal/layer.h"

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

class SdlBackend : public Backend {
public:
    ~SdlBackend() override {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (started_) SDL_Quit();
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
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot open the display: ") + SDL_GetError();
            return false;
        }
        started_ = true;
        Uint32 flags = SDL_WINDOW_SHOWN;
        if (width <= 0 || height <= 0) {
            SDL_DisplayMode mode;
            if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
                error = std::string("cannot read the display mode: ") + SDL_GetError();
                return false;
            }
            width = mode.w;
            height = mode.h;
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
        window_ = SDL_CreateWindow("Tavik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            error = std::string("cannot draw into the window: ") + SDL_GetError();
            return false;
        }
        SDL_RenderSetLogicalSize(renderer_, width, height);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!texture_) {
            error = std::string("cannot make the screen texture: ") + SDL_GetError();
            return false;
        }
        width_ = width;
        height_ = height;
        return true;
    }

    void present(const Display& d) override {
        if (!texture_ || d.width != width_ || d.height != height_) return;
        // The message loop calls this at most about 60 times a second.
        if (d.frame == shownFrame_ && !exposed_) return;
        // Written straight into the texture's memory: one pass over the frame.
        void* target = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_, nullptr, &target, &pitch) != 0) return;
        if (d.palette) {
            uint32_t lookup[256];
            for (int i = 0; i < 256; ++i)
                lookup[i] = (uint32_t(d.system[i].peRed) << 16) | (uint32_t(d.system[i].peGreen) << 8) |
                            d.system[i].peBlue;
            for (int y = 0; y < height_; ++y) {
                const uint8_t* in = d.indices.data() + size_t(y) * width_;
                uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target) + size_t(y) * pitch);
                for (int x = 0; x < width_; ++x) out[x] = lookup[in[x]];
            }
        } else {
            for (int y = 0; y < height_; ++y)
                std::memcpy(static_cast<uint8_t*>(target) + size_t(y) * pitch, d.pixels.data() + size_t(y) * width_,
                            size_t(width_) * 4);
        }
        SDL_UnlockTexture(texture_);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
        shownFrame_ = d.frame;
        exposed_ = false;
    }

    bool wait_event(Event& e, int timeoutMs) override {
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
        if (window_) SDL_WarpMouseInWindow(window_, x, y);
    }

    bool pointer_position(int& x, int& y) override {
        if (!window_) return false;
        int globalX = 0, globalY = 0, windowX = 0, windowY = 0;
        SDL_GetGlobalMouseState(&globalX, &globalY);
        SDL_GetWindowPosition(window_, &windowX, &windowY);
        x = globalX - windowX;
        y = globalY - windowY;
        return true;
    }

private:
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
        case SDL_MOUSEMOTION:
            e = Event{EventType::MouseMove};
            e.x = ev.motion.x;
            e.y = ev.motion.y;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = ev.button.button == SDL_BUTTON_LEFT ? 0 : ev.button.button == SDL_BUTTON_RIGHT ? 1
                       : ev.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (button < 0) return false;
            if (ev.type == SDL_MOUSEBUTTONUP) e = Event{EventType::ButtonUp};
            else e = Event{ev.button.clicks == 2 ? EventType::ButtonDblClk : EventType::ButtonDown};
            e.button = button;
            e.x = ev.button.x;
            e.y = ev.button.y;
            return true;
        }
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST: e = Event{EventType::FocusLost}; return true;
            case SDL_WINDOWEVENT_FOCUS_GAINED: e = Event{EventType::FocusGained}; return true;
            case SDL_WINDOWEVENT_CLOSE: e = Event{EventType::CloseRequest}; return true;
            case SDL_WINDOWEVENT_EXPOSED: exposed_ = true; return false;
            default: return false;
            }
        case SDL_QUIT:
            e = Event{EventType::CloseRequest};
            return true;
        default:
            return false;
        }
    }

    bool started_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    uint64_t shownFrame_ = ~uint64_t(0);
    bool exposed_ = true;
};

}  // namespace

std::unique_ptr<Backend> make_sdl_backend() { return std::make_unique<SdlBackend>(); }

}  // namespace tavik
