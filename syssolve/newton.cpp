#include "newton.h"

// The formulas are written in the method's own order of operations, squares
// through pow included: with -ffp-contract=off that order fixes every bit of
// the result, and so the printed digits. Do not reorder or simplify them.
void Fs_DFs(double* x0, double* x)
{
    double f[nelementos];
    double Df[nelementos];

    f[1] = (3 * x0[1] * std::sin(x0[2]) - std::sin(x0[2]) * std::cos(x0[3] * x0[2]))
           + 0.5510240705994414 * std::sin(x0[2]);
    Df[1] = 3 * std::sin(x0[2]);
    x[1] = x0[1] - f[1] / Df[1];

    f[2] = std::pow(x[1], 2) - 625 * std::pow(x0[2], 2);
    Df[2] = -1250 * x0[2];
    x[2] = x0[2] - f[2] / Df[2];

    f[3] = (20 * x0[3] + std::exp(x[1] * x[2])) - 9.471975;
    Df[3] = 20;
    x[3] = x0[3] - f[3] / Df[3];
}

double tolerance(int n)
{
    return 0.5 * std::pow(10.0, 2.0 - static_cast<double>(n));
}
