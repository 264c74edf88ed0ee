// Fingerprints of whole pictures and call logs: a picture compared with the
// one a saver has always drawn, without keeping the picture itself.
#pragma once
#include <cstddef>
#include <cstdint>
#include "tests/harness/harness.h"

namespace savertest {

// FNV-1a over the bytes given, in order.
struct Fingerprint {
    uint64_t value = 14695981039346656037ull;
    void add(const void* data, size_t size) {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; i++) {
            value ^= p[i];
            value *= 1099511628211ull;
        }
    }
    template <class T>
    void add(T v) {
        add(&v, sizeof v);
    }
};

// Every pixel of the screen as the display shows it, row by row.
inline uint64_t ScreenFingerprint(const harness::Session& s, int w, int h) {
    Fingerprint f;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            f.add(static_cast<uint32_t>(s.pixel(x, y)));
    return f.value;
}

}  // namespace savertest
