// tubelength: tube length of a shell-and-tube heat exchanger heated by
// saturated steam, by Simpson's rule over the fluid's properties.
//
// The dialogue's texts are the program's own words, letter for letter
// ("ls tuberia" included): users' scripts and the transcripts compare them
// byte for byte.
#include "entry.h"
#include "heat.h"
#include "numout.h"
#include "out.h"
#include "screen.h"
#include "steps.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Written with --help.
const char help[] =
    "Uso: tubelength [--pasos] [--error] [--orden] | --help | --version\n"
    "\n"
    "Calcula la longitud de la tuber\xed" "a de un intercambiador de calor de tubos\n"
    "y coraza en el que un fluido se calienta con vapor saturado,\n"
    "  L = m / (pi D) * integral de T1 a T2 de Cp(T) / (h(T) (Ts - T)) dT,\n"
    "con la regla de Simpson en 200 intervalos.\n"
    "\n"
    "Pide los datos en la terminal: la masa [lb/hr], las temperaturas de\n"
    "entrada, de salida y del vapor saturado [F] y el di\xe1metro [pulgadas].\n"
    "Hay longitud con m > 0, D > 0, T1 <= T2 < Ts (el vapor calienta el fluido\n"
    "hacia su temperatura, no m\xe1s all\xe1) y temperaturas sobre el cero\n"
    "absoluto en las que Cp y k son positivos y mayores que su propio redondeo;\n"
    "otros datos se rechazan.\n"
    "Tambi\xe9n los lee de una tuber\xed" "a, por ejemplo:\n"
    "  printf '5000 60 180 250 1\\n' | tubelength\n"
    "\n"
    "Con --pasos, tras el resultado, la tabla de los 201 nodos de Simpson: i, T,\n"
    "Cp(T), h(T), fT(T, Ts) y el peso del nodo (1, 4, 2, ..., 2, 4, 1).\n"
    "\n"
    "La integral se calcula tambi\xe9n con una regla que converge cerca de Ts y\n"
    "donde k o Cp tienden a 0 (Gauss-Kronrod adaptativa, en ln(Ts - T)): si la\n"
    "de Simpson difiere de ella en m\xe1s de 1e-6, una l\xednea lo dice y da esa\n"
    "longitud, con los decimales que sostiene.\n"
    "\n"
    "Con --error, tras el resultado, el error estimado de la longitud de\n"
    "Simpson, en pies y relativo: el de Richardson (la diferencia con la regla\n"
    "en 100 intervalos, de los mismos nodos, entre 15) donde vale, o si no la\n"
    "diferencia con la regla que converge; y la longitud corregida, la de esa\n"
    "regla.\n"
    "\n"
    "Con --orden, tras el resultado, la tabla de la convergencia de Simpson: n\n"
    "(2, 4, 8, ..., hasta 65536 o, mientras el orden se mida, 1048576\n"
    "intervalos), la longitud L en n intervalos, su error (la longitud de la\n"
    "regla que converge menos L) y el orden observado, log2 del cociente entre\n"
    "el error en n/2 y en n: 4 donde el integrando es suave, menos cerca de Ts;\n"
    "\"redondeo\" donde los errores no pasan de su redondeo.\n"
    "\n"
    "Estado de salida: 0 si llega al resultado; 1 si, con la entrada\n"
    "redirigida, un dato no es un n\xfamero, est\xe1 fuera de rango, no da\n"
    "longitud o falta, o si no se pudo escribir la salida; 2 si un argumento no\n"
    "es v\xe1lido.\n"
    "\n"
    "M\xe1s informaci\xf3n: man tubelength\n";

} // namespace

int main(int argc, char** argv)
{
    CommandLine run = console_open("tubelength", argc, argv, help);
    if (!run.dialogue)
        return run.status;
    bool pasos = run.pasos;
    bool error = run.error;
    bool orden = run.orden;

    write_at(15, 2, "Programa que calcula la longitud de ls tuberia de un");
    write_at(15, 3, "Intercambiador de Calor de Tubos y Coraza.");
    write_at(15, 4, "Escribe los datos solicitados");
    // Data for which no length answers the question are refused, each rule
    // at the entry that completes it, so that at the keyboard that entry
    // alone is asked again.
    Tube tube;
    write_at(15, 6, "masa [lb/hr] = ");
    if (!read_real(tube.m, mass_refusal))
        return console_refused();
    write_at(15, 7, "Temperatura de entrada [F] = ");
    double T1, T2, Ts;
    if (!read_real(T1, inlet_refusal))
        return console_refused();
    write_at(15, 8, "Temperatura de salida [F] = ");
    if (!read_real(T2, [&](double v) { return outlet_refusal(T1, v); }))
        return console_refused();
    write_at(15, 9, "Temperatura del vapor saturado [F] = ");
    if (!read_real(Ts, [&](double v) { return steam_refusal(T2, v); }))
        return console_refused();
    // With --pasos or --error, each node's temperature and values as the
    // rule used them, kept under the node's index.
    struct Row {
        double T;
        Node n;
    };
    Row rows[intervals + 1];
    auto kept = [&](int i, double T, double ts) {
        Node n = tube.node(T, ts);
        rows[i] = {T, n};
        return n.fT;
    };
    // The diameter completes the data: the integral is computed there, once,
    // and a length that would not be a number is refused with it.
    write_at(15, 10, "Diametro de la tuberia [pulgadas] = ");
    double inches, Area = 0;
    auto diameter = [&](double v) {
        if (const char* refusal = diameter_refusal(v))
            return refusal;
        tube.D = v / 12; // inches to feet
        return pasos || error ? length_refusal(tube, kept, T1, T2, Ts, Area)
                              : length_refusal(tube, tube, T1, T2, Ts, Area);
    };
    if (!read_real(inches, diameter))
        return console_refused();

    gotoxy(15, 12);
    double L = tube.Longitud(Area);
    console_out << "La longitud de la tuberia debera ser de: " << fixed8(L) << " pies\n";

    // The integral again by a rule that converges where Simpson's on 200
    // intervals cannot (near Ts, or where k or Cp tends to 0): when the two
    // differ in Simpson's sixth figure, a line says so and gives the
    // converged length, with the decimals its error estimate holds.
    Quadrature converged = converged_area(tube, T1, T2, Ts);
    double Lc = tube.Longitud(converged.value);
    // Its error: the rule's, and what the integrand's own rounding leaves
    // (m / (pi D) > 0).
    double Lc_error = tube.Longitud(converged.error + converged.rounding);
    std::string Lc_shown = fixed(Lc, decimals_held(Lc_error));
    if (std::isfinite(Lc) && !(std::fabs(Area - converged.value) <= simpson_off * std::fabs(converged.value)))
        console_out << "\t\tSimpson no basta aqui: la longitud es de " << Lc_shown << " pies.\n";

    if (error) {
        // Richardson's estimate in feet (the length is linear in the
        // integral), where it stands for the true error; else that error
        // itself, from the converged length.
        double coarse = simpson_half([&](int i) { return rows[i].n.fT; }, T1, T2);
        double E = tube.Longitud(simpson_error(Area, coarse));
        double truth = Lc - L;
        bool richardson = richardson_holds(E, truth, Lc_error);
        double shown = richardson ? E : truth;
        // An error of 0 is none at any length, T1 = T2's 0 too.
        console_out << "\n\t\tError estimado (" << (richardson ? "Richardson" : "Gauss-Kronrod") << "): " << sci6(shown)
                  << " pies\n"
                  << "\t\tError relativo estimado: " << sci6(shown == 0 ? 0 : shown / L) << '\n';
        if (!richardson)
            console_out << "\t\tRichardson daria " << sci6(E) << " pies: no vale con estos datos.\n";
        // Near k's or Cp's zero their own rounding can leave more than the
        // rule's error, unseen by either estimate: its bound, where it
        // passes the estimate and the result's last decimal.
        double R = tube.Longitud(converged.rounding);
        if (R > 5e-9 && R > std::fabs(shown))
            console_out << "\t\tEl redondeo de k y Cp deja hasta " << sci6(R) << " pies: el error no se estima mejor.\n";
        console_out << "\t\tLongitud corregida: " << Lc_shown << " pies\n";
    }

    if (orden) {
        // Simpson's length as the intervals double, each error against the
        // converged length and the order each doubling shows: 4 where the
        // integrand is smooth, less where it is steep near Ts, until the
        // intervals are fine enough for it. Where the errors are at their
        // rounding, they and the order are not numbers but that word.
        std::vector<Doubling> rows = doublings(tube, T1, T2, Ts, Lc, Lc_error + tube.Longitud(converged.rounding),
                                               [] { console_yield(); });
        StepTable table({{"n", 7}, {"L", StepTable::real_width}, {"error", StepTable::real_width}, {"orden", 8}});
        table.header();
        for (std::size_t k = 0; k < rows.size(); ++k) {
            // The error to the figures it holds (its rounding's figures
            // differ from one C library to another).
            int held = figures_held(rows[k].error, rows[k].known);
            table.integer(rows[k].n).real(rows[k].length).word(held > 0 ? sci(rows[k].error, held).c_str() : "redondeo");
            int decimals = -1;
            double p = k == 0 ? 0 : observed_order(rows[k - 1], rows[k], decimals);
            table.word(k == 0 ? "-" : decimals < 0 ? "redondeo" : fixed(p, decimals).c_str());
            table.end_row();
        }
    }

    if (pasos) {
        StepTable table({{"i", 3}, {"T", StepTable::real_width}, {"Cp", StepTable::real_width},
                         {"h", StepTable::real_width}, {"fT", StepTable::real_width}, {"peso", 4}});
        table.header();
        for (int i = 0; i <= intervals; ++i) {
            int peso = i == 0 || i == intervals ? 1 : i % 2 ? 4 : 2;
            table.integer(i).real(rows[i].T).real(rows[i].n.Cp).real(rows[i].n.h).real(rows[i].n.fT).integer(peso);
            table.end_row();
        }
    }

    return console_close("\n\n\t\t");
}
