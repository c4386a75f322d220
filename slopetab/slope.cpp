#include "slope.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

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

bool same_step(double a, double b, double scale)
{
    return std::fabs(a - b) <= 8 * DBL_EPSILON * scale;
}

Spacing abscissa_spacing(const double* x, int i)
{
    double step = x[i] - x[i - 1];
    if (!std::isfinite(step))
        return Spacing::beyond;
    if (i == 2)
        return step == 0 ? Spacing::zero : Spacing::kept;
    double scale = std::max({std::fabs(x[1]), std::fabs(x[2]), std::fabs(x[i - 1]), std::fabs(x[i])});
    return same_step(step, x[2] - x[1], scale) ? Spacing::kept : Spacing::other_step;
}

Spacing step_spacing(const double* x, const double* y, int n, double h, double* dy)
{
    if (h == 0)
        return Spacing::zero;
    if (!same_step(h, x[2] - x[1], std::max({std::fabs(x[1]), std::fabs(x[2]), std::fabs(h)})))
        return Spacing::other_step;
    derivatives(y, n, h, dy);
    for (int i = 1; i <= n; ++i)
        if (!std::isfinite(dy[i]))
            return Spacing::beyond;
    return Spacing::kept;
}
