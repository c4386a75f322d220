// slopetab: derivative of a tabulated function by three-point formulas.
//
// The dialogue's texts are the program's own words, letter for letter
// ("prograsiva", "cinco puntos" included): users' scripts and the transcripts
// compare them byte for byte.
#include "entry.h"
#include "exit_status.h"
#include "numout.h"
#include "screen.h"
#include "slope.h"

#include <iostream>

int main()
{
    console_start("slopetab");
    clear_screen();
    set_colours();

    double x[npm] = {};
    double y[npm] = {};
    double dy[npm] = {};

    write_at(16, 2, "Programa que deriva una funcion tabulada");
    write_at(16, 3, "con la formula de tres puntos.");
    write_at(16, 4, "prograsiva, centrales y regresiva.");
    write_at(16, 6, "Escriba el numero de datos: ");
    int n = read_count(npm - 1, "El programa admite a lo sumo 99 puntos.");

    if (n <= 2) {
        std::cout << "\n\t\tNo es posible utilizar las formulas de cinco puntos,\n"
                     "\t\tpara todos los datos. Utilice una formula de menos puntos.\n";
    } else {
        gotoxy(16, 8);
        std::cout << "Escriba la funcion tabulada (x, y):\n\n";
        for (int i = 1; i <= n; ++i) {
            std::cout << "\t\t\tx[" << i << "] = ";
            x[i] = read_real();
            std::cout << "\t\t\ty[" << i << "] = ";
            y[i] = read_real();
        }
        std::cout << "\n\n\t\tEscribe el incremento h = ";
        double h = read_real();
        std::cout << "\n\t\tLas derivadas para cada valor de x son:\n\n"
                     "\t\t\t\tx\t\ty\t\tdy/dx\n";

        derivatives(y, n, h, dy);

        for (int i = 1; i <= n; ++i)
            std::cout << "\t\t\t" << fixed8(x[i]) << '\t' << fixed8(y[i]) << '\t' << fixed8(dy[i])
                      << '\n';
    }

    std::cout << "\n\t\t";
    wait_key();
    return console_finish(0);
}
