// Points whose orbit stays finite in double precision while its squared modulus
// no longer fits in single precision: COSZ and SINZ test only the imaginary
// part for escape, so such an orbit goes on, and may end as an inside point.
#include <gtest/gtest.h>
#include <cmath>
#include "engine/engine.h"

namespace {

FractalRecord Picture(int16_t type, double x, double y) {
    FractalRecord r{};
    r.fractal_type = type;
    r.screen_height = 480;
    r.x = x;
    r.y = y;
    r.reference = 30.0f;
    r.inside_colouring = InsideNone;
    r.armed = 0;
    return r;
}

}  // namespace

// From (0, 50) the first iterate is (3 cosh 50, -3 sin 0 sinh 50) = (7.8e21, 0):
// its squared modulus is far beyond single precision, but its imaginary part
// is 0, and from then on the orbit stays on the real axis (sinh 0 = 0) inside
// [-3, 3]. It never escapes, so the point is an inside point: black, the test
// armed, and the reference the squared modulus of the last iterate, at most 9.
TEST(AuditCosz, FiniteOrbitBeyondSinglePrecisionIsInside) {
    FractalRecord r = Picture(TypeCosz, 0.0, 50.0);
    r.c_re = 3.0f;
    r.limit = 300.0f;
    r.max_iter = 1000;
    r.p = 1e-6f;
    r.int_param = 5;
    EXPECT_EQ(COSZ(&r), 0);
    EXPECT_EQ(r.armed, 1);
    EXPECT_TRUE(std::isfinite(r.reference));
    EXPECT_LE(r.reference, 9.0f);
    EXPECT_GE(r.reference, 0.0f);
}

// With c_im 1 and x near -pi/4 the two halves of y' = cos x sinh y + sin x
// cosh y cancel while x' = sin x cosh y - cos x sinh y is about -1.4 cosh y.
// With the limit at two, only that first iterate is made: it has not escaped
// (|y'| <= 60), so the count reaches the limit and the point is inside: 0, the
// test armed, and its infinite A kept out of the reference.
TEST(AuditSinz, FiniteIterateBeyondSinglePrecisionIsInside) {
    double px = 0.0, py = 0.0;
    bool found = false;
    for (double y = 45.0; y < 60.0 && !found; y += 0.25) {
        double x = -M_PI / 4.0;
        for (int k = 0; k < 64 && !found; k++, x = std::nextafter(x, 0.0)) {
            double s = std::sin(x) * std::cosh(y), t = std::cos(x) * std::sinh(y);
            double nx = s - t, ny = t + s;
            if (std::isfinite(nx) && std::fabs(ny) <= 60.0 && std::isinf(static_cast<float>(nx * nx + ny * ny))) {
                px = x;
                py = y;
                found = true;
            }
        }
    }
    ASSERT_TRUE(found);
    FractalRecord r = Picture(TypeSinz, px, py);
    r.c_im = 1.0f;
    r.limit = 60.0f;
    r.max_iter = 2;
    r.tolerance = 1e-4f;
    EXPECT_EQ(SINZ(&r), 0);
    EXPECT_EQ(r.armed, 1);
    EXPECT_EQ(r.reference, 30.0f);
}
