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

// The most figures a run may ask. Near the roots the update's rounding leaves
// a step of 0 or 2^-53 = 1.11e-16 for ever (x3 = 0.4236 swings between two
// doubles: seen from every start that converges); the tolerance for 17
// figures, 5e-16, is above that, so such a run stops, while that for 18,
// 5e-17, is below even one unit in the last place of x3 (5.55e-17): no
// double step can meet it but an exact 0, and the run makes all its
// updates for nothing.
constexpr int most_figures = 17;

// ---- how far the result holds -----------------------------------------------

// The vector the updates settle on from x[1..3], in limit[1..3]: further
// updates until the step is within 4 units in the last place of the
// largest component (the rounding's own floor, above), at most
// most_settling of them. False when they break down (a value that is not a
// finite number) or do not settle. The root so found is the one the run
// was heading for; limit - x is then x's error.
constexpr int most_settling = 5000;
bool settle(const double* x, double* limit);

// The significant figures that `value` holds against `truth`: the largest
// n (0 to 16, what a double holds) with |value - truth| at most half a
// unit of the n-th figure of truth, 0.5 * 10^(e - n + 1) for truth's
// decimal exponent e.
int figures_held(double value, double truth);

// ---- the rate of convergence, measured (--orden) ------------------------------
// Near a root that this Gauss-Seidel form reaches, each step is about a
// fixed part of the one before it (it converges linearly): that part is the
// rate, d_k / d_{k-1}.

// How far the step to x[1..nec] is known: 4 units in the last place of the
// vector's largest component, its rounding's own floor (as settle's).
double step_rounding(const double* x, int nec);

// The ratio d2 / d1 of a step to the one before, each known to within its
// rounding (r1, r2). In `significant` the figures of it (6 at most) that
// hold for every pair of steps within those, or 0 where a step is within 4
// times its rounding, or the ratio is not a finite number, and it tells no
// rate.
double step_ratio(double d1, double r1, double d2, double r2, int& significant);

// Why an update from the finite vector x[1..3] gave a value that is not a
// finite number: a division by 3 sin(x2) = 0, or which value overflowed.
const char* breakdown_cause(const double* x);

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

// ---- which start reaches which root (--mapa) ---------------------------------
// The system has two roots near the run's usual starts, with x2 = x1 / 25 > 0
// and with x2 = -x1 / 25 < 0 (x1 = 0.1497, x3 = 0.4236), others far away
// (x2 = k pi), and the update divides by 3 sin(x2): which root a start
// reaches, if any, is what the map shows.

enum class Reached {
    positive,  // the root with x2 > 0
    negative,  // the root with x2 < 0
    other,     // another root
    breakdown, // a value that is not a finite number (a division by 0, an overflow)
    none,      // no convergence within the updates
};

// The run from (x1, x2, x3) as the program makes it (updates while d >= Es,
// at most ni + 1 of them): what it reaches and the updates it took. A
// converged run reaches the root its vector settles on (settle); a vector
// that settles on no root, or does not settle, is none.
struct Start {
    Reached reached;
    long long updates;
};
Start reached_from(double x1, double x2, double x3, int ni, double Es);

// The map's grid: `columns` by map_rows starts, the run's start (x1, x2)
// at its middle, each side reaching twice the start's largest |x1|, |x2|
// (at least 2) from it. The start's row and column are (rows - 1) / 2 and
// (columns - 1) / 2; column c is x1 + (c - middle) * step1, row r is
// x2 - (r - middle) * step2 (x2 falls down the map).
constexpr int map_rows = 21;
constexpr int map_columns = 61; // where the output is not a terminal
constexpr int least_map_columns = 11; // the page's narrowest terminal is 20
// A map's run stops at this many updates, whatever ni: a run that goes on
// further is taken as one that does not converge.
constexpr int map_most_updates = 1000;
struct MapGrid {
    int columns;
    double step1, step2;
    double x1_from, x1_to, x2_from, x2_to;
};
// False where the start is too large for a grid around it (beyond 1e150).
bool map_grid(double x1, double x2, int columns, MapGrid& grid);

// The map as a picture (the page's): `size` by `size` starts over the
// grid's square, each at the centre of its cell, row 0 at the top (x2 near
// x2_to): row `r`'s, what each reaches (Reached's value) into `cells`.
void map_picture_row(const MapGrid& grid, double x3, int ni, double Es, int size, int r, unsigned char* cells);
