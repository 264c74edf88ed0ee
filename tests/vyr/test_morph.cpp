/*
 * Runs SellwispProgram twice, first with truecolour 0 and then with 1, and prints the state of
 * Sellwisp with a few pixels right after the start. It then idles the session by 640 and prints
 * the sweep state and colour counts.
 */
#include "savers/evolving/vyr/sellwisp.h"
#include "tests/vyr/evolving_test.h"
using namespace evolvetest;
TEST(Probe, A) {
    for (int tc = 0; tc < 2; tc++) {
    harness::Config c; c.truecolour = tc;
    harness::Session s(c);
    s.start(SellwispProgram, "s");
    printf("tc %d sweep %d preset %d ticks %u pal %p\n", tc, Sellwisp.SweepColumn, Sellwisp.LastPreset, s.ticks(), (void*)Sellwisp.MorphPalette);
    for (int i = 0; i < 12; i++) printf("%06x ", Sellwisp.MorphColours[i]); printf("\n");
    printf("px %06x %06x %06x\n", s.pixel(213,160), s.pixel(212,160), s.pixel(425,319));
    s.idle(640);
    printf("sweep %d pass %d box %d %d %d count %d\n", Sellwisp.SweepColumn, Sellwisp.PassCount, Sellwisp.SweepRight, Sellwisp.SweepTop, Sellwisp.SweepBottom, Sellwisp.PreviousCount);
    for (auto& e : ColourCounts(s)) printf("  %06x %d\n", e.first, e.second);
    }
}
