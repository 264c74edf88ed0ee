/*
 * Runs the saver with truecolour off, then on, printing four colours and the centre pixel before
 * one idle call and position and heading after.
 */
#include "savers/evolving/turmite/termite.h"
#include "tests/vyr/evolving_test.h"
using namespace evolvetest;
TEST(Probe, A) {
    for (int tc = 0; tc < 2; tc++) {
    harness::Config c; c.truecolour = tc;
    harness::Session s(c);
    s.start(TermiteProgram, "s");
    for (int i = 0; i < 4; i++) printf("%06x ", Termite.TermiteColours[i]); printf("centre %06x\n", s.pixel(320,240));
    s.idle(1);
    printf("pos %d %d h %d\n", Termite.PositionX, Termite.PositionY, Termite.Heading);
    }
}
