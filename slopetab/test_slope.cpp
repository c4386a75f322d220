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

} // namespace
