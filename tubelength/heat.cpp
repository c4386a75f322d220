#include "heat.h"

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
    auto integrand = [&](double tau) {
        double T = std::clamp(T1 - above * std::expm1(-tau), T1, T2);
        double c = fluid::Cp(T);
        return c / tube.h(T);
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

double simpson_error(double fine, double coarse)
{
    return (fine - coarse) / 15;
}

const char* mass_refusal(double mass)
{
    return mass > 0 ? nullptr : "La masa debe ser mayor que 0.";
}

namespace {

// The correlations at a temperature of the fluid.
const char* properties_refusal(double T)
{
    if (!(T > absolute_zero))
        return "La temperatura debe estar sobre el cero absoluto (-459.67 F).";
    if (!(fluid::Cp(T) > 0))
        return "Las propiedades del fluido no valen a esa temperatura: Cp <= 0.";
    if (!(fluid::k(T) > 0))
        return "Las propiedades del fluido no valen a esa temperatura: k <= 0.";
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
