// syssolve: the fixed three-equation system by modified Newton-Raphson.
//
// The dialogue's texts are the program's own words, letter for letter
// ("Modifiacado", "Escriva" included): users' scripts and the transcripts
// compare them byte for byte.
#include "entry.h"
#include "exit_status.h"
#include "newton.h"
#include "numout.h"
#include "screen.h"

#include <iostream>

int main()
{
    console_start("syssolve");
    clear_screen();
    set_colours();

    double x0[nelementos] = {};
    double x[nelementos] = {};

    write_at(15, 2, "M\xe9todo de Newton-Raphson Modifiacado");
    write_at(15, 3, "Multivariables");
    write_at(15, 5, "Escriba los datos solicitados:");
    write_at(15, 6, "Escriva el No. de Ecuaciones: ");
    int nec = read_count(nelementos - 1, "El programa admite a lo sumo 9 ecuaciones.");
    write_at(15, 7, "Escriba el No. de Iteraciones: ");
    int ni = read_int();
    write_at(15, 8, "Escriba el No. de cifras significativas: ");
    int n = read_int();
    double Es = tolerance(n);
    write_at(15, 10, "Escriva los elementos del vector inicial:");
    std::cout << "\n\n";
    for (int i = 1; i <= nec; ++i) {
        gotoxy(15, 10 + i);
        std::cout << "x0(" << i << ") = ";
        x0[i] = read_real();
    }

    // A run that makes no update reports the entered vector.
    for (int i = 1; i < nelementos; ++i)
        x[i] = x0[i];

    double d = 0;
    long long updates = iterate(Fs_DFs, x0, x, nec, ni, Es, d);

    if (Es >= d) {
        std::cout << "\n\t\tLa solucion despues de " << updates << " iteraciones es: \n\n";
        for (int i = 1; i <= nec; ++i)
            std::cout << "\t\tx(" << i << ") = " << sci6(x[i]) << '\n';
    } else {
        std::cout << "Despu\xe9s de " << ni << " Iteraciones no hay convergencia.";
    }

    std::cout << "\n\n\t\t";
    wait_key();
    return console_finish(0);
}
