#include "heat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using fluid::Cp;
using fluid::k;
using fluid::Visco;

TEST(Properties, ViscosityAtZeroIsTheBaseValue)
{
    EXPECT_EQ(Visco(0), 0.0332); // ((0 + 460) / 460)^0.935 = 1
}

TEST(Properties, MatchIndependentEvaluation)
{
    struct Case {
        double T, cp, k, mu;
    };
    // Python (math.pow, same order of operations), printed with repr():
    //   Cp = (3.46e-5*T + 0.251) - 14400/(T+460)**2
    //   k  = ((0.0088845765497 - 1.7362688615e-5*T) + 1.725994513e-7*T**2) - 1.7432556013e-10*T**3
    //   mu = ((T+460)/460)**0.935 * 0.0332
    // Cp(0) by hand: 0.251 - 14400/211600 = 0.18294706994...
    const Case cases[] = {
        {0.0, 0.18294706994328924, 0.0088845765497, 0.0332},
        {100.0, 0.20854163265306125, 0.008699976641070003, 0.039903897508498425},
        {212.5, 0.2265121440071309, 0.01131617286967131, 0.04735346912319882},
        {-40.0, 0.16798334693877554, 0.00986640005222832, 0.03049282052557525},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Cp(c.T), c.cp) << c.T;
        EXPECT_DOUBLE_EQ(k(c.T), c.k) << c.T;
        EXPECT_DOUBLE_EQ(Visco(c.T), c.mu) << c.T;
    }
}

// Equal to WANT as EXPECT_DOUBLE_EQ compares (within 4 ulps), an infinity
// the same infinity, NaN where WANT is NaN.
void expect_same(double got, double want, const char* what)
{
    if (std::isnan(want))
        EXPECT_TRUE(std::isnan(got)) << what << ": " << got << ", expected NaN";
    else if (std::isinf(want))
        EXPECT_EQ(got, want) << what;
    else
        EXPECT_DOUBLE_EQ(got, want) << what;
}

// t.h(100) and t.fT(100, 250) for a flow m [lb/hr] in a tube of D [ft]. The
// values are tubelength/model.py's (class Tube, in Python's own floats:
//   python3 -c "from model import Tube; t = Tube(m, D); t.nodes = {};
//               print(repr(t.h(100)), repr(t.fT(0, 100, 250)))"
// run in tubelength/). A degenerate flow gives what the arithmetic gives:
// no diameter, Re = inf, h = inf and fT = 0; no flow, h = 0 and fT = inf;
// a negative flow, Re^0.8 of a negative number, NaN.
TEST(FilmCoefficient, FlowsAndDiameters)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double m, D, h, fT;
    };
    const Case cases[] = {
        {"5000 lb/hr, 1 in", 5000, 1.0 / 12, 250.23036557128734, 5.555990568316284e-06},
        {"8000 lb/hr, 1 in", 8000, 1.0 / 12, 364.44835685537237, 3.814745010833252e-06},
        {"5000 lb/hr, 2 in", 5000, 2.0 / 12, 71.85980232551111, 1.934708287566278e-05},
        {"no diameter", 5000, 0, inf, 0},
        {"no flow", 0, 1.0 / 12, 0, inf},
        {"a negative flow", -5000, 1.0 / 12, nan, nan},
    };
    for (const Case& c : cases) {
        const Tube t{c.m, c.D};
        expect_same(t.h(100), c.h, c.what);
        expect_same(t.fT(100, 250), c.fT, c.what);
    }
    // Re^0.8 scales with m^0.8; the diameter enters as D^-1.8.
    EXPECT_NEAR(cases[1].h / cases[0].h, std::pow(8000.0 / 5000.0, 0.8), 1e-12);
    EXPECT_NEAR(cases[2].h / cases[0].h, std::pow(2.0, -1.8), 1e-12);
}

TEST(Integrand, ChangesSignAcrossSteamTemperature)
{
    const Tube t{5000, 1.0 / 12};
    EXPECT_GT(t.fT(249.9, 250), 0);
    EXPECT_LT(t.fT(250.1, 250), 0);
    EXPECT_TRUE(std::isinf(t.fT(250, 250)));
}

// Below absolute zero: T + 460 < 0 to the power 0.935 is NaN; at -460 the
// viscosity is 0 and Cp's 14400 / 0 is -inf (model.py gives the same).
TEST(Properties, AtAndBelowAbsoluteZero)
{
    const Tube t{5000, 1.0 / 12};
    EXPECT_TRUE(std::isnan(Visco(-461)));
    EXPECT_EQ(Visco(-460), 0.0);
    EXPECT_TRUE(std::isinf(Cp(-460)) && Cp(-460) < 0);
    EXPECT_TRUE(std::isnan(t.h(-460)));
}

TEST(Simpson, EvaluatesTheIntegrandOnceAtEachOf201Nodes)
{
    const Tube t{5000, 1.0 / 12};
    int calls = 0;
    double lo = 1e300, hi = -1e300;
    auto counting = [&](double T, double Ts) {
        ++calls;
        lo = std::fmin(lo, T), hi = std::fmax(hi, T);
        return t.fT(T, Ts);
    };
    double counted = simpson(counting, 60, 180, 250);
    EXPECT_EQ(calls, 201);
    EXPECT_EQ(lo, 60);
    EXPECT_EQ(hi, 180);
    EXPECT_EQ(counted, simpson(t, 60, 180, 250));
}

// An integrand that takes the node's index gets it: 0 at T1, 200 at T2, i
// at T1 + i (T2 - T1) / 200, each once, in the order T1, T2, 1 .. 199.
TEST(Simpson, TellsEachNodesIndex)
{
    std::vector<int> order;
    bool placed = true;
    auto indexed = [&](int i, double T, double) {
        order.push_back(i);
        placed = placed && T == (i == 200 ? 180.0 : i * ((180.0 - 60.0) / 200) + 60);
        return 1.0;
    };
    simpson(indexed, 60, 180, 250);
    std::vector<int> expected{0, 200};
    for (int i = 1; i < 200; ++i)
        expected.push_back(i);
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(placed);
}

TEST(Simpson, ExactForCubics)
{
    // Simpson's rule integrates polynomials up to degree 3 exactly:
    // the integral of T^3 - 2T over [1, 3] is (81 - 1)/4 - (9 - 1) = 12.
    auto cubic = [](double T, double) { return T * T * T - 2 * T; };
    EXPECT_NEAR(simpson(cubic, 1, 3, 0), 12.0, 1e-12);
}

TEST(Simpson, AgreesWithAdaptiveQuadratureToSimpsonsError)
{
    // m = 5000 lb/hr, D = 1 in, 60 F to 180 F, steam at 250 F.
    // scipy.integrate.quad of the same integrand (tubelength/model.py, Tube.fT),
    // epsabs 1e-14, epsrel 1e-13: 0.0008282998795123438 (error estimate 9e-18).
    // Simpson's error on 200 intervals, from Richardson, (S100 - S200)/15 =
    // 1.373e-13: the difference below must be that and no more.
    const Tube t{5000, 1.0 / 12};
    const double quad = 0.0008282998795123438;
    double area = simpson(t, 60, 180, 250);
    EXPECT_NEAR(area - quad, 1.373e-13, 0.01e-13);
    // Length: 5000 / (pi / 12) * quad = 15.819362422417303 ft.
    EXPECT_NEAR(t.Longitud(area), 15.819362422417303, 1e-8);
}

TEST(Simpson, EqualLimitsGiveZeroWithTheIntegrandsSign)
{
    const Tube t{5000, 1.0 / 12};
    double above = t.Longitud(simpson(t, 100, 100, 250));
    double below = t.Longitud(simpson(t, 300, 300, 250));
    EXPECT_EQ(above, 0.0);
    EXPECT_FALSE(std::signbit(above));
    EXPECT_EQ(below, 0.0);
    EXPECT_TRUE(std::signbit(below));
}

// The integrand's values at the 201 nodes, as simpson took them.
struct Nodes {
    double f[intervals + 1];
    auto values() const
    {
        return [this](int i) { return f[i]; };
    }
};

TEST(Richardson, ExactForAQuartic)
{
    // For T^4 the rule's error is all in its h^4 term, so the estimate is the
    // error itself. By hand: the integral over [0, 2] is 32/5 = 6.4, and the
    // composite rule's error -(b - a) h^4 f''''/180 with h = 0.01 and
    // f'''' = 24 is -2 * 1e-8 * 24 / 180 = -(8/3)e-9.
    Nodes n;
    auto quartic = [&](int i, double T, double) { return n.f[i] = T * T * T * T; };
    double fine = simpson(quartic, 0, 2, 0);
    double estimate = simpson_error(fine, simpson_half(n.values(), 0, 2));
    EXPECT_NEAR(6.4 - fine, -8.0 / 3 * 1e-9, 1e-14);
    EXPECT_NEAR(estimate, -8.0 / 3 * 1e-9, 1e-14);
}

TEST(Richardson, TheCoarseRuleTakesTheEvenNodesOnly)
{
    // The odd nodes not-a-number: the rule on 100 intervals never reads them.
    // T^2 over [1, 3] is (27 - 1)/3 = 26/3, exact for Simpson at any step.
    Nodes n;
    for (int i = 0; i <= intervals; ++i) {
        double T = 1 + i * 0.01;
        n.f[i] = i % 2 ? NAN : T * T;
    }
    EXPECT_NEAR(simpson_half(n.values(), 1, 3), 26.0 / 3, 1e-13);
}

TEST(Richardson, EstimatesTheTubesErrorAgainstAdaptiveQuadrature)
{
    // The typical run (as above): quad's integral less the rule's is the true
    // error, about -1.373e-13; the estimate must be it within 2 %.
    const Tube t{5000, 1.0 / 12};
    Nodes n;
    auto kept = [&](int i, double T, double Ts) { return n.f[i] = t.fT(T, Ts); };
    double fine = simpson(kept, 60, 180, 250);
    double truth = 0.0008282998795123438 - fine;
    double estimate = simpson_error(fine, simpson_half(n.values(), 60, 180));
    EXPECT_NEAR(estimate / truth, 1, 0.02) << estimate << " against " << truth;
}

// ---- the rule that converges where Simpson's on 200 intervals cannot ---------

TEST(Kronrod, ExactForPolynomialsOfItsDegree)
{
    // The 15-point Kronrod rule integrates x^k exactly up to k = 22 and its
    // 7 Gauss nodes up to k = 13: over [0, 1] that is 1 / (k + 1), by hand.
    // A wrong digit in a node or weight shows here far above the rounding.
    for (int k = 0; k <= 22; ++k) {
        auto power = [k](double x) { return std::pow(x, k); };
        Panel p = kronrod15(power, 0, 1);
        EXPECT_NEAR(p.value, 1.0 / (k + 1), 4e-16) << "x^" << k;
        if (k <= 13) {
            EXPECT_LT(p.error, 4e-16) << "x^" << k << ": the Gauss rule is exact too";
        }
    }
    auto x14 = [](double x) { return std::pow(x, 14); };
    EXPECT_GT(kronrod15(x14, 0, 1).error, 1e-10); // past the Gauss rule's degree
}

TEST(Kronrod, HalvesTowardsAnEndsSingularity)
{
    // By hand: the integral of x^-0.6 over [0, 1] is 1 / 0.4 = 2.5, and of
    // sqrt(x) 2/3. Both ends' kinks are halved towards until the estimate
    // is below 1e-12 of the value, and the estimate bounds the true error.
    struct Case {
        double (*f)(double);
        double truth;
    };
    const Case cases[] = {
        {[](double x) { return std::pow(x, -0.6); }, 2.5},
        {[](double x) { return std::sqrt(x); }, 2.0 / 3},
    };
    for (const Case& c : cases) {
        Quadrature q = adaptive_kronrod(c.f, 0.0, 1.0, 1e-12, 1000);
        EXPECT_TRUE(q.converged) << c.truth;
        EXPECT_LE(std::fabs(q.value - c.truth), q.error) << c.truth;
        EXPECT_LE(q.error, 1e-12 * c.truth) << c.truth;
    }
}

TEST(Kronrod, SaysWhenItCannotReachTheTolerance)
{
    // A jump at 1/3 (no double between a panel's ends is ever at it) with
    // only 20 panels: the estimate stays above 1e-12 and says so.
    auto step = [](double x) { return x < 1.0 / 3 ? 0.0 : 1.0; };
    Quadrature q = adaptive_kronrod(step, 0.0, 1.0, 1e-12, 20);
    EXPECT_FALSE(q.converged);
    EXPECT_LE(std::fabs(q.value - 2.0 / 3), q.error);
    // Not a number anywhere: never converged.
    auto nan = [](double) { return NAN; };
    EXPECT_FALSE(adaptive_kronrod(nan, 0.0, 1.0, 1e-12, 20).converged);
}

// The length by the converged rule against mpmath (40 digits, tanh-sinh on
// panels that shrink geometrically towards T2, for the doubles nearest the
// entries):
//   f = Cp / ((Ts - T) h), each correlation as in heat.cpp, in mpf;
//   L = m / (pi D) * mp.quad(f, [T1, ..., T2 - 4 gap, T2 - 2 gap, T2 - gap, T2])
// with gap = Ts - T2. Near the steam (Ts - T2 from 70 to 1e-9 F), near
// Cp = 0 at T1 = -216.8 F and near k = 0 at T2 = 941.8 F, the converged
// length holds to 1e-12 and within its own error estimate, and Simpson's
// rule on 200 intervals is off by more than 1e-6 wherever the line that
// says so must be written. From -216.8 F to 941.8 F the length holds to
// 1e-11 only: Cp(-216.8) = 2.9e-5 is 0.2435 less 0.2435 in doubles, so the
// correlation itself keeps 1e-12 of it near T1, which no rule can mend.
TEST(ConvergedRule, MatchesHighPrecisionQuadrature)
{
    struct Case {
        double m, T1, T2, Ts, inches, truth;
        bool simpson_off; // Simpson's length off by more than 1e-6
        double holds = 1e-12;
    };
    const Case cases[] = {
        {5000, 60, 180, 250, 1, 15.819362422417307, false},
        {5000, 60, 180, 190, 1, 40.589768380067124, false}, // off by 1.6e-7
        {5000, 60, 180, 181, 1, 75.687699867322225, true},
        {5000, 60, 180, 180.1, 1, 111.68366658636151, true},
        {5000, 60, 180, 180.001, 1, 183.83698749931844, true},
        {5000, 60, 180, 180.000001, 1, 292.07721514715065, true},
        {5000, 60, 180, 180.000000001, 1, 400.31763105926642, true},
        {5000, 800, 941.8, 950, 1, 246.18807809518024, true},
        {5000, -216.8, -100, 250, 1, 1.4660132128687721, true},
        {1000, -216.8, 941.8, 941.9, 0.5, 1338.4959032875464, true, 1e-11},
        {20000, 60, 245, 250, 2, 128.05929471605148, true},
    };
    for (const Case& c : cases) {
        const Tube t{c.m, c.inches / 12};
        Quadrature q = converged_area(t, c.T1, c.T2, c.Ts);
        double L = t.Longitud(q.value);
        double error = t.Longitud(q.error);
        EXPECT_NEAR(L, c.truth, c.holds * c.truth) << c.T1 << " " << c.T2 << " " << c.Ts;
        if (c.holds == 1e-12) {
            EXPECT_LE(std::fabs(L - c.truth), error + 4e-16 * c.truth) << c.Ts;
        }
        double simpson_L = t.Longitud(simpson(t, c.T1, c.T2, c.Ts));
        EXPECT_EQ(std::fabs(simpson_L - c.truth) > simpson_off * c.truth, c.simpson_off) << c.Ts;
    }
}

// Near k's zero the integrand's own rounding, not the rule, limits the
// converged length: the error with it covers the true length (mpmath's, as
// above: tubelength/estimates.py's true_length), and elsewhere it adds next
// to nothing.
TEST(ConvergedRule, TheIntegrandsRoundingIsCounted)
{
    struct Case {
        double m, T1, T2, Ts, inches, truth;
    };
    const Case near_zero[] = {
        {5000, 900, 941.8032, 941.81, 1, 17399.101695928228},
        {5000, 941.8032, 941.80322, 941.81, 1, 345.91223684544684},
        {1000, -216.8168, 941.8032, 941.9, 0.5, 1593.9371536600588},
    };
    for (const Case& c : near_zero) {
        const Tube t{c.m, c.inches / 12};
        Quadrature q = converged_area(t, c.T1, c.T2, c.Ts);
        EXPECT_LE(std::fabs(t.Longitud(q.value) - c.truth), t.Longitud(q.error + q.rounding)) << c.T1 << " " << c.T2;
        EXPECT_GT(q.rounding, q.error) << c.T1 << " " << c.T2;
    }
    const Tube t{5000, 1.0 / 12};
    Quadrature q = converged_area(t, 60, 180, 250);
    EXPECT_LT(q.rounding, 1e-13 * q.value);
}

TEST(ConvergedRule, EqualLimitsAndFarSteam)
{
    const Tube t{5000, 1.0 / 12};
    EXPECT_EQ(converged_area(t, 100, 100, 250).value, 0.0);
    // Steam at 1e300 F: the integrand is Cp / (h Ts) to 1e-298 of it, so
    // the integral is Ts^-1 times that of Cp / h, which Simpson's rule
    // takes to its own 1e-12 here; T never loses its digits to Ts.
    Quadrature far = converged_area(t, 60, 180, 1e300);
    double simpson_area = simpson(t, 60, 180, 1e300);
    EXPECT_TRUE(far.converged);
    EXPECT_NEAR(far.value / simpson_area, 1, 1e-11);
}

TEST(ConvergedRule, RichardsonHoldsWithinAFactorOfTwo)
{
    struct Case {
        double richardson, truth, resolution;
        bool holds;
    };
    const Case cases[] = {
        {-2.62e-9, -2.63e-9, 1e-15, true},  // the typical run
        {-1.5, -11.48, 1e-12, false},       // 180.1 F steam: 7 times too small
        {-4.47e-4, -5.37e-4, 1e-12, true},  // 245 F out of 250 F
        {2.05e-6, 1.15e-5, 1e-14, false},   // Cp near 0 at T1
        {3e-9, -3e-9, 1e-15, false},        // the wrong sign
        {4.1e-9, 2e-9, 1e-15, false},       // just over twice
        {1e-15, 2e-15, 1e-15, true},        // both below the resolution
        {1e-13, 2e-15, 1e-15, false},       // far above an error the rule does not see
    };
    for (const Case& c : cases)
        EXPECT_EQ(richardson_holds(c.richardson, c.truth, c.resolution), c.holds) << c.richardson << " " << c.truth;
}

TEST(ConvergedRule, DecimalsHeldByAnError)
{
    struct Case {
        double error;
        int decimals;
    };
    // The last decimal shown is within half a unit: 0.5e-8 keeps all 8.
    const Case cases[] = {{0, 8}, {5e-9, 8}, {6e-9, 7}, {4e-4, 3}, {0.5, 0}, {7, 0}, {NAN, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(decimals_held(c.error), c.decimals) << c.error;
}

} // namespace

// The data for which the length answers the question. Each row: the rule's
// verdict on an entry given the entries before it; the bounds of Cp and k
// by hand and with Python (the correlations as above): Cp(-220) = -0.0066,
// Cp(-215) = 0.0037; k(940) = 0.00028, k(960) = -0.0029.
// Each bound covers the property's distance from its formula's exact value
// on the same double (mpmath at 40 digits, the coefficients as the doubles
// the program has), near the zeros too, where the value is rounding alone;
// and it stays a few units of the terms', far from the value elsewhere.
TEST(Properties, RoundingBoundsHold)
{
    const struct {
        double T, exact;
    } ks[] = {
        {941.8032573446023, 5.3384505170395312e-17}, {941.8032573446025, 3.5634569103241243e-17},
        {941.80325734, 7.186240463049914e-13},     {941.8032, 8.9532168647690198e-9},
        {941.8, 5.0856610735816269e-7},            {500, 0.021562400050950002},
        {60, 0.0084265189364919207},               {-100, 0.012521165484330001},
    }, cps[] = {
        {-216.8168802744397, 1.3220637541735134e-16}, {-216.81688027, 9.0446447975923399e-12},
        {-216.8168, 1.6353426847714412e-7},          {-216.8, 3.4384819944575905e-5},
        {60, 0.19982156213017752},
    };
    for (const auto& c : ks) {
        EXPECT_LE(std::fabs(fluid::k(c.T) - c.exact), fluid::k_rounding(c.T)) << c.T;
        EXPECT_LT(fluid::k_rounding(c.T), 1e-15) << c.T;
    }
    for (const auto& c : cps) {
        EXPECT_LE(std::fabs(fluid::Cp(c.T) - c.exact), fluid::Cp_rounding(c.T)) << c.T;
        EXPECT_LT(fluid::Cp_rounding(c.T), 1e-15) << c.T;
    }
}

TEST(Refusals, EachRuleAtTheEntryThatCompletesIt)
{
    const char* mass = "La masa debe ser mayor que 0.";
    const char* zero = "La temperatura debe estar sobre el cero absoluto (-459.67 F).";
    const char* cp = "Las propiedades del fluido no valen a esa temperatura: Cp <= 0.";
    const char* kk = "Las propiedades del fluido no valen a esa temperatura: k <= 0.";
    const char* order = "La temperatura de salida no puede ser menor que la de entrada.";
    const char* steam = "La temperatura del vapor debe ser mayor que la de salida.";
    const char* diameter = "El diametro debe ser mayor que 0.";
    const char* k_unresolved = "La correlacion no resuelve esa temperatura: k es alli casi 0, y su redondeo pasa de 1e-7 de su valor.";
    const char* cp_unresolved = "La correlacion no resuelve esa temperatura: Cp es alli casi 0, y su redondeo pasa de 1e-7 de su valor.";
    const struct {
        const char* what;
        const char* refusal;
        const char* expected; // nullptr: taken
    } cases[] = {
        {"m = 5000", mass_refusal(5000), nullptr},
        {"m = 1e-300", mass_refusal(1e-300), nullptr},
        {"m = 0", mass_refusal(0), mass},
        {"m = -0", mass_refusal(-0.0), mass},
        {"m < 0", mass_refusal(-5000), mass},
        {"T1 = 60", inlet_refusal(60), nullptr},
        {"T1 at absolute zero", inlet_refusal(-459.67), zero},
        {"T1 below it", inlet_refusal(-500), zero},
        {"T1 = -220: Cp < 0", inlet_refusal(-220), cp},
        {"T1 = -215: Cp > 0", inlet_refusal(-215), nullptr},
        {"T1 = 960: k < 0", inlet_refusal(960), kk},
        {"T2 = 180 after 60", outlet_refusal(60, 180), nullptr},
        {"T2 = T1", outlet_refusal(60, 60), nullptr},
        {"T2 just below T1", outlet_refusal(60, 59.999), order},
        {"T2 = 940 after 60", outlet_refusal(60, 940), nullptr},
        {"T2 = 960 after 60: k < 0", outlet_refusal(60, 960), kk},
        // Within k's and Cp's own rounding of 0 (their values there:
        // rounding_bounds_hold below), and just out of it.
        {"T1 at k's zero, k 5e-17", inlet_refusal(941.8032573446023), k_unresolved},
        {"T2 at k's zero", outlet_refusal(900, 941.8032573446025), k_unresolved},
        {"T2 7e-13 of k", outlet_refusal(900, 941.80325734), k_unresolved},
        {"T2 9e-9 of k: resolved", outlet_refusal(900, 941.8032), nullptr},
        {"T1 at Cp's zero, Cp 1e-16", inlet_refusal(-216.8168802744397), cp_unresolved},
        {"T1 9e-12 of Cp", inlet_refusal(-216.81688027), cp_unresolved},
        {"T1 1.6e-7 of Cp: resolved", inlet_refusal(-216.8168), nullptr},
        {"Ts above T2", steam_refusal(180, 250), nullptr},
        {"Ts = T2", steam_refusal(180, 180), steam},
        {"Ts below T2", steam_refusal(180, 160), steam},
        {"D = 1 in", diameter_refusal(1), nullptr},
        {"D = 0", diameter_refusal(0), diameter},
        {"D < 0", diameter_refusal(-1), diameter},
    };
    for (const auto& c : cases) {
        if (c.expected)
            EXPECT_STREQ(c.refusal, c.expected) << c.what;
        else
            EXPECT_EQ(c.refusal, nullptr) << c.what << ": " << c.refusal;
    }
}

// The length's verdict, and its integral the same bits as simpson's.
const char* length_refused(const Tube& t, double T1, double T2, double Ts)
{
    double area = 0;
    const char* refusal = length_refusal(t, t, T1, T2, Ts, area);
    EXPECT_TRUE(refusal || area == simpson(t, T1, T2, Ts));
    return refusal;
}

TEST(Refusals, ALengthOnlyWhereTheArithmeticHoldsAtEveryNode)
{
    const char* range = "Con estos datos el calculo sale fuera de rango.";
    {
        const Tube t{5000, 1.0 / 12};
        EXPECT_EQ(length_refused(t, 60, 180, 250), nullptr);
        EXPECT_EQ(length_refused(t, 60, 60, 250), nullptr); // a length of 0
        // T2 an ulp below Ts: a huge integrand at the last node, finite.
        EXPECT_EQ(length_refused(t, 60, 180, std::nextafter(180.0, 200.0)), nullptr);
    }
    {
        // m / (pi D) alone overflows: 1e308 / (pi 1e-300 / 12).
        const Tube t{1e308, 1e-300 / 12};
        EXPECT_STREQ(length_refused(t, 60, 180, 250), range);
    }
    {
        // The film coefficient overflows while m / (pi D) = 3.2e199 does not:
        // (0.023 k / D) ~ 2e196 times Re^0.8 ~ (3.6e201)^0.8 ~ 1e161. Every
        // fT is then 0 and the length would print as 0: refused all the same.
        const Tube t{1, 1e-200};
        ASSERT_TRUE(std::isinf(t.h(100)));
        EXPECT_STREQ(length_refused(t, 60, 180, 250), range);
    }
}

// ---- the rule's convergence, measured --------------------------------------

namespace {

TEST(Orders, SimpsonOnTwoHundredIsTheRulesOwnSum)
{
    Tube tube{5000, 1.0 / 12};
    EXPECT_EQ(simpson_on(intervals, tube, 60, 180, 250), simpson(tube, 60, 180, 250));
}

TEST(Orders, TheObservedOrderWithTheDecimalsItHolds)
{
    struct Case {
        double coarse, known_coarse, fine, known_fine;
        double order;
        int decimals;
    };
    // By hand: log2(16 / 1) = 4. With the fine error known to 0.0069 the
    // order lies within log2(16 / 1.0069) = 3.99008 and log2(16 / 0.9931)
    // = 4.00999: 0.00999 off, one decimal; with 0.07, log2(1 / 0.93) =
    // 0.105 off, none. An error within 4 times what is known, or 0, tells
    // no order (with 0.26, log2(1 / 0.74) = 0.434 off, 0 decimals else).
    const Case cases[] = {
        {16e-6, 1e-15, 1e-6, 1e-15, 4, 2},
        {-16, 0, -1, 0.0069, 4, 1},
        {16, 0, 1, 0.07, 4, 0},
        {16, 0, 1, 0.3, 4, -1},
        {16, 0, 1, 0.26, 4, -1}, // 0.434 off, but the error within 4 times 0.26
        {1e-12, 1e-12, 1e-13, 1e-15, 0, -1},
        {0, 1e-15, 0, 1e-15, 0, -1},
    };
    for (const Case& c : cases) {
        int decimals = 5;
        double p = observed_order({2, 1, c.coarse, c.known_coarse}, {4, 1, c.fine, c.known_fine}, decimals);
        EXPECT_EQ(decimals, c.decimals) << c.coarse << " " << c.fine << " " << c.known_fine;
        if (c.decimals >= 0) {
            EXPECT_NEAR(p, c.order, 1e-12);
        }
    }
}

TEST(Orders, AnErrorToTheFiguresItHolds)
{
    struct Case {
        double value, known;
        int figures;
    };
    // By hand: -9.774e-10 known to 1.1e-12 keeps 2 figures (half a unit of
    // the 2nd is 5e-12, of the 3rd 5e-13); 0.1169 known to 1e-12 all 7; an
    // error within what is known of it, none; 1000 known to exactly half a
    // unit of its 1st figure, 1.
    const Case cases[] = {{-9.774102e-10, 1.1e-12, 2}, {-0.1169433858107336, 1e-12, 7}, {3e-14, 2.3e-13, 0},
                          {1000, 500, 1}, {0, 1e-15, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(figures_held(c.value, c.known), c.figures) << c.value;
}

// --orden's rows for the one-inch tube of 5000 lb/hr from T1 to T2, steam
// at Ts, as the program takes them.
std::vector<Doubling> tube_doublings(double T1, double T2, double Ts)
{
    Tube tube{5000, 1.0 / 12};
    Quadrature c = converged_area(tube, T1, T2, Ts);
    return doublings(tube, T1, T2, Ts, tube.Longitud(c.value), tube.Longitud(c.error + 2 * c.rounding));
}

TEST(Orders, TheTypicalTubeReachesFourThenItsRounding)
{
    // Python, the same formulas in floats (tubelength/model.py's doublings
    // and observed_order): n = 2 gives 15.93630580822804 ft, 0.1169433858107336
    // short of the converged length; n = 256 is 9.77410152813718e-10 short;
    // the orders 3.2856, 3.6899, 3.8970, 3.9713, 3.9926, 3.9981, 3.9995 to
    // two decimals, 3.99998 at 512 to one, then the errors at their rounding
    // from 1024 on: the table ends at 65536.
    std::vector<Doubling> rows = tube_doublings(60, 180, 250);
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows.back().n, 65536);
    EXPECT_NEAR(rows[0].length, 15.93630580822804, 1e-12);
    EXPECT_NEAR(rows[0].error, -0.1169433858107336, 1e-12);
    EXPECT_NEAR(rows[7].error, -9.77410152813718e-10, 1e-14);
    const int held[] = {2, 2, 2, 2, 2, 2, 2, 1, -1, -1, -1, -1, -1, -1, -1};
    for (std::size_t k = 1; k < rows.size(); ++k) {
        int decimals = 5;
        double p = observed_order(rows[k - 1], rows[k], decimals);
        EXPECT_EQ(decimals, held[k - 1]) << rows[k].n;
        if (k >= 5 && decimals >= 0) {
            EXPECT_NEAR(p, 4, 0.01) << rows[k].n;
        }
    }
}

TEST(Orders, NearTheSteamTheTableGoesOnWhileAnOrderShows)
{
    // Ts 0.1 F above T2: from n = 4 the order is 1.05 (Python, as above),
    // short of 4; it reaches 4 only past 65536 intervals, and the table goes
    // on to 131072, where the errors reach their rounding.
    std::vector<Doubling> rows = tube_doublings(60, 180, 180.1);
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows.back().n, 131072);
    int decimals = 5;
    EXPECT_NEAR(observed_order(rows[1], rows[2], decimals), 1.0545431869506687, 1e-9);
    EXPECT_EQ(decimals, 2);
}

TEST(Orders, ASumInPiecesIsTheSumAtOnce)
{
    // The same additions in the same order: the same bits, in pieces of any
    // size, as on the page (which draws between them).
    Tube tube{5000, 1.0 / 12};
    for (int n : {2, 200, 8192, 65536}) {
        for (int piece : {1, 1000, 8192, 1 << 20}) {
            SimpsonSum sum = simpson_start(n, tube, 60, 180, 180.1);
            while (simpson_more(sum, tube, 60, 180.1, piece)) {
            }
            EXPECT_EQ(simpson_value(sum), simpson_on(n, tube, 60, 180, 180.1)) << n << " " << piece;
        }
    }
}

} // namespace
