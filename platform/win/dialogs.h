// The dialog manager: templates from the program's resources, modal and modeless
// dialogs, dialog keys, and the helpers for dialog items.
#pragma once
#include "platform/win/types.h"

// Declares how dialogs are opened, ended and fed with messages, and how their controls are reached
// by id. DialogBox and DialogBoxParam run a modal dialog and return what the procedure gave
// EndDialog; the CreateDialog pair return a window at once, and the program's own message loop
// keeps it going.
int DialogBox(HINSTANCE inst, LPCSTR templateName, HWND owner, DLGPROC proc);
int DialogBoxParam(HINSTANCE inst, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM initParam);
HWND CreateDialog(HINSTANCE inst, LPCSTR templateName, HWND owner, DLGPROC proc);
HWND CreateDialogParam(HINSTANCE inst, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM initParam);
void EndDialog(HWND dialog, int result);
// For modeless dialogs: a message it reports as handled must not be translated or dispatched
// again.
BOOL IsDialogMessage(HWND dialog, MSG* msg);
LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
void SetDlgItemText(HWND dialog, int id, LPCSTR text);
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// A result of 0 is ambiguous; translated tells a real zero from text that is no number.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
void CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
DWORD GetDialogBaseUnits(void);  // LOWORD horizontal, HIWORD vertical
void MapDialogRect(HWND dialog, RECT* rect);
