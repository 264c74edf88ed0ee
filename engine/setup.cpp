// SETUP_FRACTAL: the random parameters, limits, view, symmetry and last row of
// one picture, by family. Every value is computed in double precision and
// stored in the record's single-precision fields.
#include "engine/engine.h"

using korudll::RandBelow;

namespace {

// Fills one picture's record with random parameters for its family. SETUP_FRACTAL reseeds the
// generator from the clock, works on a copy of the record, hands it to the one Setup function that
// fits the type, then stores it back. The Setup functions share the generator's state, so adding,
// removing or reordering a draw changes the values that come after it. A field that a family does
// not set keeps what the caller had in it. Some families also replace the caller's palette mode.
struct QuadraticPreset {
    float c_re, c_im, p;
    float left, top, right, bottom;  // the view of an inverted picture
};

// SetupKorua draws a row with RandBelow(18) and tests for rows 4, 7 and 8 by index, so a new row
// belongs at the end, with the draw's range raised to match.
const QuadraticPreset QuadraticPresets[18] = {
    {0.27334f, -0.00742f, 1e-6f, -7.0f, 5.25f, 7.0f, -5.25f},
    {0.31f, 0.04f, 1e-5f, -6.0f, -4.8f, 6.0f, 4.8f},
    {-0.481762f, 0.531657f, 3e-4f, -4.3f, 3.2f, 4.3f, -3.2f},
    {-0.11031f, -0.67037f, 1e-4f, -3.0f, 2.5f, 3.0f, -2.5f},
    {-0.194f, -0.6557f, 1e-6f, -13.0f, 9.75f, 13.0f, -9.75f},
    {0.0f, -1.0f, 0.01f, -130.0f, 90.0f, 130.0f, -90.0f},
    {-1.25f, 0.0f, 1e-3f, -6.0f, 4.8f, 6.0f, -4.8f},
    {-0.74543f, 0.11301f, 1e-6f, -15.0f, 11.25f, 15.0f, -11.25f},
    {-0.39054f, -0.58679f, 1e-6f, -16.0f, 12.0f, 16.0f, -12.0f},
    {-0.12375f, 0.56508f, 1e-6f, -2.4f, 1.8f, 2.4f, -1.8f},
    {0.12f, 0.74f, 1e-8f, -4.66f, 3.5f, 4.66f, -3.5f},
    {-1.25f, 0.0f, 1e-4f, -5.5f, 4.0f, 5.5f, -4.0f},
    {-0.194f, 0.6557f, 1e-8f, -13.0f, 9.75f, 13.0f, -9.75f},
    {-0.15652f, 1.03225f, 1e-6f, -17.3f, 13.0f, 17.3f, -13.0f},
    {-0.12f, 0.74f, 1e-17f, -3.46f, 2.7f, 3.46f, -2.7f},
    {0.32f, 0.043f, 1e-31f, -10.0f, 7.5f, 10.0f, -7.5f},
    {0.238498f, 0.519198f, 1e-7f, -120.0f, 115.0f, 120.0f, -115.0f},
    {0.138341f, 0.649857f, 1e-16f, -20.0f, 15.0f, 20.0f, -15.0f},
};

// The corners are stored as given, without sorting: the first preset runs from top 5.25 to bottom
// -5.25, while SetupCosz passes -a for the top and a for the bottom.
void SetView(FractalRecord& f, double left, double top, double right, double bottom) {
    f.view_left = static_cast<float>(left);
    f.view_top = static_cast<float>(top);
    f.view_right = static_cast<float>(right);
    f.view_bottom = static_cast<float>(bottom);
}

// Needs screen_height already in the record. A mirrored picture stops at half the height, rounded
// down: 480 rows give a last_row of 240, and so do 481.
void SetMirror(FractalRecord& f, int16_t symmetry) {
    f.symmetry = symmetry;
    f.last_row = static_cast<int16_t>(symmetry == NoMirror ? f.screen_height : f.screen_height / 2);
}

// One draw as a real: RandBelow(n) / divisor.
double Draw(int n, double divisor) {
    // The double divisor makes this a real division. RandBelow ends at n - 1, so Draw(32001,
    // 32000.0) runs from 0 to 1 with both ends possible.
    return RandBelow(n) / divisor;
}

// Takes a draw of its own, after the one that made r, and negates r when it gives 1, which is half
// the time.
double Signed(double r) {
    return RandBelow(2) == 1 ? -r : r;
}

// Inversion changes only the view here; the constants come from the same preset row either way.
void SetupKorua(FractalRecord& f, bool inverted) {
    int k = RandBelow(18);
    const QuadraticPreset& preset = QuadraticPresets[k];
    f.c_re = preset.c_re;
    f.c_im = preset.c_im;
    f.p = preset.p;
    if (inverted)
        SetView(f, preset.left, preset.top, preset.right, preset.bottom);
    else
        SetView(f, -1.8f, -1.5f, 1.8f, 1.5f);
    // Rows 4 and 7 are the presets with c_re -0.194 and -0.74543. For the other rows
    // inside_colouring stays as the caller set it.
    if (k == 4 || k == 7)
        f.inside_colouring = InsideInfimum;
    f.int_param = k == 8 ? 1 : 0;
    // Every view this family can get, presets included, is centred on the origin. A new preset
    // must keep left = -right and top = -bottom, or the undrawn half would not match the drawn
    // one.
    SetMirror(f, PointMirror);
    f.limit = 8.0f;
    f.max_iter = 700;
    f.reference = 30.0f;
}

void SetupCosz(FractalRecord& f, bool inverted) {
    // The draw gives 1 to 224, so c_re lies between 2.918 and 3.141.
    f.c_re = static_cast<float>((RandBelow(224) + 1) / 1000.0 + 2.917);
    f.int_param = static_cast<int16_t>(RandBelow(6) + 2);
    // The half-width runs from 850/450 = 1.89 to 1950/450 = 4.33 when inverted, otherwise from 1.0
    // to 1100/300 = 3.67.
    double a = inverted ? (RandBelow(1101) + 850) / 450.0 : (RandBelow(801) + 300) / 300.0;
    SetView(f, -a, -a, a, a);
    SetMirror(f, RowMirror);
    f.limit = 300.0f;
    f.max_iter = 1000;
    f.reference = 30.0f;
    f.p = 1e-6f;
}

void SetupExpz(FractalRecord& f, int16_t& paletteMode, bool inverted) {
    // The half-width, 1.0 to 10.9, is drawn before the case is known. The fixed view below leaves
    // it unused, but the draw still decides which number k gets.
    double a = (RandBelow(100) + 10) / 10.0;
    int k = RandBelow(12);
    double inverseE = 1.0 / std::exp(1.0);
    // One picture in six takes the fixed view with p at 1/e, about 0.368; the others get p at
    // about 0.468 and a view of random size.
    if (k < 2) {
        paletteMode = AllRandom;
        SetView(f, 1.0, -2.0, 9.0, 2.0);
        f.p = static_cast<float>(inverseE);
    } else {
        // Only the banded mode is replaced; any other mode the caller chose is kept.
        if (paletteMode == BandedRandom)
            paletteMode = PaletteRandom;
        if (inverted)
            SetView(f, 2.0 - a, -a, 2.0 + a, a);
        else
            SetView(f, 3.0 - a, -a, 3.0 + a, a);
        f.p = static_cast<float>(inverseE + 0.1);
    }
    SetMirror(f, RowMirror);
    f.limit = 37.0f;
    f.max_iter = 25;
}

void SetupSinz(FractalRecord& f) {
    // h lies between -7.0 and -2.5, so it is always negative and left stays below right; the
    // factor 0.75 gives the view a 4:3 shape.
    double h = Draw(46, 10.0) - 7.0;
    SetView(f, h, 0.75 * h, -h, -0.75 * h);
    f.c_im = static_cast<float>(Draw(11, 10.0));
    SetMirror(f, PointMirror);
    f.limit = 60.0f;
    f.max_iter = 300;
    f.reference = 30.0f;
    f.tolerance = 1e-4f;
}

void SetupNewtExpz(FractalRecord& f, int16_t& paletteMode) {
    // The reverse of the replacement in SetupExpz: here the plain random palette becomes the
    // banded one.
    if (paletteMode == PaletteRandom)
        paletteMode = BandedRandom;
    f.int_param = static_cast<int16_t>(RandBelow(3) + 2);
    double b = Draw(200, 20.0) + 10.0;
    SetView(f, -b, -b, b, b);
    // Half the pictures (k 0 to 2) get a real constant of size 2.6 to 6.499, a third (k 3 and 4)
    // an imaginary one of size 0.26 to 3.499, both with random sign. The remaining sixth has both
    // parts positive and is the only case with a nonzero p, a tenth of c_re.
    int k = RandBelow(6);
    if (k <= 2) {
        double r = (RandBelow(3900) + 2600) / 1000.0;
        f.c_re = static_cast<float>(Signed(r));
        f.c_im = 0.0f;
        f.p = 0.0f;
    } else if (k <= 4) {
        f.c_re = 0.0f;
        double r = (RandBelow(3240) + 260) / 1000.0;
        f.c_im = static_cast<float>(Signed(r));
        f.p = 0.0f;
    } else {
        f.c_re = static_cast<float>((RandBelow(3900) + 2600) / 1000.0);
        f.c_im = static_cast<float>((RandBelow(3240) + 260) / 1000.0);
        f.p = static_cast<float>(0.1 * f.c_re);
    }
    SetMirror(f, NoMirror);
    f.limit = 30.0f;
    f.max_iter = 300;
}

void SetupJulMMg(FractalRecord& f, bool inverted) {
    f.p = static_cast<float>(Draw(32001, 32000.0));
    // Read back from the record, so the formulas below use the rounded value that is stored, not
    // the double it came from.
    const double p = f.p;
    // The range of c_re narrows as p grows: at p = 0, t is 600 and c_re runs from 1.00 down to
    // -4.99; at p = 1, t is 198 and it runs from 0.23 to -1.74.
    int t = korudll::IndexFromReal(600.0 - 402.0 * p);
    f.c_re = static_cast<float>(((100 - RandBelow(t)) - 77.0 * p) / 100.0);
    // The product p * e climbs from 0 to 1 as p does, so r and b stay positive: the plain view
    // shrinks from 15 by 11.25 to 1.8 by 1.5, and the inverted one grows from 1.25 to 4.75 in r.
    double e = std::pow(std::exp(1.7 - p), 1.0 - p);
    double r, b;
    if (inverted) {
        r = 1.25 + 3.5 * p * e;
        b = 0.9375 + 2.875 * p * e;
    } else {
        r = 15.0 - 13.2 * p * e;
        b = 11.25 - 9.75 * p * e;
    }
    SetView(f, -r, -b, r, b);
    SetMirror(f, RowMirror);
    f.limit = 1e-6f;
    f.escape_limit = 2000.0f;
    f.max_iter = 150;
    f.int_param = 120;
    f.reference = 30.0f;
    f.tolerance = 3e-5f;
    f.c_im = 0.0f;
}

void SetupThreeFour(FractalRecord& f) {
    static const float T[5] = {0.0f, 0.25f, -0.25f, 0.5f, -0.5f};
    // The two parts are drawn independently, c_im first, which gives 25 possible constants.
    f.c_im = T[RandBelow(5)];
    f.c_re = T[RandBelow(5)];
    f.reference = static_cast<float>(Draw(32001, 32000.0));
    SetView(f, -1.0, -0.75, 1.0, 0.75);
    SetMirror(f, NoMirror);
    f.limit = 1.27e-6f;
    f.escape_limit = 1.25f;
    f.max_iter = 800;
    f.p = 0.5f;
    f.inside_colouring = InsideNone;  // its first point clears the AttractorTable
}

void SetupMandel(FractalRecord& f, bool inverted) {
    f.int_param = static_cast<int16_t>(RandBelow(2));
    f.p = static_cast<float>(Draw(32001, 32000.0));
    const double p = f.p;
    if (!inverted) {
        // A plain picture's view depends on p alone: p = 0.3 gets the wide one, p = 0.8 the narrow
        // one. Int_param picks the view only when inverted.
        if (p > 0.1001 && p <= 0.5)
            SetView(f, -1.5, -5.26, 9.0, 5.26);
        else
            SetView(f, -1.0, -1.6875, 3.5, 1.6875);
    } else if (f.int_param == 0) {
        SetView(f, -16.5, -6.25, 2.0, 6.25);
    } else {
        SetView(f, 0.11, -0.55, 1.5, 0.55);
    }
    SetMirror(f, RowMirror);
    f.limit = 1e-4f;
    f.escape_limit = 2000.0f;
    f.max_iter = 196;
    f.reference = 10.0f;
    f.tolerance = 1e-9f;
}

void SetupCells(FractalRecord& f, int16_t& paletteMode) {
    if (paletteMode == PaletteRandom)
        paletteMode = BandedRandom;
    int i = 0;
    // Draws a whole new set, m included, until the test orbit's length is acceptable. With m = 20
    // an orbit of 36 steps passes and one of 35 does not; a count of 150 means it never escaped,
    // and is refused too.
    for (;;) {
        int m = RandBelow(40);
        f.p = static_cast<float>((RandBelow(4000) + 600) / 1200.0);
        f.c_re = static_cast<float>(Signed((RandBelow(9200) + 10) / 10000.0));
        f.c_im = static_cast<float>(Signed((RandBelow(7000) + 2000) / 10000.0));
        // A test orbit from 0 must escape, after more than m + 15 steps.
        double x = 0.0, y = 0.0;
        i = 0;
        while (i < 150) {
            // The orbit runs on the constants as stored in single precision. A false return ends
            // it just as passing the bound does, with i holding the steps completed.
            if (!korudll::CellsMap(x, y, f.c_re, f.c_im))
                break;
            if (x * x + y * y > 200.0)
                break;
            i++;
        }
        if (m + 15 < i && i < 150)
            break;
    }
    // The iteration limit follows the accepted orbit: 40 steps with p = 1.5 give 60.
    f.max_iter = korudll::IndexFromReal(i * static_cast<double>(f.p));
    const double cIm = f.c_im;
    // The view reaches further on the side that the sign of c_im selects: 0.3 gives rows from -2.0
    // to 4.5, -0.3 gives -4.5 to 2.0. Larger values of c_im get a smaller view.
    if (std::fabs(cIm) < 0.4001) {
        if (cIm < 0.0)
            SetView(f, -4.5, -4.5, 4.5, 2.0);
        else
            SetView(f, -4.5, -2.0, 4.5, 4.5);
    } else if (cIm < 0.0) {
        SetView(f, -47.0 / 15.0, -2.7, 47.0 / 15.0, 2.0);
    } else {
        SetView(f, -47.0 / 15.0, -2.0, 47.0 / 15.0, 2.7);
    }
    SetMirror(f, NoMirror);
    f.limit = 200.0f;
}

void SetupMagmag(FractalRecord& f, bool inverted) {
    f.p = static_cast<float>(Draw(1001, 1000.0));
    f.c_re = static_cast<float>(Draw(550, 100.0) - 1.0);
    const double p = f.p;
    if (inverted)
        SetView(f, -1.25, -0.9375, 1.25, 0.9375);
    else
        SetView(f, 6.0 * p - 12.0, 4.5 * p - 9.0, 12.0 - 6.0 * p, 9.0 - 4.5 * p);
    SetMirror(f, RowMirror);
    f.limit = 1e-4f;
    f.escape_limit = 200.0f;
    f.max_iter = 160;
    f.int_param = 4;
    f.reference = 30.0f;
    f.tolerance = 1e-7f;
    f.c_im = 0.0f;
}

}  // namespace

// Both pointers must be valid, as both are read before the family is looked at. An unknown type
// leaves the values of both records as they were. The result is the caller's own armed field,
// which no Setup function changes.
int16_t SETUP_FRACTAL(FractalRecord* record, PaletteRecord* palette) {
    korudll::ReseedFromClock();
    FractalRecord f = *record;
    int16_t mode = palette->palette_mode;
    const bool inverted = f.invert != 0;
    switch (f.fractal_type) {
    case TypeKorua: SetupKorua(f, inverted); break;
    case TypeCosz: SetupCosz(f, inverted); break;
    case TypeExpz: SetupExpz(f, mode, inverted); break;
    case TypeSinz: SetupSinz(f); break;
    case TypeNewtExpz: SetupNewtExpz(f, mode); break;
    case TypeJulMMg: SetupJulMMg(f, inverted); break;
    case TypeThreeFour: SetupThreeFour(f); break;
    case TypeMandel: SetupMandel(f, inverted); break;
    case TypeCells: SetupCells(f, mode); break;
    case TypeMagmag: SetupMagmag(f, inverted); break;
    default: break;
    }
    *record = f;
    palette->palette_mode = mode;
    return f.armed;
}
