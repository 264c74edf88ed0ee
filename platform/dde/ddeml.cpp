// DDEML, client side: instances, string handles, conversations with the
// servers registered in this process, synchronous transactions, data handles,
// and the harness's faults and journal. Notifications reach the client's
// callback on its own thread, before the call that caused them returns.
#include <map>
#include <mutex>
#include "platform/dde/room.h"

namespace {

struct Instance {
    PFNCALLBACK callback = nullptr;
    DWORD command = 0;
    // Set by most failing calls, and read and cleared by DdeGetLastError.
    UINT lastError = 0;
    // True while notify runs this instance's callback. DdeClientTransaction refuses to start
    // meanwhile.
    bool inCallback = false;
};

struct StringEntry {
    std::string text;
    // One per successful DdeCreateStringHandle. The entry is erased when the count drops to zero.
    int references = 0;
};

struct Conversation {
    DWORD instance = 0;
    std::string service, topic;
    // Shared ownership keeps the server usable here after dde_register_server replaces or removes
    // it.
    std::shared_ptr<tavik::DdeServer> server;
    bool alive = true;     // false once the server ended it
};

struct DataEntry {
    DWORD instance = 0;
    std::string bytes;
};

// All state lives here, guarded by lock. The lock is recursive, so a server that
// DdeClientTransaction runs under it can call back into this API on the same thread.
struct Ddeml {
    std::recursive_mutex lock;
    std::map<DWORD, Instance> instances;
    DWORD nextInstance = 1;
    std::map<HSZ, StringEntry> strings;
    HSZ nextString = 0xC000;
    std::map<HCONV, Conversation> conversations;
    DWORD nextConv = 1;
    std::map<HDDEDATA, DataEntry> data;
    // Starts well above 1, so an early data handle can't be mistaken for the plain 1 a successful
    // execute returns.
    HDDEDATA nextData = 0x20001;
    std::map<std::string, std::shared_ptr<tavik::DdeServer>> servers;   // upper-case service names
    bool progmanRegistered = false;
    tavik::DdeFaults faults;
    std::vector<tavik::DdeJournalEntry> journal;
    int transactions = 0;
};

Ddeml& ddeml() {
    static Ddeml d;
    return d;
}

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

// Call with the lock held. The pointer stays valid until the instance is erased, since map nodes
// don't move on insertion.
Instance* instance(DWORD id) {
    auto it = ddeml().instances.find(id);
    return it == ddeml().instances.end() ? nullptr : &it->second;
}

void set_error(DWORD id, UINT error) {
    if (Instance* in = instance(id))
        in->lastError = error;
}

const std::string* string_of(HSZ hsz) {
    auto it = ddeml().strings.find(hsz);
    return it == ddeml().strings.end() ? nullptr : &it->second.text;
}

// Call with the lock held. The Program Manager server is built on the first lookup of any service,
// unless the name was registered or removed before that.
std::shared_ptr<tavik::DdeServer> server_for(const std::string& service) {
    Ddeml& d = ddeml();
    if (!d.progmanRegistered) {
        d.progmanRegistered = true;
        if (!d.servers.count("PROGMAN"))
            d.servers["PROGMAN"] = tavik::dde::make_progman_server();
    }
    auto it = d.servers.find(upper(service));
    return it == d.servers.end() ? nullptr : it->second;
}

// Calls the instance's callback with the lock released.
void notify(DWORD id, UINT type, HCONV conv, DWORD data1) {
    PFNCALLBACK cb = nullptr;
    {
        std::lock_guard<std::recursive_mutex> g(ddeml().lock);
        Instance* in = instance(id);
        if (in == nullptr || in->callback == nullptr)
            return;
        cb = in->callback;
        in->inCallback = true;
    }
    cb(type, 0, conv, 0, 0, 0, data1, 0);
    // The instance is looked up again because the callback may have uninitialised it, which would
    // leave the earlier pointer dangling.
    std::lock_guard<std::recursive_mutex> g(ddeml().lock);
    if (Instance* in = instance(id))
        in->inCallback = false;
}

}  // namespace

namespace tavik {

// A null server removes the service. Conversations already open keep their own pointer and go on
// with the old server.
void dde_register_server(const std::string& service, std::shared_ptr<DdeServer> server) {
    Ddeml& d = ddeml();
    std::lock_guard<std::recursive_mutex> g(d.lock);
    if (upper(service) == "PROGMAN")
        d.progmanRegistered = true;   // the test's choice stands
    if (server)
        d.servers[upper(service)] = std::move(server);
    else
        d.servers.erase(upper(service));
}

// A reference to the live settings, so changes apply from the next connect or transaction.
DdeFaults& dde_faults() {
    return ddeml().faults;
}

std::vector<DdeJournalEntry>& dde_journal() {
    return ddeml().journal;
}

// Transaction numbers start again from 1, so faults set afterwards count from here. Instances,
// strings, conversations, data handles and registered servers survive.
void dde_reset() {
    Ddeml& d = ddeml();
    std::lock_guard<std::recursive_mutex> g(d.lock);
    d.faults = DdeFaults{};
    d.journal.clear();
    d.transactions = 0;
}

}  // namespace tavik

// The result code is returned directly. An id of 0 on entry asks for a new instance, and the new
// id is written back through the pointer.
UINT DdeInitialize(DWORD* instanceId, PFNCALLBACK callback, DWORD command, DWORD) {
    Ddeml& d = ddeml();
    std::lock_guard<std::recursive_mutex> g(d.lock);
    if (instanceId == nullptr || callback == nullptr)
        return DMLERR_INVALIDPARAMETER;
    if (*instanceId != 0) {
        // A known instance is initialised again with the new callback and flags.
        Instance* in = instance(*instanceId);
        if (in == nullptr)
            return DMLERR_INVALIDPARAMETER;
        in->callback = callback;
        in->command = command;
        in->lastError = 0;
        return DMLERR_NO_ERROR;
    }
    DWORD id = d.nextInstance++;
    d.instances[id] = Instance{callback, command, 0, false};
    *instanceId = id;
    return DMLERR_NO_ERROR;
}

// Drops the instance with its conversations and data handles. String handles stay, because they
// are shared and record no owner.
BOOL DdeUninitialize(DWORD instanceId) {
    Ddeml& d = ddeml();
    std::lock_guard<std::recursive_mutex> g(d.lock);
    if (instance(instanceId) == nullptr)
        return FALSE;
    for (auto it = d.conversations.begin(); it != d.conversations.end();) {
        if (it->second.instance == instanceId) {
            // A conversation the server ended already has its disconnect in the journal.
            if (it->second.alive)
                d.journal.push_back({it->second.service, it->second.topic, "disconnect", "", 0, ""});
            it = d.conversations.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = d.data.begin(); it != d.data.end();)
        it = it->second.instance == instanceId ? d.data.erase(it) : std::next(it);
    d.instances.erase(instanceId);
    return TRUE;
}

HSZ DdeCreateStringHandle(DWORD instanceId, LPCSTR text, int codePage) {
    Ddeml& d = ddeml();
    std::lock_guard<std::recursive_mutex> g(d.lock);
    Instance* in = instance(instanceId);
    if (in == nullptr)
        return 0;
    // The null test must come first, as std::string can't be built from a null pointer. Text of
    // 255 characters passes, 256 fails.
    if (text == nullptr || (codePage != CP_WINANSI && codePage != 0) || std::string(text).size() > 255) {
        in->lastError = DMLERR_INVALIDPARAMETER;
        return 0;
    }
    // Strings are shared and compared ignoring case, as atoms are.
    for (auto& [h, e] : d.strings) {
        // The first spelling is kept: creating "ProgMan" and then "PROGMAN" gives the same handle
        // twice, and DdeQueryString returns "ProgMan".
        if (upper(e.text) == upper(text)) {
            ++e.references;
            return h;
        }
    }
    HSZ h = d.nextString++;
    d.strings[h] = StringEntry{text, 1};
    return h;
}

BOOL DdeFreeStringHandle(DWORD instanceId, HSZ hsz) {
    Ddeml& d = ddeml();
    std::lock_guard<std::recursive_mutex> g(d.lock);
    if (instance(instanceId) == nullptr)
        return FALSE;
    auto it = d.strings.find(hsz);
    if (it == d.strings.end()) {
        set_error(instanceId, DMLERR_INVALIDPARAMETER);
        return FALSE;
    }
    // Two creates of the same text need two frees before the handle becomes invalid.
    if (--it->second.references <= 0)
        d.strings.erase(it);
    return TRUE;
}

DWORD DdeQueryString(DWORD instanceId, HSZ hsz, LPSTR buffer, DWORD size, int) {
    Ddeml& d = ddeml();
    std::lock_guard<std::recursive_mutex> g(d.lock);
    const std::string* s = string_of(hsz);
    if (instance(instanceId) == nullptr || s == nullptr)
        return 0;
    // Without a buffer the result is the full length, not counting the terminator, so a caller
    // must allocate one more.
    if (buffer == nullptr)
        return DWORD(s->size());
    if (size == 0)
        return 0;
    // Room is kept for the terminator: "PROGMAN" with size 4 stores "PRO" and a zero, and returns
    // 3. The zero-size check above keeps size - 1 from wrapping.
    DWORD n = std::min<DWORD>(DWORD(s->size()), size - 1);
    s->copy(buffer, n);
    buffer[n] = 0;
    return n;
}

HCONV DdeConnect(DWORD instanceId, HSZ service, HSZ topic, CONVCONTEXT*) {
    Ddeml& d = ddeml();
    std::lock_guard<std::recursive_mutex> g(d.lock);
    Instance* in = instance(instanceId);
    if (in == nullptr)
        return 0;
    const std::string* svc = string_of(service);
    const std::string* top = string_of(topic);
    if (svc == nullptr || top == nullptr) {
        in->lastError = DMLERR_INVALIDPARAMETER;
        return 0;
    }
    // The simulated absence skips the lookup, so it fails just as an unregistered service or a
    // refused topic does.
    std::shared_ptr<tavik::DdeServer> server = d.faults.serviceAbsent ? nullptr : server_for(*svc);
    if (server == nullptr || !server->accepts(*top)) {
        d.journal.push_back({*svc, *top, "connect", "", DMLERR_NO_CONV_ESTABLISHED, ""});
        in->lastError = DMLERR_NO_CONV_ESTABLISHED;
        return 0;
    }
    // The instance travels in the high word, so a stale handle still finds
    // whom to tell.
    HCONV h;
    // Instance 2 with counter 5 gives 0x20005. The low word wraps after 0xFFFF, so zero and
    // handles still in use are skipped.
    do {
        h = (instanceId << 16) | (d.nextConv++ & 0xFFFF);
    } while ((h & 0xFFFF) == 0 || d.conversations.count(h));
    // The names are copied, so the client may free its string handles once connected.
    d.conversations[h] = Conversation{instanceId, *svc, *top, server, true};
    d.journal.push_back({*svc, *top, "connect", "", 0, ""});
    in->lastError = 0;
    return h;
}

BOOL DdeDisconnect(HCONV conv) {
    Ddeml& d = ddeml();
    std::lock_guard<std::recursive_mutex> g(d.lock);
    auto it = d.conversations.find(conv);
    if (it == d.conversations.end()) {
        // The high word names the instance: 0x20005 >> 16 is 2. An unknown instance is ignored.
        set_error(conv >> 16, DMLERR_NO_CONV_ESTABLISHED);
        return FALSE;
    }
    // A conversation ended by the server must still be released here. That succeeds without a
    // second journal entry.
    if (it->second.alive)
        d.journal.push_back({it->second.service, it->second.topic, "disconnect", "", 0, ""});
    d.conversations.erase(it);
    return TRUE;
}

HDDEDATA DdeClientTransaction(void* data, DWORD size, HCONV conv, HSZ item, UINT format, UINT type,
                              DWORD timeoutMs, DWORD* result) {
    Ddeml& d = ddeml();
    std::unique_lock<std::recursive_mutex> g(d.lock);
    // Cleared before any check, so failures other than busy leave it 0.
    if (result)
        *result = 0;
    auto it = d.conversations.find(conv);
    if (it == d.conversations.end()) {
        set_error(conv >> 16, DMLERR_NO_CONV_ESTABLISHED);
        return 0;
    }
    Conversation& c = it->second;
    DWORD id = c.instance;
    Instance* in = instance(id);
    if (in == nullptr)
        return 0;
    // The callback runs with the lock released, so this flag, not the lock, is what stops a
    // transaction started from inside it.
    if (in->inCallback) {
        in->lastError = DMLERR_REENTRANCY;
        return 0;
    }
    if (!c.alive) {
        in->lastError = DMLERR_NO_CONV_ESTABLISHED;
        return 0;
    }
    bool execute = type == XTYP_EXECUTE;
    bool request = type == XTYP_REQUEST;
    // Only synchronous execute and request are accepted. An execute needs data, a request a known
    // item handle.
    if ((!execute && !request) || timeoutMs == TIMEOUT_ASYNC || (execute && data == nullptr) ||
        (request && string_of(item) == nullptr)) {
        in->lastError = DMLERR_INVALIDPARAMETER;
        return 0;
    }
    std::string text;
    if (execute) {
        const char* p = static_cast<const char*>(data);
        // The command ends at the first zero byte or at size, whichever comes first, so an
        // unterminated buffer isn't read past its end.
        DWORD n = 0;
        while (n < size && p[n] != 0)
            ++n;
        text.assign(p, n);
    } else {
        text = *string_of(item);
    }

    // Numbers start at 1 and count only calls that passed the checks above. A fault set to 3 hits
    // the third such call, and one set to 0 hits none.
    int number = ++d.transactions;
    const tavik::DdeFaults& f = d.faults;
    tavik::DdeAnswer answer;
    UINT error = 0;
    // Busy and declined transactions don't reach the server, and busy wins if both name the same
    // number.
    if (f.busy == number) {
        error = DMLERR_BUSY;
    } else if (f.decline == number) {
        error = DMLERR_NOTPROCESSED;
    } else {
        answer = execute ? c.server->execute(c.topic, text) : c.server->request(c.topic, text, format);
        error = answer.error;
        // The server has already run, so its effects stand. Its answer is dropped and its own
        // error is replaced by the timeout.
        if (f.late == number) {
            // The answer comes, but after the client stopped waiting for it.
            if (tavik::clock_is_virtual())
                tavik::clock_advance(timeoutMs);
            error = execute ? DMLERR_EXECACKTIMEOUT : DMLERR_DATAACKTIMEOUT;
        }
    }
    tavik::DdeJournalEntry entry{c.service, c.topic, execute ? "execute" : "request", text, error, ""};
    HDDEDATA out = 0;
    if (error == 0) {
        if (execute) {
            // Success for an execute is a bare 1 with no entry in the data table, so DdeGetData
            // returns 0 for it.
            out = 1;
            if (result)
                *result = DDE_FACK;
        } else {
            // The client owns this handle until DdeFreeDataHandle or DdeUninitialize. An empty
            // answer still gets one.
            HDDEDATA h = d.nextData++;
            d.data[h] = DataEntry{id, answer.data};
            entry.data = answer.data;
            out = h;
        }
    } else if (result && error == DMLERR_BUSY) {
        *result = DDE_FBUSY;
    }
    d.journal.push_back(entry);
    in->lastError = error;

    // Both decisions are taken before unlocking, because the callback may change the faults or
    // disconnect and so invalidate c. Below the unlock only local values are used.
    bool disconnect = f.disconnectAfter == number;
    bool critical = f.criticalError == number;
    if (disconnect) {
        // The entry stays in the table, marked dead, until the client disconnects. This
        // transaction's own result is still returned.
        c.alive = false;
        d.journal.push_back({c.service, c.topic, "disconnect", "by server", 0, ""});
    }
    g.unlock();
    if (critical)
        notify(id, XTYP_ERROR, 0, DMLERR_LOW_MEMORY);
    if (disconnect)
        notify(id, XTYP_DISCONNECT, conv, 0);
    return out;
}

DWORD DdeGetData(HDDEDATA data, void* buffer, DWORD size, DWORD offset) {
    Ddeml& d = ddeml();
    std::lock_guard<std::recursive_mutex> g(d.lock);
    auto it = d.data.find(data);
    if (it == d.data.end())
        return 0;
    const std::string& bytes = it->second.bytes;
    // An offset equal to the size is allowed and yields 0 bytes. A larger one would make the
    // subtraction below wrap. The error goes to the instance that owns the data.
    if (offset > bytes.size()) {
        set_error(it->second.instance, DMLERR_INVALIDPARAMETER);
        return 0;
    }
    DWORD available = DWORD(bytes.size()) - offset;
    if (buffer == nullptr)
        return available;
    // With 10 bytes, offset 4 and size 3, 6 are available and 3 are copied. No terminator is
    // added.
    DWORD n = std::min(available, size);
    bytes.copy(static_cast<char*>(buffer), n, offset);
    return n;
}

BOOL DdeFreeDataHandle(HDDEDATA data) {
    Ddeml& d = ddeml();
    std::lock_guard<std::recursive_mutex> g(d.lock);
    // An unknown or already freed handle gives FALSE and records no error.
    return d.data.erase(data) ? TRUE : FALSE;
}

UINT DdeGetLastError(DWORD instanceId) {
    Ddeml& d = ddeml();
    std::lock_guard<std::recursive_mutex> g(d.lock);
    Instance* in = instance(instanceId);
    if (in == nullptr)
        return DMLERR_DLL_NOT_INITIALIZED;
    // Reading clears the error, so a second call in a row returns 0.
    UINT e = in->lastError;
    in->lastError = 0;
    return e;
}
