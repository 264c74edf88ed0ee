// The programs' own C library: the file calls it has beside the kernel's
// handles (rename), through the one DOS path mapping.
#include <cstdio>
#include "platform/internal/layer.h"
#include "platform/win/kernel.h"

int crt_rename(const char* oldPath, const char* newPath) {
    if (oldPath == nullptr || newPath == nullptr)
        return -1;
    std::string from = tavik::map_dos_path(oldPath);
    std::string to = tavik::map_dos_path(newPath);
    if (from.empty() || to.empty())
        return -1;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : -1;
}
