#include "slope.h"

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
