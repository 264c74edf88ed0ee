// Time as the programs read it: the tick count and the clock seconds, from the
// host clock for users, or from a virtual clock for tests and headless runs.
// The virtual tick count moves on by 1 ms at every read, so a program that
// polls it in a pacing loop always gets out of the loop.
#include <ctime>
#include <mutex>
#include "platform/internal/layer.h"

namespace tavik {

namespace {
struct Clock {
    std::mutex lock;
    bool isVirtual = false;
    uint32_t ticks = 0;
    int32_t seconds = 0;
    uint32_t msIntoSecond = 0;  // virtual ms not yet counted as a second
};

Clock& clock_state() {
    static Clock c;
    return c;
}

uint32_t host_ticks() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (uint32_t)((uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u);
}

void advance_locked(Clock& c, uint32_t ms) {
    c.ticks += ms;
    uint64_t total = (uint64_t)c.msIntoSecond + ms;
    c.seconds += (int32_t)(total / 1000);
    c.msIntoSecond = (uint32_t)(total % 1000);
}
}  // namespace

void clock_use_virtual(bool on) {
    Clock& c = clock_state();
    std::lock_guard<std::mutex> g(c.lock);
    if (on && !c.isVirtual) {
        c.ticks = host_ticks();
        c.seconds = (int32_t)std::time(nullptr);
        c.msIntoSecond = 0;
    }
    c.isVirtual = on;
}

bool clock_is_virtual() {
    Clock& c = clock_state();
    std::lock_guard<std::mutex> g(c.lock);
    return c.isVirtual;
}

uint32_t clock_ticks() {
    Clock& c = clock_state();
    std::lock_guard<std::mutex> g(c.lock);
    if (!c.isVirtual)
        return host_ticks();
    uint32_t now = c.ticks;
    advance_locked(c, 1);
    return now;
}

void clock_advance(uint32_t ms) {
    Clock& c = clock_state();
    std::lock_guard<std::mutex> g(c.lock);
    if (c.isVirtual)
        advance_locked(c, ms);
}

void clock_set_ticks(uint32_t ticks) {
    Clock& c = clock_state();
    std::lock_guard<std::mutex> g(c.lock);
    if (c.isVirtual)
        c.ticks = ticks;
}

int32_t clock_seconds() {
    Clock& c = clock_state();
    std::lock_guard<std::mutex> g(c.lock);
    if (!c.isVirtual)
        return (int32_t)std::time(nullptr);
    return c.seconds;
}

void clock_set_seconds(int32_t seconds) {
    Clock& c = clock_state();
    std::lock_guard<std::mutex> g(c.lock);
    if (c.isVirtual) {
        c.seconds = seconds;
        c.msIntoSecond = 0;
    }
}

}  // namespace tavik

DWORD GetTickCount(void) {
    return tavik::clock_ticks();
}

DWORD GetCurrentTime(void) {
    return tavik::clock_ticks();
}

// The programs' own generator; never the host's rand, whose sequence differs.
static uint32_t RandState = 1;

void crt_srand(unsigned int seed) {
    RandState = seed;
}

int crt_rand(void) {
    RandState = RandState * 22695477u + 1u;
    return (int)((RandState >> 16) & 0x7FFF);
}

int32_t crt_time(int32_t* out) {
    int32_t now = tavik::clock_seconds();
    if (out != nullptr)
        *out = now;
    return now;
}
