// The programs' own C library: the file calls it has beside the kernel's
// handles (rename), through the one DOS path mapping.
#include <cstdio>
#include "platform/internal/layer.h"
#include "platform/kernel/room.h"
#include "platform/win/kernel.h"

int crt_rename(const char* oldPath, const char* newPath) {
    if (oldPath == nullptr || newPath == nullptr)
        return -1;
    std::string from = tavik::map_dos_path(oldPath);
    std::string to = tavik::map_dos_path(newPath);
    if (from.empty() || to.empty())
        return -1;
    // Replacing a read-only file would go around the refusal of every open
    // that writes to it.
    if (tavik::kernel::is_read_only_file(to))
        return -1;
    if (std::rename(from.c_str(), to.c_str()) != 0)
        return -1;
    tavik::kernel::mark_program_file(to);  // the temporary name it had was no program's
    return 0;
}
