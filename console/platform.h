// Between the console code shared by every platform and each platform's own
// side of it (screen_posix.cpp, screen_win.cpp, screen_web.cpp).
#pragma once

#include <cstdint>

// Set once by console_start: standard input is a terminal (a console on
// Windows), and standard output is one.
extern bool in_terminal;
extern bool out_terminal;

// Whether standard input (0) or standard output (1) is a terminal.
bool platform_is_terminal(int fd);

// The platform's own preparation, once the two above are known.
void platform_start();

// Text of the command line's own (--help), Latin-1: written in the locale's
// character set, to a pipe too. (The dialogue's pipes stay Latin-1.)
void write_in_locale(const char* latin1);

// The run is over with `status`, its output flushed (the web page is told).
void platform_finish(int status);

// A coordinate as the Windows console takes it (the X and Y of a COORD): the
// low 16 bits read as a signed number. gotoxy cuts both values so everywhere.
inline int cut16(int v)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF));
}
