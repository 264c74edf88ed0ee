// Drives a program headless, in this process, as a user would: start it with a
// command tail, feed it keys and mouse moves, advance its clock, answer its
// dialogs and boxes, and read its screen, windows, files and recorded calls.
//
// The program runs on a thread of its own, strictly in turn with the test: it
// runs until it reaches an idle point (a message loop finds its queue empty),
// then hands control back. Only one of the two ever runs at a time.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "platform/internal/layer.h"

namespace harness {

struct Config {
    int width = 640;
    int height = 480;
    bool truecolour = false;     // default: the 8-bit palette display
    std::string windir;          // empty: a fresh temporary directory
    std::string cwd;             // empty: a fresh temporary directory (the "current directory")
    std::string desktopPng;      // empty: the generated desktop picture
    uint32_t startTicks = 1000;  // virtual tick count at start
    int32_t startSeconds = 1000000; // virtual clock seconds at start
};

struct ControlInfo {
    HWND hwnd;
    std::string className;   // upper case: "BUTTON", "EDIT", ...
    std::string text;
    int id;
    DWORD style;
    bool visible, enabled, focused;
    int check;               // BM_GETCHECK for buttons, else 0
    RECT rect;               // screen coordinates
};

struct MenuItemInfo {
    std::string text;        // as the program wrote it, '&' and tab included; empty for a separator
    UINT id;
    bool enabled;
};

struct WindowInfo {
    HWND hwnd;
    std::string className;
    std::string caption;
    DWORD style;
    RECT rect;               // screen coordinates
    bool visible, enabled, active;
    HWND owner;
    std::vector<ControlInfo> controls;
};

class Session {
public:
    explicit Session(Config config = {});
    ~Session();  // ends a program that still runs
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // --- the program ---
    // Runs the program's entry (as RunProgram would) with this command tail,
    // until its first idle point or its end.
    void start(const tavik::ProgramInfo& program, const std::string& tail);
    bool running() const;
    int exitCode() const;                         // valid once it ended
    void idle(int passes = 1);                    // let it run this many idle points
    bool runUntilExit(int maxPasses = 100000);    // true when it ended
    bool idleUntil(const std::function<bool()>& done, int maxPasses = 100000);
    void holdInstance(const char* fileName);      // another instance of that program "runs"

    // --- the clock (virtual) ---
    void advanceMs(uint32_t ms);
    uint32_t ticks() const;
    void setTicks(uint32_t ticks);
    void setSeconds(int32_t seconds);

    // --- input, queued as the backend delivers it ---
    void keyDown(int vk, bool alt = false);
    void keyUp(int vk, bool alt = false);
    void key(int vk, bool alt = false);           // down and up
    void type(const std::string& text);           // key down, char, key up per character
    void mouseMove(int x, int y);
    void buttonDown(int x, int y, int button = 0);
    void buttonUp(int x, int y, int button = 0);
    void click(int x, int y, int button = 0);
    void doubleClick(int x, int y, int button = 0);
    void focusLost();
    void focusGained();
    void closeRequest();                          // the window manager's close button

    // --- the screen ---
    COLORREF pixel(int x, int y) const;           // RGB(...) of what the display shows
    bool snapshot(const std::string& pngPath) const;
    bool cursorVisible() const;

    // --- windows and controls ---
    std::vector<WindowInfo> windows() const;      // visible top-level windows, top of the z-order first
    std::optional<WindowInfo> findWindow(const std::string& captionOrClass) const;
    std::optional<ControlInfo> control(HWND dialog, int id) const;
    void clickControl(HWND dialog, int id);       // a mouse click in the middle of the control
    // The frame's system menu box and window scroll bars (SB_HORZ, SB_VERT),
    // in screen coordinates; empty when the window has none.
    RECT systemMenuBox(HWND window) const;
    RECT scrollBar(HWND window, int bar) const;
    std::vector<MenuItemInfo> openMenu() const;   // the items of the popup menu that is open, if any
    HWND activeWindow() const;
    HWND focusWindow() const;

    // --- files ---
    std::string windir() const;                   // host path of the Windows directory
    std::string cwd() const;                      // host path of the current directory
    std::string hostPath(const std::string& nameInWindir) const;
    bool fileExists(const std::string& nameInWindir) const;
    std::string readFile(const std::string& nameInWindir) const;   // "" when missing
    void writeFile(const std::string& nameInWindir, const std::string& content);

    // --- recorded calls, answers, faults ---
    const std::vector<tavik::MessageBoxCall>& messageBoxes() const;
    const std::vector<tavik::WinHelpCall>& helpCalls() const;
    const std::vector<tavik::WinExecCall>& execCalls() const;
    void answerMessageBoxes(std::function<int(const tavik::MessageBoxCall&)> answer);
    void showMessageBoxes(bool show);             // real boxes, answered through the windows
    void fail(tavik::Fault fault, int count = 1);
    void recordTextOut(bool on);                  // starts (clearing) or stops the record of TextOut texts
    const std::vector<std::string>& textOut() const;

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace harness
