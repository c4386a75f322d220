// Fluid properties, film coefficient and integrand of the tube-length
// calculation. Temperatures in degrees Fahrenheit.
#pragma once

#include "kronrod.h"

#include <cmath>
#include <numbers>
#include <type_traits>
#include <vector>

constexpr double pi = std::numbers::pi; // 3.141592653589793

// The fluid's properties, which depend on its temperature alone.
namespace fluid {
double Cp(double T);    // specific heat
double k(double T);     // thermal conductivity
double Visco(double T); // viscosity

// A bound on how far Cp(T) and k(T), as computed, can be from the exact
// value of their formulas at the same double T: 8 units of 2^-53 of the sum
// of their terms' magnitudes (each term's product and power, each sum, a
// few roundings), and what a rounding of T itself moves them by. Near the
// correlation's zero (k at about 941.8 F, Cp at about -216.8 F) the value
// falls to this size, where its figures are rounding alone.
double Cp_rounding(double T);
double k_rounding(double T);
} // namespace fluid

// A property resolved at T holds its value to this part at least: its
// rounding is at most 1e-7 of it. Then the integrand, which goes as
// k^-0.6 Cp^0.6, holds its value to some 1e-7, the length too, far within
// the 1e-6 that Simpson's rule is judged by.
constexpr double resolved = 1e-7;

// The integrand with the two properties it was made of, from fT's own
// operations: what the table of steps shows for a node.
struct Node {
    double Cp;
    double h;
    double fT;
};

// The flow in the tube: mass flow m [lb/hr] and diameter D [ft]. The film
// coefficient and so the integrand depend on them. A Tube is also the
// integrand as the rules take it, tube(T, Ts) = tube.fT(T, Ts).
struct Tube {
    double m = 0;
    double D = 0;

    double h(double T) const;             // film coefficient inside the tube
    double fT(double T, double Ts) const; // integrand Cp / ((Ts - T) h)
    Node node(double T, double Ts) const;
    double operator()(double T, double Ts) const { return fT(T, Ts); }

    // Tube length [ft] for the integral `Area`: m / (pi D) times it.
    double Longitud(double Area) const;
};

constexpr int intervals = 200;
// The rule on half of them (simpson_half) takes every other node, and is
// Simpson's only on an even count of intervals.
static_assert(intervals % 4 == 0, "the rule on half the intervals needs an even count of them");

// The integrand at node i (0 .. intervals) of temperature T: f(i, T, Ts)
// where f wants the node's index (the table of steps), else f(T, Ts).
template <class Integrand>
double at_node(Integrand& f, int i, double T, double Ts)
{
    if constexpr (std::is_invocable_v<Integrand&, int, double, double>)
        return f(i, T, Ts);
    else
        return f(T, Ts);
}

// The composite Simpson 1/3 sum on n intervals of width DT: fa and fb the
// ends, value(i) each interior node 1 .. n-1, taken in that order. This
// grouping, not fa + 4 si + 2 sp + fb, is the rule's stated sum: the printed
// digits depend on the order of the additions.
template <class Value>
double simpson_sum(int n, double DT, double fa, double fb, Value value)
{
    double sp = 0;
    double si = 0;
    for (int i = 1; i <= n - 1; ++i) {
        if (i % 2 == 0)
            sp = sp + value(i);
        else
            si = si + value(i);
    }
    return (DT / 3) * ((((sp + sp) + fa) + 4 * si) + fb);
}

// Composite Simpson 1/3 rule of f(T, Ts) over [T1, T2] on n intervals (n
// even); each node's temperature is computed from its index, not
// accumulated. The nodes are taken in the order T1, T2, then 1 .. n-1.
template <class Integrand>
double simpson_on(int n, Integrand f, double T1, double T2, double Ts)
{
    double DT = (T2 - T1) / n;
    double fa = at_node(f, 0, T1, Ts);
    double fb = at_node(f, n, T2, Ts);
    return simpson_sum(n, DT, fa, fb, [&](int i) { return at_node(f, i, i * DT + T1, Ts); });
}

// The rule on 200 intervals. `f` is the Tube (its fT) in the program; tests
// pass a counting wrapper.
template <class Integrand>
double simpson(Integrand f, double T1, double T2, double Ts)
{
    return simpson_on(intervals, f, T1, T2, Ts);
}

// Simpson's rule on 100 intervals from the even ones of the 201 nodes that
// the rule on 200 used, value(i) the integrand at node i (0 .. 200): no new
// evaluation.
template <class Value>
double simpson_half(Value value, double T1, double T2)
{
    const int n = intervals / 2;
    return simpson_sum(n, (T2 - T1) / n, value(0), value(intervals), [&](int i) { return value(2 * i); });
}

// Richardson's estimate of the error of the rule on 200 intervals, `fine`,
// from the rule on 100, `coarse`: (fine - coarse) / 15, what the integral
// less `fine` is to the order of the rule's error term (h^4).
double simpson_error(double fine, double coarse);

// ---- where the rule on 200 intervals cannot follow the integrand ------------
// Near T = Ts the integrand grows as 1 / (Ts - T), and where k or Cp tends
// to 0 it has a root's kink or a pole of its own: there Simpson's rule on
// 200 intervals, and Richardson's estimate of its error (which assumes the
// error already falls as h^4), are off.

// The integral of fT over [T1, T2], T1 <= T2 < Ts, by a rule that converges
// there: with tau = ln((Ts - T1) / (Ts - T)) the factor 1 / (Ts - T) is dT /
// dtau, so the integral is that of Cp / h over tau from 0 to
// ln((Ts - T1) / (Ts - T2)), with no pole left; adaptive Gauss-Kronrod takes
// it to a relative 1e-13 (where k or Cp tends to 0 at an end, by halving
// the panels towards it), with its error estimate, and the integrand's own
// rounding integrated (`rounding`): near k's or Cp's zero the integrand's
// figures are fewer than the rule's, and the length holds no more than they.
Quadrature converged_area(const Tube& tube, double T1, double T2, double Ts);

// Simpson's value is off when it differs from the converged integral by
// more than this part of it: its sixth figure is wrong.
constexpr double simpson_off = 1e-6;

// Whether Richardson's estimate `richardson` of the error of Simpson's
// length stands for its true error, `truth` (the converged length less
// Simpson's, known to `resolution`): within a factor of 2 of it, or both
// below what the converged rule resolves.
bool richardson_holds(double richardson, double truth, double resolution);

// How many decimals (8 at most, the result line's) of a length hold with
// an error of at most `error` feet: the last one shown is within half a unit.
int decimals_held(double error);

// ---- the rule's convergence, measured (--orden) -------------------------------
// Simpson's length on n intervals, its error (the converged length less
// it) and how far that error is known: the converged length's own
// resolution, and what the sum's additions can leave (n units of 2^-53 of
// the length: each addition of positive terms rounds within a unit of the
// sum so far).
struct Doubling {
    int n;
    double length;
    double error;
    double known;
};

// The doublings' table runs to 2^16 intervals at least, to 2^20 at most.
constexpr int least_doublings = 16;
constexpr int most_doublings = 20;

// The significant figures (7 at most, the report's) of `value` that hold
// when it is known to within `known`: the last within half a unit. 0 where
// not even the first holds.
int figures_held(double value, double known);

// The observed order of the doubling from `coarse` to `fine` (twice its
// intervals): log2 of the ratio of their errors. `decimals` is how many of
// its decimals hold (2 at most) over every error within what is known of
// it, or -1 where the errors are at their rounding (within 4 times what is
// known of them) and tell no order (the order is then 0).
double observed_order(const Doubling& coarse, const Doubling& fine, int& decimals);

// Simpson's rule on n intervals summed a piece at a time, with the same
// additions in the same order as simpson_on (the same bits), so that a long
// sum can be cut into pieces: the page draws and takes its keys between
// them. simpson_more adds the next `most` nodes, and is true while nodes
// remain; simpson_value is then the rule's value.
struct SimpsonSum {
    int n;
    double DT, fa, fb;
    double sp = 0, si = 0;
    int next = 1;
};
SimpsonSum simpson_start(int n, const Tube& tube, double T1, double T2, double Ts);
bool simpson_more(SimpsonSum& sum, const Tube& tube, double T1, double Ts, int most);
double simpson_value(const SimpsonSum& sum);

// The nodes a piece of the doublings' sums takes at most.
constexpr int doubling_piece = 8192;

// The rule on n = 2, 4, 8, ... intervals, to 2^16 at least, and on to 2^20
// while the last doubling still measures an order (its error above its
// rounding): where the integrand is steep near Ts the error falls as h^4
// only from many intervals on. `Lc` is the converged length, known to
// `resolution` feet. `between()` is called after each piece of the sums
// (where the program runs in the page, it lets the page go on).
template <class Between>
std::vector<Doubling> doublings(const Tube& tube, double T1, double T2, double Ts, double Lc, double resolution,
                                Between between)
{
    std::vector<Doubling> rows;
    for (int k = 1; k <= most_doublings; ++k) {
        int n = 1 << k;
        SimpsonSum sum = simpson_start(n, tube, T1, T2, Ts);
        while (simpson_more(sum, tube, T1, Ts, doubling_piece))
            between();
        double L = tube.Longitud(simpson_value(sum));
        rows.push_back({n, L, Lc - L, resolution + n * 0x1p-53 * std::fabs(L)});
        int decimals = -1;
        if (k >= least_doublings && (observed_order(rows[rows.size() - 2], rows.back(), decimals), decimals < 0))
            break;
    }
    return rows;
}

inline std::vector<Doubling> doublings(const Tube& tube, double T1, double T2, double Ts, double Lc, double resolution)
{
    return doublings(tube, T1, T2, Ts, Lc, resolution, [] {});
}

// ---- the data for which the length answers the question ----------------------
// Each gives the message that refuses an entry as it comes in, with the
// entries before it, or nullptr when the data so far can have a length.

constexpr double absolute_zero = -459.67; // [F]

// m > 0: a fluid that flows.
const char* mass_refusal(double mass);

// Above absolute zero, and where the correlations give a specific heat and
// a conductivity above 0: Cp grows with T and passes 0 at about -216.8 F; k
// is positive from -460 F to about 941.8 F. What holds at both ends of the
// range holds at every node between them.
const char* inlet_refusal(double T1);
// T1 <= T2 (T1 = T2 is a length of 0), and T2 as T1.
const char* outlet_refusal(double T1, double T2);
// T2 < Ts: the steam heats the fluid towards its own temperature, never
// past it.
const char* steam_refusal(double T2, double Ts);

// D > 0, in inches as entered.
const char* diameter_refusal(double inches);

// With the data above kept: every node's integrand a finite number above 0
// and the length finite. They are not when the data are so
// far apart that the arithmetic overflows or underflows (a huge flow in a
// thin tube, a node all but at Ts). The integral of `f` (fT, or one that
// also keeps each node's values, as simpson takes it) goes to `area`, the
// same bits as simpson gives, so that it is computed once.
extern const char* const out_of_range;
template <class Integrand>
const char* length_refusal(const Tube& tube, Integrand f, double T1, double T2, double Ts, double& area)
{
    bool numbers = true;
    auto checked = [&](int i, double T, double ts) {
        double v = at_node(f, i, T, ts);
        numbers = numbers && std::isfinite(v) && v > 0;
        return v;
    };
    area = simpson(checked, T1, T2, Ts);
    return numbers && std::isfinite(tube.Longitud(area)) ? nullptr : out_of_range;
}
