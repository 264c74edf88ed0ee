// Basic types, handles and packing macros as the 16-bit desktop programs see them.
#pragma once
#include <cstddef>
#include <cstdint>

typedef int BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef uint16_t UINT;   // 16-bit, as the programs were written for
typedef int32_t LONG;
typedef uint16_t WPARAM; // a 16-bit word: handles and ids pack into it
typedef int32_t LPARAM;
typedef int32_t LRESULT;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef uint32_t COLORREF;
typedef int HFILE;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
#define HFILE_ERROR (-1)

// Handles are 16-bit values; 0 is never valid. Each kind lives in its own table.
typedef uint16_t HANDLE;
typedef uint16_t HWND;
typedef uint16_t HINSTANCE;
typedef uint16_t HMODULE;
typedef uint16_t HDC;
typedef uint16_t HGDIOBJ;
typedef uint16_t HBRUSH;
typedef uint16_t HPEN;
typedef uint16_t HFONT;
typedef uint16_t HBITMAP;
typedef uint16_t HPALETTE;
typedef uint16_t HRGN;
typedef uint16_t HCURSOR;
typedef uint16_t HICON;
typedef uint16_t HMENU;
typedef uint16_t HGLOBAL;
typedef uint16_t HLOCAL;
typedef uint16_t ATOM;

#define MAKELONG(lo, hi) ((LONG)(((DWORD)(WORD)(lo)) | (((DWORD)(WORD)(hi)) << 16)))
#define MAKELPARAM(lo, hi) ((LPARAM)MAKELONG(lo, hi))
#define MAKEWORD(lo, hi) ((WORD)(((BYTE)(lo)) | (((WORD)(BYTE)(hi)) << 8)))
#define LOWORD(l) ((WORD)((DWORD)(l) & 0xFFFF))
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xFFFF))
#define LOBYTE(w) ((BYTE)((w) & 0xFF))
#define HIBYTE(w) ((BYTE)(((WORD)(w) >> 8) & 0xFF))

// A resource named by number: MAKEINTRESOURCE(2500). The layer tells the two
// apart by value, as the platform did.
#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)(WORD)(i))
#define IS_INTRESOURCE(p) (((uintptr_t)(p)) < 0x10000)

struct POINT {
    int x;
    int y;
};
struct SIZE {
    int cx;
    int cy;
};
struct RECT {
    int left;
    int top;
    int right;
    int bottom;
};
typedef RECT* LPRECT;
typedef POINT* LPPOINT;

#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define PALETTERGB(r, g, b) (0x02000000u | RGB(r, g, b))
#define PALETTEINDEX(i) ((COLORREF)(0x01000000u | (DWORD)(WORD)(i)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))
#define CLR_INVALID 0xFFFFFFFFu

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (*FARPROC)(void);

// Procedures cross the callback-instance boundary as FARPROC, as they did.
template <class F>
inline FARPROC AsFarProc(F f) { return reinterpret_cast<FARPROC>(f); }
template <class F>
inline F FromFarProc(FARPROC p) { return reinterpret_cast<F>(p); }

// Pointers in an LPARAM (WM_SETTEXT, WM_GETTEXT, WM_CREATE's CREATESTRUCT,
// LB_ADDSTRING ...). An LPARAM holds 32 bits, as it did, so the layer gives a
// pointer a 32-bit token that the receiver turns back. A token stays good for
// the next 65536 pointers converted, far longer than any message lives.
LPARAM PtrToLParam(const void* p);   // 0 for nullptr
void* LParamToPtr(LPARAM l);         // nullptr for 0 and for values that are no token
