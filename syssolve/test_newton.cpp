#include "newton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

struct UpdateCase {
    double x1, x2, x3;
    double e1, e2, e3;
};

// Expected values from an independent Python evaluation of the three update
// formulas with the math module (same order of operations, IEEE doubles):
//   f1 = (3*a*sin(b) - sin(b)*cos(c*b)) + 0.5510240705994414*sin(b); x1 = a - f1/(3*sin(b))
//   f2 = x1**2 - 625*b**2;  x2 = b - f2/(-1250*b)
//   f3 = (20*c + exp(x1*x2)) - 9.471975;  x3 = c - f3/20
// printed with float.hex().
const UpdateCase update_cases[] = {
    {1, 1, 1, -0x1.d470e89590200p-9, 0x1.00000057c659bp-1, 0x1.b1db4598806cap-2},
    {0.5, -0.3, 2.0, 0x1.7686d57e8c400p-4, -0x1.333ee3a1c44efp-3, 0x1.b276715264e4cp-2},
    {-2, 3, 0.25, 0x1.ed55d9015a840p-5, 0x1.80001039ae65bp+0, 0x1.acecbda4f267cp-2},
};

TEST(FsDFs, MatchesIndependentEvaluation)
{
    for (const UpdateCase& c : update_cases) {
        double x0[nelementos] = {0, c.x1, c.x2, c.x3};
        double x[nelementos] = {};
        Fs_DFs(x0, x);
        EXPECT_EQ(x[1], c.e1) << c.x1 << ' ' << c.x2 << ' ' << c.x3;
        EXPECT_EQ(x[2], c.e2) << c.x1 << ' ' << c.x2 << ' ' << c.x3;
        EXPECT_EQ(x[3], c.e3) << c.x1 << ' ' << c.x2 << ' ' << c.x3;
    }
}

TEST(FsDFs, ZeroSecondComponentGivesNotANumber)
{
    // f[1] and Df[1] are both 0: 0/0 in the first equation spreads to all three.
    double x0[nelementos] = {0, 1.5, 0, -2};
    double x[nelementos] = {};
    Fs_DFs(x0, x);
    EXPECT_TRUE(std::isnan(x[1]));
    EXPECT_TRUE(std::isnan(x[2]));
    EXPECT_TRUE(std::isnan(x[3]));
}

TEST(FsDFs, ReadsAndWritesOnlyComponentsOneToThree)
{
    double plain[nelementos] = {0, 0.5, -0.3, 2.0};
    double noisy[nelementos] = {1e300, 0.5, -0.3, 2.0, 7, 8, 9, -1, -2, NAN};
    double a[nelementos] = {};
    double b[nelementos];
    for (double& v : b)
        v = 42;
    Fs_DFs(plain, a);
    Fs_DFs(noisy, b);
    EXPECT_EQ(b[0], 42);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(a[i], b[i]) << i;
    for (int i = 4; i < nelementos; ++i)
        EXPECT_EQ(b[i], 42) << i;
}

TEST(FsDFs, FirstAndThirdComponentsDoNotDependOnTheirOldValues)
{
    // Each equation is linear in its own unknown with that slope, so one
    // step lands on the closed form whatever the old value was.
    for (double old : {-5.0, 0.0, 3.0, 100.0}) {
        double x0[nelementos] = {0, old, 0.7, old};
        double x[nelementos] = {};
        Fs_DFs(x0, x);
        EXPECT_NEAR(x[1], (std::cos(old * 0.7) - 0.5510240705994414) / 3, 1e-13);
        EXPECT_NEAR(x[3], (9.471975 - std::exp(x[1] * x[2])) / 20, 1e-13);
    }
}

TEST(FsDFs, ThirdOldComponentReachesAllThroughGaussSeidelOrder)
{
    double x0a[nelementos] = {0, 1, 1, 1};
    double x0b[nelementos] = {0, 1, 1, 1.25};
    double a[nelementos] = {}, b[nelementos] = {};
    Fs_DFs(x0a, a);
    Fs_DFs(x0b, b);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NE(a[i], b[i]) << i;
}

TEST(Tolerance, HalfOfTenToTwoMinusN)
{
    EXPECT_EQ(tolerance(3), 0.05);
    EXPECT_EQ(tolerance(1), 5.0);
    EXPECT_EQ(tolerance(0), 50.0);
    EXPECT_EQ(tolerance(-1), 500.0);
    EXPECT_EQ(tolerance(400), 0.0); // 10^-398 underflows
    // 2 - n in int would overflow for INT_MIN; the power is infinite.
    EXPECT_TRUE(std::isinf(tolerance(INT_MIN)));
    EXPECT_EQ(tolerance(INT_MAX), 0.0);
}

// An update that never changes the vector: every step is 0.
void stand_still(double* x0, double* x)
{
    for (int i = 1; i <= 3; ++i)
        x[i] = x0[i];
}

TEST(Iterate, CountsUpToNiPlusOneUpdates)
{
    struct Case {
        int ni;
        double Es;
        long long updates;
    };
    // With Es = 0 and zero steps, d = 0 >= 0 keeps going until the limit.
    const Case cases[] = {{0, 0, 1}, {4, 0, 5}, {-1, 0, 0}, {INT_MIN, 0, 0},
                          // d starts at 100: Es above it makes no update
                          {10, 100.5, 0},
                          // Es = 100 exactly: the first test 100 >= 100 runs one update
                          {10, 100, 1}};
    for (const Case& c : cases) {
        double x0[nelementos] = {0, 1, 2, 3};
        double x[nelementos] = {};
        double d = -1;
        EXPECT_EQ(iterate(stand_still, x0, x, 3, c.ni, c.Es, d), c.updates) << c.ni;
    }
}

TEST(Iterate, CounterDoesNotOverflowAtLargestLimit)
{
    // 2^31 trivial updates: the count is ni + 1, past the range of int.
    double x0[nelementos] = {};
    double x[nelementos] = {};
    double d = -1;
    long long updates = iterate([](double*, double*) {}, x0, x, 0, INT_MAX, 0.0, d);
    EXPECT_EQ(updates, static_cast<long long>(INT_MAX) + 1);
    EXPECT_EQ(d, 0.0);
}

TEST(Iterate, RunsOfTheSystem)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double x0[nelementos];
        int ni;
        double Es;
        long long updates;
        double d;            // the last step's norm; NaN for NaN
        double x[nelementos]; // the vector found, to the printed digits
        double within[nelementos];
    };
    const Case cases[] = {
        // A Python re-run of the whole loop (ni = 50, n = 6, Es = 5e-5): 10
        // updates, last step 2.602929787089887e-05, x = (1.496576e-01,
        // 5.986359e-03, 4.235539e-01).
        {"from ones, 6 figures", {0, 1, 1, 1}, 50, tolerance(6), 10, 2.602929787089887e-05,
         {0, 1.496576e-01, 5.986359e-03, 4.235539e-01}, {0, 5e-7, 5e-9, 5e-7}},
        // x2 = 0: equation 1 and its slope 3 sin(x2) are both 0, so x1 is
        // 0 / 0; the step is NaN, which no test d >= Es keeps going: one
        // update, whatever the limit.
        {"x2 = 0", {0, 1, 0, 1}, 100, 0.0, 1, nan, {}, {}},
    };
    for (const Case& c : cases) {
        double x0[nelementos], x[nelementos] = {};
        std::copy(std::begin(c.x0), std::end(c.x0), x0);
        double d = 0;
        EXPECT_EQ(iterate(Fs_DFs, x0, x, 3, c.ni, c.Es, d), c.updates) << c.what;
        if (std::isnan(c.d)) {
            EXPECT_TRUE(std::isnan(d)) << c.what;
            continue;
        }
        EXPECT_DOUBLE_EQ(d, c.d) << c.what;
        for (int i = 1; i <= 3; ++i)
            EXPECT_NEAR(x[i], c.x[i], c.within[i]) << c.what << ", x" << i;
    }
}

// The system's two roots the updates reach, to 25 figures, from mpmath's
// findroot at 50 digits (the equations with the doubles of their
// constants), started near each:
//   x2 > 0: (0.1496575716553432305684363, 0.005986302866213729222737453,
//            0.4235539351507779502676952)
//   x2 < 0: (0.1496575712020267431133526, -0.005986302848081069724534104,
//            0.4236435247175064482753901)
const double root_plus[nelementos] = {0, 0.14965757165534324, 0.005986302866213729, 0.42355393515077794};
const double root_minus[nelementos] = {0, 0.14965757120202675, -0.0059863028480810695, 0.42364352471750644};

TEST(Settle, ReachesTheRootTheRunWasHeadingFor)
{
    struct Case {
        const char* what;
        double x[nelementos];
        const double* root;
    };
    // The 6- and 1-figure runs' solutions (from ones: updates 10 and 1, as
    // the table of steps shows them), and far starts towards each root.
    const Case cases[] = {
        {"6 figures", {0, 1.496576e-01, 5.986359e-03, 4.235539e-01}, root_plus},
        {"1 figure", {0, -3.573922e-03, 5.000000e-01, 4.236880e-01}, root_plus},
        {"x2 < 0", {0, 1, -1, 1}, root_minus},
        {"(-2, 3, 5)", {0, -2, 3, 5}, root_plus},
        {"(5, -2, 0.3)", {0, 5, -2, 0.3}, root_minus},
    };
    for (const Case& c : cases) {
        double limit[nelementos] = {};
        ASSERT_TRUE(settle(c.x, limit)) << c.what;
        for (int i = 1; i <= 3; ++i)
            EXPECT_NEAR(limit[i], c.root[i], 4e-16) << c.what << ", x" << i;
    }
}

TEST(Settle, SaysWhenTheUpdatesBreakDown)
{
    double limit[nelementos] = {0, 7, 7, 7};
    const double zero[nelementos] = {0, 1, 0, 1};         // 0 / 0 at once
    const double overflow[nelementos] = {0, 1, 1e4, 0};   // exp(0.15 * 5000)
    EXPECT_FALSE(settle(zero, limit));
    EXPECT_FALSE(settle(overflow, limit));
    EXPECT_EQ(limit[1], 7); // written only with a root
}

TEST(Figures, HalfAUnitOfTheLastFigure)
{
    struct Case {
        double value, truth;
        int figures;
    };
    // By hand, from the definition: n figures when |value - truth| is at
    // most 0.5 * 10^(e - n + 1), e truth's decimal exponent.
    const Case cases[] = {
        {5.986359e-03, 0.005986302866213729, 4}, // the 6-figure run's x2: 5.6e-8 > 5e-8
        {6.571921e-03, 0.005986302866213729, 0}, // the 4-figure run's: 5.9e-4 > 5e-4
        {0.1496576, 0.14965757165534324, 7},     // 2.8e-9 <= 5e-8, > 5e-9
        {1.04, 1.0, 2},                          // 0.04 <= 0.05, > 0.005
        {1000, 999.6, 3},                        // e = 2, 0.4 <= 0.5
        {1000, 1000, 16},                        // no error: all a double holds
        {3, 0, 0},                               // no size to hold figures of
        {NAN, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(figures_held(c.value, c.truth), c.figures) << c.value << " against " << c.truth;
}

TEST(Breakdown, NamesTheDivisionOrTheOverflow)
{
    struct Case {
        double x[nelementos];
        const char* cause;
    };
    const Case cases[] = {
        {{0, 1, 0, 1}, "division entre 3 sen(x2) = 0"},
        {{0, 1, 1e4, 0}, "exp(x1 x2) desborda"},       // x2 = 5000, x1 = 0.15: exp(750)
        {{0, 1, -1e-320, 1}, "x(2) desborda"},         // x1^2 / (1250 x2) past a double
        {{0, 1e308, 1, 1}, "x(1) desborda"},           // 3 x1 sin(x2) past a double
    };
    for (const Case& c : cases)
        EXPECT_STREQ(breakdown_cause(c.x), c.cause) << c.x[1] << " " << c.x[2];
}

TEST(MostFigures, ItsToleranceIsMetAtTheRootsAndTheNextIsNot)
{
    // From ones the settled run swings with a step of 2^-53 for ever: the
    // tolerance for most_figures lets it stop, that for one more does not
    // (no run of 200 updates converges).
    double x0[nelementos] = {0, 1, 1, 1}, x[nelementos] = {};
    double d = 0;
    EXPECT_LE(iterate(Fs_DFs, x0, x, 3, 199, tolerance(most_figures), d), 20);
    double y0[nelementos] = {0, 1, 1, 1}, y[nelementos] = {};
    EXPECT_EQ(iterate(Fs_DFs, y0, y, 3, 199, tolerance(most_figures + 1), d), 200);
    EXPECT_EQ(d, 0x1p-53);
}

} // namespace

struct ResidualCase {
    double x1, x2, x3;
    double r1, r2, r3, norm;
};

// From an independent Python evaluation of the three equations (math module,
// same order of operations) and of their norm scaled by the largest:
//   r1 = (3*x1*sin(x2) - sin(x2)*cos(x3*x2)) + 0.5510240705994414*sin(x2)
//   r2 = x1**2 - 625*x2**2;  r3 = (20*x3 + exp(x1*x2)) - 9.471975
//   big = max(abs(r)); norm = big*sqrt((s1*s1 + s2*s2) + s3*s3), s = r/big
// printed with float.hex(). In the third, the squares of r2 overflow: the
// norm is still r2's size, not infinite.
const ResidualCase residual_cases[] = {
    {1, 1, 1, 0x1.4447992db45d7p+1, -0x1.3800000000000p+9, 0x1.a7e1bedba06b2p+3, 0x1.3812a70914955p+9},
    {0.5, -0.3, 2.0, -0x1.72e8ac88cb796p-2, -0x1.c000000000000p+5, 0x1.f6384011c9f54p+4, 0x1.00cac1a4accc1p+6},
    {1e100, 1e-300, 0.25, 0x1.25eed8ffb39c2p-663, 0x1.4e718d7d7625ap+664, -0x1.bc69ad42c3ca0p+1,
     0x1.4e718d7d7625ap+664},
};

TEST(Residuals, MatchIndependentEvaluation)
{
    for (const ResidualCase& c : residual_cases) {
        double x[nelementos] = {0, c.x1, c.x2, c.x3};
        double r[nelementos] = {};
        double norm = residuals(x, r);
        EXPECT_EQ(r[1], c.r1) << c.x1;
        EXPECT_EQ(r[2], c.r2) << c.x1;
        EXPECT_EQ(r[3], c.r3) << c.x1;
        EXPECT_EQ(norm, c.norm) << c.x1;
    }
}

TEST(Residuals, NormOfNothingAndOfNotANumbers)
{
    // x = (0, 0, 0.4735987500): r1 = 0, r2 = 0, r3 = 20*0.47359875 + 1 - 9.471975 = 0 up to rounding.
    double zero[nelementos] = {0, 0, 0, 0.4735987500};
    double r[nelementos] = {};
    double norm = residuals(zero, r);
    EXPECT_EQ(r[1], 0);
    EXPECT_EQ(r[2], 0);
    EXPECT_EQ(norm, std::fabs(r[3]));
    double lost[nelementos] = {0, NAN, 1, 1};
    EXPECT_TRUE(std::isnan(residuals(lost, r)));
    double huge[nelementos] = {0, 1, 1, 1e308};
    EXPECT_TRUE(std::isinf(residuals(huge, r)));
}

// ---- the rate of convergence -------------------------------------------------

namespace {

TEST(Rate, StepRoundingIsFourUnitsOfTheLargestComponent)
{
    // 4 units in the last place of 0.42 (in [0.25, 0.5), a unit 2^-54):
    // 4 * 2^-52 * 0.42 bounds it, 3.73e-16.
    double x[nelementos] = {0, 0.15, -0.006, 0.42};
    EXPECT_DOUBLE_EQ(step_rounding(x, 3), 4 * 0x1p-52 * 0.42);
}

TEST(Rate, TheRatioWithTheFiguresItHolds)
{
    struct Case {
        double d1, r1, d2, r2;
        double ratio;
        int significant;
    };
    // By hand: 0.25 / 0.5 = 0.5, steps exact: 6 figures (the most). With
    // d1 known to 2e-5 the ratio lies within 0.5 / (1 +- 2e-5), 1e-5 off:
    // 4 figures (half a unit of the 5th is 5e-6). A step within 4 times its
    // rounding, or 0, tells no rate.
    const Case cases[] = {
        {0.5, 0, 0.25, 0, 0.5, 6},
        {1, 2e-5, 0.5, 0, 0.5, 4},
        {1e-3, 1e-16, 3.532e-7, 1e-16, 3.532e-4, 6},
        {1, 0, 4e-16, 1e-16, 4e-16, 0},
        {1, 0, 0, 1e-16, 0, 0},
        {0, 1e-16, 1e-3, 1e-16, 0, 0},
    };
    for (const Case& c : cases) {
        int significant = 9;
        double ratio = step_ratio(c.d1, c.r1, c.d2, c.r2, significant);
        EXPECT_EQ(significant, c.significant) << c.d1 << " " << c.d2;
        if (c.significant > 0) {
            EXPECT_DOUBLE_EQ(ratio, c.ratio);
        }
    }
}

TEST(Map, EachStartByTheRootItReaches)
{
    // The roots by mpmath's fixed point (30 digits) of x1 = (cos(x3 x2) -
    // 0.5510240705994414) / 3, x2 = +-x1 / 25, x3 = (9.471975 - exp(x1 x2)) / 20:
    // (0.1496575716553432, 0.005986302866213729, 0.4235539351507779) and
    // (0.1496575712020267, -0.005986302848081069, 0.4236435247175064).
    // x2 keeps its sign (x1 hardly depends on the start after the first
    // update, and x2's own update is Newton's for x2^2 = x1^2 / 625); x2 = 0
    // divides by 3 sin(0); one update from (1, 1, 1) leaves a step of 1.26.
    struct Case {
        double x1, x2, x3;
        int ni;
        Reached reached;
    };
    const Case cases[] = {
        {1, 1, 1, 50, Reached::positive}, {1, -1, 1, 50, Reached::negative}, {-3, 2.5, 0, 50, Reached::positive},
        {0.15, 0, 0.42, 50, Reached::breakdown}, {1, 1, 1, 0, Reached::none}, {1, 1e200, 1, 50, Reached::breakdown},
    };
    for (const Case& c : cases) {
        Start s = reached_from(c.x1, c.x2, c.x3, c.ni, tolerance(6));
        EXPECT_EQ(static_cast<int>(s.reached), static_cast<int>(c.reached)) << c.x1 << " " << c.x2 << " " << c.ni;
    }
    EXPECT_EQ(reached_from(0.15, 0, 0.42, 50, tolerance(6)).updates, 1);
    EXPECT_EQ(reached_from(1, 1, 1, 0, tolerance(6)).updates, 1);
    // The roots the map compares with, against mpmath's.
    double at[nelementos] = {0, 1, 1, 1}, root[nelementos] = {};
    ASSERT_TRUE(settle(at, root));
    EXPECT_NEAR(root[1], 0.1496575716553432, 1e-15);
    EXPECT_NEAR(root[2], 0.005986302866213729, 1e-17);
    EXPECT_NEAR(root[3], 0.4235539351507779, 1e-15);
    double below[nelementos] = {0, 1, -1, 1};
    ASSERT_TRUE(settle(below, root));
    EXPECT_NEAR(root[2], -0.005986302848081069, 1e-17);
    EXPECT_NEAR(root[3], 0.4236435247175064, 1e-15);
}

TEST(Map, TheGridAroundTheStart)
{
    // Around (1, 1): each side reaches 2 (twice the largest of 1, |x1|,
    // |x2|), 30 columns and 10 rows to a side: steps 2 / 30 and 2 / 10.
    MapGrid g;
    ASSERT_TRUE(map_grid(1, 1, 61, g));
    EXPECT_DOUBLE_EQ(g.step1, 2.0 / 30);
    EXPECT_DOUBLE_EQ(g.step2, 0.2);
    EXPECT_DOUBLE_EQ(g.x1_from, -1);
    EXPECT_DOUBLE_EQ(g.x1_to, 3);
    EXPECT_DOUBLE_EQ(g.x2_to, 3);
    // Around (20, -3) on 21 columns: reach 40, 10 columns a side.
    ASSERT_TRUE(map_grid(20, -3, 21, g));
    EXPECT_DOUBLE_EQ(g.step1, 4);
    EXPECT_DOUBLE_EQ(g.x1_from, -20);
    EXPECT_DOUBLE_EQ(g.x2_from, -43);
    EXPECT_FALSE(map_grid(1, 1e200, 61, g));
    EXPECT_FALSE(map_grid(NAN, 1, 61, g));
}

TEST(Map, ThePictureRowsTopFirstAtTheCellsCentres)
{
    // From (5, 5, 1), ni = 10, 6 figures: the square x1 from -5 to 15, x2 from
    // 15 (top) to -5, in 16 x 16 cells of 1.25, each start at its cell's
    // centre. By syssolve/model.py's reached_from on the same centres
    // (x2 = 15 - (r + 0.5) * 1.25, x1 = -5 + (c + 0.5) * 1.25): rows 10 and 11
    // (x2 = 1.875, 0.625) reach the root with x2 > 0, rows 12 and 13 (-0.625,
    // -1.875) the other, and the rest take more than 11 updates.
    MapGrid g;
    ASSERT_TRUE(map_grid(5, 5, 61, g));
    const char mark[] = "+-o!.";
    for (int r = 0; r < 16; ++r) {
        unsigned char cells[16];
        map_picture_row(g, 1, 10, tolerance(6), 16, r, cells);
        std::string row;
        for (unsigned char c : cells)
            row += mark[c];
        std::string want(16, r == 10 || r == 11 ? '+' : r == 12 || r == 13 ? '-' : '.');
        EXPECT_EQ(row, want) << "row " << r;
    }
}

} // namespace
