// The blended rational routines JUL_M_MG, MAGMAG, MANDEL (one shared frame)
// and THREE_FOUR with its AttractorTable.
//
// As in the escape-time routines, an iterate that is no longer a finite number
// (an overflow, or a zero denominator) counts as escaped at that step; for
// THREE_FOUR, which has no escape, such an orbit settles nowhere: colour 0,
// and nothing enters the AttractorTable.
#include "engine/engine.h"

using korudll::Divide;
using korudll::IndexFromInt;
using korudll::IndexFromReal;
using korudll::SquaredModulus;

namespace korudll {
AttractorSlot AttractorTable[AttractorSlots] = {};
}

namespace {

struct Complex {
    double re, im;
};

Complex Mul(Complex a, Complex b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

Complex Square(Complex a) {
    return {a.re * a.re - a.im * a.im, 2.0 * a.re * a.im};
}

// (N/D)^2 as the square of N over the square of D, one division.
bool SquaredQuotient(Complex n, Complex d, Complex& q) {
    Complex n2 = Square(n), d2 = Square(d);
    return Divide(n2.re, n2.im, d2.re, d2.im, q.re, q.im);
}

// The cubic rational map N/D shared by MAGMAG and MANDEL for a constant c:
// N = z^3 + 3(c - 1) z + (c - 1)(c - 2), D = 3z^2 + 3(c - 2) z + (c - 1)(c - 2) + 1.
struct MagmagCubic {
    Complex threeCm1, threeCm2, k;
    explicit MagmagCubic(Complex c) {
        Complex cm1 = {c.re - 1.0, c.im}, cm2 = {c.re - 2.0, c.im};
        threeCm1 = {3.0 * cm1.re, 3.0 * cm1.im};
        threeCm2 = {3.0 * cm2.re, 3.0 * cm2.im};
        k = Mul(cm1, cm2);
    }
    bool SquaredRatio(Complex z, Complex z2, Complex& q) const {
        Complex z3 = Mul(z2, z);
        Complex t1 = Mul(threeCm1, z), t2 = Mul(threeCm2, z);
        Complex n = {z3.re + t1.re + k.re, z3.im + t1.im + k.im};
        Complex d = {3.0 * z2.re + t2.re + k.re + 1.0, 3.0 * z2.im + t2.im + k.im};
        return SquaredQuotient(n, d, q);
    }
};

// What distinguishes the three routines in the shared frame.
struct BlendRules {
    int escapeFactor, escapeOffset;  // escape result: factor x n + offset
    bool convergenceByIntParam;      // n + int_param, else n + 18
    float infimumStart;              // B's start in Infimum mode
    int matchFactor;                 // Index mode match result: factor x n
    double infimumScale;             // Infimum inside colour: scale x B
    bool chained;                    // MANDEL: B follows the iterates, armed and reference at every return
};

// The frame of JUL_M_MG, MAGMAG and MANDEL. Map(z, z') returns false when its
// quotient has a zero denominator.
template <class Map>
int16_t BlendedFrame(FractalRecord* record, Complex z, const BlendRules& rules, const Map& map) {
    const float escape = record->escape_limit;
    const double convergence = record->limit;
    const double tolerance = record->tolerance;
    const int mode = record->inside_colouring;
    const int iterLimit = record->max_iter;
    const int convergenceOffset = rules.convergenceByIntParam ? record->int_param : 18;
    const bool armed = record->armed == 1;
    float b = mode == InsideInfimum ? rules.infimumStart : record->reference;
    float a = SquaredModulus(z.re, z.im);
    int n = 0;
    int value = 0;
    bool ended = false;
    bool leftOrbit = false;  // escaped or converged
    while (n < iterLimit) {
        Complex next;
        bool defined = map(z, next);
        if (defined)
            z = next;
        a = defined ? SquaredModulus(z.re, z.im) : 0.0f;
        if (!defined || !std::isfinite(a) || a > escape) {
            value = rules.escapeFactor * n + rules.escapeOffset;
            ended = leftOrbit = true;
            break;
        }
        if (convergence > static_cast<double>(a) + 1.0 - z.re - z.re) {
            value = n + convergenceOffset;
            ended = leftOrbit = true;
            break;
        }
        if (armed) {
            if (mode == InsideInfimum) {
                if (a < b)
                    b = a;
            } else if (mode == InsideNone || mode == InsideIndex) {
                if (std::fabs(static_cast<double>(a) - b) < tolerance) {
                    value = mode == InsideNone ? 0 : rules.matchFactor * n;
                    ended = true;
                    break;
                }
                if (rules.chained)
                    b = a;
            }
        }
        n++;
    }
    if (!ended)
        value = n;
    if (rules.chained) {
        if (leftOrbit)
            record->armed = 0;
        record->reference = b;
    }
    if (value != iterLimit)
        return IndexFromInt(value);

    record->armed = 1;
    int16_t colour = mode == InsideInfimum ? IndexFromReal(rules.infimumScale * b) : 0;
    if (!rules.chained && b == 30.0f && std::isfinite(a))
        record->reference = a;
    return colour;
}

}  // namespace

int16_t JUL_M_MG(FractalRecord* record) {
    static const BlendRules rules = {1, 0, true, 5.0f, 3, 2000.0, false};
    const double p = record->p;
    const Complex c = {record->c_re, record->c_im};
    const Complex c1 = {c.re + 1.0, c.im}, c2 = {c.re + 2.0, c.im};
    const Complex threeC1 = {3.0 * c1.re, 3.0 * c1.im}, threeC2 = {3.0 * c2.re, 3.0 * c2.im};
    const Complex k = Mul(c1, c2);
    // z' = p (z^2 + c) + (1 - p) (N/D)^2,
    // N = z^3 - 3(c + 1) z + (c + 1)(c + 2), D = 3z^2 - 3(c + 2) z + (c + 1)(c + 2) + 1
    auto map = [&](Complex z, Complex& out) {
        Complex z2 = Square(z), z3 = Mul(z2, z);
        Complex t1 = Mul(threeC1, z), t2 = Mul(threeC2, z);
        Complex n = {z3.re - t1.re + k.re, z3.im - t1.im + k.im};
        Complex d = {3.0 * z2.re - t2.re + k.re + 1.0, 3.0 * z2.im - t2.im + k.im};
        Complex q;
        if (!SquaredQuotient(n, d, q))
            return false;
        out = {p * (z2.re + c.re) + (1.0 - p) * q.re, p * (z2.im + c.im) + (1.0 - p) * q.im};
        return true;
    };
    return BlendedFrame(record, {record->x, record->y}, rules, map);
}

int16_t MAGMAG(FractalRecord* record) {
    static const BlendRules rules = {3, 90, true, 5.0f, 3, 2000.0, false};
    const double p = record->p;
    const Complex c = {record->c_re, record->c_im};
    const Complex cm1 = {c.re - 1.0, c.im}, cm2 = {c.re - 2.0, c.im};
    const MagmagCubic cubic(c);
    // z' = p ((z^2 + c - 1)/(2z + c - 2))^2 + (1 - p) (N/D)^2
    auto map = [&](Complex z, Complex& out) {
        Complex z2 = Square(z);
        Complex top = {z2.re + cm1.re, z2.im + cm1.im};
        Complex bottom = {2.0 * z.re + cm2.re, 2.0 * z.im + cm2.im};
        Complex q1, q2;
        if (!SquaredQuotient(top, bottom, q1) || !cubic.SquaredRatio(z, z2, q2))
            return false;
        out = {p * q1.re + (1.0 - p) * q2.re, p * q1.im + (1.0 - p) * q2.im};
        return true;
    };
    return BlendedFrame(record, {record->x, record->y}, rules, map);
}

int16_t MANDEL(FractalRecord* record) {
    static const BlendRules rules = {1, 0, false, 10.0f, 1, 1000.0, true};
    const double p = record->p;
    const Complex c = {record->x, record->y};
    const MagmagCubic cubic(c);
    // Orbits start at 0, or at (1 - x/2) - i y/2 with int_param 1.
    Complex z0 = {0.0, 0.0};
    if (record->int_param == 1)
        z0 = {1.0 - c.re / 2.0, -c.im / 2.0};
    // z' = p (z^2 - c) + (1 - p) (N/D)^2 with MAGMAG's N and D for this c
    auto map = [&](Complex z, Complex& out) {
        Complex z2 = Square(z);
        Complex q;
        if (!cubic.SquaredRatio(z, z2, q))
            return false;
        out = {p * (z2.re - c.re) + (1.0 - p) * q.re, p * (z2.im - c.im) + (1.0 - p) * q.im};
        return true;
    };
    return BlendedFrame(record, z0, rules, map);
}

int16_t THREE_FOUR(FractalRecord* record) {
    using korudll::AttractorTable;
    using korudll::AttractorSlots;
    static const int SlotOffset[AttractorSlots] = {3, 210, 71, 18, 162, 190, 210};

    if (record->inside_colouring == InsideNone) {
        for (auto& slot : AttractorTable)
            slot = {0.0f, 0.0f};
        record->inside_colouring = InsideInfimum;
    }
    const double w = record->reference;
    const double e = record->escape_limit;
    const double p = record->p;
    const double cRe = record->c_re, cIm = record->c_im;
    const double capture = record->limit;
    const int iterLimit = record->max_iter;
    Complex z = {record->x, record->y};
    int n = 0;
    int value = 0;
    bool ended = false;
    bool settled = true;  // false: the orbit stopped being a number
    while (n < iterLimit) {
        // z' = W N2/D2 + (1 - W) N1/D1
        Complex z2 = Square(z), z3 = Mul(z2, z), z4 = Mul(z3, z);
        Complex n1 = {2.0 * z3.re - cRe * z.im + e, 2.0 * z3.im + cRe * z.re};
        Complex d1 = {3.0 * z2.re - e, 3.0 * z2.im + cRe};
        Complex n2 = {3.0 * z4.re - 2.0 * p * z3.re + p * z2.re - cIm * z.im + p,
                      3.0 * z4.im - 2.0 * p * z3.im + p * z2.im + cIm * z.re};
        Complex d2 = {4.0 * z3.re - 3.0 * p * z2.re + 2.0 * p * z.re - p,
                      4.0 * z3.im - 3.0 * p * z2.im + 2.0 * p * z.im + cIm};
        Complex q1, q2;
        if (!Divide(n1.re, n1.im, d1.re, d1.im, q1.re, q1.im) || !Divide(n2.re, n2.im, d2.re, d2.im, q2.re, q2.im)) {
            settled = false;
            break;
        }
        z = {w * q2.re + (1.0 - w) * q1.re, w * q2.im + (1.0 - w) * q1.im};
        if (!std::isfinite(z.re) || !std::isfinite(z.im)) {
            settled = false;
            break;
        }
        for (int k = 0; k < AttractorSlots; k++) {
            double dx = z.re - AttractorTable[k].x, dy = z.im - AttractorTable[k].y;
            if (dx * dx + dy * dy < capture) {
                value = k == 0 ? (n + 3) % 17 : n + SlotOffset[k];
                ended = true;
                break;
            }
        }
        if (ended)
            break;
        n++;
    }
    if (!settled)
        return 0;
    if (!ended)
        value = n;
    if (value != iterLimit)
        return IndexFromInt(value);

    // The orbit settled nowhere known: its end point becomes a new attractor.
    float ax = static_cast<float>(z.re), ay = static_cast<float>(z.im);
    if (!std::isfinite(ax) || !std::isfinite(ay))
        return 0;
    for (auto& slot : AttractorTable) {
        if (slot.x == 0.0f && slot.y == 0.0f) {
            slot = {ax, ay};
            break;
        }
    }
    return 0;
}
