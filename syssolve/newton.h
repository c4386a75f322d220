// Arithmetic of the modified Newton-Raphson solver for the fixed system
//   3 x1 sin(x2) - sin(x2) cos(x3 x2) + 0.5510240705994414 sin(x2) = 0
//   x1^2 - 625 x2^2                                                = 0
//   20 x3 + exp(x1 x2) - 9.471975                                  = 0
#pragma once

#include <cmath>

// The system's equations, and so its unknowns.
constexpr int equations = 3;

// Vector capacity; vectors are used from index 1, so at most 9 equations.
constexpr int nelementos = 10;
constexpr int most_equations = nelementos - 1; // index 0 is never used

// One update: each equation solved for its own unknown by its diagonal
// derivative, components in order 1, 2, 3, each using the new values already
// computed (Gauss-Seidel order). Reads x0[1..3], writes x[1..3] only.
void Fs_DFs(double* x0, double* x);

// The three equations' values at x[1..3] in r[1..3]; returns their
// Euclidean norm. At a solution each is what is left of its equation.
double residuals(const double* x, double* r);

// Stopping tolerance for n significant figures: 0.5 * 10^(2 - n). The
// exponent is formed in double, exact for every int, so 2 - n cannot overflow.
double tolerance(int n);

// What iterate tells after each update: nothing, unless the steps are asked for.
struct NoSteps {
    void operator()(long long, const double*, double) const {}
};

// Repeat the update while d >= Es and fewer than ni + 1 updates were made.
// After each update d is the Euclidean norm of the step over components
// 1..nec and x0 takes the new vector; the error starts at 100 and its last
// value is left in `d_out`. Returns the number of updates made; it is wider
// than int because ni + 1 may not fit one. After update k, step(k, x0, d) is
// called with the new vector and that update's error.
template <class Update, class Step = NoSteps>
long long iterate(Update update, double* x0, double* x, int nec, int ni, double Es, double& d_out,
                  Step step = {})
{
    double Dx[nelementos] = {};
    // A local error: stores through x0 cannot alias it, so it stays in a register.
    double d = 100;
    long long i = 0;
    while (d >= Es && i <= ni) {
        update(x0, x);
        // Each component's step is squared and summed before x0 takes the new
        // value; one pass does both (two passes cost a library copy call per
        // update, a fifth of the update's own time).
        double s = 0;
        for (int j = 1; j <= nec; ++j) {
            Dx[j] = std::pow(x[j] - x0[j], 2);
            s = s + Dx[j];
            x0[j] = x[j];
        }
        d = std::sqrt(s);
        i = i + 1;
        step(i, static_cast<const double*>(x0), d);
    }
    d_out = d;
    return i;
}
