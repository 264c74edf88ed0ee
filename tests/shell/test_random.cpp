// The savers' shared random numbers: the order of the draws and the rejection
// of dim colours, checked against the generator's own formula.
#include "tests/shell/util.h"

namespace {

// Replays the savers' random draws with a separate linear congruential generator and compares the
// two sequences call by call. Both sides start from the same seed, so one extra, missing or
// reordered draw on either side shifts the comparisons after it.
struct Generator {
    uint32_t seed;
    int next() {
        seed = seed * 22695477u + 1u;
        return (int)((seed >> 16) & 0x7FFF);
    }
    // Scales a 15-bit draw to 0..n-1: for n = 256 a draw of 16384 gives 128. The product stays
    // within int for the sizes used here.
    int below(int n) { return n * next() / 32768; }
};

TEST(Random, RandBelowAndRandModFollowTheGenerator) {
    SeedRandom(4321);
    Generator g{4321};
    for (int i = 0; i < 200; i++) {
        int n = 1 + i * 37;
        if (i % 2 == 0)
            EXPECT_EQ(RandBelow((int16_t)n), g.below(n));
        else
            EXPECT_EQ(RandMod((int16_t)n), g.next() % n);
    }
}

TEST(Random, RandModOfZeroDoesNotDivide) {
    SeedRandom(1);
    EXPECT_EQ(RandMod(0), 0);
}

TEST(Random, BrightColoursDrawInTheirOrderUntilBrightEnough) {
    for (uint16_t seed : {1, 77, 65535}) {
        SeedRandom(seed);
        Generator g{seed};
        for (int i = 0; i < 20; i++) {
            int r, gr, b;
            do {
                // All three draws are taken before the sum is tested, so a rejected colour uses up
                // three.
                r = g.below(256);
                gr = g.below(256);
                b = g.below(256);
            } while (r + gr + b < 400);
            EXPECT_EQ(BrightRandomColour(400), RGB(r, gr, b));
        }
        for (int i = 0; i < 20; i++) {
            int r, gr, b;
            do {
                b = g.below(256);
                gr = g.below(256);
                r = g.below(256);
            } while (r + gr + b < 500);
            EXPECT_EQ(BrightRandomColourBlueFirst(500), RGB(r, gr, b));
        }
    }
}

}  // namespace
