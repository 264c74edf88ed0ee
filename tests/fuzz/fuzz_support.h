// What the fuzz targets share: a check that stops the run with a report (the
// fuzzer keeps the input that failed), a scratch Windows directory in memory,
// and the screen the cell-image target and its seeds assume.
#pragma once
#include <stdlib.h>
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include "platform/internal/layer.h"

#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

namespace fuzz {

// The screen of the cell-image target: the size its "screen's size" seeds have.
constexpr int CellScreenWidth = 64, CellScreenHeight = 48;

// Made once per process, in shared memory where there is some: every input is
// written to a file and read back, and a disk would make that slow. It is the
// layer's Windows directory, removed when the process ends.
inline const std::string& windir() {
    static const std::string dir = [] {
        std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/tavik-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        tavik::settings().windir = pattern;
        static std::string made = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        });
        return pattern;
    }();
    return dir;
}

inline void write_file(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(f != nullptr);
    FUZZ_CHECK(size == 0 || std::fwrite(data, 1, size, f) == size);
    FUZZ_CHECK(std::fclose(f) == 0);
}

}  // namespace fuzz
