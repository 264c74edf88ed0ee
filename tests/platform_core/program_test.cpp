// A small program run through the harness as a user would run it: started
// with a command tail, fed keys and clicks, ended, or left running when the
// test ends.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/harness/harness.h"

namespace {

// Small programs run under harness::Session, and the tests observe them through the global state,
// the exit code and the pixels on the screen. NotepadMain clears the Notepad state, registers its
// class and runs the message loop, while NotepadWndProc records characters, clicks and paints into
// that state for the tests to read. LaterMain registers a class only when it has no previous
// instance, which shows whether a later instance can use the class of the first. Input is only
// queued by the session, so a test idles or runs until exit before it checks the effect.
struct NotepadState {
    std::string tail;
    std::string typed;
    // Stays at -1,-1 until a click arrives, which no click inside the client area can produce.
    POINT click{-1, -1};
    int paints = 0;
    int idlePasses = 0;
    HWND window = 0;
} Notepad;

LRESULT NotepadWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CHAR:
        // The q ends the program and is not recorded, so it does not count towards the exit code.
        if (wParam == 'q') {
            DestroyWindow(hwnd);
            return 0;
        }
        Notepad.typed.push_back(static_cast<char>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        // The cast to int16_t keeps the sign: a coordinate word of 0xFFFF becomes -1 and not
        // 65535.
        Notepad.click = POINT{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
        return 0;
    case WM_PAINT: {
        ++Notepad.paints;
        PAINTSTRUCT ps;
        // BeginPaint validates the invalid area. Without it WM_PAINT would come again on every
        // pass of the message loop.
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_DESTROY:
        // The exit code is the number of characters typed: "hi" followed by q gives 2.
        PostQuitMessage(static_cast<int>(Notepad.typed.size()));
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

int NotepadMain(HINSTANCE inst, HINSTANCE prev, LPSTR tail, int show) {
    // The state is global and outlives a run, so it is cleared before anything else; a second
    // program in the same process would otherwise start with the text of the first.
    Notepad = NotepadState{};
    Notepad.tail = tail;
    // Each early return has its own code, so the exit code tells a test how far the program came:
    // 99 for a previous instance, 98 for a class that could not be registered.
    if (prev) return 99;
    WNDCLASS wc{};
    wc.lpfnWndProc = NotepadWndProc;
    wc.hInstance = inst;
    // A system colour used as a class brush is given as its index plus one, so that index 0 is not
    // taken for "no brush".
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "TinyPad";
    if (!RegisterClass(&wc)) return 98;
    Notepad.window = CreateWindow("TinyPad", "Tiny Pad", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 100, 50, 300, 200,
                                  0, 0, inst, nullptr);
    ShowWindow(Notepad.window, show);
    // Paints at once instead of waiting for the loop to run out of other messages.
    UpdateWindow(Notepad.window);
    MSG m;
    // GetMessage returns 0 for WM_QUIT, and m then holds the value given to PostQuitMessage, which
    // is returned below.
    while (GetMessage(&m, 0, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return static_cast<int>(m.wParam);
}

const tavik::ProgramInfo TinyPad{"tinypad.exe", "TINYPAD", "Tiny Pad", NotepadMain, nullptr};

TEST(Program, StartsListsItsWindowTakesInputAndEnds) {
    harness::Session s;
    s.start(TinyPad, "/x file.txt");
    ASSERT_TRUE(s.running());
    EXPECT_EQ(Notepad.tail, "/x file.txt");
    auto w = s.findWindow("Tiny Pad");
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(w->className, "TinyPad");
    EXPECT_TRUE(w->active);
    EXPECT_EQ(w->rect.left, 100);
    EXPECT_EQ(s.activeWindow(), w->hwnd);
    EXPECT_GE(Notepad.paints, 1);
    // The client area was painted white; the caption is the active caption colour.
    EXPECT_EQ(s.pixel(250, 150), RGB(255, 255, 255));
    // The window starts at row 50, so row 60 lies in its caption and row 150 in its client area.
    EXPECT_EQ(s.pixel(250, 60), GetSysColor(COLOR_ACTIVECAPTION));

    s.type("hi");
    s.idle();
    EXPECT_EQ(Notepad.typed, "hi");
    POINT origin{0, 0};
    // The click is placed from the client origin, so the expected 7,9 does not depend on how large
    // the caption and border are.
    ClientToScreen(w->hwnd, &origin);
    s.click(origin.x + 7, origin.y + 9);
    s.idle();
    EXPECT_EQ(Notepad.click.x, 7);
    EXPECT_EQ(Notepad.click.y, 9);

    s.type("q");
    EXPECT_TRUE(s.runUntilExit());
    EXPECT_EQ(s.exitCode(), 2);
    EXPECT_TRUE(s.windows().empty());
}

TEST(Program, CloseRequestClosesTheActiveWindow) {
    harness::Session s;
    s.start(TinyPad, "");
    s.closeRequest();
    EXPECT_TRUE(s.runUntilExit(10));
    EXPECT_EQ(s.exitCode(), 0);
}

TEST(Program, AltF4Closes) {
    harness::Session s;
    s.start(TinyPad, "");
    // The function key codes are consecutive, so this is F4; the second argument holds Alt.
    s.key(VK_F1 + 3, true);
    EXPECT_TRUE(s.runUntilExit(10));
}

TEST(Program, ASecondProgramRunsAfterTheFirstInOneProcess) {
    harness::Session s;
    s.start(TinyPad, "");
    s.type("q");
    ASSERT_TRUE(s.runUntilExit());
    s.start(TinyPad, "again");
    ASSERT_TRUE(s.running());
    EXPECT_EQ(Notepad.tail, "again");
    EXPECT_EQ(s.windows().size(), 1u);
}

TEST(Program, HeldInstanceIsSeenAsPrevious) {
    harness::Session s;
    // Must come before the start: the program looks at its previous instance only on entry, and
    // here returns 99 before it has made a window.
    s.holdInstance("tinypad.exe");
    s.start(TinyPad, "");
    EXPECT_FALSE(s.running());
    EXPECT_EQ(s.exitCode(), 99);
}

// A program that, as the setup programs do, registers its class only as the
// first instance; a later one makes its window from the first one's class.
LRESULT LaterWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int LaterMain(HINSTANCE inst, HINSTANCE prev, LPSTR, int) {
    // A later instance skips registration entirely and relies on the class of the first being
    // found by name.
    if (!prev) {
        WNDCLASS wc{};
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = LaterWndProc;
        // An unusual value, like the style, the cross cursor and the teal brush: the test checks
        // that each of them reaches the later instance, which never set them itself.
        wc.cbWndExtra = 6;
        wc.hInstance = inst;
        wc.hIcon = LoadIcon(0, IDI_APPLICATION);
        wc.hCursor = LoadCursor(0, IDC_CROSS);
        wc.hbrBackground = CreateSolidBrush(RGB(0, 128, 128));
        wc.lpszClassName = "Later Pad";
        if (!RegisterClass(&wc)) return 98;
    }
    // The case differs from the registered "Later Pad" on purpose, as class names are compared
    // without regard to case.
    HWND w = CreateWindow("later pad", "Later Pad", WS_OVERLAPPED | WS_CAPTION, 100, 50, 300, 200, 0, 0, inst, nullptr);
    // 97 means that no window could be made, which here is how a missing class shows.
    if (!w) return 97;
    ShowWindow(w, SW_SHOW);
    UpdateWindow(w);
    MSG m;
    while (GetMessage(&m, 0, 0, 0))
        DispatchMessage(&m);
    return 0;
}

const tavik::ProgramInfo LaterPad{"laterpad.exe", "LATERPAD", "Later Pad", LaterMain, nullptr};

TEST(Program, LaterInstanceUsesTheClassOfTheFirst) {
    {
        harness::Session s;
        s.holdInstance("laterpad.exe");
        s.start(LaterPad, "");
        EXPECT_FALSE(s.running()) << "with no first instance there is no class";
        EXPECT_EQ(s.exitCode(), 97);
    }
    harness::Session first;   // a fresh Windows directory, no instance held
    // The file in which the first run leaves its class for later instances; it is edited further
    // down.
    const std::string records = first.windir() + "/.tavik-run/laterpad.exe.classes";
    first.start(LaterPad, "");
    ASSERT_TRUE(first.running());
    // Held only after the first start. Held earlier, the first start would itself count as a later
    // instance and nothing would register the class.
    first.holdInstance("laterpad.exe");
    first.start(LaterPad, "");
    ASSERT_TRUE(first.running()) << "the later instance made its window";
    auto w = first.findWindow("Later Pad");
    ASSERT_TRUE(w.has_value());
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(GetWindowWord(w->hwnd, GWW_HINSTANCE), "LATER PAD", &wc));
    EXPECT_EQ(wc.style, UINT(CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(wc.lpfnWndProc, &LaterWndProc);
    EXPECT_EQ(wc.cbWndExtra, 6);
    EXPECT_EQ(wc.hCursor, LoadCursor(0, IDC_CROSS));
    EXPECT_NE(wc.hIcon, 0);
    EXPECT_EQ(first.pixel(250, 150), RGB(0, 128, 128)) << "the class's background";

    // A record that does not come from this program file, or whose procedure
    // lies outside its code, is not taken: the window cannot be made.
    std::string good;
    {
        std::ifstream in(records);
        std::stringstream text;
        text << in.rdbuf();
        good = text.str();
    }
    // Asks whether the text begins with "program". A missing file reads as an empty string and
    // stops the test here, before positions in it are used below.
    ASSERT_EQ(good.rfind("program\t", 0), 0u) << good;
    // The 7 skips the line break, "class" and its tab, so the search starts at the class name and
    // finds the tab that ends it.
    size_t tab = good.find('\t', good.find("\nclass\t") + 7);   // after the name
    tab = good.find('\t', tab + 1);                                 // after the style: the offset follows
    // Each edit spoils one thing only. The first replaces the opening line and keeps the class
    // records; the second replaces the offset up to the next tab and keeps all around it.
    const std::string edits[] = {
        "program\tsome other file" + good.substr(good.find('\n')),
        good.substr(0, tab + 1) + "999999999999" + good.substr(good.find('\t', tab + 1)),
    };
    for (const std::string& edit : edits) {
        // The stream is a temporary, closed at the end of the statement, so the edit is in the
        // file before the program starts. The instance is still held, so LaterMain does not
        // register the class afresh.
        std::ofstream(records, std::ios::trunc) << edit;
        first.start(LaterPad, "");
        EXPECT_FALSE(first.running()) << edit;
        EXPECT_EQ(first.exitCode(), 97);
    }
}

TEST(Program, EndingTheSessionTakesARunningProgramDown) {
    {
        harness::Session s;
        s.start(TinyPad, "");
        s.idle(3);
        EXPECT_TRUE(s.running());
    }
    // Getting here is the test: the session was destroyed with its program still in the message
    // loop, and that had to return.
    SUCCEED();
}

TEST(Program, IdleUntilWaitsForTheCondition) {
    harness::Session s;
    s.start(TinyPad, "");
    s.type("abc");
    EXPECT_TRUE(s.idleUntil([] { return Notepad.typed == "abc"; }, 5));
    // The condition can never hold, so only the limit ends the wait.
    EXPECT_FALSE(s.idleUntil([] { return false; }, 3));
}

}  // namespace

namespace {

// A mistyped backend is refused before anything of the program runs, with
// the names that can be had.
TEST(Program, UnknownBackendIsRefused) {
    harness::Session session;
    setenv("TAVIK_BACKEND", "headles", 1);
    // Static because entry is a plain function and cannot reach the automatic variables of the
    // test.
    static bool entered = false;
    struct P {
        static int entry(HINSTANCE, HINSTANCE, LPSTR, int) {
            entered = true;
            return 0;
        }
    };
    const tavik::ProgramInfo program{"typo.exe", "TYPO", "Typo", P::entry, nullptr};
    char name[] = "typo.exe";
    char* argv[] = {name, nullptr};
    testing::internal::CaptureStderr();
    int status = tavik::RunProgram(program, 1, argv);
    std::string said = testing::internal::GetCapturedStderr();
    // Cleared before the checks, so that later tests in this process do not inherit the bad name.
    unsetenv("TAVIK_BACKEND");
    EXPECT_EQ(status, 2);
    EXPECT_FALSE(entered);
    EXPECT_NE(said.find("unknown backend \"headles\""), std::string::npos) << said;
}

}  // namespace
