// A small program the kernel tests start from outside: with KERNEL_PROBE_LOCK
// set it asks the single-instance rule for that program file and exits 1 when
// another process runs it; with KERNEL_PROBE_OUT set it writes what it was
// started with (argument count, its one argument, TAVIK_WINDIR) to that file.
#include <cstdio>
#include <cstdlib>
#include "platform/internal/layer.h"

int main(int argc, char** argv) {
    tavik::load_settings_from_env();
    if (const char* lock = std::getenv("KERNEL_PROBE_LOCK"))
        return tavik::instance_previous_running(lock) ? 1 : 0;
    if (const char* out = std::getenv("KERNEL_PROBE_OUT")) {
        FILE* f = std::fopen(out, "w");
        if (f == nullptr)
            return 2;
        const char* windir = std::getenv("TAVIK_WINDIR");
        std::fprintf(f, "%d\n%s\n%s\n", argc, argc > 1 ? argv[1] : "", windir ? windir : "");
        std::fclose(f);
    }
    return 0;
}
