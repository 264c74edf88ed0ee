// chaos.scr full screen on a fixed clock: the parameters and first points of a
// picture, the orbit restarts, the picture ends, and hand-edited settings.
#include "savers/plotting/chaos/chaos.h"
#include "tests/chaos/plot_test.h"

using namespace plottest;

namespace {

TEST(ChaosProbe, Probe) {
    harness::Session s(Screen());
    s.start(ChaosProgram, "s");
    printf("after start: step %d lit %zu a=%.9g b=%.9g c=%.9g p=%.9g ticks %u\n", Chaos.StepCounter, LitPixels(s).size(), Chaos.a, Chaos.b, Chaos.c, Chaos.p, s.ticks());
    s.idle(1);
    auto lit = LitPixels(s);
    printf("after idle: step %d lit %zu ticks %u\n", Chaos.StepCounter, lit.size(), s.ticks());
    for (int i = 0; i < 5 && i < (int)lit.size(); i++) printf("%d %d %06x\n", lit[i].x, lit[i].y, (unsigned)lit[i].colour);
}

}  // namespace
