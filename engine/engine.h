// The fractal engine's own declarations: its exports, its random generator, the
// state it keeps between calls, and the small numeric helpers every routine
// shares. Only the engine's sources and its tests include this.
#pragma once
#include <cmath>
#include <cstdint>
#include "engine/fractal_records.h"

extern "C" {
int LibMain(HINSTANCE instance, WORD dataSegment, WORD heapSize, LPSTR commandLine);
int WEP(int exitCode);
int16_t COSZ(FractalRecord* record);
int16_t SINZ(FractalRecord* record);
int16_t EXPZ(FractalRecord* record);
int16_t NEWT_EXPZ(FractalRecord* record);
int16_t JUL_M_MG(FractalRecord* record);
int16_t KORUA(FractalRecord* record);
int16_t THREE_FOUR(FractalRecord* record);
int16_t MANDEL(FractalRecord* record);
int16_t MAGMAG(FractalRecord* record);
int16_t CELLS(FractalRecord* record);
int16_t SET_FRACTAL_FLAG(void);
int16_t SETCOLOURS(HWND window, PaletteRecord* palette);
int16_t SETUP_FRACTAL(FractalRecord* record, PaletteRecord* palette);
}

namespace korudll {

// The library's generator, apart from the program's: 32-bit state, 15-bit results.
void ReseedFromClock();      // state := low 16 bits of the clock seconds
int NextRandom();            // 0 .. 32767
int RandBelow(int n);        // n x NextRandom() / 32768, in 32-bit arithmetic

// THREE_FOUR's attractors: a slot holding (0, 0) is empty.
struct AttractorSlot {
    float x, y;
};
constexpr int AttractorSlots = 7;
extern AttractorSlot AttractorTable[AttractorSlots];

// A real number as a colour index: truncated toward zero, the low 16 bits taken
// as a signed integer. Defined for every double; a value that is no number at
// all (infinite, NaN) gives 0, black.
inline int16_t IndexFromReal(double v) {
    if (!std::isfinite(v))
        return 0;
    double wrapped = std::fmod(std::trunc(v), 65536.0);  // exact, within +-65535
    return static_cast<int16_t>(static_cast<int32_t>(wrapped));
}

// An integer result as the i16 the exports return (its low 16 bits).
inline int16_t IndexFromInt(int v) {
    return static_cast<int16_t>(v);
}

// The squared modulus rounded to single precision, as the orbit tests use it.
inline float SquaredModulus(double x, double y) {
    return static_cast<float>(x * x + y * y);
}

// (nr + i ni) / (dr + i di) as one division by the squared modulus of the
// denominator. False when that modulus is 0: the quotient is no number then,
// and the routines count the point as escaped at that step.
inline bool Divide(double nr, double ni, double dr, double di, double& qr, double& qi) {
    double m = dr * dr + di * di;
    if (m == 0.0)
        return false;
    qr = (nr * dr + ni * di) / m;
    qi = (ni * dr - nr * di) / m;
    return true;
}

// One step of CELLS' map, shared with the set-up's test orbit:
// x >= 0: z' = (z - 1)/c; x < 0: z' = (z + 1)/conj(c).
inline bool CellsMap(double& x, double& y, double cr, double ci) {
    if (x >= 0.0)
        return Divide(x - 1.0, y, cr, ci, x, y);
    return Divide(x + 1.0, y, cr, -ci, x, y);
}

}  // namespace korudll
