#include "heat.h"

#include "figures.h"

#include <algorithm>
#include <cmath>

// The correlations keep the order of operations they are stated in (the
// parentheses, powers through pow): with -ffp-contract=off that order fixes
// every bit of the integrand, and so the printed length. Do not reorder or
// simplify them.

namespace fluid {

double Cp(double T)
{
    double c = (3.46e-5 * T + 0.251) - 14400 / std::pow(T + 460, 2);
    return c;
}

double k(double T)
{
    double k0 = ((0.0088845765497 - 1.7362688615e-5 * T) + 1.725994513e-7 * std::pow(T, 2))
                - 1.7432556013e-10 * std::pow(T, 3);
    return k0;
}

double Visco(double T)
{
    double mu = std::pow((T + 460) / 460, 0.935) * 0.0332;
    return mu;
}

namespace {

// 8 units of 2^-53, the rounding of a few operations on a value.
constexpr double roundings = 8 * 0x1p-53;

} // namespace

// The bounds need not be the bits of the correlations: T * T for their
// powers will do.
double Cp_rounding(double T)
{
    double q = (T + 460) * (T + 460);
    double terms = std::fabs(3.46e-5 * T) + 0.251 + 14400 / q;
    double slope = 3.46e-5 + 28800 / (q * std::fabs(T + 460)); // |dCp/dT|
    return roundings * (terms + slope * std::fabs(T));
}

double k_rounding(double T)
{
    double t = std::fabs(T);
    double terms = 0.0088845765497 + 1.7362688615e-5 * t + 1.725994513e-7 * t * t + 1.7432556013e-10 * t * t * t;
    double slope = std::fabs(-1.7362688615e-5 + 2 * 1.725994513e-7 * T - 3 * 1.7432556013e-10 * T * T);
    return roundings * (terms + slope * t);
}

} // namespace fluid

double Tube::h(double T) const
{
    double k0 = fluid::k(T);
    double mu = fluid::Visco(T);
    double c = fluid::Cp(T);
    double h0 = ((0.023 * k0) / D) * std::pow((4 * m) / ((pi * D) * mu), 0.8)
                * std::pow((mu * c) / k0, 0.4);
    return h0;
}

Node Tube::node(double T, double Ts) const
{
    double c = fluid::Cp(T);
    double h0 = h(T);
    double ft0 = c / ((Ts - T) * h0);
    return {c, h0, ft0};
}

double Tube::fT(double T, double Ts) const
{
    return node(T, Ts).fT;
}

double Tube::Longitud(double Area) const
{
    return (m / (pi * D)) * Area;
}

Quadrature converged_area(const Tube& tube, double T1, double T2, double Ts)
{
    // T = Ts - (Ts - T1) e^-tau = T1 - (Ts - T1) expm1(-tau), exact at tau =
    // 0 and without cancellation when Ts is far above T1; the span from
    // log1p, exact when T2 is all but at T1. Rounding can take T a hair past
    // T2, where k or Cp may already have turned: it is kept inside.
    double above = Ts - T1;
    double span = std::log1p((T2 - T1) / (Ts - T2));
    // Each value with a bound on its rounding: as the integrand goes as
    // k^-0.6 Cp^0.6, 0.6 of each property's relative rounding, and some for
    // the other operations.
    auto integrand = [&](double tau) {
        double T = std::clamp(T1 - above * std::expm1(-tau), T1, T2);
        double c = fluid::Cp(T);
        double f = c / tube.h(T);
        double relative = 0.6 * (fluid::k_rounding(T) / std::fabs(fluid::k(T)) + fluid::Cp_rounding(T) / std::fabs(c))
                          + 64 * 0x1p-53;
        return Rounded{f, std::fabs(f) * relative};
    };
    return adaptive_kronrod(integrand, 0.0, span, 1e-13, 1000);
}

bool richardson_holds(double richardson, double truth, double resolution)
{
    if (std::fabs(truth) <= 3 * resolution)
        return std::fabs(richardson) <= 6 * resolution;
    double ratio = richardson / truth;
    return ratio >= 0.5 && ratio <= 2;
}

int decimals_held(double error)
{
    int decimals = 8;
    while (decimals > 0 && !(error <= 0.5 * std::pow(10.0, -decimals)))
        --decimals;
    return decimals;
}

SimpsonSum simpson_start(int n, const Tube& tube, double T1, double T2, double Ts)
{
    // The ends first, as simpson_on takes them.
    SimpsonSum sum{n, (T2 - T1) / n, 0, 0};
    sum.fa = tube(T1, Ts);
    sum.fb = tube(T2, Ts);
    return sum;
}

bool simpson_more(SimpsonSum& sum, const Tube& tube, double T1, double Ts, int most)
{
    int last = std::min(sum.n - 1, sum.next + most - 1);
    for (int i = sum.next; i <= last; ++i) {
        double v = tube(i * sum.DT + T1, Ts);
        if (i % 2 == 0)
            sum.sp = sum.sp + v;
        else
            sum.si = sum.si + v;
    }
    sum.next = last + 1;
    return sum.next <= sum.n - 1;
}

double simpson_value(const SimpsonSum& sum)
{
    return (sum.DT / 3) * ((((sum.sp + sum.sp) + sum.fa) + 4 * sum.si) + sum.fb);
}

int figures_held(double value, double known)
{
    return known >= 0 ? figures_within(std::fabs(value), known, 7) : 0;
}

double observed_order(const Doubling& coarse, const Doubling& fine, int& decimals)
{
    double p;
    decimals = log2_ratio_held(std::fabs(coarse.error), coarse.known, std::fabs(fine.error), fine.known, 2, p);
    return p;
}

double simpson_error(double fine, double coarse)
{
    return (fine - coarse) / 15;
}

const char* mass_refusal(double mass)
{
    return mass > 0 ? nullptr : "La masa debe ser mayor que 0.";
}

namespace {

// The correlations at a temperature of the fluid: Cp and k above 0, each
// resolved there, not all but 0 within its own rounding.
const char* properties_refusal(double T)
{
    if (!(T > absolute_zero))
        return "La temperatura debe estar sobre el cero absoluto (-459.67 F).";
    if (!(fluid::Cp(T) > 0))
        return "Las propiedades del fluido no valen a esa temperatura: Cp <= 0.";
    if (!(fluid::k(T) > 0))
        return "Las propiedades del fluido no valen a esa temperatura: k <= 0.";
    if (!(fluid::Cp_rounding(T) <= resolved * fluid::Cp(T)))
        return "La correlacion no resuelve esa temperatura: Cp es alli casi 0, y su redondeo pasa de 1e-7 de su valor.";
    if (!(fluid::k_rounding(T) <= resolved * fluid::k(T)))
        return "La correlacion no resuelve esa temperatura: k es alli casi 0, y su redondeo pasa de 1e-7 de su valor.";
    return nullptr;
}

} // namespace

const char* inlet_refusal(double T1)
{
    return properties_refusal(T1);
}

const char* outlet_refusal(double T1, double T2)
{
    if (T2 < T1)
        return "La temperatura de salida no puede ser menor que la de entrada.";
    return properties_refusal(T2);
}

const char* steam_refusal(double T2, double Ts)
{
    return Ts > T2 ? nullptr : "La temperatura del vapor debe ser mayor que la de salida.";
}

const char* diameter_refusal(double inches)
{
    return inches > 0 ? nullptr : "El diametro debe ser mayor que 0.";
}

const char* const out_of_range = "Con estos datos el calculo sale fuera de rango.";
