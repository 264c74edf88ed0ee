// The black brush and the pacing wait of the plotting savers.
#include "savers/plotting/common/plotting_common.h"

HBRUSH CreateBlackBrush() {
    return CreateSolidBrush(RGB(0, 0, 0));
}

void WaitForStepEnd(uint32_t startTick, uint32_t minimumMs) {
    while (static_cast<uint32_t>(GetTickCount() - startTick) < minimumMs) {
    }
}
