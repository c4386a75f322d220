// slopetab: derivative of a tabulated function by three-point formulas.
//
// The dialogue's texts are the program's own words, letter for letter
// ("prograsiva", "cinco puntos" included): users' scripts and the transcripts
// compare them byte for byte.
#include "entry.h"
#include "numout.h"
#include "out.h"
#include "screen.h"
#include "slope.h"
#include "steps.h"

#include <cmath>
#include <string>

namespace {

// Written with --help.
const char help[] =
    "Uso: slopetab [--pasos] [--error] [--orden] | --help | --version\n"
    "\n"
    "Estima la derivada de una funci\xf3n tabulada (x, y) de paso constante h en\n"
    "cada punto, con las f\xf3rmulas de tres puntos: progresiva en los puntos 1\n"
    "a n - 2, central en n - 1 y regresiva en n.\n"
    "\n"
    "Pide los datos en la terminal: el n\xfamero de puntos (3 a 99), los valores\n"
    "x[i] y y[i] y el incremento h. Los x van en un solo sentido, sin repetirse.\n"
    "Si van a paso constante a las cifras con que se escriben (0, 0.333, 0.667,\n"
    "1), h debe ser ese paso a sus propias cifras (0.333); si no lo llevan, las\n"
    "derivadas son las de las f\xf3rmulas de tres puntos para pasos distintos y\n"
    "h no se usa. Un dato que rompe la tabla se rechaza.\n"
    "Tambi\xe9n los lee de una tuber\xed" "a, por ejemplo:\n"
    "  printf '3\\n1 1\\n2 4\\n3 9\\n1\\n' | slopetab\n"
    "\n"
    "Con --pasos, tras la tabla de resultados, una fila por punto: i, x, y, la\n"
    "f\xf3rmula usada (progresiva, central o regresiva) y dy/dx.\n"
    "\n"
    "Con --error, una cuarta columna en la tabla de resultados: el error de\n"
    "truncamiento estimado de cada derivada (la exacta menos la calculada),\n"
    "h^2 y'''/3 en las f\xf3rmulas progresiva y regresiva y -h^2 y'''/6 en la\n"
    "central, con y''' de las terceras diferencias de la tabla; pide al menos\n"
    "cuatro puntos.\n"
    "\n"
    "Con --orden, en una tabla de paso constante, tras los resultados, la tabla\n"
    "del orden de la f\xf3rmula central en cada punto con cuatro a cada lado: i,\n"
    "x, la derivada con los pasos h, 2h y 4h (de los puntos de la tabla), el\n"
    "orden observado, log2 del cociente de sus diferencias (2 para estas\n"
    "f\xf3rmulas), con los decimales que sostiene el redondeo de los y, y la\n"
    "derivada extrapolada de Richardson, D(h) + (D(h) - D(2h)) / 3, de cuarto\n"
    "orden; \"redondeo\" donde las diferencias no pasan de lo que ese redondeo\n"
    "deja. Una l\xednea dice qu\xe9 puntos no tienen puntos bastantes.\n"
    "\n"
    "Estado de salida: 0 si llega al resultado, o si hay menos de tres puntos;\n"
    "1 si, con la entrada redirigida, un dato no es un n\xfamero del tipo pedido,\n"
    "est\xe1 fuera de rango, falta o hay m\xe1s de 99 puntos, o si no se pudo\n"
    "escribir la salida; 2 si un argumento no es v\xe1lido.\n"
    "\n"
    "M\xe1s informaci\xf3n: man slopetab\n";

const char* const out_of_range = "Con estos datos el calculo sale fuera de rango.";

// With --orden: at each point with order_reach points on each side, the
// central derivative at steps h, 2h and 4h, the order they show and the
// extrapolated derivative. The y are known to the rounding of the figures
// they were typed with (`typed`, as typed_rounding reads them). Where the x
// stand off the grid of step h (typed to fewer figures than the step has),
// each y is off its grid point's by as much as the slope times that.
void write_orden(const double* x, const double* y, int n, bool even, double h, const Figures* typed)
{
    if (!even) {
        console_out << "\n\t\tEl orden se mide en una tabla de paso constante: esta no lo es.\n";
        return;
    }
    if (n < 2 * order_reach + 1) {
        console_out << "\n\t\tPara medir el orden hacen falta " << order_reach
                    << " puntos a cada lado: con " << n << " no hay ninguno.\n";
        return;
    }
    double rounding[npm];
    typed_rounding(y, typed, n, rounding);
    double grid = off_grid(x, n, h);
    StepTable table({{"i", StepTable::digits(n)}, {"x", StepTable::real_width}, {"dy/dx(h)", StepTable::real_width},
                     {"dy/dx(2h)", StepTable::real_width}, {"dy/dx(4h)", StepTable::real_width}, {"orden", 8},
                     {"extrapolada", StepTable::real_width}});
    table.header();
    for (int i = order_reach + 1; i <= n - order_reach; ++i) {
        Orders o = central_orders(y, i, h, rounding, grid);
        table.integer(i).real(x[i]).real(o.h1).real(o.h2).real(o.h4);
        table.word(o.decimals < 0 ? "redondeo" : fixed(o.order, o.decimals).c_str()).real(o.extrapolated);
        table.end_row();
    }
    table.flush();
    console_out << "\n\t\tLos puntos 1 a " << order_reach << " y " << n - order_reach + 1 << " a " << n
                << " no tienen " << order_reach << " puntos a cada lado: faltan puntos.\n";
}

// The message that refuses x[i] for the table's spacing, or nullptr; kept
// in `text` when it is made.
const char* abscissa_refusal(const double* x, int i, std::string& text)
{
    std::string at = "x[" + std::to_string(i) + "]";
    std::string before = "x[" + std::to_string(i - 1) + "]";
    switch (abscissa_spacing(x, i)) {
    case Spacing::kept:
        return nullptr;
    case Spacing::zero:
        text = "El paso no puede ser 0: " + at + " es igual a " + before + ".";
        break;
    case Spacing::reversed:
        text = "Los x deben ir en un solo sentido: " + at + " = " + shortest(x[i]) + " no es "
               + (x[2] > x[1] ? "mayor" : "menor") + " que " + before + " = " + shortest(x[i - 1]) + ".";
        break;
    case Spacing::unresolved:
        // An origin to subtract, x[1]'s whole part, where it has one.
        text = "Los x tienen mas cifras de las que un double guarda para su paso: "
               + (std::fabs(x[1]) >= 1 ? "reste a todos un origen, como x - " + fixed(std::trunc(x[1]), 0) + "."
                                       : std::string("cambie de unidad."));
        break;
    case Spacing::beyond:
    case Spacing::other_step:
        return out_of_range;
    }
    return text.c_str();
}

// The derivatives: the formulas at step `h` for an even table, those of
// unequal steps for another; the message that refuses them when one is
// beyond a double.
const char* computed(bool even, const double* x, const double* y, int n, double h, double* dy)
{
    if (even)
        derivatives(y, n, h, dy);
    else
        uneven_derivatives(x, y, n, dy);
    return all_finite(dy, n) ? nullptr : out_of_range;
}

} // namespace

int main(int argc, char** argv)
{
    CommandLine run = console_open("slopetab", argc, argv, help);
    if (!run.dialogue)
        return run.status;
    bool pasos = run.pasos;
    bool error = run.error;
    bool orden = run.orden;

    double x[npm] = {};
    double y[npm] = {};
    double dy[npm] = {};

    write_at(16, 2, "Programa que deriva una funcion tabulada");
    write_at(16, 3, "con la formula de tres puntos.");
    write_at(16, 4, "prograsiva, centrales y regresiva.");
    write_at(16, 6, "Escriba el numero de datos: ");
    int n;
    if (!read_count(most_points, "puntos", n))
        return console_refused();

    if (n <= 2) {
        console_out << "\n\t\tNo es posible utilizar las formulas de cinco puntos,\n"
                     "\t\tpara todos los datos. Utilice una formula de menos puntos.\n";
        return console_close("\n\t\t");
    }
    gotoxy(16, 8);
    console_out << "Escriba la funcion tabulada (x, y):\n\n";
    // x and y as typed, each x refused where the table can have no
    // derivatives (a step of 0, a step the other way, more figures than a
    // double holds for the steps), so that at the keyboard that entry alone
    // is asked again.
    Figures typed[npm] = {}; // the figures each x was typed with
    Figures ytyped[npm] = {}; // and each y
    std::string refusal;
    for (int i = 1; i <= n; ++i) {
        console_out << "\t\t\tx[" << i << "] = ";
        auto spaced = [&](TypedReal v) -> const char* {
            x[i] = v.value;
            return i == 1 ? nullptr : abscissa_refusal(x, i, refusal);
        };
        TypedReal word;
        if (!read_real(word, spaced))
            return console_refused();
        typed[i] = {word.last, word.significant};
        console_out << "\t\t\ty[" << i << "] = ";
        TypedReal yword;
        if (!read_real(yword))
            return console_refused();
        y[i] = yword.value;
        ytyped[i] = {yword.last, yword.significant};
    }
    // A table that keeps one step to the figures it was typed with has the
    // formulas at h, which must be that step; any other has those of unequal
    // steps, and h is read but not used.
    Steps steps = table_steps(x, typed, n);
    bool even = steps.even();
    console_out << "\n\n\t\tEscribe el incremento h = ";
    double used = 0; // the step the formulas take
    Steps known = {0, 0}; // the steps both the x and h allow
    auto step = [&](TypedReal v) -> const char* {
        if (!even)
            return computed(false, x, y, n, 0, dy);
        switch (step_spacing(steps, v.value, {v.last, v.significant}, known, used)) {
        case Spacing::zero:
            return "El incremento h no puede ser 0.";
        case Spacing::kept:
            return computed(true, x, y, n, used, dy);
        default:
            break;
        }
        double table_step = shortest_within(steps.least, steps.most);
        refusal = "El incremento h debe ser el paso de la tabla: h = " + shortest(table_step)
                  + (table_step < 0 ? " (los x decrecen)." : ".");
        return refusal.c_str();
    };
    TypedReal h;
    if (!read_real(h, step))
        return console_refused();
    // With the estimate's column the table starts a tab to the left, so that
    // its four columns fit in 80.
    const char* indent = error ? "\t\t" : "\t\t\t";
    console_out << "\n\t\tLas derivadas para cada valor de x son:\n\n"
                << indent << "\tx\t\ty\t\tdy/dx" << (error ? "\t\terror\n" : "\n");

    double e[npm];
    bool estimated = error && (even ? truncation_errors(y, n, used, e) : uneven_truncation_errors(x, y, n, e));
    for (int i = 1; i <= n; ++i) {
        console_out << indent << fixed8(x[i]) << '\t' << fixed8(y[i]) << '\t' << fixed8(dy[i]);
        if (estimated && std::isfinite(e[i]))
            console_out << '\t' << sci6(e[i]);
        else if (estimated)
            console_out << "\tfuera de rango";
        else if (error)
            console_out << "\tfaltan puntos";
        console_out << '\n';
    }
    // Where the formulas are not the even ones at the h typed, a line says so.
    if (!even)
        console_out << "\n\t\tLos x no van a paso constante: las derivadas son de las\n"
                       "\t\tformulas de tres puntos para pasos distintos; h no se usa.\n";
    else if (used != h.value)
        console_out << "\n\t\tLas derivadas usan el paso de los x, " << shortest(used) << ":\n"
                    << "\t\th = " << shortest(h.value) << " es ese paso con menos cifras.\n";
    // A step that the x and h give to fewer figures than the derivatives
    // are written with: they hold no more.
    int held = step_figures(known);
    if (even && held < 9)
        console_out << "\n\t\tLos x y h dan el paso a " << held << " cifras (de " << figures(known.least, held + 1)
                    << " a " << figures(known.most, held + 1) << "):\n\t\tlas derivadas no tienen mas.\n";
    if (error && even)
        console_out << "\n\t\terror: de truncamiento, estimado: h^2 y'''/3 (progresiva y\n"
                       "\t\tregresiva) o -h^2 y'''/6 (central), con y''' de las\n"
                       "\t\tterceras diferencias; con cuatro puntos o mas.\n";
    else if (error)
        console_out << "\n\t\terror: de truncamiento, estimado: -h1 h2 y'''/6 (central),\n"
                       "\t\th1 (h1+h2) y'''/6 (progresiva) y h2 (h1+h2) y'''/6\n"
                       "\t\t(regresiva), h1 y h2 los pasos antes y despues del punto,\n"
                       "\t\tcon y''' de las terceras diferencias divididas; con cuatro\n"
                       "\t\tpuntos o mas.\n";

    if (orden)
        write_orden(x, y, n, even, used, ytyped);

    if (pasos) {
        StepTable table({{"i", StepTable::digits(n)}, {"x", StepTable::real_width},
                         {"y", StepTable::real_width}, {"formula", 10}, {"dy/dx", StepTable::real_width}});
        table.header();
        for (int i = 1; i <= n; ++i) {
            // The even formulas: forward but at the last two points; those of
            // unequal steps: central but at the ends.
            const char* formula = i == n ? "regresiva"
                                  : even ? (i <= n - 2 ? "progresiva" : "central")
                                         : (i == 1 ? "progresiva" : "central");
            table.integer(i).real(x[i]).real(y[i]).word(formula).real(dy[i]);
            table.end_row();
        }
    }
    return console_close("\n\t\t");
}
