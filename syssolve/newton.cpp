/*
 * Runs one Newton-style sweep over the three equations and builds the rest on it. `settle` repeats
 * the sweep until its steps sink to rounding level, and the root it gets is what the map's
 * classification compares. `reached_from` iterates under the run's limit and tolerance, then
 * settles the result to name the root; the map picture calls it once per cell. Vectors are indexed
 * from 1, with slot 0 unused.
 */
#include "newton.h"

#include "figures.h"

#include <algorithm>
#include <cfloat>

// The formulas are written in the method's own order of operations, squares
// through pow included: with -ffp-contract=off that order fixes every bit of
// the result, and so the printed digits. Do not reorder or simplify them.
// The update and the residuals share them, so a residual is the very value
// the update drives to zero.
namespace {

inline double equation1(double x1, double x2, double x3)
{
    return (3 * x1 * std::sin(x2) - std::sin(x2) * std::cos(x3 * x2)) + 0.5510240705994414 * std::sin(x2);
}

inline double equation2(double x1, double x2)
{
    return std::pow(x1, 2) - 625 * std::pow(x2, 2);
}

inline double equation3(double x1, double x2, double x3)
{
    return (20 * x3 + std::exp(x1 * x2)) - 9.471975;
}

} // namespace

// Each component is solved from its own equation, divided by that equation's partial derivative in
// it. The order matters: `x[2]` uses the new `x[1]`, and `x[3]` uses both new values. At x2 = 0
// with finite input, `f[1]` and `Df[1]` are both 0, so the quotient is not a number and spreads to
// the other two.
void Fs_DFs(double* x0, double* x)
{
    double f[nelementos];
    double Df[nelementos];

    f[1] = equation1(x0[1], x0[2], x0[3]);
    Df[1] = 3 * std::sin(x0[2]);
    x[1] = x0[1] - f[1] / Df[1];

    f[2] = equation2(x[1], x0[2]);
    Df[2] = -1250 * x0[2];
    x[2] = x0[2] - f[2] / Df[2];

    f[3] = equation3(x[1], x[2], x0[3]);
    Df[3] = 20;
    x[3] = x0[3] - f[3] / Df[3];
}

double residuals(const double* x, double* r)
{
    r[1] = equation1(x[1], x[2], x[3]);
    r[2] = equation2(x[1], x[2]);
    r[3] = equation3(x[1], x[2], x[3]);
    // Scaled by the largest, so that residuals whose squares overflow or
    // vanish still give their norm. With one infinite or none above zero,
    // the plain sum is already the answer (a not-a-number stays one).
    double big = std::fmax(std::fmax(std::fabs(r[1]), std::fabs(r[2])), std::fabs(r[3]));
    if (!(big > 0) || std::isinf(big))
        return std::sqrt((r[1] * r[1] + r[2] * r[2]) + r[3] * r[3]);
    // For residuals 3e200, 4e200 and 0 the squares would overflow; scaled they are 0.75, 1 and 0,
    // giving 4e200 * 1.25 = 5e200.
    double s1 = r[1] / big, s2 = r[2] / big, s3 = r[3] / big;
    return big * std::sqrt((s1 * s1 + s2 * s2) + s3 * s3);
}

// Compared directly with the step norm d: n = 1 gives 5, n = 6 gives 0.00005.
double tolerance(int n)
{
    return 0.5 * std::pow(10.0, 2.0 - static_cast<double>(n));
}

// False when a component stops being finite or `most_settling` sweeps run out; `limit` is then
// left untouched.
bool settle(const double* x, double* limit)
{
    double a[nelementos] = {}, b[nelementos] = {};
    std::copy(x + 1, x + 4, a + 1);
    for (int k = 0; k < most_settling; ++k) {
        Fs_DFs(a, b);
        double s = 0, big = 0;
        for (int j = 1; j <= 3; ++j) {
            if (!std::isfinite(b[j]))
                return false;
            s = s + (b[j] - a[j]) * (b[j] - a[j]);
            big = std::max(big, std::fabs(b[j]));
        }
        std::copy(b + 1, b + 4, a + 1);
        // The threshold follows the largest component, since a fixed one could lie below the
        // spacing of doubles and never be met.
        if (std::sqrt(s) <= 4 * DBL_EPSILON * big) {
            std::copy(a + 1, a + 4, limit + 1);
            return true;
        }
    }
    return false;
}

// An infinite or not-a-number error counts as no figures.
int figures_held(double value, double truth)
{
    double error = std::fabs(value - truth);
    return std::isfinite(error) ? figures_within(std::fabs(truth), error, 16) : 0;
}

double step_rounding(const double* x, int nec)
{
    double largest = 0;
    for (int i = 1; i <= nec; ++i)
        largest = std::max(largest, std::fabs(x[i]));
    return 4 * 0x1p-52 * largest;
}

// `significant` stays 0 when either step is within four times its rounding, which the --orden
// table shows as a word. Passing that test also keeps `d1 - r1` positive below.
double step_ratio(double d1, double r1, double d2, double r2, int& significant)
{
    significant = 0;
    double ratio = d2 / d1;
    if (!(d1 > 4 * r1 && d2 > 4 * r2) || !std::isfinite(ratio))
        return ratio;
    // The figures that the ratio's least and greatest within the steps'
    // rounding both keep.
    int low = figures_held((d2 - r2) / (d1 + r1), ratio);
    int high = figures_held((d2 + r2) / (d1 - r1), ratio);
    significant = std::min({low, high, 6});
    return ratio;
}

// Takes the last finite vector and repeats the failing update. The checks follow the order in
// which the update computes, because a bad component contaminates those after it.
const char* breakdown_cause(const double* x)
{
    if (std::sin(x[2]) == 0)
        return "division entre 3 sen(x2) = 0";
    double from[nelementos] = {}, next[nelementos] = {};
    std::copy(x + 1, x + 4, from + 1);
    Fs_DFs(from, next);
    if (!std::isfinite(next[1]))
        return "x(1) desborda";
    if (!std::isfinite(next[2]))
        return "x(2) desborda";
    if (std::isinf(std::exp(next[1] * next[2])))
        return "exp(x1 x2) desborda";
    return "x(3) desborda";
}

namespace {

// The two roots near the usual starts, from (1, 1, 1) and (1, -1, 1),
// settled to the double's rounding.
struct Roots {
    double positive[nelementos] = {};
    double negative[nelementos] = {};
};

const Roots& roots()
{
    static const Roots found = [] {
        Roots r;
        for (double sign : {1.0, -1.0}) {
            double start[nelementos] = {0, 1, sign, 1};
            settle(start, sign > 0 ? r.positive : r.negative);
        }
        return r;
    }();
    return found;
}

// Absolute 1e-9 for components up to 1, relative above. The negated test makes a not-a-number
// count as not near.
bool near(const double* a, const double* b)
{
    for (int j = 1; j <= 3; ++j)
        if (!(std::fabs(a[j] - b[j]) <= 1e-9 * std::max(1.0, std::fabs(b[j]))))
            return false;
    return true;
}

} // namespace

Start reached_from(double x1, double x2, double x3, int ni, double Es)
{
    double x0[nelementos] = {0, x1, x2, x3}, x[nelementos] = {0, x1, x2, x3};
    double d = 0;
    bool broke = false;
    long long updates = iterate(Fs_DFs, x0, x, equations, std::min(ni, map_most_updates), Es, d,
                                [&](long long, const double* v, double) {
                                    broke = broke || !std::isfinite(v[1]) || !std::isfinite(v[2]) || !std::isfinite(v[3]);
                                });
    // Tested before the tolerance, so a run that broke down at any update is never classed by its
    // final d.
    if (broke || !std::isfinite(d))
        return {Reached::breakdown, updates};
    if (!(Es >= d))
        return {Reached::none, updates};
    double limit[nelementos] = {};
    if (!settle(x, limit))
        return {Reached::none, updates};
    if (near(limit, roots().positive))
        return {Reached::positive, updates};
    if (near(limit, roots().negative))
        return {Reached::negative, updates};
    double r[nelementos];
    // Steps can die out where the equations do not hold, so another root must also show small
    // residuals. The count excludes the settling sweeps.
    return {residuals(limit, r) <= 1e-9 ? Reached::other : Reached::none, updates};
}

// `columns` must be at least 3, or `middle` is 0 and divides. From (1, 1) the reach is 2, so both
// axes run from -1 to 3.
bool map_grid(double x1, double x2, int columns, MapGrid& grid)
{
    double reach = 2 * std::max({1.0, std::fabs(x1), std::fabs(x2)});
    // Keeps the squares in the second equation finite at every start: coordinates reach at most
    // 3e150.
    if (!std::isfinite(x1) || !std::isfinite(x2) || !(reach <= 2e150))
        return false;
    int middle = (columns - 1) / 2, row_middle = (map_rows - 1) / 2;
    grid.columns = columns;
    grid.step1 = reach / middle;
    grid.step2 = reach / row_middle;
    grid.x1_from = x1 - middle * grid.step1;
    grid.x1_to = x1 + middle * grid.step1;
    grid.x2_from = x2 - row_middle * grid.step2;
    grid.x2_to = x2 + row_middle * grid.step2;
    return true;
}

// Samples cell centres, row 0 at the greatest x2. With x2 from -1 to 3 and size 4, the rows lie at
// 2.5, 1.5, 0.5 and -0.5. `cells` needs room for `size` bytes.
void map_picture_row(const MapGrid& grid, double x3, int ni, double Es, int size, int r, unsigned char* cells)
{
    double step1 = (grid.x1_to - grid.x1_from) / size, step2 = (grid.x2_to - grid.x2_from) / size;
    double x2 = grid.x2_to - (r + 0.5) * step2;
    for (int c = 0; c < size; ++c)
        cells[c] = static_cast<unsigned char>(reached_from(grid.x1_from + (c + 0.5) * step1, x2, x3, ni, Es).reached);
}
