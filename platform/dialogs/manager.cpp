// The dialog manager: dialogs built from the program's templates, the modal
// loop, the default dialog procedure, the dialog keys and mnemonics
// (IsDialogMessage) and the helpers that reach dialog items by id.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/dialogs/room.h"

namespace tavik::dialogs {

namespace {

// The class is registered and its windows are created under this one name, so
// register_dialog_class and create_dialog must keep using the same constant.
const char* const DialogClass = "#32770";

// The manager's state for one dialog window, held in dialogs() under its handle. create_dialog
// adds the entry once the window exists, and WM_NCDESTROY removes it.
struct Dialog {
    DLGPROC proc = nullptr;
    HFONT font = 0;           // created for the template's font; 0: the system font
    bool ownFont = false;
    bool modal = false;
    // Set by EndDialog and polled by run_modal. create_dialog reads it too, so a modeless dialog
    // that ends itself in WM_INITDIALOG is not shown.
    bool ended = false;
    int result = 0;
    int defId = 0;            // the template's default push button, 0: none
    HWND savedFocus = 0;      // the control that had the focus when the dialog was left
    // Pixels for 4 horizontal and 8 vertical dialog units, measured from the dialog's own font.
    int baseX = 8, baseY = 16;
};

// Map nodes stay put when other dialogs are added, so a Dialog pointer lasts until its own entry
// is erased. Sending a message can destroy the dialog and erase that entry, which is why callers
// look it up again afterwards.
std::map<HWND, Dialog>& dialogs() {
    static std::map<HWND, Dialog> d;
    return d;
}

// Null for a window that is gone, even if an entry under its handle were left, and for a window
// that is not a dialog.
Dialog* find(HWND hwnd) {
    if (!hwnd || !IsWindow(hwnd)) return nullptr;
    auto it = dialogs().find(hwnd);
    return it == dialogs().end() ? nullptr : &it->second;
}

DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
// Tests the control's own WS_VISIBLE bit and not whether it can be seen on screen, so controls
// count as usable while create_dialog still keeps their dialog hidden.
bool usable(HWND hwnd) { return IsWindow(hwnd) && (style_of(hwnd) & WS_VISIBLE) && IsWindowEnabled(hwnd); }

bool is_push_button(HWND hwnd) {
    LRESULT code = SendMessage(hwnd, WM_GETDLGCODE, 0, 0);
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// A snapshot of the direct children in window order, so callers can send messages while walking
// it. A handle in it may die on the way; usable() tests IsWindow first for that reason.
std::vector<HWND> controls_of(HWND dialog) {
    std::vector<HWND> out;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
    return out;
}

// Base units of a font: the average width of the 52 letters and the height.
void base_units_of(HFONT font, int* x, int* y) {
    *x = 8;
    *y = 16;
    HDC hdc = GetDC(0);
    if (!hdc) return;
    HGDIOBJ old = select_font(hdc, font);
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    DWORD e = GetTextExtent(hdc, letters, 52);
    TEXTMETRIC tm{};
    // Adding 26, half of 52, rounds to the nearest pixel: an extent of 390 gives 416 / 52 = 8,
    // while 389 gives 7.
    if (LOWORD(e) > 0) *x = std::max(1, (LOWORD(e) + 26) / 52);
    if (GetTextMetrics(hdc, &tm) && tm.tmHeight > 0) *y = tm.tmHeight;
    SelectObject(hdc, old);
    ReleaseDC(0, hdc);
}

HWND first_tab_stop(HWND dialog) {
    for (HWND c : controls_of(dialog))
        if (usable(c) && (style_of(c) & WS_TABSTOP)) return c;
    // No tab stop: the first control that takes the keys.
    for (HWND c : controls_of(dialog))
        if (usable(c) && !(SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_STATIC)) return c;
    return 0;
}

// The default push button follows the focus among push buttons; elsewhere
// the template's default button shows it.
void show_default(HWND dialog, Dialog& d, HWND focus) {
    HWND want = (focus && is_push_button(focus)) ? focus : (d.defId ? GetDlgItem(dialog, d.defId) : 0);
    for (HWND c : controls_of(dialog)) {
        if (!is_push_button(c)) continue;
        // Asking for the present state first means only buttons that change get BM_SETSTYLE and
        // its redraw. With OK as the template's default, focus on Cancel makes Cancel the default
        // and OK plain; moving on to an edit control turns both back.
        bool isDef = (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
        if (c == want && !isDef) SendMessage(c, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        if (c != want && isDef) SendMessage(c, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
}

// WM_COMMAND as a click of button `id` sends it (lParam names the button when there is one).
void command(HWND dialog, int id) {
    HWND b = GetDlgItem(dialog, id);
    // The id travels in wParam, the button's handle in the low word of lParam and the notification
    // in the high word. With no such button the handle is 0 and the command is still sent, so a
    // procedure hears Enter and Escape without having those buttons.
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(b, BN_CLICKED));
}

// Falls back to the first tab stop when the remembered control is gone, hidden, disabled or no
// longer inside this dialog. With no candidate at all the focus stays where it is.
void restore_focus(HWND dialog, Dialog& d) {
    HWND f = d.savedFocus;
    if (!f || !IsWindow(f) || !IsChild(dialog, f) || !usable(f)) f = first_tab_stop(dialog);
    if (f) dialog_focus(dialog, f);
}

// FALSE means the program's procedure left the message alone, or none is attached yet; *result is
// then untouched and the caller goes on to the default handling.
BOOL call_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    Dialog* d = find(hwnd);
    if (!d || !d->proc) return FALSE;
    // Copied out because the procedure may destroy the dialog, which erases the entry d points to.
    DLGPROC proc = d->proc;
    // Cleared so that an answer left by an earlier message is not returned for this one. A message
    // sent to the same dialog from inside the procedure clears it as well, so a procedure should
    // set DWL_MSGRESULT last, just before it returns.
    SetWindowLong(hwnd, DWL_MSGRESULT, 0);
    BOOL handled = proc(hwnd, msg, wParam, lParam);
    if (!handled) return FALSE;
    // These answer with the procedure's own result, the rest through DWL_MSGRESULT.
    if (msg == WM_CTLCOLOR || msg == WM_INITDIALOG) *result = handled;
    else *result = IsWindow(hwnd) ? GetWindowLong(hwnd, DWL_MSGRESULT) : 0;
    return TRUE;
}

LRESULT dialog_window_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT r = 0;
    // Handled apart from call_proc because the entry goes away here. The program's procedure sees
    // the message first, while the entry still exists, and its answer is ignored; then the font
    // the manager created is deleted and the entry erased.
    if (msg == WM_NCDESTROY) {
        Dialog* d = find(hwnd);
        if (d && d->proc) d->proc(hwnd, msg, wParam, lParam);
        if (d && d->ownFont && d->font) DeleteObject(d->font);
        dialogs().erase(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    // The program's procedure gets the first say; DefDlgProc runs only for what it does not
    // handle.
    if (call_proc(hwnd, msg, wParam, lParam, &r)) return r;
    return DefDlgProc(hwnd, msg, wParam, lParam);
}

// Whole-number division drops the fraction. With a base of 8 by 16, 50 units across are 100 pixels
// and 14 units down are 28.
int to_pixels_x(int du, int baseX) { return (du * baseX) / 4; }
int to_pixels_y(int du, int baseY) { return (du * baseY) / 8; }

// Closing a dialog is pressing its Cancel. A modal dialog without a Cancel
// of its own that lets the close pass unanswered is its program's whole
// face over a main window (the launcher's): the close goes on to that window,
// so Alt+F4 or the frame's close ends the program as its user means.
void close_as_cancel(HWND dialog) {
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    // A disabled Cancel means the dialog may not be closed now: the user hears a beep and no
    // command is sent.
    if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return;
    }
    SendMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, BN_CLICKED));
    // Looked up again because the command may have ended or destroyed the dialog; in either case
    // nothing is passed on to the owner.
    Dialog* d = find(dialog);
    if (cancel || !d || !d->modal || d->ended) return;
    HWND owner = GetWindow(dialog, GW_OWNER);
    // Posted rather than sent, so the owner handles the close from the message loop after this
    // handler has returned. An owner that is itself a dialog is left alone.
    if (owner && !is_dialog(owner)) PostMessage(owner, WM_CLOSE, 0, 0);
}

// ---- the dialog keys ----

void tab_key(HWND dialog, HWND focus, bool back) {
    // Focus on the dialog window itself is passed as 0, which makes the search start at the first
    // control, or at the last one when going back.
    if (HWND next = GetNextDlgTabItem(dialog, focus != dialog ? focus : 0, back)) dialog_focus(dialog, next);
}

// An arrow moves within the focus's group; onto an automatic radio button it also chooses it.
void arrow_key(HWND dialog, HWND focus, WPARAM vk) {
    if (focus == dialog) return;
    HWND next = GetNextDlgGroupItem(dialog, focus, vk == VK_LEFT || vk == VK_UP);
    // Getting the same control back means the group has no other usable member, so a lone radio
    // button is not clicked again.
    if (!next || next == focus) return;
    dialog_focus(dialog, next);
    // Focus handlers can move the focus or destroy the control, so the click follows only if the
    // focus really arrived. The DLGC_RADIOBUTTON test comes before the style test because the low
    // four style bits are a button type only for buttons.
    if (IsWindow(next) && GetFocus() == next && (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) &&
        (style_of(next) & 0x0F) == BS_AUTORADIOBUTTON)
        SendMessage(next, BM_CLICK, 0, 0);
}

// Enter presses the push button that has the focus, else the default one (or OK).
void return_key(HWND dialog, const Dialog& d, HWND focus) {
    int id = 0;
    // A focused push button that is disabled does not count, and Enter then goes to the default
    // button.
    if (focus != dialog && is_push_button(focus) && IsWindowEnabled(focus)) id = GetDlgCtrlID(focus);
    else id = d.defId ? d.defId : IDOK;
    HWND b = GetDlgItem(dialog, id);
    // A disabled target swallows Enter with a beep. A target that does not exist lets the command
    // through, so a dialog without an OK button still receives IDOK.
    if (b && !IsWindowEnabled(b)) {
        MessageBeep(0);
        return;
    }
    command(dialog, id);
}

// Works like close_as_cancel up to the command, but an unanswered Escape is not passed on to an
// owner window.
void escape_key(HWND dialog) {
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return;
    }
    command(dialog, IDCANCEL);
}

// Tab, the arrows, Enter and Escape, unless the focus wants the key itself.
bool dialog_key(HWND dialog, const Dialog& d, const MSG& msg) {
    HWND focus = msg.hwnd;
    // The message itself goes along in lParam, so a control can base its answer on the very key
    // pressed.
    LRESULT code = SendMessage(focus, WM_GETDLGCODE, msg.wParam, PtrToLParam(&msg));
    // A negative key state means the key is down. With Ctrl held, the key goes to the focused
    // control as ordinary input.
    if ((code & DLGC_WANTALLKEYS) || GetKeyState(VK_CONTROL) < 0) return false;
    switch (msg.wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB) return false;
        tab_key(dialog, focus, GetKeyState(VK_SHIFT) < 0);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (code & DLGC_WANTARROWS) return false;
        // The key counts as used even if the focus could not move, so the control does not get it
        // as well.
        arrow_key(dialog, focus, msg.wParam);
        return true;
    // Only DLGC_WANTALLKEYS, tested above, keeps Enter and Escape from the dialog; the Tab and
    // arrow answers have no effect on them.
    case VK_RETURN:
        return_key(dialog, d, focus);
        return true;
    case VK_ESCAPE:
        escape_key(dialog);
        return true;
    default:
        return false;
    }
}

// ---- mnemonics ----

// The letter a label or button underlines ('&' before it), lower case; 0: none.
int mnemonic_of(HWND control) {
    // Only labels and buttons are asked for their text, so an '&' typed into an edit control does
    // not become a mnemonic.
    if (!(SendMessage(control, WM_GETDLGCODE, 0, 0) & (DLGC_STATIC | DLGC_BUTTON))) return 0;
    // The class is checked as well because the SS_NOPREFIX bit has its own meaning in the styles
    // of other classes.
    if (window_class(control) == "STATIC" && (style_of(control) & SS_NOPREFIX)) return 0;
    char text[256];
    int n = GetWindowText(control, text, sizeof text);
    int at = -1;
    std::string shown = strip_prefix(std::string(text, static_cast<size_t>(std::max(n, 0))), &at);
    return at >= 0 ? std::tolower(static_cast<unsigned char>(shown[static_cast<size_t>(at)])) : 0;
}

// The usable control with this letter, looked for from the one after the
// focus, so that a letter two controls share moves between them.
HWND mnemonic_control(HWND dialog, HWND focus, int ch) {
    std::vector<HWND> list = controls_of(dialog);
    int n = static_cast<int>(list.size());
    int at = static_cast<int>(std::find(list.begin(), list.end(), focus) - list.begin());
    // A focus that is not a direct child gives at = n. Moving it to the last index makes the
    // search start at the first control: with n = 4, at is 3 and (3 + 1) % 4 is 0. At k = n the
    // search comes round to the focus itself, so that is tried last.
    if (at >= n) at = n - 1;
    for (int k = 1; k <= n; ++k) {
        HWND c = list[static_cast<size_t>((at + k) % n)];
        if (usable(c) && mnemonic_of(c) == ch) return c;
    }
    return 0;
}

// A label (or group box) hands the focus to the first control after it that takes it.
void focus_after_label(HWND dialog, HWND label) {
    std::vector<HWND> list = controls_of(dialog);
    auto it = std::find(list.begin(), list.end(), label);
    // The label must be in the list, since the walk steps past it before the first test. The
    // search stops at the last control and does not wrap round.
    for (++it; it < list.end(); ++it)
        if (usable(*it) && !(SendMessage(*it, WM_GETDLGCODE, 0, 0) & DLGC_STATIC)) {
            dialog_focus(dialog, *it);
            return;
        }
}

// Alt+letter, or the letter alone where the focus takes no characters: a
// push button is pressed, a check box or radio button gets the focus and is
// clicked, a label moves the focus on. False: no control has the letter.
bool mnemonic_key(HWND dialog, const MSG& msg) {
    HWND focus = msg.hwnd;
    // Only WM_CHAR is held back here. WM_SYSCHAR, the Alt form, goes on, so mnemonics work while
    // the focus is in a control that takes text.
    if (msg.message == WM_CHAR && focus != dialog && (SendMessage(focus, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS))
        return false;
    int ch = std::tolower(static_cast<unsigned char>(msg.wParam & 0xFF));
    // Leaves out the space and the control characters that Enter, Tab and Escape produce; it also
    // drops the 0 that mnemonic_of uses for "no letter", which would otherwise match each control
    // without one.
    if (ch <= ' ') return false;
    HWND c = mnemonic_control(dialog, focus, ch);
    if (!c) return false;
    LRESULT code = SendMessage(c, WM_GETDLGCODE, 0, 0);
    if (code & DLGC_STATIC) focus_after_label(dialog, c);
    else if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) SendMessage(c, BM_CLICK, 0, 0);
    else {
        dialog_focus(dialog, c);
        // Taking the focus can run handlers that destroy the control.
        if (IsWindow(c)) SendMessage(c, BM_CLICK, 0, 0);
    }
    return true;
}

}  // namespace

// Runs for each dialog created, so it returns early once the class is known.
void register_dialog_class() {
    WNDCLASS wc{};
    if (GetClassInfo(0, DialogClass, &wc)) return;
    wc.style = CS_SAVEBITS | CS_DBLCLKS;
    wc.lpfnWndProc = dialog_window_proc;
    // Extra bytes in each dialog window, where SetWindowLong keeps DWL_MSGRESULT for call_proc.
    wc.cbWndExtra = 30;
    wc.hInstance = 0;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = DialogClass;
    RegisterClass(&wc);
}

// Forgets the entries without destroying the windows. A dialog window still alive afterwards is
// treated as a plain one and falls through to DefWindowProc.
void reset_manager() { dialogs().clear(); }

bool is_dialog(HWND hwnd) { return find(hwnd) != nullptr; }

HWND dialog_of(HWND control) {
    for (HWND h = control; h && IsWindow(h); h = GetParent(h)) {
        if (is_dialog(h)) return h;
        // GetParent of a window without WS_CHILD can give its owner, so the walk stops there
        // rather than report the owner's dialog for a control in another window.
        if (!(style_of(h) & WS_CHILD)) break;
    }
    return 0;
}

// Meant for WM_INITDIALOG: it only notes the control, and restore_focus moves the focus when the
// dialog is shown. The choice lasts if the procedure then returns nonzero; after a zero answer
// create_dialog overwrites it.
void set_initial_focus(HWND dialog, HWND control) {
    if (Dialog* d = find(dialog)) d->savedFocus = control;
}

void dialog_focus(HWND dialog, HWND control) {
    Dialog* d = find(dialog);
    if (!d || !control || !IsWindow(control)) return;
    // Controls that support selection have all their text selected on arrival, so typing replaces
    // it.
    if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, -1);
    // Noted before SetFocus because the focus change can activate the dialog, and the
    // restore_focus run by that activation must find the new control and not the old one.
    d->savedFocus = control;
    SetFocus(control);
    // Looked up again, as focus handlers may have destroyed the dialog. If the focus ended up
    // elsewhere, 0 is passed and the template's default button shows as default.
    if ((d = find(dialog))) show_default(dialog, *d, GetFocus() == control ? control : 0);
}

// Builds the window in a fixed order: font, base units, frame, controls, then the program's
// procedure and WM_INITDIALOG. A modal dialog comes back still hidden, for run_modal to show. The
// result is 0 if the window could not be made or was destroyed along the way.
HWND create_dialog(HINSTANCE inst, const DialogTemplate& tpl, HWND owner, DLGPROC proc, LPARAM param, bool modal) {
    dialogs_register_classes();
    if (owner && !IsWindow(owner)) owner = 0;
    Dialog d;
    d.modal = modal;
    if (tpl.fontName && tpl.fontName[0]) {
        LOGFONT lf{};
        int points = tpl.pointSize > 0 ? tpl.pointSize : 8;
        // Points become pixels at 96 to the inch, rounded: 8 points give (768 + 36) / 72 = 11. The
        // negative sign asks for that character height rather than a cell height.
        lf.lfHeight = static_cast<int16_t>(-((points * 96 + 36) / 72));
        lf.lfWeight = FW_BOLD;   // the dialog manager of the era drew its fonts bold
        lf.lfCharSet = ANSI_CHARSET;
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", tpl.fontName);
        d.font = CreateFontIndirect(&lf);
        // If the font cannot be made, font stays 0: the system font is used and there is nothing
        // to delete later.
        d.ownFont = d.font != 0;
    }
    base_units_of(d.font, &d.baseX, &d.baseY);

    // The template places the dialog in the owner's client area, or on the screen.
    POINT origin{0, 0};
    if (owner) ClientToScreen(owner, &origin);
    int cx = to_pixels_x(tpl.cx, d.baseX), cy = to_pixels_y(tpl.cy, d.baseY);
    int x = origin.x + to_pixels_x(tpl.x, d.baseX), y = origin.y + to_pixels_y(tpl.y, d.baseY);
    // Created hidden so the user does not see it half built; the template's own WS_VISIBLE is read
    // again at the end.
    DWORD style = tpl.style & ~WS_VISIBLE;
    if (!(style & WS_CHILD)) style |= WS_POPUP & tpl.style;
    DWORD ex = (tpl.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
    HWND hwnd = CreateWindowEx(ex, DialogClass, tpl.caption ? tpl.caption : "", style, x, y, cx, cy, owner, 0, inst, nullptr);
    if (!hwnd) {
        // The window has no entry yet, so the WM_NCDESTROY handler would not free the font.
        if (d.ownFont) DeleteObject(d.font);
        return 0;
    }
    // The template gives the client area; the frame goes around it.
    RECT wr, cr;
    GetWindowRect(hwnd, &wr);
    GetClientRect(hwnd, &cr);
    // The client rectangle starts at 0, so its right and bottom are its size. A window 200 wide
    // with a client width of 194 has 6 pixels of frame, and the final width becomes 206.
    int fw = (wr.right - wr.left) - cr.right, fh = (wr.bottom - wr.top) - cr.bottom;
    int W = cx + fw, H = cy + fh;
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    if (sw > 0 && sh > 0) {
        // The outer max wins for a dialog larger than the screen, keeping its top left corner in
        // view. On a 640 wide screen, a 300 wide dialog asked for at 500 moves to 340; a 700 wide
        // one stands at 0.
        x = std::max(0, std::min(x, sw - W));
        y = std::max(0, std::min(y, sh - H));
    }
    MoveWindow(hwnd, x, y, W, H, FALSE);
    // Messages sent before this point find no entry and get DefWindowProc. From here DefDlgProc
    // answers, but proc is still null, so the program's procedure hears nothing yet.
    dialogs()[hwnd] = d;

    HFONT font = d.font;
    for (const DialogItemTemplate& it : tpl.items) {
        if (!it.className) continue;
        DWORD cs = it.style | WS_CHILD | WS_VISIBLE;
        HWND c = CreateWindowEx(0, it.className, it.text ? it.text : "", cs, to_pixels_x(it.x, d.baseX),
                                to_pixels_y(it.y, d.baseY), to_pixels_x(it.cx, d.baseX), to_pixels_y(it.cy, d.baseY), hwnd,
                                static_cast<HMENU>(static_cast<WORD>(it.id)), inst, nullptr);
        if (!c) continue;
        if (font) SendMessage(c, WM_SETFONT, font, FALSE);
        Dialog* pd = find(hwnd);
        // The first button with the default style wins and later ones do not replace it. The entry
        // is looked up for each item because creating a control runs other window procedures.
        if (pd && !pd->defId && window_class(c) == "BUTTON" && (it.style & 0x0F) == BS_DEFPUSHBUTTON) pd->defId = it.id;
    }
    if (!find(hwnd)) return 0;
    // Attached only when all the controls have been created, so the procedure can reach its items
    // by id from its first message, WM_INITDIALOG.
    find(hwnd)->proc = proc;
    HWND first = first_tab_stop(hwnd);
    LRESULT init = 0;
    if (!call_proc(hwnd, WM_INITDIALOG, first, param, &init)) init = 0;
    Dialog* pd = find(hwnd);
    if (!pd) return 0;
    // Nonzero leaves the focus to the manager: the control from set_initial_focus, else the first
    // tab stop. Zero means the procedure set the focus itself, so the present focus is noted if it
    // lies in this dialog; otherwise 0 lets restore_focus choose.
    if (init) {
        if (!pd->savedFocus) pd->savedFocus = first_tab_stop(hwnd);
    } else {
        HWND f = GetFocus();
        pd->savedFocus = (f && IsChild(hwnd, f)) ? f : 0;
    }
    if (!modal && (tpl.style & WS_VISIBLE) && !pd->ended) {
        ShowWindow(hwnd, SW_SHOWNORMAL);
        if (IsWindow(hwnd)) UpdateWindow(hwnd);
    }
    return IsWindow(hwnd) ? hwnd : 0;
}

// Returns the value given to EndDialog, -1 if the handle is no dialog, or 0 if the dialog was
// destroyed before its loop could read a result.
int run_modal(HWND dialog, HWND owner) {
    Dialog* d = find(dialog);
    if (!d) return -1;
    // Climbs from a child to its top-level window, since disabling only the child would leave the
    // frame and its other children open to input.
    HWND ownerTop = owner;
    while (ownerTop && (style_of(ownerTop) & WS_CHILD)) ownerTop = GetParent(ownerTop);
    bool disabled = false;
    // An owner that is already disabled, for example by an outer modal dialog, is left as it is
    // and is not enabled at the end either.
    if (ownerTop && IsWindowEnabled(ownerTop) && !d->ended) {
        EnableWindow(ownerTop, FALSE);
        disabled = true;
    }
    // A dialog that ended itself in WM_INITDIALOG is not shown, and the loop below does not run.
    if ((d = find(dialog)) && !d->ended) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        if (IsWindow(dialog)) UpdateWindow(dialog);
        if ((d = find(dialog))) restore_focus(dialog, *d);
    }
    MSG msg;
    while ((d = find(dialog)) && !d->ended) {
        // WM_QUIT is posted again with its exit code so that the loop outside this one ends too.
        if (!GetMessage(&msg, 0, 0, 0)) {
            PostQuitMessage(msg.wParam);
            break;
        }
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    int result = 0;
    // Read before DestroyWindow, which erases the entry.
    if ((d = find(dialog))) result = d->result;
    // The owner is enabled again before the dialog goes, so the activation returns to it.
    if (disabled && IsWindow(ownerTop)) EnableWindow(ownerTop, TRUE);
    if (IsWindow(dialog)) DestroyWindow(dialog);
    return result;
}

}  // namespace tavik::dialogs

using namespace tavik;
using namespace tavik::dialogs;

// Returns -1 both when the template is not found and when the window cannot be created, so a
// program should not use -1 as a result of its own.
int DialogBoxParam(HINSTANCE inst, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM initParam) {
    const DialogTemplate* tpl = find_dialog(inst, templateName);
    if (!tpl) return -1;
    HWND dialog = create_dialog(inst, *tpl, owner, proc, initParam, true);
    if (!dialog) return -1;
    return run_modal(dialog, owner && IsWindow(owner) ? owner : 0);
}

int DialogBox(HINSTANCE inst, LPCSTR templateName, HWND owner, DLGPROC proc) {
    return DialogBoxParam(inst, templateName, owner, proc, 0);
}

HWND CreateDialogParam(HINSTANCE inst, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM initParam) {
    const DialogTemplate* tpl = find_dialog(inst, templateName);
    if (!tpl || fault_hit(Fault::CreateDialog)) return 0;
    return create_dialog(inst, *tpl, owner, proc, initParam, false);
}

HWND CreateDialog(HINSTANCE inst, LPCSTR templateName, HWND owner, DLGPROC proc) {
    return CreateDialogParam(inst, templateName, owner, proc, 0);
}

// Only marks the dialog, so the procedure that calls it runs on with a live window. A second call
// before the loop looks replaces the result.
void EndDialog(HWND dialog, int result) {
    Dialog* d = find(dialog);
    if (!d) return;
    d->ended = true;
    d->result = result;
    // A modal dialog ends when its loop next looks; a modeless one is only hidden.
    if (!d->modal) ShowWindow(dialog, SW_HIDE);
}

LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    Dialog* d = find(dialog);
    if (!d) return DefWindowProc(dialog, msg, wParam, lParam);
    switch (msg) {
    case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(dialog, &r);
        // wParam carries the device context here; returning 1 says the background is done.
        fill(wParam, r, sys_colour(COLOR_WINDOW));
        return 1;
    }
    // The window is not destroyed here. Closing arrives as an IDCANCEL command, so a modeless
    // dialog goes away only if its procedure acts on that.
    case WM_CLOSE:
        close_as_cancel(dialog);
        return 0;
    case WM_ACTIVATE:
        if (wParam == WA_INACTIVE) {
            // The focus is noted on leaving, so coming back to the dialog returns to the same
            // control.
            HWND f = GetFocus();
            if (f && IsChild(dialog, f)) d->savedFocus = f;
        } else {
            restore_focus(dialog, *d);
        }
        return 0;
    // The dialog window should not keep the focus itself; it hands it to a control, if there is a
    // usable one.
    case WM_SETFOCUS:
        restore_focus(dialog, *d);
        return 0;
    case WM_NEXTDLGCTL: {
        HWND target = 0;
        // A nonzero low word makes wParam the handle of the control to go to; otherwise wParam is
        // a direction, nonzero for back. Both ways end in dialog_focus, so the default button
        // follows, which a bare SetFocus does not do for push buttons.
        if (LOWORD(lParam)) {
            target = wParam;
            if (!target || !IsWindow(target) || !IsChild(dialog, target)) return 0;
        } else {
            HWND f = GetFocus();
            target = GetNextDlgTabItem(dialog, (f && IsChild(dialog, f)) ? f : 0, wParam != 0);
            if (!target) return 0;
        }
        dialog_focus(dialog, target);
        return 0;
    }
    case WM_GETFONT:
        return d->font;
    case WM_SHOWWINDOW:
        if (!wParam) {
            HWND f = GetFocus();
            if (f && IsChild(dialog, f)) d->savedFocus = f;
        }
        return DefWindowProc(dialog, msg, wParam, lParam);
    case WM_CTLCOLOR:
        return 0;
    default:
        return DefWindowProc(dialog, msg, wParam, lParam);
    }
}

// TRUE means the message has been dealt with, dispatch included, so the caller must not dispatch
// it again.
BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    Dialog* d = find(dialog);
    if (!d || !msg || !msg->hwnd) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    // A key the dialog does not take reaches TranslateMessage below, which produces the WM_CHAR or
    // WM_SYSCHAR that mnemonic_key sees on a later call.
    if (msg->message == WM_KEYDOWN && dialog_key(dialog, *d, *msg)) return TRUE;
    if ((msg->message == WM_CHAR || msg->message == WM_SYSCHAR) && mnemonic_key(dialog, *msg)) return TRUE;
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
    if (!dialog || !IsWindow(dialog)) return 0;
    // Searches direct children only and compares 16 bits, so ids -1 and 65535 are the same. Among
    // duplicates the first in window order wins.
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (static_cast<WORD>(GetWindowWord(c, GWW_ID)) == static_cast<WORD>(id)) return c;
    return 0;
}

int GetDlgCtrlID(HWND control) {
    if (!control || !IsWindow(control)) return 0;
    // The sign is restored: an item created with id -1 is stored as 65535 and read back as -1. A
    // dead handle gives 0, the same as a control whose id is 0.
    return static_cast<int16_t>(GetWindowWord(control, GWW_ID));
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    if (HWND c = GetDlgItem(dialog, id)) SetWindowText(c, text ? text : "");
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Emptied first, so a missing control leaves an empty string and not old contents.
    buffer[0] = 0;
    HWND c = GetDlgItem(dialog, id);
    if (!c) return 0;
    int n = GetWindowText(c, buffer, size);
    buffer[size - 1] = 0;
    return std::clamp(n, 0, size - 1);
}

void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    char text[16];
    // Signed values are taken as 16 bits wide: 65535 is shown as "-1" and 40000 as "-25536".
    if (isSigned) std::snprintf(text, sizeof text, "%d", static_cast<int16_t>(value));
    else std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
    SetDlgItemText(dialog, id, text);
}

// Accepts spaces, a '-' if isSigned, digits, then spaces up to the end. Failure gives 0, which
// only *translated tells apart from a real zero.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated) *translated = FALSE;
    char text[64];
    if (!GetDlgItem(dialog, id)) return 0;
    GetDlgItemText(dialog, id, text, sizeof text);
    const char* p = text;
    while (*p == ' ') ++p;
    bool negative = false;
    if (isSigned && *p == '-') {
        negative = true;
        ++p;
    }
    if (*p < '0' || *p > '9') return 0;
    long v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (*p - '0');
        // Checked at each digit, so a long row of digits cannot overflow v.
        if (v > 65535) return 0;
        ++p;
    }
    while (*p == ' ') ++p;
    // Anything left over refuses the whole text: "12 " is 12, but "12a" fails.
    if (*p) return 0;
    if (negative) v = -v;
    // With isSigned, "-32768" passes and "40000" fails; without it, "40000" passes.
    if (isSigned ? (v < -32768 || v > 32767) : v > 65535) return 0;
    if (translated) *translated = TRUE;
    return static_cast<UINT>(v);
}

void CheckDlgButton(HWND dialog, int id, UINT check) {
    if (HWND c = GetDlgItem(dialog, id)) SendMessage(c, BM_SETCHECK, check, 0);
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND c = GetDlgItem(dialog, id);
    // Gives 0 for an unchecked button and for a missing one alike.
    return c ? static_cast<UINT>(SendMessage(c, BM_GETCHECK, 0, 0)) : 0;
}

void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    for (HWND c : controls_of(dialog)) {
        int id = GetDlgCtrlID(c);
        // Controls outside the id range keep their state. A checkId outside the range clears all
        // the buttons within it.
        if (id < firstId || id > lastId) continue;
        SendMessage(c, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND c = GetDlgItem(dialog, id);
    return c ? SendMessage(c, msg, wParam, lParam) : 0;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    if (!dialog || !IsWindow(dialog)) return 0;
    std::vector<HWND> list = controls_of(dialog);
    if (list.empty()) return 0;
    int n = static_cast<int>(list.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (list[static_cast<size_t>(i)] == control) at = i;
    int step = previous ? -1 : 1;
    // Without a known control the start is chosen so that the first step lands on an end: among 5
    // controls, forward starts at 4 and reaches 0, back starts at 0 and reaches 4.
    int start = at >= 0 ? at : (previous ? 0 : n - 1);
    for (int k = 1; k <= n; ++k) {
        // The remainder of a negative number is negative in C++, so n is added before the second
        // one: (0 - 1) % 5 + 5 gives 4.
        HWND c = list[static_cast<size_t>(((start + step * k) % n + n) % n)];
        if (usable(c) && (style_of(c) & WS_TABSTOP)) return c;
    }
    // With no usable tab stop the caller gets its own control back, which may be 0.
    return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    if (!dialog || !IsWindow(dialog)) return 0;
    std::vector<HWND> list = controls_of(dialog);
    int n = static_cast<int>(list.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (list[static_cast<size_t>(i)] == control) at = i;
    if (at < 0) return 0;
    // The group runs from the nearest control at or before it with WS_GROUP
    // to the control before the next WS_GROUP.
    int first = at;
    while (first > 0 && !(style_of(list[static_cast<size_t>(first)]) & WS_GROUP)) --first;
    int last = at + 1;
    while (last < n && !(style_of(list[static_cast<size_t>(last)]) & WS_GROUP)) ++last;
    int size = last - first;
    int step = previous ? -1 : 1;
    for (int k = 1; k <= size; ++k) {
        // Wraps inside the group. With WS_GROUP on controls 1 and 4, the group of control 2 is 1
        // to 3; going back from 1 gives (0 - 1) % 3 + 3 = 2, which is control 3.
        int i = first + (((at - first) + step * k) % size + size) % size;
        HWND c = list[static_cast<size_t>(i)];
        if (usable(c)) return c;
    }
    return control;
}

DWORD GetDialogBaseUnits(void) {
    int x, y;
    base_units_of(0, &x, &y);
    // Width in the low word and height in the high word, for the system font. A dialog with a font
    // of its own has other units, and MapDialogRect uses those.
    return static_cast<DWORD>(MAKELONG(x, y));
}

void MapDialogRect(HWND dialog, RECT* rect) {
    Dialog* d = find(dialog);
    // For a window that is not a dialog the rectangle stays in dialog units, unchanged.
    if (!d || !rect) return;
    rect->left = to_pixels_x(rect->left, d->baseX);
    rect->right = to_pixels_x(rect->right, d->baseX);
    rect->top = to_pixels_y(rect->top, d->baseY);
    rect->bottom = to_pixels_y(rect->bottom, d->baseY);
}

namespace tavik {

void dialogs_register_classes() {
    register_dialog_class();
    register_button_class();
    register_static_class();
    register_edit_class();
    register_listbox_class();
    register_scrollbar_class();
}

void dialogs_reset() {
    reset_manager();
    reset_buttons();
    reset_statics();
    reset_edits();
    reset_listboxes();
    reset_scrollbars();
}

}  // namespace tavik
