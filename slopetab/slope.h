// Three-point difference formulas for a table y[1..n] with constant step h.
#pragma once

// Table capacity; tables are used from index 1, so at most 99 points.
constexpr int npm = 100;
constexpr int most_points = npm - 1; // index 0 is never used

// dy[1..n] for n >= 3: forward differences at 1 .. n-2, the central one at
// n-1 and the backward one at n. Reads y[1..n], writes dy[1..n] only.
void derivatives(const double* y, int n, double h, double* dy);

// Estimates of each dy[i]'s truncation error, the exact derivative less the
// formula's, in e[1..n]: the formulas' error terms, h^2 y'''/3 for the
// forward and backward ones and -h^2 y'''/6 for the central one, with y'''
// from the table's third differences, the one over points i-1 .. i+2 at a
// forward point (1 .. 4 at the first) and the last one (n-3 .. n) at n-1 and
// n. There is no third difference below four points: then it returns false
// and writes nothing.
bool truncation_errors(const double* y, int n, double h, double* e);

// ---- the table the formulas want ----------------------------------------------
// The formulas hold for abscissae at a constant step h, which the table's x
// must keep and the h entered must be.

// Two steps are the same when they differ by no more than 8 units in the
// last place of the largest abscissa `scale` they come from (8 * 2^-52 of
// it). Decimals typed as decimals (0.1, 0.2, 0.3) are each the nearest
// double, half a unit off at most, so their differences differ by 2 units
// at most: 0.3 - 0.2 = 0.09999999999999998 is the step 0.1. A step that is
// off by more, 0.333334 against 0.333333, is another step.
bool same_step(double a, double b, double scale);

// What keeps the step, or breaks it.
enum class Spacing {
    kept,
    zero,        // a step of 0: x[2] = x[1], or h = 0
    beyond,      // a difference, or a derivative, beyond a double
    other_step,  // x[i] - x[i-1], or h, is not the table's step x[2] - x[1]
};

// x[i], 2 <= i, given x[1 .. i-1]: at x[2] a step of 0 or beyond a double;
// from x[3] on a difference beyond a double or another step than the first.
Spacing abscissa_spacing(const double* x, int i);

// h for the table x[1..n], y[1..n]: 0, another step than the table's, or
// derivatives beyond a double; when kept, dy[1..n] holds the derivatives.
Spacing step_spacing(const double* x, const double* y, int n, double h, double* dy);
