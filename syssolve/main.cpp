// syssolve: the fixed three-equation system by modified Newton-Raphson.
//
// The dialogue's texts are the program's own words, letter for letter
// ("Modifiacado", "Escriva" included): users' scripts and the transcripts
// compare them byte for byte.
#include "entry.h"
#include "newton.h"
#include "numout.h"
#include "out.h"
#include "screen.h"
#include "steps.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <cstdio>
#include <vector>

namespace {

// Written with --help.
const char help[] =
    "Uso: syssolve [--pasos] [--error] [--orden] [--mapa] | --help | --version\n"
    "\n"
    "Resuelve el sistema fijo de tres ecuaciones no lineales\n"
    "  3 x1 sen(x2) - sen(x2) cos(x3 x2) + 0.5510240705994414 sen(x2) = 0\n"
    "  x1^2 - 625 x2^2 = 0\n"
    "  20 x3 + exp(x1 x2) - 9.471975 = 0\n"
    "por el m\xe9todo de Newton-Raphson modificado.\n"
    "\n"
    "Pide los datos en la terminal: el n\xfamero de ecuaciones (3), el l\xedmite de\n"
    "iteraciones (0 o m\xe1s), el n\xfamero de cifras significativas (de 1 a 17:\n"
    "con m\xe1s, la tolerancia queda bajo lo que un double distingue en la ra\xedz)\n"
    "y el vector inicial.\n"
    "Tambi\xe9n los lee de una tuber\xed" "a, por ejemplo:\n"
    "  printf '3 50 6 1 1 1\\n' | syssolve\n"
    "\n"
    "Con --pasos, tras el informe, la tabla de las iteraciones: k, el vector\n"
    "x(1), x(2), x(3) tras la iteraci\xf3n k (en la fila 0 el vector inicial) y\n"
    "su error d (100 en la fila 0), una fila por iteraci\xf3n.\n"
    "\n"
    "La soluci\xf3n se comprueba con la ra\xedz a la que llevan m\xe1s iteraciones: si\n"
    "un componente difiere de ella en m\xe1s del 1 %, una l\xednea lo dice (pida m\xe1s\n"
    "cifras). Si el m\xe9todo falla (una divisi\xf3n entre 3 sen(x2) = 0, un valor que\n"
    "desborda), una l\xednea dice en qu\xe9 iteraci\xf3n y por qu\xe9.\n"
    "\n"
    "Con --error, tras el informe, los residuos f(1), f(2) y f(3) de las\n"
    "ecuaciones en el vector hallado (o en el \xfaltimo, si no hay convergencia),\n"
    "su norma euclidiana y la norma d del \xfaltimo paso, la del criterio de paro;\n"
    "con soluci\xf3n, el error estimado de cada componente (la ra\xedz menos el\n"
    "componente), las cifras que tiene y cu\xe1les tienen menos de las pedidas.\n"
    "\n"
    "Con --orden, tras el informe, la tabla de la convergencia: k, la norma d\n"
    "del paso k y su raz\xf3n al anterior, d(k) / d(k-1): la tasa con la que\n"
    "converge (esta forma de Gauss-Seidel converge linealmente), con las\n"
    "cifras que sostiene; \"redondeo\" donde los pasos no pasan de su redondeo.\n"
    "\n"
    "Con --mapa, tras el informe, el mapa de los inicios: una rejilla de\n"
    "vectores iniciales (x1, x2) alrededor del de la corrida (en su centro, @),\n"
    "con su x3, cada uno con lo que alcanza con el mismo l\xedmite y las mismas\n"
    "cifras: + la ra\xedz con x2 > 0, - la de x2 < 0, o otra ra\xedz, ! una falla\n"
    "(divisi\xf3n entre 0 o desborde), . sin convergencia; y de cada clase\n"
    "cu\xe1ntos inicios y cu\xe1ntas iteraciones. Cabe en el ancho de la terminal.\n"
    "\n"
    "Estado de salida: 0 si llega al resultado, con o sin convergencia; 1 si,\n"
    "con la entrada redirigida, un dato no es un n\xfamero del tipo pedido, est\xe1\n"
    "fuera de rango o de lo que admite su entrada, o falta, o si no se pudo\n"
    "escribir la salida; 2 si un argumento no es v\xe1lido.\n"
    "\n"
    "M\xe1s informaci\xf3n: man syssolve\n";

// The names of the system's components as the report writes them.
const char* const component[] = {"", "x(1)", "x(2)", "x(3)"};

// The steps of --pasos live apart from main: the web build instruments main,
// which waits at the keyboard, and not what it calls that never waits
// (docs/developing.md, "The web build's constraints").

// The run's updates made again from the entered vector, as main's run
// (both vectors start as it): the same updates make the same bits, so a
// table of any length keeps nothing in memory. step(k, x, d) after each.
template <class Step>
void run_again(const double* entered, int nec, int ni, double Es, Step step)
{
    double x0[nelementos], x[nelementos], d;
    std::copy(entered, entered + nelementos, x0);
    std::copy(entered, entered + nelementos, x);
    iterate(Fs_DFs, x0, x, nec, ni, Es, d, step);
}

// The table: row 0, the entered vector and the error's start value; row k,
// the vector after update k and its error. The rows come from running the
// iteration again from the entered vector: the same updates make the same
// bits, and a table of any length keeps nothing in memory.
[[gnu::noinline]] void write_steps(const double* entered, int nec, int ni, double Es, long long updates)
{
    int width = nec > 0 ? nec : 0;
    char names[most_equations][16]; // width <= most_equations: refused above
    std::vector<StepTable::Column> columns{{"k", StepTable::digits(updates)}};
    for (int j = 0; j < width; ++j) {
        std::snprintf(names[j], sizeof names[j], "x(%d)", j + 1);
        columns.push_back({names[j], StepTable::real_width});
    }
    columns.push_back({"d", StepTable::real_width});
    StepTable table(columns);
    table.header();
    table.integer(0);
    for (int j = 1; j <= width; ++j)
        table.real(entered[j]);
    table.real(100);
    table.end_row();
    run_again(entered, nec, ni, Es, [&](long long k, const double* v, double dk) {
        table.integer(k);
        for (int j = 1; j <= width; ++j)
            table.real(v[j]);
        table.real(dk);
        table.end_row();
    });
}

// With --orden: each update's step and its ratio to the one before, from
// the same updates run again, the figures of the ratio that the steps'
// rounding leaves; where a step is at its rounding, that word.
[[gnu::noinline]] void write_orden(const double* entered, int nec, int ni, double Es, long long updates)
{
    StepTable table({{"k", StepTable::digits(updates)}, {"d", StepTable::real_width}, {"razon", StepTable::real_width}});
    table.header();
    double before = 0, before_rounding = 0;
    run_again(entered, nec, ni, Es, [&](long long k, const double* v, double dk) {
        double rounding = step_rounding(v, nec);
        table.integer(k).real(dk);
        int significant = 0;
        double ratio = k == 1 ? 0 : step_ratio(before, before_rounding, dk, rounding, significant);
        // (a step that is not a number, where the method broke down, has
        // no ratio)
        bool none = k == 1 || !std::isfinite(dk) || !std::isfinite(before);
        table.word(none ? "-" : significant > 0 ? sci(ratio, significant).c_str() : "redondeo");
        table.end_row();
        before = dk;
        before_rounding = rounding;
    });
}

// With --mapa: the grid of starts around the run's, each cell what its run
// reaches, then the key: each class, its starts and the updates they took.
[[gnu::noinline]] void write_map(const double* entered, int ni, double Es)
{
    int columns = map_columns;
    if (int shown = console_columns(); shown > 0)
        columns = std::clamp(shown - 1, least_map_columns, map_columns);
    columns -= 1 - columns % 2; // odd: the start in the middle
    MapGrid grid;
    if (!map_grid(entered[1], entered[2], columns, grid)) {
        console_out << "\n\t\tNo hay mapa: el vector inicial es demasiado grande para una rejilla.\n";
        return;
    }
    console_out << "\n\t\tMapa de los inicios (x1, x2), con x3 = " << shortest(entered[3]) << ": x1 de "
                << shortest(grid.x1_from) << " a " << shortest(grid.x1_to) << ", x2 de " << shortest(grid.x2_to)
                << " (arriba) a " << shortest(grid.x2_from) << "\n\n";
    const char mark[] = {'+', '-', 'o', '!', '.'};
    long long starts[5] = {}, least[5] = {}, most[5] = {};
    int middle = (columns - 1) / 2, row_middle = (map_rows - 1) / 2;
    std::string row;
    Reached own = Reached::none;
    for (int r = 0; r < map_rows; ++r) {
        row.clear();
        for (int c = 0; c < columns; ++c) {
            double x1 = c == middle ? entered[1] : entered[1] + (c - middle) * grid.step1;
            double x2 = r == row_middle ? entered[2] : entered[2] - (r - row_middle) * grid.step2;
            Start s = reached_from(x1, x2, entered[3], ni, Es);
            int k = static_cast<int>(s.reached);
            least[k] = starts[k] ? std::min(least[k], s.updates) : s.updates;
            most[k] = std::max(most[k], s.updates);
            ++starts[k];
            bool start = r == row_middle && c == middle;
            if (start)
                own = s.reached;
            row += start ? '@' : mark[k];
        }
        console_out << row << '\n';
        console_yield(); // (a row's starts at a time: the page goes on between them)
    }
    const char* const named[] = {"la raiz con x2 > 0", "la raiz con x2 < 0", "otra raiz",
                                 "el metodo falla (division entre 0 o desborde)", nullptr};
    console_out << '\n';
    for (int k = 0; k < 5; ++k) {
        console_out << "\t\t" << mark[k] << "  ";
        if (named[k])
            console_out << named[k];
        else
            console_out << "sin convergencia en " << std::min(ni, map_most_updates) + 1LL
                        << (ni == 0 ? " iteracion" : " iteraciones");
        console_out << ": " << starts[k] << (starts[k] == 1 ? " inicio" : " inicios");
        if (starts[k] && least[k] == most[k])
            console_out << ", " << least[k] << (least[k] == 1 ? " iteracion" : " iteraciones");
        else if (starts[k])
            console_out << ", de " << least[k] << " a " << most[k] << " iteraciones";
        console_out << '\n';
    }
    console_out << "\t\t@  el inicio de la corrida, "
                << (own == Reached::none        ? "que no converge"
                    : own == Reached::breakdown ? "en el que el metodo falla"
                                                : std::string("que alcanza ") + named[static_cast<int>(own)])
                << '\n';
    // Where the page draws the map as a picture: its square in finer cells,
    // a row at a time; its frame the square's sides, the start and what the
    // start reaches.
    if (int size = console_picture_size(); size > 0) {
        const double frame[] = {grid.x1_from, grid.x1_to, grid.x2_from, grid.x2_to,
                                entered[1],   entered[2], entered[3], static_cast<double>(own)};
        console_picture_frame(frame, 8);
        std::vector<unsigned char> cells(static_cast<std::size_t>(size));
        for (int r = 0; r < size; ++r) {
            map_picture_row(grid, entered[3], ni, Es, size, r, cells.data());
            console_picture_row(cells.data(), size);
            console_yield();
        }
    }
}

// With --error, after the report: the equations' residuals at the vector
// found (its own bits, not its printed digits), their norm, and the last
// step's norm d that the stopping test used; for a solution, each
// component's error (the root the updates settle on less the component,
// `limit` when `settled`), the figures it holds, and those that hold fewer
// than the n asked.
[[gnu::noinline]] void write_error(const double* x, bool converged, double d, int n, bool settled,
                                   const double* limit)
{
    double r[nelementos];
    double norm = residuals(x, r);
    console_out << (converged ? "\n\t\tResiduos de las ecuaciones en la solucion:\n\n"
                            : "\n\t\tNo hay convergencia; residuos en el ultimo vector:\n\n");
    for (int i = 1; i <= 3; ++i) // the system's three equations, whatever nec
        console_out << "\t\tf(" << i << ") = " << sci6(r[i]) << '\n';
    console_out << "\t\tNorma de los residuos = " << sci6(norm) << "\n\t\tNorma del ultimo paso d = " << sci6(d)
              << '\n';
    if (!converged)
        return;
    if (!settled) {
        console_out << "\n\t\tNo se puede estimar el error: las iteraciones siguientes fallan.\n";
        return;
    }
    console_out << "\n\t\tError estimado de cada componente y sus cifras:\n\n";
    int figures[4];
    bool fewer = false;
    for (int i = 1; i <= 3; ++i) {
        figures[i] = figures_held(x[i], limit[i]);
        fewer = fewer || figures[i] < n;
        console_out << "\t\t" << component[i] << " = " << sci6(x[i]) << "  error = " << sci6(limit[i] - x[i])
                  << "  cifras = " << figures[i] << '\n';
    }
    const char* word = n == 1 ? " cifra" : " cifras";
    if (!fewer) {
        console_out << "\t\tTodas tienen " << n << word << " o mas, las pedidas.\n";
        return;
    }
    console_out << "\t\tCon menos de " << n << word << ", las pedidas: ";
    const char* separator = "";
    for (int i = 1; i <= 3; ++i)
        if (figures[i] < n) {
            console_out << separator << component[i];
            separator = ", ";
        }
    console_out << ".\n";
}

// The run's updates: their number, the last step's norm, and where the
// method broke down: the first update whose vector is not all finite
// numbers (0 if none), and the vector it was made from.
struct Run {
    long long updates = 0;
    double d = 0;
    long long broke = 0;
    double before[nelementos] = {};
};

[[gnu::noinline]] Run solve(double* x0, double* x, int nec, int ni, double Es)
{
    Run run;
    std::copy(x0, x0 + nelementos, run.before);
    run.updates = iterate(Fs_DFs, x0, x, nec, ni, Es, run.d, [&](long long k, const double* v, double) {
        if (run.broke)
            return;
        if (std::isfinite(v[1]) && std::isfinite(v[2]) && std::isfinite(v[3]))
            std::copy(v, v + nelementos, run.before);
        else
            run.broke = k;
    });
    return run;
}

// After the report, the line that says where a result cannot be trusted: a
// solution with a component off by more than 1 % of the root the updates
// settle on (the stopping test bounds the step, not the error, and for
// x2 = 0.006 its tolerance promises fewer figures than asked), or the
// update where the method broke down and why. A solution's root goes to
// `limit`; true when there is one.
[[gnu::noinline]] bool check_result(const double* x, bool converged, const Run& run, double* limit)
{
    if (!converged) {
        if (run.broke)
            console_out << "\t\tEl metodo falla en la iteracion " << run.broke << ": " << breakdown_cause(run.before)
                      << ".\n";
        return false;
    }
    if (!settle(x, limit)) {
        console_out << "\t\tAviso: no se puede comprobar la solucion: las iteraciones siguientes fallan.\n";
        return false;
    }
    bool off[4] = {};
    for (int i = 1; i <= 3; ++i)
        off[i] = !(std::fabs(limit[i] - x[i]) <= 0.01 * std::fabs(limit[i]));
    if (!(off[1] || off[2] || off[3]))
        return true;
    console_out << "\t\tAviso: error de mas del 1% en ";
    const char* separator = "";
    for (int i = 1; i <= 3; ++i)
        if (off[i]) {
            console_out << separator << component[i];
            separator = ", ";
        }
    console_out << "; pida mas cifras.\n";
    return true;
}

// The report: the solution and the number of updates, or that there was no
// convergence (on a line of its own when more follows).
void report(const double* x, int nec, int ni, double Es, double d, long long updates, bool more)
{
    if (Es >= d) {
        console_out << "\n\t\tLa solucion despues de " << updates << " iteraciones es: \n\n";
        for (int i = 1; i <= nec; ++i)
            console_out << "\t\tx(" << i << ") = " << sci6(x[i]) << '\n';
    } else {
        console_out << "Despu\xe9s de " << ni << " Iteraciones no hay convergencia.";
        if (more)
            console_out << '\n';
    }
}

} // namespace

int main(int argc, char** argv)
{
    CommandLine run = console_open("syssolve", argc, argv, help, "--mapa");
    if (!run.dialogue)
        return run.status;
    bool pasos = run.pasos;
    bool error = run.error;
    bool orden = run.orden;
    bool mapa = run.own;

    double x0[nelementos] = {};
    double x[nelementos] = {};

    write_at(15, 2, "M\xe9todo de Newton-Raphson Modifiacado");
    write_at(15, 3, "Multivariables");
    write_at(15, 5, "Escriba los datos solicitados:");
    write_at(15, 6, "Escriva el No. de Ecuaciones: ");
    // Counts for which the report would not be the system's solution are
    // refused: another number of equations, a negative limit (no update),
    // fewer than one figure (a tolerance above the starting error), more than
    // a double resolves at the roots (most_figures).
    int nec, ni, n;
    if (!read_int(nec, {equations, equations, "El sistema tiene 3 ecuaciones: escriba 3."}))
        return console_refused();
    write_at(15, 7, "Escriba el No. de Iteraciones: ");
    if (!read_int(ni, {0, INT_MAX, "El No. de Iteraciones debe ser 0 o mayor."}))
        return console_refused();
    write_at(15, 8, "Escriba el No. de cifras significativas: ");
    if (!read_int(n, {1, most_figures, "El No. de cifras significativas debe ser de 1 a 17."}))
        return console_refused();
    double Es = tolerance(n);
    write_at(15, 10, "Escriva los elementos del vector inicial:");
    console_out << "\n\n";
    for (int i = 1; i <= nec; ++i) {
        gotoxy(15, 10 + i);
        console_out << "x0(" << i << ") = ";
        if (!read_real(x0[i]))
            return console_refused();
    }

    // A run that makes no update reports the entered vector.
    for (int i = 1; i < nelementos; ++i)
        x[i] = x0[i];

    double entered[nelementos];
    std::copy(x0, x0 + nelementos, entered);
    Run solved = solve(x0, x, nec, ni, Es);
    bool converged = Es >= solved.d;

    report(x, nec, ni, Es, solved.d, solved.updates, pasos || error || solved.broke);

    double limit[nelementos] = {};
    bool settled = check_result(x, converged, solved, limit);

    if (error)
        write_error(x, converged, solved.d, n, settled, limit);

    if (orden)
        write_orden(entered, nec, ni, Es, solved.updates);

    if (mapa)
        write_map(entered, ni, Es);

    if (pasos)
        write_steps(entered, nec, ni, Es, solved.updates);

    return console_close("\n\n\t\t");
}
