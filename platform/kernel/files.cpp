// File handles (_lopen, _lread, OpenFile ...): host descriptors behind 16-bit
// handles, every path through the one DOS path mapping.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <mutex>
#include "platform/core/handles.h"
#include "platform/kernel/room.h"

namespace {

// Every handle a program gets stands for one host descriptor in this single table, and the mutex
// guards the table, not the input or output done on the descriptors. A path is mapped to the host,
// opened by open_host and stored by add_descriptor; reads, writes and seeks then turn the handle
// back into its descriptor through descriptor(). _lclose takes the entry out before it closes.
// OpenFile adds parse, delete and existence requests, which give no handle, and reports failures
// of the path or the open in OFSTRUCT.nErrCode.
struct Files {
    std::mutex lock;
    tavik::HandleTable<int> table;  // host descriptors
};

Files& files() {
    static Files f;
    return f;
}

// The range check comes before the cast to 16 bits: without it 0x10005 would be cut to 5 and reach
// another file's entry. HFILE_ERROR is negative, so the result of a failed open also ends here as
// -1.
int descriptor(HFILE file) {
    if (file <= 0 || file > 0xFFFF)
        return -1;
    Files& f = files();
    std::lock_guard<std::mutex> g(f.lock);
    int* fd = f.table.get((uint16_t)file);
    return fd ? *fd : -1;
}

// Takes over fd. When the table has no slot left it closes fd itself, so a caller never has to
// clean up after HFILE_ERROR.
HFILE add_descriptor(int fd) {
    Files& f = files();
    std::lock_guard<std::mutex> g(f.lock);
    uint16_t h = f.table.add(fd);
    if (h == 0) {
        ::close(fd);
        return HFILE_ERROR;
    }
    return h;
}

// The era's error codes in OFSTRUCT.nErrCode.
UINT dos_error(int error) {
    // Callers must pass errno before another call can change it. Errors without a case of their
    // own, EACCES among them, become 5.
    switch (error) {
    case ENOENT:
        return 2;
    case ENOTDIR:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    default:
        return 5;
    }
}

// Opens a mapped path; -1 with errno set on failure. Directories are not files.
int open_host(const std::string& path, int flags) {
    if (path.empty()) {
        errno = ENOENT;
        return -1;
    }
    // Checked before the open, which would already truncate it.
    if ((flags & (O_WRONLY | O_RDWR)) && tavik::kernel::is_read_only_file(path)) {
        // errno is set by hand on the refusals of this function because OpenFile turns it into
        // nErrCode, and no failed host call has set it here.
        errno = EACCES;
        return -1;
    }
    // O_CLOEXEC keeps the descriptor out of programs started by WinExec, which would otherwise
    // inherit it and hold the file open.
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    if (flags & O_CREAT)
        tavik::kernel::mark_program_file(path);
    // A directory opens without error for reading, so the kind of file is checked on the
    // descriptor. errno is set after the close, since close may overwrite it.
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    return fd;
}

int access_flags(int mode) {
    // Only the low two bits choose the access; the other bits of an open style are ignored here.
    // Anything but OF_WRITE or OF_READWRITE opens for reading.
    switch (mode & 3) {
    case OF_WRITE:
        return O_WRONLY;
    case OF_READWRITE:
        return O_RDWR;
    default:
        return O_RDONLY;
    }
}

// Loops because the host may deliver less than was asked, so a short count means the end of the
// file. Asking for 512 bytes of a 100-byte file reads 100, then 0, and returns 100. An error
// returns -1 even after some bytes have arrived.
LONG read_some(HFILE file, void* buffer, LONG count) {
    int fd = descriptor(file);
    if (fd < 0 || count < 0 || (buffer == nullptr && count > 0))
        return -1;
    LONG done = 0;
    while (done < count) {
        ssize_t n = ::read(fd, (char*)buffer + done, (size_t)(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += (LONG)n;
    }
    return done;
}

// Unlike read_some, an error after part of the data is written returns the count written so far,
// and -1 comes only when nothing was written.
LONG write_some(HFILE file, const void* buffer, LONG count) {
    int fd = descriptor(file);
    if (fd < 0 || count < 0 || (buffer == nullptr && count > 0))
        return -1;
    if (count == 0) {
        // The platform's way to cut a file at the current position.
        off_t pos = ::lseek(fd, 0, SEEK_CUR);
        // With the position at 40 in a file of 100 bytes, a write of 0 bytes leaves 40 bytes.
        // Success returns 0, the number of bytes written.
        return pos >= 0 && ::ftruncate(fd, pos) == 0 ? 0 : -1;
    }
    LONG done = 0;
    while (done < count) {
        ssize_t n = ::write(fd, (const char*)buffer + done, (size_t)(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return done > 0 ? done : -1;
        done += (LONG)n;
    }
    return done;
}

}  // namespace

HFILE _lopen(LPCSTR path, int mode) {
    if (tavik::fault_hit(tavik::Fault::FileOpen))
        return HFILE_ERROR;
    int fd = open_host(tavik::map_dos_path(path), access_flags(mode));
    return fd < 0 ? HFILE_ERROR : add_descriptor(fd);
}

HFILE _lcreat(LPCSTR path, int attribute) {
    (void)attribute;  // hidden, system and read-only attributes have no meaning here
    // The fault point is asked before the path is touched, so a simulated failure neither creates
    // nor truncates a file.
    if (tavik::fault_hit(tavik::Fault::FileOpen))
        return HFILE_ERROR;
    int fd = open_host(tavik::map_dos_path(path), O_RDWR | O_CREAT | O_TRUNC);
    return fd < 0 ? HFILE_ERROR : add_descriptor(fd);
}

UINT _lread(HFILE file, void* buffer, UINT count) {
    LONG n = read_some(file, buffer, count);
    // UINT is unsigned, so failure is HFILE_ERROR converted to UINT; callers must compare with
    // that value and not test for a negative count.
    return n < 0 ? (UINT)HFILE_ERROR : (UINT)n;
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
    LONG n = write_some(file, buffer, count);
    return n < 0 ? (UINT)HFILE_ERROR : (UINT)n;
}

LONG _hread(HFILE file, void* buffer, LONG count) {
    return read_some(file, buffer, count);
}

LONG _hwrite(HFILE file, const void* buffer, LONG count) {
    return write_some(file, buffer, count);
}

LONG _llseek(HFILE file, LONG offset, int origin) {
    int fd = descriptor(file);
    if (fd < 0)
        return HFILE_ERROR;
    // An origin other than 0, 1 or 2 becomes -1 and is refused before lseek runs.
    int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : origin == 0 ? SEEK_SET : -1;
    if (whence < 0)
        return HFILE_ERROR;
    off_t pos = ::lseek(fd, offset, whence);
    // A position above 0x7FFFFFFF is reported as an error because the result is a signed 32-bit
    // LONG, where it would turn negative.
    if (pos < 0 || pos > 0x7FFFFFFF)
        return HFILE_ERROR;
    return (LONG)pos;
}

HFILE _lclose(HFILE file) {
    if (file <= 0 || file > 0xFFFF)
        return HFILE_ERROR;
    Files& f = files();
    int fd;
    {
        std::lock_guard<std::mutex> g(f.lock);
        int* p = f.table.get((uint16_t)file);
        if (p == nullptr)
            return HFILE_ERROR;
        // The entry is removed under the lock before the descriptor is closed. A second close of
        // the same handle then finds no entry, and cannot close a descriptor number the host has
        // meanwhile given to another file.
        fd = *p;
        f.table.remove((uint16_t)file);
    }
    return ::close(fd) == 0 ? 0 : HFILE_ERROR;
}

HFILE OpenFile(LPCSTR path, OFSTRUCT* of, UINT style) {
    OFSTRUCT local;
    if (of == nullptr)
        of = &local;
    // Clearing the structure first leaves nErrCode at 0 on success and also supplies the
    // terminating zero for the strncpy below, which copies at most OFS_MAXPATHNAME - 1 characters.
    std::memset(of, 0, sizeof *of);
    of->cBytes = (BYTE)sizeof *of;
    of->fFixedDisk = 1;
    if (path == nullptr) {
        of->nErrCode = 2;
        return HFILE_ERROR;
    }
    std::string dos = tavik::kernel::upper(path);
    std::strncpy(of->szPathName, dos.c_str(), OFS_MAXPATHNAME - 1);
    // A parse request only fills in the structure and returns 0; the disk is not touched.
    if (style & OF_PARSE)
        return 0;

    std::string host = tavik::map_dos_path(path);
    if (style & OF_DELETE) {
        if (host.empty() || !tavik::kernel::is_regular_file(host)) {
            // 3 means the path could not be mapped at all, 2 that it maps to something that is not
            // a regular file.
            of->nErrCode = host.empty() ? 3 : 2;
            return HFILE_ERROR;
        }
        // A read-only file is not deleted: access denied.
        if (tavik::kernel::is_read_only_file(host)) {
            of->nErrCode = 5;
            return HFILE_ERROR;
        }
        if (::unlink(host.c_str()) != 0) {
            of->nErrCode = (UINT)dos_error(errno);
            return HFILE_ERROR;
        }
        return 1;
    }
    if (tavik::fault_hit(tavik::Fault::FileOpen)) {
        of->nErrCode = 5;
        return HFILE_ERROR;
    }
    int flags = (style & OF_CREATE) ? (O_RDWR | O_CREAT | O_TRUNC) : access_flags(style);
    // Overrides the creation flags, so an existence test combined with OF_CREATE neither creates
    // nor empties the file.
    if (style & OF_EXIST)
        flags = O_RDONLY;
    int fd = open_host(host, flags);
    if (fd < 0) {
        // open_host reports an empty path as ENOENT, which dos_error would turn into 2; the check
        // here makes it 3, as in the delete branch.
        of->nErrCode = host.empty() ? 3 : dos_error(errno);
        return HFILE_ERROR;
    }
    // The file was opened only to prove that it can be. The answer is 1, not a handle, so the
    // caller has nothing to close.
    if (style & OF_EXIST) {
        ::close(fd);
        return 1;
    }
    return add_descriptor(fd);
}
