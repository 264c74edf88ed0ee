// USER: window classes, windows, the message queue, input, cursor, system metrics,
// message boxes, help, menus and scroll bars.
#pragma once
#include "platform/win/types.h"

// Messages (the platform's own numbers).
#define WM_NULL 0x0000
// lParam carries a CREATESTRUCT as a token, so a handler calls LParamToPtr and does not cast the
// number. A result of -1 makes the creation fail.
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
// wParam is the buffer size including the terminator, and lParam is the buffer's token from
// PtrToLParam.
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_CTLCOLOR 0x0019
#define WM_ACTIVATEAPP 0x001C
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_GETMINMAXINFO 0x0024
#define WM_NEXTDLGCTL 0x0028
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
// Character messages come from TranslateMessage, which makes them out of WM_KEYDOWN. A loop that
// skips that call gets key codes but no characters.
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_QUERYNEWPALETTE 0x030F
#define WM_PALETTECHANGED 0x0311
// Programs number their own messages from here upwards. The messages defined in this header,
// control messages included, all lie below 0x0400, so the two sets cannot collide.
#define WM_USER 0x0400

// Control messages, numbered as the 32-bit platform numbers them, so none
// falls in the WM_USER range that the savers give their own meaning.
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_LIMITTEXT 0x00C5
#define EM_SETPASSWORDCHAR 0x00CC
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
// SBM_SETPOS: wParam position, lParam redraw; SBM_SETRANGE: wParam min, lParam max;
// SBM_GETRANGE: returns MAKELONG(min, max) (a WPARAM cannot carry the pointers).
#define SBM_SETPOS 0x00E0
#define SBM_GETPOS 0x00E1
#define SBM_SETRANGE 0x00E2
// MAKELONG keeps 16 bits of each end, so the caller must restore the sign: a minimum of -5 comes
// back as 65531 from LOWORD until it is cast to int16_t.
#define SBM_GETRANGE 0x00E3
#define STM_SETICON 0x0170
#define LB_ADDSTRING 0x0180
#define LB_INSERTSTRING 0x0181
#define LB_DELETESTRING 0x0182
#define LB_RESETCONTENT 0x0184
#define LB_SETCURSEL 0x0186
#define LB_GETCURSEL 0x0188
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_SELECTSTRING 0x018C
#define LB_GETTOPINDEX 0x018E
#define LB_FINDSTRING 0x018F
#define LB_SETTOPINDEX 0x0197
#define LB_FINDSTRINGEXACT 0x01A2
#define LB_OKAY 0
// Keep list box results in a signed type. UINT is 16 bits here, so -1 stored in one becomes 65535
// and no longer compares equal to LB_ERR.
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)

// Notification codes (HIWORD of WM_COMMAND's lParam).
#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SETFOCUS 4
// Codes repeat between control kinds: this one equals BN_DOUBLECLICKED. A WM_COMMAND handler must
// look at the control id in wParam before it reads the code.
#define LBN_KILLFOCUS 5
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_MAXTEXT 0x0501

// Button check states.
#define BST_UNCHECKED 0
#define BST_CHECKED 1

// Window styles.
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// This is WS_BORDER and WS_DLGFRAME together. A window with only a border also gives a nonzero
// style & WS_CAPTION, so compare the masked value with WS_CAPTION itself.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
// Shares its bit with WS_GROUP, as WS_MAXIMIZEBOX does with WS_TABSTOP. The box meaning is for
// framed windows and the other for controls in a dialog, so check the kind of window before
// testing the bit.
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
// Has a border but not the full WS_CAPTION mask. Add WS_CAPTION to get a title bar and make the
// system menu visible.
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_TOPMOST 0x00000008L

// Dialog styles.
#define DS_SYSMODAL 0x0002L
// The template then also holds a point size and a face name after its title, and a reader must
// step over them to reach the controls.
#define DS_SETFONT 0x0040L
#define DS_MODALFRAME 0x0080L

// Button styles.
#define BS_PUSHBUTTON 0x00L
// The low four bits hold one kind, not separate flags. Mask with 0x0F and compare, because a test
// with & BS_CHECKBOX is also true for BS_AUTOCHECKBOX, BS_AUTO3STATE, BS_GROUPBOX and
// BS_OWNERDRAW.
#define BS_DEFPUSHBUTTON 0x01L
#define BS_CHECKBOX 0x02L
#define BS_AUTOCHECKBOX 0x03L
#define BS_RADIOBUTTON 0x04L
#define BS_3STATE 0x05L
#define BS_AUTO3STATE 0x06L
#define BS_GROUPBOX 0x07L
#define BS_AUTORADIOBUTTON 0x09L
#define BS_OWNERDRAW 0x0BL
// A real flag, ORed onto one of the kinds above.
#define BS_LEFTTEXT 0x20L

// Edit styles.
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
// From here on the edit styles are single bits that combine freely. The alignment values before it
// are a choice of one, with ES_LEFT as zero.
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_OEMCONVERT 0x0400L
#define ES_READONLY 0x0800L

// Static styles.
#define SS_LEFT 0x00L
#define SS_CENTER 0x01L
#define SS_RIGHT 0x02L
#define SS_ICON 0x03L
#define SS_BLACKRECT 0x04L
#define SS_GRAYRECT 0x05L
#define SS_WHITERECT 0x06L
#define SS_BLACKFRAME 0x07L
#define SS_GRAYFRAME 0x08L
#define SS_WHITEFRAME 0x09L
#define SS_SIMPLE 0x0BL
#define SS_LEFTNOWORDWRAP 0x0CL
// A flag above the kind number. Mask it off before comparing, or SS_LEFT | SS_NOPREFIX looks like
// an unknown kind.
#define SS_NOPREFIX 0x80L

// List box styles.
#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_NOREDRAW 0x0004L
#define LBS_MULTIPLESEL 0x0008L
#define LBS_HASSTRINGS 0x0040L
#define LBS_USETABSTOPS 0x0080L
#define LBS_NOINTEGRALHEIGHT 0x0100L
// Joins list box bits from the low word with window bits from the high word, 0x00A00003 in all, so
// it replaces a style and should be ORed with WS_CHILD and the like.
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)

// Scroll bar styles, bars, codes.
#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L
#define SB_HORZ 0
#define SB_VERT 1
// Bar names and scroll codes share the SB_ prefix and the same small numbers: SB_CTL and SB_PAGEUP
// are both 2. The first group is for the bar argument of the scroll functions, the second for
// WM_HSCROLL and WM_VSCROLL.
#define SB_CTL 2
#define SB_BOTH 3
#define SB_LINEUP 0
// The horizontal names repeat the vertical values, so one switch can serve both directions, but it
// may list only one name of each pair.
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
// Sent repeatedly while the thumb is dragged, whereas SB_THUMBPOSITION comes when it is let go.
// Handle this one for live scrolling.
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8

// Class styles.
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
// The window keeps one DC for its lifetime, so selected objects and colours last from one GetDC to
// the next.
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_SAVEBITS 0x0800

// ShowWindow commands.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9

// WM_ACTIVATE states.
#define WA_INACTIVE 0
#define WA_ACTIVE 1
// Both active states are nonzero, so test against WA_INACTIVE unless the click itself matters.
#define WA_CLICKACTIVE 2

// PeekMessage options.
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
// A flag to OR with one of the two above. As PM_NOREMOVE is zero, PM_NOYIELD alone leaves the
// message in the queue.
#define PM_NOYIELD 0x0002

// SetWindowPos.
#define SWP_NOSIZE 0x0001
// The SWP_NO flags switch parts off, so flags of 0 mean size, move, reorder and activate at once.
// To change only the order, pass SWP_NOSIZE | SWP_NOMOVE.
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define HWND_TOP ((HWND)0)
// These four are places in the window order and mean something only as the `after` argument of
// SetWindowPos. They share the 16-bit handle range, so a real window with the same number could
// not be named there.
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)0xFFFF)
#define HWND_NOTOPMOST ((HWND)0xFFFE)

// GetWindowLong / GetWindowWord indexes.
#define GWL_WNDPROC (-4)
// Negative indexes reach the window's built-in values. Indexes from 0 up are byte offsets into the
// cbWndExtra bytes of its class.
#define GWW_HINSTANCE (-6)
#define GWW_HWNDPARENT (-8)
#define GWW_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
// A dialog procedure returns only whether it handled a message, so the message's actual result is
// stored here. The three DWL_ values are byte offsets, 4 apart because each slot holds a LONG.
#define DWL_MSGRESULT 0
#define DWL_DLGPROC 4
#define DWL_USER 8

// GetWindow relations.
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

// System metrics.
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
// The numbering has gaps, such as 18 and 19, so a table of metrics must cope with indexes that
// have no name here.
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_CXFRAME 32
#define SM_CYFRAME 33

// System colours.
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20

// Virtual keys.
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
// The Alt key. It has nothing to do with menu handles.
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
// Page Down, with VK_PRIOR as Page Up.
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_F1 0x70
// Function keys are consecutive from VK_F1: 0x70 + 9 = 0x79 for F10. The unnamed ones can be
// reached by the same sum.
#define VK_F10 0x79
#define VK_F12 0x7B

// Mouse key flags (wParam of mouse messages).
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
// These are bits, unlike the VK_ codes, and the numbers do not match: the middle button is 0x10
// here but VK_MBUTTON is 4, which is MK_SHIFT here.
#define MK_MBUTTON 0x0010

// WM_GETDLGCODE results.
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// WM_NCHITTEST: the point belongs to whatever lies beneath (statics answer so).
#define HTTRANSPARENT (-1)

// Message boxes.
#define MB_OK 0x0000
// A type is built from one choice in each hex digit: buttons lowest, then icon, default button and
// modality. MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2 is 0x0134. Take a digit out with a mask
// and compare it, since MB_YESNOCANCEL contains the bits of MB_OKCANCEL.
#define MB_OKCANCEL 0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
#define MB_ICONHAND 0x0010
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x0020
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONASTERISK 0x0040
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x0000
#define MB_DEFBUTTON2 0x0100
#define MB_DEFBUTTON3 0x0200
#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_TASKMODAL 0x2000
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// WinHelp commands.
#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
#define HELP_INDEX 0x0003
#define HELP_CONTENTS 0x0003
#define HELP_HELPONHELP 0x0004
#define HELP_FORCEFILE 0x0009

// WM_SYSCOMMAND: the commands of the system menu (the low four bits are the platform's own).
#define SC_SIZE 0xF000
// Mask wParam with 0xFFF0 before comparing: 0xF012 is still a move, and a plain == would miss it.
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_CLOSE 0xF060
#define SC_RESTORE 0xF120

// Menus.
#define MF_STRING 0x0000
#define MF_ENABLED 0x0000
#define MF_UNCHECKED 0x0000
#define MF_BYCOMMAND 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_CHECKED 0x0008
// With this flag the idOrPopup argument of AppendMenu is the handle of a popup menu instead of a
// command id. Both are 16-bit values, so the flag alone tells them apart.
#define MF_POPUP 0x0010
#define MF_MENUBARBREAK 0x0020
// The item is then counted from 0 in the given menu. Without this bit the number is a command id,
// because MF_BYCOMMAND is zero.
#define MF_BYPOSITION 0x0400
#define MF_SEPARATOR 0x0800

// Standard cursors and icons.
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
// Icons reuse the cursor numbers, and 32512 is also IDC_ARROW. LoadIcon or LoadCursor decides
// which resource kind is meant.
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)

// With a 32-bit int this is +32768, not -32768. Compare it as an int, since a trip through int16_t
// changes the sign and breaks the match.
#define CW_USEDEFAULT ((int)0x8000)

struct MSG {
    // Zero for a message that belongs to no window, such as WM_QUIT, so loops must not assume a
    // target.
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    // In screen coordinates, unlike the lParam of client mouse messages.
    POINT pt;
};
typedef MSG* LPMSG;

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    // Must cover the highest offset used with SetWindowLong plus 4, or SetWindowWord plus 2.
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    // May also hold a COLOR_ index plus 1 in place of a brush. The added 1 keeps COLOR_SCROLLBAR,
    // which is 0, apart from "no brush": COLOR_WINDOW is passed as 6.
    HBRUSH hbrBackground;
    // Can be a MAKEINTRESOURCE number, so check IS_INTRESOURCE before reading it as text.
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

// Height precedes width and y precedes x, the reverse of CreateWindow's arguments, so fill it by
// field name and not by position.
struct CREATESTRUCT {
    // The last argument of CreateWindow, handed on so that a window can receive its own data while
    // it is being created.
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

// BeginPaint fills it and EndPaint needs the same one back, so it has to live unchanged through
// the painting between them.
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};

// Classes and windows.
ATOM RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(LPCSTR className, HINSTANCE inst);
BOOL GetClassInfo(HINSTANCE inst, LPCSTR className, WNDCLASS* wc);
// For a WS_CHILD window menuOrId is the control's id, which later arrives in WM_COMMAND. For other
// windows it is a menu handle.
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menuOrId, HINSTANCE inst, LPVOID param);
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, HINSTANCE inst, LPVOID param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
BOOL ShowWindow(HWND hwnd, int cmd);
void UpdateWindow(HWND hwnd);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
BOOL EnableWindow(HWND hwnd, BOOL enable);
HWND GetParent(HWND hwnd);
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetDesktopWindow(void);
HWND FindWindow(LPCSTR className, LPCSTR windowName);
void GetWindowRect(HWND hwnd, RECT* rect);
// The client area starts at its own origin, so left and top are 0 and right and bottom are its
// size. GetWindowRect answers in screen coordinates instead.
void GetClientRect(HWND hwnd, RECT* rect);
void ClientToScreen(HWND hwnd, POINT* pt);
void ScreenToClient(HWND hwnd, POINT* pt);
HWND WindowFromPoint(POINT pt);
void SetWindowText(HWND hwnd, LPCSTR text);
int GetWindowText(HWND hwnd, LPSTR buffer, int size);
int GetWindowTextLength(HWND hwnd);
// The result is 32 bits wide, so a 64-bit pointer does not fit in it directly.
LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
WORD GetWindowWord(HWND hwnd, int index);
WORD SetWindowWord(HWND hwnd, int index, WORD value);
int GetClassName(HWND hwnd, LPSTR buffer, int size);
HWND GetActiveWindow(void);
HWND SetActiveWindow(HWND hwnd);
HWND GetFocus(void);
HWND SetFocus(HWND hwnd);
HWND GetCapture(void);
HWND SetCapture(HWND hwnd);
void ReleaseCapture(void);
void BringWindowToTop(HWND hwnd);

// Painting.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
// Pair it with every BeginPaint in a WM_PAINT handler.
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
void InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase);
void ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);

// Messages.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Returns before the message is handled. Anything its lParam token points to must therefore
// outlive the call, unlike with SendMessage, which waits for the result.
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
// Returns 0 for WM_QUIT, which is what ends a message loop. PeekMessage has no such signal, so its
// callers test for WM_QUIT themselves.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* msg);
LONG DispatchMessage(const MSG* msg);
BOOL WaitMessage(void);
DWORD GetMessagePos(void);
LONG GetMessageTime(void);

// Input state, cursor.
int GetKeyState(int vk);
// Reads the key as it is now, while GetKeyState matches the message being handled. Testing &
// 0x8000 finds the down bit whether or not the value was sign-extended to int.
int GetAsyncKeyState(int vk);
HCURSOR SetCursor(HCURSOR cursor);
// Works on a counter, not a switch: each hide needs its own show before the cursor appears again.
int ShowCursor(BOOL show);
BOOL GetCursorPos(POINT* pt);
void SetCursorPos(int x, int y);
HCURSOR LoadCursor(HINSTANCE inst, LPCSTR name);
HICON LoadIcon(HINSTANCE inst, LPCSTR name);
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
void MessageBeep(UINT type);

// Metrics and colours.
int GetSystemMetrics(int index);
COLORREF GetSysColor(int index);

// Timing.
DWORD GetTickCount(void);
// Measure spans by unsigned subtraction, which survives the 32-bit wrap after about 49 days: from
// 0xFFFFFFF0 to 0x10 gives 32 ms.
DWORD GetCurrentTime(void);
// A timer posts WM_TIMER (wParam its id) every `elapse` ms on the tick count,
// or, with a procedure, has DispatchMessage call it. Without a window the id
// is chosen and returned. 0: failed.
typedef void (*TIMERPROC)(HWND, UINT, UINT, DWORD);
// `elapse` is 16 bits, so 65535 ms is the longest interval. Two minutes, 120000, would be cut to
// 54464, and longer waits have to count ticks.
UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc);
// Takes the same window and id as SetTimer, or the returned id when there was no window.
BOOL KillTimer(HWND hwnd, UINT id);

// Message boxes and help.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data);

// Scroll bars (window bars SB_HORZ/SB_VERT and scroll bar controls SB_CTL).
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);
void ShowScrollBar(HWND hwnd, int bar, BOOL show);

// Menus.
HMENU LoadMenu(HINSTANCE inst, LPCSTR name);
HMENU CreateMenu(void);
HMENU CreatePopupMenu(void);
BOOL AppendMenu(HMENU menu, UINT flags, UINT idOrPopup, LPCSTR text);
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
BOOL DestroyMenu(HMENU menu);
// Call it after changing the items of a menu bar that is already on a window, so that the bar
// shows the change.
void DrawMenuBar(HWND hwnd);
BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags);
BOOL CheckMenuItem(HMENU menu, UINT id, UINT flags);
// `pos` counts from 0. An item that opens no popup gives 0, so check the handle before using it.
HMENU GetSubMenu(HMENU menu, int pos);
