// Adaptive Gauss-Kronrod quadrature (7 Gauss nodes inside 15 Kronrod ones):
// the integral with an error estimate and whether that estimate reached the
// tolerance. It serves where Simpson's rule on a fixed grid cannot follow the
// integrand.
#pragma once

#include <cstddef>
#include <cmath>
#include <type_traits>
#include <vector>

struct Quadrature {
    double value = 0;
    double error = 0;       // an upper estimate of |integral - value|
    bool converged = false; // error <= the tolerance asked
    // The integrand's own rounding integrated, where it says how far each of
    // its values can be from the exact one (Rounded): what the value can be
    // off besides the rule's error.
    double rounding = 0;
};

// An integrand's value, and a bound on how far it can be from the exact
// value of its formula at the same point.
struct Rounded {
    double value;
    double rounding;
};

// The 15-point Kronrod rule on [a, b], and its error estimate |K15 - G7|:
// the difference from the 7-point Gauss rule on the same nodes. As an
// estimate of the Kronrod value's error it is large (G7 is much the poorer
// rule), which is the side to err on.
struct Panel {
    double a, b, value, error;
    double rounding = 0; // the Kronrod rule on the integrand's rounding bounds
};

namespace kronrod {

// Abscissae on [-1, 1] (the positive half; the odd ones are the Gauss
// nodes) and the weights, from the standard tables of the rule.
inline constexpr double x[8] = {
    0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
    0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
    0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
    0.207784955007898467600689403773245, 0.0};
inline constexpr double wk[8] = {
    0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
    0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
    0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
    0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
inline constexpr double wg[4] = {
    0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
    0.381830050505118944950369775488975, 0.417959183673469387755102040816327};

} // namespace kronrod

namespace kronrod {

// An integrand's value at a point, and its rounding bound there (0 for one
// that gives none).
template <class F>
Rounded at(F& f, double x)
{
    if constexpr (std::is_same_v<decltype(f(x)), Rounded>)
        return f(x);
    else
        return {f(x), 0};
}

} // namespace kronrod

template <class F>
Panel kronrod15(F& f, double a, double b)
{
    double centre = 0.5 * (a + b);
    double half = 0.5 * (b - a);
    Rounded fc = kronrod::at(f, centre);
    double k = kronrod::wk[7] * fc.value;
    double g = kronrod::wg[3] * fc.value;
    double r = kronrod::wk[7] * fc.rounding;
    for (int j = 0; j < 7; ++j) {
        double dx = half * kronrod::x[j];
        Rounded left = kronrod::at(f, centre - dx);
        Rounded right = kronrod::at(f, centre + dx);
        double sum = left.value + right.value;
        k += kronrod::wk[j] * sum;
        r += kronrod::wk[j] * (left.rounding + right.rounding);
        if (j % 2 == 1)
            g += kronrod::wg[j / 2] * sum;
    }
    return {a, b, k * half, std::fabs((k - g) * half), std::fabs(r * half)};
}

// The integral of f over [a, b] to a relative tolerance `rel`: the panel
// with the largest error estimate (the leftmost of equals) is halved until
// the estimates add up to no more than rel times the value, or `most`
// panels are in use, or a panel can be halved no further. The panels are
// kept in their order along [a, b] and summed in it, from the panels each
// time, so that the bits of the result follow from the rule alone. A
// not-a-number anywhere is not converged.
template <class F>
Quadrature adaptive_kronrod(F f, double a, double b, double rel, int most)
{
    if (a == b)
        return {0, 0, true, 0};
    std::vector<Panel> panels{kronrod15(f, a, b)};
    double value = panels[0].value;
    double error = panels[0].error;
    while (!(error <= rel * std::fabs(value)) && static_cast<int>(panels.size()) < most) {
        std::size_t worst = 0;
        for (std::size_t i = 1; i < panels.size(); ++i)
            if (panels[i].error > panels[worst].error)
                worst = i;
        Panel p = panels[worst];
        double mid = 0.5 * (p.a + p.b);
        if (!(p.a < mid && mid < p.b))
            break; // no double between its ends
        panels[worst] = kronrod15(f, p.a, mid);
        panels.insert(panels.begin() + static_cast<std::ptrdiff_t>(worst) + 1, kronrod15(f, mid, p.b));
        value = 0;
        error = 0;
        for (const Panel& q : panels) {
            value += q.value;
            error += q.error;
        }
    }
    double rounding = 0;
    for (const Panel& q : panels)
        rounding += q.rounding;
    return {value, error, error <= rel * std::fabs(value), rounding};
}
