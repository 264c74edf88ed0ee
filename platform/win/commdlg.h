// COMMDLG: the common print dialog, and the device structures it hands back.
#pragma once
#include "platform/win/types.h"

// Declares the structures a program passes to PrintDlg and gets back from it. The program fills a
// PRINTDLG and calls PrintDlg, which puts a DEVMODE and a DEVNAMES into global memory blocks and
// stores their handles there. The program locks those blocks to read them.
#define CCHDEVICENAME 32
#define DMPAPER_LETTER 1
#define DMPAPER_A4 9
#define DM_PAPERSIZE 0x00000002L
#define DM_SPECVERSION 0x030A

struct DEVMODE {
    char dmDeviceName[CCHDEVICENAME];
    UINT dmSpecVersion;
    UINT dmDriverVersion;
    UINT dmSize;
    UINT dmDriverExtra;
    // Bits naming the members that carry a setting; PrintDlg sets only DM_PAPERSIZE.
    DWORD dmFields;
    int16_t dmOrientation;
    int16_t dmPaperSize;
    int16_t dmPaperLength;   // tenths of a millimetre
    int16_t dmPaperWidth;
    int16_t dmScale;
    int16_t dmCopies;
    int16_t dmDefaultSource;
    int16_t dmPrintQuality;
    int16_t dmColor;
    int16_t dmDuplex;
};

// Offsets of the three names from the start of the structure.
struct DEVNAMES {
    // Add the offset to the address of the locked block to reach the zero-terminated name.
    UINT wDriverOffset;
    UINT wDeviceOffset;
    UINT wOutputOffset;
    UINT wDefault;
};
#define DN_DEFAULTPRN 0x0001

struct PRINTDLG {
    // Must be sizeof(PRINTDLG), or PrintDlg fails with CDERR_STRUCTSIZE.
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    HDC hDC;
    DWORD Flags;
    UINT nFromPage;
    UINT nToPage;
    UINT nMinPage;
    UINT nMaxPage;
    UINT nCopies;
    HINSTANCE hInstance;
    LPARAM lCustData;
    FARPROC lpfnPrintHook;
    FARPROC lpfnSetupHook;
    LPCSTR lpPrintTemplateName;
    LPCSTR lpSetupTemplateName;
    HGLOBAL hPrintTemplate;
    HGLOBAL hSetupTemplate;
};
typedef PRINTDLG* LPPRINTDLG;

#define PD_ALLPAGES 0x00000000L
#define PD_SELECTION 0x00000001L
#define PD_PAGENUMS 0x00000002L
#define PD_NOSELECTION 0x00000004L
#define PD_NOPAGENUMS 0x00000008L
#define PD_COLLATE 0x00000010L
#define PD_PRINTTOFILE 0x00000020L
#define PD_PRINTSETUP 0x00000040L
#define PD_NOWARNING 0x00000080L
#define PD_RETURNDC 0x00000100L
#define PD_RETURNIC 0x00000200L
// Skips the dialog and hands back the first entry, the PDF file.
#define PD_RETURNDEFAULT 0x00000400L

// CommDlgExtendedError codes.
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define PDERR_CREATEICFAILURE 0x100A
#define PDERR_NODEFAULTPRN 0x1008

BOOL PrintDlg(PRINTDLG* pd);
DWORD CommDlgExtendedError(void);
