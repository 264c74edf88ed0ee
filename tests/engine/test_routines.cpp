// The iteration routines, point by point: escapes after known counts, inside
// points and what they leave in the record, the orbit-match test, each inside
// colouring, THREE_FOUR's attractors, and points no orbit can be made of.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include <vector>
#include "tests/engine/records.h"

using namespace enginetest;

namespace {

const double Pi = 3.14159265358979323846;
const double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Denormal = std::numeric_limits<double>::denorm_min();

struct PointCase {
    const char* what;
    FractalRecord record;
    int16_t index;
    int16_t armedAfter;      // -1: not checked
    float referenceAfter;    // NaN: not checked
};

const float Unchecked = std::numeric_limits<float>::quiet_NaN();

void RunCases(FractalRoutineProc routine, const std::vector<PointCase>& cases) {
    for (const PointCase& c : cases) {
        FractalRecord r = c.record;
        EXPECT_EQ(routine(&r), c.index) << c.what;
        if (c.armedAfter >= 0) {
            EXPECT_EQ(r.armed, c.armedAfter) << c.what;
        }
        if (!std::isnan(c.referenceAfter)) {
            EXPECT_EQ(r.reference, c.referenceAfter) << c.what;
        }
        EXPECT_TRUE(std::isfinite(r.reference)) << c.what;
    }
}

// A point of a picture with no inside colouring and no stored orbit value.
FractalRecord Picture(int16_t type, double x, double y) {
    return Inside(At(Record(type), x, y), InsideNone, 0, 30.0f);
}

FractalRecord Korua(double cRe, double cIm, int16_t mode, int16_t armed, float reference = 30.0f) {
    FractalRecord r = Record(TypeKorua);
    r.c_re = static_cast<float>(cRe);
    r.c_im = static_cast<float>(cIm);
    r.limit = 8.0f;
    r.max_iter = 700;
    r.p = 1e-12f;
    return Inside(r, mode, armed, reference);
}

}  // namespace

TEST(Korua, EscapesInsidePointsAndColourings) {
    const float twoToMinus32 = 2.3283064365386963e-10f;  // A of the fourth iterate of 0.5 under z^2
    FractalRecord distance = Korua(0, 0, InsideNone, 0);
    distance.int_param = 1;
    FractalRecord distanceInfimum = distance;
    distanceInfimum.inside_colouring = InsideInfimum;
    FractalRecord noIterations = Korua(0, 0, InsideNone, 0);
    noIterations.max_iter = 0;
    RunCases(KORUA, {
        {"escape at the first iteration is black", At(Korua(0, 0, 0, 0), 2, 0), 0, 0, 30.0f},
        {"1.5: 2.25, then 5.06 escapes", At(Korua(0, 0, 0, 0), 1.5, 0), 1, 0, 30.0f},
        {"1.2: 1.44, 2.07, then 4.30 escapes", At(Korua(0, 0, 0, 0), 1.2, 0), 2, 0, 30.0f},
        {"first inside point stores its A and arms", At(Korua(0, 0, 0, 0), 0.5, 0), 0, 1, 0.0f},
        {"a later inside point keeps the reference", At(Korua(0, 0, 0, 1, 0.25f), 1, 0), 0, 1, 0.25f},
        {"orbit match, mode 0: black, nothing stored", At(Korua(0, 0, 0, 1, twoToMinus32), 0.5, 0), 0, 1, twoToMinus32},
        {"orbit match, mode 2: the count", At(Korua(0, 0, 2, 1, twoToMinus32), 0.5, 0), 3, 1, twoToMinus32},
        {"unknown mode: no match, inside black", At(Korua(0, 0, 7, 1, twoToMinus32), 0.5, 0), 0, 1, twoToMinus32},
        {"not armed: no match test", At(Korua(0, 0, 2, 0, twoToMinus32), 0.5, 0), 0, 1, twoToMinus32},
        {"Infimum unarmed: 3000 x 5.0", At(Korua(0, 0, 1, 0), 1, 0), 15000, 1, 30.0f},
        {"Infimum armed: 3000 x smallest A (1)", At(Korua(0, 0, 1, 1), 1, 0), 3000, 1, 30.0f},
        {"distance colour: 550 x 1.98663 + 18", At(distance, 1, 0), 1110, 1, 1.98663101f},
        {"Infimum replaces the distance colour", At(distanceInfimum, 1, 0), 15000, 1, 30.0f},
        {"NaN escapes at once", At(Korua(0, 0, 0, 0), NaN, 0), 0, 0, 30.0f},
        {"infinity escapes at once", At(Korua(0, 0, 0, 0), 0, -Inf), 0, 0, 30.0f},
        {"1e300 escapes at once", At(Korua(0, 0, 0, 0), 1e300, -1e300), 0, 0, 30.0f},
        {"denormal start is inside", At(Korua(0, 0, 0, 0), Denormal, Denormal), 0, 1, 0.0f},
        {"no iterations, NaN start: no NaN stored", At(noIterations, NaN, 0), 0, 1, 30.0f},
    });
}

namespace {

FractalRecord Cosz(int16_t mode, int16_t armed, float reference = 30.0f, float cRe = 3.0f) {
    FractalRecord r = Record(TypeCosz);
    r.c_re = cRe;
    r.limit = 300.0f;
    r.max_iter = 1000;
    r.int_param = 5;
    r.p = 1e-6f;
    return Inside(r, mode, armed, reference);
}

// A of the iterates of a real start point under c_re cos z (the orbit stays real).
std::vector<float> RealCosOrbit(float cRe, int count) {
    std::vector<float> a;
    double x = 0.0;
    for (int n = 0; n < count; n++) {
        x = cRe * std::cos(x) * std::cosh(0.0);
        a.push_back(static_cast<float>(x * x));
    }
    return a;
}

}  // namespace

TEST(Cosz, EscapesInsidePointsAndColourings) {
    const std::vector<float> a = RealCosOrbit(3.0f, 2);  // 9, then (3 cos 3)^2
    RunCases(COSZ, {
        {"|y'| = 3 sinh 6 > 300 at once: black", At(Cosz(0, 0), Pi / 2, 6), 0, 0, 30.0f},
        {"|y'| = 222.6, then escapes", At(Cosz(0, 0), Pi / 2, 5), 1, 0, 30.0f},
        {"real orbit is inside, stores its A", At(Cosz(0, 0), 0, 0), 0, 1, Unchecked},
        {"match of the first iterate, mode 2: 0 x 5", At(Cosz(2, 1, a[0]), 0, 0), 0, 1, a[0]},
        {"match of the second iterate, mode 2: 1 x 5", At(Cosz(2, 1, a[1]), 0, 0), 5, 1, a[1]},
        {"match, mode 0: black", At(Cosz(0, 1, a[1]), 0, 0), 0, 1, a[1]},
        {"Infimum unarmed: the first inside point is 0", At(Cosz(1, 0), 0, 0), 0, 1, 30.0f},
        {"Infimum armed: 50 x largest A (9)", At(Cosz(1, 1), 0, 0), 450, 1, 30.0f},
        {"Infimum: 50 x 702.25 folded below 32000", At(Cosz(1, 1, 30.0f, 26.5f), 0, 0), 3112, 1, 30.0f},
        {"cosh overflow at once: escapes", At(Cosz(0, 0), 0, 1e300), 0, 0, 30.0f},
        {"modulus beyond single precision: escapes", At(Cosz(1, 1), 1e-30, 50), 0, 1, 30.0f},
        {"NaN: escapes", At(Cosz(0, 1), NaN, NaN), 0, 1, 30.0f},
        {"denormals: real orbit, inside", At(Cosz(0, 0), Denormal, Denormal), 0, 1, Unchecked},
    });
}

TEST(Cosz, MatchWhoseResultEqualsTheLimitIsAnInsidePoint) {
    // c_re 2.918: the real orbit from 0 first repeats the A of iterate 200 at 200.
    const std::vector<float> a = RealCosOrbit(2.918f, 201);
    for (int n = 0; n < 200; n++)
        ASSERT_GE(std::fabs(static_cast<double>(a[n]) - a[200]), 1e-6f) << n;
    FractalRecord r = At(Cosz(InsideIndex, 1, a[200], 2.918f), 0, 0);
    EXPECT_EQ(COSZ(&r), 0);  // 200 x 5 = 1000, the limit
    EXPECT_EQ(r.armed, 1);
    EXPECT_EQ(r.reference, a[200]);
}

// COSZ and SINZ test only the imaginary part for escape, so an orbit that
// stays finite in double precision while its squared modulus no longer fits
// in single precision goes on, and may end as an inside point.
//
// From (0, 50) the first iterate is (3 cosh 50, -3 sin 0 sinh 50) = (7.8e21, 0):
// its squared modulus is far beyond single precision, but its imaginary part
// is 0, and from then on the orbit stays on the real axis (sinh 0 = 0) inside
// [-3, 3]. It never escapes, so the point is an inside point: black, the test
// armed, and the reference the squared modulus of the last iterate, at most 9.
TEST(Cosz, FiniteOrbitBeyondSinglePrecisionIsInside) {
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

namespace {

FractalRecord Sinz(int16_t mode, int16_t armed, float reference = 30.0f) {
    FractalRecord r = Record(TypeSinz);
    r.c_im = 0.0f;
    r.limit = 60.0f;
    r.max_iter = 300;
    r.tolerance = 1e-4f;
    return Inside(r, mode, armed, reference);
}

}  // namespace

TEST(Sinz, EscapesInsidePointsAndColourings) {
    const float a1 = static_cast<float>(std::sin(1.0) * std::sin(1.0));  // A of sin(1)
    RunCases(SINZ, {
        {"y' = sinh 6 > 60: the count starts at 1", At(Sinz(0, 0), 0, 6), 1, 0, 30.0f},
        {"y' = sinh 4, then sinh 27.3", At(Sinz(0, 0), 0, 4), 2, 0, 30.0f},
        {"real orbit is inside; the first stores its A", At(Sinz(0, 0), 1, 0), 0, 1, Unchecked},
        {"match at the first iterate, mode 2: 1", At(Sinz(2, 1, a1), 1, 0), 1, 1, a1},
        {"match, mode 0: black", At(Sinz(0, 1, a1), 1, 0), 0, 1, a1},
        {"Infimum armed: 50 x sin(1)^2", At(Sinz(1, 1), 1, 0), 35, 1, 30.0f},
        {"Infimum unarmed: 0", At(Sinz(1, 0), 1, 0), 0, 1, 30.0f},
        {"1e300: escapes", At(Sinz(1, 1), 1e300, 1e300), 1, 1, 30.0f},
        {"infinity: escapes", At(Sinz(0, 0), Inf, 0), 1, 0, 30.0f},
    });
    FractalRecord r = At(Sinz(0, 0), 1, 0);
    SINZ(&r);
    EXPECT_GT(r.reference, 0.0f);
    EXPECT_LT(r.reference, 0.02f);  // sin iterated 299 times from 1
}

// With c_im 1 and x near -pi/4 the two halves of y' = cos x sinh y + sin x
// cosh y cancel while x' = sin x cosh y - cos x sinh y is about -1.4 cosh y.
// With the limit at two, only that first iterate is made: it has not escaped
// (|y'| <= 60), so the count reaches the limit and the point is inside: 0, the
// test armed, and its infinite A kept out of the reference.
TEST(Sinz, FiniteIterateBeyondSinglePrecisionIsInside) {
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

namespace {

FractalRecord Expz(int16_t maxIter = 25, float p = static_cast<float>(1.0 / std::exp(1.0) + 0.1)) {
    FractalRecord r = Record(TypeExpz);
    r.p = p;
    r.limit = 37.0f;
    r.max_iter = maxIter;
    return r;
}

FractalRecord NewtExpz(float cRe, float cIm, float p) {
    FractalRecord r = Record(TypeNewtExpz);
    r.c_re = cRe;
    r.c_im = cIm;
    r.p = p;
    r.limit = 30.0f;
    r.max_iter = 300;
    r.int_param = 3;
    return r;
}

}  // namespace

TEST(Expz, EscapeSideAndLimit) {
    RunCases(EXPZ, {
        {"x' = 60.9, sin(33.3) > 0: n + 2", At(Expz(), 5, 0.5), 3, 0, 30.0f},
        {"n + 2 equal to max_iter: 0", At(Expz(3), 5, 0.5), 0, 0, 30.0f},
        {"real axis: sin 0 is not above 0", At(Expz(), 5, 0), 0, 0, 30.0f},
        {"attracting fixed point: never escapes", At(Expz(25, 0.2f), 0, 0), 0, 0, 30.0f},
        {"e^1000 overflows: escapes, sin(inf) no number", At(Expz(), 1000, 0.5), 0, 0, 30.0f},
        {"NaN", At(Expz(), NaN, 0), 0, 0, 30.0f},
        {"-1e300", At(Expz(), -1e300, 0), 0, 0, 30.0f},
    });
}

TEST(NewtExpz, EscapeSideAndZeroDenominator) {
    RunCases(NEWT_EXPZ, {
        {"y' = 53.03, sin > 0: n + int_param", At(NewtExpz(1, 0, 0), -4, -Pi / 2), 4, 0, 30.0f},
        {"y' = -53.03, sin < 0: 0", At(NewtExpz(1, 0, 0), -4, Pi / 2), 0, 0, 30.0f},
        {"x' = -59.6, y' just below pi: n + int_param", At(NewtExpz(1, 0, 0), -4, Pi), 4, 0, 30.0f},
        {"converges to the root 0: never escapes", At(NewtExpz(1, 0, 0), 0.5, 0), 0, 0, 30.0f},
        {"e^z underflows, p = 0: zero denominator", At(NewtExpz(1, 0, 0), -1000, 0), 0, 0, 30.0f},
        {"NaN", At(NewtExpz(1, 0, 0.5f), NaN, 1), 0, 0, 30.0f},
        {"infinity", At(NewtExpz(3, 2, 0.3f), Inf, -Inf), 0, 0, 30.0f},
    });
    FractalRecord r = At(NewtExpz(1, 0, 0), -4, -Pi / 2);
    r.max_iter = 4;
    EXPECT_EQ(NEWT_EXPZ(&r), 0);  // n + int_param equal to max_iter
}

namespace {

FractalRecord Cells(float cRe, float cIm, int16_t maxIter = 100, float limit = 200.0f) {
    FractalRecord r = Record(TypeCells);
    r.c_re = cRe;
    r.c_im = cIm;
    r.limit = limit;
    r.max_iter = maxIter;
    return r;
}

}  // namespace

TEST(Cells, EscapesAndInside) {
    // From 0 with c = 0.4 + 0.3i: |z|^2 = 4, 7.2, 13.6, 29.0, 83.2, 318.3.
    RunCases(CELLS, {
        {"escapes at the sixth iterate", At(Cells(0.4f, 0.3f), 0, 0), 5, 0, 30.0f},
        {"the same from -0", At(Cells(0.4f, 0.3f), -0.0, 0), 5, 0, 30.0f},
        {"limit 50: at the fifth", At(Cells(0.4f, 0.3f, 100, 50.0f), 0, 0), 4, 0, 30.0f},
        {"first-step escape is black", At(Cells(0.4f, 0.3f, 100, 3.0f), 0, 0), 0, 0, 30.0f},
        {"|c| > 1 contracts: max_iter itself", At(Cells(1.0f, 1.0f, 20), 0.5, 0.5), 20, 0, 30.0f},
        {"max_iter above 255 is returned as it is", At(Cells(1.0f, 1.0f, 400), 0.5, 0.5), 400, 0, 30.0f},
        {"c = 0: zero denominator escapes", At(Cells(0, 0), 0.5, 0.5), 0, 0, 30.0f},
        {"NaN", At(Cells(0.4f, 0.3f), NaN, 0), 0, 0, 30.0f},
        {"1e300", At(Cells(0.4f, 0.3f), 1e300, 1e300), 0, 0, 30.0f},
        {"denormal", At(Cells(0.4f, 0.3f), Denormal, 0), 5, 0, 30.0f},
    });
}

namespace {

FractalRecord Blend(int16_t type, float p, float cRe, int16_t mode, int16_t armed, float reference) {
    FractalRecord r = Inside(Record(type), mode, armed, reference);
    r.p = p;
    r.c_re = cRe;
    if (type == TypeJulMMg) {
        r.limit = 1e-6f;
        r.escape_limit = 2000.0f;
        r.max_iter = 150;
        r.int_param = 120;
        r.tolerance = 3e-5f;
    } else if (type == TypeMagmag) {
        r.limit = 1e-4f;
        r.escape_limit = 200.0f;
        r.max_iter = 160;
        r.int_param = 4;
        r.tolerance = 1e-7f;
    } else {
        r.limit = 1e-4f;
        r.escape_limit = 2000.0f;
        r.max_iter = 196;
        r.tolerance = 1e-9f;
    }
    return r;
}

}  // namespace

TEST(JulMMg, EscapeConvergenceMatchAndInside) {
    // p = 1, c = 0: z' = z^2, and D = 3(z - 1)^2.
    auto quad = [](int16_t mode, int16_t armed, float reference = 30.0f) {
        return Blend(TypeJulMMg, 1.0f, 0.0f, mode, armed, reference);
    };
    FractalRecord convergeAtLimit = quad(0, 0);
    convergeAtLimit.int_param = 150;
    RunCases(JUL_M_MG, {
        {"49: first-step escape is black", At(quad(0, 0), 7, 0), 0, 0, 30.0f},
        {"25, then 625 escapes", At(quad(0, 0), 5, 0), 1, 0, 30.0f},
        {"-1 squares to 1: converges at once, int_param", At(quad(0, 0), -1, 0), 120, 0, 30.0f},
        {"convergence result equal to max_iter is inside", At(convergeAtLimit, -1, 0), 0, 1, 1.0f},
        {"first inside point stores A", At(quad(0, 0), 0.5, 0), 0, 1, 0.0f},
        {"match at the second iterate, mode 2: 3n", At(quad(2, 1, 0.00390625f), 0.5, 0), 3, 1, 0.00390625f},
        {"match, mode 0: black", At(quad(0, 1, 0.00390625f), 0.5, 0), 0, 1, 0.00390625f},
        {"Infimum unarmed: 2000 x 5.0", At(quad(1, 0), 0.5, 0), 10000, 1, 30.0f},
        {"z = 1 is a zero of D: escapes", At(quad(0, 0), 1, 0), 0, 0, 30.0f},
        {"p = 0, z = 1: 0/0 escapes", At(Blend(TypeJulMMg, 0.0f, 0.0f, 0, 0, 30.0f), 1, 0), 0, 0, 30.0f},
        {"NaN", At(quad(0, 1), NaN, NaN), 0, 1, 30.0f},
        {"1e300", At(quad(0, 1), 1e300, 0), 0, 1, 30.0f},
        {"infinity", At(quad(0, 1), 0, Inf), 0, 1, 30.0f},
    });
}

TEST(Magmag, EscapeConvergenceAndZeroDenominator) {
    // p = 1, c = 2: z' = ((z^2 + 1)/(2z))^2.
    auto newton = [](int16_t mode, int16_t armed) { return Blend(TypeMagmag, 1.0f, 2.0f, mode, armed, 30.0f); };
    RunCases(MAGMAG, {
        {"first-step escape: 90", At(newton(0, 0), 100, 0), 90, 0, 30.0f},
        {"4: A 20.4, 31.5, 70.2, 325.5: 3 x 3 + 90", At(newton(0, 0), 4, 0), 99, 0, 30.0f},
        {"1 maps to 1: converges at once, int_param", At(newton(0, 0), 1, 0), 4, 0, 30.0f},
        {"2z + c - 2 = 0 at z = 0: escapes", At(newton(0, 0), 0, 0), 90, 0, 30.0f},
        {"NaN", At(newton(0, 1), NaN, 0), 90, 1, 30.0f},
        {"-infinity", At(newton(0, 1), -Inf, 0), 90, 1, 30.0f},
    });
}

TEST(Mandel, EscapeConvergenceChainAndArmed) {
    // p = 1: z' = z^2 - c.
    auto quad = [](int16_t mode, int16_t armed, float reference, int16_t start = 0) {
        FractalRecord r = Blend(TypeMandel, 1.0f, 0.0f, mode, armed, reference);
        r.int_param = start;
        return r;
    };
    FractalRecord late = quad(0, 1, 10.0f);
    late.max_iter = 18;  // a convergence at n = 0 gives 18
    RunCases(MANDEL, {
        {"c = -100: first-step escape disarms", At(quad(0, 1, 10.0f), -100, 0), 0, 0, 10.0f},
        {"c = -5: 5, 30, 905; B followed 25, 900", At(quad(0, 1, 10.0f), -5, 0), 2, 0, 900.0f},
        {"c = -1: 1 at once, 18, disarms", At(quad(0, 1, 10.0f), -1, 0), 18, 0, 10.0f},
        {"convergence result equal to max_iter is inside", At(late, -1, 0), 0, 1, 10.0f},
        {"c = 0 stays at 0: inside, reference written back", At(quad(0, 0, 7.0f), 0, 0), 0, 1, 7.0f},
        {"chain, mode 0: B follows, second A matches", At(quad(0, 1, 5.0f), 0, 0), 0, 1, 0.0f},
        {"chain, mode 2: the count of the match", At(quad(2, 1, 5.0f), 0, 0), 1, 1, 0.0f},
        {"Infimum unarmed: 1000 x 10.0, reference 10.0", At(quad(1, 0, 3.0f), 0, 0), 10000, 1, 10.0f},
        {"Infimum armed: smallest A is 0", At(quad(1, 1, 3.0f), 0, 0), 0, 1, 0.0f},
        {"start 1 at c = 0 is a zero of D: escapes", At(quad(0, 1, 10.0f, 1), 0, 0), 0, 0, 10.0f},
        {"NaN", At(quad(0, 1, 10.0f), NaN, 0), 0, 0, 10.0f},
        {"1e300", At(quad(0, 1, 10.0f), 1e300, 1e300), 0, 0, 10.0f},
        {"infinity", At(quad(0, 1, 10.0f), -Inf, 0), 0, 0, 10.0f},
        {"denormal", At(quad(0, 0, 10.0f), Denormal, 0), 0, 1, 10.0f},
    });
}

namespace {

// W = 0, e = 0, c_re = 0: z' = N1/D1 = 2z/3, which falls into 0; N2/D2 has
// c_im 0.5 so D2 never vanishes on the real axis.
FractalRecord ThreeFour(int16_t maxIter = 800) {
    FractalRecord r = Record(TypeThreeFour);
    r.reference = 0.0f;  // the blend weight W
    r.escape_limit = 0.0f;
    r.c_re = 0.0f;
    r.c_im = 0.5f;
    r.p = 0.5f;
    r.limit = 1.27e-6f;
    r.max_iter = maxIter;
    r.inside_colouring = InsideInfimum;
    return r;
}

int16_t RunThreeFour(FractalRecord r, double x, double y) {
    r.x = x;
    r.y = y;
    return THREE_FOUR(&r);
}

void ClearAttractors() {
    for (auto& slot : korudll::AttractorTable)
        slot = {0.0f, 0.0f};
}

int FilledSlots() {
    int n = 0;
    for (auto& slot : korudll::AttractorTable)
        n += (slot.x != 0.0f || slot.y != 0.0f) ? 1 : 0;
    return n;
}

}  // namespace

TEST(ThreeFour, EmptyTableCapturesAtZero) {
    ClearAttractors();
    // (2/3)^17 is the first power below the capture radius 1.127e-3: n = 16.
    EXPECT_EQ(RunThreeFour(ThreeFour(), 1, 0), (16 + 3) % 17);
    // From 0.4 capture at n = 14: (14 + 3) mod 17 = 0.
    EXPECT_EQ(RunThreeFour(ThreeFour(), 0.4, 0), 0);
    EXPECT_EQ(FilledSlots(), 0);
}

TEST(ThreeFour, OrbitsThatSettleNowhereFillTheTable) {
    ClearAttractors();
    // One iteration settles nowhere: the end point 2z/3 becomes an attractor.
    EXPECT_EQ(RunThreeFour(ThreeFour(1), 1.5, 0), 0);
    EXPECT_NEAR(korudll::AttractorTable[0].x, 1.0, 1e-6);
    EXPECT_EQ(RunThreeFour(ThreeFour(1), 3, 0), 0);
    EXPECT_NEAR(korudll::AttractorTable[1].x, 2.0, 1e-6);
    // Slots 0 and 1 filled: the orbit near 0 is captured by empty slot 2.
    EXPECT_EQ(RunThreeFour(ThreeFour(), 0.4, 0), 14 + 71);
    // A slot result equal to max_iter counts as settling nowhere.
    EXPECT_EQ(RunThreeFour(ThreeFour(85), 0.4, 0), 0);
    EXPECT_EQ(FilledSlots(), 3);
    EXPECT_NEAR(korudll::AttractorTable[2].x, 0.4 * std::pow(2.0 / 3.0, 15), 1e-6);

    for (int start = 0; start < 6; start++)
        RunThreeFour(ThreeFour(1), 6 + 3 * start, 0);
    EXPECT_EQ(FilledSlots(), 7);
    korudll::AttractorSlot before[7];
    std::copy(std::begin(korudll::AttractorTable), std::end(korudll::AttractorTable), before);
    EXPECT_EQ(RunThreeFour(ThreeFour(1), 40, 0), 0);  // full: nothing stored
    for (int k = 0; k < 7; k++)
        EXPECT_EQ(korudll::AttractorTable[k].x, before[k].x);

    // Index colouring keeps the table; None clears it once and moves on to 1.
    FractalRecord keep = ThreeFour();
    keep.inside_colouring = InsideIndex;
    RunThreeFour(keep, 0.4, 0);
    EXPECT_EQ(FilledSlots(), 7);
    FractalRecord first = At(ThreeFour(), 0.4, 0);
    first.inside_colouring = InsideNone;
    EXPECT_EQ(THREE_FOUR(&first), 0);  // empty again: slot 0 at n = 14
    EXPECT_EQ(first.inside_colouring, InsideInfimum);
    EXPECT_EQ(FilledSlots(), 0);
}

TEST(ThreeFour, PointsThatAreNoNumberStoreNothing) {
    ClearAttractors();
    const double starts[][2] = {{NaN, 0}, {0, Inf}, {1e300, 0}, {-1e300, 1e300}, {0, 0}};
    for (auto& s : starts) {
        // (0, 0) with e = 0 and c_re = 0 makes D1 zero.
        EXPECT_EQ(RunThreeFour(ThreeFour(1), s[0], s[1]), 0);
        EXPECT_EQ(RunThreeFour(ThreeFour(), s[0], s[1]), 0);
    }
    EXPECT_EQ(FilledSlots(), 0);
}

TEST(Routines, ExtremePointsGiveDefinedIndices) {
    // Real-world parameters (a KORUA preset, and so on) over points where
    // maps overflow, denominators vanish or nothing is a number.
    const double values[] = {0.0, -0.0, 1.0, -1.0, 2.0, 0.5, 1e300, -1e300, Denormal, -Denormal, Inf, -Inf, NaN,
                             std::numeric_limits<double>::max(), 1e-300, Pi, -Pi / 2};
    struct Routine {
        FractalRoutineProc proc;
        int16_t type;
    };
    const Routine routines[] = {{COSZ, TypeCosz},          {SINZ, TypeSinz},    {EXPZ, TypeExpz},
                                {NEWT_EXPZ, TypeNewtExpz}, {JUL_M_MG, TypeJulMMg}, {KORUA, TypeKorua},
                                {THREE_FOUR, TypeThreeFour}, {MANDEL, TypeMandel}, {MAGMAG, TypeMagmag},
                                {CELLS, TypeCells}};
    SetClockSeconds(4321);
    for (const Routine& routine : routines) {
        for (int16_t mode = 0; mode < 4; mode++) {
            FractalRecord base = Record(routine.type);
            PaletteRecord palette{};
            SETUP_FRACTAL(&base, &palette);
            for (int16_t armed = 0; armed < 2; armed++) {
                for (double x : values) {
                    for (double y : values) {
                        FractalRecord r = At(base, x, y);
                        r.inside_colouring = routine.type == TypeThreeFour ? 1 : mode;
                        r.armed = armed;
                        int16_t index = routine.proc(&r);
                        EXPECT_GE(index, 0) << routine.type << " " << x << " " << y;
                        EXPECT_TRUE(std::isfinite(r.reference)) << routine.type << " " << x << " " << y;
                    }
                }
            }
        }
    }
    for (auto& slot : korudll::AttractorTable) {
        EXPECT_TRUE(std::isfinite(slot.x));
        EXPECT_TRUE(std::isfinite(slot.y));
    }
}

TEST(Routines, IndexFromRealTruncatesAndKeepsTheLow16Bits) {
    struct Case {
        double v;
        int16_t index;
    };
    const Case cases[] = {{0.0, 0},         {2.9, 2},          {-2.9, -2},         {32767.5, 32767},
                          {32768.0, -32768}, {65536.0 + 7, 7},  {-65537.0, -1},     {1e300, 0},
                          {4294967296.0 + 300.7, 300},          {Inf, 0},           {-Inf, 0},
                          {NaN, 0},          {Denormal, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(korudll::IndexFromReal(c.v), c.index) << c.v;
}

TEST(Routines, ClampColourIndexStaysInTheTable) {
    EXPECT_EQ(ClampColourIndex(0), 0);
    EXPECT_EQ(ClampColourIndex(255), 255);
    EXPECT_EQ(ClampColourIndex(300), 44);
    EXPECT_EQ(ClampColourIndex(32767), 255);
    EXPECT_EQ(ClampColourIndex(-1), 0);
    EXPECT_EQ(ClampColourIndex(-32768), 0);
}
