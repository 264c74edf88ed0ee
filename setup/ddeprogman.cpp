// DDEProgManager: the Program Manager client of the setup programs, and the
// DDEML callback it registers.
#include "setup/ddeprogman.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

const char ServiceText[] = "PROGMAN";

// A quoted argument may not hold the quote that would end it early, nor a
// control character.
bool FitsQuoted(LPCSTR s) {
    if (s == nullptr)
        return false;
    for (; *s; s++)
        if (*s == '"' || static_cast<unsigned char>(*s) < ' ')
            return false;
    return true;
}

// An unquoted argument ends at a comma or a bracket, so it may hold none.
bool FitsPlain(LPCSTR s) {
    if (s == nullptr)
        return false;
    for (; *s; s++)
        if (std::strchr(",()[]\"", *s) || static_cast<unsigned char>(*s) < ' ')
            return false;
    return true;
}

// Case-insensitive equality of a counted text and a zero-terminated one.
bool SameName(const char* text, size_t length, LPCSTR name) {
    if (std::strlen(name) != length)
        return false;
    for (size_t i = 0; i < length; i++) {
        unsigned char a = static_cast<unsigned char>(text[i]), b = static_cast<unsigned char>(name[i]);
        if (a >= 'a' && a <= 'z') a = static_cast<unsigned char>(a - 32);
        if (b >= 'a' && b <= 'z') b = static_cast<unsigned char>(b - 32);
        if (a != b)
            return false;
    }
    return true;
}

}  // namespace

DDEProgManager::DDEProgManager()
    : RequestBuffer(nullptr), InstanceId(0), Conversation(0), ServiceName(0), TopicName(0), ItemName(0),
      Connected(0), LastData(0), RequestSize(0) {
    CommandText[0] = 0;
}

DDEProgManager::~DDEProgManager() {
    if (Conversation)
        DdeDisconnect(Conversation);
    ReleaseRequest();
    if (InstanceId) {
        if (ServiceName)
            DdeFreeStringHandle(InstanceId, ServiceName);
        if (TopicName)
            DdeFreeStringHandle(InstanceId, TopicName);
        DdeUninitialize(InstanceId);
    }
}

void DDEProgManager::GeneralError(int code) {
    const char* text;
    switch (code) {
    case DDEPM_UNKNOWN_CASE: text = "Unknown case."; break;
    case DDEPM_NO_CONNECT: text = "DDEConnect did not."; break;
    case DDEPM_OUT_OF_BOUNDS: text = "Parameter out of bounds"; break;
    case DDEPM_BAD_GROUP_DATA: text = "Error while parsing Group data."; break;
    default:
        MessageBox(0, "", "Unknown case in General Error module", MB_OK);
        return;
    }
    MessageBox(0, text, "General Error", MB_OK);
}

void DDEProgManager::DdemlError(UINT code) {
    const char* text;
    switch (code) {
    case DMLERR_ADVACKTIMEOUT: text = "DDE Advice Timeout"; break;
    case DMLERR_BUSY: text = "DDE Device Busy"; break;
    case DMLERR_DATAACKTIMEOUT: text = "DDE Data timeout"; break;
    case DMLERR_DLL_NOT_INITIALIZED: text = "DDE Not Initialized"; break;
    case DMLERR_DLL_USAGE: text = "DDE Client only attempt"; break;
    case DMLERR_EXECACKTIMEOUT: text = "DDE Sync timeout"; break;
    case DMLERR_INVALIDPARAMETER: text = "DDE Parameter invalid"; break;
    case DMLERR_MEMORY_ERROR: text = "DDE Memory Error"; break;
    case DMLERR_NOTPROCESSED: text = "DDE Notprocessed"; break;
    case DMLERR_NO_CONV_ESTABLISHED: text = "DDE NO CONV"; break;
    case DMLERR_POKEACKTIMEOUT: text = "DDE ACK timeout"; break;
    case DMLERR_POSTMSG_FAILED: text = "DDE PostMsg failed"; break;
    case DMLERR_REENTRANCY: text = "DDE Reentrancy"; break;
    case DMLERR_SERVER_DIED: text = "DDE server died"; break;
    case DMLERR_SYS_ERROR: text = "DDE SYS error"; break;
    case DMLERR_UNADVACKTIMEOUT: text = "DDE Unadvack timeout"; break;
    default:
        GeneralError(DDEPM_UNKNOWN_CASE);
        return;
    }
    MessageBox(0, text, "DDEML Error", MB_OK);
}

int16_t DDEProgManager::Connect() {
    // A connection tried again keeps the DDEML instance and the two string
    // handles of the attempt before.
    if (InstanceId == 0) {
        UINT err = DdeInitialize(&InstanceId, DDECALLBACK, APPCMD_CLIENTONLY, 0);
        if (err != DMLERR_NO_ERROR) {
            InstanceId = 0;
            if (err == DMLERR_DLL_USAGE || err == DMLERR_INVALIDPARAMETER || err == DMLERR_SYS_ERROR)
                DdemlError(err);
            else
                GeneralError(DDEPM_UNKNOWN_CASE);
            return 0;
        }
    }
    if (ServiceName == 0)
        ServiceName = DdeCreateStringHandle(InstanceId, ServiceText, CP_WINANSI);
    if (TopicName == 0)
        TopicName = DdeCreateStringHandle(InstanceId, ServiceText, CP_WINANSI);
    if (ServiceName == 0 || TopicName == 0) {
        GeneralError(DDEPM_NO_CONNECT);
        return 0;
    }
    Conversation = DdeConnect(InstanceId, ServiceName, TopicName, nullptr);
    if (Conversation) {
        Connected = 1;
        return 1;
    }
    UINT err = DdeGetLastError(InstanceId);
    switch (err) {
    case DMLERR_NO_ERROR:
        GeneralError(DDEPM_NO_CONNECT);  // no conversation and no reason given
        break;
    case DMLERR_DLL_NOT_INITIALIZED:
    case DMLERR_INVALIDPARAMETER:
    case DMLERR_NO_CONV_ESTABLISHED:
        DdemlError(err);
        break;
    default:
        GeneralError(DDEPM_UNKNOWN_CASE);
        break;
    }
    return 0;
}

int16_t DDEProgManager::Transact(UINT type) {
    if (type == XTYP_EXECUTE) {
        LastData = DdeClientTransaction(CommandText, static_cast<DWORD>(std::strlen(CommandText) + 1), Conversation,
                                        0, CF_TEXT, XTYP_EXECUTE, 1000, nullptr);
    } else if (type == XTYP_REQUEST) {
        if (ItemName)
            DdeFreeStringHandle(InstanceId, ItemName);
        ItemName = DdeCreateStringHandle(InstanceId, CommandText, CP_WINANSI);
        LastData = DdeClientTransaction(nullptr, 0, Conversation, ItemName, CF_TEXT, XTYP_REQUEST, 5000, nullptr);
    } else {
        return 0;
    }
    UINT err = DdeGetLastError(InstanceId);
    switch (err) {
    case DMLERR_NO_ERROR:
    case DMLERR_NOTPROCESSED:
        return 1;
    case DMLERR_EXECACKTIMEOUT:
        // Program Manager ends without acknowledging its own exit.
        if (std::strcmp(CommandText, "[ExitProgman(0)]") == 0 || std::strcmp(CommandText, "[ExitProgman(1)]") == 0)
            return 1;
        DdemlError(err);
        return 0;
    case DMLERR_ADVACKTIMEOUT:
    case DMLERR_BUSY:
    case DMLERR_DATAACKTIMEOUT:
    case DMLERR_DLL_NOT_INITIALIZED:
    case DMLERR_INVALIDPARAMETER:
    case DMLERR_MEMORY_ERROR:
    case DMLERR_NO_CONV_ESTABLISHED:
    case DMLERR_POKEACKTIMEOUT:
    case DMLERR_POSTMSG_FAILED:
    case DMLERR_REENTRANCY:
    case DMLERR_SERVER_DIED:
    case DMLERR_UNADVACKTIMEOUT:
        DdemlError(err);
        return 0;
    default:
        GeneralError(DDEPM_UNKNOWN_CASE);
        return 0;
    }
}

DWORD DDEProgManager::GetData(void* destination, DWORD maximum) {
    DWORD n = DdeGetData(LastData, destination, maximum, 0);
    if (n == 0) {
        UINT err = DdeGetLastError(InstanceId);
        if (err == DMLERR_DLL_NOT_INITIALIZED || err == DMLERR_INVALIDPARAMETER)
            DdemlError(err);
        else if (err != DMLERR_NO_ERROR)
            GeneralError(DDEPM_UNKNOWN_CASE);
    }
    return n;
}

void DDEProgManager::ReleaseRequest() {
    if (RequestBuffer) {
        delete[] RequestBuffer;
        RequestBuffer = nullptr;
        RequestSize = 0;
    }
    if (ItemName) {
        DdeFreeStringHandle(InstanceId, ItemName);
        ItemName = 0;
    }
}

int16_t DDEProgManager::Command(const char* format, ...) {
    if (!Connected && !Connect())
        return 0;
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(CommandText, sizeof CommandText, format, args);
    va_end(args);
    if (n < 0 || n >= static_cast<int>(sizeof CommandText)) {
        // A command cut short would be another command, or none.
        CommandText[0] = 0;
        GeneralError(DDEPM_OUT_OF_BOUNDS);
        return 0;
    }
    return Transact(XTYP_EXECUTE);
}

// Arguments that would break the command's syntax are refused before anything
// is sent; the connection step still comes first, as for every command.
#define REFUSE_UNLESS(ok)                        \
    do {                                         \
        if (!Connected && !Connect())            \
            return 0;                            \
        if (!(ok)) {                             \
            GeneralError(DDEPM_OUT_OF_BOUNDS);   \
            return 0;                            \
        }                                        \
    } while (0)

int16_t DDEProgManager::CreateGroup(LPCSTR group) {
    REFUSE_UNLESS(FitsQuoted(group));
    return Command("[CreateGroup(\"%s\")]", group);
}

int16_t DDEProgManager::CreateGroupWithFile(LPCSTR group, LPCSTR groupFile) {
    REFUSE_UNLESS(FitsQuoted(group) && FitsPlain(groupFile));
    return Command("[CreateGroup(\"%s\",%s)]", group, groupFile);
}

int16_t DDEProgManager::ShowGroup(LPCSTR group, int16_t showCommand) {
    if (!Connected && !Connect())
        return 0;
    if (showCommand < 1 || showCommand > 8)
        return 0;
    REFUSE_UNLESS(FitsQuoted(group));
    return Command("[ShowGroup(\"%s\", %d)]", group, showCommand);
}

int16_t DDEProgManager::DeleteGroup(LPCSTR group) {
    REFUSE_UNLESS(FitsQuoted(group));
    return Command("[DeleteGroup(\"%s\")]", group);
}

int16_t DDEProgManager::Reload(LPCSTR group) {
    REFUSE_UNLESS(FitsQuoted(group));
    return Command("[Reload(\"%s\")]", group);
}

int16_t DDEProgManager::ReplaceItem(LPCSTR item) {
    REFUSE_UNLESS(FitsQuoted(item));
    return Command("[ReplaceItem(\"%s\")]", item);
}

int16_t DDEProgManager::DeleteItem(LPCSTR item) {
    REFUSE_UNLESS(FitsQuoted(item));
    return Command("[DeleteItem(\"%s\")]", item);
}

int16_t DDEProgManager::Execute(LPCSTR command) {
    REFUSE_UNLESS(command != nullptr);
    return Command("%s", command);
}

int16_t DDEProgManager::ExitProgman(int16_t save) {
    return Command("[ExitProgman(%d)]", save ? 1 : 0);
}

int16_t DDEProgManager::AddItem(LPCSTR commandLine) {
    REFUSE_UNLESS(FitsPlain(commandLine));
    return Command("[AddItem(%s)]", commandLine);
}

int16_t DDEProgManager::AddItem(LPCSTR commandLine, LPCSTR name) {
    REFUSE_UNLESS(FitsPlain(commandLine) && FitsQuoted(name));
    return Command("[AddItem(%s,\"%s\")]", commandLine, name);
}

int16_t DDEProgManager::AddItem(LPCSTR commandLine, LPCSTR name, LPCSTR iconPath) {
    REFUSE_UNLESS(FitsPlain(commandLine) && FitsQuoted(name) && FitsPlain(iconPath));
    return Command("[AddItem(%s,\"%s\",%s)]", commandLine, name, iconPath);
}

int16_t DDEProgManager::AddItem(LPCSTR commandLine, LPCSTR name, LPCSTR iconPath, int16_t iconIndex) {
    REFUSE_UNLESS(FitsPlain(commandLine) && FitsQuoted(name) && FitsPlain(iconPath));
    return Command("[AddItem(%s,\"%s\",%s,%d)]", commandLine, name, iconPath, iconIndex);
}

int16_t DDEProgManager::AddItem(LPCSTR commandLine, LPCSTR name, LPCSTR iconPath, int16_t iconIndex, int16_t x,
                                int16_t y) {
    REFUSE_UNLESS(FitsPlain(commandLine) && FitsQuoted(name) && FitsPlain(iconPath));
    return Command("[AddItem(%s,\"%s\",%s,%d,%d,%d)]", commandLine, name, iconPath, iconIndex, x, y);
}

int16_t DDEProgManager::AddItem(LPCSTR commandLine, LPCSTR name, LPCSTR iconPath, int16_t iconIndex, int16_t x,
                                int16_t y, LPCSTR defaultDir) {
    REFUSE_UNLESS(FitsPlain(commandLine) && FitsQuoted(name) && FitsPlain(iconPath) && FitsPlain(defaultDir));
    return Command("[AddItem(%s,\"%s\",%s,%d,%d,%d,%s)]", commandLine, name, iconPath, iconIndex, x, y, defaultDir);
}

int16_t DDEProgManager::AddItem(LPCSTR commandLine, LPCSTR name, LPCSTR iconPath, int16_t iconIndex, int16_t x,
                                int16_t y, LPCSTR defaultDir, LPCSTR hotKey) {
    REFUSE_UNLESS(FitsPlain(commandLine) && FitsQuoted(name) && FitsPlain(iconPath) && FitsPlain(defaultDir) &&
                  FitsQuoted(hotKey));
    return Command("[AddItem(%s,\"%s\",%s,%d,%d,%d,%s,\"%s\")]", commandLine, name, iconPath, iconIndex, x, y,
                   defaultDir, hotKey);
}

int16_t DDEProgManager::AddItem(LPCSTR commandLine, LPCSTR name, LPCSTR iconPath, int16_t iconIndex, int16_t x,
                                int16_t y, LPCSTR defaultDir, LPCSTR hotKey, int16_t minimise) {
    REFUSE_UNLESS(FitsPlain(commandLine) && FitsQuoted(name) && FitsPlain(iconPath) && FitsPlain(defaultDir) &&
                  FitsQuoted(hotKey));
    return Command("[AddItem(%s,\"%s\",%s,%d,%d,%d,%s,\"%s\",%d)]", commandLine, name, iconPath, iconIndex, x, y,
                   defaultDir, hotKey, minimise);
}

// The data of the request just made, copied into RequestBuffer with a
// terminator of its own, whatever the data holds.
int16_t DDEProgManager::ReplaceRequestBuffer() {
    if (RequestBuffer) {
        delete[] RequestBuffer;
        RequestBuffer = nullptr;
        RequestSize = 0;
    }
    DWORD size = GetData(nullptr, 0);
    RequestBuffer = new char[size + 1];
    DWORD got = size ? GetData(RequestBuffer, size) : 0;
    if (got > size)
        got = size;
    RequestBuffer[got] = 0;
    RequestSize = static_cast<DWORD>(std::strlen(RequestBuffer));  // text ends at its first zero
    if (LastData)
        DdeFreeDataHandle(LastData);  // the copy is ours; the handle is not needed again
    LastData = 0;
    return 1;
}

int16_t DDEProgManager::RequestGroups() {
    if (!Connected && !Connect())
        return 0;
    std::strcpy(CommandText, "Groups");
    if (!Transact(XTYP_REQUEST))
        return 0;
    return ReplaceRequestBuffer();
}

int16_t DDEProgManager::RequestGroup(LPCSTR group) {
    if (!Connected && !Connect())
        return 0;
    if (group == nullptr || std::strlen(group) >= sizeof CommandText)
        return 0;
    if (!RequestGroups())
        return 0;
    // The name must be a whole line of the list: "MYTAVIK" is not "TAVIK".
    bool found = false;
    const char* p = RequestBuffer;
    const char* end = RequestBuffer + RequestSize;
    while (p < end && !found) {
        const char* lineEnd = p;
        while (lineEnd < end && !(lineEnd[0] == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n'))
            lineEnd++;
        if (SameName(p, static_cast<size_t>(lineEnd - p), group))
            found = true;
        p = lineEnd + 2;
    }
    if (!found)
        return 0;
    std::strcpy(CommandText, group);
    if (!Transact(XTYP_REQUEST))
        return 0;
    return ReplaceRequestBuffer();
}

int16_t DDEProgManager::ListGroupItems(LPCSTR group) {
    if (!Connected && !Connect())
        return 0;
    if (!RequestGroup(group))
        return 0;
    // Each line after the first describes one item and begins with its name in
    // quotes; the names are written over the data, which is never shorter.
    char* buf = RequestBuffer;
    DWORD size = RequestSize;
    DWORD r = 0, w = 0;
    bool first = true;
    while (r < size) {
        DWORD lineEnd = r;
        while (lineEnd < size && !(buf[lineEnd] == '\r' && lineEnd + 1 < size && buf[lineEnd + 1] == '\n'))
            lineEnd++;
        if (!first && buf[r] == '"') {
            DWORD q = r + 1;
            while (q < lineEnd && buf[q] != '"')
                q++;
            for (DWORD i = r + 1; i < q; i++)
                buf[w++] = buf[i];
            buf[w++] = '\r';
            buf[w++] = '\n';
        }
        first = false;
        r = lineEnd + 2;
    }
    buf[w] = 0;
    RequestSize = w;
    return 1;
}

HDDEDATA DDECALLBACK(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA, DWORD, DWORD) {
    switch (type) {
    case XTYP_ERROR:
        MessageBox(0, "A critical DDE error has occured.", "Error", MB_ICONINFORMATION);
        break;
    case XTYP_DISCONNECT:
        MessageBox(0, "Disconnected.", "Notice", MB_ICONINFORMATION);
        break;
    default:
        break;
    }
    return 0;
}
