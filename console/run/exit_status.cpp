#include "run/exit_status.h"

#include "interface/out.h"
#include "platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

const char* console_program = "";

int console_finish(int status)
{
    errno = 0;
    console_out.flush();
    bool failed = !console_out.good();
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        failed = true;
    if (failed) {
        int err = errno ? errno : output_failure();
        std::fprintf(stderr, "%s: no se pudo escribir la salida: %s\n", console_program,
                     err ? std::strerror(err) : "error de escritura");
        status = 1;
    }
    platform_finish(status);
    return status;
}
