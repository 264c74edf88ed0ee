// The layer's runtime pieces that every room reaches: injected faults, the
// records of boxes, help and program starts, the idle hook of the message
// loops, the backend, pointer tokens for LPARAM, and the per-program reset.
#include <mutex>
#include <unordered_map>

#include "platform/core/core.h"

namespace tavik {

namespace {
int faultCounts[static_cast<int>(Fault::Count)];
std::function<void()> idleHook;
// Held by a plain pointer on purpose: a library that ends the process from
// inside (Xlib on a lost display) must not run the backend's teardown against
// a dead connection. RunProgram releases it on the normal way out.
Backend* currentBackend = nullptr;
}  // namespace

void fault_set(Fault f, int count) {
    int i = static_cast<int>(f);
    if (i < 0 || i >= static_cast<int>(Fault::Count)) return;
    faultCounts[i] = count;
}

bool fault_hit(Fault f) {
    int i = static_cast<int>(f);
    if (i < 0 || i >= static_cast<int>(Fault::Count)) return false;
    int& n = faultCounts[i];
    if (n == 0) return false;
    if (n > 0) --n;
    return true;
}

Records& records() {
    static Records r;
    return r;
}

void set_idle_hook(std::function<void()> hook) { idleHook = std::move(hook); }
bool idle_hook_set() { return static_cast<bool>(idleHook); }
void run_idle_hook() {
    if (idleHook) idleHook();
}

Backend* backend() { return currentBackend; }
void set_backend(std::unique_ptr<Backend> b) {
    delete currentBackend;
    currentBackend = b.release();
    core::hosts_reset();
}

void platform_reset_program() {
    core::queue_reset();
    core::menus_reset();
    core::timers_reset();
    core::State& s = core::state();
    s.windows.clear();
    s.topLevel.clear();
    // System classes (hInstance 0) outlive the program; its own go.
    std::vector<std::shared_ptr<core::WindowClass>> keep;
    for (auto& c : s.classes)
        if (c->inst == 0) keep.push_back(c);
    s.classes = keep;
    s.active = s.lastActive = s.focus = s.capture = 0;
    s.appActive = true;
    s.layoutGeneration++;
    core::input_reset();
    // Faults are the test's set-up for the program about to start: they stay.
    Records& r = records();
    r.messageBoxes.clear();
    r.helpCalls.clear();
    r.execCalls.clear();
    r.beeps.clear();
    gdi_reset();
    dialogs_reset();
}

}  // namespace tavik

namespace {
// Tokens are 0x40000000 + slot: positive, never 0, and far from the small
// numbers and handle pairs that an LPARAM usually holds.
const LPARAM TokenBase = 0x40000000;
const size_t TokenSlots = 65536;
std::mutex tokenLock;
std::vector<const void*> tokenPointers(TokenSlots, nullptr);
std::unordered_map<const void*, size_t> tokenOf;
size_t nextToken = 0;
}  // namespace

LPARAM PtrToLParam(const void* p) {
    if (!p) return 0;
    std::lock_guard<std::mutex> hold(tokenLock);
    auto it = tokenOf.find(p);
    if (it != tokenOf.end()) return TokenBase + static_cast<LPARAM>(it->second);
    size_t slot = nextToken;
    nextToken = (nextToken + 1) % TokenSlots;
    if (tokenPointers[slot]) tokenOf.erase(tokenPointers[slot]);
    tokenPointers[slot] = p;
    tokenOf[p] = slot;
    return TokenBase + static_cast<LPARAM>(slot);
}

void* LParamToPtr(LPARAM l) {
    if (l < TokenBase || l >= TokenBase + static_cast<LPARAM>(TokenSlots)) return nullptr;
    std::lock_guard<std::mutex> hold(tokenLock);
    return const_cast<void*>(tokenPointers[static_cast<size_t>(l - TokenBase)]);
}
