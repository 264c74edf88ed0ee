// A small program the kernel tests start from outside: with KERNEL_PROBE_LOCK
// set it asks the single-instance rule for that program file and exits 1 when
// another process runs it; with KERNEL_PROBE_PROFILE set it writes that
// section of FRACTAL.INI KERNEL_PROBE_WRITES times (the keys Key0, Key1 ...
// with their numbers, or the one key KERNEL_PROBE_KEY with the count so far)
// and exits 3 when a write fails; with KERNEL_PROBE_OUT set it writes what it
// was started with (argument count, its one argument, TAVIK_WINDIR) to that file.
#include <cstdio>
#include <cstdlib>
#include <string>
#include "platform/internal/layer.h"

int main(int argc, char** argv) {
    tavik::load_settings_from_env();
    if (const char* lock = std::getenv("KERNEL_PROBE_LOCK"))
        return tavik::instance_previous_running(lock) ? 1 : 0;
    if (const char* section = std::getenv("KERNEL_PROBE_PROFILE")) {
        const char* writes = std::getenv("KERNEL_PROBE_WRITES");
        const char* fixedKey = std::getenv("KERNEL_PROBE_KEY");
        long count = writes ? std::atol(writes) : 0;
        for (long i = 0; i < count; ++i) {
            std::string key = fixedKey ? fixedKey : "Key" + std::to_string(i);
            if (!WritePrivateProfileString(section, key.c_str(), std::to_string(i).c_str(), "FRACTAL.INI"))
                return 3;
        }
        return 0;
    }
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
