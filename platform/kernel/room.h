// What the kernel room's files share among themselves: text helpers for the
// platform's case-insensitive names, and host file-system helpers.
#pragma once
#include <string>
#include "platform/internal/layer.h"

namespace tavik::kernel {

std::string lower(std::string s);
std::string upper(std::string s);
bool iequal(const std::string& a, const std::string& b);
std::string trim(const std::string& s);  // blanks, tabs and stray CRs at both ends

// The entry of `dir` whose name equals `name` ignoring case (the exact name
// first); "" when there is none.
std::string find_entry_nocase(const std::string& dir, const std::string& name);
bool is_regular_file(const std::string& path);
// A file without write permission in its mode is read-only, as the DOS
// attribute was: nothing writes to it or replaces it, not even root, whom the
// host itself would let through.
bool is_read_only_file(const std::string& path);
bool is_directory(const std::string& path);
bool make_directories(const std::string& path);  // mkdir -p
// The layer's own directory beside the files of `dir` (.tavik-run), made when
// missing; "" when it cannot be made. It holds the lock files.
std::string run_dir(const std::string& dir);
// Opens (creating) the lock file and takes its exclusive lock, waiting for it
// or not. Returns the descriptor, which holds the lock until it is closed (or
// the process ends), or -1 with errno (EWOULDBLOCK: another holds it).
int lock_file(const std::string& path, bool wait);
// DOS knows a program by its name (.EXE, .SCR, .COM, .DLL); the host needs
// the execute bits. Gives them to such a file, as far as its read bits go.
void mark_program_file(const std::string& path);

// A resource or export name given by number: MAKEINTRESOURCE(n) or "#n".
// Returns the number, or -1 when `name` is a real name.
int resource_number(LPCSTR name);

}  // namespace tavik::kernel

namespace tavik {
std::string windir_from_env();  // TAVIK_WINDIR, or the default data directory
}

#include <functional>

namespace tavik::kernel {

// Programs' instances and loaded libraries share one table, as they shared the
// platform's module list: GetModuleFileName and GetProcAddress take either.
// Handles start at 32, since values below it are the era's error codes.
struct ModuleEntry {
    const ProgramInfo* program = nullptr;   // a program's instance
    std::string hostPath;                   // a library: its file
    void* library = nullptr;                // dlopen handle
    const ModuleExport* exports = nullptr;  // its table, ending with ordinal 0
    int references = 0;
};
HINSTANCE module_add(const ModuleEntry& entry);  // 0 when the table is full
ModuleEntry* module_get(HINSTANCE handle);
void module_remove(HINSTANCE handle);
void module_for_each(const std::function<void(HINSTANCE, ModuleEntry&)>& f);

}  // namespace tavik::kernel
