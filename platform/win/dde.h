// DDEML: the dynamic data exchange management library, client side. Servers
// are registered with the layer; the layer itself serves "PROGMAN".
#pragma once
#include "platform/win/types.h"

// Declares the DDE calls a client makes, in the order it needs them. DdeInitialize gives the
// instance id that string handles and connections are made with; DdeConnect opens a conversation
// on a service and topic, and DdeClientTransaction sends requests or commands over it. Handles are
// released with their matching calls before DdeUninitialize ends the instance.
typedef DWORD HCONV;
typedef DWORD HSZ;
typedef DWORD HDDEDATA;

// As is usual for structures of this kind, cb holds the size of the structure in bytes.
struct CONVCONTEXT {
    UINT cb;
    UINT wFlags;
    UINT wCountryID;
    int iCodePage;
    DWORD dwLangID;
    DWORD dwSecurity;
};

typedef HDDEDATA (*PFNCALLBACK)(UINT type, UINT format, HCONV conv, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                                DWORD data1, DWORD data2);

// Transaction classes and types.
#define XCLASS_BOOL 0x1000
// The class bits say what kind of answer a callback gives, and they are part of the transaction
// type: XTYP_REQUEST is 0x00B0 | 0x2000 = 0x20B0. Compare types whole, not by their low byte.
#define XCLASS_DATA 0x2000
#define XCLASS_FLAGS 0x4000
#define XCLASS_NOTIFICATION 0x8000
#define XTYPF_NOBLOCK 0x0002
#define XTYP_ERROR (0x0000 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_ADVDATA (0x0010 | XCLASS_FLAGS)
#define XTYP_ADVREQ (0x0020 | XCLASS_DATA | XTYPF_NOBLOCK)
#define XTYP_ADVSTART (0x0030 | XCLASS_BOOL)
#define XTYP_ADVSTOP (0x0040 | XCLASS_NOTIFICATION)
#define XTYP_EXECUTE (0x0050 | XCLASS_FLAGS)
#define XTYP_CONNECT (0x0060 | XCLASS_BOOL | XTYPF_NOBLOCK)
#define XTYP_CONNECT_CONFIRM (0x0070 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_XACT_COMPLETE (0x0080 | XCLASS_NOTIFICATION)
#define XTYP_POKE (0x0090 | XCLASS_FLAGS)
#define XTYP_REGISTER (0x00A0 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_REQUEST (0x00B0 | XCLASS_DATA)
#define XTYP_DISCONNECT (0x00C0 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_UNREGISTER (0x00D0 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_WILDCONNECT (0x00E0 | XCLASS_DATA | XTYPF_NOBLOCK)

// DdeInitialize flags.
#define APPCLASS_STANDARD 0x00000000L
#define APPCMD_CLIENTONLY 0x00000010L
#define APPCMD_FILTERINITS 0x00000020L

// Acknowledgement flags in a transaction's result word.
#define DDE_FACK 0x8000
#define DDE_FBUSY 0x4000
// Zero, so it cannot be tested with &; it is the absence of DDE_FACK and DDE_FBUSY.
#define DDE_FNOTPROCESSED 0x0000

#define CP_WINANSI 1004
#define CF_TEXT 1
// Given as the timeout, it asks for an asynchronous transaction, whose end DDEML reports to the
// callback as XTYP_XACT_COMPLETE.
#define TIMEOUT_ASYNC 0xFFFFFFFFu

// Error codes of DdeInitialize and DdeGetLastError.
#define DMLERR_NO_ERROR 0
#define DMLERR_FIRST 0x4000
#define DMLERR_ADVACKTIMEOUT 0x4000
#define DMLERR_BUSY 0x4001
#define DMLERR_DATAACKTIMEOUT 0x4002
#define DMLERR_DLL_NOT_INITIALIZED 0x4003
#define DMLERR_DLL_USAGE 0x4004
#define DMLERR_EXECACKTIMEOUT 0x4005
#define DMLERR_INVALIDPARAMETER 0x4006
#define DMLERR_LOW_MEMORY 0x4007
#define DMLERR_MEMORY_ERROR 0x4008
#define DMLERR_NOTPROCESSED 0x4009
#define DMLERR_NO_CONV_ESTABLISHED 0x400A
#define DMLERR_POKEACKTIMEOUT 0x400B
#define DMLERR_POSTMSG_FAILED 0x400C
#define DMLERR_REENTRANCY 0x400D
#define DMLERR_SERVER_DIED 0x400E
#define DMLERR_SYS_ERROR 0x400F
#define DMLERR_UNADVACKTIMEOUT 0x4010
#define DMLERR_UNFOUND_QUEUE_ID 0x4011
// Equal to the highest code above, as DMLERR_FIRST equals the lowest, so the pair bounds a range
// check.
#define DMLERR_LAST 0x4011

UINT DdeInitialize(DWORD* instanceId, PFNCALLBACK callback, DWORD command, DWORD reserved);
BOOL DdeUninitialize(DWORD instanceId);
HSZ DdeCreateStringHandle(DWORD instanceId, LPCSTR text, int codePage);
BOOL DdeFreeStringHandle(DWORD instanceId, HSZ hsz);
DWORD DdeQueryString(DWORD instanceId, HSZ hsz, LPSTR buffer, DWORD size, int codePage);
HCONV DdeConnect(DWORD instanceId, HSZ service, HSZ topic, CONVCONTEXT* context);
BOOL DdeDisconnect(HCONV conv);
HDDEDATA DdeClientTransaction(void* data, DWORD size, HCONV conv, HSZ item, UINT format, UINT type,
                              DWORD timeoutMs, DWORD* result);
// In DDEML a null buffer asks for the size of the data, so a caller can allocate before copying.
DWORD DdeGetData(HDDEDATA data, void* buffer, DWORD size, DWORD offset);
BOOL DdeFreeDataHandle(HDDEDATA data);
UINT DdeGetLastError(DWORD instanceId);
