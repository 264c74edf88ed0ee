// Programs' instances and their resources, and the single-instance rule: one
// lock file per program file in the Windows directory, held while it runs.
#include <cerrno>
#include <map>
#include <mutex>
#include <set>
#include "platform/core/handles.h"
#include "platform/kernel/room.h"

namespace tavik {

using namespace kernel;

namespace {
// Keeps two separate states: the table of loaded modules, which holds programs and libraries
// alike, and the record of which programs run already. Resource lookups go from an instance handle
// through its module entry to the program's resource table. For the single-instance rule,
// instance_previous_running must run first, because it takes the lock file and records the outcome
// that instance_is_first and instance_is_later read. The module lock is recursive so that a
// callback of module_for_each, which runs with it held, can call the other module functions.
struct Modules {
    std::recursive_mutex lock;
    HandleTable<ModuleEntry> table;
    HINSTANCE current = 0;
    Modules() {
        // Fill the slots below 32 for good, so no handle is mistaken for an error code.
        for (int i = 1; i < 32; ++i)
            table.add(ModuleEntry{});
    }
};

Modules& modules() {
    static Modules m;
    return m;
}

// All three containers use the result of instance_key as their key. The mutex is not recursive, so
// a function that holds it must not call another one here that takes it.
struct RunLocks {
    std::mutex lock;
    std::set<std::string> held;             // the harness's pretended instances
    std::map<std::string, int> ours;        // lock files this process holds
    std::set<std::string> later;            // programs this process runs as a later instance
};

RunLocks& run_locks() {
    static RunLocks r;
    return r;
}
}  // namespace

namespace kernel {

HINSTANCE module_add(const ModuleEntry& entry) {
    Modules& m = modules();
    std::lock_guard<std::recursive_mutex> g(m.lock);
    return m.table.add(entry);
}

// The filled low slots are real table entries, so a plain lookup would find them; the index check
// makes them look absent. An error result such as 11 passed on as a handle therefore gives null.
// The pointer leads into the table and must not be used after module_remove.
ModuleEntry* module_get(HINSTANCE handle) {
    Modules& m = modules();
    std::lock_guard<std::recursive_mutex> g(m.lock);
    if ((handle & HandleTable<ModuleEntry>::IndexMask) < 32)
        return nullptr;
    return m.table.get(handle);
}

void module_remove(HINSTANCE handle) {
    Modules& m = modules();
    std::lock_guard<std::recursive_mutex> g(m.lock);
    // Freeing a low slot would let a later module_add hand out a number that callers take for an
    // error code.
    if ((handle & HandleTable<ModuleEntry>::IndexMask) >= 32)
        m.table.remove(handle);
}

void module_for_each(const std::function<void(HINSTANCE, ModuleEntry&)>& f) {
    Modules& m = modules();
    std::lock_guard<std::recursive_mutex> g(m.lock);
    m.table.for_each([&](uint16_t h, ModuleEntry& e) {
        if ((h & HandleTable<ModuleEntry>::IndexMask) >= 32)
            f(h, e);
    });
}

}  // namespace kernel

// The newest instance becomes the current one. Only the pointer to info is stored, so info must
// outlive the entry. A full table returns 0 and leaves the current instance as it was.
HINSTANCE instance_create(const ProgramInfo* info) {
    if (info == nullptr)
        return 0;
    ModuleEntry e;
    e.program = info;
    e.references = 1;
    HINSTANCE h = module_add(e);
    if (h != 0) {
        Modules& m = modules();
        std::lock_guard<std::recursive_mutex> g(m.lock);
        m.current = h;
    }
    return h;
}

const ProgramInfo* instance_program(HINSTANCE inst) {
    ModuleEntry* e = module_get(inst);
    return e ? e->program : nullptr;
}

HINSTANCE instance_current() {
    Modules& m = modules();
    std::lock_guard<std::recursive_mutex> g(m.lock);
    // The remembered handle may belong to an entry removed since, so it is looked up again, and 0
    // is returned if it is gone.
    return m.table.get(m.current) ? m.current : 0;
}

// A numeric request compares numbers only, and a text request compares names without regard to
// case. Number 0 marks an entry that has no number: asking for number 0 must not match an entry
// that is known only by its name.
static bool name_matches(const ResourceName& entry, LPCSTR name) {
    int number = resource_number(name);
    if (number >= 0)
        return entry.number != 0 && entry.number == number;
    return entry.name != nullptr && iequal(entry.name, name);
}

// A null name is refused here, before name_matches could pass it on. An unknown handle, or a
// module without a program, has no resources.
static const ResourceTable* resources_of(HINSTANCE inst, LPCSTR name) {
    if (name == nullptr)
        return nullptr;
    const ProgramInfo* info = instance_program(inst);
    return info ? info->resources : nullptr;
}

// The first match in table order wins, and null slots in the list are skipped.
const DialogTemplate* find_dialog(HINSTANCE inst, LPCSTR name) {
    const ResourceTable* r = resources_of(inst, name);
    if (r != nullptr)
        for (const DialogTemplate* d : r->dialogs)
            if (d != nullptr && name_matches(d->name, name))
                return d;
    return nullptr;
}

const MenuTemplate* find_menu(HINSTANCE inst, LPCSTR name) {
    const ResourceTable* r = resources_of(inst, name);
    if (r != nullptr)
        for (const MenuTemplate* m : r->menus)
            if (m != nullptr && name_matches(m->name, name))
                return m;
    return nullptr;
}

// The result points at the entry in the program's own table, so the caller must not free it.
const BitmapResource* find_bitmap(HINSTANCE inst, LPCSTR name) {
    const ResourceTable* r = resources_of(inst, name);
    if (r != nullptr)
        for (const BitmapResource& b : r->bitmaps)
            if (name_matches(b.name, name))
                return &b;
    return nullptr;
}

const IconResource* find_icon(HINSTANCE inst, LPCSTR name) {
    const ResourceTable* r = resources_of(inst, name);
    if (r != nullptr)
        for (const IconResource& i : r->icons)
            if (name_matches(i.name, name))
                return &i;
    return nullptr;
}

// "C:\\WINDOWS\\Game.EXE" and "C:game.exe" both give "game.exe", so copies in different
// directories count as the same program. A null name, or one that ends in a separator, gives an
// empty key.
std::string instance_key(const char* fileName) {
    std::string name = lower(fileName ? fileName : "");
    size_t slash = name.find_last_of("\\/:");
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    return name;
}

// Answers whether another instance runs and, if none does, claims the lock file for this process.
// The order matters: pretended instances come before the process's own lock, so a test can make a
// program see a predecessor even after it has claimed the lock.
bool instance_previous_running(const char* fileName) {
    std::string key = instance_key(fileName);
    if (key.empty())
        return false;
    RunLocks& r = run_locks();
    std::lock_guard<std::mutex> g(r.lock);
    // Forgets the outcome of an earlier call, so that a program once marked as later can become
    // the first when asked again.
    r.later.erase(key);
    if (r.held.count(key) != 0) {
        r.later.insert(key);
        return true;
    }
    if (r.ours.count(key) != 0)
        return false;  // this process is that instance
    std::string dir = run_dir(host_windows_dir());
    if (dir.empty())
        return false;  // without a lock directory every start is the first
    int fd = lock_file(dir + "/" + key + ".lock", false);
    if (fd < 0) {
        // errno is read at once, because the insert below may allocate and change it. Only
        // EWOULDBLOCK means that another holder exists; after any other failure the program starts
        // as if alone, but without a lock, so instance_is_first answers false too.
        bool busy = errno == EWOULDBLOCK;
        if (busy)
            r.later.insert(key);
        return busy;
    }
    r.ours[key] = fd;  // kept open: the lock ends with the process
    return false;
}

bool instance_is_first(const char* fileName) {
    RunLocks& r = run_locks();
    std::lock_guard<std::mutex> g(r.lock);
    std::string key = instance_key(fileName);
    // Both tests are needed: a key can be in ours from an earlier claim and in later because of a
    // pretended instance. Before instance_previous_running has been called for the program, this
    // and instance_is_later both answer false.
    return r.ours.count(key) != 0 && r.later.count(key) == 0;
}

bool instance_is_later(const char* fileName) {
    RunLocks& r = run_locks();
    std::lock_guard<std::mutex> g(r.lock);
    return r.later.count(instance_key(fileName)) != 0;
}

// Takes effect at the next instance_previous_running for that name, not on answers already
// recorded.
void instance_hold(const char* fileName) {
    RunLocks& r = run_locks();
    std::lock_guard<std::mutex> g(r.lock);
    r.held.insert(instance_key(fileName));
}

void instance_reset() {
    RunLocks& r = run_locks();
    std::lock_guard<std::mutex> g(r.lock);
    // The entries in ours stay, because their descriptors are still open; dropping them would lose
    // track of locks this process still holds.
    r.held.clear();
    r.later.clear();
}

}  // namespace tavik
