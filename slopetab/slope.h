// Three-point difference formulas for a table y[1..n]: at a constant step h,
// and, where the x do not keep one, at the steps they have.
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

// ---- a table whose x do not keep one step -----------------------------------
// The three-point formulas for unequal steps, second order: at each inner
// point i the central one over x[i-1], x[i], x[i+1]; the forward one over the
// first three points at 1, the backward one over the last three at n. With
// h1 and h2 the steps before and after the middle point, the central
// formula is
//   -h2/(h1 (h1+h2)) y[i-1] + (h2-h1)/(h1 h2) y[i] + h1/(h2 (h1+h2)) y[i+1].
// At one step they are the even formulas' central, forward and backward.
void uneven_derivatives(const double* x, const double* y, int n, double* dy);

// Their truncation errors, the exact derivative less the formula's: -h1 h2
// y'''/6 at an inner point, h1 (h1+h2) y'''/6 at the first (h1, h2 its two
// steps) and h2 (h1+h2) y'''/6 at the last (h2 its last step), with y''' six
// times the third divided difference over points i-1 .. i+2 at an inner
// point (1 .. 4 at the first, n-3 .. n at n-1 and n). False below four
// points, with nothing written.
bool uneven_truncation_errors(const double* x, const double* y, int n, double* e);

// ---- the table as it was typed ----------------------------------------------
// A table of x typed to a few figures (0, 0.333, 0.667, 1, 1.333: thirds to
// three decimals; a spreadsheet's fifteen significant digits) keeps one step
// to those figures even though its differences are not one number.

// How a number was typed: the power of ten of its last figure and its
// significant figures ("0.333": -3 and 3; "1.33333333333333": -14 and 15;
// "2": 0 and 1; "1.5e3": 2 and 2; "0": 0 and 0).
struct Figures {
    int last = 0;
    int significant = 0;
};

// The steps for which each x[i] is an origin plus (i - 1) steps: exactly,
// where the table has one step (each x allowed 4 units in the last place of
// the largest x, what the doubles of typed decimals leave); else up to the
// rounding of the figures the table is typed with, to its most decimals or
// to its most significant figures, whichever is the coarser at that x (a "1"
// among thirds to three decimals is 1.000). A table typed in whole numbers
// is taken as exact. Empty (least > most) when no one step fits: the table
// is uneven.
struct Steps {
    double least;
    double most;
    bool even() const { return least <= most; }
};
Steps table_steps(const double* x, const Figures* figures, int n);

// What keeps the table, or breaks it.
enum class Spacing {
    kept,
    zero,       // a step of 0: x[i] = x[i-1], or h = 0
    beyond,     // a difference, or a derivative, beyond a double
    other_step, // h is not the table's step
    reversed,   // x[i] - x[i-1] goes the other way from x[2] - x[1]
    unresolved, // the doubles of the x do not hold their steps
};

// The doubles of the x hold each step to one part in 2^20 (six figures):
// a unit in the last place of the largest |x| is at most this part of the
// smallest |step|. At 1e9 a step of 1e-6 is 8 units, 1e-3 some 8,400.
constexpr double resolved_part = 0x1p-20;

// x[i], 2 <= i, given x[1 .. i-1]: a step of 0, of the other direction or
// beyond a double, or a table whose doubles no longer hold its smallest
// step.
Spacing abscissa_spacing(const double* x, int i);

// h, typed with `figures`, for an even table of steps `steps`: 0, another
// step, or kept. Kept, `known` holds the steps both allow, and `used` the
// step the formulas take: h itself when it is one of the table's steps,
// else (h rounds a step of the table that the x know better, 0.333 for
// thirds to 16 decimals) the shortest decimal among the steps both allow.
Spacing step_spacing(Steps steps, double h, Figures figures, Steps& known, double& used);

// The significant figures of a step known to be within [least, most]: those
// of its middle that hold within half the range ("0.333" to "0.3335": 3); 17
// for a range of no width.
int step_figures(Steps known);

// The shortest decimal in [least, most] (the one nearest the middle among
// those of the fewest significant figures), or the middle if none has 17
// figures or fewer.
double shortest_within(double least, double most);

// Whether v[1..n] are all finite.
bool all_finite(const double* v, int n);

// ---- the formulas' order, measured (--orden) --------------------------------
// The central formula is second order: its error falls as h^2, so that
// with steps h, 2h and 4h from the table's own points the differences of
// the derivatives fall by 4 from step to step, and Richardson's
// extrapolation D(h) + (D(h) - D(2h)) / 3 is fourth order.

// Points on each side of one that the step 4h takes.
constexpr int order_reach = 4;

struct Orders {
    double h1, h2, h4;   // the central derivatives at steps h, 2h and 4h
    double order;        // log2(|D(4h) - D(2h)| / |D(2h) - D(h)|), or 0
    int decimals;        // of the order, that hold (2 at most), or -1
    double extrapolated; // D(h) + (D(h) - D(2h)) / 3
};

// At point i, order_reach < i <= n - order_reach, of an even table of step
// h whose y[k] are known to rounding[k] each (the rounding they were typed
// with; no rounding for a null `rounding`) and whose x stand within `off_grid` of the grid x[1] + (k - 1) h
// the formulas take (a table typed to a few figures, thirds to three
// decimals: each y then is the function's a little off its grid point, by
// as much as the slope times that): the order's decimals are those that
// hold for every table within that rounding (and the double's own), -1
// where a difference of the derivatives is within 4 times what that
// rounding leaves of it (an exact quadratic's too) and tells no order.
Orders central_orders(const double* y, int i, double h, const double* rounding, double off_grid = 0);

// How far each y[1..n], typed with `figures`, may be from the value meant,
// in rounding[1..n]: half a unit of its last figure, taken to the table's
// most decimals or its most significant figures, whichever is the coarser
// at that y (a "1" among values to 15 figures is 1.00000000000000, a
// "1500" among values to 3 decimals 1500.000), as the x are read; 0 for a
// table typed in whole numbers, taken as exact as its x are.
void typed_rounding(const double* y, const Figures* figures, int n, double* rounding);

// How far the x[1..n] of an even table stand from the grid x[1] + (k - 1) h.
double off_grid(const double* x, int n, double h);

