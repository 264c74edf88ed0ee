// KERNEL: profile files, file handles, memory, modules and program start, the
// Windows directory, callback instances, strings, and the C library pieces the
// programs read time and random numbers from.
#pragma once
#include "platform/win/types.h"

// OpenFile / _lopen modes.
#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_SHARE_COMPAT 0x0000
#define OF_SHARE_EXCLUSIVE 0x0010
#define OF_SHARE_DENY_WRITE 0x0020
#define OF_SHARE_DENY_READ 0x0030
#define OF_SHARE_DENY_NONE 0x0040
#define OF_PARSE 0x0100
#define OF_DELETE 0x0200
#define OF_VERIFY 0x0400
#define OF_CANCEL 0x0800
#define OF_CREATE 0x1000
#define OF_PROMPT 0x2000
#define OF_EXIST 0x4000
#define OF_REOPEN 0x8000
#define READ 0
#define WRITE 1
#define READ_WRITE 2
#define OFS_MAXPATHNAME 128

struct OFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    UINT nErrCode;
    BYTE reserved[4];
    char szPathName[OFS_MAXPATHNAME];
};

// Global and local memory.
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GMEM_DDESHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_ZEROINIT 0x0040
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)

// Profile files. A file named without a path lives in the Windows directory.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file);
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR out, int size, LPCSTR file);
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue);
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR out, int size);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);

// Files. Paths are DOS paths; the layer maps them.
HFILE _lopen(LPCSTR path, int mode);
HFILE _lcreat(LPCSTR path, int attribute);
UINT _lread(HFILE file, void* buffer, UINT count);   // HFILE_ERROR (0xFFFF) on failure
UINT _lwrite(HFILE file, const void* buffer, UINT count);
LONG _hread(HFILE file, void* buffer, LONG count);
LONG _hwrite(HFILE file, const void* buffer, LONG count);
LONG _llseek(HFILE file, LONG offset, int origin);
HFILE _lclose(HFILE file);
HFILE OpenFile(LPCSTR path, OFSTRUCT* of, UINT style);

UINT GetWindowsDirectory(LPSTR buffer, UINT size);
UINT GetSystemDirectory(LPSTR buffer, UINT size);

// Memory.
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
void* GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);
HGLOBAL GlobalFree(HGLOBAL mem);  // 0 on success
DWORD GlobalSize(HGLOBAL mem);
HLOCAL LocalAlloc(UINT flags, UINT bytes);
void* LocalLock(HLOCAL mem);
BOOL LocalUnlock(HLOCAL mem);
HLOCAL LocalFree(HLOCAL mem);

// Callback instances.
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE inst);
void FreeProcInstance(FARPROC proc);

// Modules and programs.
HINSTANCE LoadLibrary(LPCSTR fileName);  // below 32: an error code
BOOL FreeLibrary(HINSTANCE module);
FARPROC GetProcAddress(HINSTANCE module, LPCSTR nameOrOrdinal);
int GetModuleFileName(HINSTANCE module, LPSTR buffer, int size);
HMODULE GetModuleHandle(LPCSTR moduleName);
UINT WinExec(LPCSTR commandLine, UINT show);
void Yield(void);

// Strings.
int wsprintf(LPSTR out, LPCSTR format, ...);
int lstrlen(LPCSTR s);
LPSTR lstrcpy(LPSTR dst, LPCSTR src);
LPSTR lstrcat(LPSTR dst, LPCSTR src);
int lstrcmp(LPCSTR a, LPCSTR b);
int lstrcmpi(LPCSTR a, LPCSTR b);

// The programs' own C library: the 15-bit generator (seed = seed * 22695477 + 1,
// result (seed >> 16) & 0x7FFF) and the clock in seconds, both per program and
// both served by the layer's clock (real, or virtual in tests).
void crt_srand(unsigned int seed);
int crt_rand(void);
int32_t crt_time(int32_t* out);
// Renames a file (DOS paths); an existing file of the new name is replaced in
// the same step, so a reader sees the old file or the new one, never neither.
// 0 on success, -1 on failure.
int crt_rename(const char* oldPath, const char* newPath);
