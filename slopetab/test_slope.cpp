#include "slope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// Tables worked by hand: y[1..n], the step, and every derivative the
// formulas give, compared bit for bit (NaN with NaN).
TEST(Derivatives, WorkedByHand)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<double> y; // y[1..n]
        double h;
        std::vector<double> dy;
    };
    const Case cases[] = {
        // y = x^2 at x = 1, 2, 3: forward (4*4 - 3*1 - 9)/2 = 2, central
        // (9 - 1)/2 = 4, backward -(4*4 - 3*9 - 1)/2 = 6.
        {"squares, unit step", {1, 4, 9}, 1, {2, 4, 6}},
        // y = x^3 at 0, 1, 2, 3 (0, 1, 8, 27): forward at 1 (4*1 - 0 - 8)/2
        // = -2 (central would be 1/2), forward at 2 (4*8 - 3 - 27)/2 = 1
        // (central would be 4), central at 3 (27 - 1)/2 = 13 (forward
        // cannot be formed), backward at 4 -(4*8 - 81 - 1)/2 = 25.
        {"four points: forward, forward, central, backward", {0, 1, 8, 27}, 1, {-2, 1, 13, 25}},
        // q = 1/0 = inf: forward (16 - 3 - 9) = 4 -> inf, central 8 -> inf,
        // backward -1/0 = -inf times (16 - 27 - 1) = -12 -> inf.
        {"zero step", {1, 4, 9}, 0, {inf, inf, inf}},
        // A flat table: every difference 0, times inf.
        {"zero step, flat table", {2, 2, 2}, 0, {nan, nan, nan}},
    };
    for (const Case& c : cases) {
        double y[npm] = {};
        double dy[npm] = {};
        const int n = static_cast<int>(c.y.size());
        std::copy(c.y.begin(), c.y.end(), y + 1);
        derivatives(y, n, c.h, dy);
        for (int i = 1; i <= n; ++i) {
            const double want = c.dy[i - 1];
            EXPECT_TRUE(std::isnan(want) ? std::isnan(dy[i]) : dy[i] == want)
                << c.what << ": dy[" << i << "] = " << dy[i] << ", by hand " << want;
        }
    }
}

TEST(Derivatives, ExactOnQuadratics)
{
    // Three-point formulas have no error for degree <= 2: every point of
    // every table gets 2a x + b exactly up to rounding.
    struct Case {
        double a, b, c, x0, h;
        int n;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 1, 3},       {3, -2, 5, -1, 0.5, 7},     {-0.25, 4, 1, 10, 0.1, 12},
        {0, 7, -3, 2, 2.5, 5},    {2, 1, 0, -3, 0.001, 99},   {0, 0, 4, 0, 1, 4},
    };
    for (const Case& c : cases) {
        double y[npm] = {};
        double dy[npm] = {};
        for (int i = 1; i <= c.n; ++i) {
            double x = c.x0 + (i - 1) * c.h;
            y[i] = (c.a * x + c.b) * x + c.c;
        }
        derivatives(y, c.n, c.h, dy);
        for (int i = 1; i <= c.n; ++i) {
            double x = c.x0 + (i - 1) * c.h;
            double scale = std::fabs(c.a) * (std::fabs(x) + c.h) + std::fabs(c.b) + std::fabs(c.c) + 1;
            EXPECT_NEAR(dy[i], 2 * c.a * x + c.b, 1e-12 * scale / c.h) << "n=" << c.n << " i=" << i;
        }
    }
}

TEST(Derivatives, WritesOnlyTheTable)
{
    const double y[npm] = {0, 1, 4, 9, 16, 25};
    double dy[npm];
    for (double& v : dy)
        v = -7;
    derivatives(y, 5, 1.0, dy);
    EXPECT_EQ(dy[0], -7);
    EXPECT_EQ(dy[6], -7);
}

TEST(Derivatives, FullTableFitsTheArrays)
{
    // 99 points: dy[99] is the last element written; y = 3x on x = 1..99.
    double y[npm] = {};
    double dy[npm] = {};
    for (int i = 1; i < npm; ++i)
        y[i] = 3.0 * i;
    derivatives(y, npm - 1, 1.0, dy);
    for (int i = 1; i < npm; ++i)
        EXPECT_EQ(dy[i], 3) << i;
}

TEST(TruncationErrors, ExactOnCubics)
{
    // A cubic's third derivative is constant and its third differences are
    // h^3 y''' exactly, so each estimate is the error itself: the exact
    // derivative 3x^2 - 2 less the formula's. By hand, for y = x^3 - 2x,
    // y''' = 6: forward and backward h^2 * 6 / 3 = 2h^2, central
    // -h^2 * 6 / 6 = -h^2.
    const double steps[] = {0.5, 0.1, 2};
    for (double h : steps) {
        const int n = 7;
        double y[npm] = {}, dy[npm] = {}, e[npm] = {};
        for (int i = 1; i <= n; ++i) {
            double x = -1 + (i - 1) * h;
            y[i] = (x * x - 2) * x;
        }
        derivatives(y, n, h, dy);
        ASSERT_TRUE(truncation_errors(y, n, h, e));
        for (int i = 1; i <= n; ++i) {
            double x = -1 + (i - 1) * h;
            double by_hand = i == n - 1 ? -h * h : 2 * h * h;
            double scale = 1 + std::fabs(y[i]) / h; // the rounding of the differences
            EXPECT_NEAR(e[i], by_hand, 1e-13 * scale) << "h " << h << ", point " << i;
            EXPECT_NEAR(e[i], (3 * x * x - 2) - dy[i], 1e-13 * scale) << "h " << h << ", point " << i;
        }
    }
}

TEST(TruncationErrors, EachPointsThirdDifference)
{
    // One 1 at the last of six points: only the third difference over 3 .. 6
    // sees it (1, with h = 1). Points 1 .. 3 use those over 1 .. 4, 1 .. 4
    // and 2 .. 5, point 4 the one over 3 .. 6, and so do 5 and 6:
    // 1/3 at 4 and 6, -1/6 at 5.
    const double y[npm] = {0, 0, 0, 0, 0, 0, 1};
    double e[npm] = {};
    ASSERT_TRUE(truncation_errors(y, 6, 1, e));
    const double expected[] = {0, 0, 0, 0, 1.0 / 3, -1.0 / 6, 1.0 / 3};
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(e[i], expected[i]) << "point " << i;
}

TEST(TruncationErrors, NoneBelowFourPointsAndTheArithmeticsAnswerAtZeroStep)
{
    const double y[npm] = {0, 1, 4, 9, 16};
    double e[npm] = {0, 7, 7, 7, 7};
    EXPECT_FALSE(truncation_errors(y, 3, 1, e));
    EXPECT_EQ(e[1], 7); // nothing written
    EXPECT_EQ(e[3], 7);
    // h = 0: squares have no third difference, 0/0.
    ASSERT_TRUE(truncation_errors(y, 4, 0, e));
    EXPECT_TRUE(std::isnan(e[1]) && std::isnan(e[3]) && std::isnan(e[4]));
}

// ---- a table whose x do not keep one step ----------------------------------

// An uneven lab table of sin: the derivative at each point of the quadratic
// through its three points (x[i-1..i+1]; the first three at 1, the last
// three at n), by exact rational arithmetic on the same doubles (Python's
// fractions.Fraction, Lagrange's basis); numpy.gradient(y, x, edge_order=2)
// agrees to 1e-15:
//   x = [0, 0.5, 1.1, 1.4, 2.0]; y = [math.sin(v) for v in x]
TEST(UnevenDerivatives, TheQuadraticThroughEachThreePoints)
{
    const double x[] = {0, 0, 0.5, 1.1, 1.4, 2.0};
    double y[npm] = {};
    for (int i = 1; i <= 5; ++i)
        y[i] = std::sin(x[i]);
    const double exact[] = {0, 1.0827365505931115, 0.8349656038237006, 0.438195167314073, 0.16712065363628936,
                            -0.4209616641788841};
    double dy[npm] = {};
    uneven_derivatives(x, y, 5, dy);
    for (int i = 1; i <= 5; ++i)
        EXPECT_NEAR(dy[i], exact[i], 4e-15) << "point " << i;
}

// y = 3x^2 - 2x + 1 at uneven x: 6x - 2 at every point, up to rounding.
TEST(UnevenDerivatives, ExactOnQuadratics)
{
    const double x[] = {0, -1, -0.7, 0.1, 0.25, 1.5, 1.6, 3};
    double y[npm] = {}, dy[npm] = {};
    for (int i = 1; i <= 7; ++i)
        y[i] = (3 * x[i] - 2) * x[i] + 1;
    uneven_derivatives(x, y, 7, dy);
    for (int i = 1; i <= 7; ++i)
        EXPECT_NEAR(dy[i], 6 * x[i] - 2, 1e-12) << "point " << i;
}

// exp and sin on steps that alternate s and 1.5 s: each halving of s
// divides the largest error by about 4, second order.
TEST(UnevenDerivatives, SecondOrderOnSmoothFunctions)
{
    struct Function {
        const char* name;
        double (*f)(double);
        double (*derivative)(double);
    };
    const Function functions[] = {
        {"exp", [](double v) { return std::exp(v); }, [](double v) { return std::exp(v); }},
        {"sin", [](double v) { return std::sin(v); }, [](double v) { return std::cos(v); }},
    };
    for (const Function& fn : functions) {
        double previous = 0;
        // Python, the same formulas in exact fractions: 4.38, 4.18, 4.09 for
        // exp, 3.84, 3.93, 3.97 for sin.
        for (double s : {0.02, 0.01, 0.005, 0.0025}) {
            const int n = 9;
            double x[npm] = {}, y[npm] = {}, dy[npm] = {};
            x[1] = 0.3;
            for (int i = 2; i <= n; ++i)
                x[i] = x[i - 1] + (i % 2 ? 1.5 * s : s);
            for (int i = 1; i <= n; ++i)
                y[i] = fn.f(x[i]);
            uneven_derivatives(x, y, n, dy);
            double worst = 0;
            for (int i = 1; i <= n; ++i)
                worst = std::max(worst, std::fabs(dy[i] - fn.derivative(x[i])));
            if (previous > 0) {
                EXPECT_NEAR(previous / worst, 4, 0.5) << fn.name << ", s = " << s;
            }
            previous = worst;
        }
    }
}

// A cubic's third divided difference is its leading coefficient, and the
// formulas' error has no term beyond y''': each estimate is the true error,
// y' less the formula's, up to rounding. y = 2x^3 - x, y''' = 12.
TEST(UnevenTruncationErrors, ExactOnCubics)
{
    const double x[] = {0, -1, -0.6, 0, 0.2, 0.9, 1.0, 1.8};
    const int n = 7;
    double y[npm] = {}, dy[npm] = {}, e[npm] = {};
    for (int i = 1; i <= n; ++i)
        y[i] = (2 * x[i] * x[i] - 1) * x[i];
    uneven_derivatives(x, y, n, dy);
    ASSERT_TRUE(uneven_truncation_errors(x, y, n, e));
    for (int i = 1; i <= n; ++i)
        EXPECT_NEAR(e[i], (6 * x[i] * x[i] - 1) - dy[i], 1e-12) << "point " << i;
    // By hand at the inner point 2 (x = -0.6, steps 0.4 and 0.6):
    // -h1 h2 y'''/6 = -0.4 * 0.6 * 2 = -0.48.
    EXPECT_NEAR(e[2], -0.48, 1e-12);
    // Below four points: nothing.
    double none[npm] = {0, 7, 7, 7};
    EXPECT_FALSE(uneven_truncation_errors(x, y, 3, none));
    EXPECT_EQ(none[1], 7);
}

// ---- the table as it was typed ----------------------------------------------

struct TypedTable {
    double x[npm] = {};
    Figures f[npm] = {};
    int n = 0;
};

// x written with `decimals` decimals each ("%.*f"), and their figures as
// the console reads them from those words.
TypedTable fixed_table(std::vector<double> values, int decimals)
{
    TypedTable t;
    for (double v : values) {
        ++t.n;
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals, v);
        t.x[t.n] = std::strtod(text, nullptr);
        int significant = 0; // from the first digit other than 0
        for (const char* c = text; *c; ++c)
            if (*c >= '0' && *c <= '9' && (significant || *c != '0'))
                ++significant;
        t.f[t.n] = {-decimals, significant};
    }
    return t;
}

TEST(TableSteps, OneStepToTheFiguresTyped)
{
    const std::vector<double> thirds = {0, 1.0 / 3, 2.0 / 3, 1, 4.0 / 3};
    // Thirds to 3 .. 17 decimals keep one step, 1/3, and nothing far from it.
    for (int d = 3; d <= 17; ++d) {
        TypedTable t = fixed_table(thirds, d);
        Steps s = table_steps(t.x, t.f, t.n);
        EXPECT_TRUE(s.even()) << d << " decimals";
        EXPECT_LE(s.least, 1.0 / 3) << d;
        EXPECT_GE(s.most, 1.0 / 3) << d;
        EXPECT_LT(s.most - s.least, 2e-3) << d;
    }
    // A spreadsheet's 15 significant digits (Python: '%.15g' % v):
    // 1.33333333333333 has 14 decimals, its neighbours 15.
    TypedTable sheet;
    sheet.n = 5;
    const double values[] = {0, 0.333333333333333, 0.666666666666667, 1, 1.33333333333333};
    const Figures figures[] = {{0, 0}, {-15, 15}, {-15, 15}, {0, 1}, {-14, 15}};
    for (int i = 0; i < 5; ++i) {
        sheet.x[i + 1] = values[i];
        sheet.f[i + 1] = figures[i];
    }
    Steps s = table_steps(sheet.x, sheet.f, sheet.n);
    EXPECT_TRUE(s.even());
    EXPECT_LE(s.least, 1.0 / 3);
    EXPECT_GE(s.most, 1.0 / 3);
    struct Case {
        const char* what;
        TypedTable t;
        bool even;
    };
    const Case cases[] = {
        {"0.1 to 0.4: 0.3 - 0.2 is 0.09999999999999998", fixed_table({0.1, 0.2, 0.3, 0.4}, 1), true},
        {"decreasing by 0.1", fixed_table({0.3, 0.2, 0.1, 0}, 1), true},
        {"whole numbers are exact: 1, 2, 3, 5", fixed_table({1, 2, 3, 5}, 0), false},
        {"a lab table: 0, 0.5, 1.1, 1.4, 2.0", fixed_table({0, 0.5, 1.1, 1.4, 2.0}, 1), false},
        {"thirds with a slip: 1.4 for 1.333", fixed_table({0, 0.333, 0.667, 1, 1.4}, 3), false},
        // 4e-6 is more than the four roundings of half a unit, 2e-6, take up.
        {"thirds to 6 decimals, the last 4e-6 off", fixed_table({0, 0.333333, 0.666667, 1.000004}, 6), false},
        {"1e15 + 1, + 2: a unit there is 0.125", fixed_table({1e15, 1e15 + 1, 1e15 + 2}, 0), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table_steps(c.t.x, c.t.f, c.t.n).even(), c.even) << c.what;
}

TEST(StepSpacing, HIsTheStepToTheFiguresItIsTypedWith)
{
    const TypedTable thirds3 = fixed_table({0, 1.0 / 3, 2.0 / 3, 1, 4.0 / 3}, 3);
    const TypedTable thirds16 = fixed_table({0, 1.0 / 3, 2.0 / 3, 1, 4.0 / 3}, 16);
    const TypedTable halves = fixed_table({0, 0.5, 1, 1.5}, 1);
    const TypedTable down = fixed_table({0.3, 0.2, 0.1, 0}, 1);
    struct Case {
        const char* what;
        const TypedTable& t;
        double h;
        Figures f;
        Spacing spacing;
        double used; // kept: the step the formulas take
    };
    const Case cases[] = {
        {"0.333 for thirds to 3 decimals: h itself", thirds3, 0.333, {-3, 3}, Spacing::kept, 0.333},
        {"0.34: not 1/3 to two figures", thirds3, 0.34, {-2, 2}, Spacing::other_step, 0},
                // The x know the step to within 6e-16 (8 units of 4/3's last place
        // over 4 steps): its shortest decimal there has 15 figures.
        {"0.333 for thirds to 16: the x's step", thirds16, 0.333, {-3, 3}, Spacing::kept, 0.333333333333333},
        {"0.333333", thirds16, 0.333333, {-6, 6}, Spacing::kept, 0.333333333333333},
        {"3.333333e-001", thirds16, 0.3333333, {-7, 7}, Spacing::kept, 0.333333333333333},
        {"0.3333333333333333 itself", thirds16, 0.3333333333333333, {-16, 16}, Spacing::kept, 0.3333333333333333},
        {"0.3333334: not 1/3 to 7 figures", thirds16, 0.3333334, {-7, 7}, Spacing::other_step, 0},
        {"h = 1 for steps of 0.5", halves, 1, {0, 1}, Spacing::other_step, 0},
        {"h = 0.5", halves, 0.5, {-1, 1}, Spacing::kept, 0.5},
        {"h = 0", halves, 0, {0, 0}, Spacing::zero, 0},
        {"0.1 for decreasing x", down, 0.1, {-1, 1}, Spacing::other_step, 0},
        {"-0.1 for decreasing x", down, -0.1, {-1, 1}, Spacing::kept, -0.1},
    };
    for (const Case& c : cases) {
        Steps steps = table_steps(c.t.x, c.t.f, c.t.n);
        Steps known{};
        double used = 0;
        EXPECT_EQ(step_spacing(steps, c.h, c.f, known, used), c.spacing) << c.what;
        if (c.spacing == Spacing::kept) {
            EXPECT_EQ(used, c.used) << c.what;
        }
    }
    // Thirds to 3 decimals: steps from 0.333 to 0.3335 (by hand: x[4] = 1
    // and x[5] = 1.333, each half a unit off), whose shortest decimal is 0.333.
    Steps s = table_steps(thirds3.x, thirds3.f, thirds3.n);
    EXPECT_NEAR(s.least, 0.333, 1e-12);
    EXPECT_NEAR(s.most, 0.3335, 1e-12);
    EXPECT_EQ(shortest_within(s.least, s.most), 0.333);
}

TEST(StepFigures, HalfTheRangeWithinHalfAUnit)
{
    struct Case {
        double least, most;
        int figures;
    };
    const Case cases[] = {
        {0.333, 0.3335, 3},           // 0.33325 +- 0.00025
        {0.33333333, 0.333333335, 8}, // thirds to 8 decimals with h = 0.333333
        {0.1, 0.1, 17},
        {-0.30001, -0.29999, 4},
        {1, 3, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(step_figures({c.least, c.most}), c.figures) << c.least << " " << c.most;
}

TEST(ShortestWithin, FewestFiguresNearestTheMiddle)
{
    EXPECT_EQ(shortest_within(0.33317, 0.3335), 0.3333);
    EXPECT_EQ(shortest_within(0.1249999, 0.1250001), 0.125);
    EXPECT_EQ(shortest_within(-0.1000001, -0.0999999), -0.1);
    EXPECT_EQ(shortest_within(1e9 - 0.5, 1e9 + 0.5), 1e9);
}

TEST(AbscissaSpacing, EachXAgainstTheOnesBefore)
{
    struct Case {
        const char* what;
        double x[6];
        int i;
        Spacing spacing;
    };
    const double big = 1.5e308;
    const Case cases[] = {
        {"an even table", {0, 0, 0.1, 0.2, 0.3, 0.4}, 5, Spacing::kept},
        {"an uneven one", {0, 0, 0.5, 1.1, 1.4, 2.0}, 5, Spacing::kept},
        {"a step of 0 at x[2]", {0, 0, 0}, 2, Spacing::zero},
        {"a step of 0 later", {0, 0, 1, 2, 2}, 4, Spacing::zero},
        {"back after going up", {0, 0, 1, 0.5}, 3, Spacing::reversed},
        {"decreasing", {0, 3, 2, 1, 0}, 4, Spacing::kept},
        {"a difference beyond a double", {0, -big, big}, 2, Spacing::beyond},
        // At 1e9 a unit in the last place is 2^-23 (1.2e-7): a step of 1e-6
        // is 8 of them, 1e-3 some 8,400; 0.5 is 2^22 of them.
        {"1e9 at steps of 1e-6", {0, 1e9, 1000000000.000001}, 2, Spacing::unresolved},
        {"1e9 at steps of 1e-3", {0, 1e9, 1000000000.001}, 2, Spacing::unresolved},
        {"1e9 at steps of 0.5", {0, 1e9, 1e9 + 0.5, 1e9 + 1}, 3, Spacing::kept},
        {"1e6 at steps of 1e-3: 2^23 units", {0, 1e6, 1000000.001}, 2, Spacing::kept},
        {"a small step once the x grow", {0, 0, 1e-9, 1e6}, 3, Spacing::unresolved},
        {"subnormal steps", {0, 0, 1e-320}, 2, Spacing::unresolved},
    };
    for (const Case& c : cases)
        EXPECT_EQ(abscissa_spacing(c.x, c.i), c.spacing) << c.what;
}

TEST(AllFinite, AnyInfinityOrNaN)
{
    const double ok[] = {0, 1, -2, 3};
    const double inf[] = {0, 1, std::numeric_limits<double>::infinity(), 3};
    EXPECT_TRUE(all_finite(ok, 3));
    EXPECT_FALSE(all_finite(inf, 3));
    EXPECT_TRUE(all_finite(inf, 1));
}

TEST(Orders, TheCentralFormulaOnACubic)
{
    // y = x^3 at x = 0 .. 10, h = 1, by hand: the central derivative at step
    // s is 3 x^2 + s^2, so at x = 5 it is 76, 79 and 91 at h, 2h and 4h; the
    // differences 3 and 12, the order log2(4) = 2; Richardson's 76 - 1 = 75,
    // the exact 3 x^2.
    double y[npm] = {};
    for (int i = 1; i <= 11; ++i)
        y[i] = (i - 1.0) * (i - 1) * (i - 1);
    Orders o = central_orders(y, 6, 1, nullptr);
    EXPECT_EQ(o.h1, 76);
    EXPECT_EQ(o.h2, 79);
    EXPECT_EQ(o.h4, 91);
    EXPECT_EQ(o.order, 2);
    EXPECT_EQ(o.decimals, 2);
    EXPECT_EQ(o.extrapolated, 75);
    // y typed to one decimal (within 0.05 each): a difference 3 known to
    // 2 * 0.05 / 2 + 2 * 0.05 / 4 = 0.075, 12 to 0.0375; the order within
    // log2(11.9625 / 3.075) = 1.95986 and log2(12.0375 / 2.925) = 2.04103,
    // 0.041 off: one decimal. To 0.5 each, 3 is within 4 times 0.75: none.
    std::vector<double> tenth(npm, 0.05), half(npm, 0.5);
    o = central_orders(y, 6, 1, tenth.data());
    EXPECT_EQ(o.decimals, 1);
    o = central_orders(y, 6, 1, half.data());
    EXPECT_EQ(o.decimals, -1);
}

TEST(Orders, AQuadraticIsExactAndShowsNoOrder)
{
    // y = x^2: every central derivative is 2 x, the differences 0.
    double y[npm] = {};
    for (int i = 1; i <= 9; ++i)
        y[i] = (i - 1.0) * (i - 1);
    Orders o = central_orders(y, 5, 1, nullptr);
    EXPECT_EQ(o.h1, 8);
    EXPECT_EQ(o.h4, 8);
    EXPECT_EQ(o.decimals, -1);
    EXPECT_EQ(o.extrapolated, 8);
}

TEST(Orders, SinesOrderIsTwoAndTheExtrapolationFourth)
{
    // sin at x = 0, 0.1, ..., 1.1 in doubles, at x = 0.5 (point 6): the
    // central formula's error is -h^2 cos(x) / 6 + O(h^4), so the differences
    // fall by 4 (order 2 within 0.02 at this h, by Taylor's next term), and
    // the extrapolation is within h^4 |cos| / 30 = 3e-6 of cos(0.5) =
    // 0.8775825618903728 (the first term Richardson leaves, for h = 0.1).
    double y[npm] = {};
    for (int i = 1; i <= 12; ++i)
        y[i] = std::sin((i - 1) * 0.1);
    Orders o = central_orders(y, 6, 0.1, nullptr);
    EXPECT_NEAR(o.order, 2, 0.02);
    EXPECT_EQ(o.decimals, 2);
    EXPECT_NEAR(o.extrapolated, 0.8775825618903728, 3e-6);
    EXPECT_GT(std::fabs(o.h1 - 0.8775825618903728), 100 * std::fabs(o.extrapolated - 0.8775825618903728));
}

TEST(Orders, TheExtrapolationsErrorFallsAsHToTheFourth)
{
    // sin about x = 0.5 at h = 0.1, 0.05, 0.025: Richardson's extrapolation
    // of the central formula leaves -h^4 cos(x) / 30 (the next term of the
    // Taylor series), so its error against cos(0.5) = 0.8775825618903728
    // falls by 16 as h halves (Python, the same sums in doubles: -2.9218e-6,
    // -1.8278e-7, -1.1426e-8), the plain formula's by 4.
    double errors[3], plain[3];
    for (int k = 0; k < 3; ++k) {
        double h = 0.1 / (1 << k);
        double y[npm] = {};
        for (int i = 1; i <= 9; ++i)
            y[i] = std::sin(0.5 + (i - 5) * h);
        Orders o = central_orders(y, 5, h, nullptr);
        errors[k] = o.extrapolated - 0.8775825618903728;
        plain[k] = o.h1 - 0.8775825618903728;
        EXPECT_NEAR(errors[k], -std::pow(h, 4) * 0.8775825618903728 / 30, 0.05 * std::pow(h, 4) * 0.88 / 30) << h;
    }
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(errors[k] / errors[k + 1], 16, 0.5);
        EXPECT_NEAR(plain[k] / plain[k + 1], 4, 0.05);
    }
}

TEST(Orders, PointsOffTheirGridShowNoOrderTheirNoiseMakes)
{
    // y = x^2 at thirds typed to 3 decimals (0, 0.333, 0.667, 1, ...), the y
    // the squares of those x to 4 decimals, at the step 1/3: each x stands up
    // to 1/3000 off its grid point (by hand: 0.333 against 1/3), and the
    // central derivatives' differences at x = 1.333 (point 5) are that noise,
    // not the formula's error (a quadratic's is 0). Counted, no order shows;
    // left out, they show a plausible order of -1.
    double x[npm] = {}, y[npm] = {};
    for (int i = 1; i <= 12; ++i) {
        x[i] = std::round((i - 1) / 3.0 * 1000) / 1000;
        y[i] = std::round(x[i] * x[i] * 1e4) / 1e4;
    }
    double grid = off_grid(x, 12, 1.0 / 3);
    EXPECT_NEAR(grid, 1.0 / 3000, 1e-12);
    std::vector<double> typed(npm, 0.5e-4);
    EXPECT_EQ(central_orders(y, 5, 1.0 / 3, typed.data(), grid).decimals, -1);
    Orders blind = central_orders(y, 5, 1.0 / 3, typed.data());
    EXPECT_GE(blind.decimals, 0);
    EXPECT_LT(blind.order, 0);
}

TEST(Orders, EachYKnownToTheFiguresItWasTypedWith)
{
    // By hand: to the table's most decimals (4, from "0.1109") or its most
    // significant figures (5, from "2.7183"), whichever is coarser at that
    // y: "1" is 1.0000 (half a unit, 5e-5); "1500" to 4 decimals would be
    // 1500.0000, to 5 figures 1500.0, the coarser (0.05). A table of whole
    // numbers is exact.
    const double y[npm] = {0, 1, 0.1109, 2.7183, 1500};
    const Figures f[npm] = {{}, {0, 1}, {-4, 4}, {-4, 5}, {0, 4}};
    double r[npm];
    typed_rounding(y, f, 4, r);
    EXPECT_DOUBLE_EQ(r[1], 0.5e-4);
    EXPECT_DOUBLE_EQ(r[2], 0.5e-4);
    EXPECT_DOUBLE_EQ(r[3], 0.5e-4);
    EXPECT_DOUBLE_EQ(r[4], 0.05);
    const double whole[npm] = {0, 1, 4, 9};
    const Figures wf[npm] = {{}, {0, 1}, {0, 1}, {0, 1}};
    typed_rounding(whole, wf, 3, r);
    EXPECT_EQ(r[1] + r[2] + r[3], 0);
}

} // namespace
