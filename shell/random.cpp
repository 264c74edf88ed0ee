// The savers' random numbers: the programs' 15-bit generator, and the bright
// colours drawn from it.
#include "shell/shell.h"

void SeedRandom(uint16_t seed) {
    crt_srand(seed);
}

void SeedRandomFrom(SaverSeed source) {
    switch (source) {
    case SaverSeed::ClockSeconds:
        SeedRandom(static_cast<uint16_t>(crt_time(nullptr)));
        break;
    case SaverSeed::TickCount:
        SeedRandom(static_cast<uint16_t>(GetCurrentTime()));
        break;
    }
}

int16_t RandBelow(int16_t n) {
    int32_t value = crt_rand();
    return (int16_t)((int32_t)n * value / 32768);
}

int16_t RandMod(int16_t n) {
    int value = crt_rand();
    // A count read from a hand-edited file may be 0; never divide by it.
    if (n <= 0)
        return 0;
    return (int16_t)(value % n);
}

COLORREF BrightRandomColour(int minimumSum) {
    int red, green, blue;
    do {
        red = RandBelow(256);
        green = RandBelow(256);
        blue = RandBelow(256);
    } while (red + green + blue < minimumSum);
    return RGB(red, green, blue);
}

COLORREF BrightRandomColourBlueFirst(int minimumSum) {
    int red, green, blue;
    do {
        blue = RandBelow(256);
        green = RandBelow(256);
        red = RandBelow(256);
    } while (red + green + blue < minimumSum);
    return RGB(red, green, blue);
}
