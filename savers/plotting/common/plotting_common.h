// Small pieces every plotting saver uses: the black brush it clears the screen
// with, and the wait that paces its draw steps.
#pragma once
#include <cstdint>
#include "platform/win.h"

// The solid black brush a plotting saver makes at window creation and keeps
// until the program ends.
HBRUSH CreateBlackBrush();

// Waits, reading the tick count again and again, until at least minimumMs have
// passed since startTick. The difference is taken in unsigned 32-bit
// arithmetic, so a step that spans the wrap of the tick count waits no longer.
void WaitForStepEnd(uint32_t startTick, uint32_t minimumMs);
