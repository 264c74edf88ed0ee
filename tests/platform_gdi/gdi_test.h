// A fresh display and GDI for each case, in either display mode.
#pragma once
#include <gtest/gtest.h>
#include "platform/internal/layer.h"

struct GdiTest : ::testing::Test {
    void use(bool palette, int w = 64, int h = 48) {
        tavik::settings().palette = palette;
        tavik::settings().desktop.clear();
        tavik::display_use_screen_picture({});
        tavik::display_init(w, h, palette);
        tavik::gdi_reset();
    }
    void SetUp() override { use(true); }
};

// Both display modes, for cases that hold in each.
struct GdiModeTest : GdiTest, ::testing::WithParamInterface<bool> {
    void SetUp() override { use(GetParam()); }
    bool palette() const { return GetParam(); }
};
