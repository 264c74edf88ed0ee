// The library's random generator (its own state, not the program's) and
// SET_FRACTAL_FLAG, the random choice of a picture's family.
#include "engine/engine.h"
#include "platform/win.h"

namespace korudll {

namespace {
uint32_t RandomState = 0;
}

// Every call that draws begins here, so calls within one clock second repeat
// each other's draws: that is how the library has always behaved.
void ReseedFromClock() {
    RandomState = static_cast<uint32_t>(crt_time(nullptr)) & 0xFFFFu;
}

int NextRandom() {
    RandomState = RandomState * 22695477u + 1u;
    return static_cast<int>((RandomState >> 16) & 0x7FFFu);
}

int RandBelow(int n) {
    return static_cast<int>(static_cast<int32_t>(n) * NextRandom() / 32768);
}

}  // namespace korudll

int16_t SET_FRACTAL_FLAG(void) {
    static const int16_t Families[10] = {TypeKorua,  TypeCosz,      TypeExpz,   TypeSinz,  TypeNewtExpz,
                                         TypeJulMMg, TypeThreeFour, TypeMandel, TypeCells, TypeMagmag};
    korudll::ReseedFromClock();
    return Families[korudll::RandBelow(10)];
}
