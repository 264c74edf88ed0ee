// A part of a scroll bar held down on the virtual clock, as a user holds it:
// it acts at once, again after the repeat delay and then at the repeat rate,
// waits while the pointer is off it, and stops with the release. Shared by
// the tests of the scroll bar control and of the window bars.
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "tests/harness/harness.h"

namespace heldtest {

struct Held {
    harness::Session& session;
    std::function<void()> pass;    // lets what waits in the queue be taken
    std::function<int()> count;    // how often the held part has acted so far
    POINT on, off;                 // on the part, and elsewhere on the bar
};

// Keeps holding for `ms` on the clock, letting the queue be taken every 10 ms.
inline void Hold(harness::Session& s, const std::function<void()>& pass, uint32_t ms) {
    for (uint32_t t = 0; t < ms; t += 10) {
        s.advanceMs(10);
        pass();
    }
}

inline void ExpectRepeatsWhileHeld(const Held& h) {
    uint32_t start = h.session.ticks();
    h.session.buttonDown(h.on.x, h.on.y);
    h.pass();
    EXPECT_EQ(h.count(), 1) << "the press acts at once";
    Hold(h.session, h.pass, 300);
    EXPECT_EQ(h.count(), 1) << "no repeat before the delay";
    Hold(h.session, h.pass, 700);
    int elapsed = static_cast<int>(h.session.ticks() - start);
    int expected = 2 + (elapsed - static_cast<int>(tavik::ScrollRepeatDelayMs)) / tavik::ScrollRepeatRateMs;
    EXPECT_NEAR(h.count(), expected, 1) << "after " << elapsed << " ms";
    int before = h.count();
    h.session.mouseMove(h.off.x, h.off.y);
    Hold(h.session, h.pass, 500);
    EXPECT_EQ(h.count(), before) << "off the part it waits";
    h.session.mouseMove(h.on.x, h.on.y);
    Hold(h.session, h.pass, 200);
    EXPECT_GE(h.count(), before + 2) << "back on it, it goes on";
    h.session.buttonUp(h.on.x, h.on.y);
    h.pass();
    int atRelease = h.count();
    Hold(h.session, h.pass, 500);
    EXPECT_EQ(h.count(), atRelease) << "the release ends it";
}

}  // namespace heldtest
