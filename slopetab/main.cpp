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
    "Uso: slopetab [--pasos] [--error] | --help | --version\n"
    "\n"
    "Estima la derivada de una funci\xf3n tabulada (x, y) de paso constante h en\n"
    "cada punto, con las f\xf3rmulas de tres puntos: progresiva en los puntos 1\n"
    "a n - 2, central en n - 1 y regresiva en n.\n"
    "\n"
    "Pide los datos en la terminal: el n\xfamero de puntos (3 a 99), los valores\n"
    "x[i] y y[i] y el incremento h. Los x deben ir a paso constante, distinto de\n"
    "0 (x[i] - x[i-1] = x[2] - x[1], dentro de lo que redondean los decimales\n"
    "escritos), y h debe ser ese paso; si no, se rechaza el dato que lo rompe.\n"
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
    "Estado de salida: 0 si llega al resultado, o si hay menos de tres puntos;\n"
    "1 si, con la entrada redirigida, un dato no es un n\xfamero del tipo pedido,\n"
    "est\xe1 fuera de rango, falta o hay m\xe1s de 99 puntos, o si no se pudo\n"
    "escribir la salida; 2 si un argumento no es v\xe1lido.\n"
    "\n"
    "M\xe1s informaci\xf3n: man slopetab\n";

// The message that refuses an entry for its spacing, or nullptr when it
// keeps the step: `zero` for a step of 0, out of range, or for another step
// the text `other` makes, kept in `text`.
template <class Other>
const char* refused(Spacing spacing, const char* zero, std::string& text, Other other)
{
    switch (spacing) {
    case Spacing::kept:
        return nullptr;
    case Spacing::zero:
        return zero;
    case Spacing::beyond:
        return "Con estos datos el calculo sale fuera de rango.";
    case Spacing::other_step:
        break;
    }
    text = other();
    return text.c_str();
}

} // namespace

int main(int argc, char** argv)
{
    CommandLine run = console_open("slopetab", argc, argv, help);
    if (!run.dialogue)
        return run.status;
    bool pasos = run.pasos;
    bool error = run.error;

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
    } else {
        gotoxy(16, 8);
        console_out << "Escriba la funcion tabulada (x, y):\n\n";
        // The formulas want a constant step: each x is refused where it
        // breaks the first step, and h where it is not that step, so that
        // at the keyboard that entry alone is asked again.
        std::string refusal;
        for (int i = 1; i <= n; ++i) {
            console_out << "\t\t\tx[" << i << "] = ";
            auto spaced = [&](double v) -> const char* {
                if (i == 1)
                    return nullptr;
                x[i] = v;
                return refused(abscissa_spacing(x, i), "El paso no puede ser 0: x[2] es igual a x[1].", refusal, [&] {
                    return "Los x deben ir a paso constante (" + sci6(x[2] - x[1]) + "): x[" + std::to_string(i)
                           + "] - x[" + std::to_string(i - 1) + "] = " + sci6(x[i] - x[i - 1]) + ".";
                });
            };
            if (!read_real(x[i], spaced))
                return console_refused();
            console_out << "\t\t\ty[" << i << "] = ";
            if (!read_real(y[i]))
                return console_refused();
        }
        console_out << "\n\n\t\tEscribe el incremento h = ";
        double h;
        auto step = [&](double v) -> const char* {
            return refused(step_spacing(x, y, n, v, dy), "El incremento h no puede ser 0.", refusal, [&] {
                return "El incremento h debe ser el paso de la tabla: " + sci6(x[2] - x[1]) + ".";
            });
        };
        if (!read_real(h, step))
            return console_refused();
        // With the estimate's column the table starts a tab to the left, so
        // that its four columns fit in 80.
        const char* indent = error ? "\t\t" : "\t\t\t";
        console_out << "\n\t\tLas derivadas para cada valor de x son:\n\n"
                  << indent << "\tx\t\ty\t\tdy/dx" << (error ? "\t\terror\n" : "\n");

        double e[npm];
        bool estimated = error && truncation_errors(y, n, h, e);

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
        if (error)
            console_out << "\n\t\terror: de truncamiento, estimado: h^2 y'''/3 (progresiva y\n"
                         "\t\tregresiva) o -h^2 y'''/6 (central), con y''' de las\n"
                         "\t\tterceras diferencias; con cuatro puntos o mas.\n";

        if (pasos) {
            StepTable table({{"i", StepTable::digits(n)}, {"x", StepTable::real_width},
                             {"y", StepTable::real_width}, {"formula", 10}, {"dy/dx", StepTable::real_width}});
            table.header();
            for (int i = 1; i <= n; ++i) {
                const char* formula = i <= n - 2 ? "progresiva" : i == n - 1 ? "central" : "regresiva";
                table.integer(i).real(x[i]).real(y[i]).word(formula).real(dy[i]);
                table.end_row();
            }
        }
    }

    return console_close("\n\t\t");
}
