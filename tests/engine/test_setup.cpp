// The random choices: the generator and its reseeding from the clock,
// SET_FRACTAL_FLAG, and SETUP_FRACTAL for each of the ten families.
#include <gtest/gtest.h>
#include <cmath>
#include <algorithm>
#include <cstring>
#include "tests/engine/records.h"

using namespace enginetest;

namespace {

// Both halves of what SETUP_FRACTAL writes. The unknown-type test compares two of these byte by
// byte, so they start value-initialised and one is copied from the other.
struct Picture {
    FractalRecord record;
    PaletteRecord palette;
};

// The caller's part of a picture's record, then the set-up at clock `seconds`.
Picture Prepare(int16_t type, int32_t seconds, int16_t invert = 0, int16_t paletteMode = PaletteStatic,
              int16_t height = 480) {
    Picture pic{};
    pic.record = Record(type);
    pic.record.invert = invert;
    pic.record.screen_height = height;
    // Zeroed so that a reference of 30, 10 or a blend weight seen afterwards must have been
    // written by the set-up.
    pic.record.reference = 0.0f;
    pic.palette.palette_mode = paletteMode;
    // The clock has to be set before the set-up runs, because the draws start from it. A test can
    // then replay them with Draws on the same number.
    SetClockSeconds(seconds);
    SETUP_FRACTAL(&pic.record, &pic.palette);
    return pic;
}

// Whether v is (k + offset) / divisor + add for an integer k in [0, count).
bool OnGrid(double v, int count, double divisor, double add = 0.0) {
    // Undoes the formula to recover the step number: a c_re of 3.0 with divisor 1000 and add 2.918
    // gives k = 82.
    double k = (v - add) * divisor;
    double nearest = std::round(k);
    // The tolerance is in grid steps and absorbs rounding to float. It is tight for a divisor of
    // 32000: a float just below 1 may be off by about 3e-8, which is 0.00095 of a step. NaN fails
    // the comparisons and gives false.
    return nearest >= 0 && nearest < count && std::fabs(k - nearest) < 1e-3;
}

// The record holds floats, so the expected doubles are rounded the same way and compared exactly.
// An expected edge must therefore round to the same float as the one the set-up stores.
void ExpectView(const FractalRecord& r, double left, double top, double right, double bottom) {
    EXPECT_EQ(r.view_left, static_cast<float>(left));
    EXPECT_EQ(r.view_top, static_cast<float>(top));
    EXPECT_EQ(r.view_right, static_cast<float>(right));
    EXPECT_EQ(r.view_bottom, static_cast<float>(bottom));
}

const int16_t Families[10] = {TypeKorua,  TypeCosz,      TypeExpz,   TypeSinz,  TypeNewtExpz,
                              TypeJulMMg, TypeThreeFour, TypeMandel, TypeCells, TypeMagmag};

}  // namespace

TEST(Random, SetFractalFlagFromSeedZeroIsKorua) {
    SetClockSeconds(65536 * 20);  // low 16 bits 0: the first draw is 0
    EXPECT_EQ(SET_FRACTAL_FLAG(), TypeKorua);
    // SET_FRACTAL_FLAG has already drawn from the sequence, so it is restarted here to see the
    // first two draws themselves.
    korudll::ReseedFromClock();
    // Seed 0 steps to state 1, whose upper half is 0. State 1 then steps to 22695478, whose upper
    // half is 346.
    EXPECT_EQ(korudll::NextRandom(), 0);
    EXPECT_EQ(korudll::NextRandom(), 346);  // (22695477 + 1) >> 16
}

TEST(Random, OnlyTheLow16BitsOfTheClockSeed) {
    // Adding 65536 * 7 changes the upper half of the clock value and leaves the lower half alone:
    // 777 becomes 459529, which seeds the same sequence.
    for (int32_t s : {0, 1, 777, 65535}) {
        SetClockSeconds(s);
        int16_t a = SET_FRACTAL_FLAG();
        SetClockSeconds(s + 65536 * 7);
        EXPECT_EQ(SET_FRACTAL_FLAG(), a) << s;
    }
}

TEST(Random, EveryFamilyAboutOneInTen) {
    int count[25] = {};
    for (int32_t s = 0; s < 65536; s++) {
        SetClockSeconds(s);
        int16_t t = SET_FRACTAL_FLAG();
        // Checked with ASSERT because t is the index into count on the next line.
        ASSERT_TRUE(t >= 0 && t < 25);
        count[t]++;
    }
    // An even split of 65536 seeds over ten families is about 6554 each; the bounds allow roughly
    // 250 either way.
    for (int16_t t : Families) {
        EXPECT_GT(count[t], 6300) << t;
        EXPECT_LT(count[t], 6800) << t;
    }
}

// The family and the preset both come from the first draw after seeding. A draw in the lowest
// tenth of the range selects KORUA, and the same draw scaled to 18 presets lies below 1.8, so the
// preset is 0 or 1. Their c_re values are the two accepted below.
TEST(Random, SameSecondRepeatsTheDrawsSoKoruaGetsPresetZeroOrOne) {
    int korua = 0;
    for (int32_t s = 0; s < 65536; s++) {
        SetClockSeconds(s);
        if (SET_FRACTAL_FLAG() != TypeKorua)
            continue;
        korua++;
        FractalRecord r = Record(TypeKorua);
        PaletteRecord palette{};
        SETUP_FRACTAL(&r, &palette);  // the same second
        EXPECT_TRUE(r.c_re == 0.27334f || r.c_re == 0.31f) << s;
    }
    // Makes sure the loop did not pass merely by skipping nearly every seed.
    EXPECT_GT(korua, 6000);
}

TEST(Setup, UnknownTypeLeavesBothRecordsUnchanged) {
    // 3 and 0 lie inside the range of type numbers but belong to no family; the others lie outside
    // it.
    for (int16_t type : {int16_t(3), int16_t(0), int16_t(-1), int16_t(25), int16_t(32767)}) {
        Picture before{};
        // The marks are set before the copy is taken, and are not zero, so a set-up that cleared
        // or defaulted these fields would show up in the comparison.
        before.record = Record(type);
        before.record.c_re = 1.5f;
        before.record.max_iter = 17;
        before.palette.palette_mode = PaletteRandom;
        before.palette.colours[7] = 0x123456;
        Picture after = before;
        SetClockSeconds(99);
        SETUP_FRACTAL(&after.record, &after.palette);
        EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << type;
    }
}

TEST(Setup, MirrorAndLastRowByFamily) {
    struct Case {
        int16_t type, symmetry;
        bool halfHeight;
    };
    // Half height goes with either kind of mirror, since the other half of the picture can be
    // reflected. The three families without a mirror need all their rows.
    const Case cases[] = {{TypeKorua, PointMirror, true},   {TypeCosz, RowMirror, true},
                          {TypeExpz, RowMirror, true},      {TypeSinz, PointMirror, true},
                          {TypeNewtExpz, NoMirror, false},  {TypeJulMMg, RowMirror, true},
                          {TypeThreeFour, NoMirror, false}, {TypeMandel, RowMirror, true},
                          {TypeCells, NoMirror, false},     {TypeMagmag, RowMirror, true}};
    for (const Case& c : cases) {
        // 601 checks the rounding for an odd height: the last row is 300, not 301.
        for (int16_t h : {int16_t(480), int16_t(600), int16_t(601)}) {
            Picture pic = Prepare(c.type, 12345, 0, PaletteStatic, h);
            EXPECT_EQ(pic.record.symmetry, c.symmetry) << c.type;
            EXPECT_EQ(pic.record.last_row, c.halfHeight ? h / 2 : h) << c.type << " " << h;
            EXPECT_EQ(pic.record.armed, 0);
        }
    }
}

TEST(Setup, KoruaPresetsAndViews) {
    // Draws replays the generator from the same seed, so the test knows which preset the set-up is
    // about to pick. Calls to below must follow the order in which the set-up draws.
    Draws d(4000);
    int k = d.below(18);
    Picture pic = Prepare(TypeKorua, 4000);
    // Indexed by preset number. Presets 4 and 12 share a c_re, as do 6 and 11, so c_re alone does
    // not identify a preset.
    const float presetCRe[18] = {0.27334f, 0.31f, -0.481762f, -0.11031f, -0.194f, 0.0f, -1.25f, -0.74543f, -0.39054f,
                                 -0.12375f, 0.12f, -1.25f, -0.194f, -0.15652f, -0.12f, 0.32f, 0.238498f, 0.138341f};
    EXPECT_EQ(pic.record.c_re, presetCRe[k]);
    ExpectView(pic.record, -1.8, -1.5, 1.8, 1.5);
    EXPECT_EQ(pic.record.limit, 8.0f);
    EXPECT_EQ(pic.record.max_iter, 700);
    EXPECT_EQ(pic.record.reference, 30.0f);

    // Over many seeds: preset 5 inverted, presets 4 and 7 force Infimum, 8 the distance colour.
    bool seen[18] = {};
    // Seeds 21 apart end at 62979, below 65536, so the 3000 seeds are distinct and spread over
    // most of the range.
    for (int32_t s = 0; s < 3000; s++) {
        Picture q{};
        q.record = Record(TypeKorua);
        q.record.invert = 1;
        q.record.inside_colouring = InsideIndex;
        // A value the set-up has to overwrite: with 1 for preset 8 and with 0 for the rest.
        q.record.int_param = 9;
        SetClockSeconds(s * 21);
        SETUP_FRACTAL(&q.record, &q.palette);
        int preset = Draws(s * 21).below(18);
        seen[preset] = true;
        EXPECT_EQ(q.record.inside_colouring, (preset == 4 || preset == 7) ? InsideInfimum : InsideIndex);
        EXPECT_EQ(q.record.int_param, preset == 8 ? 1 : 0);
        if (preset == 5) {
            // The top edge is greater than the bottom one here, so this view runs the opposite way
            // vertically to the plain KORUA view.
            ExpectView(q.record, -130, 90, 130, -90);
            EXPECT_EQ(q.record.p, 0.01f);
            EXPECT_EQ(q.record.c_im, -1.0f);
        }
        if (preset == 1)
            ExpectView(q.record, -6, -4.8, 6, 4.8);
    }
    for (int k2 = 0; k2 < 18; k2++)
        EXPECT_TRUE(seen[k2]) << k2;
}

TEST(Setup, CoszDrawsInOrder) {
    for (int32_t s : {0, 1, 500, 65535}) {
        for (int16_t invert : {int16_t(0), int16_t(1)}) {
            Draws d(s);
            // Gives 2.918 to 3.141 in steps of 0.001.
            double cRe = (d.below(224) + 1) / 1000.0 + 2.917;
            int intParam = d.below(6) + 2;
            // One draw sets all four edges. Plain views reach 1 to about 3.67 from the centre,
            // inverted ones about 1.89 to 4.33. The two cases draw from ranges of different size,
            // so invert must be known before drawing.
            double a = invert ? (d.below(1101) + 850) / 450.0 : (d.below(801) + 300) / 300.0;
            Picture pic = Prepare(TypeCosz, s, invert);
            EXPECT_EQ(pic.record.c_re, static_cast<float>(cRe));
            EXPECT_EQ(pic.record.int_param, intParam);
            ExpectView(pic.record, -a, -a, a, a);
            EXPECT_EQ(pic.record.limit, 300.0f);
            EXPECT_EQ(pic.record.max_iter, 1000);
            EXPECT_EQ(pic.record.p, 1e-6f);
            EXPECT_EQ(pic.record.reference, 30.0f);
        }
    }
}

TEST(Setup, RangesOverManySeeds) {
    // The step of 37 gives 1772 seeds, enough to sample the ranges without a set-up of each family
    // for every seed.
    for (int32_t s = 0; s < 65536; s += 37) {
        for (int16_t invert : {int16_t(0), int16_t(1)}) {
            const FractalRecord cosz = Prepare(TypeCosz, s, invert).record;
            EXPECT_TRUE(OnGrid(cosz.c_re, 224, 1000.0, 2.918));
            EXPECT_TRUE(cosz.int_param >= 2 && cosz.int_param <= 7);
            EXPECT_TRUE(invert ? OnGrid(cosz.view_right, 1101, 450.0, 850.0 / 450.0)
                               : OnGrid(cosz.view_right, 801, 300.0, 1.0));

            Picture expz = Prepare(TypeExpz, s, invert, PaletteGrey);
            double p = expz.record.p;
            // The caller asked for grey, so AllRandom can only be the family's own override. It
            // comes with p = 1/e and a fixed view; otherwise p is 0.1 larger and the view is
            // drawn.
            if (expz.palette.palette_mode == AllRandom) {
                EXPECT_FLOAT_EQ(p, 1.0 / std::exp(1.0));
                ExpectView(expz.record, 1, -2, 9, 2);
            } else {
                EXPECT_EQ(expz.palette.palette_mode, PaletteGrey);
                EXPECT_FLOAT_EQ(p, 1.0 / std::exp(1.0) + 0.1);
                double a = expz.record.view_bottom;
                EXPECT_TRUE(OnGrid(a, 100, 10.0, 1.0));
                EXPECT_NEAR(expz.record.view_left, (invert ? 2.0 : 3.0) - a, 1e-5);
            }
            EXPECT_EQ(expz.record.max_iter, 25);
            EXPECT_EQ(expz.record.limit, 37.0f);

            const FractalRecord sinz = Prepare(TypeSinz, s, invert).record;
            EXPECT_TRUE(OnGrid(sinz.view_left, 46, 10.0, -7.0));
            EXPECT_FLOAT_EQ(sinz.view_top, 0.75 * sinz.view_left);
            EXPECT_TRUE(OnGrid(sinz.c_im, 11, 10.0));
            EXPECT_EQ(sinz.tolerance, 1e-4f);

            Picture newt = Prepare(TypeNewtExpz, s, invert, PaletteRandom);
            EXPECT_EQ(newt.palette.palette_mode, BandedRandom);
            const FractalRecord& n = newt.record;
            EXPECT_TRUE(n.int_param >= 2 && n.int_param <= 4);
            EXPECT_TRUE(OnGrid(n.view_right, 200, 20.0, 10.0));
            // The magnitude is 2.6 to 6.499 in thousandths. The upper bound lies half a step
            // higher so that rounding to float cannot fail the test. The bound for c_im works the
            // same way.
            bool realC = n.c_im == 0.0f && std::fabs(n.c_re) >= 2.6f && std::fabs(n.c_re) <= 6.4995f && n.p == 0.0f;
            bool imagC = n.c_re == 0.0f && std::fabs(n.c_im) >= 0.26f && std::fabs(n.c_im) <= 3.4995f && n.p == 0.0f;
            bool both = n.c_re >= 2.6f && n.c_im >= 0.26f && n.p == static_cast<float>(0.1 * n.c_re);
            EXPECT_TRUE(realC || imagC || both) << s;

            const FractalRecord jul = Prepare(TypeJulMMg, s, invert).record;
            EXPECT_TRUE(OnGrid(jul.p, 32001, 32000.0));
            // c_re is (100 - d - 77p) / 100 with d below 600 - 402p. The largest d, 599 - 402p,
            // gives this lower bound and d = 0 gives the upper one. At p = 1 they are -1.74 and
            // 0.23.
            EXPECT_GE(jul.c_re, (-499.0 + 325.0 * jul.p) / 100.0 - 1e-5);
            EXPECT_LE(jul.c_re, (100.0 - 77.0 * jul.p) / 100.0 + 1e-5);
            EXPECT_EQ(jul.c_im, 0.0f);
            EXPECT_EQ(jul.int_param, 120);
            EXPECT_EQ(jul.max_iter, 150);
            EXPECT_EQ(jul.view_left, -jul.view_right);

            const FractalRecord three = Prepare(TypeThreeFour, s, invert).record;
            const float T[5] = {0.0f, 0.25f, -0.25f, 0.5f, -0.5f};
            EXPECT_NE(std::find(T, T + 5, three.c_im), T + 5);
            EXPECT_NE(std::find(T, T + 5, three.c_re), T + 5);
            // For this family reference carries the blend weight, from 0 to 1, and not a stored
            // orbit value.
            EXPECT_TRUE(OnGrid(three.reference, 32001, 32000.0));
            // InsideNone makes the first THREE_FOUR call clear the attractor table and move on to
            // InsideInfimum, so a new picture does not inherit old attractors.
            EXPECT_EQ(three.inside_colouring, InsideNone);
            ExpectView(three, -1, -0.75, 1, 0.75);

            const FractalRecord mandel = Prepare(TypeMandel, s, invert).record;
            EXPECT_TRUE(mandel.int_param == 0 || mandel.int_param == 1);
            EXPECT_TRUE(OnGrid(mandel.p, 32001, 32000.0));
            EXPECT_EQ(mandel.reference, 10.0f);

            const FractalRecord magmag = Prepare(TypeMagmag, s, invert).record;
            EXPECT_TRUE(OnGrid(magmag.p, 1001, 1000.0));
            EXPECT_TRUE(OnGrid(magmag.c_re, 550, 100.0, -1.0));
            // Inverted views are fixed. Plain ones shrink as p grows, from 12 by 9 either side of
            // the centre at p = 0 to 6 by 4.5 at p = 1.
            if (invert)
                ExpectView(magmag, -1.25, -0.9375, 1.25, 0.9375);
            else
                ExpectView(magmag, 6.0 * magmag.p - 12.0, 4.5 * magmag.p - 9.0, 12.0 - 6.0 * magmag.p,
                           9.0 - 4.5 * magmag.p);
        }
    }
}

TEST(Setup, ExpzPaletteOverrides) {
    int allRandom = 0, kept = 0;
    for (int32_t s = 0; s < 600; s++) {
        for (int16_t mode : {int16_t(PaletteGrey), int16_t(PaletteRed), int16_t(BandedRandom), int16_t(PaletteRandom)}) {
            Picture pic = Prepare(TypeExpz, s, 0, mode);
            Draws d(s);
            // This draw sets the size of the view. It is thrown away here so that the next one
            // lines up with the palette draw, where 2 results out of 12 force AllRandom.
            d.below(100);
            if (d.below(12) < 2) {
                EXPECT_EQ(pic.palette.palette_mode, AllRandom);
                allRandom++;
            } else {
                // EXPZ turns banded into random, the reverse of what NEWT_EXPZ and CELLS do.
                EXPECT_EQ(pic.palette.palette_mode, mode == BandedRandom ? int16_t(PaletteRandom) : mode);
                kept++;
            }
        }
    }
    EXPECT_GT(allRandom, 0);
    EXPECT_GT(kept, 0);
}

TEST(Setup, NewtExpzAndCellsTurnOnlyRandomIntoBanded) {
    for (int16_t type : {int16_t(TypeNewtExpz), int16_t(TypeCells)}) {
        EXPECT_EQ(Prepare(type, 5, 0, PaletteRandom).palette.palette_mode, BandedRandom);
        for (int16_t mode : {int16_t(1), int16_t(2), int16_t(5), int16_t(6), int16_t(99)})
            EXPECT_EQ(Prepare(type, 5, 0, mode).palette.palette_mode, mode);
    }
}

TEST(Setup, JulMMgAtPOne) {
    bool found = false;
    for (int32_t s = 0; s < 65536 && !found; s++) {
        // Looks for a seed whose first draw is the top of the range, so that p is exactly 1, where
        // the view and the range of c_re are known numbers.
        if (Draws(s).below(32001) != 32000)
            continue;
        found = true;
        const FractalRecord plain = Prepare(TypeJulMMg, s, 0).record;
        EXPECT_EQ(plain.p, 1.0f);
        ExpectView(plain, -1.8, -1.5, 1.8, 1.5);
        EXPECT_TRUE(plain.c_re >= -1.74f && plain.c_re <= 0.23f);
        ExpectView(Prepare(TypeJulMMg, s, 1).record, -4.75, -3.8125, 4.75, 3.8125);
    }
    EXPECT_TRUE(found);
}

TEST(Setup, MandelViewThresholds) {
    // Every seed: the wide view exactly for 0.1001 < p <= 0.5 (p in single precision).
    int wide = 0;
    for (int32_t s = 0; s < 65536; s++) {
        Draws d(s);
        int start = d.below(2);
        int k = d.below(32001);
        const FractalRecord r = Prepare(TypeMandel, s, 0).record;
        ASSERT_EQ(r.int_param, start);
        ASSERT_EQ(r.p, static_cast<float>(k / 32000.0));
        // 3203/32000 is 0.10009, still below the threshold, while 3204/32000 is 0.10013.
        // 16000/32000 is exactly 0.5 and still wide.
        bool isWide = k > 3203 && k <= 16000;  // 3203/32000 still counts as at most 0.1001
        if (isWide) {
            ExpectView(r, -1.5, -5.26, 9.0, 5.26);
            wide++;
        } else {
            ExpectView(r, -1.0, -1.6875, 3.5, 1.6875);
        }
        // Repeats the check at the steps around both thresholds, with k in the failure message.
        if (k == 3203 || k == 3204 || k == 16000 || k == 16001 || k == 3200) {
            SCOPED_TRACE(k);
            ExpectView(r, isWide ? -1.5 : -1.0, isWide ? -5.26 : -1.6875, isWide ? 9.0 : 3.5, isWide ? 5.26 : 1.6875);
        }
        // With invert the view depends on the start value and not on p.
        const FractalRecord inv = Prepare(TypeMandel, s, 1).record;
        if (start == 0)
            ExpectView(inv, -16.5, -6.25, 2.0, 6.25);
        else
            ExpectView(inv, 0.11, -0.55, 1.5, 0.55);
    }
    EXPECT_GT(wide, 0);
}

TEST(Setup, CellsSearchAcceptsAnEscapingTestOrbit) {
    for (int32_t s = 0; s < 65536; s += 131) {
        Picture pic = Prepare(TypeCells, s, 0, PaletteGrey);
        const FractalRecord& r = pic.record;
        EXPECT_TRUE(r.p >= 0.5f && r.p <= 3.8325f);
        EXPECT_TRUE(std::fabs(r.c_re) >= 0.001f && std::fabs(r.c_re) <= 0.9209f);
        EXPECT_TRUE(std::fabs(r.c_im) >= 0.2f && std::fabs(r.c_im) <= 0.8999f);
        // Replays the test orbit from 0, with CellsMap advancing x and y in place. i counts the
        // iterates that stay within 200 before one leaves. For c = 0.4 + 0.3i the sixth is the
        // first outside, so i would be 5 and that c is not acceptable.
        double x = 0, y = 0;
        int i = 0;
        while (i < 150) {
            ASSERT_TRUE(korudll::CellsMap(x, y, r.c_re, r.c_im));
            if (x * x + y * y > 200.0)
                break;
            i++;
        }
        // Too quick an escape gives few colours, and i = 150 means the orbit did not escape within
        // the test.
        EXPECT_TRUE(i > 15 && i < 150) << s;
        // For this family p stretches the test orbit's count into the iteration limit: i = 20 with
        // p = 2.5 gives 50.
        EXPECT_EQ(r.max_iter, static_cast<int16_t>(std::trunc(i * static_cast<double>(r.p))));
        EXPECT_EQ(r.limit, 200.0f);
        float third = static_cast<float>(47.0 / 15.0);
        // The threshold sits just above 0.4 so that a c_im of 0.4 stored as a float still takes
        // the wider view. The sign of c_im decides whether the view reaches further up or down.
        if (std::fabs(r.c_im) < 0.4001)
            ExpectView(r, -4.5, r.c_im < 0 ? -4.5 : -2.0, 4.5, r.c_im < 0 ? 2.0 : 4.5);
        else
            ExpectView(r, -third, r.c_im < 0 ? -2.7 : -2.0, third, r.c_im < 0 ? 2.0 : 2.7);
    }
}

TEST(Setup, FieldsAFamilyDoesNotSetKeepTheirValues) {
    Picture pic{};
    pic.record = Record(TypeSinz);
    // Values the SINZ set-up would hardly produce itself, so finding them afterwards shows that
    // the fields were left alone.
    pic.record.escape_limit = 123.5f;
    pic.record.int_param = 77;
    pic.record.p = 0.25f;
    pic.record.c_re = -9.0f;
    pic.record.inside_colouring = InsideIndex;
    pic.palette.palette_mode = PaletteRandom;
    SetClockSeconds(42);
    SETUP_FRACTAL(&pic.record, &pic.palette);
    EXPECT_EQ(pic.record.escape_limit, 123.5f);
    EXPECT_EQ(pic.record.int_param, 77);
    EXPECT_EQ(pic.record.p, 0.25f);
    EXPECT_EQ(pic.record.c_re, -9.0f);
    EXPECT_EQ(pic.record.inside_colouring, InsideIndex);
    EXPECT_EQ(pic.palette.palette_mode, PaletteRandom);
}

TEST(Setup, DrawOrderOfTheOtherFamilies) {
    for (int32_t s : {0, 3, 4097, 40000, 65535}) {
        SCOPED_TRACE(s);
        {
            // Each block builds a new Draws, because each Prepare starts again from the clock.
            Draws d(s);
            double h = d.below(46) / 10.0 - 7.0;
            double cIm = d.below(11) / 10.0;
            const FractalRecord r = Prepare(TypeSinz, s).record;
            ExpectView(r, h, 0.75 * h, -h, -0.75 * h);
            EXPECT_EQ(r.c_im, static_cast<float>(cIm));
        }
        {
            const float T[5] = {0.0f, 0.25f, -0.25f, 0.5f, -0.5f};
            Draws d(s);
            float cIm = T[d.below(5)];
            float cRe = T[d.below(5)];
            double w = d.below(32001) / 32000.0;
            const FractalRecord r = Prepare(TypeThreeFour, s).record;
            EXPECT_EQ(r.c_im, cIm);
            EXPECT_EQ(r.c_re, cRe);
            EXPECT_EQ(r.reference, static_cast<float>(w));
        }
        {
            Draws d(s);
            double p = static_cast<float>(d.below(1001) / 1000.0);
            double cRe = d.below(550) / 100.0 - 1.0;
            const FractalRecord r = Prepare(TypeMagmag, s).record;
            EXPECT_EQ(r.p, static_cast<float>(p));
            EXPECT_EQ(r.c_re, static_cast<float>(cRe));
        }
        {
            Draws d(s);
            int intParam = d.below(3) + 2;
            double b = d.below(200) / 20.0 + 10.0;
            // Three results in six give a real c, two an imaginary one and one both parts. The
            // single-part cases draw the size and then the sign; the last case draws no sign, so
            // both parts are positive, and it alone sets p.
            int k = d.below(6);
            float cRe = 0, cIm = 0, p = 0;
            if (k <= 2) {
                double r = (d.below(3900) + 2600) / 1000.0;
                cRe = static_cast<float>(d.below(2) == 1 ? -r : r);
            } else if (k <= 4) {
                double r = (d.below(3240) + 260) / 1000.0;
                cIm = static_cast<float>(d.below(2) == 1 ? -r : r);
            } else {
                cRe = static_cast<float>((d.below(3900) + 2600) / 1000.0);
                cIm = static_cast<float>((d.below(3240) + 260) / 1000.0);
                p = static_cast<float>(0.1 * cRe);
            }
            const FractalRecord r = Prepare(TypeNewtExpz, s).record;
            EXPECT_EQ(r.int_param, intParam);
            ExpectView(r, -b, -b, b, b);
            EXPECT_EQ(r.c_re, cRe);
            EXPECT_EQ(r.c_im, cIm);
            EXPECT_EQ(r.p, p);
        }
        {
            Draws d(s);
            // p is rounded to float before it is used, since the range and c_re are computed from
            // the rounded value. At p = 0.5 the range t is 399 and c_re is (100 - d - 38.5) / 100.
            double p = static_cast<float>(d.below(32001) / 32000.0);
            int t = static_cast<int>(600 - 402 * p);
            double cRe = ((100 - d.below(t)) - 77 * p) / 100.0;
            const FractalRecord r = Prepare(TypeJulMMg, s).record;
            EXPECT_EQ(r.p, static_cast<float>(p));
            EXPECT_EQ(r.c_re, static_cast<float>(cRe));
        }
    }
}
