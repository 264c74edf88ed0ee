// MessageBox: every call recorded with its answer; a real modal box when a
// user can see it (or a test asks for one), else the recorded answer.
#include <algorithm>
#include <map>

#include "platform/dialogs/room.h"

namespace tavik::dialogs {

namespace {

struct BoxButton {
    int id;
    const char* text;
};

// Lives on show_box's stack while boxes() holds a pointer to it. That holds because run_modal
// destroys the window, and WM_NCDESTROY drops the pointer, before show_box returns.
struct Box {
    UINT type = 0;
    std::vector<BoxButton> buttons;
    int defaultId = IDOK;
    int margin = 12;
};

// The low four bits of the type choose the set, and an unknown value gets OK alone. The order is
// both the left to right order on screen and the one default_answer counts in.
std::vector<BoxButton> buttons_for(UINT type) {
    switch (type & 0x0F) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
    }
}

int default_answer(UINT type) {
    auto b = buttons_for(type);
    // Bits 8 to 11 hold the default button's index, cut to the last button: MB_YESNO with
    // MB_DEFBUTTON3 gives min(2, 1) = 1, which is No. Each set has at least one button, so size()
    // - 1 cannot wrap.
    size_t i = std::min(static_cast<size_t>((type >> 8) & 0x0F), b.size() - 1);
    return b[i].id;
}

std::map<HWND, Box*>& boxes() {
    static std::map<HWND, Box*> b;
    return b;
}

UINT icon_kind(UINT type) { return type & 0xF0; }

void draw_icon(HDC hdc, int x, int y, UINT kind) {
    RECT r{x, y, x + 32, y + 32};
    COLORREF fillColour = RGB(255, 255, 255), mark = RGB(0, 0, 0);
    const char* letter = "";
    switch (kind) {
    case MB_ICONHAND: fillColour = RGB(255, 0, 0); mark = RGB(255, 255, 255); break;
    case MB_ICONQUESTION: letter = "?"; mark = RGB(0, 0, 128); break;
    case MB_ICONEXCLAMATION: fillColour = RGB(255, 255, 0); letter = "!"; break;
    case MB_ICONASTERISK: letter = "i"; mark = RGB(0, 0, 255); break;
    // Leaves before any brush or pen is made, so there is nothing to free.
    default: return;
    }
    HBRUSH brush = CreateSolidBrush(fillColour);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ ob = SelectObject(hdc, brush), op = SelectObject(hdc, pen);
    Ellipse(hdc, r.left, r.top, r.right, r.bottom);
    // The old objects go back in first, because a brush or pen should not be deleted while it is
    // selected into a device context.
    SelectObject(hdc, ob);
    SelectObject(hdc, op);
    DeleteObject(brush);
    DeleteObject(pen);
    if (kind == MB_ICONHAND) {
        // Two crossing diagonals, each three pixels wide. At i = 9 they are centred on columns 9
        // and 22 of the icon's 32.
        for (int i = 9; i < 23; ++i)
            for (int t = -1; t <= 1; ++t) {
                SetPixel(hdc, x + i + t, y + i, mark);
                SetPixel(hdc, x + 31 - i + t, y + i, mark);
            }
        return;
    }
    draw_label(hdc, letter, r, Align::Center, false, false, mark, true);
}

BOOL box_proc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: {
        Box* box = static_cast<Box*>(LParamToPtr(lParam));
        if (!box) return TRUE;
        boxes()[dlg] = box;
        // Returning TRUE after this makes create_dialog keep the default button as the first
        // focus.
        set_initial_focus(dlg, GetDlgItem(dlg, box->defaultId));
        return TRUE;
    }
    case WM_PAINT: {
        auto it = boxes().find(dlg);
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint run even without a Box, since the area would otherwise stay
        // invalid and WM_PAINT would keep coming.
        HDC hdc = BeginPaint(dlg, &ps);
        if (hdc && it != boxes().end()) draw_icon(hdc, it->second->margin, it->second->margin, icon_kind(it->second->type));
        EndPaint(dlg, &ps);
        return TRUE;
    }
    case WM_COMMAND: {
        auto it = boxes().find(dlg);
        if (it == boxes().end()) {
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        const Box& box = *it->second;
        int id = wParam;
        // Only ids of this box's own buttons end it, so Escape in a Yes/No box is swallowed.
        bool known = std::any_of(box.buttons.begin(), box.buttons.end(), [id](const BoxButton& b) { return b.id == id; });
        if (known) EndDialog(dlg, id);
        // Escape and Close in a box with only OK mean OK; without Cancel they mean nothing.
        else if (id == IDCANCEL && box.buttons.size() == 1) EndDialog(dlg, box.buttons[0].id);
        return TRUE;
    }
    case WM_NCDESTROY:
        boxes().erase(dlg);
        return FALSE;
    default:
        return FALSE;
    }
}

int show_box(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    Box box;
    box.type = type;
    box.buttons = buttons_for(type);
    box.defaultId = default_answer(type);
    DWORD units = GetDialogBaseUnits();
    // Kept at 1 or more because du_x and du_y divide by these.
    int bx = std::max(1, static_cast<int>(LOWORD(units))), by = std::max(1, static_cast<int>(HIWORD(units)));
    int sw = std::max(320, GetSystemMetrics(SM_CXSCREEN));
    int m = box.margin;
    bool icon = icon_kind(type) != 0;

    // Measure the text with the system font to size the box.
    int textW = 0, lineH = by, lines = 1;
    if (HDC hdc = GetDC(0)) {
        HGDIOBJ old = select_font(hdc, 0);
        lineH = text_height(hdc);
        // Lines wrap at five eighths of the screen width, 400 pixels on a 640 wide screen.
        auto wrapped = wrap_lines(hdc, text, sw * 5 / 8);
        lines = std::max(1, static_cast<int>(wrapped.size()));
        for (const auto& l : wrapped) textW = std::max(textW, text_width(hdc, l));
        SelectObject(hdc, old);
        ReleaseDC(0, hdc);
    }
    int textH = lines * lineH;
    int iconW = icon ? 32 + m : 0;
    int bw = bx * 10, bh = by * 14 / 8, gap = bx * 2;
    int n = static_cast<int>(box.buttons.size());
    // Three buttons with bx = 8 take 3 * 80 + 2 * 16 = 272 pixels. The box is then as wide as the
    // widest of text with icon, button row and a fixed minimum.
    int rowW = n * bw + (n - 1) * gap;
    int W = std::max({m + iconW + textW + m, rowW + 2 * m, bx * 20});
    int bodyH = std::max(textH, icon ? 32 : 0);
    int H = m + bodyH + m + bh + m;
    // Centres text that is shorter than the icon: one line of 16 beside an icon of 32 starts 8
    // pixels below the margin.
    int textY = m + (bodyH - textH) / 2;

    // Rounds up because create_dialog rounds down when converting back. With bx = 8, 101 pixels
    // become 51 units and then 102 pixels; rounding down here would give 100 and could clip the
    // text.
    auto du_x = [bx](int px) { return (px * 4 + bx - 1) / bx; };
    auto du_y = [by](int px) { return (px * 8 + by - 1) / by; };
    DialogTemplate tpl;
    tpl.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    tpl.caption = caption.c_str();
    tpl.x = tpl.y = 0;
    tpl.cx = du_x(W);
    tpl.cy = du_y(H);
    // No font name means the system font, the one GetDialogBaseUnits measured, so create_dialog
    // converts with the same base units as above.
    tpl.fontName = nullptr;
    tpl.pointSize = 0;
    // SS_NOPREFIX shows an '&' in the message as it stands and keeps mnemonic_of from taking it
    // for a mnemonic.
    tpl.items.push_back({"STATIC", text.c_str(), -1, static_cast<DWORD>(SS_LEFT | SS_NOPREFIX), du_x(m + iconW), du_y(textY),
                         du_x(textW + 2), du_y(textH)});
    int rowX = (W - rowW) / 2;
    for (int i = 0; i < n; ++i) {
        const BoxButton& b = box.buttons[static_cast<size_t>(i)];
        // WS_GROUP on the first button starts a group of just the buttons, so the arrow keys go
        // round among them.
        DWORD style = static_cast<DWORD>((b.id == box.defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP | (i == 0 ? WS_GROUP : 0));
        tpl.items.push_back({"BUTTON", b.text, b.id, style, du_x(rowX + i * (bw + gap)), du_y(H - m - bh), du_x(bw), du_y(bh)});
    }
    HWND dlg = create_dialog(0, tpl, owner, box_proc, PtrToLParam(&box), true);
    // If the box cannot be built, the caller gets the same answer as from pressing the default
    // button.
    if (!dlg) return box.defaultId;
    // Boxes stand in the middle of the screen, whoever owns them.
    RECT wr;
    GetWindowRect(dlg, &wr);
    int ww = wr.right - wr.left, wh = wr.bottom - wr.top;
    int sh = GetSystemMetrics(SM_CYSCREEN);
    // Moved while still hidden, as run_modal is what shows it.
    MoveWindow(dlg, std::max(0, (GetSystemMetrics(SM_CXSCREEN) - ww) / 2), std::max(0, (sh - wh) / 2), ww, wh, FALSE);
    return run_modal(dlg, owner);
}

}  // namespace

bool real_session() { return backend_shows_boxes() && !idle_hook_set(); }

}  // namespace tavik::dialogs

using namespace tavik;
using namespace tavik::dialogs;

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    if (owner && !IsWindow(owner)) owner = 0;
    MessageBoxCall call{owner, text ? text : "", caption ? caption : "Error", type, 0};
    Records& r = records();
    // Recorded before the box runs, so code that runs while it is open already finds the call,
    // with answer 0.
    r.messageBoxes.push_back(call);
    size_t index = r.messageBoxes.size() - 1;
    int answer;
    if (real_session() || r.showMessageBoxes) {
        answer = show_box(owner, call.text, call.caption, type);
    } else {
        answer = r.messageBoxAnswer ? r.messageBoxAnswer(call) : default_answer(type);
    }
    // The entry is found by index because the list can grow, and move its entries, while the box
    // is open. The bounds check covers a list that was emptied meanwhile.
    if (index < records().messageBoxes.size()) records().messageBoxes[index].answer = answer;
    return answer;
}
