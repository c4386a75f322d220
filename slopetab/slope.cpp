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
