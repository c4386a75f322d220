#include "slope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// ---- the table the formulas want ------------------------------------------------

TEST(SameStep, DecimalsTypedAsDecimalsKeepTheirStep)
{
    struct Case {
        double a, b, scale;
        bool same;
    };
    // The doubles of typed decimals: 0.3 - 0.2 = 0.09999999999999998 and
    // 1000.2 - 1000.1 = 0.10000000000002274 (Python, repr), each within 8
    // units in the last place of the largest x of 0.1; rounded thirds are
    // not (0.333334 against 0.333333: 1e-6, billions of units).
    const Case cases[] = {
        {0.3 - 0.2, 0.2 - 0.1, 0.3, true},
        {1000.2 - 1000.1, 0.1, 1000.2, true},
        {1e15 + 2 - (1e15 + 1), 1, 1e15 + 2, true}, // 1e15: a unit is 0.125
        {0.666667 - 0.333333, 0.333333, 0.666667, false},
        {0.1, 0.1 + 1e-15, 0.3, false},              // 11 units of 0.3 apart
        {2, -2, 4, false},                           // another direction
    };
    for (const Case& c : cases)
        EXPECT_EQ(same_step(c.a, c.b, c.scale), c.same) << c.a << " " << c.b;
}

TEST(Spacing, EachAbscissaAgainstTheFirstStep)
{
    struct Case {
        const char* what;
        double x[6];
        int i;
        Spacing spacing;
    };
    const double big = 1.5e308;
    const Case cases[] = {
        {"an even table", {0, 0.1, 0.2, 0.3, 0.4}, 4, Spacing::kept},
        {"a step of 0", {0, 0, 0}, 2, Spacing::zero},
        {"0, 0.1, 1", {0, 0, 0.1, 1}, 3, Spacing::other_step},
        {"x repeated after a step", {0, 0, 1, 1}, 3, Spacing::other_step},
        {"decreasing", {0, 3, 2, 1, 0}, 4, Spacing::kept},
        {"a difference beyond a double", {0, -big, big}, 2, Spacing::beyond},
        {"beyond at x[3]", {0, 0, -big, big}, 3, Spacing::beyond},
    };
    for (const Case& c : cases)
        EXPECT_EQ(abscissa_spacing(c.x, c.i), c.spacing) << c.what;
}

TEST(Spacing, TheIncrementIsTheTablesStep)
{
    struct Case {
        const char* what;
        double x[5], y[5];
        double h;
        Spacing spacing;
    };
    // y = x^2 at step 0.5: h = 1 once gave half of each slope (0, 0.5, 1,
    // 1.5 for 0, 1, 2, 3); y of 1e308 throughout overflows in 4 y (once
    // nan, nan, 0, nan); a step of 1e-320 overflows 1 / (h + h).
    const Case cases[] = {
        {"h the step", {0, 0, 0.5, 1, 1.5}, {0, 0, 0.25, 1, 2.25}, 0.5, Spacing::kept},
        {"h not the step", {0, 0, 0.5, 1, 1.5}, {0, 0, 0.25, 1, 2.25}, 1, Spacing::other_step},
        {"h = 0", {0, 0, 0.5, 1, 1.5}, {0, 0, 0.25, 1, 2.25}, 0, Spacing::zero},
        {"h of the other sign", {0, 3, 2, 1, 0}, {0, 9, 4, 1, 0}, 1, Spacing::other_step},
        {"huge y", {0, 0, 1, 2, 3}, {0, 1e308, 1e308, 1e308, 1e308}, 1, Spacing::beyond},
        {"a subnormal step", {0, 0, 1e-320, 2e-320, 3e-320}, {0, 1, 4, 9, 16}, 1e-320, Spacing::beyond},
    };
    for (const Case& c : cases) {
        double dy[npm] = {};
        EXPECT_EQ(step_spacing(c.x, c.y, 4, c.h, dy), c.spacing) << c.what;
    }
    // Kept, the derivatives are the formulas': 2x exactly for a square.
    const double x[] = {0, 0, 0.5, 1, 1.5}, y[] = {0, 0, 0.25, 1, 2.25};
    double dy[npm] = {};
    ASSERT_EQ(step_spacing(x, y, 4, 0.5, dy), Spacing::kept);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(dy[i], 2 * x[i]) << i;
}

} // namespace
