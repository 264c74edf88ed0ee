// GDI: device contexts, drawing objects, palettes, bitmaps, blits, DIBs, text and
// printer escapes, over the layer's framebuffer.
#pragma once
#include "platform/win/types.h"

// GetDeviceCaps indexes.
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMFONTS 22
#define NUMCOLORS 24
// The answer for this index is a bit mask, tested against the RC_ values below, while HORZRES or
// BITSPIXEL answer with plain numbers.
#define RASTERCAPS 38
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108
// Answers for TECHNOLOGY, compared whole. They share the DT_ prefix with the DrawText formats, and
// DT_RASDISPLAY has the same value as DT_CENTER, so the compiler will not notice a mix-up.
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
#define RC_BITBLT 0x0001
#define RC_BANDING 0x0002
#define RC_DI_BITMAP 0x0080
#define RC_PALETTE 0x0100
#define RC_DIBTODEV 0x0200
#define RC_STRETCHBLT 0x0800

// Raster operations.
#define SRCCOPY 0x00CC0020UL
// Bits 16 to 23 of a raster operation are its truth table, worked out by combining pattern 0xF0,
// source 0xCC and destination 0xAA. Here source OR destination gives 0xCC | 0xAA = 0xEE.
#define SRCPAINT 0x00EE0086UL
#define SRCAND 0x008800C6UL
#define SRCINVERT 0x00660046UL
// Source AND NOT destination: 0xCC & 0x55 = 0x44 in the truth-table byte.
#define SRCERASE 0x00440328UL
#define NOTSRCCOPY 0x00330008UL
#define NOTSRCERASE 0x001100A6UL
#define PATCOPY 0x00F00021UL
// Pattern XOR destination: 0xF0 ^ 0xAA = 0x5A. No source bits enter the result, so this suits
// PatBlt, which has no source DC.
#define PATINVERT 0x005A0049UL
#define DSTINVERT 0x00550009UL
#define BLACKNESS 0x00000042UL
#define WHITENESS 0x00FF0062UL

// Stretch modes.
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
// The STRETCH_ names are aliases with equal values, so a switch that lists both names of a mode
// does not compile.
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR

// Background modes.
#define TRANSPARENT 1
#define OPAQUE 2

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
// Index 9 is skipped, so a table indexed directly by these numbers needs 17 slots, with one left
// empty.
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16

// Pens.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_NULL 5

// Palette entry flags.
#define PC_RESERVED 0x01
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04

// DIBs.
#define DIB_RGB_COLORS 0
// With this value the colour table holds 16-bit indexes into the DC's selected palette instead of
// RGBQUADs, so 256 entries take 512 bytes and not 1024.
#define DIB_PAL_COLORS 1
#define BI_RGB 0L

// Fonts.
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
// The family sits in the high four bits and the pitch in the low ones, so the two are ORed into
// one byte: FF_MODERN | FIXED_PITCH is 0x31.
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_BOLD 700
#define ANSI_CHARSET 0
#define OEM_CHARSET 255

// DrawText formats.
#define DT_TOP 0x0000
// DT_TOP and DT_LEFT are zero and cannot be tested with &. They hold when the centre, right and
// bottom bits are absent.
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
#define DT_NOCLIP 0x0100
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800

// Printer escapes.
#define NEWFRAME 1
#define ABORTDOC 2
#define NEXTBAND 3
#define QUERYESCSUPPORT 8
#define SETABORTPROC 9
#define STARTDOC 10
#define ENDDOC 11
#define GETPHYSPAGESIZE 12
#define GETPRINTINGOFFSET 13
// Printing failures are negative, so callers test for a result of zero or less, not just for zero.
#define SP_ERROR (-1)
#define SP_APPABORT (-2)
#define SP_USERABORT (-3)
#define SP_OUTOFDISK (-4)
#define SP_OUTOFMEMORY (-5)

// Red comes first here but blue comes first in RGBQUAD, so converting between the two needs a copy
// field by field. Pure red is FF 00 00 here and 00 00 FF there.
struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};
struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    // The array really runs to palNumEntries. Allocate sizeof(LOGPALETTE) plus 4 bytes for each
    // entry after the first: 8 + 255 * 4 = 1028 bytes for 256 colours.
    PALETTEENTRY palPalEntry[1];
};

#pragma pack(push, 2)
// This matches the bytes on disk. Without the 2-byte packing, bfSize would move from offset 2 to 4
// and the struct would grow to 16 bytes.
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    // Distance from the start of the file to the pixels. With a full 8-bit colour table it is 14 +
    // 40 + 1024 = 1078.
    DWORD bfOffBits;
};
#pragma pack(pop)
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    // A positive height means the bottom row comes first. Rows are padded to 4 bytes: 5 pixels at
    // 8 bits take 8 bytes.
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    // Zero stands for the full table of the bit depth, such as 256 entries at 8 bits, so it must
    // not be read as "no colours".
    DWORD biClrUsed;
    DWORD biClrImportant;
};
struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
static_assert(sizeof(BITMAPFILEHEADER) == 14, "file header is 14 bytes");
static_assert(sizeof(BITMAPINFOHEADER) == 40, "info header is 40 bytes");

struct BITMAP {
    int bmType;
    int bmWidth;
    int bmHeight;
    int bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    void* bmBits;
};

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    int lbHatch;
};
#define BS_SOLID 0
// The button styles in user.h also start with BS_, and BS_DEFPUSHBUTTON is 1 too. These two belong
// only in lbStyle.
#define BS_NULL 1

#define LF_FACESIZE 32
struct LOGFONT {
    // A negative height asks for the character height without internal leading, a positive one for
    // the whole cell, so the sign must survive any scaling.
    int16_t lfHeight;
    int16_t lfWidth;
    int16_t lfEscapement;
    int16_t lfOrientation;
    int16_t lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    // The terminator counts, which leaves 31 characters for the name.
    char lfFaceName[LF_FACESIZE];
};

struct TEXTMETRIC {
    int tmHeight;
    int tmAscent;
    int tmDescent;
    // This part lies inside tmHeight, while external leading lies outside it. Line spacing is
    // therefore tmHeight + tmExternalLeading.
    int tmInternalLeading;
    int tmExternalLeading;
    int tmAveCharWidth;
    int tmMaxCharWidth;
    int tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    int tmOverhang;
    int tmDigitizedAspectX;
    int tmDigitizedAspectY;
};

struct DOCINFO {
    int cbSize;
    LPCSTR lpszDocName;
    LPCSTR lpszOutput;
};

// Device contexts.
HDC GetDC(HWND hwnd);  // 0: the whole screen, unclipped
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
HDC CreateCompatibleDC(HDC hdc);
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
// For DCs made by CreateDC or CreateCompatibleDC. Those from GetDC or GetWindowDC go back through
// ReleaseDC instead.
BOOL DeleteDC(HDC hdc);
int GetDeviceCaps(HDC hdc, int index);
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int saved);

// Objects.
HGDIOBJ GetStockObject(int index);
// Returns the object that was selected before. Keep it and select it back before deleting the new
// one, since an object should not be deleted while a DC still uses it.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj);
BOOL DeleteObject(HGDIOBJ obj);
int GetObject(HGDIOBJ obj, int size, void* out);
HBRUSH CreateSolidBrush(COLORREF colour);
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb);
HPEN CreatePen(int style, int width, COLORREF colour);
HFONT CreateFontIndirect(const LOGFONT* lf);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP LoadBitmap(HINSTANCE inst, LPCSTR name);
HRGN CreateRectRgn(int left, int top, int right, int bottom);

// Palettes.
HPALETTE CreatePalette(const LOGPALETTE* lp);
// Palettes are selected here and not through SelectObject. RealizePalette must follow before the
// new colours are mapped to the device.
HPALETTE SelectPalette(HDC hdc, HPALETTE pal, BOOL forceBackground);
UINT RealizePalette(HDC hdc);
UINT GetPaletteEntries(HPALETTE pal, UINT start, UINT count, PALETTEENTRY* entries);
UINT SetPaletteEntries(HPALETTE pal, UINT start, UINT count, const PALETTEENTRY* entries);
UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries);
UINT GetNearestPaletteIndex(HPALETTE pal, COLORREF colour);
COLORREF GetNearestColor(HDC hdc, COLORREF colour);

// Pixels, fills, lines.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC hdc, int x, int y);
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
void InvertRect(HDC hdc, const RECT* rect);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
// Returns the previous position packed into two 16-bit halves, so a negative coordinate needs a
// cast to int16_t: -1 comes back as 65535.
DWORD MoveTo(HDC hdc, int x, int y);
BOOL LineTo(HDC hdc, int x, int y);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);

// Blits and DIBs.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop);
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop);
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);
int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, int width, int height, int xSrc, int ySrc, UINT startScan,
                      UINT scanLines, const void* bits, const BITMAPINFO* info, UINT colourUse);

// Text.
COLORREF SetTextColor(HDC hdc, COLORREF colour);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF colour);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count);
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm);
DWORD GetTextExtent(HDC hdc, LPCSTR text, int count);  // LOWORD width, HIWORD height
// The rectangle is not const because DT_CALCRECT writes the measured size into it instead of
// drawing.
int DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format);

// Clipping.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);

// Printer DCs.
int Escape(HDC hdc, int escape, int inCount, const void* inData, void* outData);
// The order for a job is StartDoc, then StartPage and EndPage around each page, then EndDoc.
// AbortDoc ends a job that must be dropped.
int StartDoc(HDC hdc, const DOCINFO* di);
int EndDoc(HDC hdc);
int StartPage(HDC hdc);
int EndPage(HDC hdc);
int AbortDoc(HDC hdc);

// Rectangles.
BOOL SetRect(RECT* r, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* r);
BOOL IsRectEmpty(const RECT* r);
BOOL PtInRect(const RECT* r, POINT pt);
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b);
BOOL OffsetRect(RECT* r, int dx, int dy);
// Each side moves by dx or dy, so the width changes by 2 * dx: a 10 wide rectangle with dx = -2
// becomes 6 wide.
BOOL InflateRect(RECT* r, int dx, int dy);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL CopyRect(RECT* dst, const RECT* src);
