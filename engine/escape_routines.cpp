// The escape-time routines COSZ, SINZ, EXPZ, NEWT_EXPZ, KORUA and CELLS: one
// point of the plane in, its colour index out. The iterate stays in double
// precision; the squared moduli of the orbit test are rounded to single.
//
// An iterate that is no longer a finite number (an overflow, or a zero
// denominator) counts as escaped at that step, so infinities and NaN never
// reach an index or FractalRecord.reference. A finite iterate whose squared
// modulus is beyond single precision has not escaped COSZ or SINZ, which test
// only its imaginary part: its infinite A simply matches nothing and is never
// stored.
#include "engine/engine.h"

using korudll::IndexFromInt;
using korudll::IndexFromReal;
using korudll::SquaredModulus;

namespace {

// Both parts matter: NaN fails every ordered comparison, so an escape test such as fabs(y) >
// escape would let a NaN orbit run on to the limit.
bool Finite(double x, double y) {
    return std::isfinite(x) && std::isfinite(y);
}

// The inside colour of COSZ and SINZ in Infimum mode: 50 times the largest
// squared modulus, folded below 32000.
int16_t LargestModulusColour(float v) {
    // The fold keeps the index positive: 40000 becomes 8000, where taking its low 16 bits alone
    // would give -25536. An infinite v makes fmod return NaN, which IndexFromReal turns into 0.
    if (v > 32000.0f)
        return IndexFromReal(std::fmod(static_cast<double>(v), 32000.0));
    return IndexFromReal(v);
}

}  // namespace

// Iterates z' = c_re cos z. An orbit that uses up its steps arms the record and, outside Infimum
// mode, leaves its last squared modulus as the reference that later calls compare against, so
// results depend on the order in which points are computed.
int16_t COSZ(FractalRecord* record) {
    double x = record->x, y = record->y;
    const double cRe = record->c_re;
    const double escape = record->limit;
    const double tolerance = record->p;
    const int mode = record->inside_colouring;
    const int intParam = record->int_param;
    // Infimum mode ignores max_iter. The inside test after the loop must use this same limit, or a
    // full run would not be recognised.
    const int iterLimit = mode == InsideInfimum ? 300 : record->max_iter;
    const bool armed = record->armed == 1;
    // In Infimum mode b is a running maximum, so it starts near zero; in the other modes it is the
    // reference and stays fixed for the whole call.
    float b = mode == InsideInfimum ? 1e-9f : record->reference;
    float a = SquaredModulus(x, y);
    int n = 0;
    int value = 0;
    bool ended = false;
    while (n < iterLimit) {
        // Both new parts are computed from the old x and y before either is overwritten.
        double nx = cRe * std::cos(x) * std::cosh(y);
        double ny = -cRe * std::sin(x) * std::sinh(y);
        x = nx;
        y = ny;
        a = SquaredModulus(x, y);
        if (!Finite(x, y) || std::fabs(y) > escape) {
            value = n;
            ended = true;
            break;
        }
        // Until the record is armed only the escape test applies. An unarmed Infimum run therefore
        // keeps b at 1e-9, and 50 times that truncates to colour 0.
        if (armed) {
            if (mode == InsideNone) {
                if (std::fabs(static_cast<double>(a) - b) < tolerance) {
                    value = 0;
                    ended = true;
                    break;
                }
            } else if (mode == InsideInfimum) {
                if (a > b)
                    b = a;
            } else if (mode == InsideIndex) {
                if (std::fabs(static_cast<double>(a) - b) < tolerance) {
                    value = n * intParam;
                    ended = true;
                    break;
                }
            }
        }
        n++;
    }
    if (!ended)
        value = n;
    if (value != iterLimit)
        return IndexFromInt(value);

    record->armed = 1;
    if (mode == InsideInfimum)
        return LargestModulusColour(static_cast<float>(50.0 * b));
    // An infinite a is not stored, since no later orbit could come within tolerance of it.
    if (std::isfinite(a))
        record->reference = a;
    return 0;
}

// Iterates z' = (1 + i c_im) sin z, with s and t the real and imaginary parts of sin z.
int16_t SINZ(FractalRecord* record) {
    double x = record->x, y = record->y;
    const double cIm = record->c_im;
    const double escape = record->limit;
    const double tolerance = record->tolerance;
    const int mode = record->inside_colouring;
    const int iterLimit = mode == InsideInfimum ? 300 : record->max_iter;
    const bool armed = record->armed == 1;
    float b = mode == InsideInfimum ? 1e-9f : record->reference;
    float a = SquaredModulus(x, y);
    // Counting from 1 means an escape on the first step returns 1, and a limit of 300 allows 299
    // steps.
    int n = 1;
    int value = 0;
    bool ended = false;
    while (n < iterLimit) {
        double s = std::sin(x) * std::cosh(y);
        double t = std::cos(x) * std::sinh(y);
        x = s - cIm * t;
        y = t + cIm * s;
        a = SquaredModulus(x, y);
        if (!Finite(x, y) || std::fabs(y) > escape) {
            value = n;
            ended = true;
            break;
        }
        if (armed) {
            if (mode == InsideInfimum) {
                if (a > b)
                    b = a;
            } else if (mode == InsideNone || mode == InsideIndex) {
                if (std::fabs(static_cast<double>(a) - b) < tolerance) {
                    value = mode == InsideNone ? 0 : n;
                    ended = true;
                    break;
                }
                // Here b moves with the orbit: the first armed test uses the stored reference,
                // each later one the previous iterate, so a match then means that the modulus has
                // stopped changing.
                b = a;
            }
        }
        n++;
    }
    if (!ended)
        value = n;
    if (value != iterLimit)
        return IndexFromInt(value);

    record->armed = 1;
    int16_t colour = 0;
    if (mode == InsideInfimum) {
        b = static_cast<float>(50.0 * b);
        colour = LargestModulusColour(b);
    }
    if (b == 30.0f && std::isfinite(a))
        record->reference = a;
    return colour;
}

// Iterates z' = p e^z and escapes on the real part alone, which sets the size of the next iterate.
// The record is only read, so calls do not influence each other.
int16_t EXPZ(FractalRecord* record) {
    double x = record->x, y = record->y;
    const double p = record->p;
    const double escape = record->limit;
    const int iterLimit = record->max_iter;
    int n = 1;
    int value = 0;
    bool ended = false;
    while (n < iterLimit) {
        double scale = p * std::exp(x);
        double nx = scale * std::cos(y);
        double ny = scale * std::sin(y);
        x = nx;
        y = ny;
        if (!Finite(x, y) || x > escape) {
            // The sign of sin y splits escaped points into two groups: an escape on the first step
            // gives 3 or 0. An infinite or NaN y makes the sine NaN, the comparison false and the
            // result 0.
            value = std::sin(y) > 0.0 ? n + 2 : 0;
            ended = true;
            break;
        }
        n++;
    }
    if (!ended)
        value = n;
    if (value != iterLimit)
        return IndexFromInt(value);
    return 0;
}

int16_t NEWT_EXPZ(FractalRecord* record) {
    double x = record->x, y = record->y;
    const double p = record->p;
    const double cRe = record->c_re, cIm = record->c_im;
    const double escape = record->limit;
    const int iterLimit = record->max_iter;
    const int intParam = record->int_param;
    int n = 1;
    int value = 0;
    bool ended = false;
    while (n < iterLimit) {
        // z' = z - c (e^z - 1) / (e^z + i p)
        double ex = std::exp(x);
        double er = ex * std::cos(y), ei = ex * std::sin(y);
        // The numerator c (e^z - 1) multiplied out into real and imaginary parts.
        double nr = cRe * (er - 1.0) - cIm * ei;
        double ni = cRe * ei + cIm * (er - 1.0);
        double qr, qi;
        if (!korudll::Divide(nr, ni, er, ei + p, qr, qi)) {
            value = 0;  // the quotient is no number, so neither is sin y'
            ended = true;
            break;
        }
        x = x - qr;
        y = y - qi;
        // Each coordinate is tested by itself, so the region an orbit must leave is a square of
        // half-width limit, not a disc.
        if (!Finite(x, y) || std::fabs(y) > escape || std::fabs(x) > escape) {
            value = std::sin(y) > 0.0 ? n + intParam : 0;
            ended = true;
            break;
        }
        n++;
    }
    if (!ended)
        value = n;
    if (value != iterLimit)
        return IndexFromInt(value);
    return 0;
}

// Iterates z' = z^2 + c. The limit is compared with the squared modulus, so a limit of 4 means
// radius 2.
int16_t KORUA(FractalRecord* record) {
    double x = record->x, y = record->y;
    const double cRe = record->c_re, cIm = record->c_im;
    const float escape = record->limit;
    const double tolerance = record->p;
    const int mode = record->inside_colouring;
    const int iterLimit = record->max_iter;
    const bool armed = record->armed == 1;
    // In Infimum mode b is a running minimum; if no iterate lowers it, the colour is 3000 x 5 =
    // 15000, which is also the largest this mode gives and fits 16 bits.
    float b = mode == InsideInfimum ? 5.0f : record->reference;
    float a = SquaredModulus(x, y);
    int n = 0;
    int value = 0;
    bool ended = false;
    while (n < iterLimit) {
        double nx = x * x - y * y + cRe;
        double ny = 2.0 * x * y + cIm;
        x = nx;
        y = ny;
        a = SquaredModulus(x, y);
        // Because a is single precision, a finite iterate whose square overflows it also counts as
        // escaped.
        if (!std::isfinite(a) || a > escape) {
            value = n;
            ended = true;
            break;
        }
        if (armed) {
            if (mode == InsideInfimum) {
                if (a < b)
                    b = a;
            } else if (mode == InsideNone || mode == InsideIndex) {
                if (std::fabs(static_cast<double>(a) - b) < tolerance) {
                    value = mode == InsideNone ? 0 : n;
                    ended = true;
                    break;
                }
            }
        }
        n++;
    }
    if (!ended)
        value = n;
    if (value != iterLimit)
        return IndexFromInt(value);

    record->armed = 1;
    int16_t colour = 0;
    float stored = a;
    if (record->int_param != 0) {
        // How far the orbit ends from (-0.3685, -0.3374).
        float d = SquaredModulus(x + 0.3685, y + 0.3374);
        // Truncation comes before the offset: d = 0.5 gives 275 + 18 = 293.
        colour = IndexFromInt(IndexFromReal(550.0 * d) + 18);
        stored = d;
    }
    // Infimum replaces the distance colour, but stored still holds d.
    if (mode == InsideInfimum)
        colour = IndexFromReal(3000.0 * b);
    // Outside Infimum mode b is still the reference read on entry, so the record is updated only
    // while it holds exactly 30; once another value is in place, later calls keep it.
    if (b == 30.0f && std::isfinite(stored))
        record->reference = stored;
    return colour;
}

// Keeps no state in the record. A point that never escapes returns max_iter itself rather than 0.
int16_t CELLS(FractalRecord* record) {
    double x = record->x, y = record->y;
    const double cRe = record->c_re, cIm = record->c_im;
    const double escape = record->limit;
    const int iterLimit = record->max_iter;
    int n = 0;
    int value = 0;
    bool ended = false;
    while (n < iterLimit) {
        // CellsMap updates x and y in place and fails only when the squared modulus of c is 0, in
        // which case the first step already ends the orbit with index 0.
        if (!korudll::CellsMap(x, y, cRe, cIm)) {
            value = n;
            ended = true;
            break;
        }
        double m = x * x + y * y;
        if (!std::isfinite(m) || m > escape) {
            value = n;
            ended = true;
            break;
        }
        n++;
    }
    if (!ended)
        value = n;
    if (value != iterLimit)
        return IndexFromInt(value);
    return IndexFromInt(iterLimit);
}
