#include "newton.h"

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
    double s1 = r[1] / big, s2 = r[2] / big, s3 = r[3] / big;
    return big * std::sqrt((s1 * s1 + s2 * s2) + s3 * s3);
}

double tolerance(int n)
{
    return 0.5 * std::pow(10.0, 2.0 - static_cast<double>(n));
}
