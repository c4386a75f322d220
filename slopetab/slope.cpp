#include "slope.h"

#include "figures.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// (-3) * y[i] added, not 3 * y[i] subtracted, and q = 1 / (h + h) multiplied,
// not a division by 2h: the formulas' own order of operations, on which the
// printed digits depend (with -ffp-contract=off). Do not simplify them.
void derivatives(const double* y, int n, double h, double* dy)
{
    double q = 1 / (h + h);
    for (int i = 1; i <= n - 2; ++i)
        dy[i] = q * ((4 * y[i + 1] + (-3) * y[i]) - y[i + 2]);
    dy[n - 1] = q * (y[n] - y[n - 2]);
    dy[n] = (-1 / (h + h)) * ((4 * y[n - 1] + (-3) * y[n]) - y[n - 2]);
}

namespace {

// The third difference over points j .. j+3: h^3 y''' near their middle.
double third_difference(const double* y, int j)
{
    return ((y[j + 3] - 3 * y[j + 2]) + 3 * y[j + 1]) - y[j];
}

} // namespace

bool truncation_errors(const double* y, int n, double h, double* e)
{
    if (n < 4)
        return false;
    // h^2/3 times d3/h^3 is d3/(3h): one division, and no h^3 to overflow
    // or vanish.
    for (int i = 1; i <= n - 2; ++i)
        e[i] = third_difference(y, i > 1 ? i - 1 : 1) / (3 * h);
    double last = third_difference(y, n - 3);
    e[n - 1] = -(last / (6 * h));
    e[n] = last / (3 * h);
    return true;
}

// ---- a table whose x do not keep one step -----------------------------------

// Each formula's weights are computed as written, then the three products
// added left to right: the model (model.py) does the same, bit for bit.
void uneven_derivatives(const double* x, const double* y, int n, double* dy)
{
    for (int i = 2; i <= n - 1; ++i) {
        double h1 = x[i] - x[i - 1];
        double h2 = x[i + 1] - x[i];
        dy[i] = (-h2 / (h1 * (h1 + h2))) * y[i - 1] + ((h2 - h1) / (h1 * h2)) * y[i]
                + (h1 / (h2 * (h1 + h2))) * y[i + 1];
    }
    double h1 = x[2] - x[1];
    double h2 = x[3] - x[2];
    dy[1] = (-(2 * h1 + h2) / (h1 * (h1 + h2))) * y[1] + ((h1 + h2) / (h1 * h2)) * y[2]
            + (-h1 / (h2 * (h1 + h2))) * y[3];
    h1 = x[n - 1] - x[n - 2];
    h2 = x[n] - x[n - 1];
    dy[n] = (h2 / (h1 * (h1 + h2))) * y[n - 2] + (-(h1 + h2) / (h1 * h2)) * y[n - 1]
            + ((2 * h2 + h1) / (h2 * (h1 + h2))) * y[n];
}

namespace {

// The third divided difference over points j .. j+3: y'''/6 near them.
double third_divided(const double* x, const double* y, int j)
{
    double d1[3], d2[2];
    for (int k = 0; k < 3; ++k)
        d1[k] = (y[j + k + 1] - y[j + k]) / (x[j + k + 1] - x[j + k]);
    for (int k = 0; k < 2; ++k)
        d2[k] = (d1[k + 1] - d1[k]) / (x[j + k + 2] - x[j + k]);
    return (d2[1] - d2[0]) / (x[j + 3] - x[j]);
}

} // namespace

bool uneven_truncation_errors(const double* x, const double* y, int n, double* e)
{
    if (n < 4)
        return false;
    for (int i = 2; i <= n - 1; ++i) {
        double d3 = third_divided(x, y, i <= n - 2 ? i - 1 : n - 3);
        e[i] = -((x[i] - x[i - 1]) * (x[i + 1] - x[i])) * d3;
    }
    double h1 = x[2] - x[1];
    e[1] = (h1 * (h1 + (x[3] - x[2]))) * third_divided(x, y, 1);
    double h2 = x[n] - x[n - 1];
    e[n] = (h2 * ((x[n - 1] - x[n - 2]) + h2)) * third_divided(x, y, n - 3);
    return true;
}

// ---- the table as it was typed ----------------------------------------------

namespace {

// 10^k by exact steps where 10^k is a double (|k| <= 22), the same bits on
// every machine (no pow).
double ten_to(int k)
{
    k = std::clamp(k, -400, 400);
    double r = 1;
    for (int i = 0; i < std::abs(k) && i < 22; ++i)
        r *= 10;
    if (k > 22)
        for (int i = 22; i < k; ++i)
            r *= 10;
    if (k >= 0)
        return r;
    double q = 1 / r;
    for (int i = 22; i < -k; ++i)
        q /= 10;
    return q;
}

// A unit in the last place of |v| (v finite).
double ulp(double v)
{
    v = std::fabs(v);
    return v == DBL_MAX ? v - std::nextafter(v, 0.0) : std::nextafter(v, HUGE_VAL) - v;
}

} // namespace

namespace {

// The steps for which each x[i] is within off[i] of an origin plus (i - 1)
// steps: with the origin eliminated, for each pair i < j, (j - i) steps
// within off[i] + off[j] of x[j] - x[i], and nothing else.
Steps steps_within(const double* x, const double* off, int n)
{
    Steps s = {-HUGE_VAL, HUGE_VAL};
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            double d = x[j] - x[i];
            s.least = std::max(s.least, (d - (off[i] + off[j])) / (j - i));
            s.most = std::min(s.most, (d + (off[i] + off[j])) / (j - i));
        }
    return s;
}

} // namespace

Steps table_steps(const double* x, const Figures* figures, int n)
{
    int decimals = 0; // the table's most decimals
    int significant = 0;
    double largest = 0;
    for (int i = 1; i <= n; ++i) {
        decimals = std::max(decimals, -figures[i].last);
        significant = std::max(significant, figures[i].significant);
        largest = std::max(largest, std::fabs(x[i]));
    }
    // First as typed, each x exact but for what the doubles of decimals
    // leave: 0.1, 0.2, 0.3 is the step 0.1 itself.
    double off[npm] = {};
    double doubles = 4 * DBL_EPSILON * largest;
    for (int i = 1; i <= n; ++i)
        off[i] = doubles;
    Steps exact = steps_within(x, off, n);
    if (exact.even() || decimals <= 0)
        return exact;
    // Else each x rounded: half a unit of its last figure as the table is
    // typed.
    for (int i = 1; i <= n; ++i) {
        int place = std::max(-decimals, figures[i].last + figures[i].significant - significant);
        off[i] = 0.5 * ten_to(place) + doubles;
    }
    return steps_within(x, off, n);
}

Spacing abscissa_spacing(const double* x, int i)
{
    double step = x[i] - x[i - 1];
    if (!std::isfinite(step))
        return Spacing::beyond;
    if (step == 0)
        return Spacing::zero;
    if (i > 2 && (step > 0) != (x[2] - x[1] > 0))
        return Spacing::reversed;
    double largest = 0;
    double smallest = HUGE_VAL;
    for (int j = 1; j <= i; ++j) {
        largest = std::max(largest, std::fabs(x[j]));
        if (j > 1)
            smallest = std::min(smallest, std::fabs(x[j] - x[j - 1]));
    }
    return ulp(largest) > resolved_part * smallest ? Spacing::unresolved : Spacing::kept;
}

Spacing step_spacing(Steps steps, double h, Figures figures, Steps& known, double& used)
{
    if (h == 0)
        return Spacing::zero;
    double off = (figures.last < 0 ? 0.5 * ten_to(figures.last) : 0) + 4 * DBL_EPSILON * std::fabs(h);
    known = {std::max(steps.least, h - off), std::min(steps.most, h + off)};
    if (!known.even())
        return Spacing::other_step;
    used = steps.least <= h && h <= steps.most ? h : shortest_within(known.least, known.most);
    return Spacing::kept;
}

int step_figures(Steps known)
{
    double middle = std::fabs(known.least + (known.most - known.least) / 2);
    double half = (known.most - known.least) / 2;
    if (!(middle > 0))
        return 1;
    // The place of the middle's first figure, 10^lead <= middle.
    int lead = 0;
    while (lead > -400 && ten_to(lead) > middle)
        --lead;
    while (lead < 400 && ten_to(lead + 1) <= middle)
        ++lead;
    // f figures hold where half the range is at most half a unit of the f-th.
    int figures = 0;
    while (figures < 17 && half <= 0.5 * ten_to(lead - figures))
        ++figures;
    return std::max(figures, 1);
}

double shortest_within(double least, double most)
{
    double middle = least + (most - least) / 2;
    // The decimals of p figures nearest the middle: if any of them lies in
    // the range, symmetric about the middle, the nearest one does.
    for (int p = 1; p <= 17; ++p) {
        char text[40];
        std::snprintf(text, sizeof text, "%.*e", p - 1, middle);
        double v = std::strtod(text, nullptr);
        if (least <= v && v <= most)
            return v;
    }
    return middle;
}

bool all_finite(const double* v, int n)
{
    for (int i = 1; i <= n; ++i)
        if (!std::isfinite(v[i]))
            return false;
    return true;
}

double off_grid(const double* x, int n, double h)
{
    double most = 0;
    for (int k = 2; k <= n; ++k)
        most = std::max(most, std::fabs(x[k] - (x[1] + (k - 1) * h)));
    return most;
}

void typed_rounding(const double* y, const Figures* figures, int n, double* rounding)
{
    int finest = figures[1].last, most = 0;
    bool whole = true;
    for (int k = 1; k <= n; ++k) {
        finest = std::min(finest, figures[k].last);
        most = std::max(most, figures[k].significant);
        whole = whole && figures[k].last == 0;
    }
    for (int k = 1; k <= n; ++k) {
        int last = finest;
        if (y[k] != 0 && std::isfinite(y[k]))
            last = std::max(finest, decimal_exponent(std::fabs(y[k])) - most + 1);
        rounding[k] = whole ? 0 : 0.5 * std::pow(10.0, last);
    }
}

Orders central_orders(const double* y, int i, double h, const double* rounding, double off_grid)
{
    Orders o{};
    auto at = [&](int k) { return (y[i + k] - y[i - k]) / (2 * k * h); };
    o.h1 = at(1);
    o.h2 = at(2);
    o.h4 = at(4);
    o.extrapolated = o.h1 + (o.h1 - o.h2) / 3;
    // What the y's rounding, their points' distance from the grid and the
    // double's rounding leave of each derivative at step k h: two y, each
    // within it, over 2 k h.
    double largest = 0, typed = 0;
    for (int k = -order_reach; k <= order_reach; ++k) {
        largest = std::max(largest, std::fabs(y[i + k]));
        typed = rounding ? std::max(typed, rounding[i + k]) : 0;
    }
    double slope = std::max({std::fabs(o.h1), std::fabs(o.h2), std::fabs(o.h4)});
    double each = typed + slope * off_grid + 4 * 0x1p-53 * largest;
    auto known = [&](int k) { return 2 * each / std::fabs(2 * k * h); };
    double a = std::fabs(o.h2 - o.h1), ka = known(1) + known(2);
    double b = std::fabs(o.h4 - o.h2), kb = known(2) + known(4);
    o.decimals = log2_ratio_held(b, kb, a, ka, 2, o.order);
    return o;
}

