// The setup programs' client of the Program Manager's DDE command interface:
// one conversation on "PROGMAN", its group and item commands, the group
// requests, and a message box for every DDEML failure.
#pragma once
#include <cstdint>
#include "platform/win.h"

const int CommandTextSize = 1024;

// The class's own error numbers for GeneralError.
enum : int {
    DDEPM_UNKNOWN_CASE = 100,
    DDEPM_NO_CONNECT = 101,
    DDEPM_OUT_OF_BOUNDS = 102,
    DDEPM_BAD_GROUP_DATA = 103,
};

class DDEProgManager {
public:
    DDEProgManager();
    ~DDEProgManager();
    DDEProgManager(const DDEProgManager&) = delete;
    DDEProgManager& operator=(const DDEProgManager&) = delete;

    virtual void GeneralError(int code);
    virtual void DdemlError(UINT code);

    int16_t Connect();
    int16_t Transact(UINT type);
    DWORD GetData(void* destination, DWORD maximum);
    void ReleaseRequest();

    int16_t CreateGroup(LPCSTR group);
    int16_t CreateGroupWithFile(LPCSTR group, LPCSTR groupFile);
    int16_t ShowGroup(LPCSTR group, int16_t showCommand);
    int16_t DeleteGroup(LPCSTR group);
    int16_t Reload(LPCSTR group);
    int16_t ReplaceItem(LPCSTR item);
    int16_t DeleteItem(LPCSTR item);
    int16_t Execute(LPCSTR command);
    int16_t ExitProgman(int16_t save);
    int16_t AddItem(LPCSTR commandLine);
    int16_t AddItem(LPCSTR commandLine, LPCSTR name);
    int16_t AddItem(LPCSTR commandLine, LPCSTR name, LPCSTR iconPath);
    int16_t AddItem(LPCSTR commandLine, LPCSTR name, LPCSTR iconPath, int16_t iconIndex);
    int16_t AddItem(LPCSTR commandLine, LPCSTR name, LPCSTR iconPath, int16_t iconIndex, int16_t x, int16_t y);
    int16_t AddItem(LPCSTR commandLine, LPCSTR name, LPCSTR iconPath, int16_t iconIndex, int16_t x, int16_t y,
                    LPCSTR defaultDir);
    int16_t AddItem(LPCSTR commandLine, LPCSTR name, LPCSTR iconPath, int16_t iconIndex, int16_t x, int16_t y,
                    LPCSTR defaultDir, LPCSTR hotKey);
    int16_t AddItem(LPCSTR commandLine, LPCSTR name, LPCSTR iconPath, int16_t iconIndex, int16_t x, int16_t y,
                    LPCSTR defaultDir, LPCSTR hotKey, int16_t minimise);

    int16_t RequestGroups();
    int16_t RequestGroup(LPCSTR group);
    int16_t ListGroupItems(LPCSTR group);

    // The data of the last request (zero-terminated), or nullptr.
    const char* Data() const { return RequestBuffer; }

private:
    // Formats CommandText and sends it; refuses text that does not fit.
    int16_t Command(const char* format, ...);
    int16_t ReplaceRequestBuffer();

    char* RequestBuffer;
    DWORD InstanceId;
    HCONV Conversation;
    HSZ ServiceName;
    HSZ TopicName;
    HSZ ItemName;
    char CommandText[CommandTextSize];
    int16_t Connected;
    HDDEDATA LastData;
    DWORD RequestSize;  // bytes of RequestBuffer before its added terminator
};

HDDEDATA DDECALLBACK(UINT type, UINT format, HCONV conversation, HSZ string1, HSZ string2, HDDEDATA data,
                     DWORD data1, DWORD data2);
