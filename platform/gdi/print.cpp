// Printer escapes and document calls. The display has no documents: every
// call fails with SP_ERROR for the DCs made here. A printer DC kind
// (DcKind in room.h) will answer them when the print room adds it.
#include "platform/gdi/room.h"

int Escape(HDC, int, int, const void*, void*) { return SP_ERROR; }
int StartDoc(HDC, const DOCINFO*) { return SP_ERROR; }
int EndDoc(HDC) { return SP_ERROR; }
int StartPage(HDC) { return SP_ERROR; }
int EndPage(HDC) { return SP_ERROR; }
int AbortDoc(HDC) { return SP_ERROR; }
