// LZEXPAND over the kernel's file handles. Compressed files are expanded by
// libmspack's SZDD decompressor, which reads and writes through the layer's
// _llseek/_hread/_hwrite; anything else is copied byte for byte.
#include <mspack.h>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>
#include "platform/internal/layer.h"

namespace {

// What the header of a source said, for handles LZOpenFile or LZInit opened.
struct Source {
    bool compressed = false;
    LONG start = 0;      // offset of the header in the file
    LONG length = 0;     // expanded length from the header
};

// Remembers sources from LZInit to LZClose, keyed by file handle. The lock guards the map alone;
// LZCopy takes its own copy of the entry, so no file is read or written while it is held.
struct Lz {
    std::mutex lock;
    std::map<HFILE, Source> sources;
};

// Built on the first call, so no other static object can reach the map before it exists, and C++
// makes that first construction thread-safe.
Lz& lz() {
    static Lz l;
    return l;
}

const unsigned char kSzddMagic[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
const unsigned char kQbasicMagic[8] = {'S', 'Z', ' ', 0x88, 0xF0, 0x27, 0x33, 0xD1};

// Moving by zero from the current position (origin 1) leaves the position alone and fails for a
// handle that cannot be used.
bool valid_handle(HFILE file) {
    return _llseek(file, 0, 1) != HFILE_ERROR;
}

// Reads the header at the file's current position. Leaves the position there
// and returns 0, or an LZERROR_ code.
int probe(HFILE file, Source& out) {
    LONG start = _llseek(file, 0, 1);
    if (start == HFILE_ERROR)
        return LZERROR_BADINHANDLE;
    unsigned char h[14] = {};
    // A short read is not an error here: a file of fewer than 8 bytes matches neither magic and
    // counts as plain.
    LONG n = _hread(file, h, sizeof h);
    if (n < 0)
        return LZERROR_READ;
    // The position goes back before the header is judged, or copy_plain would lose the first bytes
    // of a plain file.
    if (_llseek(file, start, 0) != start)
        return LZERROR_READ;
    out = Source{};
    out.start = start;
    if (n >= 8 && std::memcmp(h, kSzddMagic, 8) == 0) {
        if (n < 14)
            return LZERROR_READ;
        // Byte 8 names the compression method, and 'A' is the one accepted.
        if (h[8] != 'A')
            return LZERROR_UNKNOWNALG;
        out.compressed = true;
        // The length is little-endian: bytes 00 10 00 00 at offset 10 give 4096. The cast keeps
        // the shift by 24 from running into the sign bit of an int.
        out.length = LONG(h[10] | (h[11] << 8) | (h[12] << 16) | (uint32_t(h[13]) << 24));
    } else if (n >= 8 && std::memcmp(h, kQbasicMagic, 8) == 0) {
        if (n < 12)
            return LZERROR_READ;
        out.compressed = true;
        // This header has no method byte, so its length starts at offset 8, right after the magic,
        // and the whole header takes 12 bytes.
        out.length = LONG(h[8] | (h[9] << 8) | (h[10] << 16) | (uint32_t(h[11]) << 24));
    }
    if (out.length < 0)
        return LZERROR_BADVALUE;
    return 0;
}

// ---- libmspack's view of a layer file handle ----
// The library passes the "file name" we give it straight to open(), so the
// name is really a pointer to one of these.
struct Channel {
    HFILE file = HFILE_ERROR;
    LONG base = 0;          // file offset that the library sees as 0
    LONG written = 0;       // output: bytes written
    bool output = false;
    // Output not yet written: the library writes byte by byte, so bytes are
    // gathered here and written 64 KiB at a time.
    char pending[65536];
    size_t pendingCount = 0;
};

// Empties the buffer even when the write fails or is short, so a failed block is not tried again;
// the caller must treat false as the end of the copy.
bool flush(Channel& c) {
    if (c.pendingCount == 0)
        return true;
    LONG n = _hwrite(c.file, c.pending, LONG(c.pendingCount));
    bool ok = n == LONG(c.pendingCount);
    c.pendingCount = 0;
    return ok;
}

// Hands the Channel back as the library's file. An input channel opens for reading only, and an
// output channel in any mode but reading.
struct mspack_file* ch_open(struct mspack_system*, const char* name, int mode) {
    Channel* c = reinterpret_cast<Channel*>(const_cast<char*>(name));
    if (c == nullptr)
        return nullptr;
    if ((mode == MSPACK_SYS_OPEN_READ) == c->output)
        return nullptr;
    // The caller may have moved the file since the header was probed, so reading starts again at
    // the header.
    if (!c->output && _llseek(c->file, c->base, 0) != c->base)
        return nullptr;
    return reinterpret_cast<struct mspack_file*>(c);
}

// The handles belong to LZCopy's caller and stay open after the library is done with them.
void ch_close(struct mspack_file*) {}

int ch_read(struct mspack_file* f, void* buffer, int bytes) {
    Channel* c = reinterpret_cast<Channel*>(f);
    if (bytes < 0)
        return -1;
    LONG n = _hread(c->file, buffer, bytes);
    return n < 0 ? -1 : int(n);
}

// Splits a write at the buffer's end. With 65530 bytes pending, a write of 10 puts in 6, flushes
// the full 65536 on the next turn and leaves 4 pending.
int ch_write(struct mspack_file* f, void* buffer, int bytes) {
    Channel* c = reinterpret_cast<Channel*>(f);
    if (bytes < 0)
        return -1;
    const char* p = static_cast<const char*>(buffer);
    for (int left = bytes; left > 0;) {
        if (c->pendingCount == sizeof c->pending && !flush(*c))
            return -1;
        size_t room = sizeof c->pending - c->pendingCount;
        size_t n = size_t(left) < room ? size_t(left) : room;
        if (n == 1) c->pending[c->pendingCount] = *p;
        else std::memcpy(c->pending + c->pendingCount, p, n);
        c->pendingCount += n;
        p += n;
        left -= int(n);
    }
    // Counts bytes accepted, not bytes in the file; up to 64 KiB of them may still be pending, so
    // expand must flush before it reports this number.
    c->written += bytes;
    return bytes;
}

// Offsets from the start count from base: with base 100, offset 14 goes to 114 in the file. A
// target before base is refused, since the library must not see what precedes the header.
int ch_seek(struct mspack_file* f, off_t offset, int mode) {
    Channel* c = reinterpret_cast<Channel*>(f);
    LONG target;
    switch (mode) {
    case MSPACK_SYS_SEEK_START:
        target = c->base + LONG(offset);
        break;
    case MSPACK_SYS_SEEK_CUR:
        target = _llseek(c->file, 0, 1) + LONG(offset);
        break;
    case MSPACK_SYS_SEEK_END:
        target = _llseek(c->file, 0, 2) + LONG(offset);
        break;
    default:
        return -1;
    }
    if (target < c->base)
        return -1;
    return _llseek(c->file, target, 0) == target ? 0 : -1;
}

off_t ch_tell(struct mspack_file* f) {
    Channel* c = reinterpret_cast<Channel*>(f);
    LONG pos = _llseek(c->file, 0, 1);
    return pos < 0 ? -1 : off_t(pos - c->base);
}

void ch_message(struct mspack_file*, const char*, ...) {}

void* ch_alloc(struct mspack_system*, size_t bytes) { return std::malloc(bytes); }
void ch_free(void* p) { std::free(p); }
// The library passes the source first, the reverse of memmove's order.
void ch_copy(void* src, void* dst, size_t bytes) { std::memmove(dst, src, bytes); }

// Filled by position, so the order must stay that of libmspack's struct mspack_system, which ends
// with a null pointer.
struct mspack_system channel_system = {
    ch_open, ch_close, ch_read, ch_write, ch_seek, ch_tell, ch_message,
    ch_alloc, ch_free, ch_copy, nullptr};

// Open, read, seek and other failures without a case of their own are reported as read errors.
int lz_error(int mspackError) {
    switch (mspackError) {
    case MSPACK_ERR_WRITE:
        return LZERROR_WRITE;
    case MSPACK_ERR_NOMEMORY:
        return LZERROR_GLOBALLOC;
    case MSPACK_ERR_DATAFORMAT:
        return LZERROR_UNKNOWNALG;
    case MSPACK_ERR_ARGS:
        return LZERROR_BADVALUE;
    default:
        return LZERROR_READ;
    }
}

// Returns the expanded byte count, or a negative LZERROR_ code. Both channels live on this stack
// frame, so the library must be finished with them before it returns.
LONG expand(HFILE source, const Source& s, HFILE destination) {
    msszdd_decompressor* d = mspack_create_szdd_decompressor(&channel_system);
    if (d == nullptr)
        return LZERROR_GLOBALLOC;
    Channel in;
    in.file = source;
    in.base = s.start;
    Channel out;
    out.file = destination;
    out.output = true;
    LONG result;
    msszddd_header* h = d->open(d, reinterpret_cast<const char*>(&in));
    if (h == nullptr) {
        result = lz_error(d->last_error(d));
    } else {
        int err = d->extract(d, h, reinterpret_cast<const char*>(&out));
        // The tail of the output is still in the channel after extract; a failure to write it
        // counts as a write error like any other.
        if (err == MSPACK_ERR_OK && !flush(out))
            err = MSPACK_ERR_WRITE;
        if (err != MSPACK_ERR_OK)
            result = lz_error(err);
        else if (out.written != LONG(h->length))
            result = LZERROR_READ;   // the decompressor does not notice a file cut short
        else
            result = out.written;
        // close frees h, so h->length has to be read before this, and the decompressor is
        // destroyed last.
        d->close(d, h);
    }
    mspack_destroy_szdd_decompressor(d);
    return result;
}

// Copies from the source's current position to its end, not from the start of the file.
LONG copy_plain(HFILE source, HFILE destination) {
    static const LONG kChunk = 32768;
    std::vector<char> buffer(kChunk);
    LONG total = 0;
    for (;;) {
        LONG n = _hread(source, buffer.data(), kChunk);
        if (n < 0)
            return LZERROR_READ;
        if (n == 0)
            return total;
        // A write that takes fewer bytes than asked, as on a full disk, is a failure.
        if (_hwrite(destination, buffer.data(), n) != n)
            return LZERROR_WRITE;
        total += n;
    }
}

}  // namespace

int LZStart(void) {
    return 1;
}

void LZDone(void) {}

// Returns the same handle, not a new one, after noting its header. Calling it again for that
// handle replaces the entry; on failure nothing is stored and the LZERROR_ code comes back.
HFILE LZInit(HFILE source) {
    Source s;
    int err = probe(source, s);
    if (err != 0)
        return err;
    std::lock_guard<std::mutex> g(lz().lock);
    lz().sources[source] = s;
    return source;
}

HFILE LZOpenFile(LPCSTR fileName, OFSTRUCT* of, UINT style) {
    HFILE file = OpenFile(fileName, of, style);
    if (file == HFILE_ERROR)
        return LZERROR_BADINHANDLE;
    // Only a file opened for reading alone can be an expanding source.
    if ((style & (OF_CREATE | OF_DELETE | OF_EXIST | OF_PARSE)) != 0 || (style & 3) != OF_READ)
        return file;
    // The caller gets an error code instead of a handle when this fails, so the file has to be
    // closed here.
    HFILE r = LZInit(file);
    if (r < 0)
        _lclose(file);
    return r;
}

LONG LZCopy(HFILE source, HFILE destination) {
    if (!valid_handle(source))
        return LZERROR_BADINHANDLE;
    if (!valid_handle(destination))
        return LZERROR_BADOUTHANDLE;
    Source s;
    bool known = false;
    {
        std::lock_guard<std::mutex> g(lz().lock);
        auto it = lz().sources.find(source);
        if (it != lz().sources.end()) {
            s = it->second;
            known = true;
        }
    }
    // A handle that never went through LZInit is probed now, so ordinary file handles work as
    // sources too.
    if (!known) {
        int err = probe(source, s);
        if (err != 0)
            return err;
    }
    if (s.compressed)
        return expand(source, s, destination);
    return copy_plain(source, destination);
}

LONG CopyLZFile(HFILE source, HFILE destination) {
    return LZCopy(source, destination);
}

void LZClose(HFILE file) {
    {
        // The entry goes before the file is closed. Afterwards the same handle number may be given
        // to a new file, whose own entry must not be erased.
        std::lock_guard<std::mutex> g(lz().lock);
        lz().sources.erase(file);
    }
    _lclose(file);
}
