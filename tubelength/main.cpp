// tubelength: tube length of a shell-and-tube heat exchanger heated by
// saturated steam, by Simpson's rule over the fluid's properties.
//
// The dialogue's texts are the program's own words, letter for letter
// ("ls tuberia" included): users' scripts and the transcripts compare them
// byte for byte.
#include "entry.h"
#include "exit_status.h"
#include "heat.h"
#include "numout.h"
#include "screen.h"

#include <iostream>

int main()
{
    console_start("tubelength");
    clear_screen();
    set_colours();

    write_at(15, 2, "Programa que calcula la longitud de ls tuberia de un");
    write_at(15, 3, "Intercambiador de Calor de Tubos y Coraza.");
    write_at(15, 4, "Escribe los datos solicitados");
    write_at(15, 6, "masa [lb/hr] = ");
    m = read_real();
    write_at(15, 7, "Temperatura de entrada [F] = ");
    double T1 = read_real();
    write_at(15, 8, "Temperatura de salida [F] = ");
    double T2 = read_real();
    write_at(15, 9, "Temperatura del vapor saturado [F] = ");
    double Ts = read_real();
    write_at(15, 10, "Diametro de la tuberia [pulgadas] = ");
    D = read_real();
    D = D / 12; // inches to feet

    double Area = simpson(fT, T1, T2, Ts);

    gotoxy(15, 12);
    std::cout << "La longitud de la tuberia debera ser de: " << fixed8(Longitud(Area)) << " pies\n";

    std::cout << "\n\n\t\t";
    wait_key();
    return console_finish(0);
}
