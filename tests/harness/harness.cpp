// The test harness: runs a program on a thread of its own, strictly in turn
// with the test, on the headless backend and the virtual clock; feeds it input
// and reads back its screen, windows, files and recorded calls.
#include "tests/harness/harness.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/core/core.h"

namespace harness {

namespace {

// Thrown from the idle hook to take a program that still runs down with its
// Session; caught at the top of the program thread.
struct Unwind {};

// Makes a new, uniquely named directory for each call, under TAVIK_TEST_OUTPUT when that is set
// and not empty, otherwise under /tmp. The result of mkdir is not looked at because the output
// directory may exist already; if it cannot be used, mkdtemp fails and the function throws.
std::string make_temp_dir(const char* what) {
    std::string base = "/tmp";
    if (const char* out = std::getenv("TAVIK_TEST_OUTPUT"); out && *out) {
        mkdir(out, 0777);
        base = out;
    }
    std::string pattern = base + "/" + what + "-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable buffer that ends in a zero byte.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back(0);
    if (!mkdtemp(buf.data())) throw std::runtime_error("cannot make a temporary directory under " + base);
    return std::string(buf.data());
}

// The key that types a character on a US keyboard, and whether it needs Shift.
int vk_for_char(char c, bool* shift) {
    *shift = false;
    // Letter key codes are the upper-case letters, so 'c' gives 'A' + 2, which is 'C', without
    // Shift; a capital letter is its own key code and needs Shift.
    if (c >= 'a' && c <= 'z') return 'A' + (c - 'a');
    if (c >= 'A' && c <= 'Z') {
        *shift = true;
        return c;
    }
    if (c >= '0' && c <= '9') return c;
    switch (c) {
    case ' ': return VK_SPACE;
    case '\r': case '\n': return VK_RETURN;
    case '\t': return VK_TAB;
    case '\b': return VK_BACK;
    case 27: return VK_ESCAPE;
    default: break;
    }
    // The three tables run in parallel: one index names a key, its plain character and its shifted
    // one. ':' is at index 0 of the shifted row, so it gives 0xBA with Shift, the key that types
    // ';' without. A character added to one row needs its partner at the same place in the others.
    static const char plain[] = ";=,-./`[\\]'";
    static const int plainVk[] = {0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xDB, 0xDC, 0xDD, 0xDE};
    static const char shifted[] = ":+<_>?~{|}\"";
    for (int i = 0; plain[i]; ++i) {
        if (plain[i] == c) return plainVk[i];
        if (shifted[i] == c) {
            *shift = true;
            return plainVk[i];
        }
    }
    // The position in this string is the digit on the key: '@' is at index 2 and gives '2' with
    // Shift.
    static const char digitsShifted[] = ")!@#$%^&*(";
    for (int i = 0; i < 10; ++i)
        if (digitsShifted[i] == c) {
            *shift = true;
            return '0' + i;
        }
    // Zero means that no key types this character; type() then sends it as a bare Char event.
    return 0;
}

// The character a key gives by itself.
int char_for_vk(int vk) {
    // Takes no account of Shift, so a letter key gives its small letter. Keys not handled here
    // give 0, the punctuation keys among them, and go out through keyDown with no character.
    if (vk >= 'A' && vk <= 'Z') return vk - 'A' + 'a';
    if (vk >= '0' && vk <= '9') return vk;
    switch (vk) {
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 27;
    case VK_BACK: return 8;
    case VK_TAB: return '\t';
    case VK_SPACE: return ' ';
    default: return 0;
    }
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// The state both threads share. The program thread and the test thread never run at the same time:
// programTurn says whose turn it is, and each side sleeps on turnChanged until the other hands
// over. The flags change hands under the lock, so the test may read finished and exitCode without
// it while it has the turn.
struct Session::Impl {
    Config config;
    std::string windir, cwd;
    std::string oldCwd;
    std::vector<std::string> madeDirs;   // temporary directories this session made

    std::mutex lock;
    std::condition_variable turnChanged;
    bool programTurn = false;
    bool started = false;
    bool finished = false;
    // Set by finish(): the next time the program gets its turn, the idle hook throws instead of
    // returning.
    bool unwinding = false;
    int exitCode = 0;
    long idlePasses = 0;
    std::thread thread;

    // Test side: let the program run to its next idle point or its end.
    void resume() {
        std::unique_lock<std::mutex> g(lock);
        // Without a live program thread nobody would hand the turn back, and the wait below would
        // never end.
        if (!started || finished) return;
        programTurn = true;
        turnChanged.notify_all();
        // The condition guards against stray wake-ups. The program clears programTurn at an idle
        // point or when it ends, so this returns in both cases.
        turnChanged.wait(g, [&] { return !programTurn; });
    }

    // Program side, at every idle point.
    void idleHook() {
        // Hands the turn to the test and sleeps here, inside the program's own call, until the
        // next resume(). The program's stack stays as it is between passes.
        std::unique_lock<std::mutex> g(lock);
        ++idlePasses;
        programTurn = false;
        turnChanged.notify_all();
        turnChanged.wait(g, [&] { return programTurn; });
        if (unwinding) throw Unwind{};
    }

    // Ends the program if it still runs, and joins its thread. May be called at any time from the
    // test side: with nothing started it returns at once, and the exit code stays readable
    // afterwards.
    void finish() {
        if (!started) return;
        if (!finished) {
            {
                // The lock has to be released before resume(), which takes the same mutex; that
                // mutex cannot be locked twice by one thread.
                std::lock_guard<std::mutex> g(lock);
                unwinding = true;
            }
            resume();
        }
        // Also needed when the program ended by itself: its thread still has to be joined before
        // the next start() assigns a new one.
        if (thread.joinable()) thread.join();
        started = false;
    }
};

Session::Session(Config config) : impl_(new Impl) {
    impl_->config = config;
    // Only directories made here go into madeDirs and are removed at the end; a directory the
    // caller names stays on disk.
    impl_->windir = config.windir.empty() ? make_temp_dir("windir") : config.windir;
    if (config.windir.empty()) impl_->madeDirs.push_back(impl_->windir);
    impl_->cwd = config.cwd.empty() ? make_temp_dir("cwd") : config.cwd;
    if (config.cwd.empty()) impl_->madeDirs.push_back(impl_->cwd);
    // For directories the caller named but did not create. One that exists makes mkdir fail, which
    // does no harm.
    mkdir(impl_->windir.c_str(), 0777);
    mkdir(impl_->cwd.c_str(), 0777);
    char here[4096];
    if (getcwd(here, sizeof here)) impl_->oldCwd = here;
    if (chdir(impl_->cwd.c_str()) != 0) throw std::runtime_error("cannot enter " + impl_->cwd);

    // Each session starts from what a fresh process would see: no faults, no
    // recorded calls and no answers or boxes that an earlier session set up.
    for (int f = 0; f < static_cast<int>(tavik::Fault::Count); ++f) tavik::fault_set(static_cast<tavik::Fault>(f), 0);
    tavik::records() = tavik::Records{};
    // The settings are global, so they are first put back to their defaults and then filled from
    // the config. This comes before the display is set up, since the desktop picture is taken from
    // them.
    tavik::Settings& s = tavik::settings();
    s = tavik::Settings{};
    s.windir = impl_->windir;
    s.backend = "headless";
    s.width = config.width;
    s.height = config.height;
    s.palette = !config.truecolour;
    s.desktop = config.desktopPng;
    tavik::clock_use_virtual(true);
    tavik::clock_set_ticks(config.startTicks);
    tavik::clock_set_seconds(config.startSeconds);
    tavik::set_backend(tavik::make_headless_backend());
    tavik::platform_reset_program();
    tavik::display_init(config.width, config.height, s.palette);
    tavik::display_show_desktop();
    tavik::core::input_reset();
    tavik::dialogs_register_classes();
    tavik::instance_reset();
}

Session::~Session() {
    // The program thread must be gone first: it uses impl_ through the idle hook, and may still be
    // using the answer functions cleared below.
    impl_->finish();
    tavik::set_idle_hook(nullptr);
    tavik::records().messageBoxAnswer = nullptr;
    tavik::records().winExec = nullptr;
    // Leaves the session's directory before it may be removed. A failure is ignored, as a
    // destructor has no good way to report it.
    if (!impl_->oldCwd.empty() && chdir(impl_->oldCwd.c_str()) != 0) {
    }
    // The temporary directories go with the session, unless asked to stay
    // for a look after the run.
    if (!std::getenv("TAVIK_KEEP_TEST_DIRS"))
        for (const std::string& dir : impl_->madeDirs) {
            // With an error code, remove_all reports a failure there instead of throwing out of
            // the destructor.
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    delete impl_;
}

// Returns when the program has reached its first idle point or has ended already. Only the address
// of program is kept, so it must outlive the run; tail is copied.
void Session::start(const tavik::ProgramInfo& program, const std::string& tail) {
    Impl& im = *impl_;
    // A program from an earlier start() is taken down before the global state it uses is reset.
    im.finish();
    tavik::platform_reset_program();
    tavik::core::input_reset();
    im.finished = false;
    im.unwinding = false;
    im.programTurn = false;
    im.exitCode = 0;
    im.started = true;
    tavik::set_idle_hook([&im] { im.idleHook(); });
    const tavik::ProgramInfo* info = &program;
    std::string commandTail = tail;
    im.thread = std::thread([&im, info, commandTail] {
        {
            std::unique_lock<std::mutex> g(im.lock);
            // The new thread waits for its first turn. If resume() below gets there first,
            // programTurn is already true and the wait ends at once, so no wake-up is lost.
            im.turnChanged.wait(g, [&] { return im.programTurn; });
        }
        int code = 0;
        try {
            code = tavik::core::run_entry(*info, commandTail);
        } catch (const Unwind&) {
            // A program taken down by finish() did not choose an exit code; it gets -1.
            code = -1;
        }
        // The last handover: finished and the turn change under one lock, so the test wakes to a
        // complete result.
        std::lock_guard<std::mutex> g(im.lock);
        im.exitCode = code;
        im.finished = true;
        im.programTurn = false;
        im.turnChanged.notify_all();
    });
    im.resume();
}

bool Session::running() const { return impl_->started && !impl_->finished; }
int Session::exitCode() const { return impl_->exitCode; }

// Gives the program up to that many turns, fewer if it ends on the way.
void Session::idle(int passes) {
    for (int i = 0; i < passes && running(); ++i) impl_->resume();
}

bool Session::runUntilExit(int maxPasses) {
    for (int i = 0; i < maxPasses && running(); ++i) impl_->resume();
    return !running();
}

bool Session::idleUntil(const std::function<bool()>& done, int maxPasses) {
    for (int i = 0; i < maxPasses; ++i) {
        // The condition is tested before running(), so one that comes true as the program ends
        // still counts. It is tested once more after the last pass, and with maxPasses 0 just that
        // once.
        if (done()) return true;
        if (!running()) return false;
        impl_->resume();
    }
    return done();
}

void Session::holdInstance(const char* fileName) { tavik::instance_hold(fileName); }

void Session::advanceMs(uint32_t ms) { tavik::clock_advance(ms); }

uint32_t Session::ticks() const {
    // Reading moves the virtual clock on; a look from the test must not.
    uint32_t t = tavik::clock_ticks();
    tavik::clock_set_ticks(t);
    return t;
}

void Session::setTicks(uint32_t ticks) { tavik::clock_set_ticks(ticks); }
void Session::setSeconds(int32_t seconds) { tavik::clock_set_seconds(seconds); }

// Shift and Alt travel as flags on the event; no key events for Shift or Alt themselves are sent.
// The program thread takes no turn here, so a test follows input with idle() or a like call.
static void send_key(tavik::EventType type, int vk, int ch, bool alt, bool shift) {
    tavik::Event e{type};
    e.vk = vk;
    e.ch = ch;
    e.alt = alt;
    e.shift = shift;
    tavik::input_event(e);
}

void Session::keyDown(int vk, bool alt) { send_key(tavik::EventType::KeyDown, vk, char_for_vk(vk), alt, false); }
void Session::keyUp(int vk, bool alt) { send_key(tavik::EventType::KeyUp, vk, 0, alt, false); }

void Session::key(int vk, bool alt) {
    keyDown(vk, alt);
    keyUp(vk, alt);
}

void Session::type(const std::string& text) {
    for (char c : text) {
        bool shift = false;
        int vk = vk_for_char(c, &shift);
        if (vk == 0) {
            tavik::Event e{tavik::EventType::Char};
            // The cast keeps characters above 127 from becoming negative.
            e.ch = static_cast<unsigned char>(c);
            tavik::input_event(e);
            continue;
        }
        // Enter gives '\r', so a newline in the text is sent as that.
        send_key(tavik::EventType::KeyDown, vk, static_cast<unsigned char>(c == '\n' ? '\r' : c), false, shift);
        send_key(tavik::EventType::KeyUp, vk, 0, false, shift);
    }
}

static void send_mouse(tavik::EventType type, int x, int y, int button) {
    tavik::Event e{type};
    e.x = x;
    e.y = y;
    e.button = button;
    tavik::input_event(e);
}

void Session::mouseMove(int x, int y) { send_mouse(tavik::EventType::MouseMove, x, y, 0); }
void Session::buttonDown(int x, int y, int button) { send_mouse(tavik::EventType::ButtonDown, x, y, button); }
void Session::buttonUp(int x, int y, int button) { send_mouse(tavik::EventType::ButtonUp, x, y, button); }

void Session::click(int x, int y, int button) {
    buttonDown(x, y, button);
    buttonUp(x, y, button);
}

void Session::doubleClick(int x, int y, int button) {
    buttonDown(x, y, button);
    buttonUp(x, y, button);
    // The second press is sent as a double click outright, so the result does not hang on the time
    // between the clicks.
    send_mouse(tavik::EventType::ButtonDblClk, x, y, button);
    buttonUp(x, y, button);
}

void Session::focusLost() { tavik::input_event(tavik::Event{tavik::EventType::FocusLost}); }
void Session::focusGained() { tavik::input_event(tavik::Event{tavik::EventType::FocusGained}); }
void Session::closeRequest() { tavik::input_event(tavik::Event{tavik::EventType::CloseRequest}); }

COLORREF Session::pixel(int x, int y) const {
    // The display holds 0xRRGGBB while a COLORREF has red in the low byte: 0x112233 comes back as
    // 0x332211.
    uint32_t c = tavik::display_rgb(x, y);
    return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

bool Session::snapshot(const std::string& pngPath) const { return tavik::write_png(pngPath); }
bool Session::cursorVisible() const { return tavik::core::cursor_visible_now(); }

static ControlInfo control_info(HWND h) {
    using namespace tavik::core;
    Window* w = win(h);
    ControlInfo c{};
    c.hwnd = h;
    if (!w) return c;
    // Upper case, so that the test for "BUTTON" below holds however the class name was written.
    c.className = upper(w->cls ? w->cls->name : "");
    char text[1024] = {0};
    SendMessage(h, WM_GETTEXT, sizeof text, PtrToLParam(text));
    c.text = text;
    // WM_GETTEXT runs a window procedure, which may destroy the window, so the pointer is looked
    // up again. If it is gone, the fields inside stay zero.
    if ((w = win(h))) {
        c.id = w->id;
        c.style = w->style;
        c.visible = really_visible(h);
        c.enabled = !(w->style & WS_DISABLED);
        c.focused = state().focus == h;
        c.rect = window_screen_rect(h);
    }
    c.check = c.className == "BUTTON" ? static_cast<int>(SendMessage(h, BM_GETCHECK, 0, 0)) : 0;
    return c;
}

static void collect_controls(HWND parent, std::vector<ControlInfo>& out) {
    using namespace tavik::core;
    Window* w = win(parent);
    if (!w) return;
    // A copy, because control_info sends messages that may change the list of children; a child
    // destroyed meanwhile is skipped. Each control comes before its own children.
    std::vector<HWND> kids = w->children;
    for (HWND k : kids) {
        if (!win(k)) continue;
        out.push_back(control_info(k));
        collect_controls(k, out);
    }
}

// Lists visible top-level windows only, though their controls include hidden ones. The class name
// keeps its case here, unlike that of a control.
std::vector<WindowInfo> Session::windows() const {
    using namespace tavik::core;
    std::vector<WindowInfo> out;
    std::vector<HWND> tops = state().topLevel;
    for (HWND h : tops) {
        Window* w = win(h);
        if (!w || !really_visible(h)) continue;
        WindowInfo info{};
        info.hwnd = h;
        info.className = w->cls ? w->cls->name : "";
        info.caption = w->text;
        info.style = w->style;
        info.rect = w->rect;
        info.visible = true;
        info.enabled = !(w->style & WS_DISABLED);
        info.active = state().active == h;
        info.owner = w->owner;
        collect_controls(h, info.controls);
        out.push_back(info);
    }
    return out;
}

std::optional<WindowInfo> Session::findWindow(const std::string& captionOrClass) const {
    // Captions go first over all windows, so an exact caption on a later window wins over a class
    // name on an earlier one. Class names match in any case.
    for (const WindowInfo& w : windows())
        if (w.caption == captionOrClass) return w;
    for (const WindowInfo& w : windows())
        if (strcasecmp(w.className.c_str(), captionOrClass.c_str()) == 0) return w;
    return std::nullopt;
}

std::optional<ControlInfo> Session::control(HWND dialog, int id) const {
    // Searches nested children too; where several controls share an id, the first in that order is
    // returned.
    std::vector<ControlInfo> all;
    collect_controls(dialog, all);
    for (const ControlInfo& c : all)
        if (c.id == id) return c;
    return std::nullopt;
}

void Session::clickControl(HWND dialog, int id) {
    auto c = control(dialog, id);
    if (!c) return;
    // Control rectangles are in screen coordinates, as the mouse is: left 10 and right 50 give x =
    // 30. A control that is not found gets no click, and nothing reports it.
    click((c->rect.left + c->rect.right) / 2, (c->rect.top + c->rect.bottom) / 2);
}

RECT Session::systemMenuBox(HWND window) const { return tavik::core::nonclient_part(window, tavik::core::HitSysMenu); }

RECT Session::scrollBar(HWND window, int bar) const {
    using namespace tavik::core;
    return nonclient_part(window, bar == SB_HORZ ? HitHScroll : HitVScroll);
}

std::vector<MenuItemInfo> Session::openMenu() const {
    std::vector<MenuItemInfo> out;
    for (const auto& it : tavik::core::open_menu_items())
        out.push_back(MenuItemInfo{it.text, it.id, !(it.flags & (MF_GRAYED | MF_DISABLED))});
    return out;
}

HWND Session::activeWindow() const { return tavik::core::state().active; }
HWND Session::focusWindow() const { return tavik::core::state().focus; }

std::string Session::windir() const { return impl_->windir; }
std::string Session::cwd() const { return impl_->cwd; }

std::string Session::hostPath(const std::string& nameInWindir) const {
    // The program's files are matched without regard to case, as it names them.
    std::string dir = impl_->windir;
    std::string rest = nameInWindir;
    for (;;) {
        size_t slash = rest.find_first_of("/\\");
        std::string part = rest.substr(0, slash);
        // Each part of the path is looked up in its directory, and one with no match is kept as
        // given. With "sub/fractal.ini" on disk, "SUB\FRACTAL.INI" finds that file, while a new
        // name gives the path where writeFile creates it.
        std::string found = part;
        if (DIR* d = opendir(dir.c_str())) {
            while (dirent* e = readdir(d))
                if (strcasecmp(e->d_name, part.c_str()) == 0) {
                    found = e->d_name;
                    break;
                }
            closedir(d);
        }
        dir += "/" + found;
        if (slash == std::string::npos) return dir;
        rest = rest.substr(slash + 1);
    }
}

bool Session::fileExists(const std::string& nameInWindir) const {
    struct stat st;
    return stat(hostPath(nameInWindir).c_str(), &st) == 0;
}

std::string Session::readFile(const std::string& nameInWindir) const {
    std::ifstream in(hostPath(nameInWindir), std::ios::binary);
    // A missing file and an empty one both read as ""; fileExists tells them apart.
    if (!in) return "";
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Session::writeFile(const std::string& nameInWindir, const std::string& content) {
    // Binary, so line ends reach the disk exactly as the test gives them. Replaces what the file
    // held.
    std::ofstream out(hostPath(nameInWindir), std::ios::binary | std::ios::trunc);
    out << content;
}

const std::vector<tavik::MessageBoxCall>& Session::messageBoxes() const { return tavik::records().messageBoxes; }
void Session::recordTextOut(bool on) {
    // Switching on starts an empty list; switching off keeps what was recorded for textOut() to
    // return.
    tavik::records().recordTextOut = on;
    if (on)
        tavik::records().textOut.clear();
}
const std::vector<std::string>& Session::textOut() const { return tavik::records().textOut; }
const std::vector<tavik::WinHelpCall>& Session::helpCalls() const { return tavik::records().helpCalls; }
const std::vector<tavik::WinExecCall>& Session::execCalls() const { return tavik::records().execCalls; }

void Session::answerMessageBoxes(std::function<int(const tavik::MessageBoxCall&)> answer) {
    tavik::records().messageBoxAnswer = std::move(answer);
}

void Session::showMessageBoxes(bool show) { tavik::records().showMessageBoxes = show; }

// A count of 0 puts the fault back to what a new session starts with.
void Session::fail(tavik::Fault fault, int count) { tavik::fault_set(fault, count); }

}  // namespace harness
