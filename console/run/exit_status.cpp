/*
 * Flushes and checks the output before platform_finish gives the terminal back.
 */
#include "run/exit_status.h"

#include "interface/out.h"
#include "platform.h"

#include <cstdio>
#include <cstring>

const char* console_program = "";

int console_finish(int status)
{
    console_out.flush();
    if (!console_out.good()) {
        int err = console_out_error();
        std::fprintf(stderr, "%s: no se pudo escribir la salida: %s\n", console_program,
                     err ? std::strerror(err) : "error de escritura");
        // A failed write outranks the caller's status: a refused command line's 2 becomes 1.
        status = 1;
    }
    platform_finish(status);
    return status;
}
