// LZEXPAND: opening, expanding and copying files of the platform's compressed
// distribution format. A file that is not compressed is copied unchanged.
#pragma once
#include "platform/win/kernel.h"

// Results below 0 of LZOpenFile, LZInit and LZCopy.
#define LZERROR_BADINHANDLE (-1)
#define LZERROR_BADOUTHANDLE (-2)
#define LZERROR_READ (-3)
#define LZERROR_WRITE (-4)
#define LZERROR_GLOBALLOC (-5)
#define LZERROR_GLOBLOCK (-6)
#define LZERROR_BADVALUE (-7)
#define LZERROR_UNKNOWNALG (-8)

int LZStart(void);                                      // 1 when ready
void LZDone(void);
HFILE LZOpenFile(LPCSTR fileName, OFSTRUCT* of, UINT style);  // a handle, or an LZERROR_ code
HFILE LZInit(HFILE source);                             // source itself, or an LZERROR_ code
LONG LZCopy(HFILE source, HFILE destination);           // bytes written, or an LZERROR_ code
LONG CopyLZFile(HFILE source, HFILE destination);       // LZCopy under its older name
void LZClose(HFILE file);
