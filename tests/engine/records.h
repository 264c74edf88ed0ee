// Small builders of fractal records for the engine's tests, and the generator
// written out once more from its definition, to predict the library's draws.
#pragma once
#include <cstdint>
#include "engine/engine.h"
#include "platform/internal/layer.h"

namespace enginetest {

// A record with every field defined: no orbit test, no inside colouring.
inline FractalRecord Record(int16_t type) {
    FractalRecord r{};
    r.fractal_type = type;
    r.screen_height = 480;
    r.reference = 30.0f;
    return r;
}

inline FractalRecord At(FractalRecord r, double x, double y) {
    r.x = x;
    r.y = y;
    return r;
}

// The inside colouring a point starts with: the mode, whether an orbit value
// is stored, and the stored value.
inline FractalRecord Inside(FractalRecord r, int16_t mode, int16_t armed, float reference) {
    r.inside_colouring = mode;
    r.armed = armed;
    r.reference = reference;
    return r;
}

// The sequence RandBelow sees after a reseed with the clock at `seconds`.
struct Draws {
    uint32_t state;
    explicit Draws(int32_t seconds) : state(static_cast<uint32_t>(seconds) & 0xFFFFu) {}
    int next() {
        state = state * 22695477u + 1u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
    int below(int n) { return n * next() / 32768; }
};

inline void SetClockSeconds(int32_t seconds) {
    tavik::clock_use_virtual(true);
    tavik::clock_set_seconds(seconds);
}

}  // namespace enginetest
