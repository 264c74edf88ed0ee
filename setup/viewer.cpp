// The setup programs' window: start-up, the window procedure, the readme
// loader, painting and scrolling, the progress box and the common commands.
#include <cstring>
#include "launcher/launcher_shared.h"
#include "setup/setup.h"

SetupState Setup;

namespace {

// The state a program starts with; a second start in one process (the tests)
// must not see the first one's text or paint state.
void ResetState(const SetupBuild* build) {
    std::memset(&Setup, 0, sizeof Setup);
    Setup.LineCount = 10;
    Setup.Build = build;
}

// Line height of the display: the font's own on wide screens, else 14.
int16_t MeasureLineHeight(HDC dc) {
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    if (GetDeviceCaps(dc, HORZRES) >= 800)
        return static_cast<int16_t>(tm.tmHeight + tm.tmExternalLeading);
    return 14;
}

}  // namespace

int SetupMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR, int showCommand) {
    if (!previousInstance && !RegisterMainClass(instance))
        return 0;
    Setup.SetupWindow = CreateMainWindow(instance, showCommand);
    if (!Setup.SetupWindow)
        return 0;
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}

// Each program's entry: its build, then the shared start-up.
int SetupEntry(const SetupBuild& build, HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
               int showCommand) {
    ResetState(&build);
    return SetupMain(instance, previousInstance, commandLine, showCommand);
}

int16_t RegisterMainClass(HINSTANCE instance) {
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = setup::WNDPROC;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, "Icon");
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(RGB(0, 0, 255));
    wc.lpszClassName = Setup.Build->className;
    return RegisterClass(&wc) ? 1 : 0;
}

HWND CreateMainWindow(HINSTANCE instance, int) {
    Setup.SetupInstance = instance;
    const char* name = Setup.Build->className;
    HWND window = CreateWindowEx(0, name, name, WS_OVERLAPPEDWINDOW | WS_VSCROLL, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, instance, nullptr);
    if (!window)
        return 0;
    ShowWindow(window, SW_SHOWMAXIMIZED);
    UpdateWindow(window);
    return window;
}

namespace setup {

LRESULT WNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate(window, static_cast<const CREATESTRUCT*>(LParamToPtr(lParam))) ? 0 : -1;
    case WM_DESTROY:
        SetupOnDestroy(window);
        return 0;
    case WM_PAINT:
        PaintText(window);
        return 0;
    case WM_KEYDOWN:
        KeyToScroll(window, wParam);
        return 0;
    case WM_COMMAND:
        Setup.Build->onCommand(window, wParam);
        return 0;
    case WM_VSCROLL:
        ScrollText(window, wParam, static_cast<int16_t>(LOWORD(lParam)));
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace setup

void SetupOnDestroy(HWND) {
    // The menu bar set in the window went with the window, before this
    // message; destroying it here again would free it twice.
    Setup.SetupMenu = 0;
    PostQuitMessage(0);
}

void PaintText(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (Setup.PaintState == 0) {
        Setup.LineHeight = MeasureLineHeight(dc);
        PostMessage(window, WM_COMMAND, IDM_START, 0);
        Setup.PaintState = 1;
        EndPaint(window, &ps);
        return;
    }
    LOGFONT lf{};
    lf.lfHeight = Setup.LineHeight;
    lf.lfPitchAndFamily = FIXED_PITCH;
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    Setup.LineHeight = MeasureLineHeight(dc);
    for (int i = Setup.TopLine; i < Setup.LineCount; i++) {
        const char* line = Setup.TextLines[i];
        TextOut(dc, 1, (i - Setup.TopLine) * Setup.LineHeight, line,
                static_cast<int>(strnlen(line, TextLineSize - 1)));
    }
    SelectObject(dc, oldFont);
    DeleteObject(font);
    EndPaint(window, &ps);
}

// The scroll range that fits the text. An empty text has no line to scroll
// to: the bar goes, as a range of one position takes it away.
static void SetTextScrollRange(HWND window) {
    int last = Setup.LineCount - 1;
    SetScrollRange(window, SB_VERT, 0, last < 0 ? 0 : last, FALSE);
}

void ScrollText(HWND window, WPARAM code, int position) {
    switch (code) {
    case SB_LINEUP:
        if (Setup.TopLine > 0)
            Setup.TopLine--;
        break;
    case SB_LINEDOWN:
        if (Setup.TopLine < Setup.LineCount)
            Setup.TopLine++;
        break;
    case SB_PAGEUP:
        if (Setup.TopLine - PageLines > 0) {
            for (int i = 0; i < PageLines; i++)
                SendMessage(window, WM_VSCROLL, SB_LINEUP, 0);
        } else {
            Setup.TopLine = 0;
        }
        break;
    case SB_PAGEDOWN:
        if (Setup.TopLine + PageLines < Setup.LineCount) {
            for (int i = 0; i < PageLines; i++)
                SendMessage(window, WM_VSCROLL, SB_LINEDOWN, 0);
        } else {
            Setup.TopLine = Setup.LineCount;
        }
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        Setup.TopLine = static_cast<int16_t>(position);
        break;
    case SB_TOP:
        Setup.TopLine = 0;
        break;
    case SB_BOTTOM:
        Setup.TopLine = Setup.LineCount;
        break;
    default:
        break;
    }
    if (Setup.TopLine > Setup.LineCount - 1)
        Setup.TopLine = static_cast<int16_t>(Setup.LineCount - 1);
    if (Setup.TopLine < 0)
        Setup.TopLine = 0;
    InvalidateRgn(window, 0, TRUE);
    SetScrollPos(window, SB_VERT, Setup.TopLine, TRUE);
}

void KeyToScroll(HWND window, WPARAM virtualKey) {
    int code;
    switch (virtualKey) {
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_UP: code = SB_LINEUP; break;
    case VK_DOWN: code = SB_LINEDOWN; break;
    default: return;
    }
    SendMessage(window, WM_VSCROLL, static_cast<WPARAM>(code), 0);
}

void OpenProgressBox(ProgressBox& p, HWND owner) {
    p.proc = MakeProcInstance(AsFarProc(ABOUTDLGPROC), Setup.SetupInstance);
    p.box = CreateDialog(Setup.SetupInstance, "Box", owner, FromFarProc<DLGPROC>(p.proc));
    // Without a box there is nowhere to write; a DC of window 0 would be the screen.
    p.dc = p.box ? GetDC(p.box) : 0;
    if (p.dc)
        SetBkMode(p.dc, TRANSPARENT);
    p.status[0] = 0;
}

void ShowStatus(ProgressBox& p, int x, int y, const char* text) {
    if (p.dc) {
        SetTextColor(p.dc, GetSysColor(COLOR_WINDOW));
        TextOut(p.dc, x, y, p.status, lstrlen(p.status));
    }
    std::strncpy(p.status, text, sizeof p.status - 1);
    p.status[sizeof p.status - 1] = 0;
    if (p.dc) {
        SetTextColor(p.dc, GetSysColor(COLOR_WINDOWTEXT));
        TextOut(p.dc, x, y, p.status, lstrlen(p.status));
    }
}

void CloseProgressBox(ProgressBox& p) {
    if (p.dc)
        ReleaseDC(p.box, p.dc);
    if (p.box)
        DestroyWindow(p.box);
    if (p.proc)
        FreeProcInstance(p.proc);
    p = ProgressBox{};
}

int16_t LoadTextFile(HWND owner) {
    HFILE file = _lopen("t_readme.txt", READ);
    if (file == HFILE_ERROR) {
        MessageBox(Setup.SetupWindow, "Can't find input file!", "Install error.", MB_ICONSTOP);
        return 0;
    }
    ProgressBox box;
    OpenProgressBox(box, owner);
    ShowStatus(box, 30, 15, "Reading file....");

    const int lastColumn = TextLineSize - 1;  // where the terminator of a full line goes
    int l = 0, c = 0;
    char chunk[512];
    bool done = false;
    while (!done && l < MaxTextLines) {
        UINT n = _lread(file, chunk, sizeof chunk);
        if (n == static_cast<UINT>(HFILE_ERROR) || n == 0)  // a read error ends the text like its end
            break;
        for (UINT k = 0; k < n && l < MaxTextLines; k++) {
            unsigned char b = static_cast<unsigned char>(chunk[k]);
            if (b == '\r')
                continue;
            if (b == '\n') {
                Setup.TextLines[l][c] = 0;
                l++;
                c = 0;
            } else if (b == '\t') {
                // A tab is 8 blanks; what does not fit in the line is dropped.
                for (int t = 0; t < 8 && c < lastColumn; t++)
                    Setup.TextLines[l][c++] = ' ';
            } else if (c < lastColumn) {
                Setup.TextLines[l][c++] = static_cast<char>(b);
            }
        }
        if (l >= MaxTextLines)
            done = true;
    }
    _lclose(file);
    Setup.LineCount = static_cast<int16_t>(l);
    Setup.TopLine = 0;
    CloseProgressBox(box);
    return 1;
}

void ReportPrintAborted() {
    MessageBox(Setup.SetupWindow, "Print aborted.", "Error", MB_ICONSTOP);
}

// The readme shown again from its top, whether or not it loaded.
static void ReloadText(HWND window) {
    LoadTextFile(window);
    SetTextScrollRange(window);
    SetScrollPos(window, SB_VERT, 0, TRUE);
    InvalidateRect(window, nullptr, TRUE);
}

void SetupCommonCommand(HWND window, WPARAM id) {
    switch (id) {
    case IDM_ABOUT: {
        FARPROC proc = MakeProcInstance(AsFarProc(ABOUTDLGPROC), Setup.SetupInstance);
        DialogBox(Setup.SetupInstance, "About", window, FromFarProc<DLGPROC>(proc));
        FreeProcInstance(proc);
        break;
    }
    case IDM_LOADREADME:
        ReloadText(window);
        break;
    case IDM_PRINT:
        PrintTextFile(window);
        break;
    case IDM_EXIT:
        DestroyWindow(window);
        break;
    default:
        break;
    }
}

// Loads the menu bar and sets it; from then on the window is a readme viewer.
void SetupShowMenu(HWND window) {
    Setup.SetupMenu = LoadMenu(Setup.SetupInstance, "Menu");
    Setup.PaintState = 1;
    if (Setup.SetupMenu && !SetMenu(window, Setup.SetupMenu)) {
        DestroyMenu(Setup.SetupMenu);  // a menu no window holds is ours to free
        Setup.SetupMenu = 0;
    }
}

void SetupSetScrollRange(HWND window) { SetTextScrollRange(window); }

int16_t FindWindowsDir(HWND window) {
    UINT n = GetWindowsDirectory(Setup.WindowsDir, WindowsDirSize);
    const char* problem = nullptr;
    if (n == 0)
        problem = "function failed";
    else if (n >= static_cast<UINT>(WindowsDirSize))
        problem = "buffer is too small";
    else if (Setup.WindowsDir[n - 1] != '\\') {
        if (n + 1 >= static_cast<UINT>(WindowsDirSize))
            problem = "buffer is too small";
        else
            lstrcat(Setup.WindowsDir, "\\");
    }
    if (problem) {
        Setup.WindowsDir[0] = 0;
        MessageBox(window, problem, "GetWindowsDirectory", MB_SYSTEMMODAL | MB_ICONSTOP);
        return 0;
    }
    return 1;
}
