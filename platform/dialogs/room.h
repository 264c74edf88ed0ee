// What the dialog room's files share: the dialog manager's view of a dialog,
// the drawing helpers every control paints with, and the notification helpers.
#pragma once
#include <string>
#include "platform/internal/layer.h"

namespace tavik::dialogs {

// ---- the dialog manager (manager.cpp) ----
void register_dialog_class();
void reset_manager();
// A dialog from a template (in dialog units); modal dialogs are shown by run_modal.
HWND create_dialog(HINSTANCE inst, const DialogTemplate& tpl, HWND owner, DLGPROC proc, LPARAM param, bool modal);
int run_modal(HWND dialog, HWND owner);
bool is_dialog(HWND hwnd);
void set_initial_focus(HWND dialog, HWND control);   // overrides the first tab stop
HWND dialog_of(HWND control);                        // the dialog a control sits in, or 0
// Sets the focus the way the dialog manager does (an edit gets its text selected,
// a push button becomes the default one).
void dialog_focus(HWND dialog, HWND control);

// ---- the controls ----
void register_button_class();
void register_static_class();
void register_edit_class();
void register_listbox_class();
void register_scrollbar_class();
void reset_buttons();
void reset_statics();
void reset_edits();
void reset_listboxes();
void reset_scrollbars();
// The auto radio button rule: check `button`, clear every other radio button of its group.
void check_in_group(HWND button);

// ---- drawing (draw.cpp) ----
COLORREF sys_colour(int index);
void fill(HDC hdc, const RECT& r, COLORREF colour);
void frame(HDC hdc, const RECT& r, COLORREF colour);   // one pixel inside r
void hline(HDC hdc, int x0, int x1, int y, COLORREF colour);   // [x0, x1)
void vline(HDC hdc, int x, int y0, int y1, COLORREF colour);   // [y0, y1)
void dotted_frame(HDC hdc, const RECT& r);             // the focus rectangle
// The raised grey face of a button: black border with cut corners, shading inside.
void button_face(HDC hdc, const RECT& r, bool pushed, bool thickBorder);
int text_width(HDC hdc, const std::string& s);
int text_height(HDC hdc);
enum class Align { Left, Center, Right };
// Text inside r, wrapped at word boundaries when `wrap`; '&' marks the next letter
// as the key of the control (underlined) when `prefix`. Returns the height used.
int draw_label(HDC hdc, const std::string& text, const RECT& r, Align align, bool wrap, bool prefix,
               COLORREF colour, bool vcenter = false);
// Lines of text wrapped to `width` pixels, for measuring before drawing.
std::vector<std::string> wrap_lines(HDC hdc, const std::string& text, int width);
std::string strip_prefix(const std::string& text, int* underlined);

// The font a control was given with WM_SETFONT (0: the system font).
HFONT select_font(HDC hdc, HFONT font);

// ---- sessions ----
// A user's session: a display someone looks at (not headless, no test driving it).
bool real_session();

// ---- notifications ----
void notify_parent(HWND control, WORD code);   // WM_COMMAND id, MAKELPARAM(control, code)
std::string window_class(HWND hwnd);           // upper case

}  // namespace tavik::dialogs
