// Global and local memory blocks behind 16-bit handles. A block's bytes never
// move while it lives, so a locked pointer stays good until the block is freed.
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include "platform/core/handles.h"
#include "platform/win.h"

namespace {

struct Block {
    std::unique_ptr<unsigned char[]> bytes;
    DWORD size = 0;
    int locks = 0;
};

struct Heap {
    std::mutex lock;
    tavik::HandleTable<Block> table;
};

Heap& global_heap() {
    static Heap h;
    return h;
}

Heap& local_heap() {
    static Heap h;
    return h;
}

// Far beyond anything a 16-bit program could ask for; refusing it keeps a bad
// size read from a file from exhausting the host.
const DWORD LargestBlock = 64u * 1024u * 1024u;

uint16_t allocate(Heap& heap, UINT flags, DWORD bytes) {
    if (bytes > LargestBlock)
        return 0;
    Block b;
    b.size = bytes;
    b.bytes.reset(new (std::nothrow) unsigned char[bytes ? bytes : 1]);
    if (!b.bytes)
        return 0;
    if (flags & GMEM_ZEROINIT)
        std::memset(b.bytes.get(), 0, bytes ? bytes : 1);
    std::lock_guard<std::mutex> g(heap.lock);
    return heap.table.add(std::move(b));
}

void* lock_block(Heap& heap, uint16_t h) {
    std::lock_guard<std::mutex> g(heap.lock);
    Block* b = heap.table.get(h);
    if (b == nullptr)
        return nullptr;
    ++b->locks;
    return b->bytes.get();
}

// TRUE while the block stays locked, as the platform answered.
BOOL unlock_block(Heap& heap, uint16_t h) {
    std::lock_guard<std::mutex> g(heap.lock);
    Block* b = heap.table.get(h);
    if (b == nullptr || b->locks == 0)
        return FALSE;
    --b->locks;
    return b->locks > 0;
}

uint16_t free_block(Heap& heap, uint16_t h) {
    std::lock_guard<std::mutex> g(heap.lock);
    return heap.table.remove(h) ? 0 : h;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    return allocate(global_heap(), flags, bytes);
}

void* GlobalLock(HGLOBAL mem) {
    return lock_block(global_heap(), mem);
}

BOOL GlobalUnlock(HGLOBAL mem) {
    return unlock_block(global_heap(), mem);
}

HGLOBAL GlobalFree(HGLOBAL mem) {
    return free_block(global_heap(), mem);
}

DWORD GlobalSize(HGLOBAL mem) {
    Heap& heap = global_heap();
    std::lock_guard<std::mutex> g(heap.lock);
    Block* b = heap.table.get(mem);
    return b ? b->size : 0;
}

HLOCAL LocalAlloc(UINT flags, UINT bytes) {
    return allocate(local_heap(), flags, bytes);
}

void* LocalLock(HLOCAL mem) {
    return lock_block(local_heap(), mem);
}

BOOL LocalUnlock(HLOCAL mem) {
    return unlock_block(local_heap(), mem);
}

HLOCAL LocalFree(HLOCAL mem) {
    return free_block(local_heap(), mem);
}
