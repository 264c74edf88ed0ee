// The sample program: its dialog templates, dialog procedures and entry.
#include "tests/platform_dialogs/sample_program.h"

#include <gtest/gtest.h>

namespace sample {

namespace {

// SampleMain has the fixed WinMain parameters, so a test passes its choices through these
// variables. They must be set before the session starts the program, which reads them as it runs.
Run currentRun = Run::SampleModal;
std::string boxText, boxCaption;
UINT boxType = MB_OK;

const DWORD Popup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// The order of the controls is the Tab order, which makes the edit the first tab stop and so the
// one with the focus at the start. WS_GROUP on Red opens the radio group and the next WS_GROUP, on
// the list box, ends it, so Red, Green and Blue exclude one another while the check boxes stay
// outside. The second list box sorts and, lacking LBS_NOTIFY, should send its parent no
// notifications.
const tavik::DialogTemplate SampleDialog{
    {"SAMPLE", 0}, Popup, "Sample Dialog", 10, 10, 200, 150, "MS Sans Serif", 8,
    {
        {"STATIC", "&Name:", IdLabel, SS_LEFT, 5, 6, 40, 10},
        {"EDIT", "", IdEdit, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 50, 5, 100, 12},
        {"BUTTON", "&Plain", IdPlain, BS_CHECKBOX | WS_TABSTOP, 5, 20, 60, 10},
        {"BUTTON", "&Auto", IdAuto, BS_AUTOCHECKBOX | WS_TABSTOP, 70, 20, 60, 10},
        {"BUTTON", "&Colour", -1, BS_GROUPBOX, 5, 32, 80, 50},
        {"BUTTON", "Red", IdRed, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 10, 42, 50, 10},
        {"BUTTON", "&Green", IdGreen, BS_AUTORADIOBUTTON, 10, 54, 50, 10},
        {"BUTTON", "Blue", IdBlue, BS_AUTORADIOBUTTON, 10, 66, 50, 10},
        {"LISTBOX", "", IdList, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 100, 32, 90, 40},
        {"SCROLLBAR", "", IdBar, SBS_HORZ | WS_TABSTOP, 5, 90, 150, 10},
        {"LISTBOX", "", IdPlainList, WS_BORDER | LBS_SORT, 160, 80, 35, 40},
        {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 30, 128, 40, 14},
        {"BUTTON", "&Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 80, 128, 40, 14},
        {"BUTTON", "More", IdMore, BS_PUSHBUTTON | WS_TABSTOP, 130, 128, 40, 14},
    }};

const tavik::DialogTemplate InnerDialog{
    {"INNER", 0}, Popup, "Inner Dialog", 20, 20, 120, 50, "MS Sans Serif", 8,
    {
        {"STATIC", "Nested", -1, SS_CENTER, 5, 5, 110, 10},
        {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 30, 40, 14},
        {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 70, 30, 40, 14},
    }};

// WS_VISIBLE is needed because this one is opened with CreateDialog, which does not show a dialog
// by itself as DialogBox does.
const tavik::DialogTemplate PromptDialog{
    {"PROMPT", 0}, WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE, "Prompt", 20, 20, 170, 60, "MS Sans Serif", 8,
    {
        {"STATIC", "Password:", -1, SS_LEFT, 5, 10, 40, 10},
        {"EDIT", "", IdPassword, WS_BORDER | ES_PASSWORD | ES_OEMCONVERT | WS_TABSTOP, 50, 8, 110, 12},
        {"BUTTON", "OK", IdPromptOk, BS_DEFPUSHBUTTON | WS_TABSTOP, 20, 35, 50, 14},
        {"BUTTON", "Cancel", IdPromptCancel, BS_PUSHBUTTON | WS_TABSTOP, 100, 35, 50, 14},
    }};

// Holds the addresses of the templates, so they have to live as long as the program runs. The name
// NOSUCH used below is deliberately not among them.
const tavik::ResourceTable Resources{{&SampleDialog, &InnerDialog, &PromptDialog}, {}, {}, {}};

void hear(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) { state().heard.push_back({dlg, msg, wParam, lParam}); }

BOOL InnerProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        hear(dlg, msg, wParam, lParam);
        // 11 and 12 differ from the outer dialog's 1 and 2, so a result shows which of the two
        // dialogs produced it.
        if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dlg, wParam == IDOK ? 11 : 12);
        return TRUE;
    default: return FALSE;
    }
}

BOOL SampleProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        // The scroll bar tests calculate from this range of 0 to 10 with the thumb at 5; changing
        // either number shifts their expected hits.
        SetScrollRange(GetDlgItem(dlg, IdBar), SB_CTL, 0, 10, FALSE);
        SetScrollPos(GetDlgItem(dlg, IdBar), SB_CTL, 5, TRUE);
        return TRUE;
    case WM_COMMAND:
        hear(dlg, msg, wParam, lParam);
        if (wParam == IDOK) EndDialog(dlg, 1);
        else if (wParam == IDCANCEL) EndDialog(dlg, 2);
        else if (wParam == IdMore) {
            // A nested modal loop: this call does not return until InnerProc ends its dialog, and
            // SampleProc stays on the stack meanwhile.
            state().innerResult = DialogBox(GetWindowWord(dlg, GWW_HINSTANCE), "INNER", dlg, InnerProc);
        }
        return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // Recorded but never acted on: nothing here calls SetScrollPos, so the thumb stays at 5
        // whatever the user does.
        hear(dlg, msg, wParam, lParam);
        return FALSE;
    default:
        return FALSE;
    }
}

// The modeless prompt while it exists, otherwise 0. The message loop tests it before each use and
// PromptProc clears it.
HWND Prompt = 0;

BOOL PromptProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND: {
        hear(dlg, msg, wParam, lParam);
        // Other notifications, such as those of the edit, have been recorded by now and need no
        // more.
        if (wParam != IdPromptOk && wParam != IdPromptCancel) return FALSE;
        char text[24];
        // Has to come before DestroyWindow, which takes the edit and its text along. The buffer of
        // 24 holds the 22 characters the limit allows and the terminator.
        SendDlgItemMessage(dlg, IdPassword, WM_GETTEXT, sizeof text, PtrToLParam(text));
        state().promptText = text;
        state().promptClosedBy = wParam;
        DestroyWindow(dlg);
        // Cleared at once, so the loop doesn't offer a later key to a destroyed dialog; the quit
        // message then ends that loop.
        Prompt = 0;
        PostQuitMessage(0);
        return TRUE;
    }
    default: return FALSE;
    }
}

LRESULT MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return DefWindowProc(hwnd, msg, wParam, lParam); }

HWND make_main(HINSTANCE inst) {
    WNDCLASS wc{};
    wc.lpfnWndProc = MainProc;
    wc.hInstance = inst;
    // Windows takes a system colour index plus one as a class brush, so that index 0 can't be
    // confused with no brush.
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "SampleMain";
    RegisterClass(&wc);
    HWND w = CreateWindow("SampleMain", "Sample Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 440, 0, 0, inst, nullptr);
    state().mainWindow = w;
    return w;
}

// The return value becomes the exit code the tests read, so each run reports its outcome through
// it.
int SampleMain(HINSTANCE inst, HINSTANCE, LPSTR, int) {
    switch (currentRun) {
    case Run::SampleModal:
        state().result = DialogBox(inst, "SAMPLE", 0, SampleProc);
        return state().result;
    case Run::MessageBoxOverMain: {
        HWND main = make_main(inst);
        state().messageBoxAnswer = MessageBox(main, boxText.c_str(), boxCaption.c_str(), boxType);
        return state().messageBoxAnswer;
    }
    case Run::MissingTemplates: {
        int a = DialogBox(inst, "NOSUCH", 0, SampleProc);
        HWND b = CreateDialog(inst, "NOSUCH", 0, SampleProc);
        // Makes the next CreateDialog fail once. PROMPT exists, so c is 0 through the fault alone,
        // and d shows that the call after it works again.
        tavik::fault_set(tavik::Fault::CreateDialog, 1);
        HWND c = CreateDialog(inst, "PROMPT", 0, PromptProc);
        HWND d = CreateDialog(inst, "PROMPT", 0, PromptProc);
        bool ok = a == -1 && b == 0 && c == 0 && d != 0;
        if (d) DestroyWindow(d);
        // 7 requires all four results: -1 from DialogBox, 0 from both failed CreateDialog calls
        // and a real window from the last.
        return ok ? 7 : 0;
    }
    case Run::Prompt: {
        HWND main = make_main(inst);
        Prompt = CreateDialog(inst, "PROMPT", main, PromptProc);
        if (!Prompt) return 1;
        PostMessage(GetDlgItem(Prompt, IdPassword), EM_LIMITTEXT, 22, 0);
        MSG m;
        while (GetMessage(&m, 0, 0, 0)) {
            if (m.message == WM_KEYDOWN) {
                // A null dialog must refuse the key. The flag is set just when it doesn't, so a
                // test can check it afterwards.
                if (IsDialogMessage(0, &m)) state().nullDialogTookMessage = true;
                // A key the dialog has taken is already dealt with; translating and dispatching it
                // as well would handle it twice.
                if (Prompt && IsDialogMessage(Prompt, &m)) continue;
            }
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
        return 0;
    }
    }
    return 0;
}

}  // namespace

// The one record shared by the running program and the tests. It is built on first use, and
// set_run assigns into it, so references to it stay valid.
State& state() {
    static State s;
    return s;
}

// Wipes all that an earlier run recorded, so it belongs before the start of the session. The
// message box settings are separate and survive it.
void set_run(Run run) {
    currentRun = run;
    state() = State{};
}

void set_box(const std::string& text, const std::string& caption, UINT type) {
    boxText = text;
    boxCaption = caption;
    boxType = type;
}

const tavik::ProgramInfo& program() {
    static const tavik::ProgramInfo info{"sample.exe", "SAMPLE", "Dialog sample", SampleMain, &Resources};
    return info;
}

std::vector<std::pair<int, int>> commands() {
    std::vector<std::pair<int, int>> out;
    for (const Heard& h : state().heard)
        if (h.msg == WM_COMMAND) {
            // The id is the low word read as signed, so a control with id -1, which arrives as
            // 0xFFFF, comes out as -1 again. The notification code is in the high word of lParam.
            int id = static_cast<int16_t>(h.wParam), code = HIWORD(h.lParam);
            // Focus changes are left out so that tests can count clicks and changes exactly. The
            // id is checked too, because a code has a meaning just for its own kind of control.
            bool focusNote = (id == IdEdit && (code == EN_SETFOCUS || code == EN_KILLFOCUS)) ||
                             ((id == IdList || id == IdPlainList) && (code == LBN_SETFOCUS || code == LBN_KILLFOCUS));
            if (!focusNote) out.push_back({id, code});
        }
    return out;
}

std::vector<std::pair<int, int>> scrolls() {
    std::vector<std::pair<int, int>> out;
    for (const Heard& h : state().heard)
        if (h.msg == WM_HSCROLL || h.msg == WM_VSCROLL) out.push_back({h.wParam, static_cast<int16_t>(LOWORD(h.lParam))});
    return out;
}

// Uses EXPECT because ASSERT can't be used in a function that returns a value; on failure the
// caller gets 0.
HWND start_sample(harness::Session& s) {
    set_run(Run::SampleModal);
    s.start(program(), "");
    auto w = s.findWindow("Sample Dialog");
    EXPECT_TRUE(w.has_value());
    return w ? w->hwnd : 0;
}

POINT centre(const harness::ControlInfo& c) { return POINT{(c.rect.left + c.rect.right) / 2, (c.rect.top + c.rect.bottom) / 2}; }

}  // namespace sample
