// tubelength: tube length of a shell-and-tube heat exchanger heated by
// saturated steam, by Simpson's rule over the fluid's properties.
#include "entry.h"
#include "heat.h"
#include "numout.h"
#include "screen.h"

#include <iostream>

int main()
{
    console_start("tubelength");
    clear_screen();
    set_colours();

    gotoxy(15, 2);
    std::cout << "Programa que calcula la longitud de ls tuberia de un";
    gotoxy(15, 3);
    std::cout << "Intercambiador de Calor de Tubos y Coraza.";
    gotoxy(15, 4);
    std::cout << "Escribe los datos solicitados";
    gotoxy(15, 6);
    std::cout << "masa [lb/hr] = ";
    m = read_real();
    gotoxy(15, 7);
    std::cout << "Temperatura de entrada [F] = ";
    double T1 = read_real();
    gotoxy(15, 8);
    std::cout << "Temperatura de salida [F] = ";
    double T2 = read_real();
    gotoxy(15, 9);
    std::cout << "Temperatura del vapor saturado [F] = ";
    double Ts = read_real();
    gotoxy(15, 10);
    std::cout << "Diametro de la tuberia [pulgadas] = ";
    D = read_real();
    D = D / 12; // inches to feet

    double Area = simpson(fT, T1, T2, Ts);

    gotoxy(15, 12);
    std::cout << "La longitud de la tuberia debera ser de: " << fixed8(Longitud(Area)) << " pies"
              << std::endl;

    std::cout << "\n\n\t\t";
    wait_key();
    return console_finish(0);
}
