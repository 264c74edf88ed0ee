// The seams between the layer's rooms. Programs never include this; the rooms
// (core, gdi, kernel, dialogs, backends, dde, lz, print) and the test harness do.
// Each declaration names the room that implements it.
#pragma once
#ifndef TAVIK_LAYER_INTERNAL
#error "the layer's internals are for the layer and the test harness; programs include platform/win.h"
#endif
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "platform/program.h"
#include "platform/win.h"

namespace tavik {

// ---- kernel: platform settings (environment variables of the layer) ----
struct Settings {
    std::string windir;        // TAVIK_WINDIR (host path); default <data dir>/tavik/windows
    std::string backend;       // TAVIK_BACKEND: "sdl" or "headless"; empty: sdl
    int width = 0, height = 0; // TAVIK_SCREEN WxH; 0 = the display's size (640x480 headless)
    bool palette = true;       // TAVIK_DISPLAY_MODE: "palette" (default) or "truecolour"
    std::string snapshot;      // TAVIK_SNAPSHOT: PNG written when the program ends
    double runSeconds = 0;     // TAVIK_RUN_SECONDS: end after this many seconds of the program's clock
    std::string desktop;       // TAVIK_DESKTOP: PNG shown as the desktop picture
    std::string dosWindowsDir; // what GetWindowsDirectory answers; empty: "C:\\WINDOWS" (tests set odd ones)
};
Settings& settings();            // the current settings (tests set them directly)
void load_settings_from_env();   // fills settings() from the environment

// ---- kernel: paths. Programs see DOS paths; one mapping turns them into host paths ----
std::string host_windows_dir();               // settings().windir, created on first use
std::string map_dos_path(const char* dosPath); // C:\WINDOWS\X -> <windir>/x (components matched case-insensitively)
std::string host_program_dir();               // directory of the running program file (for LoadLibrary, WinExec)

// ---- kernel: time. Real for users, virtual in tests and headless runs ----
void clock_use_virtual(bool on);
bool clock_is_virtual();
uint32_t clock_ticks();                 // GetTickCount; reading the virtual clock advances it by 1 ms
void clock_advance(uint32_t ms);        // virtual only
void clock_set_ticks(uint32_t ticks);   // virtual only
int32_t clock_seconds();                // C library time(): virtual seconds follow the virtual ticks
void clock_set_seconds(int32_t seconds);

// ---- kernel: instances and resources ----
HINSTANCE instance_create(const ProgramInfo* info);
const ProgramInfo* instance_program(HINSTANCE inst);   // nullptr for an unknown handle
HINSTANCE instance_current();                          // the running program's instance
const DialogTemplate* find_dialog(HINSTANCE inst, LPCSTR name);
const MenuTemplate* find_menu(HINSTANCE inst, LPCSTR name);
const BitmapResource* find_bitmap(HINSTANCE inst, LPCSTR name);
const IconResource* find_icon(HINSTANCE inst, LPCSTR name);
// The single-instance rule, keyed by the program file: true when another
// process (or the harness) already runs it. Held until the process ends.
bool instance_previous_running(const char* fileName);
// What that rule found for this process: the first instance (it holds the
// lock) or a later one. The key is the program file's name in lower case.
bool instance_is_first(const char* fileName);
bool instance_is_later(const char* fileName);
std::string instance_key(const char* fileName);
void instance_hold(const char* fileName);              // harness: pretend another instance runs
void instance_reset();                                 // harness: forget instances before a new start

// ---- core: runtime (records, faults, idle hook) ----
enum class Fault { CreateDialog, MakeProcInstance, LoadBitmap, GetDC, FileOpen, CreateCompatibleBitmap, CreatePalette,
                   GetWindowsDirectory, Count };
void fault_set(Fault f, int count);   // fail the next `count` calls; -1 = always; 0 = never
bool fault_hit(Fault f);              // called by the room that owns the call: true = fail this one

struct MessageBoxCall { HWND owner; std::string text, caption; UINT type; int answer; };
struct WinHelpCall { HWND hwnd; std::string file; UINT command; DWORD data; };
struct WinExecCall { std::string commandLine; UINT show; UINT result; };
struct Records {
    std::vector<MessageBoxCall> messageBoxes;
    std::vector<WinHelpCall> helpCalls;
    std::vector<WinExecCall> execCalls;
    std::vector<UINT> beeps;           // MessageBeep's argument, each time it is called
    std::function<int(const MessageBoxCall&)> messageBoxAnswer;  // headless: answers a box (default IDOK, or the default button)
    bool showMessageBoxes = false;     // headless: show real boxes that the test answers through the idle hook
    std::function<UINT(const std::string& commandLine, UINT show)> winExec;  // harness: replaces process start
    bool recordTextOut = false;        // when set, TextOut appends each text it is given to textOut
    std::vector<std::string> textOut;
};
Records& records();

// Called by every message loop (PeekMessage that finds nothing, GetMessage that
// would wait) of the headless test harness; may hand control to the test.
void set_idle_hook(std::function<void()> hook);
void run_idle_hook();
bool idle_hook_set();

// Resets the layer's per-program state (windows, classes, queue, GDI objects,
// dialogs) so a test can start another program in the same process.
void platform_reset_program();

// ---- gdi: the display the backends present ----
struct Display {
    int width = 640, height = 480;
    bool palette = true;                       // 8-bit palette mode, else true colour
    std::vector<uint8_t> indices;              // palette mode: width*height system palette indices
    std::vector<uint32_t> pixels;              // true colour: width*height 0x00RRGGBB
    std::array<PALETTEENTRY, 256> system{};    // the system palette (palette mode)
    uint64_t frame = 0;                        // bumped on every change, so a backend knows to present
};
Display& display();
void display_init(int width, int height, bool palette);   // also fills the 20 static colours
uint32_t display_rgb(int x, int y);                        // 0x00RRGGBB that the screen shows there
void display_show_desktop();                               // draws the desktop picture (the screen's, settings().desktop or the generated one)
// What the user's screen showed (width*height 0x00RRGGBB, the display's size)
// becomes the desktop picture; an empty one returns to the layer's own.
void display_use_screen_picture(std::vector<uint32_t> rgb);
// The desktop picture's reader: a PNG file as rows of 0x00RRGGBB, top row first; false when it cannot be used.
bool load_desktop_png(const std::string& path, int& width, int& height, std::vector<uint32_t>& pixels);
bool write_png(const std::string& path);                   // snapshot of the display
void gdi_reset();                                          // platform_reset_program's GDI part
void display_paint_desktop(const RECT& screenRect);        // repaints the desktop picture there (exposed areas)
bool region_rect(HRGN rgn, RECT* out);                     // bounding rectangle of a region
// The name LoadIcon was given for this icon, so that another process can load
// the same one: the resource's name, "#n" for a number, "*n" for a standard
// icon; "" for a handle that LoadIcon did not make.
std::string icon_resource(HICON icon);

// ---- core: the window manager's answers to GDI ----
// Geometry of a window DC in screen coordinates: its origin and the visible
// rectangles (not covered by windows above, clipped to the parents and the screen).
// hwnd 0: the whole screen. Returns false for a stale handle.
bool wm_dc_geometry(HWND hwnd, bool clientArea, POINT* origin, std::vector<RECT>* visible);
uint64_t wm_layout_generation();   // changes whenever any window moves, shows, hides or changes z-order
const uint64_t* wm_layout_counter();   // the counter itself, for checks on every drawing call

// ---- dialogs: the control classes and the dialog manager's state ----
void dialogs_register_classes();   // BUTTON, EDIT, STATIC, LISTBOX, SCROLLBAR as system classes (hInstance 0)
void dialogs_reset();              // platform_reset_program's dialog part
// Drawing and hit-testing of a scroll bar, shared by the control and the window scroll bars.
void paint_scroll_bar(HDC hdc, const RECT& rect, bool vertical, int minPos, int maxPos, int pos, bool enabled);
// The SB_ code a click at pt means (SB_LINEUP, SB_PAGEDOWN ...), SB_THUMBTRACK on the thumb, -1 outside.
int scroll_bar_hit(const RECT& rect, bool vertical, int minPos, int maxPos, int pos, POINT pt);
// The position a thumb dragged to pt stands for.
int scroll_bar_thumb_pos(const RECT& rect, bool vertical, int minPos, int maxPos, POINT pt);
// A part of a bar held down acts again after this delay, then at this rate,
// while the pointer stays on it.
constexpr UINT ScrollRepeatDelayMs = 400;
constexpr UINT ScrollRepeatRateMs = 50;

// ---- core: backends, and input from them ----
enum class EventType { KeyDown, KeyUp, Char, MouseMove, ButtonDown, ButtonUp, ButtonDblClk, FocusLost, FocusGained,
                       CloseRequest, HostMoved };
struct Event {
    EventType type;
    int vk = 0;        // virtual key (KeyDown/KeyUp)
    int ch = 0;        // character (Char)
    bool alt = false, shift = false, ctrl = false;
    int x = 0, y = 0;  // mouse position; HostMoved: where the host window stands now, in screen coordinates
    int button = 0;    // 0 left, 1 right, 2 middle
    // The top-level window whose host window the event came from; the mouse
    // position is then relative to that host window. 0: the screen as a whole
    // (positions in screen coordinates, focus and close for the active window).
    HWND window = 0;
};

// One top-level window as the user's desktop shows it: a host window of its own.
struct HostWindow {
    HWND hwnd = 0;
    RECT rect{};              // the part of the screen it shows, in screen coordinates
    std::string title;        // the caption text
    HWND owner = 0;           // its host stays above the owner's host (transient for it)
    bool fullScreen = false;  // a saver's popup over the whole screen: above every other window
    bool menu = false;        // a dropped-down menu: shown above the rest, never takes the focus
    bool operator==(const HostWindow& o) const {
        return hwnd == o.hwnd && rect.left == o.rect.left && rect.top == o.rect.top && rect.right == o.rect.right &&
               rect.bottom == o.rect.bottom && title == o.title && owner == o.owner && fullScreen == o.fullScreen &&
               menu == o.menu;
    }
};
// The host windows that the top-level windows need now, front of the z-order first,
// and which of them is active (0: none).
struct HostLayout {
    std::vector<HostWindow> windows;
    HWND active = 0;
    bool operator==(const HostLayout&) const = default;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Who runs: the program's name (the host's class of its windows: "tavik",
    // "vorn") and its icon as BMP bytes (none: size 0). Called before open.
    virtual void set_program(const std::string&, const unsigned char*, size_t) {}
    // Opens the display. width/height 0: the display's size, one host window per
    // top-level window on the user's desktop; else one window of that size
    // holding the whole screen. False when no display can be had; `error` says why.
    virtual bool open(int& width, int& height, std::string& error) = 0;
    // What the user's screen showed at open, as width*height 0x00RRGGBB; false
    // when it cannot be read (then the layer's desktop picture serves).
    virtual bool read_screen(int, int, std::vector<uint32_t>&) { return false; }
    // The screen's work area (without the desktop's panels); false: the whole screen.
    virtual bool work_area(RECT&) { return false; }
    // The top-level windows changed: the backend makes its host windows match.
    virtual void set_layout(const HostLayout&) {}
    virtual void present(const Display& d) = 0;        // throttled by the backend; never blocks drawing
    virtual bool wait_event(Event& e, int timeoutMs) = 0;  // 0: poll
    virtual void set_cursor_visible(bool visible) = 0;
    virtual void set_cursor_pos(int, int) {}
    // Where the real pointer is, in screen coordinates; false when unknown.
    virtual bool pointer_position(int&, int&) { return false; }
    // Hides a top-level window to the desktop's task list (the system menu's
    // Minimize); false where the backend has no such place for it.
    virtual bool minimize(HWND) { return false; }
    // What the rooms need to know of the machine the backend runs on.
    virtual bool shows_boxes() const { return false; }       // a user sees and answers message boxes
    virtual bool has_desktop_menu() const { return false; }  // the user's desktop menu may mirror program groups
    virtual bool reaches_printers() const { return false; }  // printing may reach the system's printers
    virtual bool real_clock() const { return false; }        // programs run on the real clock (else the virtual one)
};
Backend* backend();                       // nullptr before RunProgram or a harness sets one
void set_backend(std::unique_ptr<Backend> b);
std::unique_ptr<Backend> make_headless_backend();
std::unique_ptr<Backend> make_sdl_backend();   // platform/backend/sdl
void input_event(const Event& e);         // core: turns a backend event into queue input
void pump_backend_events(int timeoutMs);  // core: moves pending backend events into the queue
HostLayout host_layout();                 // core: the host windows the top-level windows need now
void sync_host_layout();                  // core: tells the backend of a changed layout
// The backend answers; false without a backend.
bool backend_shows_boxes();
bool backend_has_desktop_menu();
bool backend_reaches_printers();

// ---- dde: servers behind DDEML, the Program Manager stand-in, harness controls ----
// A server's answer to a transaction: error 0 (done), DMLERR_NOTPROCESSED or DMLERR_BUSY.
struct DdeAnswer { UINT error = 0; std::string data; };
class DdeServer {
public:
    virtual ~DdeServer() = default;
    virtual bool accepts(const std::string& topic) = 0;
    virtual DdeAnswer execute(const std::string& topic, const std::string& command) = 0;
    virtual DdeAnswer request(const std::string& topic, const std::string& item, UINT format) = 0;
};
// Registers a service (names match ignoring case); nullptr removes it. "PROGMAN" is
// the layer's own until a test replaces it.
void dde_register_server(const std::string& service, std::shared_ptr<DdeServer> server);
// Faults of the headless harness; transactions (commands and requests alike) are
// counted from 1 since the last dde_reset.
struct DdeFaults {
    bool serviceAbsent = false;  // no server answers DdeConnect
    int decline = 0;             // the Nth transaction is answered "not processed"
    int late = 0;                // the Nth is answered after its time-out (a command is still carried out)
    int busy = 0;                // the Nth is answered busy
    int disconnectAfter = 0;     // the server ends the conversation after its Nth transaction
    int criticalError = 0;       // the client's callback gets XTYP_ERROR after the Nth
};
DdeFaults& dde_faults();
struct DdeJournalEntry {
    std::string service, topic;
    std::string kind;            // "connect", "execute", "request", "disconnect"
    std::string text;            // the command or item
    UINT error = 0;              // what the client was told (0: done)
    std::string data;            // a request's answer
};
std::vector<DdeJournalEntry>& dde_journal();
void dde_reset();                // faults, journal, counter; the stand-in's state is in its files
// Where the stand-in mirrors its groups as desktop menus: XDG data and config
// directories. Empty: TAVIK_MENU_DIR, else a directory below the Windows
// directory in headless and virtual-clock runs, else the user's XDG directories.
struct MenuDirs { std::string data, config; };
MenuDirs& progman_menu_dirs();
std::string progman_groups_file();   // host path of the stand-in's groups file

// ---- print: printers, their pages, and the harness's faults ----
struct PrintFaults {
    bool startDoc = false;   // STARTDOC (StartDoc) fails
    int newFrame = 0;        // NEWFRAME ending page k fails, and the job is lost with it
    int textOut = 0;         // the Nth TextOut on a printer DC since the last reset fails
};
PrintFaults& print_faults();
struct PrintSettings {
    std::string pdfPath;     // where "PDF file" writes; empty: the default the dialog shows
    std::string paper;       // "letter" or "a4"; empty: /etc/papersize, else a4
    bool useCups = true;     // list and print to the system's printers (never in headless runs)
};
PrintSettings& print_settings();
struct PrintJob {
    std::string printer;     // "PDF file" or a CUPS destination
    std::string path;        // the PDF written
    std::string title;
    int pages = 0;
    bool done = false;       // ENDDOC succeeded
};
std::vector<PrintJob>& print_jobs();
void print_reset();          // faults, counters and jobs
std::string print_default_pdf_path();

}  // namespace tavik
